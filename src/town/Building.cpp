/*
 * Runs one building through its life: Init builds it for a type and level, Land and Move place it
 * on the grid, Update advances it frame by frame, and Delete takes it out. Init fetches the
 * definitions bt, def and defNext, on which upgrade, production and attack depend, and UpgradeEnd
 * runs it again one level higher. In the town, Update adds up Production and counts down an
 * upgrade, and HasCompletedWork turns the result into stock or a new level. In a conquest nothing
 * is produced; towers attack through AI_Atk and Shoot, and barracks send defenders through the
 * SpawnHero sequence.
 */
#include "town/Building.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/units/AICard.h"
#include "battle/units/UnitMath.h"
#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "platform/ui/Build.h"
#include "town/TownContext.h"
#include "platform/anim/Renderer.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenOrientation.h"
#include "town/HXGround.h"
#include "town/SceneTown.h"
#include "town/TownNeighbours.h"
#include "town/TownTemplates.h"
#include "town/TowerBuilding.h"
#include "kit/HXTime.h"
#include "kit/HXTween.h"
#include "kit/HXUtil.h"
#include "town/ui/UIDialogMessage.h"
#include "town/ui/UIInGame.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <unordered_set>
#include <vector>

namespace HX {

namespace {

using town::InConquest;
using text_table::Text;

// AI_Atk starts this clip and later asks whether it is still playing, so the same name has to
// serve both.
constexpr std::string_view kShootClip = "AcherTowerShoot";

// Does nothing when there is no town scene, so callers need no check of their own; SaveTown works
// the same way.
void CapacityCheck() {
    if (auto* scene = SceneTown::instance()) scene->CapacityCheck();
}

void SaveTown() {
    if (auto* scene = SceneTown::instance()) scene->Save();
}

// Takes a signed change, not a balance: PayforBuild passes the price as a negative number,
// RefundBuild passes half of it as a positive one.
void ReportGems(int gems) {
    auto* data = DataManager::Instance();
    if (data != nullptr && data->NetControl) data->NetControl->SendGoldGems(0, gems);
}

// Returns the object behind the group, because showing and hiding work on the object while
// SetAlpha works on the group; null when the handle is empty.
engine::Entity* Group(const engine::Handle<engine::ui::CanvasGroup>& group) {
    auto* g = group.Get();
    return g != nullptr ? &g->GetEntity() : nullptr;
}

void SetAlpha(const engine::Handle<engine::ui::CanvasGroup>& group, float alpha) {
    if (auto* g = group.Get()) g->SetAlpha(alpha);
}

using engine::ui::SetActive;

}  // namespace

// One zeroed counter for each unit index from 0 to 59, the same range that Read accepts.
void Building::Awake() { GenUnitCount.assign(UnitKinds, 0); }

// After a copy these handles still refer to the parts of the source building. Mapping them to the
// copied parts keeps a new building from moving or tinting its source; a part handle added to the
// class belongs in this list too.
void Building::OnCopied(const engine::CopyMap& map) {
    for (auto* h : {&goGrid, &goArea, &goArrowRoot, &goArrowXMinus, &goArrowXPlus, &goArrowZMinus, &goArrowZPlus, &goCenter,
                    &goXInc, &goZInc, &goRangeIn, &goRangeOut}) {
        *h = map.Map(*h);
    }
    uiInfo = map.Map(uiInfo);
}

// Runs when a building is set up and again from UpgradeEnd, so it has to replace what an earlier
// run left behind. Type and Level are set even when the type is unknown; bt is then null, which
// the upgrade methods and AI_Atk test for.
void Building::Init(int type, int level) {
    auto& world = GetWorld();
    auto& log = world.GetLog();
    Type = type;
    Level = level;
    // The old model and wall joins go first, otherwise an upgraded building would show both levels
    // at once.
    for (auto* h : {&goCenter, &goXInc, &goZInc}) {
        if (auto* o = h->Get()) world.Destroy(*o);
        h->Reset();
    }
    auto* db = HDDatabase::instance(GetWorld());
    bt = db != nullptr ? db->GetBuildingType(type) : nullptr;
    if (bt == nullptr) {
        log.Error("no building type {}", type);
        return;
    }
    // There are models for levels 1 to 3 only, so the level is clamped for the path: level 0 loads
    // the model ending in _1, level 5 the one ending in _3.
    int modelLevel = std::min(std::max(level, 1), 3);
    std::string path = "Prefabs/Building/" + bt->Name + "_" + std::to_string(modelLevel);
    log.Info("Loading Mesh {}", path);
    if (engine::Entity* model = world.Instantiate(path, &GetTransform())) {
        model->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        model->GetTransform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
        goCenter = model;
    }
    // The model carries a PosUI marker for its label position, which can differ by level, so the
    // label is moved each time a model is loaded.
    engine::Transform* posUI = goCenter ? goCenter->GetTransform().Find("PosUI") : nullptr;
    engine::Transform* uiBuilding = GetTransform().Find("UIBuilding");
    if (uiBuilding != nullptr && InConquest()) uiBuilding->GetEntity().SetActive(false);
    if (posUI != nullptr && uiBuilding != nullptr) uiBuilding->SetPosition(posUI->Position());
    // Type 2 is the wall. It gets two extra pieces, one for a join towards +x and one towards +z;
    // CheckNeighbor, called further down, decides which of them show.
    if (type == 2) {
        auto side = [&](float angle) -> engine::Handle<engine::Entity> {
            engine::Entity* piece = world.Instantiate(path + "Side", &GetTransform());
            if (piece == nullptr) return {};
            piece->GetTransform().SetLocalPosition(glm::vec3(0.0f));
            piece->GetTransform().SetLocalEulerAngles({0.0f, angle, 0.0f});
            return piece;
        };
        goXInc = side(180.0f);
        goZInc = side(90.0f);
    }
    tileSize = {static_cast<float>(bt->TileX), static_cast<float>(bt->TileZ)};
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        // With a height of 2 and its centre at 1, the box stands on the ground and reaches from y
        // 0 to 2 over the whole footprint.
        box->Size = {tileSize.x, 2.0f, tileSize.y};
        box->Center = {0.0f, 1.0f, 0.0f};
    }
    glm::vec3 plate(static_cast<float>(bt->TileX), 1.0f, static_cast<float>(bt->TileZ));
    if (auto* grid = goGrid.Get()) {
        if (auto* renderer = grid->GetComponent<engine::Renderer>()) {
            for (auto& material : renderer->Materials) {
                // The material is chosen by footprint: a 3 by 2 building uses Materials/Tile3x2.
                material.Name = "Materials/Tile" + std::to_string(bt->TileX) + "x" + std::to_string(bt->TileZ);
            }
        }
        grid->GetTransform().SetLocalScale(plate);
    }
    if (auto* area = goArea.Get()) area->GetTransform().SetLocalScale(plate);
    // The arrows sit 0.4 beyond the edge of the footprint, measured from its centre: for TileX 3
    // that is 1.5 + 0.4 = 1.9 to either side.
    float ax = static_cast<float>(bt->TileX) * 0.5f + 0.4f, az = static_cast<float>(bt->TileZ) * 0.5f + 0.4f;
    if (auto* a = goArrowXMinus.Get()) a->GetTransform().SetLocalPosition({-ax, 0.01f, 0.0f});
    if (auto* a = goArrowXPlus.Get()) a->GetTransform().SetLocalPosition({ax, 0.01f, 0.0f});
    if (auto* a = goArrowZMinus.Get()) a->GetTransform().SetLocalPosition({0.0f, 0.01f, -az});
    if (auto* a = goArrowZPlus.Get()) a->GetTransform().SetLocalPosition({0.0f, 0.01f, az});

