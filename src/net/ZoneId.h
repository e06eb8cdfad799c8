#pragma once

#include "model/records/Guid.h"

#include <optional>
#include <string_view>

namespace Zentrik {

// Reads the zone list's text form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (hexadecimal, either case)
// into a Guid whose Bytes are in the order the server expects back (and that sign-ins send): the first group as a 32-bit little-endian number, the
// second and third as 16-bit little-endian numbers, then the last eight bytes in text order.
// Anything else is no zone id.
std::optional<Common::Guid> ParseZoneId(std::string_view text);

}  // namespace Zentrik
