/*
 * Runs the local player's card drag and the creation of units. SpawnBuilding makes a silent
 * preview, Update moves it with the pointer while isSpawned holds, and soltar drops or cancels it.
 * A drop becomes a spawn on the room's master, either directly or by a remote call that
 * SenderMayAsk vets first. Spawn creates the room object and queues it in pending_, and
 * FinishSpawns gives it side, owner and rotation once its view exists. In replay mode Update plays
 * recorded steps through the same spawn path and skips the drag.
 */
#include "battle/match/MainController.h"

#include "battle/match/gerenciar_jogo1.h"
#include "battle/match/PeerChecks.h"
#include "battle/units/UnitContext.h"
#include "model/state/DataManager.h"
#include "battle/BattleRemoteCalls.h"
#include "battle/deploy/UnitSpawnHooks.h"
#include "battle/entry/BattleEntry.h"
#include "battle/match/ChallengeDraft.h"
#include "battle/deploy/DeployAreas.h"
#include "battle/deploy/GroupCards.h"
#include "battle/presentation/Presentation.h"
#include "battle/presentation/emotionPanel.h"
#include "battle/replay/ReplayRecorder.h"
#include "battle/units/AICard.h"
#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "battle/units/NetwotkSync.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/WorldInstance.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"

#include <charconv>
#include <fmt/format.h>

#include <cmath>

MainController* MainController::instance(engine::World& world) {
    return engine::WorldInstance<MainController>::Of(world);
}

MainController* MainController::instance() { return engine::WorldInstance<MainController>::Current(); }

// The call names "SpawnPlayer" and "SpawnEnemy" lead to the Remote variants, so a call that
// arrives by name is vetted before it spawns. Binding them to the plain methods would skip those
// checks.
const engine::CallTable* MainController::Callables() const {
    static const auto table = engine::CallTable::Of<MainController>()
                                  .Add("SyncTimeGamePlay", &MainController::SyncTimeGamePlay)
                                  .Add("SpawnPlayer", &MainController::RemoteSpawnPlayer)
                                  .Add("SpawnEnemy", &MainController::RemoteSpawnEnemy)
                                  .Add("SetCardUser", &MainController::SetCardUser)
                                  .Add("SendListCard", &MainController::SendListCard)
                                  .Add("soltar", &MainController::soltar);
    return &table;
}

void MainController::Awake() { engine::WorldInstance<MainController>::Set(*this); }

void MainController::Start() {
    checando = 1;
    DataManager* data = DataManager::Instance(GetWorld());
    // myUser then stays empty, and drops use owner id 0.
    if (data == nullptr || !data->mListPlayerinBattle || !data->User) return;
    for (const auto& entry : *data->mListPlayerinBattle) {
        if (entry && entry->Id() == data->User->Id()) myUser = entry;
    }
}

void MainController::SetCardUser(std::int32_t idUser, std::int32_t idCard, std::int32_t IDUserSend) {
    if (ChallengeDraft* draft = ChallengeDraft::Instance(GetWorld())) draft->SetCardUser(idUser, idCard, IDUserSend);
}

void MainController::SendListCard(const std::string& strcontentInit) {
    // The panel is activated before the lookup, so a screen that installs itself on waking can
    // already receive this list.
    if (ChallengeScript && !ChallengeScript->ActiveSelf()) ChallengeScript->SetActive(true);
    if (ChallengeDraft* draft = ChallengeDraft::Instance(GetWorld())) draft->SetCardsToChoose(strcontentInit);
}

// Tags the hero on each frame in which checando is 1, the value outside a drag. MovementUpdate
// sets it to 2 and AfterDrop brings it back to 1. The tag is not taken away during a drag.
void sumonartag::Update() {
    MainController* controller = MainController::instance(GetWorld());
    if (controller != nullptr && controller->checando == 1 && hero) hero->SetTag("Player");
}

