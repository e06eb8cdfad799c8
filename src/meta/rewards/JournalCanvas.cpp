#include "meta/rewards/JournalCanvas.h"

#include "meta/rewards/AchievementUIElement.h"
#include "meta/rewards/AchievementUIList.h"
#include "meta/rewards/AchievementUIPopup.h"
#include "meta/rewards/StatTrack.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CallTable.h"
#include "platform/core/Entity.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace Plaudo {

namespace {

namespace ui = engine::ui;
using engine::Entity;

Entity& Make(engine::World& world, const char* name, Entity* parent, bool active = true) {
    Entity& e = world.CreateEntity(name, parent != nullptr ? &parent->GetTransform() : nullptr);
    ui::RectOf(e);
    if (!active) e.SetActive(false);
    return e;
}
ui::Label& MakeLabel(engine::World& world, const char* name, Entity& parent) {
    return Make(world, name, &parent).AddComponent<ui::Label>();
}
ui::Image& MakeImage(engine::World& world, const char* name, Entity& parent) {
    return Make(world, name, &parent).AddComponent<ui::Image>();
}

// One row: title, description, progress bar and text, reward text, the reward parts, the claim
// button and the claimed mark; a tap on the row goes to AchiClick.
Entity& MakeRow(engine::World& world, Entity& list) {
    Entity& row = Make(world, "AchievementRow", &list, false);
    auto& element = row.AddComponent<AchievementUIElement>();
    row.AddComponent<ui::Image>();
    row.AddComponent<ui::Button>().OnClick().AddCall(element, "AchiClick");
    element.titleText = &MakeLabel(world, "Title", row);
    element.descriptionText = &MakeLabel(world, "Description", row);
    element.rewardText = &MakeLabel(world, "Reward", row);
    element.iconImage = &MakeImage(world, "Icon", row);
    element.valueBackground = &MakeImage(world, "ValueBackground", row);
    Entity& bar = Make(world, "Progress", &row);
    auto& slider = bar.AddComponent<ui::Slider>();
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(100.0f);
    element.valueSlider = &slider;
    element.sliderBackground = &MakeImage(world, "Background", bar);
    element.sliderFill = &MakeImage(world, "Fill", bar);
    element.valueText = &MakeLabel(world, "Value", bar);
    element.iconGold = &MakeImage(world, "iconGold", row);
    element.ValueGold = &MakeLabel(world, "ValueGold", row);
    element.iconGem = &MakeImage(world, "iconGem", row);
    element.ValueGem = &MakeLabel(world, "ValueGem", row);
    element.iconItem = &MakeImage(world, "iconItem", row);
    element.ValueItem = &MakeLabel(world, "ValueItem", row);
    Entity& claim = Make(world, "ClamBtn", &row);
    auto& claimButton = claim.AddComponent<ui::Button>();
    claimButton.OnClick().AddCall(element, "ClamClick");
    element.ClamBtn = &claimButton;
    element.Clamed = &Make(world, "Clamed", &row);
    return row;
}

ui::Image& MakeTab(engine::World& world, const char* name, Entity& list, AchievementUIList& ui, const char* method,
                   engine::Handle<ui::Label>& label, const char* labelName) {
    Entity& tab = Make(world, name, &list);
    auto& image = tab.AddComponent<ui::Image>();
    tab.AddComponent<ui::Button>().OnClick().AddCall(ui, method);
    label = &MakeLabel(world, labelName, tab);
    return image;
}

}  // namespace

JournalCanvas* JournalCanvas::Instance(engine::World& world) { return engine::WorldInstance<JournalCanvas>::Of(world); }
JournalCanvas* JournalCanvas::Instance() { return engine::WorldInstance<JournalCanvas>::Current(); }

void JournalCanvas::Awake() {
    auto& world = GetWorld();
    if (!engine::WorldInstance<JournalCanvas>::SetIfEmpty(*this)) {
        world.GetLog().Warning(
            "Deleted duplicate instance of Journal. Journal should only be installed in the first scene you load "
            "achievements in and not in a scene that's revisted often.");
        world.Destroy(GetEntity());
        return;
    }
    world.DontDestroyOnLoad(GetEntity());
}

