#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "town/TownNeighbours.h"

#include <vector>

namespace engine {
class Entity;
class Transform;
}  // namespace engine

namespace HX {

class AStarTile;
class Building;
class HXAStar;
class HXWorker;

// The town's pool of builder workers. It serves at most one route request a frame, first come
// first served, and fills the town's worker-pool slot when it wakes.
class HXWorkerManager : public engine::Component, public town_neighbours::WorkerPool {
public:
    HXWorkerManager() = default;
    HXWorkerManager(const HXWorkerManager& other)
        : Component(other), AStar(other.AStar), prefWorkers(other.prefWorkers), trUnitRoot(other.trUnitRoot) {}

    static HXWorkerManager* instance();
    static HXWorkerManager* instance(engine::World& world);

    engine::Handle<HXAStar> AStar;
    std::vector<engine::Handle<engine::Entity>> prefWorkers;
    engine::Handle<engine::Transform> trUnitRoot;
    int Count = 0;
    std::vector<engine::Handle<HXWorker>> Workers;
    std::vector<engine::Handle<HXWorker>> PathCalcList;

    void Awake() override;
    void OnDestroy() override;
    void OnCopied(const engine::CopyMap& map) override;
    void Update() override;

    // Forgets the listed workers (their objects stay in the scene) and adds _Count new ones.
    void CreateWorker(int _Count) override;
    // One worker of a random template on a random tile, free or not.
    void AddWorker();
    void RequestPath(HXWorker& worker);
    void OnTileInfoChanged() override;
    void SetWorker(Building& building);
    bool WorkerAvailable() const { return GetAvailableWorker() != nullptr; }
    HXWorker* GetAvailableWorker() const;
    int GetAvailableWorkerCount() const;
    bool SendFreeWorker(Building& building, AStarTile& tile) override;
    int FreeWorkerCount() const override;
};

}  // namespace HX
