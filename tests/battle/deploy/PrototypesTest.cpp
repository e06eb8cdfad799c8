/*
 * Checks three placement prototypes and a first-run flag, mostly by stepping a small world and
 * reading public fields. Grid cells and field limits are tested as plain calculations, without a
 * world. The grid tests then send pointer events through a camera to a ground object, while the
 * release test sets the placing state by hand before it calls soltar. The last test runs two
 * worlds one after the other over the same data folder to see what is kept.
 */
#include "battle/deploy/Prototypes.h"

#include "platform/anim/Renderer.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/storage/Preferences.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(gerenciar_drag, CellsRoundTwiceWithHalvesToEven) {
    struct Case {
        glm::vec3 hit;
        int column, row;
        glm::vec3 centre;
    };
    // A 10 x 10 ground at the origin with 2-unit cells.
    const Case cases[] = {
        {{0.9f, 0.0f, 0.9f}, 2, 2, {0.0f, 0.0f, 0.0f}},     // R(5 + 0.9 - 1) = 5, R(5 / 2) = 2
        {{-4.9f, 0.0f, 4.9f}, 0, 4, {-4.0f, 0.0f, 4.0f}},
        {{2.0f, 1.0f, -2.0f}, 3, 1, {2.0f, 1.0f, -2.0f}},   // R(6) = 6, R(3) = 3; R(2) = 2, R(1) = 1
        {{1.0f, 0.0f, -1.0f}, 2, 2, {0.0f, 0.0f, 0.0f}},    // R(5) = 5 and R(3) = 3: 2.5 and 1.5 to 2
    };
    for (const auto& c : cases) {
        // A cell index is R(R(5 + x - 1) / 2), with halves going to the even number. For x = -4.9
        // this is R(-0.9) = -1 and R(-0.5) = 0; for z = 4.9 it is R(8.9) = 9 and R(4.5) = 4. The
        // centre is -5 + 2 * index + 1, so index 4 gives 4, and its height is taken from the hit.
        // Rounding halves up would move several of these cells by one.
        auto cell = gerenciar_drag::CellAt({10, 1, 10}, {0, 0, 0}, c.hit, 2.0f);
        EXPECT_EQ(cell.Column, c.column) << c.hit.x << "," << c.hit.z;
        EXPECT_EQ(cell.Row, c.row) << c.hit.x << "," << c.hit.z;
        EXPECT_EQ(cell.Centre, c.centre) << c.hit.x << "," << c.hit.z;
    }
}

// A 10 x 10 ground at the origin under a camera looking straight down.
struct GroundScene {
    engine::World world;
    engine::World::Scope scope{world};
    gerenciar_drag* drag = nullptr;
    engine::Camera* camera = nullptr;