    // A label that is part of the building wins. Otherwise one is made from prefUIInfo, but only
    // while uiInfo is empty, so a second run after an upgrade keeps the existing label.
    if (engine::Transform* own = GetTransform().Find("UIBuilding/UIInfo")) {
        log.Info("co ui");
        uiInfo = own->GetEntity().GetComponent<UIInfo>();
    } else if (!uiInfo && prefUIInfo) {
        log.Info("add ui");
        if (auto* labels = UIInGame::instance(GetWorld())) {
            if (engine::Entity* label = labels->AddInGameUI(*prefUIInfo, GetTransform())) uiInfo = label->GetComponent<UIInfo>();
        }
    }
    if (auto* info = uiInfo.Get()) {
        for (auto* group : {&info->groupInfo, &info->groupProgress, &info->groupCollect}) {
            if (auto* g = Group(*group)) g->SetActive(false);
        }
        if (auto* name = info->Name.Get()) name->SetText(Text(bt->Name));
        if (auto* levelText = info->Level.Get()) levelText->SetText("Level " + std::to_string(level));
        info->building = this;
    }
    SetActive(goRangeIn, false);
    SetActive(goRangeOut, false);
    // The starting cell is also the fallback cell, to which Land returns a building dropped on an
    // occupied place.
    tilePosOld = tilePos;
    CheckLandable();
    CheckNeighbor();
    // At the top level there is no next definition; defNext is then null, the upgrade time becomes
    // 0, and Upgrade refuses because it tests defNext.
    def = db->GetBuildingDef(Type, Level);
    defNext = bt->GetDefine(Level + 1);
    defLast = bt->GetDefLast();
    UpgradeTimeTotal = defNext != nullptr ? static_cast<float>(defNext->BuildTime) : 0.0f;
    // Cleared because the tags are appended below; a second run would otherwise list them twice.
    EnemiesTag.clear();
    // A building still being upgraded stops here and gets neither hit points nor targets.
    // UpgradeEnd therefore clears InUpgrade before it calls Init.
    if (InUpgrade) return;
    if (!InConquest() && type == 7) {
        int n = engine::Random::Of(world).Range(1, 19);
        if (engine::Entity* figure = world.Instantiate("Heroes/Intro/" + std::to_string(n), glm::vec3(0.0f),
                                                       glm::quat(1, 0, 0, 0))) {
            figure->GetTransform().SetParent(&GetTransform(), true);
        }
    }
    if (def == nullptr) return;
    // Hit points start full at each level, so a finished upgrade also restores them.
    Health = def->HitPoint;
    if (InConquest() && bt->Name.find("Barrack") != std::string::npos) StartSequence(SpawnHero(3.0f));
    // With any other target type EnemiesTag stays empty and FindEnemy finds nothing.
    if (def->eTagetType == TargetMove::GroundnAir || def->eTagetType == TargetMove::Ground) {
        EnemiesTag.emplace_back("Player");
        if (def->eTagetType == TargetMove::GroundnAir) EnemiesTag.emplace_back("FlyPlayer");
        // The turning part is looked for on the building first and then inside the loaded model.
        // Without it AI_Atk does not turn and Shoot has no projectile.
        engine::Transform* body = GetTransform().Find("Body");
        if (body == nullptr && goCenter) body = goCenter->GetTransform().Find("Body");
        Body = body;
        if (def->eTagetType == TargetMove::GroundnAir && body != nullptr) log.Info("tim body {}", body->GetEntity().Name());
    }
}

