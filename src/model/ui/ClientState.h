#pragma once

#include <memory>

namespace engine {
class World;
}
class DataManager;
class GameServerClient;

// The persistent objects every scene of the client stands on.
namespace clientstate {

// Makes the client's persistent objects that the World lacks: the shared GUI ("GuiManager", unless
// another toast and box implementation is registered), the sound hub ("AudioManager" with its
// click, login and menu-open sources, and those of the battle-entry panels: the second click, the
// menu music, the search music and the match start) and the client state ("DataManager").
void EnsureClientState(engine::World& world);

// The client state ("DataManager", kept across scene loads), made unless the World holds one, with
// `client` as its game-server client. The caller clears the factory when `client` should stay.
DataManager& HoldClientState(engine::World& world, std::shared_ptr<GameServerClient> client);

}  // namespace clientstate
