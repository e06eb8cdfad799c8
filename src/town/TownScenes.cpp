/*
 * Builds the town, conquest and loading scenes from a JSON layout and registered templates, wiring
 * the components to each other as it goes. Register hands BuildTown and BuildLoading to the scene
 * manager under their scene names. BuildTown sets up the client state and the templates, then the
 * world around the SceneTown component, then the canvas, whose panels mostly follow one pattern:
 * make an entity, add its component, store the child widgets in the component's fields. Order
 * matters where a step leans on an earlier one: the conquest needs the ground, and the training
 * dialog borrows a button of the overlay.
 */
#include "town/TownScenes.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/units/GameTimer.h"
#include "battle/units/UnitTemplates.h"
#include "model/state/DataManager.h"
#include "model/ui/ClientState.h"
#include "model/ui/GuiManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Renderer.h"
#include "platform/core/Camera.h"
#include "platform/core/JsonText.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/realtime/RoomClient.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneLoader.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "town/HDDatabase.h"
#include "town/HXAudioManager.h"
#include "town/HXGround.h"
#include "town/HXWorker.h"
#include "town/HXWorkerManager.h"
#include "town/SceneTown.h"
#include "town/TownContext.h"
#include "town/TownTemplates.h"
#include "town/conquest/LogBattleTownBuilder.h"
#include "town/conquest/LogBattleTownMgr.h"
#include "town/conquest/ConquestScene.h"
#include "kit/HXAStar.h"
#include "kit/HXSetting.h"
#include "kit/HXTime.h"
#include "town/ui/UICommand.h"
#include "town/ui/UIDialogInfo.h"
#include "town/ui/UIDialogMessage.h"
#include "town/ui/UIDialogTraining.h"
#include "town/ui/UIDialogUpgradeAsk.h"
#include "town/ui/UIInGame.h"
#include "town/ui/UIOption.h"
#include "town/ui/UIShop.h"

#include <nlohmann/json.hpp>

