/*
 * Runs the town scene: sets up the resource counters, loads the town, and selects, lands and
 * deletes its buildings. Awake gives the counters provisional limits and ties them to their
 * labels; Start loads, founds a first town where needed, then derives the level and the real
 * limits. One building at most is selected, held in the shared statics beside the counters;
 * BuildingSelect lifts it and BuildingLandUnselect puts it down. Landing and gaining experience
 * end in a Save, as does deleting in the own town.
 */
#include "town/SceneTown.h"
#include "town/conquest/LogBattleTownMgr.h"

#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "model/ui/GuiManager.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "town/Building.h"
#include "town/HXGround.h"
#include "town/TownContext.h"
#include "town/TownLoadFailure.h"
#include "town/TownNeighbours.h"
#include "kit/HXTime.h"
#include "kit/HXTween.h"
#include "kit/HXUtil.h"
#include "town/ui/UIDialogMessage.h"
#include "town/ui/UIInGame.h"

#include <glm/common.hpp>

using HX::Building;
using HX::HXNumber;

namespace {

using town::InConquest;

using town::TutorStep;

// Gives an empty handle, not an error, when the path leads to no object or the object has no T.
template <typename T>
engine::Handle<T> Find(std::string_view path) {
    engine::Entity* object = HX::HXUtil::GetObject(path);
    return object != nullptr ? engine::Handle<T>(object->GetComponent<T>()) : engine::Handle<T>();
}

// Whether the town holds its hall (type 0).
bool HasTownHall(const HX::HXGround* ground) {
    engine::Transform* root = ground != nullptr ? ground->trDecoRoot.Get() : nullptr;
    if (root == nullptr) return false;
    for (engine::Transform* child : root->Children()) {
        if (auto* b = child->GetEntity().GetComponent<Building>(); b != nullptr && b->Type == 0) return true;
    }
    return false;
}

}  // namespace

SceneTown* SceneTown::instance(engine::World& world) { return engine::WorldInstance<SceneTown>::Of(world); }
SceneTown* SceneTown::instance() { return engine::WorldInstance<SceneTown>::TryCurrent(); }

// The counters and the selection live in a slot of the current world, so they can be reached
// without a SceneTown instance.
SceneTownStatics& SceneTown::Statics() { return engine::World::Current().Slot<SceneTownStatics>(); }

// Points into the shared state, so a change through it changes the town's own stock. A type
// without a counter gives nullptr, which callers must check.
HXNumber* SceneTown::Counter(HX::PayType type) {
    auto& s = Statics();
    switch (type) {
    case HX::PayType::Gold: return &s.Gold;
    case HX::PayType::Elixir: return &s.Elixir;
    case HX::PayType::Gem: return &s.Gem;
    default: return nullptr;
    }
}

void SceneTown::OnCopied(const engine::CopyMap& map) {
    textLevel = map.Map(textLevel);
    goCamera = map.Map(goCamera);
    goCameraRoot = map.Map(goCameraRoot);
    ground = map.Map(ground);
    HouseInfo = map.Map(HouseInfo);
    DeleteBtn = map.Map(DeleteBtn);
    RootUI = map.Map(RootUI);
    Arrow = map.Map(Arrow);
    LogBattle = map.Map(LogBattle);
    Hand = map.Map(Hand);
}

