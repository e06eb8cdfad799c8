#pragma once

#include "model/state/LogTown.h"
#include "platform/core/ScreenRef.h"
#include "platform/core/World.h"

#include <glm/vec3.hpp>

namespace HX {
class Building;
class AStarTile;
}  // namespace HX

// What the town's core reaches of its neighbours: the command bar, the worker pool, the training
// dialog and the conquest. Each registers itself in the World's TownNeighbours while it exists; a
// missing one does nothing (and a question answers no).
namespace town_neighbours {

// The command bar (UICommand): whether it shows, and rebuilding it for a building.
class CommandBar {
public:
    virtual ~CommandBar() = default;
    virtual bool CommandVisible() const = 0;
    virtual void CommandShow(HX::Building& building) = 0;
    virtual void CommandHide() = 0;
};

// The worker pool (HXWorkerManager).
class WorkerPool {
public:
    virtual ~WorkerPool() = default;
    // The path tiles changed.
    virtual void OnTileInfoChanged() = 0;
    // Makes `count` workers.
    virtual void CreateWorker(int count) = 0;
    // Puts a free worker on the tile to work at the building; false when every worker has work.
    virtual bool SendFreeWorker(HX::Building& building, HX::AStarTile& tile) = 0;
    virtual int FreeWorkerCount() const = 0;
};

// The training dialog (UIDialogTraining).
class TrainingDialog {
public:
    virtual ~TrainingDialog() = default;
    // The row of a card leaves it.
    virtual void TrainingItemRemove(int unitID) = 0;
};

// The conquest's side of the town.
class Conquest {
public:
    virtual ~Conquest() = default;
    // A building tagged "Building" was destroyed.
    virtual void CheckDestroyAllBuilding(HX::Building& building) = 0;
    // The opponent's loaded gold and elixir.
    virtual void SetEnemyResources(int gold, int gems) = 0;
    // A release over the ground at `point` (the spawn point, and the selected hand card's
    // deployment).
    virtual void SpawnAt(const glm::vec3& point) = 0;
};

// The raid log window, which the own town opens too (the conquest exists only in conquest mode).
class RaidLog {
public:
    virtual ~RaidLog() = default;
    // The raid log window's own-attacks view, and the raid log filtered as a reply asks.
    virtual void OpenLogBattle() = 0;
    virtual void ShowRaidLog(eFilterBattleTown filter) = 0;
};

}  // namespace town_neighbours

struct TownNeighbours {
    engine::ScreenRef<town_neighbours::CommandBar> Command;
    engine::ScreenRef<town_neighbours::WorkerPool> Workers;
    engine::ScreenRef<town_neighbours::TrainingDialog> Training;
    engine::ScreenRef<town_neighbours::Conquest> Conquest;
    engine::ScreenRef<town_neighbours::RaidLog> RaidLog;

    static TownNeighbours& Of(engine::World& world) { return world.Slot<TownNeighbours>(); }
};
