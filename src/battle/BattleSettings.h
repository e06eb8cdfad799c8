#pragma once

#include <string_view>

// Names of the settings the battle reads.
namespace setting {
// Seconds, on the real clock: how long the loading scene waits, once its own battle scene is
// loaded, for the other participants' announcements before it goes on without them (10 when not
// set or not a positive number).
inline constexpr std::string_view LoadBattleWaitSeconds = "LoadBattleWaitSeconds";
}  // namespace setting
