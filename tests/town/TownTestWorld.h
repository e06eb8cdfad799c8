#pragma once

#include "model/state/DataManager.h"
#include "platform/core/World.h"
#include "model/ui/ClientState.h"
#include "support/ClientWorld.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A World with its own data folder.
struct TownWorldFolder {
    TownWorldFolder() : world(MakeSettings(folder)) {}

    static engine::Settings MakeSettings(const TempFolder& folder) {
        engine::Settings settings;
        settings.Set(std::string(engine::setting::DataFolder), folder.Path().string());
        return settings;
    }

    TempFolder folder;
    engine::World world;
};

// A World with its own data folder and a client state whose game-server client records what is
// sent, for the town's tests. Its log is kept.
struct TownTestWorld : TownWorldFolder, ClientWorld {
    TownTestWorld() : ClientWorld(TownWorldFolder::world) {
        data = &clientstate::HoldClientState(world, server);
        engine::World::Scope scope(world);
        data->User = std::make_shared<Zentrik::Common::GameLogic::UserGameKV>();
    }

    using TownWorldFolder::world;
};
