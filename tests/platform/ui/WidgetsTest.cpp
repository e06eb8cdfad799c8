#include "UiTestSupport.h"

#include "platform/core/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using engine::Entity;
using engine::InputEvent;
using engine::InputEventKind;
using engine::World;
using namespace engine::ui;
using testing::ElementsAre;
using uitest::Element;

namespace {

// A small screen: a title, a coin counter with an icon, an OK button whose handler writes the
// title, and a name field.
struct SmallScreen {
    explicit SmallScreen(World& world) {
        World::BuildScope build(world);
        Entity& canvas = Element(world, "Canvas", nullptr, {640, 360}, {1280, 720});
        Entity& panel = Element(world, "Panel", &canvas.GetTransform(), {0, 0}, {600, 400});
        Element(world, "Title", &panel.GetTransform(), {0, 150}).AddComponent<Label>("Welcome");
        Entity& icon = Element(world, "CoinIcon", &panel.GetTransform(), {-100, 80});
        icon.AddComponent<Image>().SetColor(colors::Yellow);
        Entity& ok = Element(world, "Ok", &panel.GetTransform(), {0, -150});
        ok.AddComponent<Image>();
        okButton = &ok.AddComponent<Button>();
        Entity& field = Element(world, "Name", &panel.GetTransform(), {0, 0}, {300, 40});
        field.AddComponent<Image>();
        name = &field.AddComponent<InputField>();
        name->SetCharacterLimit(5);
    }
    Button* okButton;
    InputField* name;
};

TEST(Widgets, ScreenIsFoundByNameReadAndPressedThroughTheInputQueue) {
    World world;
    SmallScreen screen(world);
    int clicks = 0;
    screen.okButton->OnClick().AddListener([&] {
        ++clicks;
        world.Find("Canvas/Panel/Title")->GetComponent<Label>()->SetText("Pressed");
    });

    auto* title = world.Find("Title")->GetComponent<Label>();
    EXPECT_EQ(title->Text(), "Welcome");
    EXPECT_EQ(world.Find("Canvas/Panel/CoinIcon")->GetComponent<Image>()->Color(), colors::Yellow);

    ASSERT_TRUE(PushClick(world, "Canvas/Panel/Ok"));
    EXPECT_EQ(clicks, 0);  // delivered at the next frame's input step
    world.Step(0.016f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(title->Text(), "Pressed");

    // By position: the pointer goes down and up over the button's rectangle.
    glm::vec2 at = world.Find("Ok")->GetComponent<RectTransform>()->ScreenRect().Center();
    EXPECT_EQ(at, glm::vec2(640, 210));
    world.GetInput().Push(InputEvent::Pointer(InputEventKind::PointerDown, at));
    world.GetInput().Push(InputEvent::Pointer(InputEventKind::PointerUp, at));
    world.Step(0.016f);
    EXPECT_EQ(clicks, 2);

    EXPECT_FALSE(PushClick(world, "Canvas/Panel/Missing"));
}

TEST(Widgets, ButtonIgnoresPressesWhileNotInteractableHiddenOrInADisabledGroup) {
    World world;
    SmallScreen screen(world);
    int clicks = 0;
    screen.okButton->OnClick().AddListener([&] { ++clicks; });
    Entity& ok = *world.Find("Ok");

    screen.okButton->SetInteractable(false);
    PushClick(world, ok);
    world.Step(0.016f);
    EXPECT_FALSE(screen.okButton->Press());
    screen.okButton->SetInteractable(true);

    auto& group = world.Find("Panel")->AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    PushClick(world, ok);
    world.Step(0.016f);
    group.SetInteractable(true);
    group.SetAlpha(2.0f);
    EXPECT_EQ(group.Alpha(), 1.0f);

    ok.SetActive(false);
    PushClick(world, ok);
    world.Step(0.016f);
    EXPECT_EQ(clicks, 0);

    ok.SetActive(true);
    EXPECT_TRUE(screen.okButton->Press());
    EXPECT_EQ(clicks, 1);
    screen.okButton->OnClick().RemoveAllListeners();
    PushClick(world, ok);
    world.Step(0.016f);
    EXPECT_EQ(clicks, 1);
}

TEST(Widgets, PressMovedOffTheButtonBeforeReleaseIsNoClickAndAThrowingListenerIsLogged) {
    World world;
    uitest::LogCapture log(world);
    SmallScreen screen(world);
    int clicks = 0;
    screen.okButton->OnClick().AddListener([] { throw std::runtime_error("boom"); });
    screen.okButton->OnClick().AddListener([&] { ++clicks; });
    glm::vec2 at = world.Find("Ok")->GetComponent<RectTransform>()->ScreenRect().Center();
    world.GetInput().Push(InputEvent::Pointer(InputEventKind::PointerDown, at));
    world.GetInput().Push(InputEvent::Pointer(InputEventKind::PointerUp, at + glm::vec2(0, 500)));
    world.Step(0.016f);
    EXPECT_EQ(clicks, 0);
    PushClick(world, *world.Find("Ok"));
    world.Step(0.016f);
    EXPECT_EQ(clicks, 1);  // the listener after the throwing one still ran
    EXPECT_TRUE(log.Contains("boom"));
}

TEST(Widgets, ClickByNameCallsTheBoundMethodAndACopyKeepsTheBinding) {
    struct Screen : engine::Component {
        int okCount = 0;
        void Ok_click() { ++okCount; }
        const engine::CallTable* Callables() const override {
            static const auto table = engine::CallTable::Of<Screen>().Add("Ok_click", &Screen::Ok_click);
            return &table;
        }
        Screen() = default;
        Screen(const Screen& o) : Component(o) {}
    };
    World world;
    Entity& root = Element(world, "Box");
    auto& owner = root.AddComponent<Screen>();
    Entity& ok = Element(world, "Ok", &root.GetTransform());
    ok.AddComponent<Button>().OnClick().AddCall(owner, "Ok_click");
    Entity* copy = world.Instantiate(root);
    ASSERT_NE(copy, nullptr);
    PushClick(world, *copy->Find("Ok"));
    world.Step(0.016f);
    EXPECT_EQ(owner.okCount, 0);
    EXPECT_EQ(copy->GetComponent<Screen>()->okCount, 1);
}

TEST(Widgets, PointerEnterExitDownUpAndDragReachTheObjectUnderThePointer) {
    World world;
    Entity& card = Element(world, "card1", nullptr, {100, 100});
    card.AddComponent<Image>();
    auto& trigger = card.AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger.Enter.AddListener([&](const PointerEventData&) { seen.push_back("enter"); });
    trigger.Exit.AddListener([&](const PointerEventData&) { seen.push_back("exit"); });
    trigger.Down.AddListener([&](const PointerEventData&) { seen.push_back("down"); });
    trigger.Up.AddListener([&](const PointerEventData&) { seen.push_back("up"); });
    trigger.BeginDrag.AddListener([&](const PointerEventData&) { seen.push_back("begin"); });
    trigger.Drag.AddListener([&](const PointerEventData& d) { seen.push_back("drag " + std::to_string(int(d.Delta.x))); });
    trigger.EndDrag.AddListener([&](const PointerEventData&) { seen.push_back("end"); });
    trigger.Click.AddListener([&](const PointerEventData&) { seen.push_back("click"); });

    auto& input = world.GetInput();
    input.Push(InputEvent::Pointer(InputEventKind::PointerMove, {100, 100}));
    input.Push(InputEvent::Pointer(InputEventKind::PointerMove, {105, 100}));
    input.Push(InputEvent::Pointer(InputEventKind::PointerMove, {500, 500}));
    world.Step(0.016f);
    EXPECT_THAT(seen, ElementsAre("enter", "exit"));
    seen.clear();

    PushDrag(world, card, {7, 0}, 2);
    world.Step(0.016f);
    // A drag takes the click away.
    EXPECT_THAT(seen, ElementsAre("enter", "down", "begin", "drag 7", "drag 7", "end", "up"));
}

TEST(Widgets, UiTakesTheEventSoLaterHandlersDoNotSeeIt) {
    World world;
    Element(world, "Button", nullptr, {100, 100}).AddComponent<Image>();
    int seenBehind = 0;
    world.GetInput().AddHandler("3d", 0, [&](const InputEvent&) {
        ++seenBehind;
        return false;
    });
    world.GetInput().Push(InputEvent::Pointer(InputEventKind::PointerDown, {100, 100}));
    world.GetInput().Push(InputEvent::Pointer(InputEventKind::PointerDown, {900, 600}));
    world.Step(0.016f);
    EXPECT_EQ(seenBehind, 1);
    EXPECT_EQ(EventSystem::Of(world).Raycast({100, 100}), world.Find("Button"));
}

// A rectangle that floats in the scene is found where the main camera sees it, and nowhere
// without a camera or behind it.
TEST(Widgets, AWorldSpaceRectangleIsHitWhereTheMainCameraSeesIt) {
    World world;
    World::Scope scope(world);
    engine::ScreenSize::Of(world) = {1000, 2000};
    Entity& icon = Element(world, "icon", nullptr, {0, 0}, {100, 100});
    icon.GetComponent<engine::ui::RectTransform>()->SetWorldSpace(true);
    icon.GetTransform().SetPosition({2.0f, 0.0f, 3.0f});
    icon.GetTransform().SetLocalScale({0.01f, 0.01f, 1.0f});
    icon.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // lying face up
    icon.AddComponent<Image>();
    EXPECT_EQ(EventSystem::Of(world).Raycast({500, 1000}), nullptr) << "no camera";
    Entity& eye = world.CreateEntity("cam");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 10, 0});
    eye.GetTransform().SetEulerAngles({90, 0, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    const glm::vec3 centre = camera.WorldToScreenPoint({2.0f, 0.0f, 3.0f});
    const engine::ui::Rect rect = icon.GetComponent<engine::ui::RectTransform>()->ScreenRect();
    EXPECT_NEAR(rect.Center().x, centre.x, 0.5f);
    EXPECT_NEAR(rect.Center().y, centre.y, 0.5f);
    EXPECT_GT(rect.Size().x, 1.0f);
    EXPECT_EQ(EventSystem::Of(world).Raycast({centre.x, centre.y}), &icon);
    EXPECT_EQ(EventSystem::Of(world).Raycast({centre.x + rect.Size().x, centre.y}), nullptr);
    icon.GetTransform().SetPosition({2.0f, 20.0f, 3.0f});  // above the camera, out of its view
    EXPECT_EQ(EventSystem::Of(world).Raycast({centre.x, centre.y}), nullptr);
}

TEST(Widgets, LabelShowsTextWithoutRichTextTagsAndEstimatesItsHeight) {
    World world;
    auto& label = Element(world, "L", nullptr, {0, 0}, {70, 20}).AddComponent<Label>("<color=red>-</color> <b>25</b>");
    EXPECT_EQ(label.ShownText(), "- 25");
    label.SetRichText(false);
    EXPECT_EQ(label.ShownText(), "<color=red>-</color> <b>25</b>");
    label.SetText("a < b");
    EXPECT_EQ(StripRichText(label.Text()), "a < b");
    label.SetFontSize(10);  // 5 per character, 14 per line of 70
    label.SetText("0123456789012345\nx");
    EXPECT_EQ(label.LineCount(), 3);
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 3 * 10 * 1.15f);
}

TEST(Widgets, ImageTakesSpritesByNameAndClampsItsFill) {
    World world;
    uitest::LogCapture log(world);
    auto& image = Element(world, "Img").AddComponent<Image>();
    EXPECT_FALSE(image.SetSprite("cards/does-not-exist"));
    EXPECT_FALSE(image.GetSprite().has_value());
    EXPECT_TRUE(log.Contains("no sprite"));
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-0.5f);
    EXPECT_EQ(image.FillAmount(), 0.0f);
}

