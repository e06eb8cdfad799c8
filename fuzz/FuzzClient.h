#pragma once

#include "model/state/DataManager.h"
#include "platform/core/World.h"

#include <functional>
#include <string>

// A World with the client state in it, for the targets that feed the client's readers and handlers.
// Its data folder does not exist, so nothing is ever written. `prepare` runs before the client state
// is made (to install services it starts with).
struct FuzzClient {
    engine::World world;
    engine::World::Scope scope{world};
    DataManager* data = nullptr;
    explicit FuzzClient(const std::function<void(engine::World&)>& prepare = {}) {
        world.GetSettings().Set(std::string(engine::setting::DataFolder), "/nonexistent/fuzz-data");
        if (prepare) prepare(world);
        data = &world.CreateEntity("DataManager").AddComponent<DataManager>();
    }
};