void MainController::SyncTimeGamePlay(float timeCD) {
    if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld())) match->OnMasterClock(timeCD);
}

namespace {

using unit_context::LocalTeam;

// Disables components and leaves them on the object, because SpawnBuilding still reads the points
// of the disabled spawnCround afterwards.
template <typename T>
void DisableAll(engine::Entity& object) {
    for (auto* component : object.GetComponents<T>()) component->SetEnabled(false);
}

}  // namespace

// Starts a drag: removes the last preview, creates the info label and the new preview, silences
// it, then fills in label, position and facing. DragRequests counts every request, also one that
// fails for lack of a match or template.
void MainController::SpawnBuilding(const std::string& type, int indexSlotSelect) {
    ++DragRequests;
    engine::World& world = GetWorld();
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    if (match == nullptr) return;
    DestroyCurrentBuilding();
    if (match->PrefabInfoSpawn) {
        engine::Entity* parent = CanvasRoot.Get();
        if (engine::Entity* label =
                world.Instantiate(*match->PrefabInfoSpawn, parent != nullptr ? &parent->GetTransform() : nullptr)) {
            label->GetTransform().SetLocalScale(glm::vec3(0.5f));
            InfoSpawn = label;
        }
    }
    ObjSelect = type;
    IndexSlotSelect = indexSlotSelect;
    engine::Entity* preview = world.GetTemplates().Has(UnitResourcePath(type))
                                  ? world.Instantiate(UnitResourcePath(type))
                                  : nullptr;
    // The label already exists here and has to go too. isSpawned was cleared by
    // DestroyCurrentBuilding and stays false, so Update moves nothing.
    if (preview == nullptr) {
        world.GetLog().Error("card drag: no unit template '{}'", UnitResourcePath(type));
        if (InfoSpawn) world.Destroy(*InfoSpawn);
        InfoSpawn = {};
        return;
    }
    building = preview;
    // The preview only shows where the card goes: it makes no sound, takes no hits and sends nothing.
    DisableAll<engine::audio::AudioSource>(*preview);
    preview->AddComponent<CollisionCheck>();
    DisableAll<SpawnLog>(*preview);
    DisableAll<spawnCround>(*preview);
    DisableAll<engine::Collider>(*preview);
    DisableAll<engine::NavAgent>(*preview);
    DisableAll<NetwotkSync>(*preview);
    auto* stats = preview->GetComponent<CharacterStats>();
    // For hero 26 the number of units depends on the player, so the preview's points are trimmed
    // to the count for that user, with id 0 when the local user is unknown.
    if (auto* group = preview->GetComponent<spawnCround>(); group != nullptr && stats != nullptr && stats->IDHero == 26) {
        const int count = spawnCround::MinionCount(world, myUser ? myUser->Id() : 0);
        spawnCround::TrimPoints(world, group->Pos, count);
    }
    if (auto* ai = preview->GetComponent<AICard>()) {
        // Starting a card drag ends a king selection: its marks are hidden and the flag is
        // cleared, so the two kinds of pointer input do not overlap.
        if (match->bIsKingSelect) {
            for (auto* mark : {&match->EffectSelKing, &match->EffectMovePoint, &match->todaarea}) {
                if (*mark) (*mark)->SetActive(false);
            }
        }
        match->bIsKingSelect = false;
        // Marks the preview as a card in the hand; battle_hash::Units leaves out units with this
        // flag.
        ai->isDrag = true;
        auto* control = preview->GetComponent<CharacterControl>();
        // Taken from the unit itself. When set, the placement area is hidden, a radius marker is
        // attached, and PutObject_mouseup ignores isWrongplace for this card.
        BoQuaOverlap = control != nullptr && control->BoQuaOverlap;
        if (BoQuaOverlap) {
            if (match->todaarea) match->todaarea->SetActive(false);
            if (world.GetTemplates().Has(control->RadiusHitResource)) {
                if (engine::Entity* marker = world.Instantiate(control->RadiusHitResource, &preview->GetTransform())) {
                    marker->GetTransform().SetLocalPosition(glm::vec3(0.0f));
                    // PutObject_mouseup finds the marker by this name, so both places must change
                    // together.
                    marker->SetName("bk");
                }
            }
        }
    }
    // Shows the card's name and the level from the player's own role list, for example "Name\nlvl.
    // 3". Without a card record or name the first line is empty, and without a matching role the
    // text stays as instantiated.
    if (auto* label = InfoSpawn ? InfoSpawn->GetComponent<engine::ui::Label>() : nullptr; label && stats && myUser) {
        DataManager* data = DataManager::Instance(GetWorld());
        if (myUser->UserRoles && data != nullptr) {
            for (const auto& role : *myUser->UserRoles) {
                if (!role || role->Base.RoleId != stats->IDHero) continue;
                auto card = data->GetCardBase(stats->IDHero);
                const std::string name = card && card->name ? data->TranslateText(*card->name) : std::string();
                label->SetText(name + "\nlvl. " + std::to_string(role->Base.Level));
                break;
            }
        }
    }
    if (auto ground = GroundUnderPointer(world)) preview->GetTransform().SetPosition(*ground);
    // The enemy side's units face the other way, half a turn about the vertical axis.
    if (LocalTeam() == kTeamEnemy) preview->GetTransform().SetEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
    // Set last, so Update starts moving the preview only after the whole setup has succeeded.
    isSpawned = true;
}