void Building::SetModelColour(const glm::vec4& colour) {
    HXUtil::SetObjectColor(goCenter.Get(), colour);
    HXUtil::SetObjectColor(goXInc.Get(), colour);
    HXUtil::SetObjectColor(goZInc.Get(), colour);
}

void Building::Update() {
    if (deleted_) return;
    auto& world = GetWorld();
    if (def != nullptr && (def->DamagePerShot != 0.0f || def->DamagePerSecond != 0.0f)) {
        AI_Atk();
        // The one-shot defence deletes itself inside AI_Atk, and nothing below may run for a
        // deleted building.
        if (deleted_) return;
    }
    // A defender that falls between two of the barracks' checks must still be seen to have lived.
    if (heroView_ != 0 && !heroSeen_) HeroOut();
    float dt = HXTime::deltaTime();
    if (!Landed) {
        if (goCenter) {
            // A lifted building pulses in brightness: ping runs 0, 1, 0 over 2 / 1.5 = 1.33
            // seconds, and a maps it to 0.5 to 1. At 0.333 seconds x is 0.5, ping 0.5 and a 0.75.
            float x = world.GetTime().Seconds() * 1.5f;
            float ping = 1.0f - std::abs(std::fmod(x, 2.0f) - 1.0f);
            float a = ping * 0.5f + 0.5f;
            SetModelColour({a, a, a, 1.0f});
        }
    } else if (!InUpgrade && def != nullptr && def->eProductionType != PayType::None && !InConquest()) {
        // Nothing is produced in a conquest: nothing can be collected there.
        Production += dt * def->ProductionRate;
        float cap = static_cast<float>(def->Capacity[static_cast<std::size_t>(def->eProductionType)]);
        // Setting Production to exactly cap stops the growth and makes the equality test for the
        // red bubble below reliable: with a cap of 500, 500.3 becomes 500.
        if (std::trunc(Production) >= cap) Production = cap;
        auto* info = uiInfo.Get();
        engine::Entity* collect = info != nullptr ? Group(info->groupCollect) : nullptr;
        // The bubble appears from 10 whole units on. Testing whether it is already active keeps
        // its fade-in from restarting in each frame.
        if (std::trunc(Production) >= 10.0f && (collect == nullptr || !collect->ActiveSelf())) {
            ShowCollect();
        }
        if (Collectable && info != nullptr) {
            if (auto* bubble = info->CollectDialog.Get()) {
                bubble->SetColor(Production == cap ? engine::ui::colors::Red : engine::ui::colors::White);
            }
        }
    }
    if (InUpgrade) {
        if (!UpgradeCompleted) {
            UpgradeTimeLeft -= dt;
            if (UpgradeTimeLeft < 0.0f) {
                // The end of the timer only marks the upgrade as completed. The level rises later,
                // when HasCompletedWork calls UpgradeEnd, and InUpgrade stays true until then, so
                // production remains paused.
                UpgradeCompleted = true;
                UpgradeTimeLeft = 0.0f;
                auto& command = TownNeighbours::Of(world).Command;
                bool visible = command && command->CommandVisible();
                // If this building is selected while its commands are open, they are shown again
                // so that they match the completed state.
                if (visible && SceneTown::Statics().buildingSelected.Get() == this) {
                    if (command) command->CommandShow(*this);
                    if (auto* scene = SceneTown::instance(GetWorld()); scene != nullptr && scene->DeleteBtn) scene->DeleteBtn->SetActive(true);
                }
            }
        }
        UpdateProgressLabel();
    }
    UnitGenUpdate(dt);
}

