/*
 * Small UI and scene components are driven here by stepping a World by hand with chosen frame
 * times, then reading the state they leave behind. Components are wired through their public
 * fields before the first Step, since much of their setup shows its effect only once a frame has
 * run. The ScrollRectSnap, LoadingAnim and SceneBits tests own their World, while the SceneHelpers
 * tests take world_ and the data manager from the client state fixture. Loops that wait for a
 * result are bounded in frames, so a component that never reacts fails an expectation instead of
 * hanging the run.
 */
#include "model/state/ClientStateFixture.h"

#include "model/ui/Blue_CameraControll.h"
#include "model/ui/DisplayFPS.h"
#include "model/ui/LoadingAnim.h"
#include "model/ui/ParticleScaler2.h"
#include "model/ui/ScrollRectSnap.h"
#include "model/ui/SelfDestruct.h"
#include "model/ui/TestPlayAnimUI.h"
#include "model/ui/loadscene.h"
#include "model/ui/roatetest.h"
#include "model/ui/rotatesecond.h"
#include "model/ui/testEventAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TrailRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneLoader.h"
#include "platform/ui/ScreenOrientation.h"
#include "platform/ui/ScrollView.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

using engine::Entity;
using engine::World;
using testing::ElementsAre;
using testing::ElementsAreArray;

TEST(ScrollRectSnap, FindNearestTakesTheFirstOfEqualsAndZeroForNoPoints) {
    // The points and the tie positions are exact in binary, so 0.125 and 0.375 really lie halfway
    // between two points and the lower index must win. -3 and 2 lie outside the range and resolve
    // to the end points.
    const std::vector<float> five{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    const std::pair<float, int> cases[] = {{0.6f, 2}, {0.125f, 0}, {-3.0f, 0}, {0.9f, 4}, {2.0f, 4}, {0.375f, 1}};
    for (auto [position, index] : cases) EXPECT_EQ(ScrollRectSnap::FindNearest(position, five), index) << position;
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.5f, {}), 0);
}

// A horizontal view whose content is wider than the view, with a snapper of `screens` points.
struct SnapStrip {
    // Declared before scope because members are initialised in this order and destroyed in
    // reverse, so the scope never outlives its world.
    World world;
    World::Scope scope{world};
    engine::ui::ScrollView* view;
    ScrollRectSnap* snap;
    explicit SnapStrip(int screens, float elasticity) {
        World::BuildScope build(world);
        auto& strip = world.CreateEntity("Strip");
        engine::ui::RectOf(strip).SetSizeDelta({400, 300});
        auto& content = world.CreateEntity("Content", &strip.GetTransform());
        // Content of 2000 in a view of 400 leaves 1600 to scroll, so with five screens each step
        // of 0.25 is 400, one full view width.
        engine::ui::RectOf(content).SetSizeDelta({2000, 300});
        view = &strip.AddComponent<engine::ui::ScrollView>();
        view->SetContent(content.GetComponent<engine::ui::RectTransform>());
        view->SetVertical(false);
        view->SetElasticity(elasticity);
        snap = &strip.AddComponent<ScrollRectSnap>();
        // Set after AddComponent, so the points can be read only after a first Step, which the
        // tests take before looking at them.
        snap->screens = screens;
    }
};

