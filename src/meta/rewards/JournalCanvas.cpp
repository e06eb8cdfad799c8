/*
 * Builds the journal's interface in code and keeps it alive across scene loads. EnsureBuilt makes
 * one canvas holding the list, the popup and the granter, and connects them through handles and
 * through button calls bound by method name. MakeRow builds the row that AchievementUIList later
 * copies for each achievement. AchievementToggle opens or closes the panel through the current
 * canvas, and AchievementTester drives the journal from the keyboard.
 */
#include "meta/rewards/JournalCanvas.h"

#include "meta/rewards/AchievementUIElement.h"
#include "meta/rewards/AchievementUIList.h"
#include "meta/rewards/AchievementUIPopup.h"
#include "meta/rewards/StatTrack.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CallTable.h"
#include "platform/core/Camera.h"
#include "platform/core/Entity.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace Plaudo {

namespace {

namespace ui = engine::ui;
using engine::Entity;

using engine::ui::Object;
using engine::ui::Widget;

// One row: title, description, progress bar and text, reward text, the reward parts, the claim
// button and the claimed mark; a tap on the row goes to AchiClick.
Entity& MakeRow(engine::World& world, Entity& list) {
    // Serves as the template: the list instantiates it and turns each copy active, so changes to
    // the layout here reach all rows.
    Entity& row = Object(world, "AchievementRow", &list.GetTransform(), false);
    auto& element = row.AddComponent<AchievementUIElement>();
    row.AddComponent<ui::Image>();
    // The call is bound by name, so "AchiClick" has to be in the element's call table.
    row.AddComponent<ui::Button>().OnClick().AddCall(element, "AchiClick");
    // These handles point into the template. AchievementUIElement::OnCopied maps them for each
    // copy, so a widget added here needs a line there too.
    element.titleText = &Widget<ui::Label>(row, "Title");
    element.descriptionText = &Widget<ui::Label>(row, "Description");
    element.rewardText = &Widget<ui::Label>(row, "Reward");
    element.iconImage = &Widget<ui::Image>(row, "Icon");
    element.valueBackground = &Widget<ui::Image>(row, "ValueBackground");
    Entity& bar = Object(row, "Progress");
    auto& slider = bar.AddComponent<ui::Slider>();
    slider.SetMinValue(0.0f);
    // The element sets the slider to a percentage and not to the raw value: 3 of 8 arrives as
    // 37.5.
    slider.SetMaxValue(100.0f);
    element.valueSlider = &slider;
    element.sliderBackground = &Widget<ui::Image>(bar, "Background");
    element.sliderFill = &Widget<ui::Image>(bar, "Fill");
    element.valueText = &Widget<ui::Label>(bar, "Value");
    element.iconGold = &Widget<ui::Image>(row, "iconGold");
    element.ValueGold = &Widget<ui::Label>(row, "ValueGold");
    element.iconGem = &Widget<ui::Image>(row, "iconGem");
    element.ValueGem = &Widget<ui::Label>(row, "ValueGem");
    element.iconItem = &Widget<ui::Image>(row, "iconItem");
    element.ValueItem = &Widget<ui::Label>(row, "ValueItem");
    // The claim has its own button and call, apart from the row's tap.
    Entity& claim = Object(row, "ClamBtn");
    auto& claimButton = claim.AddComponent<ui::Button>();
    claimButton.OnClick().AddCall(element, "ClamClick");
    element.ClamBtn = &claimButton;
    element.Clamed = &Object(row, "Clamed");
    return row;
}

// Returns the image because AchievementUIList::Tab recolours it to mark the chosen tab. The label
// goes straight into the list's handle, where Start finds it to set the translated text.
ui::Image& MakeTab(engine::World& world, const char* name, Entity& list, AchievementUIList& ui, const char* method,
                   engine::Handle<ui::Label>& label, const char* labelName) {
    Entity& tab = Object(world, name, &list.GetTransform());
    auto& image = tab.AddComponent<ui::Image>();
    tab.AddComponent<ui::Button>().OnClick().AddCall(ui, method);
    label = &Widget<ui::Label>(tab, labelName);
    return image;
}

}  // namespace

JournalCanvas* JournalCanvas::Instance(engine::World& world) { return engine::WorldInstance<JournalCanvas>::Of(world); }
JournalCanvas* JournalCanvas::Instance() { return engine::WorldInstance<JournalCanvas>::Current(); }

void JournalCanvas::Awake() {
    auto& world = GetWorld();
    // The first canvas is kept. A duplicate destroys its entity and returns before it is marked to
    // survive scene loads.
    if (!engine::WorldInstance<JournalCanvas>::SetIfEmpty(*this)) {
        world.GetLog().Warning(
            "Deleted duplicate instance of Journal. Journal should only be installed in the first scene you load "
            "achievements in and not in a scene that's revisted often.");
        world.Destroy(GetEntity());
        return;
    }
    world.DontDestroyOnLoad(GetEntity());
}

