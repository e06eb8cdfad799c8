#include "UiTestSupport.h"

#include "platform/ui/CombatText.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PageSnap.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiMath.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::Entity;
using engine::World;
using namespace engine::ui;
using testing::ElementsAre;
using uitest::Element;

namespace {

void RunFor(World& world, float seconds, float dt = 0.02f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
}

TEST(Tweens, MoveEasesOnTheGameClockAndCompletesOnce) {
    World world;
    Entity& e = world.CreateEntity("coin");
    int done = 0;
    TweenOptions options;
    options.Easing = Ease::InQuad;
    options.OnComplete = [&] { ++done; };
    Tweens::Of(world).MoveTo(e, {10, 0, 0}, 1.0f, options);
    world.Step(0.5f);
    EXPECT_NEAR(e.GetTransform().Position().x, 2.5f, 1e-4);  // 10 x 0.5^2
    world.GetTime().SetTimeScale(0.0f);
    world.Step(5.0f);
    EXPECT_NEAR(e.GetTransform().Position().x, 2.5f, 1e-4);
    world.GetTime().SetTimeScale(1.0f);
    world.Step(0.6f);
    world.Step(0.1f);
    EXPECT_EQ(e.GetTransform().Position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::Of(world).Count(), 0);
}

TEST(Tweens, CurveEasingDelayAndUnscaledClock) {
    World world;
    Entity& e = world.CreateEntity("hand");
    TweenOptions options;
    options.Delay = 0.5f;
    options.IgnoreTimeScale = true;
    options.Curve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});  // there by half time
    world.GetTime().SetTimeScale(0.0f);
    Tweens::Of(world).ScaleTo(e, {3, 3, 3}, 1.0f, options);
    world.Step(0.5f);
    EXPECT_EQ(e.GetTransform().LocalScale(), glm::vec3(1));
    world.Step(0.5f);
    EXPECT_NEAR(e.GetTransform().LocalScale().x, 3.0f, 1e-4);
}

TEST(Tweens, ANewTweenOfAKindReplacesTheRunningOneWhichNeverCompletes) {
    World world;
    Entity& hand = world.CreateEntity("hand");
    int completed = 0;
    TweenOptions options;
    options.OnComplete = [&] { ++completed; };
    auto& tweens = Tweens::Of(world);
    for (int i = 0; i < 10; ++i) {
        tweens.RotateTo(hand, {0, 0, 10.0f * i}, 0.5f, options);
        world.Step(0.1f);
    }
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.CountOn(hand), 1);
    tweens.ScaleTo(hand, {2, 2, 2}, 1.0f, options);
    EXPECT_EQ(tweens.CountOn(hand), 2);
    EXPECT_EQ(tweens.Kill(hand), 2);
    RunFor(world, 1.0f);
    EXPECT_EQ(completed, 0);
}

TEST(Tweens, FastRotationTakesTheShortWayRoundOnceAndLandsOnTheAngle) {
    World world;
    Entity& wheel = world.CreateEntity("wheel");
    float landing = 100.0f;
    TweenOptions options;
    options.Rotation = RotateMode::Fast;
    Tweens::Of(world).RotateTo(wheel, {0, 0, -3600.0f + landing}, 5.0f, options);
    world.Step(2.5f);
    // Half way through a turn of landing - 3240 degrees.
    float half = 0.5f * (landing - 3240.0f);
    EXPECT_NEAR(std::fmod(wheel.GetTransform().LocalEulerAngles().z - half + 7200.0f, 360.0f), 0.0f, 0.05f);
    world.Step(2.6f);
    EXPECT_NEAR(wheel.GetTransform().LocalEulerAngles().z, landing, 0.01f);
}