void SceneTown::Awake() {
    auto& s = Statics();
    engine::WorldInstance<SceneTown>::Set(*this);
    ReplyScreens::Of(GetWorld()).Town = *this;
    fingerID = 0;
    using Kind = HXNumber::IncType;
    s.Exp.Init(Kind::VALUE, 0, 100000000, 0);
    // Provisional limits for gold and elixir: CapacityCheck replaces them with the ground's total
    // capacity once Start has the buildings.
    s.Gold.Init(Kind::VALUE, 0, PlaceholderGoldMax, 10000);
    s.Elixir.Init(Kind::VALUE, 0, PlaceholderElixirMax, 10000);
    s.Gem.Init(Kind::VALUE, 0, 100000000, 1000);
    s.Shield.Init(Kind::TIME, 0, 100000000, 0);
    s.Exp.AddUIImage(Find<engine::ui::Image>("PanelOverlay/LabelExp/Fill"));
    s.Gold.AddUIText(Find<engine::ui::Label>("PanelOverlay/LabelGold/Text"), "");
    s.Gold.AddUIImage(Find<engine::ui::Image>("PanelOverlay/LabelGold/Fill"));
    s.Elixir.AddUIText(Find<engine::ui::Label>("PanelOverlay/LabelElixir/Text"), "");
    s.Elixir.AddUIImage(Find<engine::ui::Image>("PanelOverlay/LabelElixir/Fill"));
    s.Gem.AddUIText(Find<engine::ui::Label>("PanelOverlay/LabelGem/Text"), "");
    s.Shield.AddUIText(Find<engine::ui::Label>("PanelOverlay/LabelShield/Text"), "");
    if (!HouseInfo) HouseInfo = Find<engine::ui::Label>("PanelOverlay/LabelHouse/Text");
    if (auto* root = goCameraRoot.Get()) root->GetTransform().SetPosition({-5.5f, 0.0f, -5.0f});
    if (auto* camera = goCamera.Get()) camera->GetTransform().SetLocalPosition({0.0f, 0.0f, -128.0f});
    InFade = true;
    FadeAge = 0.0f;
    GetWorld().Slot<TownLoadFailure>() = TownLoadFailure{};
}

void SceneTown::Start() {
    auto& s = Statics();
    if (auto* gui = GuiManager::Instance(GetWorld()); gui != nullptr && RootUI) gui->ParentUI = RootUI;
    GetWorld().GetTime().SetTimeScale(1.0f);
    s.isModalShow = false;
    bool loaded = Load();
    // An attacked town without its hall is no town to attack.
    if (loaded && InConquest() && !HasTownHall(ground.Get())) {
        loaded = false;
        GetWorld().Slot<TownLoadFailure>().Why = "the town has no town hall";
        GetWorld().GetLog().Error("the town state did not load: the town has no town hall");
    }
    if (!loaded) {
        // A half-read town is never played: what the player spent on it could not be saved.
        engine::Handle<SceneTown> self(this);
        // The answer comes later, when the scene may be gone; the handle then gives null, where a
        // captured this would dangle.
        HX::UIDialogMessage::Show(text_table::Text("TownLoadFailed"), "Ok", std::string("Error"), nullptr, [self](int) {
            if (auto* scene = self.Get()) scene->LeaveForMenu();
        });
        // With no dialog there is no answer to wait for, so the scene leaves at once.
        if (!HX::UIDialogMessage::instance(GetWorld())) LeaveForMenu();
    }
    if (loaded && bFirstRun && ground && !InConquest()) {
        // The hall at the origin, the worker house beside it; each landing saves. They belong to
        // the own town only, never to an opponent's shown for a conquest.
        if (Building* hall = ground->BuildingAdd(0, 1)) {
            hall->Move(glm::vec3(0.0f));
            // Selecting and then landing goes through the same methods as any other selected
            // building. The hall must be down before the house is selected, since BuildingSelect
            // refuses to replace a building that has never landed.
            BuildingSelect(hall);
            BuildingLandUnselect();
        }
        if (Building* house = ground->BuildingAdd(1, 1)) {
            house->Move(glm::vec3(4.0f, 0.0f, 0.0f));
            BuildingSelect(house);
            BuildingLandUnselect();
        }
    }
    // Adds nothing, but works out the level, its label and the bar from the experience total.
    GainExp(0);
    // Runs after the first buildings are added, so that their capacity counts.
    CapacityCheck();
    StartWorkersAndPointer();
}