// Reads def without a test, so it may be called only where def is set, as in Update. Collectable
// is set before the label test, so a building without a label can still be collected.
void Building::ShowCollect() {
    Collectable = true;
    auto* info = uiInfo.Get();
    if (info == nullptr) return;
    if (auto* icon = info->CollectIcon.Get()) icon->SetSprite(HDDatabase::GetPayTypeIcon(def->eProductionType));
    if (auto* collect = Group(info->groupCollect)) {
        HXTween::alpha(*collect, 0.2f, 0.0f, 1.0f);
        collect->SetActive(true);
    }
    if (auto* group = Group(info->groupInfo)) group->SetActive(false);
}

void Building::UpdateProgressLabel() {
    auto* info = uiInfo.Get();
    if (info == nullptr) return;
    if (auto* time = info->TimeLeft.Get()) {
        time->SetText(UpgradeCompleted ? std::string("Completed!")
                                       : HXNumber::SecToString(static_cast<long long>(std::ceil(UpgradeTimeLeft))));
    }
    if (auto* fill = info->Progress.Get()) {
        // The filled share is the time already passed: with 60 seconds in total and 15 left it is
        // 0.75. The test for a total above 0 avoids a division by zero.
        fill->SetFillAmount(UpgradeTimeTotal > 0.0f ? (UpgradeTimeTotal - UpgradeTimeLeft) / UpgradeTimeTotal : 0.0f);
    }
    SetAlpha(info->groupProgress, 1.0f);
    if (auto* group = Group(info->groupProgress)) group->SetActive(true);
}

// Without a ground the building counts as not landable. The grid plate shows the answer,
// half-transparent green for free and red for blocked.
void Building::CheckLandable() {
    auto* g = ground.Get();
    Landable = g != nullptr && g->IsVacant(tilePos, tileSize);
    if (auto* grid = goGrid.Get()) {
        HXUtil::SetObjectColor(grid, "_TintColor", Landable ? glm::vec4(0, 1, 0, 0.5f) : glm::vec4(1, 0, 0, 0.5f));
    }
}

void Building::CheckNeighbor() {
    // Only walls own both join pieces, so for other types this returns at once. Walls put on the
    // list below are tested for the pieces too, which is why they are used there without a check.
    if (!goXInc || !goZInc) return;
    auto* g = ground.Get();
    if (g == nullptr) return;
    auto wall = [&](int cx, int cz) -> Building* {
        Building* b = g->GetBuilding(cx, cz);
        return b != nullptr && b->Type == 2 ? b : nullptr;
    };
    // A wall draws its joins towards +x and +z, and a change is redrawn along the walls towards -x
    // and -z. Each wall is redrawn once: its joins depend on the cells beside it alone, and a wall
    // that several routes reach (in a block of walls) would otherwise be redrawn exponentially often.
    // While a saved town loads, every wall starts without joins: the two beside it are enough.
    auto* scene = SceneTown::instance(GetWorld());
    const bool loading = scene != nullptr && scene->InLoading;
    std::vector<Building*> pending{this};
    std::unordered_set<const Building*> seen{this};
    while (!pending.empty()) {
        Building* w = pending.back();
        pending.pop_back();
        const int x = static_cast<int>(w->tilePos.x), z = static_cast<int>(w->tilePos.y);
        if (w == this || !loading) {
            for (Building* next : {wall(x - 1, z), wall(x, z - 1)}) {
                // Insert reports whether the wall is new, so a wall reached by two routes enters
                // the list once and the loop ends.
                if (next != nullptr && next->goXInc && next->goZInc && seen.insert(next).second) pending.push_back(next);
            }
        }
        // Joins show only on a landed wall; lifting one hides its own joins at once.
        w->goXInc->SetActive(w->Landed && wall(x + 1, z) != nullptr);
        w->goZInc->SetActive(w->Landed && wall(x, z + 1) != nullptr);
    }
}