TEST(Tweens, PathGoesThroughEveryPointAndPunchReturnsToRest) {
    World world;
    Entity& piece = world.CreateEntity("piece");
    std::vector<glm::vec3> points{{0, 10, 0}, {10, 10, 0}, {10, 0, 5}, {20, 0, 0}};
    bool arrived = false;
    TweenOptions options;
    options.OnComplete = [&] { arrived = true; };
    Tweens::Of(world).MovePath(piece, points, 1.0f, options);
    float nearest[4] = {1e9f, 1e9f, 1e9f, 1e9f};
    for (int i = 0; i < 120 && !arrived; ++i) {
        world.Step(0.01f);
        for (int p = 0; p < 4; ++p) nearest[p] = std::min(nearest[p], glm::length(piece.GetTransform().Position() - points[p]));
    }
    EXPECT_TRUE(arrived);
    for (float d : nearest) EXPECT_LT(d, 0.5f);
    EXPECT_EQ(piece.GetTransform().Position(), points.back());

    Entity& clock = world.CreateEntity("clock");
    Tweens::Of(world).PunchScale(clock, {0.1f, 0.1f, 0}, 0.7f);
    world.Step(0.05f);
    EXPECT_NE(clock.GetTransform().LocalScale(), glm::vec3(1));
    RunFor(world, 0.7f);
    EXPECT_EQ(clock.GetTransform().LocalScale(), glm::vec3(1));
}

TEST(Tweens, DestroyedTargetEndsSilentlyAndAThrowingCompletionIsLogged) {
    World world;
    uitest::LogCapture log(world);
    Entity& gone = world.CreateEntity("gone");
    Entity& stays = world.CreateEntity("stays");
    int completed = 0;
    TweenOptions throwing;
    throwing.OnComplete = [] { throw std::runtime_error("done badly"); };
    TweenOptions counting;
    counting.OnComplete = [&] { ++completed; };
    Tweens::Of(world).MoveTo(gone, {1, 1, 1}, 0.1f, counting);
    Tweens::Of(world).MoveTo(stays, {1, 1, 1}, 0.1f, throwing);
    world.Destroy(gone);
    RunFor(world, 0.2f);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(log.Contains("done badly"));
}

struct SlideFixture {
    World world;
    Entity* bubble;
    PanelSlide* slide;
    SlideFixture() {
        PanelSlide::Settings(world) = {4.0f, false};  // as the client sets it up
        World::BuildScope build(world);
        bubble = &Element(world, "bubble", nullptr, {200, 300});
        slide = &bubble->AddComponent<PanelSlide>();
        slide->SetDuration(1.0f);
        slide->SetFrom(SlideFrom::Left);
    }
    glm::vec2 At() const { return bubble->GetComponent<RectTransform>()->AnchoredPosition(); }
};

TEST(PanelSlide, MovesInFromTheLeftEdgeInDurationOverSpeedEvenWhilePaused) {
    SlideFixture f;
    EXPECT_EQ(f.At(), glm::vec2(200, 300));  // automatic animation is off: it stands still
    int in = 0;
    f.slide->OnMovedIn().AddListener([&] { ++in; });
    f.world.GetTime().SetTimeScale(0.0f);
    f.slide->MoveIn();
    EXPECT_EQ(f.At(), glm::vec2(200 - 1280, 300));
    f.world.Step(0.1f);
    EXPECT_GT(f.At().x, 200 - 1280);
    EXPECT_LT(f.At().x, 200);
    EXPECT_TRUE(f.slide->IsMoving());
    f.world.Step(0.16f);  // 1 s / speed 4 = 0.25 s
    EXPECT_EQ(f.At(), glm::vec2(200, 300));
    EXPECT_EQ(in, 1);
    EXPECT_FALSE(f.slide->IsMoving());
}

