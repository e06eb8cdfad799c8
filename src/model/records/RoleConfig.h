#pragma once

#include "model/records/RoleGrade.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Zentrik::Common::Config {

// The card progression table of the current World. A level table's entry n is what a card at level
// n needs to reach level n + 1; entry 0 is not consulted. The sign-in reply replaces LEVEL_MAX and
// LEVELS_EXP (ApplySignInTables).
struct RoleConfig {
    std::int32_t HP_REG = 1;
    std::int32_t MP_REG = 1;
    std::int32_t EP_REG = 1;
    std::int32_t EVAS_RATE = 5;
    std::int32_t HIT_RATE = 85;
    std::int32_t CRIT_RATE_DEF = 5;
    std::int32_t CRIT_POWER_DEF = 150;
    std::int32_t EVOLVE_SIVLER = 200;
    std::int32_t ENERGY_MAX = 0;
    // No card level cap until the first sign-in: until then every card counts as at its highest level.
    std::int32_t LEVEL_MAX = 0;
    // 40 (n + 1)(n + 2) copies.
    std::vector<std::int32_t> LEVELS_EXP{80, 240, 480, 800, 1200, 1680, 2240, 2880, 3600, 4400};
    std::vector<std::int32_t> GRADES_EXP{20, 30, 40, 50, 60, 75};
    std::vector<std::int32_t> GRADES_ATTRIB{50, 60, 70, 80, 90, 100};
    RoleGrade SHOP_RANK01{1};
    RoleGrade SHOP_RANK02{2};
    RoleGrade SHOP_RANK03{3};

    // The copies a card at `level` needs for the next level: LEVELS_EXP[level], or none for a level
    // the table has no entry for (such a card is not upgradable).
    std::optional<std::int32_t> ExpNeed(std::int32_t level) const {
        if (level < 0 || static_cast<std::size_t>(level) >= LEVELS_EXP.size()) return std::nullopt;
        return LEVELS_EXP[static_cast<std::size_t>(level)];
    }

    // The table of the current World (engine::World::Current()).
    static RoleConfig& Instance();
};

}  // namespace Zentrik::Common::Config