// Moves the preview and its label with the pointer. When the pointer's ray misses the ground,
// PosFloor keeps the last hit, and that is where a release then places the card.
void MainController::MovementUpdate() {
    checando = 2;
    engine::World& world = GetWorld();
    if (auto ground = GroundUnderPointer(world)) {
        if (building) building->GetTransform().SetPosition(*ground);
        PosFloor = *ground;
    }
    if (!InfoSpawn) return;
    InfoSpawn->SetActive(!OverCardUI);
    engine::Camera* camera = engine::Camera::Main(world);
    auto* rect = InfoSpawn->GetComponent<engine::ui::RectTransform>();
    if (camera != nullptr && rect != nullptr && building && CanvasRoot) {
        glm::vec2 at = gerenciar_jogo1::WorldToCanvasPosition(*CanvasRoot, camera->GetEntity(),
                                                              building->GetTransform().Position());
        // The label sits 20 canvas units above the point where the preview appears on the canvas.
        rect->SetAnchoredPosition(at + glm::vec2(0.0f, 20.0f));
    }
}

// Turns a fresh list of areas under the pointer into enter and exit calls by comparing it with
// hovered_ from the previous frame. Going from {A} to {B} gives A an exit and then B an enter;
// staying on A gives neither.
void MainController::UpdateAreaHover() {
    engine::World& world = GetWorld();
    std::vector<engine::Handle<engine::Entity>> now;
    if (engine::Camera* camera = engine::Camera::Main(world)) {
        const engine::Ray ray = camera->ScreenPointToRay(world.GetInput().PointerPosition(0));
        for (const auto& hit : world.Service<engine::PhysicsScene>().RaycastAll(ray.Origin, ray.Direction)) {
            engine::Entity& area = hit.Hit->GetEntity();
            // An area that was switched off drops out of the list, so it gets its exit even if the
            // pointer has not moved.
            if (area.GetComponent<colidir_over>() != nullptr && area.ActiveInHierarchy()) now.emplace_back(&area);
        }
    }
    auto contains = [](const std::vector<engine::Handle<engine::Entity>>& list, const engine::Entity* e) {
        return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.Get() == e; });
    };
    for (const auto& before : hovered_) {
        if (before && !contains(now, before.Get())) {
            if (auto* area = before->GetComponent<colidir_over>()) area->OnPointerExit();
        }
    }
    for (const auto& area : now) {
        if (!contains(hovered_, area.Get())) area->GetComponent<colidir_over>()->OnPointerEnter();
    }
    // Replaced only after both comparisons, which need the old list.
    hovered_ = std::move(now);
}