TEST(PanelSlide, MovementOffJumpsAndMoveOutGoesToTheStartPosition) {
    SlideFixture f;
    f.slide->SetFrom(SlideFrom::Custom);
    f.slide->SetCustomStart({0, -500});
    f.slide->SetDeactivateWhenOut(true);
    f.slide->SetMovementEnabled(false);
    f.slide->MoveIn();
    EXPECT_EQ(f.At(), glm::vec2(200, 300));  // stands in its slot at once
    f.slide->SetMovementEnabled(true);
    f.slide->MoveOut();
    RunFor(f.world, 0.3f);
    EXPECT_EQ(f.At(), glm::vec2(0, -500));
    EXPECT_FALSE(f.bubble->ActiveSelf());
    EXPECT_FALSE(f.slide->IsIn());
}

TEST(PanelSlide, AutomaticAnimationSlidesInWhenEnabled) {
    World world;
    PanelSlide::Settings(world).AutoAnimate = true;
    Entity& panel = Element(world, "panel", nullptr, {0, 0});
    panel.SetActive(false);
    panel.AddComponent<PanelSlide>().SetFrom(SlideFrom::Top);
    panel.SetActive(true);
    EXPECT_EQ(panel.GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(0, 720));
    RunFor(world, 1.05f);
    EXPECT_EQ(panel.GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(0, 0));
}

// A strip of five pages of 400 in a viewport of 400.
struct Strip {
    World world;
    Entity* strip;
    ScrollView* view;
    PageSnap* snap;
    Strip() {
        World::BuildScope build(world);
        strip = &Element(world, "HorScreen", nullptr, {640, 360}, {400, 300});
        strip->AddComponent<Image>();
        Entity& content = Element(world, "Content", &strip->GetTransform(), {800, 0}, {2000, 300});
        for (int i = 0; i < 5; ++i) Element(world, "Page" + std::to_string(i), &content.GetTransform());
        view = &strip->AddComponent<ScrollView>();
        view->SetContent(content.GetComponent<RectTransform>());
        view->SetVertical(false);
        snap = &strip->AddComponent<PageSnap>();
        snap->SetStartingPage(2);
    }
};

