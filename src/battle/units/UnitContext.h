#pragma once

#include <cstdint>
#include <string>

// What the unit rules read of the battle's set-up in the current World's client state.
namespace unit_context {

// A conquest battle, by the battle set-up's flag (the match and the group cards read the same one).
bool InConquest();
bool InReplay();
// The local user's id (0 without one) and team (empty without one).
std::int32_t LocalUserId();
std::string LocalTeam();

}  // namespace unit_context
