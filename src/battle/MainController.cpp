/*
 * Creates networked units in two steps. SpawnPlayer and SpawnEnemy go through Spawn, which asks
 * the room for an object and queues a pending entry; Update then runs FinishSpawns, which
 * completes the entry once the room can find the object's view. ClientSpawnPlayer and
 * ClientSpawnEnemy reach the same path by a remote call to the master. Awake publishes the
 * component in a World slot, from which the instance functions read it.
 */
#include "battle/MainController.h"

#include "battle/gerenciar_jogo1.h"
#include "model/state/DataManager.h"
#include "battle/BattleRemoteCalls.h"
#include "battle/UnitSpawnHooks.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"

MainController* MainController::instance(engine::World& world) {
    return world.Slot<engine::Handle<MainController>>().Get();
}

MainController* MainController::instance() { return instance(engine::World::Current()); }

const engine::CallTable* MainController::Callables() const {
    // Static, so the table is built on the first call and shared by later ones; a remote call
    // reaches a method through the name given here.
    static const auto table = engine::CallTable::Of<MainController>()
                                  .Add("SyncTimeGamePlay", &MainController::SyncTimeGamePlay)
                                  .Add("SpawnPlayer", &MainController::SpawnPlayer)
                                  .Add("SpawnEnemy", &MainController::SpawnEnemy);
    return &table;
}

void MainController::Awake() { GetWorld().Slot<engine::Handle<MainController>>() = this; }

// Looks for the battle participant with the local user's Id. Null entries are skipped, and without
// a list or a user myUser keeps its value. The loop does not stop at a hit, so with a repeated Id
// the last entry wins.
void MainController::Start() {
    DataManager* data = DataManager::Instance();
    if (data == nullptr || !data->mListPlayerinBattle || !data->User) return;
    for (const auto& entry : *data->mListPlayerinBattle) {
        if (entry && entry->Id() == data->User->Id()) myUser = entry;
    }
}

void MainController::SyncTimeGamePlay(float timeCD) {
    if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld())) match->timeStartLoad = timeCD;
}

void MainController::SpawnBuilding(const std::string& /*type*/, int /*indexSlotSelect*/) { ++DragRequests; }

void MainController::DestroyCurrentBuilding() {}

std::int32_t MainController::SpawnPlayer(std::int32_t idUserOwner, const std::string& nameResoure, const glm::vec3& pos) {
    return Spawn(std::string(kTeamPlayer), idUserOwner, nameResoure, pos);
}

std::int32_t MainController::SpawnEnemy(std::int32_t idUserOwner, const std::string& nameResoure, const glm::vec3& pos) {
    return Spawn(std::string(kTeamEnemy), idUserOwner, nameResoure, pos);
}

// Returns the new object's view id, or 0 when nothing was created. The rotation is not sent to the
// room: it waits in the pending entry.
std::int32_t MainController::Spawn(const std::string& team, std::int32_t idUserOwner, const std::string& nameResoure,
                                   const glm::vec3& pos, const glm::quat& rotation) {
    engine::World& world = GetWorld();
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    auto& room = engine::realtime::RoomClient::Of(world);
    if (match == nullptr) {
        world.GetLog().Error("spawn of '{}' refused: no match manager", nameResoure);
        return 0;
    }
    if (!room.IsMasterClient()) {
        world.GetLog().Error("spawn of '{}' refused: only the room's master creates units", nameResoure);
        return 0;
    }
    const bool player = team == kTeamPlayer;
    // A reference, so the increment below lands in the match's own count; a team other than
    // kTeamPlayer counts as enemy.
    int& counter = player ? match->PlayerCount : match->EnemyCount;
    const int n = counter;
    // With a count of 4, the instantiation data carries 5, the object's name is built from 4, and
    // the count becomes 5.
    UnitInstantiationData data{team, nameResoure, n + 1, idUserOwner};
    std::int32_t viewId = room.InstantiateRoomObject(UnitResourcePath(nameResoure), pos,
                                                     glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0, data.ToValues());
    // Leaves before the count changes, so a failed request uses up no number.
    if (viewId == 0) return 0;
    counter = n + 1;
    pending_.push_back({viewId, UnitObjectName(team, nameResoure, n), team, idUserOwner, pos, rotation});
    return viewId;
}

void MainController::ClientSpawnPlayer(std::int32_t idUser, const std::string& nameResoure, const glm::vec3& pos) {
    if (auto* view = GetComponent<engine::realtime::RoomView>()) {
        view->Rpc(std::string(battle_call::SpawnPlayer), engine::realtime::RpcTarget::MasterClient,
                  {idUser, nameResoure, pos});
    }
}

void MainController::ClientSpawnEnemy(std::int32_t idUser, const std::string& nameResoure, const glm::vec3& pos) {
    if (auto* view = GetComponent<engine::realtime::RoomView>()) {
        view->Rpc(std::string(battle_call::SpawnEnemy), engine::realtime::RpcTarget::MasterClient,
                  {idUser, nameResoure, pos});
    }
}

void MainController::Update() { FinishSpawns(); }

// Index loop, because entries are erased on the way: after an erase the next entry sits at i, so i
// moves on only past an entry that still waits.
void MainController::FinishSpawns() {
    auto& room = engine::realtime::RoomClient::Of(GetWorld());
    for (std::size_t i = 0; i < pending_.size();) {
        engine::realtime::RoomView* view = room.FindView(pending_[i].ViewId);
        if (view == nullptr) {
            // Not back yet; a room that has gone takes its objects with it.
            if (!room.InRoom()) {
                pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
            continue;
        }
        // Copied before the erase, which would leave a reference into the vector invalid.
        PendingSpawn spawn = pending_[i];
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        engine::Entity& unit = view->GetEntity();
        // The object was created with the identity rotation; the requested one is applied here.
        unit.GetTransform().SetRotation(spawn.Rotation);
        UnitSpawnHooks* hooks = nullptr;
        for (const auto& component : unit.Components()) {
            if ((hooks = dynamic_cast<UnitSpawnHooks*>(component.get())) != nullptr) break;
        }
        if (hooks == nullptr) continue;  // a group card's carrier
        hooks->SetTeam(spawn.Name, spawn.Team, spawn.Owner);
        hooks->SetPosSpawn(spawn.Position);
    }
}