void SceneTown::AdvanceCounters() {
    auto& s = Statics();
    s.Exp.Update();
    s.Gold.Update();
    s.Elixir.Update();
    s.Gem.Update();
    // The shield's target is the time left, floored at 0: 0.5 left and a step of 0.75 give 0, not
    // -0.25.
    s.Shield.ChangeTo(std::max(0.0, s.Shield.Target() - HX::HXTime::deltaTime()));
    s.Shield.Update();
}

// The object may be a part of a building, so its direct parent is tried too, but nothing higher.
Building* SceneTown::BuildingFromObject(engine::Entity* object) {
    if (object == nullptr) return nullptr;
    if (auto* b = object->GetComponent<Building>()) return b;
    auto* parent = object->GetTransform().Parent();
    return parent != nullptr ? parent->GetEntity().GetComponent<Building>() : nullptr;
}

void SceneTown::BuildingSelect(Building* building) {
    auto& s = Statics();
    auto& neighbours = TownNeighbours::Of(GetWorld());
    if (Building* selected = s.buildingSelected.Get()) {
        // A building being placed cannot be left where it cannot stand.
        if (!selected->OnceLanded || (!selected->Landed && !selected->Landable)) return;
        BuildingLandUnselect();
        if (auto* command = neighbours.Command.Get()) command->CommandHide();
        // Choosing the selected building again just puts it down; any other one goes on to be
        // selected, and null ends with nothing selected.
        if (selected == building) return;
    }
    s.buildingSelected = building;
    if (building == nullptr) return;
    if (auto* button = DeleteBtn.Get()) button->SetActive(true);
    auto* tween = HX::HXTween::scale(building->GetEntity(), 0.1f, glm::vec3(1.0f), glm::vec3(1.4f));
    tween->loopStyle = HX::HXTweenLoop::pingpong;
    building->Land(false, true);
}

void SceneTown::BuildingLandUnselect() {
    auto& s = Statics();
    Building* selected = s.buildingSelected.Get();
    if (selected == nullptr) return;
    // Lands before saving, so the save is made with the building in its place. With nothing
    // selected the method has already returned and saves nothing.
    selected->Land(true, true);
    s.buildingSelected.Reset();
    Save();
    if (auto* command = TownNeighbours::Of(GetWorld()).Command.Get()) command->CommandHide();
    if (auto* button = DeleteBtn.Get()) button->SetActive(false);
}

void SceneTown::Delete_Click() {
    auto& s = Statics();
    Building* selected = s.buildingSelected.Get();
    if (TutorStep() < 5 || selected == nullptr) return;
    auto text = [](std::string_view id) { return text_table::Text(id); };
    // A town without a type 0 building fails the HasTownHall check when it is shown for a
    // conquest, so the hall gets a message instead of the question.
    if (selected->Type == 0) {
        HX::UIDialogMessage::Show(text("DeleteHallInfo"), "OK", std::string("Error?"), nullptr, nullptr);
        return;
    }
    engine::Handle<SceneTown> self(this);
    HX::UIDialogMessage::Show(text("DeleteQ"), "Yes,No", std::string("Delete Building?"), nullptr, [self](int result) {
        if (auto* scene = self.Get()) scene->DeleteAction(result);
    });
}

void SceneTown::DeleteAction(int result) {
    // 0 is the first button of "Yes,No"; any other answer leaves the building standing.
    if (result == 0) BuildingDelete();
}

void SceneTown::BuildingDelete() {
    auto& s = Statics();
    Building* selected = s.buildingSelected.Get();
    if (selected == nullptr) return;
    if (auto* button = DeleteBtn.Get()) button->SetActive(false);
    // The selection is dropped first so that it does not name a building being deleted; the local
    // pointer carries on.
    s.buildingSelected.Reset();
    selected->Delete();
    // In a conquest the town shown is an opponent's and must not be saved as the own one.
    if (!InConquest()) Save();
}

