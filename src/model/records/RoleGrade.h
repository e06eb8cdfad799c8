#pragma once

#include <array>
#include <cstdint>

namespace Zentrik::Common::Config {

// A shop rank's grades and rates (not used by the client).
struct RoleGrade {
    explicit RoleGrade(std::int32_t rank) : Grades{rank, rank + 1} {}
    std::array<std::int32_t, 2> Grades;
    std::array<float, 2> Rates{50.0f, 50.0f};
};

}  // namespace Zentrik::Common::Config