// Switches between lifted and standing; a call that changes nothing returns early. Dropped on a
// blocked place, the building goes back to tilePosOld, and if that is blocked as well it stays
// lifted.
void Building::Land(bool landed, bool animate) {
    if (Landed == landed) return;
    auto* g = ground.Get();
    if (landed && !Landable) {
        tilePos = tilePosOld;
        if (g != nullptr) g->Move(&GetEntity(), tilePos, tileSize);
        CheckLandable();
        if (!Landable) return;
    }
    Landed = landed;
    if (g != nullptr) g->OccupySet(*this);
    // The cell is remembered at the moment of lifting, which gives a failed drop its way back.
    if (!landed) tilePosOld = tilePos;
    else OnceLanded = true;
    CheckLandable();
    SetActive(goGrid, !Landed);
    SetActive(goArrowRoot, !Landed);
    if (auto* info = uiInfo.Get()) {
        if (auto* group = Group(info->groupInfo)) {
            if (animate) {
                if (Landed) {
                    HXTween::alpha(*group, 0.1f, 1.0f, 0.0f);
                    HXTween::enable(*group, 0.1f, true, false);
                } else {
                    HXTween::alpha(*group, 0.1f, 0.0f, 1.0f);
                    group->SetActive(true);
                }
            } else {
                SetAlpha(info->groupInfo, Landed ? 0.0f : 1.0f);
                group->SetActive(!Landed);
            }
        }
    }
    // Runs for lifting as well as landing, since the walls towards -x and -z draw their joins to
    // this one and have to lose or gain them.
    if (Type == 2) CheckNeighbor();
    if (Landed && goCenter) {
        SaveTown();
        // Ends the brightness pulse that Update applies while the building is lifted; otherwise
        // the model would keep its last grey.
        SetModelColour(engine::ui::colors::White);
    }
    UpjustYByState();
    auto* scene = SceneTown::instance(GetWorld());
    auto* workers = TownNeighbours::Of(GetWorld()).Workers.Get();
    // While a saved town loads the workers are not told of single landings.
    if ((scene == nullptr || !scene->InLoading) && workers != nullptr) workers->OnTileInfoChanged();
}

// Turns a world position into a cell that suits the footprint. Moving does not touch the occupied
// cells; Land does that through OccupySet.
void Building::Move(const glm::vec3& vTarget) {
    if (auto* g = ground.Get()) {
        tilePos = g->GetTilePos(vTarget, tileSize);
        g->Move(&GetEntity(), tilePos, tileSize);
    }
    CheckLandable();
    UpjustYByState();
}

void Building::Move(int TileX, int TileZ) {
    tilePos = {static_cast<float>(TileX), static_cast<float>(TileZ)};
    if (auto* g = ground.Get()) g->Move(&GetEntity(), tilePos, tileSize);
    CheckLandable();
    UpjustYByState();
}

// A lifted building floats 0.1 above the ground. Only the height is replaced, so x and z stay as
// the grid's Move left them.
void Building::UpjustYByState() {
    auto p = GetTransform().LocalPosition();
    p.y = Landed ? 0.0f : 0.1f;
    GetTransform().SetLocalPosition(p);
}

bool Building::IsUpgradeEnable() const {
    if (bt == nullptr || Level >= bt->LevelMax || defNext == nullptr) return false;
    auto& s = SceneTown::Statics();
    bool goldShort = defNext->BuildGoldPrice != 0 && defNext->BuildGoldPrice > s.Gold.Target();
    bool elixirShort = defNext->BuildElixirPrice != 0 && defNext->BuildElixirPrice > s.Elixir.Target();
    return !(goldShort && elixirShort);
}