// Undoes a placement in order: removing the label, lifting the building and taking it off the
// ground's list all need the living building, so the entity is destroyed after them.
void SceneTown::CancelCreate(Building& building) {
    if (auto* labels = HX::UIInGame::instance(GetWorld())) labels->RemoveInGameUI(building.GetTransform());
    building.Land(false, false);
    if (auto* g = building.ground.Get()) g->BuildingRemove(building);
    GetWorld().Destroy(building.GetEntity());
    if (Statics().buildingSelected.Get() == &building) Statics().buildingSelected.Reset();
    if (!InConquest()) Save();
}

void SceneTown::GainExp(int exp) {
    auto& s = Statics();
    s.ExpTotal += exp;
    auto* db = HX::HDDatabase::instance(GetWorld());
    // Without the database the level falls back to 1 and the bar stays as it was.
    int level = db != nullptr ? db->GetLevel(s.ExpTotal) : 1;
    if (db != nullptr) {
        s.Exp.MaxSet(db->GetLevelExp(level));
        // ExpTotal runs over all levels while the bar shows the current one: with a total of 250,
        // a level that starts at 200 and a span of 100, it shows 50 of 100.
        s.Exp.ChangeTo(s.ExpTotal - db->GetLevelExpTotal(level));
    }
    s.Level = level;
    if (auto* label = textLevel.Get()) label->SetText(std::to_string(level));
    Save();
}

void SceneTown::CapacityCheck() {
    auto& s = Statics();
    HX::HXGround* g = ground.Get();
    if (g == nullptr) return;
    auto apply = [&](HXNumber& counter, HX::PayType type) {
        double total = g->GetCapacityTotal(type);
        counter.MaxSet(total);
        // Only ever lowers: 6000 gold against a capacity of 5000 becomes 5000, while 4000 stays.
        if (counter.Target() > total) counter.ChangeTo(total);
    };
    apply(s.Gold, HX::PayType::Gold);
    apply(s.Elixir, HX::PayType::Elixir);
    // Spreads the targets after the cut, so the storages together are given no more than they can
    // hold.
    g->DistributeByCapacity(HX::PayType::Gold, static_cast<float>(s.Gold.Target()));
    g->DistributeByCapacity(HX::PayType::Elixir, static_cast<float>(s.Elixir.Target()));
}

const engine::CallTable* SceneTown::Callables() const {
    // Built on the first call and shared by all instances. Methods are listed under these strings,
    // so changing one breaks callers that use the old text, whatever the C++ name is.
    static const engine::CallTable table = engine::CallTable::Of<SceneTown>()
                                               .Add("BuildingLandUnselect", &SceneTown::BuildingLandUnselect)
                                               .Add("BuildingDelete", &SceneTown::BuildingDelete)
                                               .Add("Delete_Click", &SceneTown::Delete_Click)
                                               .Add("DeleteAction", &SceneTown::DeleteAction)
                                               .Add("CapacityCheck", &SceneTown::CapacityCheck)
                                               .Add("Save", &SceneTown::Save)
                                               .Add("Pick", &SceneTown::Pick)
                                               .Add("Spawn", &SceneTown::Spawn)
                                               .Add("OpenLogBattle", &SceneTown::OpenLogBattle)
                                               .Add("BackMainMenu", &SceneTown::BackMainMenu)
                                               .Add("BackTown", &SceneTown::BackTown)
                                               .Add("MessageBoxResult", &SceneTown::MessageBoxResult)
                                               .Add("OnPointerEnter", &SceneTown::OnPointerEnter)
                                               .Add("OnPointerExit", &SceneTown::OnPointerExit)
                                               .Add("OnButtonAttack", &SceneTown::OnButtonAttack)
                                               .Add("OnButtonShop", &SceneTown::OnButtonShop)
                                               .Add("OnButtonGemShop", &SceneTown::OnButtonGemShop)
                                               .Add("OnButtonGoldBShop", &SceneTown::OnButtonGoldBShop)
                                               .Add("OnButtonHouse", &SceneTown::OnButtonHouse)
                                               .Add("OnButtonOption", &SceneTown::OnButtonOption);
    return &table;
}