TEST(Widgets, ToggleGroupKeepsOneOnAndNotifiesBoth) {
    World world;
    auto& group = world.CreateEntity("Tabs").AddComponent<ToggleGroup>();
    std::vector<std::string> seen;
    Toggle* toggles[3];
    for (int i = 0; i < 3; ++i) {
        Entity& e = Element(world, "Tab" + std::to_string(i), nullptr, {100.0f + 200.0f * i, 100});
        e.AddComponent<Image>();
        toggles[i] = &e.AddComponent<Toggle>();
        toggles[i]->SetIsOnWithoutNotify(i == 0);
        toggles[i]->SetGroup(&group);
        toggles[i]->OnValueChanged().AddListener([&seen, i](bool on) { seen.push_back(std::to_string(i) + (on ? "on" : "off")); });
    }
    PushClick(world, "Tab2");
    world.Step(0.016f);
    EXPECT_THAT(seen, ElementsAre("0off", "2on"));
    seen.clear();
    PushClick(world, "Tab2");  // the one on stays on in a group without switch-off
    world.Step(0.016f);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_THAT(group.ActiveToggles(), ElementsAre(toggles[2]));
    group.SetAllowSwitchOff(true);
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST(Widgets, SliderClampsRoundsAndNotifiesOnlyOnChange) {
    World world;
    auto& slider = world.CreateEntity("Volume").AddComponent<Slider>();
    slider.SetMinValue(-80);
    slider.SetMaxValue(20);
    std::vector<float> seen;
    slider.OnValueChanged().AddListener([&](float v) { seen.push_back(v); });
    slider.SetValue(0.0f);  // already 0: nothing
    slider.SetValue(50.0f);
    slider.SetValue(20.0f);
    slider.SetWholeNumbers(true);
    slider.SetValue(-10.4f);
    slider.SetValueWithoutNotify(-80.0f);
    EXPECT_THAT(seen, ElementsAre(20.0f, -10.0f));
    EXPECT_EQ(slider.NormalizedValue(), 0.0f);
}

TEST(Widgets, InputFieldTypesWhenFocusedLimitsCharactersAndSubmitsOnReturn) {
    World world;
    SmallScreen screen(world);
    std::vector<std::string> changes, submits, ends;
    screen.name->OnValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });
    screen.name->OnSubmit().AddListener([&](const std::string& t) { submits.push_back(t); });
    screen.name->OnEndEdit().AddListener([&](const std::string& t) { ends.push_back(t); });
    auto& input = world.GetInput();
    input.Push(InputEvent::KeyEvent(InputEventKind::KeyDown, "x"));  // not focused: ignored
    world.Step(0.016f);
    PushClick(world, "Name");
    for (const char* key : {"h", "é", "Backspace", "l", "l", "o", "!", "?"}) input.Push(InputEvent::KeyEvent(InputEventKind::KeyDown, key));
    world.Step(0.016f);
    EXPECT_TRUE(screen.name->IsFocused());
    EXPECT_EQ(screen.name->Text(), "hllo!");  // five characters at most
    input.Push(InputEvent::KeyEvent(InputEventKind::KeyDown, "Return"));
    world.Step(0.016f);
    EXPECT_FALSE(screen.name->IsFocused());
    EXPECT_THAT(submits, ElementsAre("hllo!"));
    EXPECT_THAT(ends, ElementsAre("hllo!"));
    EXPECT_THAT(changes, ElementsAre("h", "hé", "h", "hl", "hll", "hllo", "hllo!"));

    screen.name->SetText("ĐĐĐĐĐĐĐ");
    EXPECT_EQ(screen.name->Text(), "ĐĐĐĐĐ");
    // Pressing elsewhere ends an edit.
    screen.name->ActivateInputField();
    PushClick(world, "Ok");
    world.Step(0.016f);
    EXPECT_FALSE(screen.name->IsFocused());
    EXPECT_EQ(ends.size(), 2u);
}

