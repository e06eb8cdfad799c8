#pragma once

#include <string_view>

// Names of settings that parts of the client beyond the game-server link read.
namespace setting {
// The data host: the client's version file and the town and card databases, and the host of the
// room layer's master server (the menu connects there at the master server's own port).
inline constexpr std::string_view DataHostBaseUrl = "DataHostBaseUrl";
}  // namespace setting