void JournalCanvas::ToggleAchievementPanel() {
    if (auto* list = panel.Get()) list->TogglePanel();
    if (auto* source = audiosource.Get(); source != nullptr && !showsnd.empty()) {
        if (source->SetClip(showsnd)) source->Play();
    }
}

const engine::CallTable* JournalCanvas::Callables() const {
    static const auto table =
        engine::CallTable::Of<JournalCanvas>().Add("ToggleAchievementPanel", &JournalCanvas::ToggleAchievementPanel);
    return &table;
}

void JournalCanvas::EnsureBuilt(engine::World& world) {
    if (Instance() != nullptr) return;
    engine::World::BuildScope scope(world);
    Entity& canvas = Make(world, Name, nullptr);
    canvas.AddComponent<StatTrack>();
    auto& journal = canvas.AddComponent<JournalCanvas>();
    journal.audiosource = &canvas.AddComponent<engine::audio::AudioSource>();

    Entity& listObject = Make(world, ListName, &canvas, false);
    auto& list = listObject.AddComponent<AchievementUIList>();
    journal.panel = &list;
    list.DailyBtn = &MakeTab(world, "DailyBtn", listObject, list, "TabDaily", list.DailyLbl, "DailyLbl");
    list.AchiveBtn = &MakeTab(world, "AchiveBtn", listObject, list, "TabAchievements", list.AchieLbl, "AchieLbl");
    list.ProgressLbl = &MakeLabel(world, "ProgressLbl", listObject);
    Make(world, "Close_Button", &listObject).AddComponent<ui::Button>();
    Entity& dailyView = Make(world, "DailyView", &listObject);
    list.listUIPanelDaily = &Make(world, "Content", &dailyView);
    Entity& achiView = Make(world, "AchievementView", &listObject);
    list.listUIPanel = &Make(world, "Content", &achiView);
    list.achievementTemplate = &MakeRow(world, listObject);

    Entity& popupObject = Make(world, "AchievementPopup", &canvas, false);
    auto& popup = popupObject.AddComponent<AchievementUIPopup>();
    popup.animator = &popupObject.AddComponent<engine::Animator>();
    popup.popupTitleText = &MakeLabel(world, "Title", popupObject);
    popup.popupDescriptionText = &MakeLabel(world, "Description", popupObject);
    popup.achievementIconPopup = &MakeImage(world, "Icon", popupObject);
    Make(world, "HideBtn", &popupObject).AddComponent<ui::Button>().OnClick().AddCall(popup, "Hide");
    auto& granter = canvas.AddComponent<AchievementGranter>();
    granter.popup = &popup;
    granter.sound = journal.audiosource;
}

void AchievementToggle::Toggle() {
    if (auto* canvas = JournalCanvas::Instance()) canvas->ToggleAchievementPanel();
}

const engine::CallTable* AchievementToggle::Callables() const {
    static const auto table = engine::CallTable::Of<AchievementToggle>().Add("Toggle", &AchievementToggle::Toggle);
    return &table;
}

void AchievementTester::Update() {
    auto& input = GetWorld().GetInput();
    if (input.KeyPressedThisFrame("Q")) Journal::Increment(1, 1);
    if (input.KeyPressedThisFrame("L")) Journal::Increment(0, 1);
    if (input.KeyPressedThisFrame("P")) {
        auto count = static_cast<int>(Journal::achievementMaster().size());
        for (int id = 0; id < count; ++id) Journal::Increment(id, 1);
    }
    if (input.KeyPressedThisFrame("S")) Journal::Save();
    if (input.KeyPressedThisFrame("R")) {
        GetWorld().GetScenes().LoadScene(GetWorld().GetScenes().ActiveSceneName());
        GetWorld().GetLog().Info("Scene reloaded.");
    }
}

}  // namespace Plaudo
