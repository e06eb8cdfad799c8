#pragma once

#include <array>
#include <cstdint>

namespace Zentrik::Common {

// A 128-bit identifier; all zero when empty. Never transmitted by the record format.
struct Guid {
    std::array<std::uint8_t, 16> Bytes{};
    bool IsEmpty() const { return Bytes == std::array<std::uint8_t, 16>{}; }
    bool operator==(const Guid&) const = default;
};

}  // namespace Zentrik::Common