// Ends the drag. A release away from the card bar goes through placement; over the bar it cancels,
// provided there is a preview.
void MainController::soltar() {
    if (!OverCardUI) {
        PutObject_mouseup();
    } else if (building) {
        CancelSelect();
    }
}

void MainController::CancelSelect() {
    // Cleared before the release, because PutObject_mouseup would otherwise reset isWrongplace and
    // place the card that is being cancelled.
    BoQuaOverlap = false;
    isWrongplace = true;
    GetWorld().GetLog().Info("CancelSelect");
    PutObject_mouseup();
}

// Finishes a drag in one of three ways: a wrong place discards the preview, a missing preview does
// nothing more, and otherwise the unit is spawned or requested and the preview removed. Restoring
// the card display and hiding the area come first because they apply to all three.
void MainController::PutObject_mouseup() {
    engine::World& world = GetWorld();
    engine::Log& log = world.GetLog();
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    isSpawned = false;
    // The list is dropped without exit calls, so the areas are not told that the pointer left.
    hovered_.clear();
    if (match != nullptr) {
        match->ShowCardSelect(IndexSlotSelect, true);
        if (match->todaarea) match->todaarea->SetActive(false);
    }
    if (BoQuaOverlap) {
        BoQuaOverlap = false;
        isWrongplace = false;
        log.Info("bo qua overlap");
    }
    // This path neither spawns nor calls CardDaDat, so a cancelled card does not count as placed.
    if (isWrongplace) {
        if (building) world.Destroy(*building);
        if (InfoSpawn) world.Destroy(*InfoSpawn);
        building = {};
        InfoSpawn = {};
        _errorText.clear();
        isWrongplace = false;
        StartSequence(AfterDrop());
        return;
    }
    if (!building) return;
    DataManager* data = DataManager::Instance(GetWorld());
    auto& room = engine::realtime::RoomClient::Of(world);
    const std::int32_t owner = myUser ? myUser->Id() : 0;
    const std::string team = LocalTeam();
    if (team == kTeamPlayer) {
        // The master creates the unit at once and does not pass SenderMayAsk; another client on
        // this side asks the master by remote call.
        if (room.IsMasterClient()) {
            SpawnPlayer(owner, ObjSelect, PosFloor);
        } else {
            ClientSpawnPlayer(owner, ObjSelect, PosFloor);
        }
    } else if (team == kTeamEnemy && data != nullptr && (data->PlayPvP || data->FriendlyMode)) {
        // The enemy side always asks the master, and only in PvP or friendly battles. In other
        // modes no request goes out, yet the preview is still cleaned up below.
        ClientSpawnEnemy(owner, ObjSelect, PosFloor);
    }
    if (auto* check = building->GetComponent<CollisionCheck>()) world.DestroyImmediate(*check);
    if (engine::Entity* marker = building->Find("bk")) {
        // Detached from the preview so that it survives the preview's destruction and marks the
        // drop point for 3 s.
        marker->GetTransform().SetParent(nullptr);
        marker->GetTransform().SetPosition(PosFloor);
        world.Destroy(*marker, 3.0f);
    }
    world.Destroy(*building);
    building = {};
    // The label stays visible for one more second, but its handle is released now, so a new drag
    // neither moves it nor destroys it early.
    if (InfoSpawn) world.Destroy(*InfoSpawn, 1.0f);
    InfoSpawn = {};
    if (match != nullptr) match->CardDaDat();
    // The first placed card of the training battle moves the tutorial from step 0 to 1; later
    // drops find another step and leave it alone.
    if (data != nullptr && data->TranningMode && data->User && data->User->Base.TutorStep == 0) {
        data->User->Base.TutorStep = 1;
        if (match != nullptr && match->TutorialSelect) match->TutorialSelect->SetActive(false);
    }
    StartSequence(AfterDrop());
}