TEST(Widgets, DropdownValueFromCodeFiresTheChangeAndShowsTheCaption) {
    World world;
    Entity& e = Element(world, "Lang");
    e.AddComponent<Image>();
    auto& caption = Element(world, "Label", &e.GetTransform()).AddComponent<Label>();
    auto& dropdown = e.AddComponent<Dropdown>();
    dropdown.SetCaptionText(&caption);
    dropdown.AddOptions(std::vector<std::string>{"English", "Tiếng Việt"});
    EXPECT_EQ(caption.Text(), "English");
    std::vector<int> seen;
    dropdown.OnValueChanged().AddListener([&](int v) { seen.push_back(v); });
    dropdown.SetValue(1);
    dropdown.SetValue(1);
    dropdown.SetValue(7);  // kept inside the options
    EXPECT_EQ(caption.Text(), "Tiếng Việt");
    PushClick(world, e);
    world.Step(0.016f);
    EXPECT_TRUE(dropdown.IsExpanded());
    dropdown.Pick(0);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_THAT(seen, ElementsAre(1, 0));
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(caption.Text(), "");
}

TEST(Widgets, GridLayoutPlacesCellsRowByRow) {
    World world;
    Entity& grid = Element(world, "Grid", nullptr, {0, 0}, {310, 300});
    auto& layout = grid.AddComponent<GridLayout>();
    layout.SetCellSize({100, 50});
    layout.SetSpacing({10, 5});
    for (int i = 0; i < 4; ++i) Element(world, "c" + std::to_string(i), &grid.GetTransform());
    glm::vec2 size = layout.Layout();
    EXPECT_EQ(layout.Columns(), 2);  // 310 holds two cells of 100 with 10 between, not three
    EXPECT_EQ(size, glm::vec2(210, 105));
    EXPECT_EQ(grid.Find("c0")->GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(-105, 125));
    EXPECT_EQ(grid.Find("c3")->GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(5, 70));
    EXPECT_EQ(grid.Find("c3")->GetComponent<RectTransform>()->SizeDelta(), glm::vec2(100, 50));
}

}  // namespace
