/*
 * Turns a group card's carrier into its members and keeps the match's unit registry. A carrier
 * takes side and owner from its instantiation data and trims its member points; on the client that
 * owns its view, a sequence then asks MainController for one member per point and removes the
 * carrier through the room. SpawnLog enters a unit in AllRoleInBattle when it starts and takes it
 * out again on destruction.
 */
#include "battle/deploy/GroupCards.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/match/MainController.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/units/AICard.h"
#include "battle/units/CharacterStats.h"
#include "model/state/DataManager.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"

#include <algorithm>

namespace {

constexpr std::int32_t kMinionCard = 26;

// An empty list is reported as null too, which lets TeamItem read item 0 without a bounds check.
const engine::realtime::RoomValues* DataOf(const engine::Component& component) {
    auto* view = component.GetComponent<engine::realtime::RoomView>();
    if (view == nullptr || view->InstantiationData().empty()) return nullptr;
    return &view->InstantiationData();
}

std::string TeamItem(const engine::realtime::RoomValues& values) {
    const auto* team = std::get_if<std::string>(&values[0]);
    return team != nullptr ? *team : std::string();
}

}  // namespace

// ---- the group card's carrier ----

void spawnCround::OnCopied(const engine::CopyMap& map) {
    // The copied handles still name the source's points; without the remap, CheckTotal on the copy
    // would deactivate and destroy those.
    for (auto& point : Pos) point = map.Map(point);
    Stats = map.Map(Stats);
}

void spawnCround::Start() {
    if (const auto* data = DataOf(*this)) {
        Team = TeamItem(*data);
        idUserOwner = InstantiationOwnerId(*data).value_or(0);
    }
    if (Team == kTeamEnemy) GetTransform().SetEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
    auto* view = GetComponent<engine::realtime::RoomView>();
    // One client spawns the members, or each client in the room would create its own set. The
    // sequence waits before it first reads Pos, so CheckTotal below has trimmed the points by
    // then.
    if (view != nullptr && view->IsMine()) StartSequence("SpawnMember", SpawnMember());
    CheckTotal();
}

// The level stays 0 when the battle data, the participant or the card is not found, and
// CheckLimitMinion then gives the count for level 0.
int spawnCround::MinionCount(engine::World& world, std::int32_t idUserOwner) {
    DataManager* data = DataManager::Instance(world);
    std::int32_t level = 0;
    if (data != nullptr && data->mListPlayerinBattle) {
        for (const auto& participant : *data->mListPlayerinBattle) {
            if (!participant || participant->Id() != idUserOwner || !participant->UserRoles) continue;
            for (const auto& role : *participant->UserRoles) {
                if (role && role->Base.RoleId == kMinionCard) level = role->Base.Level;
            }
        }
    }
    world.GetLog().Info("lvl minion {}", level);
    return DataManager::CheckLimitMinion(level);
}

void spawnCround::TrimPoints(engine::World& world, std::vector<engine::Handle<engine::Entity>>& points, int count) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::Entity* point = points[i].Get();
        if (point == nullptr) continue;
        // Signed, so that a count of 0 works: index 0 is already above -1. With five points and a
        // count of 3, indices 0 to 2 are activated, 3 and 4 destroyed.
        if (static_cast<int>(i) > count - 1) {
            point->SetActive(false);
            world.Destroy(*point);
        } else {
            point->SetActive(true);
        }
    }
    // Goes by the active flag cleared above, so it does not depend on when Destroy takes effect.
    // Empty handles go as well, which leaves SpawnMember a list without gaps.
    std::erase_if(points, [](const engine::Handle<engine::Entity>& p) { return !p || !p->ActiveSelf(); });
}

void spawnCround::CheckTotal() {
    Stats = GetComponent<CharacterStats>();
    int count = static_cast<int>(Pos.size());
    if (Stats && Stats->IDHero == kMinionCard) count = MinionCount(GetWorld(), idUserOwner);
    TrimPoints(GetWorld(), Pos, count);
}

engine::Sequence spawnCround::SpawnMember() {
    for (;;) {
        co_await engine::Seconds{0.1f};
        DataManager* data = DataManager::Instance(GetWorld());
        const bool spawns = data == nullptr || (!data->ReplayMode && !data->ConquestMode);
        if (spawns && static_cast<std::size_t>(Count) < Pos.size() && Pos[static_cast<std::size_t>(Count)]) {
            const glm::vec3 at = Pos[static_cast<std::size_t>(Count)]->GetTransform().Position();
            if (MainController* controller = MainController::instance(GetWorld())) {
                if (Team == kTeamPlayer) {
                    controller->SpawnPlayer(idUserOwner, CharacterPath, at);
                } else {
                    controller->SpawnEnemy(idUserOwner, CharacterPath, at);
                }
            }
        }
        // Advances even when replay or conquest mode spawns nothing, so the carrier is still
        // removed after its last point. Three points mean turns at about 0.1, 0.2 and 0.3 seconds,
        // with the removal in the third.
        ++Count;
        if (static_cast<std::size_t>(Count) < Pos.size()) continue;
        if (auto* view = GetComponent<engine::realtime::RoomView>()) {
            engine::realtime::RoomClient::Of(GetWorld()).Destroy(view->ViewId());
        }
        co_return;
    }
}

// ---- the unit registry ----

void SpawnLog::Start() {
    engine::World& world = GetWorld();
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    DataManager* data = DataManager::Instance(GetWorld());
    if (match == nullptr || (data != nullptr && data->ConquestMode)) return;
    AIControl = GetComponent<AICard>();
    AICard* ai = AIControl.Get();
    // A dragged preview stays out of the registry; a tower goes in, but stops at the next check.
    if (ai != nullptr && !ai->isDrag) {
        match->AllRoleInBattle.emplace_back(&GetEntity());
        registered_ = true;
    }
    if (ai != nullptr && (ai->isTower || ai->isDrag)) return;
    if (data == nullptr || data->ReplayMode || (!data->PlayPvP && !data->FriendlyMode)) return;
    const auto* values = DataOf(*this);
    if (values == nullptr) {
        NoNetWork = true;
        return;
    }
    Team = TeamItem(*values);
    idUserOwner = InstantiationOwnerId(*values).value_or(0);
    auto& room = engine::realtime::RoomClient::Of(world);
    // The master's counters are left alone, and item 2 is taken as a counter just in data of
    // exactly four items.
    if (room.IsMasterClient() || values->size() != 4) return;
    const auto* index = std::get_if<std::int32_t>(&(*values)[2]);
    if (index == nullptr) return;
    (Team == kTeamPlayer ? match->PlayerCount : match->EnemyCount) = *index;
}

void SpawnLog::OnDestroy() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (!registered_ || (data != nullptr && data->ConquestMode)) return;
    if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld())) {
        // Drops handles of units that are already gone along with this one.
        std::erase_if(match->AllRoleInBattle,
                      [&](const engine::Handle<engine::Entity>& e) { return !e || e.Get() == &GetEntity(); });
    }
}

// ---- components without a battle effect ----

void minionSpawn::Start() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->ReplayMode) StartSequence(Timer());
}

engine::Sequence minionSpawn::Timer() {
    for (;;) {
        co_await engine::Seconds{25.0f};
        gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld());
        if (match != nullptr && (match->WinTeam != 0 || match->PauseGamePlay)) co_await engine::NextFrame{};
    }
}
