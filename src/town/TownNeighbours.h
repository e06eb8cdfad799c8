#pragma once

#include "model/state/LogTown.h"

#include <glm/vec3.hpp>

#include <functional>

namespace HX {
class Building;
class AStarTile;
}  // namespace HX

// What the town's core reaches of its neighbours: the command bar, the worker pool, the training
// dialog and the conquest. Each is a slot of the World that its screen or controller fills; an
// empty slot does nothing (and a question answers no).
struct TownNeighbours {
    // The command bar: whether it shows, and rebuilding it for a building.
    std::function<bool()> CommandVisible;
    std::function<void(HX::Building&)> CommandShow;
    std::function<void()> CommandHide;
    // The worker pool: path tiles changed; make `count` workers; put a free worker on the tile to
    // work at the building (false when every worker has work).
    std::function<void()> OnTileInfoChanged;
    std::function<void(int count)> CreateWorker;
    std::function<bool(HX::Building&, HX::AStarTile& tile)> SendFreeWorker;
    std::function<int()> FreeWorkerCount;
    // The training dialog: the row of a card leaves it.
    std::function<void(int unitID)> TrainingItemRemove;
    // The conquest: a building tagged "Building" was destroyed; the opponent's loaded gold and
    // elixir; the defence's attack step and the barracks' defenders.
    std::function<void(HX::Building&)> CheckDestroyAllBuilding;
    std::function<void(int gold, int gems)> SetEnemyResources;
    std::function<void(HX::Building&)> AttackStep;
    std::function<void(HX::Building&)> StartDefenders;
    // The conquest's side of the town scene: a release over the ground at `point` (the spawn point,
    // and the selected hand card's deployment), the raid log window's own-attacks view, and the
    // raid log filtered as a reply asks.
    std::function<void(const glm::vec3& point)> SpawnAt;
    std::function<void()> OpenLogBattle;
    std::function<void(eFilterBattleTown filter)> ShowRaidLog;
};