// Returns checando to 1 a tenth of a second after the release. If a new drag began meanwhile, its
// next MovementUpdate sets 2 again.
engine::Sequence MainController::AfterDrop() {
    co_await engine::Seconds{0.1f};
    checando = 1;
}

void MainController::DestroyCurrentBuilding() {
    engine::World& world = GetWorld();
    if (building) world.Destroy(*building);
    if (InfoSpawn) world.Destroy(*InfoSpawn);
    building = {};
    InfoSpawn = {};
    isSpawned = false;
    hovered_.clear();
}

std::int32_t MainController::SpawnPlayer(std::int32_t idUserOwner, const std::string& nameResoure, const glm::vec3& pos) {
    return SpawnStep(std::string(kTeamPlayer), idUserOwner, nameResoure, pos);
}

std::int32_t MainController::SpawnEnemy(std::int32_t idUserOwner, const std::string& nameResoure, const glm::vec3& pos) {
    return SpawnStep(std::string(kTeamEnemy), idUserOwner, nameResoure, pos);
}

// Both sides' spawns go through here so that the recorder notes them. A view id of 0 means no unit
// was created, and nothing is recorded. A direct call to Spawn leaves no record.
std::int32_t MainController::SpawnStep(const std::string& team, std::int32_t idUserOwner, const std::string& nameResoure,
                                       const glm::vec3& pos) {
    const std::int32_t viewId = Spawn(team, idUserOwner, nameResoure, pos);
    engine::World& world = GetWorld();
    if (ReplayRecorder* recorder = ReplayRecorder::Of(world); recorder != nullptr && viewId != 0) {
        recorder->NoteSpawn(world, team, idUserOwner, nameResoure, pos);
    }
    return viewId;
}

// Decides whether the sender of the current remote call may have this unit. It checks the unit
// name, then the seat's team and user, then the place, then the card and its cost. The first
// failure is reported to PeerChecks with the actor number and ends the request.
bool MainController::SenderMayAsk(const std::string& team, std::int32_t idUserOwner, const std::string& nameResoure,
                                  const glm::vec3& pos) {
    engine::World& world = GetWorld();
    auto& room = engine::realtime::RoomClient::Of(world);
    const engine::realtime::RoomMessageInfo* message = room.CurrentMessage();
    // No current message means a direct call on this client; a local sender is let through in the
    // same way.
    if (message == nullptr || message->Sender.IsLocal) return true;
    const int actor = message->Sender.ActorNumber;
    PeerChecks& checks = PeerChecks::Of(world);
    constexpr std::string_view kWhat = "spawn request";
    if (!world.GetTemplates().Has(UnitResourcePath(nameResoure))) {
        checks.Refuse(world, kWhat, "unit", actor, fmt::format("'{}' is no unit", nameResoure));
        return false;
    }
    // The side and user it sat down with, never what its properties say now.
    const RoomUserIds::Seat* seat = RoomUserIds::Of(world).SeatOf(room, actor);
    if (seat == nullptr || seat->Team != team) {
        checks.Refuse(world, kWhat, "team", actor, fmt::format("it does not play for team {}", team));
        return false;
    }
    if (seat->UserId != idUserOwner) {
        checks.Refuse(world, kWhat, "user", actor, fmt::format("user {} is not the one it announced", idUserOwner));
        return false;
    }
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    // Without a match the place is not checked here, but Spawn then refuses the request anyway.
    if (match != nullptr && !PeerChecks::PlaceOpen(world, *match, team, pos)) {
        checks.Refuse(world, kWhat, "place", actor,
                      fmt::format("({}, {}, {}) is not open to team {}", pos.x, pos.y, pos.z, team));
        return false;
    }
    // The card's cost from the sender's own card list, as its client charges it (a battle without
    // a participant list has nothing to charge against).
    DataManager* data = DataManager::Instance(world);
    if (data == nullptr || !data->mListPlayerinBattle || data->mListPlayerinBattle->empty()) return true;
    const std::optional<float> cost = CardCostOf(idUserOwner, nameResoure);
    // No cost means that the name is not a card name or that this user's list does not hold the
    // card.
    if (!cost) {
        checks.Refuse(world, kWhat, "card", actor, fmt::format("user {} has no card '{}'", idUserOwner, nameResoure));
        return false;
    }
    // Payment is the last step, so a request refused for its unit, team, user, place or card never
    // reaches it.
    if (!checks.Pay(idUserOwner, *cost)) {
        checks.Refuse(world, kWhat, "elixir", actor,
                      fmt::format("'{}' costs {} and user {} has {:.2f}", nameResoure, *cost, idUserOwner,
                                  checks.ElixirOf(idUserOwner).value_or(0.0f)));
        return false;
    }
    return true;
}