TEST(ScrollRectSnap, ADragEndSnapsToTheNearestPointAndANewDragStopsIt) {
    SnapStrip s(5, 0.1f);
    s.world.Step(0.02f);
    EXPECT_THAT(s.snap->points, ElementsAre(0.0f, 0.25f, 0.5f, 0.75f, 1.0f));
    // 0.6 is 0.1 away from 0.5 but 0.15 away from 0.75, so the target must be the third point.
    s.view->SetHorizontalNormalizedPosition(0.6f);
    s.snap->DragEnd();
    EXPECT_TRUE(s.snap->LerpH);
    EXPECT_FALSE(s.snap->LerpV);  // the view does not scroll vertically
    EXPECT_EQ(s.snap->targetH, 0.5f);
    s.world.Step(0.1f);  // factor 0.1 x 10 x 0.1: a tenth of the way
    // 0.6 + 0.1 x (0.5 - 0.6) = 0.59.
    EXPECT_NEAR(s.view->HorizontalNormalizedPosition(), 0.59f, 1e-4f);
    // A snap still running would carry the view on to 0.581 in the next step, well outside the
    // tolerance.
    s.snap->OnDrag();
    s.world.Step(0.1f);
    EXPECT_NEAR(s.view->HorizontalNormalizedPosition(), 0.59f, 1e-4f);

    s.snap->DragEnd();
    // Each step covers a tenth of what remains, so the gap only shrinks geometrically and the
    // snapper has to end the movement itself. From 0.09 it takes about 87 steps to get under 1e-5,
    // which leaves the bound of 400 ample room.
    for (int i = 0; i < 400 && s.snap->LerpH; ++i) s.world.Step(0.1f);
    EXPECT_FALSE(s.snap->LerpH);
    EXPECT_NEAR(s.view->HorizontalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST(ScrollRectSnap, NoElasticityNeverMovesAndOneScreenIsASinglePointAtZero) {
    // With elasticity 0 the step factor is 0 for any frame time, so the position holds at 0.6 and
    // the snap stays pending: LerpH is never cleared.
    SnapStrip still(5, 0.0f);
    still.world.Step(0.02f);
    still.view->SetHorizontalNormalizedPosition(0.6f);
    still.snap->DragEnd();
    for (int i = 0; i < 20; ++i) still.world.Step(0.1f);
    EXPECT_NEAR(still.view->HorizontalNormalizedPosition(), 0.6f, 1e-5f);
    EXPECT_TRUE(still.snap->LerpH);

    // Spacing the points by 1 / (screens - 1) has no meaning for one screen, so this case needs
    // its own answer, the single point 0.
    SnapStrip one(1, 0.1f);
    one.world.Step(0.02f);
    EXPECT_THAT(one.snap->points, ElementsAre(0.0f));
}

class SceneHelpers : public ClientStateTest {};

TEST_F(SceneHelpers, FrameRateLabelAveragesOverHalfASecondWithItsColours) {
    auto& data = MakeDataManager();
    auto& label = world_->CreateEntity("FPS").AddComponent<engine::ui::Label>();
    auto& fps = world_->CreateEntity("Counter").AddComponent<DisplayFPS>();
    fps.fpsText = &label;
    struct Case {
        float dt;
        float scale;
        const char* text;
        glm::vec4 colour;
    };
    const Case cases[] = {
        {0.02f, 1.0f, "50.00 FPS", engine::ui::colors::Green},
        {0.05f, 1.0f, "20.00 FPS", engine::ui::colors::Yellow},
        {0.125f, 1.0f, "8.00 FPS", engine::ui::colors::Red},
        {0.05f, 0.0f, "0.00 FPS", engine::ui::colors::Red},  // a paused game reads 0
    };
    world_->Step(0.5f);  // the first frame: the interval starts
    EXPECT_TRUE(label.GetEntity().ActiveSelf());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // At scale 0 the label must still be refreshed, so the interval cannot depend on scaled
        // time; otherwise the text would stay blank for all 100 frames.
        world_->GetTime().SetTimeScale(c.scale);
        label.SetText("");
        // Blanking the text makes the next refresh visible. The loop stops on the very frame that
        // writes it, so the following case starts a fresh interval and its average holds one frame
        // time only: 25 frames of 0.02 give 50.00, with none of the previous case mixed in.
        for (int i = 0; i < 100 && label.Text().empty(); ++i) world_->Step(c.dt);
        EXPECT_EQ(label.Text(), c.text);
        EXPECT_EQ(label.Color(), c.colour);
    }

    // Cleared before the second counter exists, so it applies from that counter's first frame. The
    // 40 frames last 0.8 s, longer than one interval, so a refresh would have had time to write
    // the text.
    data.bTestFPS = false;
    auto& hidden = world_->CreateEntity("FPS2").AddComponent<engine::ui::Label>();
    world_->CreateEntity("Counter2").AddComponent<DisplayFPS>().fpsText = &hidden;
    for (int i = 0; i < 40; ++i) world_->Step(0.02f);
    EXPECT_FALSE(hidden.GetEntity().ActiveSelf());
    EXPECT_EQ(hidden.Text(), "");
}

TEST_F(SceneHelpers, LoaderSceneLoadsTheSceneTheClientStateNames) {
    auto& data = MakeDataManager();
    world_->GetScenes().RegisterScene("load_menu", [](World& w) {
        auto& e = w.CreateEntity("Loader");
        auto& starter = e.AddComponent<loadscene>();
        starter.scene_loader = &e.AddComponent<engine::ui::SceneLoader>();
    });
    world_->GetScenes().RegisterScene("menu", [](World& w) { w.CreateEntity("MenuRoot"); });
    // Starting from Portrait makes the later LandscapeLeft check prove that the loading path set
    // the orientation.
    world_->Slot<engine::ui::ScreenOrientationState>().Value = engine::ui::ScreenOrientation::Portrait;
    data.nameScene = "menu";
    world_->GetScenes().LoadScene("load_menu");
    for (int i = 0; i < 10 && world_->GetScenes().ActiveSceneName() != "menu"; ++i) world_->Step(0.02f);
    EXPECT_EQ(world_->GetScenes().ActiveSceneName(), "menu");
    EXPECT_EQ(world_->Slot<engine::ui::ScreenOrientationState>().Value, engine::ui::ScreenOrientation::LandscapeLeft);

    // Loading load_menu again creates a new starter, which now finds no name: the scene must stay
    // where it is and an error must be logged.
    data.nameScene = std::nullopt;
    world_->GetScenes().LoadScene("load_menu");
    for (int i = 0; i < 5; ++i) world_->Step(0.02f);
    EXPECT_EQ(world_->GetScenes().ActiveSceneName(), "load_menu");
    EXPECT_TRUE(Logged("names no scene", engine::LogLevel::Error));
}

class LoadingAnimTest : public ::testing::Test {
protected:
    LoadingAnimTest() : scope_(world_) {
        auto& e = world_.CreateEntity("Loading");
        image_ = &e.AddComponent<engine::ui::Image>();
        anim_ = &e.AddComponent<LoadingAnim>();
        anim_->cacheRenderer = image_;
    }
    // The sprite's name is its bare index, so the lists that Shown returns read as frame numbers.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) anim_->sprites.push_back({"Loading/" + std::to_string(i), std::to_string(i)});
    }
    // The first `count` frames shown, one entry per change of picture (bounded in frames).
    std::vector<std::string> Shown(std::size_t count) {
        std::vector<std::string> out;
        // A picture already on screen counts as the first entry, because no change would ever
        // report it.
        std::string last = image_->SpriteName();
        if (!last.empty()) out.push_back(last);
        for (int frame = 0; frame < 1000 && out.size() < count; ++frame) {
            // The step must stay shorter than the time a picture is shown, or two changes could
            // fall into one step and a frame would be missed.
            world_.Step(0.03f);
            std::string name = image_->SpriteName();
            if (!name.empty() && name != last) out.push_back(name);
            // Updated for blanks too, so the same picture shown again after a blank counts as a
            // new entry.
            last = name;
        }
        return out;
    }
    // Must come before scope_, whose constructor takes it.
    World world_;
    World::Scope scope_;
    engine::ui::Image* image_ = nullptr;
    LoadingAnim* anim_ = nullptr;
};

