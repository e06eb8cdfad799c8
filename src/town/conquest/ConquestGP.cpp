/*
 * Runs one conquest battle in the town scene, from the preview to the result panels. Start
 * publishes the controller, fills the ConquestBattle slot and deals the trained cards.
 * StartConquest takes the gems and moves the battle id off -1, which lets Update run the clock.
 * SpawnAt stores a point and starts the selected card; SpawnCard asks the room for a troop, which
 * HandTroopsToTiles picks up on a later frame. Result is the shared end state: 0 running, 1 won, 2
 * lost. Several methods set it, and Update answers by calling EndBattle once.
 */
#include "town/conquest/ConquestGP.h"

#include "battle/units/CharacterStats.h"
#include "battle/units/UnitServices.h"
#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "model/ui/CardInfo.h"
#include "platform/core/CallTable.h"
#include "platform/core/Camera.h"
#include "platform/core/Entity.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "platform/ui/Build.h"
#include "platform/ui/Label.h"
#include "skills/ui/SkillActive.h"
#include "town/Building.h"
#include "town/HDDatabase.h"
#include "town/HXAudioManager.h"
#include "town/SceneTown.h"
#include "town/TownLoadFailure.h"
#include "town/TownTemplates.h"
#include "town/conquest/ItemAward.h"
#include "town/ui/UIDialogMessage.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

using engine::realtime::RoomClient;

// The World's last started controller.
struct ConquestInstance {
    engine::Handle<ConquestGP> Current;
};

// Prefers the type already attached to the building and falls back to a database lookup by number.
// With neither, the name is empty, so the searches for "Wall" and "TownHall" simply do not match.
std::string TypeName(const HX::Building& building) {
    if (building.bt) return building.bt->Name;
    auto* db = HX::HDDatabase::instance();
    auto type = db != nullptr ? db->GetBuildingType(building.Type) : nullptr;
    return type ? type->Name : std::string();
}

// Without user data the step is 0, which the callers' "<= 5" tests treat as still in the tutorial.
int TutorStep(engine::World& world) {
    DataManager* data = DataManager::Instance(world);
    return data != nullptr && data->User ? data->User->Base.TutorStep : 0;
}

// The owned cards with a deck slot and trained troops, in the player's order.
std::vector<std::shared_ptr<Zentrik::Common::GameLogic::UserRoleKV>> TrainedHand(engine::World& world) {
    std::vector<std::shared_ptr<Zentrik::Common::GameLogic::UserRoleKV>> hand;
    DataManager* data = DataManager::Instance(world);
    if (data == nullptr || !data->User || !data->User->UserRoles) return hand;
    // The hand shares its role objects with UserRoles, so a later change to a role's Energy there
    // shows in cardsjoin too.
    for (const auto& role : *data->User->UserRoles) {
        if (role && role->Base.Slot != 0 && role->Base.Energy > 0) hand.push_back(role);
    }
    return hand;
}

}  // namespace

// Null until Start has run, because Start and not Awake fills the slot.
ConquestGP* ConquestGP::Instance(engine::World& world) { return world.Slot<ConquestInstance>().Current.Get(); }

ConquestGP* ConquestGP::Instance() {
    engine::World* world = engine::World::TryCurrent();
    return world != nullptr ? Instance(*world) : nullptr;
}

void ConquestGP::Awake() {
    auto& world = GetWorld();
    TownNeighbours::Of(world).Conquest = *this;
    CardTileHooks::Of(world).Conquest = *this;
}

void ConquestGP::OnDestroy() {
    // Drops the callbacks that FillBattleSlot or TownNotLoaded put in the World's slot, which
    // outlives this component.
    GetWorld().Slot<ConquestBattle>() = ConquestBattle{};
}

// -1 means the attack is only being previewed; any other id lets the battle run. Without a
// DataManager the answer is 0, so that case counts as running.
int ConquestGP::BattleId() const {
    DataManager* data = DataManager::Instance(GetWorld());
    return data != nullptr ? data->IDBattleTown : 0;
}

