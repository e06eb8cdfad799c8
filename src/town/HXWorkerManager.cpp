/*
 * Keeps the worker pool and queues its route searches: workers ask through RequestPath, and Update
 * takes the queue from the front and calls GetPath on the first worker still alive. Jobs go to the
 * first worker in the list without one, either from where it stands or from a given tile. Workers
 * are held by handle, so one destroyed elsewhere is simply passed over.
 */
#include "town/HXWorkerManager.h"

#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "town/Building.h"
#include "town/HXWorker.h"
#include "town/TownNeighbours.h"
#include "kit/HXAStar.h"

namespace HX {

HXWorkerManager* HXWorkerManager::instance(engine::World& world) {
    return engine::WorldInstance<HXWorkerManager>::Of(world);
}
HXWorkerManager* HXWorkerManager::instance() { return engine::WorldInstance<HXWorkerManager>::TryCurrent(); }

void HXWorkerManager::Awake() {
    engine::WorldInstance<HXWorkerManager>::Set(*this);
    TownNeighbours::Of(GetWorld()).Workers = *this;
}

void HXWorkerManager::OnDestroy() { TownNeighbours::Of(GetWorld()).Workers = nullptr; }

void HXWorkerManager::OnCopied(const engine::CopyMap& map) {
    AStar = map.Map(AStar);
    trUnitRoot = map.Map(trUnitRoot);
}

void HXWorkerManager::Update() {
    while (!PathCalcList.empty()) {
        engine::Handle<HXWorker> next = PathCalcList.front();
        PathCalcList.erase(PathCalcList.begin());
        if (HXWorker* worker = next.Get()) {
            worker->GetPath();
            return;  // one route search a frame
        }
    }
}

void HXWorkerManager::CreateWorker(int _Count) {
    Workers.clear();
    // Count is the number asked for; Workers can hold fewer, since AddWorker adds nothing when it
    // fails.
    Count = _Count;
    for (int i = 0; i < _Count; ++i) AddWorker();
}

void HXWorkerManager::AddWorker() {
    auto& world = GetWorld();
    auto* astar = AStar.Get();
    if (prefWorkers.empty() || astar == nullptr) {
        world.GetLog().Error("AddWorker: no worker template or no path grid");
        return;
    }
    auto& random = engine::Random::Of(world);
    int index = random.Range(0, static_cast<int>(prefWorkers.size()));
    engine::Entity* pattern = prefWorkers[static_cast<std::size_t>(index)].Get();
    engine::Entity* object = pattern != nullptr ? world.Instantiate(*pattern, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)) : nullptr;
    HXWorker* worker = object != nullptr ? object->GetComponent<HXWorker>() : nullptr;
    if (worker == nullptr) {
        world.GetLog().Error("AddWorker: template {} makes no worker", index);
        // The object is already in the scene by now, so a template without an HXWorker must not
        // leave it behind.
        if (object != nullptr) world.Destroy(*object);
        return;
    }
    if (auto* root = trUnitRoot.Get()) object->GetTransform().SetParent(root, true);
    object->GetTransform().SetLocalScale(glm::vec3(1.0f));
    int column = random.Range(0, astar->width);
    int row = random.Range(0, astar->height);
    // Init writes the local position, so it has to follow SetParent.
    worker->Init(*this, column, row);
    Workers.emplace_back(worker);
    world.GetLog().Info("{} AddWorker {}", prefWorkers.size(), index);
}

// Queues without looking for duplicates: a worker that asks twice gets two searches.
void HXWorkerManager::RequestPath(HXWorker& worker) { PathCalcList.emplace_back(&worker); }

void HXWorkerManager::OnTileInfoChanged() {
    for (auto& handle : Workers) {
        // Just a flag: a worker checks its route in its next Move, so several changes in one frame
        // cost it one check.
        if (auto* worker = handle.Get()) worker->MovePathRecalc = true;
    }
}

// Does nothing when no worker is free. The chosen one walks from where it is, whereas
// SendFreeWorker puts it on the given tile first.
void HXWorkerManager::SetWorker(Building& building) {
    if (HXWorker* worker = GetAvailableWorker()) {
        worker->WorkBuilding = &building;
        worker->WorkInitialized = false;
    }
}

HXWorker* HXWorkerManager::GetAvailableWorker() const {
    for (const auto& handle : Workers) {
        if (auto* worker = handle.Get(); worker != nullptr && !worker->HasWork()) return worker;
    }
    return nullptr;
}

int HXWorkerManager::GetAvailableWorkerCount() const {
    int count = 0;
    for (const auto& handle : Workers) {
        if (auto* worker = handle.Get(); worker != nullptr && !worker->HasWork()) ++count;
    }
    return count;
}

bool HXWorkerManager::SendFreeWorker(Building& building, AStarTile& tile) {
    HXWorker* worker = GetAvailableWorker();
    if (worker == nullptr) return false;
    worker->SetPosition(tile.x, tile.y);
    worker->WorkBuilding = &building;
    worker->WorkInitialized = false;
    return true;
}

int HXWorkerManager::FreeWorkerCount() const { return GetAvailableWorkerCount(); }

}  // namespace HX
