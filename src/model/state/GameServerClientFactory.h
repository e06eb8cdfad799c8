#pragma once

#include "model/state/GameServerClient.h"
#include "platform/core/ScreenRef.h"
#include "platform/core/World.h"

#include <memory>
#include <utility>

// How the client state gets a game-server client. The game-server link (or the app) installs its
// factory in the World before the client state starts:
//
//   GameServerClientFactory::Install(world, std::make_shared<WorldmapNetFactory>(world));
//
// Every start of a client-state object makes a new client with it, handing over a reference to that
// object, from which the client reads the zone and the clan id, and connects it.
class GameServerClientFactory {
public:
    virtual ~GameServerClientFactory() = default;
    // A new client; null when none can be made.
    virtual std::shared_ptr<GameServerClient> Make(engine::ScreenRef<GameServerClientContext> context) = 0;

    // The World's factory (null removes it).
    static void Install(engine::World& world, std::shared_ptr<GameServerClientFactory> factory) {
        world.Slot<Installed>().Factory = std::move(factory);
    }
    // The installed factory, or null.
    static GameServerClientFactory* Of(engine::World& world) { return world.Slot<Installed>().Factory.get(); }

private:
    struct Installed {
        std::shared_ptr<GameServerClientFactory> Factory;
    };
};
