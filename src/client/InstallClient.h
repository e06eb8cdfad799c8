#pragma once

#include <memory>

namespace engine {
class World;
}
class GameServerClient;

// What a test, the bench or a tool puts in place of the runner's own parts of a client.
struct ClientOptions {
    // Stands in for the game-server link: the client state is made now and holds this client from
    // its start, and no factory replaces it then.
    std::shared_ptr<GameServerClient> gameServer;
    // The shared GUI ("GuiManager") is made now, before the client state.
    bool gui = false;
};

// What a client is, installed into a World before its first scene loads: the game-server client
// that the client state makes at its start, the login and menu scenes, the battle's loading, replay
// and battle scenes with the skills they use and the challenge draft's panel in each, the town, the
// chest-opening scene and the older offline flow's scenes. The runner's commands and the test
// fixtures all install this; a fake that should win (a scripted server's factory, a GUI) is
// installed after it, or named in `options`.
void InstallClient(engine::World& world, const ClientOptions& options = {});