    GroundScene() {
        auto& eye = world.CreateEntity("Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0, 20, 0});
        eye.GetTransform().SetEulerAngles({90, 0, 0});
        camera = &eye.AddComponent<engine::Camera>();
        for (const char* path : {"Proto/Placed", "Proto/OK", "Proto/Fail"}) {
            world.GetTemplates().Register(path, [](engine::Entity&) {});
        }
        auto& ground = world.CreateEntity("Ground");
        // Collider and renderer get the same size, so the surface that is hit and the visible
        // bounds describe the same ground.
        ground.AddComponent<engine::BoxCollider>().Size = {10, 0.2f, 10};
        ground.AddComponent<engine::Renderer>().BoundsSize = {10, 0.2f, 10};
        drag = &ground.AddComponent<gerenciar_drag>();
        drag->prefabPlacementObject = world.GetTemplates().Load("Proto/Placed");
        drag->prefabOK = world.GetTemplates().Load("Proto/OK");
        drag->prefabFail = world.GetTemplates().Load("Proto/Fail");
    }
    void PointAt(const glm::vec3& at, engine::InputEventKind kind) {
        const glm::vec3 screen = camera->WorldToScreenPoint(at);
        world.GetInput().Push(engine::InputEvent::Pointer(kind, {screen.x, screen.y}));
        // Pushes one event and runs one step, so each call is one frame of input.
        world.Step(0.02f);
    }
    int Count(const std::string& name) {
        int n = 0;
        // rfind with position 0 tests whether the name starts with `name`. Only root entities are
        // looked at, and destroyed ones are left out; each match adds 1.
        for (auto* root : world.RootEntities()) n += root->Name().rfind(name, 0) == 0 && !root->IsDestroyed();
        return n;
    }
};

TEST(gerenciar_drag, APressPlacesOnceOnAFreeCellAndMarksItUsed) {
    GroundScene scene;
    // The grid is built during the first step: 10 units of ground in cells of 2 give 5 by 5.
    scene.world.Step(0.02f);
    ASSERT_EQ(scene.drag->usedSpace.size(), 5u);
    ASSERT_EQ(scene.drag->usedSpace[0].size(), 5u);
    std::vector<std::string> log;
    scene.world.GetLog().AddSink([&](engine::LogLevel, std::string_view line) { log.emplace_back(line); });

    scene.PointAt({0.9f, 0.1f, 0.9f}, engine::InputEventKind::PointerMove);
    // lastPos keeps column and row in x and y, not a place in the world.
    EXPECT_EQ(scene.drag->lastPos, glm::vec3(2, 2, 0));
    EXPECT_EQ(scene.Count("OK(Clone)"), 1);
    scene.PointAt({0.9f, 0.1f, 0.9f}, engine::InputEventKind::PointerDown);
    EXPECT_EQ(scene.drag->usedSpace[2][2], 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Placement Position: 2, 2"), 1);
    EXPECT_EQ(scene.Count("Placed(Clone)"), 2);  // the follower and the copy left behind
    scene.PointAt({0.9f, 0.1f, 0.9f}, engine::InputEventKind::PointerUp);
    // A second press on the used cell must neither log nor leave another copy, hence the same
    // counts as after the first press.
    scene.PointAt({0.9f, 0.1f, 0.9f}, engine::InputEventKind::PointerDown);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Placement Position: 2, 2"), 1);
    EXPECT_EQ(scene.Count("Placed(Clone)"), 2);

    // Off the ground both markers go.
    scene.PointAt({30.0f, 0.1f, 0.0f}, engine::InputEventKind::PointerMove);
    // After this step both references are empty. The one "Placed(Clone)" that remains is the copy
    // left by the press, as the follower is gone.
    scene.world.Step(0.02f);
    EXPECT_FALSE(scene.drag->placementObject);
    EXPECT_FALSE(scene.drag->areaObject);
    EXPECT_EQ(scene.Count("Placed(Clone)"), 1);
}

TEST(enemycontroller, AnObjectMustStayWithinTheField) {
    struct Case {
        glm::vec3 p;
        bool outside;
    };
    const Case cases[] = {{{46, 0, 0}, true},  {{45, 0, 0}, false}, {{-46, 0, 0}, true},
                          {{-45, 0, 0}, false}, {{0, 0, 46}, true},  {{0, 0, -45}, false}};
    // Half the field less half the object is 50 - 5 = 45. The limit itself still counts as inside,
    // so 45 passes and 46 does not, on either side and on both axes.
    for (const auto& c : cases) {
        EXPECT_EQ(enemycontroller::Outside(c.p, {10, 10, 10}, 100, 100), c.outside) << c.p.x << "," << c.p.z;
    }
    // Odd sizes halve in whole numbers: 101 gives 50.
    EXPECT_TRUE(enemycontroller::Outside({46, 0, 0}, {10, 10, 10}, 101, 101));
}

TEST(enemycontroller, AReleaseKeepsAGoodPlaceAndSendsAMovedObjectBackFromABadOne) {
    engine::World world;
    engine::World::Scope scope(world);
    auto& holder = world.CreateEntity("Placement");
    auto& placing = holder.AddComponent<enemycontroller>();
    auto& moved = world.CreateEntity("House");
    moved.GetTransform().SetPosition({60, 0, 0});
    world.Step(0.02f);

    placing.building = &moved;
    placing.isSpawned = true;
    placing.isReplaced = true;
    placing.isWrongplace = true;
    placing.oldPos = {3, 0, 3};
    placing._errorText = enemycontroller::OutsideText;
    // An object that was already placed and is now in a wrong place goes back to oldPos, from x =
    // 60 to (3, 0, 3). The release also resets the error state, so the next placement starts
    // clear.
    placing.soltar();
    EXPECT_EQ(moved.GetTransform().Position(), glm::vec3(3, 0, 3));
    EXPECT_TRUE(placing.isPlaced);
    EXPECT_FALSE(placing.isReplaced);
    EXPECT_FALSE(placing.isWrongplace);
    EXPECT_EQ(placing._errorText, "");
    // isPlaced is a short signal: it holds right after the release and has dropped by the end of
    // six steps, 0.12 seconds.
    for (int i = 0; i < 6; ++i) world.Step(0.02f);
    EXPECT_FALSE(placing.isPlaced);

    placing.building = &moved;
    // With the flags cleared by the first release this one is accepted, and the controller lets go
    // of the object.
    placing.soltar();
    EXPECT_TRUE(placing.isPlaced);
    EXPECT_FALSE(placing.building);
}

TEST(UIController1, FirstTimeIsWrittenOnlyWhenMissingAndKeptAcrossRuns) {
    TempFolder folder;
    engine::Settings settings;
    settings.Set(std::string(engine::setting::DataFolder), folder.Path().string());
    // The folder and settings live outside the loop, so the second world reads what the first one
    // stored. The 160 steps cover 3.2 seconds of each run.
    for (int run = 0; run < 2; ++run) {
        engine::World world{settings};
        engine::World::Scope scope(world);
        auto& ui = world.CreateEntity("UI").AddComponent<UIController1>();
        ui.DisableScrollUI();
        for (int i = 0; i < 160; ++i) world.Step(0.02f);
        if (run == 0) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstTime"), 1);
            EXPECT_EQ(ui.TutorialWaits, 1);
            // The tutorial is over: the next run finds the stored value.
            engine::PlayerPrefs::SetInt("FirstTime", 0);
        } else {
            // Had the second run taken the value as missing it would have written 1 again, so 0
            // proves that the stored value was found.
            EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstTime"), 0);
            EXPECT_EQ(ui.TutorialWaits, 0);
        }
    }
}

}  // namespace