namespace TownScenes {

namespace {

using engine::Entity;
using engine::Transform;
using engine::World;
namespace ui = engine::ui;

using engine::ui::Object;
using engine::ui::Widget;

// The town's buttons are drawn by their own image on a bare rectangle.
Entity& AddButton(World& world, std::string name, Transform* parent, engine::Component& target, std::string method) {
    // The handler travels as the text of its name, so the compiler cannot check it: a handler
    // renamed in the target's class must be renamed in the AddButton calls as well.
    return ui::AddImageButton(world, std::move(name), parent, target, std::move(method), true, ui::kDefaultRectSize)
        .GetEntity();
}

// Reads the first three elements of an array. A shorter array or a string in it throws, and
// BuildTown catches that; elements past the third are ignored, so [1, 2, 3, 9] gives {1, 2, 3}.
glm::vec3 Vec3(const nlohmann::json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()}; }
glm::vec2 Vec2(const nlohmann::json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

// Returns the layout object, or a null value once the cause is logged, so the caller has one test
// for a missing and a damaged resource. A valid document whose root is not an object, such as [1,
// 2], counts as damaged, because the builders look values up by key.
nlohmann::json LoadLayout(World& world) {
    auto asset = engine::Resources::LoadText(world, Resource);
    if (!asset) {
        world.GetLog().Error("the town scene resource is missing");
        return {};
    }
    std::string error;
    auto doc = engine::ParseJson(asset->text, &error);
    if (doc.is_discarded() || !doc.is_object()) {
        world.GetLog().Error("the town scene resource is damaged: {}", error);
        return {};
    }
    return doc;
}

// Makes `count` rows under the parent, named from Progress0 upward, and returns them in that
// order; a count of 0 gives an empty list. A ProgressInfo only points at the widgets of its row,
// which live on the entities.
std::vector<HX::ProgressInfo> Bars(World& world, Transform* parent, int count) {
    std::vector<HX::ProgressInfo> bars;
    for (int i = 0; i < count; ++i) {
        Entity& bar = Object(world, "Progress" + std::to_string(i), parent);
        HX::ProgressInfo info;
        info.gameObject = &bar;
        info.imageIcon = &Widget<ui::Image>(world, "Icon", &bar.GetTransform());
        info.textInfo = &Widget<ui::Label>(world, "Text", &bar.GetTransform());
        info.imageMiddle = &Widget<ui::Image>(world, "Middle", &bar.GetTransform());
        info.imageFront = &Widget<ui::Image>(world, "Front", &bar.GetTransform());
        bars.push_back(info);
    }
    return bars;
}

// The backdrop (an image) with its panel "Dialog" (canvas group and image) of a town dialog.
template <typename D>
D& Dialog(World& world, std::string name, Transform* parent, Entity*& panel) {
    // The component sits on the backdrop and the panel is its child, so switching the dialog's own
    // entity covers the panel too. `D` needs a `Dialog` field that takes an image; the caller adds
    // the rest under the panel it gets back.
    Entity& backdrop = Object(world, std::move(name), parent);
    backdrop.AddComponent<ui::Image>();
    D& dialog = backdrop.AddComponent<D>();
    Entity& p = Object(world, "Dialog", &backdrop.GetTransform());
    p.AddComponent<ui::CanvasGroup>();
    dialog.Dialog = &p.AddComponent<ui::Image>();
    // A caller may pass the same pointer for several dialogs, and each call overwrites it: finish
    // the old panel, or keep its transform, before the next call.
    panel = &p;
    return dialog;
}

// Has the same backdrop and panel as the Dialog helper makes, but the box also keeps the rects of
// the panel, the title bar, the message area and the button row beside the widgets themselves.
void BuildMessageBox(World& world, Transform* parent) {
    Entity& backdrop = Object(world, "MessageBox", parent);
    backdrop.AddComponent<ui::Image>();
    auto& box = backdrop.AddComponent<HX::UIDialogMessage>();
    Entity& panel = Object(world, "Dialog", &backdrop.GetTransform());
    panel.AddComponent<ui::CanvasGroup>();
    box.Dialog = &panel.AddComponent<ui::Image>();
    box.trDialog = &ui::RectOf(panel);
    Entity& title = Object(world, "Titlebar", &panel.GetTransform());
    box.trTitlebar = &ui::RectOf(title);
    box.Title = &Widget<ui::Label>(world, "Title", &title.GetTransform());
    Entity& messages = Object(world, "Messages", &panel.GetTransform());
    box.trMessages = &ui::RectOf(messages);
    box.Message = &Widget<ui::Label>(world, "Message", &messages.GetTransform());
    box.Icon = &Widget<ui::Image>(world, "Icon", &panel.GetTransform());
    Entity& row = Object(world, "Buttons", &panel.GetTransform());
    box.trButtons = &ui::RectOf(row);
    Entity& button = Object(world, "Button", &row.GetTransform());
    box.Button = &button.AddComponent<ui::Button>();
    Widget<ui::Label>(world, "Text", &button.GetTransform());
}

// Makes the labels the layout names, then the buttons, which call SceneTown by method name. A
// layout without "labels" throws before any button is made.
void BuildOverlay(World& world, const nlohmann::json& layout, Transform* canvas, SceneTown& town) {
    Entity& overlay = Object(world, "PanelOverlay", canvas);
    for (const auto& name : layout.at("labels")) {
        Entity& label = Object(world, name.get<std::string>(), &overlay.GetTransform());
        Widget<ui::Label>(world, "Text", &label.GetTransform());
        auto& fill = Widget<ui::Image>(world, "Fill", &label.GetTransform());
        // A Filled image can be drawn in part, by its fill amount, which is what a bar needs.
        fill.SetType(ui::ImageType::Filled);
    }
    // The level text exists only if the layout lists a label called LabelExp; without one
    // town.textLevel is left as it was and nothing is logged.
    if (Transform* exp = overlay.GetTransform().Find("LabelExp")) town.textLevel = &Widget<ui::Label>(world, "Level", exp);
    Transform* o = &overlay.GetTransform();
    AddButton(world, "ShopBtn", o, town, "OnButtonShop");
    AddButton(world, "GemShopBtn", o, town, "OnButtonGemShop");
    AddButton(world, "GoldShopBtn", o, town, "OnButtonGoldBShop");
    AddButton(world, "HouseBtn", o, town, "OnButtonHouse");
    AddButton(world, "OptionBtn", o, town, "OnButtonOption");
    AddButton(world, "AttackBtn", o, town, "OnButtonAttack");
    AddButton(world, "BackHomeBtn", o, town, "BackMainMenu");
    town.DeleteBtn = &AddButton(world, "DeleteBtn", o, town, "Delete_Click");
    // Starts switched off; SceneTown keeps the entity so that it can be switched on later.
    town.DeleteBtn->SetActive(false);
    Entity& hand = Object(world, "Hand", canvas, false);
    // As a raycast target the hand would catch the taps meant for whatever lies under it.
    hand.AddComponent<ui::Image>().SetRaycastTarget(false);
    town.Hand = &hand;
}

// The bar starts at the height UICommand names HiddenY and without buttons: it only gets the
// template for them in prefButton. That template must be registered by now, which BuildTown does
// through RegisterUITemplates.
void BuildCommandBar(World& world, Transform* canvas) {
    Entity& bar = Object(world, "UICommand", canvas);
    auto& command = bar.AddComponent<HX::UICommand>();
    command.prefButton = world.GetTemplates().Load(CommandButtonTemplate);
    command.Info = &Widget<ui::Label>(world, "Info", &bar.GetTransform());
    ui::RectOf(bar).SetAnchoredPosition({0.0f, HX::UICommand::HiddenY});
}

// Builds the info dialog and the upgrade question one after the other. `panel` and `p` serve both
// and move on to the second dialog halfway down, so a new widget for the info dialog has to be
// added above the second Dialog call.
void BuildInfoDialogs(World& world, Transform* canvas) {
    Entity* panel = nullptr;
    auto& info = Dialog<HX::UIDialogInfo>(world, "UIDialogInfo", canvas, panel);
    Transform* p = &panel->GetTransform();
    info.textTitle = &Widget<ui::Label>(world, "Title", p);
    info.textLevel = &Widget<ui::Label>(world, "Level", p);
    info.textInfo = &Widget<ui::Label>(world, "Info", p);
    info.Range = &Widget<ui::Label>(world, "Range", p);
    info.TargetType = &Widget<ui::Label>(world, "TargetType", p);
    info.imgIcon = &Widget<ui::Image>(world, "Icon", p);
    // Gives the rows Progress0 to Progress5; the upgrade question below gets five, up to
    // Progress4.
    info.progresses = Bars(world, p, 6);
    AddButton(world, "OkBtn", p, info, "OnButtonOk");

    auto& ask = Dialog<HX::UIDialogUpgradeAsk>(world, "UIDialogUpgradeAsk", canvas, panel);
    p = &panel->GetTransform();
    ask.textTitle = &Widget<ui::Label>(world, "Title", p);
    ask.imgIcon = &Widget<ui::Image>(world, "Icon", p);
    ask.Range = &Widget<ui::Label>(world, "Range", p);
    ask.TargetType = &Widget<ui::Label>(world, "TargetType", p);
    ask.progresses = Bars(world, p, 5);
    Entity& note = Object(world, "Note", p, false);
    ask.goNote = &note;
    ask.NoteInfo = &Widget<ui::Label>(world, "NoteInfo", &note.GetTransform());
    // The build time and both buttons hang under Normal and the note's text under Note, so
    // switching one of the two entities shows or hides that whole part.
    Entity& normal = Object(world, "Normal", p);
    ask.goNormal = &normal;
    Transform* n = &normal.GetTransform();
    ask.textBuildTime = &Widget<ui::Label>(world, "BuildTime", n);
    Entity& upgrade = AddButton(world, "UpgradeBtn", n, ask, "OnButtonOk");
    ask.UpgradeLabel = &Widget<ui::Label>(world, "Label", &upgrade.GetTransform());
    ask.Price = &Widget<ui::Label>(world, "Price", &upgrade.GetTransform());
    ask.PriceIcon = &Widget<ui::Image>(world, "PriceIcon", &upgrade.GetTransform());
    Entity& instant = AddButton(world, "InstantBtn", n, ask, "OnButtonInstant");
    ask.InstantLabel = &Widget<ui::Label>(world, "Label", &instant.GetTransform());
    ask.PriceGem = &Widget<ui::Label>(world, "PriceGem", &instant.GetTransform());
    ask.InstantIcon = &Widget<ui::Image>(world, "Icon", &instant.GetTransform());
}

// Fills the training dialog: a progress panel, an army panel, a tab button for each, and the page
// about a single unit. The three item templates are loaded by path, so they have to be registered
// before this runs.
void BuildTraining(World& world, Transform* canvas) {
    Entity* panel = nullptr;
    auto& training = Dialog<HX::UIDialogTraining>(world, "UIDialogTraining", canvas, panel);
    Transform* p = &panel->GetTransform();
    training.prefUnitItem = world.GetTemplates().Load(UnitItemTemplate);
    training.prefUnitQueItem = world.GetTemplates().Load(UnitQueItemTemplate);
    training.prefUnitTrained = world.GetTemplates().Load(UnitTrainedTemplate);
    Entity& progress = Object(world, "ProgressPanel", p);
    training.ProgressPanel = &progress;
    Transform* pp = &progress.GetTransform();
    training.TrainingInfo = &Widget<ui::Label>(world, "TrainingInfo", pp);
    training.CapacityInfo = &Widget<ui::Label>(world, "CapacityInfo", pp);
    training.TimeLeft = &Widget<ui::Label>(world, "TimeLeft", pp);
    training.rtUnitList = &ui::RectOf(Object(world, "UnitList", pp));
    training.rtUnitQueList = &ui::RectOf(Object(world, "UnitQueList", pp));
    Entity& instant = AddButton(world, "InstantBtn", pp, training, "OnButtonInstant");
    training.InstantBtn = &instant.GetTransform();
    training.GemCount = &Widget<ui::Label>(world, "GemCount", &instant.GetTransform());
    Entity& army = Object(world, "ArmyPanel", p, false);
    training.ArmyPanel = &army;
    training.TrainedTittle = &Widget<ui::Label>(world, "TrainedTittle", &army.GetTransform());
    training.rtUnitArmyList = &ui::RectOf(Object(world, "UnitArmyList", &army.GetTransform()));
    // The tab button itself is not kept, only its label; the button reaches the dialog through the
    // method name it was given.
    training.Progresslabel = &Widget<ui::Label>(world, "Progresslabel", &AddButton(world, "ProgressTab", p, training, "ShowProgressPanel").GetTransform());
    training.Armylabel = &Widget<ui::Label>(world, "Armylabel", &AddButton(world, "ArmyTab", p, training, "ShowArmyPanel").GetTransform());
    training.CloseBtn = &AddButton(world, "CloseBtn", p, training, "Hide").GetTransform();
    // This is a lookup by path, not a new button: the dialog borrows the overlay's button.
    // BuildOverlay must have run on the same canvas, and both names in the path must stay as they
    // are there.
    training.BackHomeBtn = canvas->Find("PanelOverlay/BackHomeBtn");
    AddButton(world, "OkBtn", p, training, "OnButtonOk");
    Entity& unit = Object(world, "UnitInfo", p);
    // The unit page is a component of its own inside the training panel. It and the training
    // dialog point at each other, so both links have to be set for either side to reach the other.
    auto& page = unit.AddComponent<HX::UIDialogUnitInfo>();
    page.scriptUITraining = &training;
    page.Dialog = &Widget<ui::Image>(world, "Dialog", &unit.GetTransform());
    page.textTitle = &Widget<ui::Label>(world, "Title", &page.Dialog->GetEntity().GetTransform());
    // Only the page's inner panel starts at an offset of -720 on y; the UnitInfo entity around it
    // is not moved.
    ui::RectOf(page.Dialog->GetEntity()).SetAnchoredPosition({0.0f, -720.0f});
    training.scriptUnitInfo = &page;
}

// The shop keeps its panel as a rect, rtDialog, and the panel gets no image or canvas group,
// unlike one made by the Dialog helper. The three card templates must be registered before this.
void BuildShop(World& world, Transform* canvas) {
    Entity& backdrop = Object(world, "UIShop", canvas);
    backdrop.AddComponent<ui::Image>();
    auto& shop = backdrop.AddComponent<HX::UIShop>();
    shop.prefBuilding = world.GetTemplates().Load(ShopBuildingTemplate);
    shop.prefElixir = world.GetTemplates().Load(ShopElixirTemplate);
    shop.prefGold = world.GetTemplates().Load(ShopGoldTemplate);
    Entity& dialog = Object(world, "Dialog", &backdrop.GetTransform());
    shop.rtDialog = &ui::RectOf(dialog);
    Transform* d = &dialog.GetTransform();
    Entity& tabs = Object(world, "Tabs", d);
    auto& group = tabs.AddComponent<ui::ToggleGroup>();
    // The listeners below hold this handle instead of a reference, so a toggle that changes after
    // the shop is gone finds nothing and does nothing, rather than touching a destroyed component.
    engine::Handle<HX::UIShop> self(&shop);
    for (int i = 0; i < 3; ++i) {
        Entity& tab = Object(world, "Tab" + std::to_string(i), &tabs.GetTransform());
        tab.AddComponent<ui::Image>();
        auto& toggle = tab.AddComponent<ui::Toggle>();
        // The shared group ties the three toggles together as one choice among tabs.
        toggle.SetGroup(&group);
        Widget<ui::Label>(world, "Label", &tab.GetTransform());
        toggle.OnValueChanged().AddListener([self](bool) {
            if (auto* s = self.Get()) s->CategorySelected(0);
        });
        // A toggle and its content page are added in the same pass, so index 1 means Tab1 in
        // toggleButtons and Content1 in contents. Keep both lists equal in length and order.
        shop.toggleButtons.emplace_back(&toggle);
        shop.contents.emplace_back(&Object(world, "Content" + std::to_string(i), d));
    }
    shop.EconomyLabel = &Widget<ui::Label>(world, "EconomyLabel", d);
    shop.DefenseLabel = &Widget<ui::Label>(world, "DefenseLabel", d);
    shop.DecorationsLabel = &Widget<ui::Label>(world, "DecorationsLabel", d);
    shop.TransferPanel = &Object(world, "TransferPanel", d, false);
}

// Hands UIOption its two toggles; no listener is attached to them here.
void BuildOption(World& world, Transform* canvas) {
    Entity* panel = nullptr;
    auto& option = Dialog<HX::UIOption>(world, "UIOption", canvas, panel);
    option.uiMusicToggle = &Object(world, "Music", &panel->GetTransform()).AddComponent<ui::Toggle>();
    option.uiSoundToggle = &Object(world, "Sound", &panel->GetTransform()).AddComponent<ui::Toggle>();
}

// Makes what stands outside the canvas and hands it to SceneTown, which must exist already. A
// missing layout key throws out of this function, so `groundOut` is set only once the ground has
// its grid, path finder and building root.
void BuildWorld(World& world, const nlohmann::json& layout, SceneTown& town, HX::HXGround*& groundOut) {
    world.CreateEntity("HXTime").AddComponent<HX::HXTime>();
    world.CreateEntity("HXSetting").AddComponent<HX::HXSetting>();
    auto& db = world.CreateEntity("HDDatabase").AddComponent<HX::HDDatabase>();
    // Sounds returns an empty list when its resource is missing or damaged, so the town is then
    // built without these clips instead of not at all.
    db.audioClip = TownTemplates::Sounds(world);
    world.CreateEntity("HXAudioManager").AddComponent<HX::HXAudioManager>();

    auto& root = world.CreateEntity("CameraRoot");
    // The rotation goes on the root and the camera hangs below it, so the camera turns with the
    // root and its local position runs along the root's turned axes.
    root.GetTransform().SetEulerAngles(Vec3(layout.at("cameraRoot").at("rotation")));
    auto& cameraObject = world.CreateEntity("Main Camera", &root.GetTransform());
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.FieldOfView = layout.at("camera").at("fieldOfView").get<float>();
    camera.FarClipPlane = layout.at("camera").at("farClipPlane").get<float>();
    town.goCameraRoot = &root;
    town.goCamera = &cameraObject;

    const auto& g = layout.at("ground");
    auto& groundObject = world.CreateEntity("Ground");
    groundObject.AddComponent<engine::Renderer>();
    auto& ground = groundObject.AddComponent<HX::HXGround>();
    // GridSize counts cells and UnitSize is the size of one cell, so their product per axis is the
    // ground's extent, which PrepareConquest relies on: 40 by 40 cells of 1.5 by 1.5 cover 60 by
    // 60.
    ground.GridSize = Vec2(g.at("gridSize"));
    ground.UnitSize = Vec2(g.at("unitSize"));
    ground.SubGridSize = g.at("subGridSize").get<int>();
    // The path finder sits on the ground's entity and is shared: the worker manager below gets the
    // same one, so workers walk on the tiles the ground knows.
    ground.AStar = &groundObject.AddComponent<HX::HXAStar>();
    ground.trDecoRoot = &world.CreateEntity("Buildings").GetTransform();
    town.ground = &ground;
    groundOut = &ground;
    // These boxes are children of the ground, so their centres are relative to it. Name, tag,
    // centre and size are all required for each entry.
    for (const auto& c : layout.at("colliders")) {
        auto& object = world.CreateEntity(c.at("name").get<std::string>(), &groundObject.GetTransform());
        object.SetTag(c.at("tag").get<std::string>());
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.Center = Vec3(c.at("center"));
        box.Size = Vec3(c.at("size"));
    }

    auto& workers = world.CreateEntity("HXWorkerManager").AddComponent<HX::HXWorkerManager>();
    workers.AStar = ground.AStar;
    workers.trUnitRoot = &world.CreateEntity("Units").GetTransform();
    // Each entry is a template path and is loaded at once, so the worker templates must be
    // registered before this. The order of the list is kept.
    for (const auto& path : layout.at("workers")) {
        workers.prefWorkers.emplace_back(world.GetTemplates().Load(path.get<std::string>()));
    }
    Entity& arrow = world.CreateEntity("Arrow");
    arrow.AddComponent<engine::Renderer>();
    // Hidden from the start; SceneTown holds the entity to show it.
    arrow.SetActive(false);
    town.Arrow = &arrow;
}

// The walkable floor of a conquest, laid over the town's ground while the scene stands; the
// navigation the World had before (a battle arena's) comes back when it goes.
class ConquestFloor : public engine::Component {
public:
    ConquestFloor() = default;
    ConquestFloor(const ConquestFloor&) = default;

    // A rectangle of `size` centred on the ground.
    void Lay(const glm::vec2& size) {
        // Call this once per component: the mesh in use now is saved as the one to bring back, and
        // a second call would save this floor over it.
        auto& navigation = GetWorld().Service<engine::Navigation>();
        previous_ = navigation.Mesh();
        engine::ArenaGeometry geometry;
        // Half the size goes to each side of the origin, at height 0: a size of {40, 30} spans -20
        // to 20 and -15 to 15.
        geometry.AddFloor(-size.x / 2.0f, -size.y / 2.0f, size.x / 2.0f, size.y / 2.0f, 0.0f);
        engine::NavBuildSettings settings;
        settings.CellSize = 0.2f;
        std::string error;
        auto mesh = engine::NavMesh::Build(geometry, settings, &error);
        if (!mesh) GetWorld().GetLog().Error("the town's conquest floor: {}", error);
        // Also reached after a failed build, which is logged above; the mesh set is then null
        // until OnDestroy puts the earlier one back.
        navigation.SetMesh(mesh);
    }
    // Restores what Lay saved, or sets null if there was no mesh before. A component on which Lay
    // never ran would clear the navigation too, so add it only together with a call to Lay.
    void OnDestroy() override { GetWorld().Service<engine::Navigation>().SetMesh(previous_); }

private:
    // Shared ownership keeps the earlier mesh alive while this floor replaces it, even if nothing
    // else holds it any more.
    std::shared_ptr<const engine::NavMesh> previous_;
};

// What the battle units need in a conquest: a floor to walk, their templates, the spawn clock's,
// and the battle's remote-call rules.
void PrepareConquest(World& world, Entity& groundObject, const HX::HXGround& ground) {
    // The floor component sits on the ground's entity, so it goes when the ground goes, and that
    // is the moment the earlier mesh returns.
    groundObject.AddComponent<ConquestFloor>().Lay(ground.GridSize * ground.UnitSize);
    UnitTemplates::Register(world);
    auto& templates = world.GetTemplates();
    // The check lets a second conquest in the same World pass without registering the path twice.
    if (!templates.Has(GameTimer::TemplatePath)) templates.Register(GameTimer::TemplatePath, &GameTimer::BuildTemplate);
    // A prefab the GUI manager already has is left alone, and without a manager the step is
    // skipped.
    if (GuiManager* gui = GuiManager::Instance(world); gui != nullptr && !gui->PrefabTime) {
        gui->PrefabTime = templates.Load(GameTimer::TemplatePath);
    }
    InstallBattleRemoteCalls(engine::realtime::RoomClient::Of(world));
}

// The one builder behind TownScene and ConquestScene. What the rest needs comes first: the client
// state, since the conquest mode is read from it, and the templates, since the panels load them
// while they are built.
void BuildTown(World& world) {
    clientstate::EnsureClientState(world);
    TownTemplates::Register(world);
    RegisterUITemplates(world);
    nlohmann::json layout = LoadLayout(world);
    // LoadLayout has logged the cause; no entity of the town has been made at this point.
    if (layout.is_null()) return;
    try {
        // Lives until the end of the try block. An exception ends it as well, before the handler
        // below runs.
        engine::World::BuildScope build(world);
        auto& sceneObject = world.CreateEntity("SceneTown");
        auto& town = sceneObject.AddComponent<SceneTown>();
        HX::HXGround* ground = nullptr;
        BuildWorld(world, layout, town, ground);
        // Needs the ground's size, so it follows BuildWorld. `town` before :: means the namespace
        // and not the local variable, because that lookup passes over variables.
        if (town::InConquest() && ground != nullptr) PrepareConquest(world, ground->GetEntity(), *ground);
        Entity& canvas = Object(world, "Canvas", nullptr);
        Transform* c = &canvas.GetTransform();
        auto& labelRoot = Object(world, "InGameUI", c);
        labelRoot.AddComponent<HX::UIInGame>().InGameUIRoot = &labelRoot.GetTransform();
        BuildOverlay(world, layout, c, town);
        BuildCommandBar(world, c);
        BuildInfoDialogs(world, c);
        BuildTraining(world, c);
        BuildShop(world, c);
        BuildOption(world, c);
        BuildMessageBox(world, c);
        // Built in both modes, since the own town opens the raid log as well.
        town.LogBattle = &LogBattleTownBuilder::Build(world, layout, c);
        Entity& rootUI = Object(world, "RootUI", c);
        town.RootUI = &rootUI.GetTransform();
        // The conquest's controller and panels stand only in another player's town.
        if (auto* data = DataManager::Instance(world); data != nullptr && data->ConquestMode) {
            // Comes last, when the canvas has its panels and SceneTown's fields are filled in, so
            // the conquest can build on both.
            conquest_scene::Build(world, layout, c, town);
        }
    } catch (const nlohmann::json::exception& e) {
        // A missing key, a wrong type or a short array in the layout ends up here. The steps after
        // the failing one do not run.
        world.GetLog().Error("the town scene resource is damaged: {}", e.what());
    }
}

// Opens the scene the client state names once the loading screen has started.
class TownLoading : public engine::Component {
public:
    TownLoading() = default;
    TownLoading(const TownLoading&) = default;

    // The name is read when the screen starts and not in BuildLoading, so one set in between still
    // counts. Without client state or a name the town opens: an unset nameScene gives "BuildCity",
    // while "gameplayConquest" gives the conquest's scene.
    void Start() override {
        auto* data = DataManager::Instance(GetWorld());
        std::string scene = data != nullptr && data->nameScene ? *data->nameScene : std::string(TownScene);
        if (auto* loader = GetComponent<ui::SceneLoader>()) loader->LoadScene(scene);
    }
};

// The SceneLoader gets a bar and a percent label to report to. TownLoading has to go on the same
// canvas entity, because it looks for the loader among its own entity's components.
void BuildLoading(World& world) {
    clientstate::EnsureClientState(world);
    Entity& canvas = Object(world, "Canvas", nullptr);
    auto& loader = canvas.AddComponent<ui::SceneLoader>();
    Entity& bar = Object(world, "Progress", &canvas.GetTransform());
    loader.SetProgressBar(&bar.AddComponent<ui::Slider>());
    loader.SetProgressLabel(&Widget<ui::Label>(world, "Percent", &canvas.GetTransform()));
    canvas.AddComponent<TownLoading>();
}

}  // namespace

// Each path goes through `add`, which skips one that is already there. BuildTown can therefore
// call this on every load, and a template registered earlier under the same path wins.
void RegisterUITemplates(World& world) {
    auto& templates = world.GetTemplates();
    auto add = [&](std::string_view path, std::function<void(Entity&)> build) {
        if (!templates.Has(path)) templates.Register(std::string(path), std::move(build));
    };
    // No component here keeps pointers to the four children, so their names are what tells them
    // apart; treat the names as fixed.
    add(CommandButtonTemplate, [](Entity& root) {
        ui::RectOf(root);
        root.AddComponent<ui::Image>();
        root.AddComponent<ui::Button>();
        Widget<ui::Label>(root, "Title");
        Widget<ui::Image>(root, "Icon");
        Widget<ui::Label>(root, "Price");
        Widget<ui::Image>(root, "PriceIcon");
    });
    // The common body of the three shop cards. It has two sides: Front, with the icon, price and
    // counts, and Behind, switched off at first, with the description. The item keeps both
    // entities, so it can swap them.
    auto shopCard = [](Entity& root) {
        ui::RectOf(root);
        root.AddComponent<ui::CanvasGroup>();
        auto& item = root.AddComponent<HX::UIShopItem>();
        root.AddComponent<ui::Button>().OnClick().AddCall(item, "Clicked");
        Entity& front = root.GetWorld().CreateEntity("Front", &root.GetTransform());
        ui::RectOf(front);
        item.Front = &front;
        Entity& behind = root.GetWorld().CreateEntity("Behind", &root.GetTransform());
        ui::RectOf(behind);
        behind.SetActive(false);
        item.Behind = &behind;
        item.DescText = &Widget<ui::Label>(behind, "DescText");
        item.Border = &Widget<ui::Image>(front, "Border");
        item.Icon = &Widget<ui::Image>(front, "Icon");
        item.Name = &Widget<ui::Label>(front, "Name");
        item.Info = &Widget<ui::Label>(front, "Info");
        item.Price = &Widget<ui::Label>(front, "Price");
        item.PriceIcon = &Widget<ui::Image>(front, "PriceIcon");
        item.BuildTimeInfo = &Widget<ui::Label>(front, "BuildTimeInfo");
        item.BuildTime = &Widget<ui::Label>(front, "BuildTime");
        item.BuildCountInfo = &Widget<ui::Label>(front, "BuildCountInfo");
        item.BuildCount = &Widget<ui::Label>(front, "BuildCount");
        auto& disabled = Widget<ui::Image>(front, "Disabled");
        // The explanation hangs under this image, so switching the one entity shows or hides both.
        disabled.GetEntity().SetActive(false);
        item.goDisabled = &disabled.GetEntity();
        item.DisabledInfo = &Widget<ui::Label>(disabled.GetEntity(), "DisabledInfo");
    };
    // shopCard is captured by value because the builder runs later, when this function's locals
    // are gone. Of the three cards this one alone has an animator, and it starts disabled.
    add(ShopBuildingTemplate, [shopCard](Entity& root) {
        shopCard(root);
        root.AddComponent<engine::Animator>().SetEnabled(false);
    });
    add(ShopElixirTemplate, shopCard);
    add(ShopGoldTemplate, shopCard);
    // A tap calls ClickTrain on the item itself. Joined is kept as an entity and not as an image,
    // so the mark is switched as a whole.
    add(UnitItemTemplate, [](Entity& root) {
        ui::RectOf(root);
        auto& item = root.AddComponent<HX::UIUnitItem>();
        root.AddComponent<ui::Button>().OnClick().AddCall(item, "ClickTrain");
        item.UnitIcon = &Widget<ui::Image>(root, "UnitIcon");
        item.Joined = &Widget<ui::Image>(root, "Joined").GetEntity();
        item.Price = &Widget<ui::Label>(root, "Price");
        item.Level = &Widget<ui::Label>(root, "Level");
    });
    add(UnitQueItemTemplate, [](Entity& root) {
        ui::RectOf(root);
        auto& item = root.AddComponent<HX::UIUnitQueItem>();
        root.AddComponent<ui::Button>().OnClick().AddCall(item, "OnButtonClicked");
        item.UnitIcon = &Widget<ui::Image>(root, "UnitIcon");
        auto& bar = Widget<ui::Image>(root, "Progress");
        // Filled, so the item can show its progress by how much of the bar is drawn.
        bar.SetType(ui::ImageType::Filled);
        item.Progress = &bar;
        item.Count = &Widget<ui::Label>(root, "Count");
        item.TimeLeft = &Widget<ui::Label>(root, "TimeLeft");
    });
    add(UnitTrainedTemplate, [](Entity& root) {
        ui::RectOf(root);
        auto& item = root.AddComponent<HX::uiUnitTrained>();
        // No call is attached to this button here, unlike those of the other two training items.
        root.AddComponent<ui::Button>();
        item.Icon = &Widget<ui::Image>(root, "Icon");
        item.Joined = &Widget<ui::Image>(root, "Joined").GetEntity();
        item.Level = &Widget<ui::Label>(root, "Level");
        item.Amount = &Widget<ui::Label>(root, "Amount");
    });
    // The layout's worker list names templates by path, so an entry for this one must be spelled
    // exactly like this string.
    add("Workers/Builder", [](Entity& root) {
        root.AddComponent<engine::Renderer>();
        root.AddComponent<HX::HXWorker>();
    });
}

// Only registers the builders. Both town names lead to the same function, which goes by the client
// state's ConquestMode and not by the scene's name: opening ConquestScene with the mode off gives
// a town without the conquest's parts.
void Register(World& world) {
    auto& scenes = world.GetScenes();
    scenes.RegisterScene(std::string(TownScene), BuildTown);
    scenes.RegisterScene(std::string(ConquestScene), BuildTown);
    scenes.RegisterScene(std::string(LoadingScene), BuildLoading);
}

}  // namespace TownScenes
