#pragma once

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "town/TownNeighbours.h"

#include <glm/vec3.hpp>

#include <utility>
#include <vector>

// The town's worker pool, training dialog and conquest as a test plays them: it records what the
// town tells them. A test registers the parts it plays, e.g. TownNeighbours::Of(world).Conquest =
// fake; the others stay missing.
class FakeTownNeighbours : public engine::Component,
                           public town_neighbours::WorkerPool,
                           public town_neighbours::TrainingDialog,
                           public town_neighbours::Conquest {
public:
    // On an object kept across scene loads, so that it stays registered while a test loads the town.
    static FakeTownNeighbours& Make(engine::World& world) {
        engine::World::Scope scope(world);
        auto& object = world.CreateEntity("FakeTownNeighbours");
        world.DontDestroyOnLoad(object);
        return object.AddComponent<FakeTownNeighbours>();
    }

    void OnTileInfoChanged() override {}
    void CreateWorker(int) override {}
    // Sends one of the free workers while there are some.
    bool SendFreeWorker(HX::Building& building, HX::AStarTile& tile) override {
        if (freeWorkers == 0) return false;
        --freeWorkers;
        sent.emplace_back(&building, &tile);
        return true;
    }
    int FreeWorkerCount() const override { return freeWorkers; }

    void TrainingItemRemove(int unitID) override { removed.push_back(unitID); }

    void CheckDestroyAllBuilding(HX::Building&) override { ++destroyedReported; }
    void SetEnemyResources(int gold, int gems) override {
        enemyGold = gold;
        enemyGems = gems;
    }
    void SpawnAt(const glm::vec3& point) override { spawnPoints.push_back(point); }

    int freeWorkers = 0;
    std::vector<std::pair<HX::Building*, HX::AStarTile*>> sent;
    std::vector<int> removed;
    int destroyedReported = 0;
    int enemyGold = -1, enemyGems = -1;
    std::vector<glm::vec3> spawnPoints;
};
