#pragma once

#include "model/GameServerClient.h"

#include <functional>
#include <memory>

// How the client state gets a game-server client. The game-server link registers the maker in the
// World before the client state starts:
//
//   world.Slot<GameServerClientFactory>().Make = [&world] { return std::make_shared<WorldmapNet>(...); };
//
// Every start of a client-state object makes a new client with it and connects it.
struct GameServerClientFactory {
    std::function<std::shared_ptr<GameServerClient>()> Make;
};