TEST_F(LoadingAnimTest, FramesRunForwardsOrPingPong) {
    Frames(8);
    // No Step has run yet, so the instance is already registered when the component is added.
    EXPECT_EQ(LoadingAnim::Instance(), anim_);
    EXPECT_THAT(Shown(10), ElementsAreArray({"0", "1", "2", "3", "4", "5", "6", "7", "0", "1"}));

    anim_->pingpong = true;
    anim_->animateVariationsCounter = 0;
    // Drops the call still pending from the first run; otherwise it would advance the frames
    // alongside the chain that Animate starts below.
    anim_->CancelInvoke();
    image_->SetSprite(std::nullopt);
    anim_->Animate();
    // The direction turns at frame 0, not at both ends: 0 wraps to 7 and runs down to 0, then runs
    // up to 7 and wraps to 0 again. The 17 entries cover one run each way.
    EXPECT_THAT(Shown(17), ElementsAreArray({"0", "7", "6", "5", "4", "3", "2", "1", "0", "1", "2", "3", "4", "5", "6",
                                         "7", "0"}));
}

TEST_F(LoadingAnimTest, WithoutFramesItKeepsReschedulingAndTurnsWhenAsked) {
    world_.Step(0.5f);
    world_.Step(0.5f);
    EXPECT_EQ(image_->SpriteName(), "");
    EXPECT_TRUE(anim_->IsInvoking("Animate"));
    EXPECT_TRUE(anim_->IsInvoking("RotateSprite"));
    // RotateSprite is scheduled even while rotate is off, but then leaves the angle alone.
    EXPECT_NEAR(anim_->GetTransform().LocalEulerAngles().z, 0.0f, 1e-3f);
    anim_->rotate = true;
    // Called directly with no Step in between, so the angle shows exactly one turn of 15 degrees.
    anim_->RotateSprite();
    EXPECT_NEAR(anim_->GetTransform().LocalEulerAngles().z, 15.0f, 1e-3f);
    anim_->GetEntity().SetActive(false);
    anim_->Show();
    EXPECT_TRUE(anim_->GetEntity().ActiveSelf());
}

