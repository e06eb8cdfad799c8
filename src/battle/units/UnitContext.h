#pragma once

#include <cstdint>
#include <string>

namespace engine {
class World;
}  // namespace engine

// What the unit rules read of the battle's set-up in the current World's client state.
namespace unit_context {

// A conquest battle, by the battle set-up's flag (the match and the group cards read the same one).
bool InConquest();
bool InReplay();
// In the conquest mode, which has no match manager: whether the conquest battle runs (no result
// yet), as the conquest controller tells it in the World's slot.
bool ConquestRunning(engine::World& world);
// The local user's id (0 without one) and team (empty without one).
std::int32_t LocalUserId();
std::string LocalTeam();

}  // namespace unit_context