// Reads the card id from the resource name and returns TimeRequest of that card in the user's own
// list. "p1_hero26" gives card 26; a name with another prefix, an unknown user or a card not in
// the list gives nothing.
std::optional<float> MainController::CardCostOf(std::int32_t idUser, const std::string& nameResoure) const {
    constexpr std::string_view kPrefix = "p1_hero";
    if (!std::string_view(nameResoure).starts_with(kPrefix)) return std::nullopt;
    std::int32_t card = 0;
    const char* first = nameResoure.data() + kPrefix.size();
    const char* last = nameResoure.data() + nameResoure.size();
    auto [end, ec] = std::from_chars(first, last, card);
    // The digits must run to the end of the name: "p1_hero26b" stops at the b and is refused, and
    // so is "p1_hero" with no digits.
    if (ec != std::errc() || end != last) return std::nullopt;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->mListPlayerinBattle) return std::nullopt;
    for (const auto& entry : *data->mListPlayerinBattle) {
        if (!entry || entry->Id() != idUser || !entry->UserRoles) continue;
        for (const auto& role : *entry->UserRoles) {
            if (role && role->Base.RoleId == card) return role->Attrib.TimeRequest;
        }
    }
    return std::nullopt;
}

std::int32_t MainController::RemoteSpawnPlayer(std::int32_t idUserOwner, const std::string& nameResoure,
                                               const glm::vec3& pos) {
    // Returns 0 for a refused request, the same value Spawn gives when it creates nothing.
    if (!SenderMayAsk(std::string(kTeamPlayer), idUserOwner, nameResoure, pos)) return 0;
    return SpawnPlayer(idUserOwner, nameResoure, pos);
}

std::int32_t MainController::RemoteSpawnEnemy(std::int32_t idUserOwner, const std::string& nameResoure,
                                              const glm::vec3& pos) {
    if (!SenderMayAsk(std::string(kTeamEnemy), idUserOwner, nameResoure, pos)) return 0;
    return SpawnEnemy(idUserOwner, nameResoure, pos);
}

// Creates the unit as a room object, which only the master may do, and returns its view id or 0.
// The object may not be there yet on return, so what it still needs is queued for FinishSpawns.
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
    int& counter = player ? match->PlayerCount : match->EnemyCount;
    // With a counter of 3, the instantiation data carries 4, the object name is built from 3, and
    // the counter becomes 4.
    const int n = counter;
    UnitInstantiationData data{team, nameResoure, n + 1, idUserOwner};
    // Created with the identity rotation; the requested one is kept in pending_ and applied by
    // FinishSpawns.
    std::int32_t viewId = room.InstantiateRoomObject(UnitResourcePath(nameResoure), pos,
                                                     glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0, data.ToValues());
    // Leaving here before the counter is raised means that a failed creation uses up no number.
    if (viewId == 0) return 0;
    counter = n + 1;
    pending_.push_back({viewId, UnitObjectName(team, nameResoure, n), team, idUserOwner, pos, rotation});
    return viewId;
}