TEST(SceneBits, SmallComponentsActOnTheirOwnObject) {
    World world;
    World::Scope scope(world);
    auto& timed = world.CreateEntity("Smoke");
    timed.AddComponent<SelfDestruct>();
    // A handle, because the entity is destroyed during the test and the reference must not be used
    // after that.
    engine::Handle<Entity> smoke(timed);

    auto& target = world.CreateEntity("Target");
    target.GetTransform().SetPosition({10, 0, 0});
    auto& camera = world.CreateEntity("Camera").AddComponent<Blue_CameraControll>();
    camera.new_Position = &target;
    camera.offset_Vector = {0, 2, 0};
    camera.smooth_speed = 0.5f;

    auto& turned = world.CreateEntity("Turned");
    auto& turner = world.CreateEntity("Turner").AddComponent<roatetest>();
    turner.obj = &turned.GetTransform();
    auto& badge = world.CreateEntity("Badge");
    badge.AddComponent<rotatesecond>();

    auto& effect = world.CreateEntity("Effect");
    auto& scaler = effect.AddComponent<ParticleScaler2>();
    // The trail sits on a child, so the scaler has to look below its own object.
    auto& trail = world.CreateEntity("Trail", &effect.GetTransform()).AddComponent<engine::TrailRenderer>();
    trail.startWidth = 2.0f;
    trail.endWidth = 0.5f;

    auto& towers = world.CreateEntity("Towers");
    auto& animator = towers.AddComponent<engine::Animator>();
    towers.AddComponent<TestPlayAnimUI>();
    auto& events = world.CreateEntity("Events").AddComponent<testEventAnimation>();

    world.Step(0.02f);
    // Half of the way from the origin to (10, 0, 0) + (0, 2, 0) is (5, 1, 0). One step of 0.02 s
    // covers it, so smooth_speed acts per frame and is not scaled by time. Checked now because
    // later steps move the camera on.
    EXPECT_EQ(camera.GetTransform().Position(), glm::vec3(5, 1, 0));
    EXPECT_NEAR(badge.GetTransform().LocalEulerAngles().z, 45.0f, 1e-3f);
    turner.CallMethod("SetRotate", 90.0f);
    EXPECT_NEAR(turned.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    scaler.ScaleTrailRenderers(3.0f);
    EXPECT_EQ(trail.startWidth, 6.0f);
    EXPECT_EQ(trail.endWidth, 1.5f);
    // Queued input is seen by the next Step, so the key has to be pushed first.
    world.GetInput().Push(engine::InputEvent::KeyEvent(engine::InputEventKind::KeyDown, "2"));
    world.Step(0.02f);
    EXPECT_EQ(animator.CurrentStateName(), "AnimRedTOwer");
    events.CallMethod("TestEvent", 1.5f);
    EXPECT_TRUE(events.LoadFinish);

    // Two steps have run already, so this makes 197 x 0.02 = 3.94 s with the object still alive.
    // Ten more reach 4.14 s, and its lifetime must end between the two.
    for (int i = 0; i < 195; ++i) world.Step(0.02f);
    EXPECT_TRUE(smoke);
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_FALSE(smoke);
}

}  // namespace