PayType Building::PayforBuild(const BuildingDef* bd) {
    if (bd == nullptr) return PayType::None;
    // All prices are tested before anything is taken. With 200 gold and 30 elixir against prices
    // of 100 and 50, this returns Elixir and the gold is untouched.
    for (PayType type : {PayType::Gold, PayType::Elixir, PayType::Gem}) {
        int price = bd->Price(type);
        if (price != 0 && SceneTown::Counter(type)->Target() < price) return type;
    }
    // Every price can be paid: all are taken together.
    for (PayType type : {PayType::Gold, PayType::Elixir, PayType::Gem}) {
        int price = bd->Price(type);
        if (price != 0) SceneTown::Counter(type)->ChangeDelta(-price);
    }
    if (bd->BuildGemPrice != 0) ReportGems(-bd->BuildGemPrice);
    CapacityCheck();
    return PayType::None;
}

bool Building::Upgrade() {
    // The null test of defNext matters for payment too: PayforBuild answers None for a null
    // definition, the same as for a paid one.
    if (InUpgrade || bt == nullptr || Level >= bt->LevelMax || defNext == nullptr) return false;
    GetWorld().GetLog().Info("Upgrade");
    PayType missing = PayforBuild(defNext.get());
    if (missing != PayType::None) {
        const char* id = missing == PayType::Gold ? "InsufficientGold" : missing == PayType::Elixir ? "InsufficientElixir" : "InsufficientGem";
        UIDialogMessage::Show(Text(id), "Ok", std::string("Error"), nullptr, nullptr);
        return false;
    }
    UpgradeCompleted = false;
    InUpgrade = true;
    // An upgrade with no build time ends within this call, without waiting for HasCompletedWork.
    if (UpgradeTimeTotal > 0.0f) {
        UpgradeTimeLeft = UpgradeTimeTotal;
        UpdateProgressLabel();
        if (auto* info = uiInfo.Get()) {
            if (auto* group = Group(info->groupProgress)) {
                HXTween::alpha(*group, 0.3f, 0.0f, 1.0f);
                group->SetActive(true);
            }
        }
    } else {
        UpgradeEnd();
    }
    return true;
}

void Building::UpgradeCancel() {
    UpgradeCompleted = false;
    InUpgrade = false;
    if (auto* info = uiInfo.Get()) {
        if (auto* group = Group(info->groupProgress)) group->SetActive(false);
    }
    // Since Init has not run again, defNext is still the definition that Upgrade charged for.
    RefundBuild(defNext.get());
    SaveTown();
}

void Building::RefundBuild(const BuildingDef* bd) {
    if (bd == nullptr) return;
    for (PayType type : {PayType::Gold, PayType::Elixir, PayType::Gem}) {
        int price = bd->Price(type);
        // Half of each price comes back, rounded down by the integer division: 75 returns 37. Gems
        // are reported with the same rounding.
        if (price != 0) SceneTown::Counter(type)->ChangeDelta(price / 2);
    }
    if (bd->BuildGemPrice != 0) ReportGems(bd->BuildGemPrice / 2);
}

void Building::UpgradeEnd() {
    InUpgrade = false;
    // Init replaces def and defNext, so the reward and the capacities read below are those of the
    // new level. Saving comes last to include them.
    Init(Type, Level + 1);
    UpgradeCompleted = false;
    if (auto* scene = SceneTown::instance(GetWorld())) {
        if (def != nullptr) scene->GainExp(def->RewardExp);
        if (def != nullptr && (def->Capacity[0] != 0 || def->Capacity[1] != 0)) scene->CapacityCheck();
        scene->Save();
    }
}

// Handles one thing per call, a completed upgrade before a collection; when both are due, the
// second needs another call. The result tells whether the call was used up.
bool Building::HasCompletedWork() {
    if (UpgradeCompleted) {
        UpgradeEnd();
        return true;
    }
    if (Collectable) {
        Collect();
        return true;
    }
    return false;
}

int Building::GetFinishGemCount() const {
    if (!InUpgrade || UpgradeCompleted) return 0;
    // One gem per full minute, with a minimum of one: 30 seconds cost 1, and 150.4 seconds give t
    // = 151 and cost 2. A completed upgrade costs nothing.
    int t = static_cast<int>(UpgradeTimeLeft) + 1;
    return t < 60 ? 1 : t / 60;
}

