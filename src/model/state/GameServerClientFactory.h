#pragma once

#include "model/state/GameServerClient.h"

#include <functional>
#include <memory>

// How the client state gets a game-server client. The game-server link (or the app) registers the
// maker in the World before the client state starts:
//
//   world.Slot<GameServerClientFactory>().Make = [&world](GameServerClientContext context) {
//       return std::make_shared<WorldmapNet>(world, std::move(context));
//   };
//
// Every start of a client-state object makes a new client with it, handing over a context that
// reads the zone and the clan id from that object, and connects it.
struct GameServerClientFactory {
    std::function<std::shared_ptr<GameServerClient>(GameServerClientContext)> Make;
};
