#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Zentrik {

// A game-server zone id as it travels: 16 bytes.
using ZoneId = std::array<std::uint8_t, 16>;

// Reads the zone list's text form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (hexadecimal, either case)
// into the byte order the server expects back: the first group as a 32-bit little-endian number, the
// second and third as 16-bit little-endian numbers, then the last eight bytes in text order.
// Anything else is no zone id.
std::optional<ZoneId> ParseZoneId(std::string_view text);

}  // namespace Zentrik