void Building::Collect() {
    if (InConquest() || def == nullptr) return;
    auto& s = SceneTown::Statics();
    auto& world = GetWorld();
    std::string tag;
    switch (def->eProductionType) {
    case PayType::Elixir:
        s.Elixir.ChangeDelta(Production);
        CapacityCheck();
        tag = "<color=purple>";
        break;
    case PayType::Gold:
        s.Gold.ChangeDelta(Production);
        CapacityCheck();
        tag = "<color=orange>";
        break;
    case PayType::Card:
        CapacityCheck();
        world.GetLog().Info("nhat exp {}", Production);
        // Cards do not go to a counter: the amount is handed to the tower chest, which the
        // ChestOpen scene then opens in portrait.
        if (auto* data = DataManager::Instance(GetWorld()); data != nullptr && data->ChestTower) {
            data->ChestTower->Base.CardValue = static_cast<int>(Production);
            data->ChestOpening = data->ChestTower;
            data->PreviousScene = std::string("BuildCity");
            world.Slot<engine::ui::ScreenOrientationState>().Value = engine::ui::ScreenOrientation::Portrait;
            world.GetScenes().LoadScene("ChestOpen");
        }
        tag = "<color=orange>";
        break;
    default: break;
    }
    // The popup prints Production, so it has to be filled before the reset below.
    if (prefUICollect) {
        if (auto* labels = UIInGame::instance(GetWorld())) {
            if (engine::Entity* popup = labels->AddInGameUI(*prefUICollect, GetTransform())) {
                if (auto* collect = popup->GetComponent<UICollect>()) {
                    if (auto* name = collect->Name.Get()) {
                        name->SetText(tag + std::to_string(static_cast<int>(Production)) + "</color>");
                    }
                    collect->Init(GetTransform(), {0.0f, 1.0f, 0.0f});
                }
            }
        }
    }
    Collectable = false;
    Production = 0.0f;
    if (auto* info = uiInfo.Get()) {
        if (auto* group = Group(info->groupCollect)) {
            HXTween::alpha(*group, 0.3f, 1.0f, 0.0f);
            HXTween::enable(*group, 0.3f, true, false);
        }
    }
    // Saved after the reset; otherwise the saved town would hold the amount both in stock and as
    // uncollected production.
    SaveTown();
    world.GetLog().Info("click building");
}

void Building::DealDamage(int damage) {
    if (deleted_) return;
    Health -= damage;
    // Health may fall below zero, 40 - 50 = -10, hence the comparison with <= 0.
    if (Health <= 0) Delete();
}

void Building::Delete() {
    if (deleted_) return;
    // Set before anything else, because it is what stops further damage, a second Delete, Update
    // and a waiting SpawnHero.
    deleted_ = true;
    if (auto* labels = UIInGame::instance(GetWorld())) labels->RemoveInGameUI(GetTransform());
    // Lifting the building first updates the occupied cells and, for a wall, the joins of its
    // neighbours, while the building is still registered. It does not save, as only a landing
    // does.
    Land(false, false);
    if (auto* g = ground.Get()) g->BuildingRemove(*this);
    GetWorld().Destroy(GetEntity());
    if (InConquest() && GetEntity().CompareTag("Building")) {
        if (auto* conquest = TownNeighbours::Of(GetWorld()).Conquest.Get()) conquest->CheckDestroyAllBuilding(*this);
    }
}

// ---- conquest defence ----

engine::Entity* Building::FindEnemy(float fRadius) const {
    float best = 99999.0f;
    engine::Entity* found = nullptr;
    const glm::vec3 here = GetTransform().Position();
    // Distance includes height and must be strictly below the radius: with a radius of 8, a unit
    // at exactly 8 is ignored. On equal distance the earlier tag wins, so Player comes before
    // FlyPlayer.
    for (const std::string& tag : EnemiesTag) {
        for (engine::Entity* candidate : GetWorld().FindAllWithTag(tag)) {
            if (candidate->GetComponent<AICard>() == nullptr) continue;
            const float d = glm::distance(here, candidate->GetTransform().Position());
            if (d < best) {
                best = d;
                found = candidate;
            }
        }
    }
    return found != nullptr && best < fRadius ? found : nullptr;
}