TEST(PageSnap, StartsOnItsPageAndGoesSmoothlyToAnother) {
    Strip s;
    s.world.Step(0.02f);
    EXPECT_EQ(s.snap->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(s.view->HorizontalNormalizedPosition(), 0.5f);
    std::vector<int> asked, changed;
    s.snap->OnGoToPage().AddListener([&](int p) { asked.push_back(p); });
    s.snap->OnPageChanged().AddListener([&](int p) { changed.push_back(p); });
    s.snap->GoToPage(0);
    s.world.Step(0.02f);
    float partway = s.view->HorizontalNormalizedPosition();
    EXPECT_GT(partway, 0.0f);
    EXPECT_LT(partway, 0.5f);
    RunFor(s.world, 2.0f);
    EXPECT_EQ(s.view->HorizontalNormalizedPosition(), 0.0f);
    EXPECT_EQ(s.snap->CurrentPage(), 0);
    s.snap->GoToPage(9);  // clamped
    RunFor(s.world, 2.0f);
    EXPECT_EQ(s.snap->CurrentPage(), 4);
    EXPECT_THAT(asked, ElementsAre(0, 4));
    EXPECT_THAT(changed, ElementsAre(0, 4));
}

TEST(PageSnap, DragEndSnapsToTheNearestPageAndAFastSwipeTurnsOnePage) {
    Strip s;
    s.world.Step(0.02f);
    // A slow drag of 120 to the left: from page 2 (0.5) to 0.5 + 120/1600, nearest page 2.
    auto& input = s.world.GetInput();
    using engine::InputEvent;
    using engine::InputEventKind;
    auto swipe = [&](float frame) {
        input.Push(InputEvent::Pointer(InputEventKind::PointerDown, {640, 360}));
        input.Push(InputEvent::Pointer(InputEventKind::DragBegin, {640, 360}));
        s.world.Step(0.02f);
        InputEvent drag = InputEvent::Pointer(InputEventKind::Drag, {520, 360});
        drag.Delta = {-120, 0};
        input.Push(drag);
        s.world.Step(frame);
        input.Push(InputEvent::Pointer(InputEventKind::PointerUp, {520, 360}));
        s.world.Step(0.02f);
    };
    swipe(0.5f);
    RunFor(s.world, 2.0f);
    EXPECT_EQ(s.snap->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(s.view->HorizontalNormalizedPosition(), 0.5f);

    // The same drag within a short time is a fast swipe: the next page.
    swipe(0.05f);
    RunFor(s.world, 2.0f);
    EXPECT_EQ(s.snap->CurrentPage(), 3);
}

TEST(PageSnap, DisabledSnapperHoldsStillAndCarriesOutTheMoveOnceEnabled) {
    Strip s;
    s.world.Step(0.02f);
    s.snap->SetEnabled(false);
    s.snap->GoToPage(4);
    RunFor(s.world, 1.0f);
    EXPECT_EQ(s.snap->CurrentPage(), 2);
    s.snap->SetEnabled(true);
    RunFor(s.world, 2.0f);
    EXPECT_EQ(s.snap->CurrentPage(), 4);
}

TEST(ScrollView, NormalisedPositionsMoveTheContentAndItSpringsBackInsideItsBounds) {
    World world;
    Entity& view = Element(world, "Scroll", nullptr, {0, 0}, {200, 200});
    view.AddComponent<Image>();
    Entity& content = Element(world, "Content", &view.GetTransform(), {0, 0}, {200, 1000});
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.SetContent(content.GetComponent<RectTransform>());
    scroll.SetHorizontal(false);
    scroll.SetVerticalNormalizedPosition(1.0f);  // top
    EXPECT_EQ(content.GetComponent<RectTransform>()->AnchoredPosition().y, -400.0f);
    EXPECT_EQ(scroll.HorizontalNormalizedPosition(), 0.0f);  // fits: does not scroll
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.25f);

    // Dragged past the top, it springs back in about its elasticity.
    scroll.SetVerticalNormalizedPosition(1.0f);
    PushDrag(world, view, {0, -100});
    world.Step(0.02f);
    EXPECT_GT(scroll.VerticalNormalizedPosition(), 1.0f);
    RunFor(world, 1.0f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-3);
}

TEST(UiMath, SmoothDampReachesTheTargetWithoutOvershoot) {
    float v = 0.0f;
    float x = 0.0f;
    float last = 0.0f;
    for (int i = 0; i < 200; ++i) {
        x = SmoothDamp(x, 148.0f, v, 0.5f, 0.02f);
        EXPECT_GE(x, last);
        EXPECT_LE(x, 148.0f);
        last = x;
    }
    EXPECT_NEAR(x, 148.0f, 0.5f);
}

TEST(CombatText, DriftsFadesAndIsGoneAfterItsLife) {
    World world;
    auto& texts = CombatText::Of(world);
    CombatTextSpec spec;
    spec.Text = "- 25";
    spec.Color = {1, 0, 0, 1};
    spec.BoundsCenter = {0, 1, 0};
    spec.BoundsSize = {1, 2, 1};
    spec.Speed = 10;
    spec.Motion = 1;  // right and down
    spec.VerticalAcceleration = -3;
    spec.ScaleFactor = 4;
    texts.Show(spec);
    ASSERT_EQ(texts.Live().size(), 1u);
    EXPECT_EQ(texts.Live()[0].Position, glm::vec3(0, 2, 0));
    world.Step(0.5f);
    ASSERT_EQ(texts.Live().size(), 1u);
    EXPECT_GT(texts.Live()[0].Position.x, 0.0f);
    EXPECT_LT(texts.Live()[0].Position.y, 2.0f);
    EXPECT_NEAR(texts.Live()[0].Alpha, 0.5f, 1e-4);
    world.Step(0.5f);
    EXPECT_TRUE(texts.Live().empty());
}

}  // namespace
