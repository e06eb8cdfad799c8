#pragma once

#include <cstdint>
#include <vector>

namespace Zentrik::Common::Config {

// The player progression table of the current World; see RoleConfig for how level tables read.
struct UserConfig {
    std::int32_t BATTLE_ROLES = 3;
    std::int32_t LEVEL_MIN = 1;
    std::int32_t LEVEL_MAX = 10;
    // 20 (n + 1)^2 (n + 2) experience.
    std::vector<std::int32_t> LEVELS_EXP{40, 240, 720, 1600, 3000, 5040, 7840, 11520, 16200, 22000};

    static UserConfig& Instance();
};

}  // namespace Zentrik::Common::Config