void Building::AI_Atk() {
    if (def == nullptr || bt == nullptr) return;
    engine::Entity* target = FindEnemy(def->Range);
    // Leaving here keeps StateBuilding as it is: if the target is lost during the clip, the
    // pending shot goes to the next target found once the clip has ended.
    if (target == nullptr) return;
    engine::World& world = GetWorld();
    const glm::vec3 here = GetTransform().Position();
    engine::Transform* body = Body.Get();
    if (body != nullptr) {
        glm::vec3 look = target->GetTransform().Position() - here;
        // Flattened so the body turns without tilting; a target straight above leaves no direction
        // to look along, which the length test catches.
        look.y = 0.0f;
        if (glm::dot(look, look) > 1e-8f) {
            // Each frame closes a share of the remaining angle: at 60 frames per second about
            // 0.083, and from 0.2 seconds per frame on the whole of it.
            const float t = std::clamp(world.GetTime().DeltaTime() * 5.0f, 0.0f, 1.0f);
            body->SetRotation(glm::slerp(body->Rotation(), engine::rotation::LookRotation(look), t));
        }
    }
    auto* tower = body != nullptr ? body->GetEntity().GetComponent<TowerBuilding>() : nullptr;
    const float now = world.GetTime().Seconds();
    // The interval runs from one attack start to the next, so the length of the clip is not added
    // to it.
    if (StateBuilding == eStateAnim::idle && now - TimeATk_delta >= def->AttackSpeed) {
        TimeATk_delta = now;
        if (bt->ID == 13) {
            Shoot(*target, here);
            Delete();
            return;
        }
        StateBuilding = eStateAnim::Attack;
        if (auto* anim = tower != nullptr ? tower->Anim.Get() : nullptr) {
            anim->Rewind(kShootClip);
            anim->Play(kShootClip);
        }
    }
    if (StateBuilding == eStateAnim::Attack) {
        auto* anim = tower != nullptr ? tower->Anim.Get() : nullptr;
        // Right after Play this returns until the clip is over. Without an animation it falls
        // through and shoots in the same frame.
        if (anim != nullptr && anim->IsPlaying(kShootClip)) return;
        world.GetLog().Info("dmg point {}", def->DamagePerShot);
        engine::Transform* begin = tower != nullptr ? tower->BeginPoint.Get() : nullptr;
        Shoot(*target, begin != nullptr ? begin->Position() : here);
        StateBuilding = eStateAnim::idle;
    }
}

void Building::Shoot(const engine::Entity& target, const glm::vec3& from) {
    engine::Transform* body = Body.Get();
    auto* tower = body != nullptr ? body->GetEntity().GetComponent<TowerBuilding>() : nullptr;
    if (tower == nullptr || tower->Bullet.empty()) {
        GetWorld().GetLog().Warning("building '{}' has no projectile to shoot", GetEntity().Name());
        return;
    }
    // The target's position and name are fixed at this moment, and damage loses its fraction: 12.7
    // is sent as 12.
    AttackInstantiationData data{std::string(kTeamEnemy), GetEntity().Name(), target.GetTransform().Position(),
                                 target.Name(), unit_math::TruncToInt(def->DamagePerShot), 0};
    // A found tower implies a body, so the rotation can be read here without another test.
    engine::realtime::RoomClient::Of(GetWorld()).Instantiate(tower->Bullet, from, body->Rotation(), 0,
                                                             data.ToTownValues());
}

// Besides answering, it records the first sight of the defender in Hero and heroSeen_. Update
// calls it each frame until then, since an unseen defender counts as out and would block the next
// one.
bool Building::HeroOut() {
    if (heroView_ == 0) return false;
    if (!Hero) {
        auto* view = engine::realtime::RoomClient::Of(GetWorld()).FindView(heroView_);
        if (view != nullptr) {
            Hero = &view->GetEntity();
            heroSeen_ = true;
        }
    }
    if (Hero) return true;
    // Seen and gone: destroyed. Never seen: still on its way.
    return !heroSeen_;
}

engine::Sequence Building::SpawnHero(float _timeW) {
    co_await engine::Seconds{_timeW};
    engine::World& world = GetWorld();
    auto& battle = world.Slot<ConquestBattle>();
    // Tested after the wait, because the battle may have ended or the building fallen in the
    // meantime. Returning here also ends the chain of rounds.
    if (battle.ResultIn() || def == nullptr || deleted_) co_return;
    // DamagePerShot serves as the number of defenders: with 3, the round after the third one ends
    // the chain.
    if (static_cast<float>(countHero) >= def->DamagePerShot) co_return;
    if (!HeroOut()) {
        world.GetLog().Info("barrack sinh hero");
        ++countHero;
        Hero.Reset();
        heroSeen_ = false;
        // Cleared before the attempt, so a failed one leaves 0, meaning nobody is out, and the
        // next round tries again. The attempt still counts in countHero.
        heroView_ = 0;
        const int card = TownTemplates::DefenderCard(world);
        if (battle.SpawnEnemy && card > 0) {
            heroView_ = battle.SpawnEnemy("p1_hero" + std::to_string(card), GetTransform().Position());
        } else {
            world.GetLog().Warning("barracks '{}': no defender could be sent", GetEntity().Name());
        }
    }
    // Each round starts the next as a new sequence. It also does so while a defender is out, so a
    // fallen one is replaced at the next check; with an AttackSpeed of 0 there is a single round.
    if (def->AttackSpeed != 0.0f) StartSequence(SpawnHero(def->AttackSpeed));
}

}  // namespace HX
