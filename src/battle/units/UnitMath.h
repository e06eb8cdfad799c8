#pragma once

#include <cstdint>
#include <limits>

// The 32-bit arithmetic of the unit rules, written without undefined behaviour. Products of whole
// numbers wrap as 32-bit ints do on the device; a float turned into a whole number keeps its
// integer part, saturating at the int range (NaN gives 0), as the device's conversion does. Only
// hit points saturate on subtraction: an extreme hit never wraps a unit back to life.
namespace unit_math {

inline std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline std::int32_t TruncToInt(float value) {
    if (value != value) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

inline std::int32_t SaturatingSub(std::int32_t hp, std::int32_t damage) {
    std::int64_t result = static_cast<std::int64_t>(hp) - damage;
    if (result > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (result < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(result);
}

}  // namespace unit_math