// Asks the master to spawn. The arguments must keep the order of RemoteSpawnPlayer's parameters.
// Without a network view on this object nothing is sent.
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

void MainController::Update() {
    // Runs before the match and replay tests, because units created in either mode wait in
    // pending_.
    FinishSpawns();
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld());
    DataManager* data = DataManager::Instance(GetWorld());
    if (match == nullptr) return;
    if (data != nullptr && data->ReplayMode) {
        PlayReplay();
        return;
    }
    if (isSpawned) {
        UpdateAreaHover();
        MovementUpdate();
    }
}

// Completes queued spawns whose view has appeared. Entries still without a view wait as long as
// the client is in the room and are dropped once it has left.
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
        // Copied and erased before the unit is touched, so each spawn is finished once. The index
        // stays put because the next entry has moved into its place.
        PendingSpawn spawn = pending_[i];
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        engine::Entity& unit = view->GetEntity();
        auto* hooks = unit.GetComponent<UnitSpawnHooks>();
        // A group card's carrier keeps the turn of its side that it gave itself.
        if (unit.GetComponent<spawnCround>() != nullptr) continue;
        unit.GetTransform().SetRotation(spawn.Rotation);
        if (hooks == nullptr) continue;
        hooks->SetTeam(spawn.Name, spawn.Team, spawn.Owner);
        hooks->SetPosSpawn(spawn.Position);
    }
}

// Plays the recorded steps that are due at the current replay clock. Each step carries its own
// Spawned mark, so the whole list can be scanned every frame without repeating one.
void MainController::PlayReplay() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->BattleReplay) return;
    // The list stays alive while its steps run, whatever they replace.
    const auto steps = data->BattleReplay;
    const auto minute = static_cast<std::int64_t>(Minutes), second = static_cast<std::int64_t>(Seconds);
    int spawns = 0, dropped = 0;
    for (const auto& record : *steps) {
        if (!record) continue;
        auto& step = record->Base;
        // A step is due when minute and second match and Milisecond is at or below the recorded
        // value: with 500 recorded, 620 waits and 480 plays.
        if (step.Spawned || step.minute != minute || step.second != second ||
            Milisecond > static_cast<float>(step.milisecond)) {
            continue;
        }
        // Marked first: a step that fails is not tried again.
        step.Spawned = true;
        // A battle never places this many units at once; a file that asks for more would stall.
        if (step.SpawnOrDelete.value_or("") == "spawn" && ++spawns > kMaxReplaySpawnsPerFrame) {
            ++dropped;
            continue;
        }
        PlayReplayStep(step);
    }
    if (dropped > 0) {
        GetWorld().GetLog().Error("replay: {} spawns at {}:{:02d} are more than the {} one frame plays; {} dropped",
                                  spawns, minute, second, kMaxReplaySpawnsPerFrame, dropped);
    }
}