// Also stores a null camera, so a camera from an earlier scene is not kept when the current one
// has none.
void JournalCanvas::UseMainCamera() {
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (camera == nullptr) GetWorld().GetLog().Warning("Journal: the scene has no main camera to draw through");
    worldCamera = camera;
}

void JournalCanvas::ToggleAchievementPanel() {
    if (auto* list = panel.Get()) list->TogglePanel();
    // The sound plays on opening and on closing alike. An empty showsnd means no sound, and a clip
    // that cannot be set is not played.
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
    // With a canvas in place the call does nothing, so it can be repeated.
    if (Instance() != nullptr) return;
    engine::World::BuildScope scope(world);
    Entity& canvas = Object(world, Name, nullptr);
    canvas.AddComponent<StatTrack>();
    auto& journal = canvas.AddComponent<JournalCanvas>();
    journal.audiosource = &canvas.AddComponent<engine::audio::AudioSource>();

    Entity& listObject = Object(canvas, ListName, false);
    auto& list = listObject.AddComponent<AchievementUIList>();
    journal.panel = &list;
    // The list component has to exist before its tabs, which call into it and fill its label
    // handles. The buttons bind TabDaily and TabAchievements because the binding gives just a
    // method name, with no tab number for Tab.
    list.DailyBtn = &MakeTab(world, "DailyBtn", listObject, list, "TabDaily", list.DailyLbl, "DailyLbl");
    list.AchiveBtn = &MakeTab(world, "AchiveBtn", listObject, list, "TabAchievements", list.AchieLbl, "AchieLbl");
    list.ProgressLbl = &Widget<ui::Label>(listObject, "ProgressLbl");
    // Gets no call here: AchievementUIList::Start finds it by this name and connects ClosePanel.
    Object(listObject, "Close_Button").AddComponent<ui::Button>();
    // The extra level around "Content" matters, because Tab switches the container's parent. With
    // "Content" directly under the list object, choosing the other tab would hide the entire list.
    Entity& dailyView = Object(listObject, "DailyView");
    list.listUIPanelDaily = &Object(dailyView, "Content");
    Entity& achiView = Object(listObject, "AchievementView");
    list.listUIPanel = &Object(achiView, "Content");
    // Placed under the list object and not in a "Content", whose children are destroyed on each
    // rebuild.
    list.achievementTemplate = &MakeRow(world, listObject);

    Entity& popupObject = Object(canvas, "AchievementPopup", false);
    auto& popup = popupObject.AddComponent<AchievementUIPopup>();
    popup.animator = &popupObject.AddComponent<engine::Animator>();
    popup.popupTitleText = &Widget<ui::Label>(popupObject, "Title");
    popup.popupDescriptionText = &Widget<ui::Label>(popupObject, "Description");
    popup.achievementIconPopup = &Widget<ui::Image>(popupObject, "Icon");
    Object(popupObject, "HideBtn").AddComponent<ui::Button>().OnClick().AddCall(popup, "Hide");
    // Sits on the canvas and not on the popup, so it can hear a grant while the popup is hidden.
    auto& granter = canvas.AddComponent<AchievementGranter>();
    granter.popup = &popup;
    granter.sound = journal.audiosource;
}

void AchievementToggle::Toggle() {
    // Looks the canvas up on each call, so a toggle in a newly loaded scene reaches the canvas
    // that survived; without one nothing happens.
    if (auto* canvas = JournalCanvas::Instance(GetWorld())) canvas->ToggleAchievementPanel();
}

const engine::CallTable* AchievementToggle::Callables() const {
    static const auto table = engine::CallTable::Of<AchievementToggle>().Add("Toggle", &AchievementToggle::Toggle);
    return &table;
}

void AchievementTester::Update() {
    auto& input = GetWorld().GetInput();
    // Q adds 1 to achievement 1 and L adds 1 to achievement 0, once for each key press.
    if (input.KeyPressedThisFrame("Q")) Journal::Increment(1, 1);
    if (input.KeyPressedThisFrame("L")) Journal::Increment(0, 1);
    if (input.KeyPressedThisFrame("P")) {
        auto count = static_cast<int>(Journal::achievementMaster().size());
        // Treats the ids as running from 0 to the registry's size less one: with three entries it
        // increments 0, 1 and 2.
        for (int id = 0; id < count; ++id) Journal::Increment(id, 1);
    }
    if (input.KeyPressedThisFrame("S")) Journal::Save();
    if (input.KeyPressedThisFrame("R")) {
        // Reloads the active scene. The journal canvas stays, since its Awake marked it to survive
        // loads.
        GetWorld().GetScenes().LoadScene(GetWorld().GetScenes().ActiveSceneName());
        GetWorld().GetLog().Info("Scene reloaded.");
    }
}

}  // namespace Plaudo