void ConquestGP::Start() {
    auto& world = GetWorld();
    world.Slot<ConquestInstance>().Current = this;
    world.Slot<ConquestCanvas>().CanvasRoot = CanvasRoot.Get();
    if (auto* label = BattleEndLabel.Get()) label->SetText(text_table::Text("BattleEnd"));
    if (auto* label = DescAward.Get()) label->SetText(text_table::Text("DescAward"));
    if (auto* label = EndIn.Get()) label->SetText(text_table::Text("EndIn"));
    if (auto* label = Conquestlabel.Get()) label->SetText(text_table::Text("ConquestBtn"));
    // A town that did not load has no battle: no room, no hand, no clock.
    if (const auto& failure = world.Slot<TownLoadFailure>().Why; failure && !TownFailure) TownNotLoaded(*failure);
    if (TownFailure) return;
    FillBattleSlot();

    // A room of one, offline: the battle's units and skill objects need one. The offline room
    // layer is ready on its next pump; the room is made then.
    RoomClient& room = RoomClient::Of(world);
    room.SetOfflineMode(true);
    // The flag must be set before the readiness check, since OnConnectedToMaster does nothing
    // without it. If the room layer is not ready yet, the notification of the same name makes the
    // room later; the flag is cleared on first use, so only one room results.
    createRoomWhenReady_ = true;
    if (room.IsConnectedAndReady()) OnConnectedToMaster();

    // The hand is fixed here for the battle: the tiles, the defeat panel and the check for
    // remaining troops all read cardsjoin. Tile i shows card i, and the shorter list ends the
    // loop, so six cards on four tiles show the first four.
    cardsjoin = TrainedHand(world);
    for (auto& slot : Slots) {
        if (slot) slot->GetEntity().SetActive(false);
    }
    for (std::size_t i = 0; i < cardsjoin.size() && i < Slots.size(); ++i) {
        CardInfo* tile = Slots[i].Get();
        if (tile == nullptr) continue;
        tile->GetEntity().SetActive(true);
        tile->SetCard(cardsjoin[i]->Base.RoleId, cardsjoin[i]->Base.Energy);
    }
    if (TutorStep(world) == 4) {
        SceneTown* town = SceneTown::instance(world);
        engine::Entity* hand = town != nullptr ? town->Hand.Get() : nullptr;
        if (hand != nullptr && !Slots.empty() && Slots[0]) {
            hand->SetActive(true);
            // The parent comes first because the position and scale that follow are relative to
            // the tile.
            hand->GetTransform().SetParent(&Slots[0]->GetTransform(), false);
            hand->GetTransform().SetLocalPosition({-47.0f, -30.0f, 0.0f});
            hand->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    StartSequence("BuildingSort", BuildingSort());
    SetBattlePanels(BattleId() != -1);
}

// The callbacks hold a handle instead of a bare pointer, so a call after the controller is gone
// gets false or 0. Running and HasResult are then both false, so neither is simply the opposite of
// the other.
void ConquestGP::FillBattleSlot() {
    auto& battle = GetWorld().Slot<ConquestBattle>();
    const engine::Handle<ConquestGP> self(this);
    battle.Running = [self] {
        const ConquestGP* c = self.Get();
        return c != nullptr && c->Result == 0;
    };
    battle.HasResult = [self] {
        const ConquestGP* c = self.Get();
        return c != nullptr && c->Result != 0;
    };
    battle.SpawnEnemy = [self](const std::string& resource, const glm::vec3& position) -> std::int32_t {
        ConquestGP* c = self.Get();
        return c != nullptr ? c->SpawnEnemy(resource, position) : 0;
    };
}

// Reached from Start or Update, whichever sees the failure first; both test TownFailure, so it
// runs once. Update, StartConquest and SpawnAt all stop at TownFailure from then on.
void ConquestGP::TownNotLoaded(const std::string& why) {
    auto& world = GetWorld();
    world.GetLog().Error("conquest: the town did not load ({}); there is no battle", why);
    TownFailure = why;
    createRoomWhenReady_ = false;
    CardSel = nullptr;
    deployed_.clear();
    // The units find no battle running and the barracks send no defender.
    auto& battle = world.Slot<ConquestBattle>();
    // Clearing the slot leaves Running and SpawnEnemy empty, and HasResult then answers true, so
    // whoever asks takes the battle as over.
    battle = ConquestBattle{};
    battle.HasResult = [] { return true; };
    for (const auto* panel : {&HeroesPanel, &TimePanel, &ResultPanel, &ConquestStart, &QuitView}) {
        engine::ui::SetActive(*panel, false);
    }
}

void ConquestGP::OnConnectedToMaster() {
    if (!createRoomWhenReady_) return;
    createRoomWhenReady_ = false;
    RoomClient::Of(GetWorld()).CreateRoom(std::nullopt, engine::realtime::RoomOptions{true, true, 1, {}, {}});
}

// The two groups are always opposite: the hand, clock and result panels in battle, the start and
// quit panels in the preview.
void ConquestGP::SetBattlePanels(bool battle) {
    engine::ui::SetActive(HeroesPanel, battle);
    engine::ui::SetActive(TimePanel, battle);
    engine::ui::SetActive(ResultPanel, battle);
    engine::ui::SetActive(ConquestStart, !battle);
    engine::ui::SetActive(QuitView, !battle);
}

engine::Sequence ConquestGP::BuildingSort() {
    // The tags decide what counts, so the order matters: walls and obstacles are retagged after
    // the first wait, and the count after the second wait takes only what still carries
    // "Building". A wall left with that tag would raise the star thresholds and keep CheckWin from
    // ever finding the field empty.
    co_await engine::Seconds{1.0f};
    if (engine::Transform* root = BuildingRoot.Get()) {
        int number = 0;
        for (engine::Transform* child : root->Children()) {
            engine::Entity& object = child->GetEntity();
            if (auto* building = object.GetComponent<HX::Building>()) {
                // Walls and obstacles never count towards the stars or the win.
                if (TypeName(*building).find("Wall") != std::string::npos) {
                    object.SetTag("Wall");
                    for (engine::Transform* part : child->Children()) {
                        if (part->GetEntity().Name().find("Wall") != std::string::npos) part->GetEntity().SetTag("Wall");
                    }
                }
                if (building->Type >= 14 && building->Type <= 17) {
                    object.SetTag("Obstacle");
                    for (engine::Transform* part : child->Children()) part->GetEntity().SetTag("Obstacle");
                }
            }
            // Renaming comes last in the pass and covers every child, so names run "Building0",
            // "Building1" and so on, walls and obstacles included. After this the type has to be
            // read from the component or the tag, not from the object's name.
            object.SetName("Building" + std::to_string(number++));
        }
    }
    co_await engine::Seconds{1.0f};
    // A building hidden in the attack (level 0) cannot fall and does not count.
    if (engine::Transform* root = BuildingRoot.Get()) {
        for (engine::Transform* child : root->Children()) {
            if (child->GetEntity().CompareTag("Building") && child->GetEntity().ActiveSelf()) ++TotalBuilding;
        }
    }
    GetWorld().GetLog().Info("conquest: {} buildings count", TotalBuilding);
}

void ConquestGP::StartConquest() {
    auto& world = GetWorld();
    DataManager* data = DataManager::Instance(world);
    if (data == nullptr || !data->User || TownFailure) return;
    // Checked afresh instead of reading cardsjoin, and before the gems, so a player without troops
    // is sent to train and pays nothing.
    if (TrainedHand(world).empty()) {
        engine::Handle<ConquestGP> self(this);
        HX::UIDialogMessage::Show(text_table::Text("ArmyNotEnoughtCont"), "Yes,No", "Train Now?", nullptr, [self](int button) {
            if (auto* c = self.Get()) c->LoadCityBuild(button);
        });
        return;
    }
    if (data->User->Base.Gems < kStartGems) {
        HX::UIDialogMessage::Show(text_table::Text("NeedMoreGems"), "Ok", "Error", nullptr, nullptr);
        return;
    }
    // The start button hides with the first press, so the gems go once.
    if (BattleId() != -1) return;
    SetBattlePanels(true);
    // Any id other than -1 starts the clock in Update and makes a second call return above, before
    // gems are taken again.
    data->IDBattleTown = 0;
    // The local balance and the message change by the same amount, so both must be edited
    // together. A player with exactly kStartGems passes the test above and ends at 0.
    data->User->Base.Gems -= kStartGems;
    if (data->NetControl) data->NetControl->SendGoldGems(0, -static_cast<int>(kStartGems));
}

void ConquestGP::LoadCityBuild(int button) {
    // Button 0 is the first answer, "Yes"; with any other the player stays in the preview.
    if (button != 0) return;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    data->ConquestMode = false;
    if (data->NetControl) data->NetControl->SendLoadTown();
}

void ConquestGP::Update() {
    auto& world = GetWorld();
    if (const auto& failure = world.Slot<TownLoadFailure>().Why; failure && !TownFailure) TownNotLoaded(*failure);
    if (TownFailure || BattleId() == -1) return;
    // Runs before the stop test, so a troop asked for just before the end is still matched or
    // given up.
    HandTroopsToTiles();
    if (stop) return;
    const float dt = world.GetTime().DeltaTime();
    timeLeft -= dt;
    // With 125.5 seconds left, minutes is 2 and seconds 5.5, shown as "2M 5S". Just below zero,
    // floor gives -1, and that is what the time-out test below looks for; at exactly 0 the battle
    // still runs one more frame.
    minutes = std::floor(timeLeft / 60.0f);
    seconds = std::fmod(timeLeft, 60.0f);
    if (Result == 0) {
        if (auto* label = timeBattle.Get()) {
            label->SetText(fmt::format("{}M {}S", static_cast<int>(minutes), static_cast<int>(seconds)));
        }
        // Looks for a win before the time-out, so a last building that falls in the final frame
        // still gives victory.
        CheckWin();
        if (minutes < 0.0f && Result == 0) {
            minutes = seconds = 0.0f;
            if (auto* label = timeBattle.Get()) label->SetText("0M 0S");
            // At the time-out only a fallen town hall wins.
            Result = KilledTownHall ? 1 : 2;
        }
        DebugDoubleTap(dt);
    }
    // Result may also have been set between frames, by a lost army or by quitting. Setting stop
    // first makes the end run once and freezes the clock, since later frames return above.
    if (Result != 0 && !stop) {
        stop = true;
        EndBattle();
    }
}

// The first press arms the timer and a second one within delay seconds logs the stored PosSpawn if
// the ray hits something. Time is added before the press is read, so a press that comes too late
// starts a new pair.
void ConquestGP::DebugDoubleTap(float dt) {
    auto& world = GetWorld();
    if (one_click) {
        timer_for_double_click += dt;
        if (timer_for_double_click > delay) one_click = false;
    }
    if (!world.GetInput().PointerPressedThisFrame(0)) return;
    if (!one_click) {
        one_click = true;
        timer_for_double_click = 0.0f;
        return;
    }
    one_click = false;
    engine::Camera* camera = engine::Camera::Main(world);
    if (camera == nullptr) return;
    engine::Ray ray = camera->ScreenPointToRay(world.GetInput().PointerPosition(0));
    if (world.Service<engine::PhysicsScene>().Raycast(ray.Origin, ray.Direction)) {
        world.GetLog().Info("PosSpawn ({}, {}, {})", PosSpawn.x, PosSpawn.y, PosSpawn.z);
    }
}

void ConquestGP::CheckWin() {
    // Relies on the tags set by BuildingSort. The Result test keeps a battle already lost from
    // turning into a win.
    if (Result == 0 && GetWorld().FindWithTag("Building") == nullptr) Result = 1;
}

void ConquestGP::EndBattle() {
    auto& world = GetWorld();
    if (auto* audio = HX::HXAudioManager::instance(world)) audio->MusicStop();
    const bool victory = Result == 1;
    world.GetLog().Info("conquest: {} with {} stars", victory ? "victory" : "defeat", Star);
    DataManager* data = DataManager::Instance(world);
    if (data != nullptr && data->NetControl) {
        // The result is sent at once, while the panels wait two seconds in ShowResult. The winner
        // is "blue" when the player won and "red" otherwise.
        data->NetControl->SendEndGame(victory ? "blue" : "red", 2, "", Star, GoldEnemy, GemsEnemy, data->IDBattleTown);
    }
    StartSequence("ShowResult", ShowResult(victory));
}

engine::Sequence ConquestGP::ShowResult(bool victory) {
    co_await engine::Seconds{2.0f};
    const bool early = TutorStep(GetWorld()) <= 5;
    if (victory) {
        if (early) engine::ui::SetActive(TownBtnWin, false);
        engine::ui::SetActive(Award, true);
        co_return;
    }
    engine::ui::SetActive(Defeat, true);
    if (early) engine::ui::SetActive(TownBtnDefeat, false);
    for (auto& slot : SlotsUsed) {
        if (slot) slot->GetEntity().SetActive(false);
    }
    for (std::size_t i = 0; i < cardsjoin.size() && i < SlotsUsed.size(); ++i) {
        CardInfo* tile = SlotsUsed[i].Get();
        if (tile == nullptr) continue;
        tile->GetEntity().SetActive(true);
        const std::int32_t id = cardsjoin[i]->Base.RoleId;
        // Looked up with find so that cards that were not used show 0 without gaining an entry. A
        // card sent out twice shows 2.
        auto used = CardUsed.find(id);
        tile->SetCard(id, used != CardUsed.end() ? used->second : 0);
    }
}

engine::Entity* ConquestGP::SpawnCard(std::int32_t cardId) {
    AddCardUsed(cardId);
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->NetControl) data->NetControl->SendCardSpawnUser(cardId, 1);
    // Instantiate returns only a view number; the unit itself does not exist yet. That is why this
    // method returns null and leaves a note in deployed_ for HandTroopsToTiles.
    const std::int32_t view = SpawnPlayer("p1_hero" + std::to_string(cardId), PosSpawn);
    if (view != 0) {
        CardInfo* tile = CardSel.Get();
        // The selection may have moved to another card by now, so the tile is used only if its id
        // fits; otherwise the slots are searched. With no match the tile stays null and the troop
        // is still tracked.
        if (tile == nullptr || tile->IdCard() != cardId) {
            tile = nullptr;
            for (auto& slot : Slots) {
                if (slot && slot->IdCard() == cardId) {
                    tile = slot.Get();
                    break;
                }
            }
        }
        deployed_.push_back({view, tile, GetWorld().GetTime().Seconds()});
    }
    return nullptr;
}

void ConquestGP::HandTroopsToTiles() {
    if (deployed_.empty()) return;
    auto& world = GetWorld();
    RoomClient& room = RoomClient::Of(world);
    const float now = world.GetTime().Seconds();
    // Returning true drops the entry, false keeps it for the next frame. A created hero leaves the
    // list whether it has a skill or not, so its icon and button are set up once.
    std::erase_if(deployed_, [&](const Deployed& d) {
        if (auto* view = room.FindView(d.View)) {
            engine::Entity& hero = view->GetEntity();
            if (HasSkillIcon(hero)) {
                if (CardInfo* tile = d.Tile.Get()) engine::ui::SetActive(tile->skill, true);
                SetSkillForHero(hero);
            }
            return true;
        }
        // The creation comes back on the room's next pump; one that never does is given up.
        if (now - d.AskedAt > kTroopWait) {
            world.GetLog().Warning("conquest: troop {} was never created", d.View);
            return true;
        }
        return false;
    });
}

std::int32_t ConquestGP::SpawnUnit(const std::string& team, const std::string& resource, const glm::vec3& position,
                                   int& count) {
    // The index counts from 1 within the team.
    engine::realtime::RoomValues values{team, resource, static_cast<std::int32_t>(count + 1)};
    // The path gets the "Heroes/" prefix, as in "Heroes/p1_hero7", while the values carry the bare
    // name. With two player units so far, the next carries index 3 and the counter then becomes 3.
    const std::int32_t view = RoomClient::Of(GetWorld()).Instantiate("Heroes/" + resource, position,
                                                                     glm::quat(1, 0, 0, 0), 0, std::move(values));
    count += 1;
    return view;
}

std::int32_t ConquestGP::SpawnPlayer(const std::string& resource, const glm::vec3& position) {
    return SpawnUnit("Player", resource, position, PlayerCount);
}

std::int32_t ConquestGP::SpawnEnemy(const std::string& resource, const glm::vec3& position) {
    return SpawnUnit("Enemy", resource, position, EnemyCount);
}

std::int32_t ConquestGP::SpawnEnemy(const glm::vec3& position) {
    // The guard sits here because the overload taking a resource creates the unit unconditionally.
    if (Result != 0 || TownFailure) return 0;
    return SpawnEnemy("p1_hero" + std::to_string(TownTemplates::DefenderCard(GetWorld())), position);
}

void ConquestGP::SpawnEnemy(int) { EnemyCount += 1; }

void ConquestGP::AddCardUsed(std::int32_t cardId) { CardUsed[cardId] += 1; }

void ConquestGP::CheckDestroyAllBuilding(HX::Building& building) {
    DestroyAmount += 1;
    // Multiplying first keeps the whole-number division useful: 3 of 7 gives 300 / 7 = 42%. The
    // test for zero covers a building that falls before BuildingSort has counted.
    const int percent = TotalBuilding > 0 ? DestroyAmount * 100 / TotalBuilding : 0;
    if (auto* label = PhanTram.Get()) label->SetText(std::to_string(percent) + "%");
    if (TypeName(building).find("TownHall") != std::string::npos) KilledTownHall = true;
    // One star per destroyed building at most, even when it passes several thresholds.
    bool earned = false;
    // Thresholds round down. With 7 buildings they are 7 * 30 / 100 = 2, 7 * 60 / 100 = 4 and all
    // 7, so the stars come with the second, fourth and seventh building.
    switch (Star) {
        case 0: earned = DestroyAmount >= TotalBuilding * 30 / 100; break;
        case 1: earned = DestroyAmount >= TotalBuilding * 60 / 100; break;
        case 2: earned = DestroyAmount >= TotalBuilding; break;
        default: break;
    }
    if (!earned) return;
    Star += 1;
    if (static_cast<std::size_t>(Star - 1) < stars.size()) engine::ui::SetActive(stars[static_cast<std::size_t>(Star - 1)], true);
}

void ConquestGP::SetEnemyResources(int gold, int gems) {
    GoldEnemy = gold;
    GemsEnemy = gems;
}

void ConquestGP::SpawnAt(const glm::vec3& point) {
    // Stored before the card starts, because SpawnCard places its troop at PosSpawn.
    PosSpawn = point;
    // No troop is spent once the battle has ended or before it starts.
    if (Result != 0 || TownFailure || BattleId() == -1) return;
    if (CardInfo* card = CardSel.Get()) card->BeginSpawn();
}

void ConquestGP::SelectCard(CardInfo& tile) {
    if (engine::Entity* marker = Select.Get()) {
        marker->SetActive(true);
        marker->GetTransform().SetParent(&tile.GetTransform(), false);
        marker->GetTransform().SetLocalPosition({3.0f, 7.0f, 0.0f});
    }
    CardSel = &tile;
}

// With no card selected, SpawnAt still stores the point but starts no troop.
void ConquestGP::ClearSelection() { CardSel = nullptr; }

void ConquestGP::ShowTutorialPointers(bool hand, bool arrow) {
    SceneTown* town = SceneTown::instance(GetWorld());
    if (town == nullptr) return;
    engine::ui::SetActive(town->Hand, hand);
    engine::ui::SetActive(town->Arrow, arrow);
}

bool ConquestGP::HasSkillIcon(engine::Entity& hero) const {
    auto* stats = hero.GetComponent<CharacterStats>();
    return stats != nullptr && stats->IconSkill.has_value();
}

void ConquestGP::SetSkillForHero(engine::Entity& hero) {
    // A free skill button of the list takes the hero. It keeps its own name: units are found by
    // theirs.
    engine::Entity* list = ListSkill.Get();
    if (list == nullptr || hero.GetComponent<CharacterStats>() == nullptr) return;
    // An inactive button is a free one, so the active state doubles as the "taken" mark, and
    // CheckSkillActived frees a button by hiding it. If all are taken, the hero gets none.
    for (engine::Transform* child : list->GetTransform().Children()) {
        engine::Entity& button = child->GetEntity();
        auto* skill = button.GetComponent<SkillActive>();
        if (button.ActiveSelf() || skill == nullptr) continue;
        button.SetActive(true);
        skill->SetSkillForHero(hero);
        return;
    }
}

void ConquestGP::OpenRewardRemain() {
    std::vector<RewardCard*> boxes;
    // Empty handles go in as null so that positions in the list match CardReward, which
    // IndexRewardSelect may index.
    for (auto& box : CardReward) boxes.push_back(box.Get());
    DataManager* data = DataManager::Instance(GetWorld());
    RevealRemainingRewards(IndexRewardSelect, data != nullptr ? data->IndexGetReward : 0, boxes);
}

void ConquestGP::CheckTroopPlayerDie(engine::Entity& troop) {
    if (Result != 0) return;
    // The fallen troop must leave the list before CheckReEnableCard runs, or it would be found
    // there and block its own card. Handles to objects already gone are swept out as well.
    std::erase_if(ListTroopPlayer, [&troop](const engine::Handle<engine::Entity>& h) { return h.Get() == &troop || h.Get() == nullptr; });
    auto* stats = troop.GetComponent<CharacterStats>();
    if (stats != nullptr) CheckReEnableCard(stats->IDHero);
    int left = 0;
    for (const auto& role : cardsjoin) left += role ? role->Base.Energy : 0;
    // Defeat needs an empty field and no trained troops left in the hand. If the town hall has
    // fallen, the battle goes on instead, and the time-out then gives victory.
    if (left <= 0 && ListTroopPlayer.empty() && !KilledTownHall) Result = 2;
}

// A card comes back only when its last troop is gone: with two troops of one card, the first death
// finds the other here and returns.
void ConquestGP::CheckReEnableCard(std::int32_t cardId) {
    for (const auto& troop : ListTroopPlayer) {
        auto* stats = troop.Get() != nullptr ? troop->GetComponent<CharacterStats>() : nullptr;
        if (stats != nullptr && stats->IDHero == cardId) return;
    }
    for (auto& slot : Slots) {
        if (CardInfo* tile = slot.Get(); tile != nullptr && tile->IdCard() == cardId) tile->ReEnableCard();
    }
}

void ConquestGP::CheckSkillActived(engine::Entity& hero) {
    engine::Entity* list = ListSkill.Get();
    if (list == nullptr) return;
    for (engine::Transform* child : list->GetTransform().Children()) {
        engine::Entity& button = child->GetEntity();
        auto* skill = button.GetComponent<SkillActive>();
        if (button.ActiveSelf() && skill != nullptr && skill->HeroGameObject.Get() == &hero) {
            button.SetActive(false);
            return;
        }
    }
}

void ConquestGP::QuitBattle_Click() {
    // Quitting is ignored up to tutorial step 5, and also when there is no user data, where the
    // step reads 0.
    if (TutorStep(GetWorld()) <= 5) return;
    engine::Handle<ConquestGP> self(this);
    HX::UIDialogMessage::Show(text_table::Text("QuitBattleQ"), "Yes,No", "Quit Battle?", nullptr, [self](int button) {
        if (auto* c = self.Get()) c->QuitProcess(button);
    });
}

void ConquestGP::QuitProcess(int button) {
    if (button != 0) return;
    // With no troop sent there is nothing to report, so the player goes straight back. Otherwise
    // quitting counts as a defeat, and the next Update ends the battle the usual way.
    if (PlayerCount <= 0) {
        if (SceneTown* town = SceneTown::instance(GetWorld())) town->BackMainMenu();
        return;
    }
    if (Result == 0) Result = 2;
}

void ConquestGP::BackView() {
    if (SceneTown* town = SceneTown::instance(GetWorld())) town->BackMainMenu();
}

const engine::CallTable* ConquestGP::Callables() const {
    // Built once and shared by all instances. Methods are found here by their text name, so
    // renaming one in C++ must leave its string alone; the last entry is how the room layer's
    // notification reaches OnConnectedToMaster.
    static const auto table = engine::CallTable::Of<ConquestGP>()
                                  .Add("StartConquest", &ConquestGP::StartConquest)
                                  .Add("QuitBattle_Click", &ConquestGP::QuitBattle_Click)
                                  .Add("BackView", &ConquestGP::BackView)
                                  .Add("OpenRewardRemain", &ConquestGP::OpenRewardRemain)
                                  .Add("CheckWin", &ConquestGP::CheckWin)
                                  .Add(std::string(engine::realtime::room_notification::ConnectedToMaster),
                                       &ConquestGP::OnConnectedToMaster);
    return &table;
}