// Carries out one step by its kind. The text fields change meaning with it: ResourceSpawn is a
// unit, an object name to delete or an emotion, and Team holds a side or, for
// "AnimKichHoatTuyetKy", the name of the unit to activate. An unknown kind does nothing.
void MainController::PlayReplayStep(Zentrik::Common::GameLogic::BaseReplay& step) {
    engine::World& world = GetWorld();
    engine::Log& log = world.GetLog();
    const std::string kind = step.SpawnOrDelete.value_or("");
    const std::string resource = step.ResourceSpawn.value_or("");
    const std::string team = step.Team.value_or("");
    if (kind == "delete") {
        ReplayDelete(resource);
    } else if (kind == "spawn") {
        const glm::vec3 at(step.posX_Spawn, step.posY_Spawn, step.posZ_Spawn);
        if (resource.empty() || !world.GetTemplates().Has(UnitResourcePath(resource))) {
            log.Error("replay: the spawn of '{}' is refused: it is no unit", resource);
            return;
        }
        // Infinite or NaN coordinates from the record would otherwise reach the unit's transform.
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) {
            log.Error("replay: the spawn of '{}' is refused: its place is not a number", resource);
            return;
        }
        if (team == kTeamPlayer) {
            SpawnPlayer(step.IDUser, resource, at);
        } else {
            // Any team text other than the player team, even an empty one, spawns on the enemy
            // side.
            SpawnEnemy(step.IDUser, resource, at);
        }
        log.Info("User {} Spawn {} time {}:{}", step.IDUser, resource, step.minute, step.second);
    } else if (kind == "emotion") {
        if (emotionPanel* emotes = emotionPanel::Instance(world)) emotes->ShowEmotion(team, resource);
    } else if (kind == "AnimKichHoatTuyetKy") {
        engine::Entity* unit = team.empty() ? nullptr : world.Find(team);
        if (auto* control = unit != nullptr ? unit->GetComponent<CharacterControl>() : nullptr) {
            control->bActiveTuyetKy = true;
        }
    }
}

// Deletes a recorded unit or tower by name. The World is searched first, then the children of both
// tower groups, because the first lookup may return an unrelated object with the same name.
void MainController::ReplayDelete(const std::string& name) {
    engine::World& world = GetWorld();
    if (name.empty()) return;
    auto towerOf = [&](const engine::Handle<engine::Entity>& towers) -> engine::Entity* {
        if (!towers) return nullptr;
        for (engine::Transform* child : towers->GetTransform().Children()) {
            // A tower already marked as destroyed is passed over, so a second one with the same
            // name can still be found.
            if (child->GetEntity().Name() == name && !child->GetEntity().IsDestroyed()) return &child->GetEntity();
        }
        return nullptr;
    };
    auto isTower = [&](const engine::Entity& object) {
        const engine::Transform* parent = object.GetTransform().Parent();
        return parent != nullptr && ((Player_Towers && &parent->GetEntity() == Player_Towers.Get()) ||
                                     (Enemy_Towers && &parent->GetEntity() == Enemy_Towers.Get()));
    };
    if (engine::Entity* found = world.Find(name)) {
        // Only something with unit stats or directly under a tower group is removed; a name from
        // the record that matches another scene object leaves it in place.
        if (found->GetComponent<CharacterStats>() != nullptr || isTower(*found)) {
            world.Destroy(*found);
            world.GetLog().Info("Delete go log");
            return;
        }
    }
    engine::Entity* tower = towerOf(Player_Towers);
    if (tower == nullptr) tower = towerOf(Enemy_Towers);
    if (tower != nullptr) {
        world.Destroy(*tower);
    } else if (world.Find(name) != nullptr) {
        world.GetLog().Error("replay: '{}' is no battle unit or tower and stays", name);
    }
}

// Intersects the pointer's camera ray with the plane y = 0. Gives nothing without a main camera or
// when the ray does not meet the plane in front of its origin.
std::optional<glm::vec3> GroundUnderPointer(engine::World& world) {
    engine::Camera* camera = engine::Camera::Main(world);
    if (camera == nullptr) return std::nullopt;
    const engine::Ray ray = camera->ScreenPointToRay(world.GetInput().PointerPosition(0));
    // A ray almost parallel to the ground would divide by nearly zero and give a point immensely
    // far away.
    if (std::abs(ray.Direction.y) < 1e-6f) return std::nullopt;
    // Solves Origin.y + t * Direction.y = 0: a height of 10 and a slope of -0.5 give t = 20.
    const float t = -ray.Origin.y / ray.Direction.y;
    // Written as a negation so that NaN is refused along with hits behind the origin.
    if (!(t >= 0.0f)) return std::nullopt;
    glm::vec3 p = ray.Origin + ray.Direction * t;
    // The height is set to exactly 0, which removes the rounding left over from the
    // multiplication.
    return glm::vec3(p.x, 0.0f, p.z);
}
