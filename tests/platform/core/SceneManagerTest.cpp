#include "CoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using coretest::LogCapture;
using coretest::Recorder;
using coretest::Without;
using engine::Entity;
using engine::Handle;
using engine::SceneInfo;
using engine::World;
using testing::ElementsAre;

namespace {

struct Scenes : testing::Test {
    std::vector<std::string> j;
    World world;
    Scenes() {
        world.GetScenes().RegisterScene("Login", [this](World& w) {
            Entity& e = w.CreateEntity("LoginManager");
            e.AddComponent<Recorder>(&j, "login");
        });
        world.GetScenes().RegisterScene("menu", [this](World& w) {
            w.CreateEntity("Menu").AddComponent<Recorder>(&j, "menu");
        });
    }
};

TEST_F(Scenes, BuildIndexFollowsRegistration) {
    EXPECT_EQ(world.GetScenes().FindScene("Login")->BuildIndex, 0);
    EXPECT_EQ(world.GetScenes().FindScene("menu")->BuildIndex, 1);
    EXPECT_EQ(world.GetScenes().RegisterScene("menu", {}), 1);
    EXPECT_EQ(world.GetScenes().ActiveSceneIndex(), -1);
}

TEST_F(Scenes, LoadHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    Entity& keeper = world.CreateEntity("DataManager");
    keeper.AddComponent<Recorder>(&j, "keep");
    Entity& child = world.CreateEntity("child", &keeper.GetTransform());
    world.DontDestroyOnLoad(child);  // keeps its top-level object
    Handle<Entity> loose(world.CreateEntity("loose"));
    std::vector<std::string> loaded;
    world.GetScenes().AddSceneLoadedListener([&](const SceneInfo& s) {
        loaded.push_back(s.Name + ":" + std::to_string(s.BuildIndex));
    });

    EXPECT_TRUE(world.GetScenes().LoadScene("Login"));
    EXPECT_EQ(world.GetScenes().ActiveSceneName(), "");
    world.Step(0.01f);
    EXPECT_EQ(world.GetScenes().ActiveSceneName(), "Login");
    EXPECT_FALSE(loose);
    ASSERT_NE(world.Find("LoginManager"), nullptr);
    EXPECT_THAT(loaded, ElementsAre("Login:0"));

    j.clear();
    world.GetScenes().LoadScene(1);
    world.Step(0.01f);
    EXPECT_EQ(world.Find("LoginManager"), nullptr);
    EXPECT_NE(world.Find("DataManager"), nullptr);
    EXPECT_NE(world.Find("DataManager/child"), nullptr);
    EXPECT_THAT(loaded, ElementsAre("Login:0", "menu:1"));
    // Old scene goes, new one is built, wakes, then everybody hears of the load; Start comes next frame.
    EXPECT_THAT(Without(Without(Without(j, "Update"), "LateUpdate"), "FixedUpdate"),
                ElementsAre("login.Start", "login.OnDisable", "login.OnDestroy", "menu.Awake", "menu.OnEnable", "keep.SceneLoaded1",
                            "menu.SceneLoaded1"));
}

TEST_F(Scenes, UnknownSceneIsLoggedAndNothingChanges) {
    LogCapture log(world);
    world.CreateEntity("stay");
    EXPECT_FALSE(world.GetScenes().LoadScene("nowhere"));
    EXPECT_FALSE(world.GetScenes().LoadScene(7));
    EXPECT_EQ(world.GetScenes().LoadSceneAsync("nowhere"), nullptr);
    world.Step(0.01f);
    EXPECT_NE(world.Find("stay"), nullptr);
    EXPECT_TRUE(log.Contains("scene 'nowhere' cannot be loaded"));
}

TEST_F(Scenes, BackgroundLoadReportsProgressAndWaitsForActivation) {
    world.GetScenes().SetBackgroundLoadFrames(3);
    auto op = world.GetScenes().LoadSceneAsync("menu");
    ASSERT_NE(op, nullptr);
    op->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        world.Step(0.01f);
        progress.push_back(op->Progress());
    }
    EXPECT_THAT(progress, ElementsAre(testing::FloatEq(0.3f), testing::FloatEq(0.6f), testing::FloatEq(0.9f),
                                      testing::FloatEq(0.9f), testing::FloatEq(0.9f)));
    EXPECT_TRUE(op->IsReady());
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(world.Find("Menu"), nullptr);
    op->SetAllowSceneActivation(true);
    world.Step(0.01f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(world.GetScenes().ActiveSceneName(), "menu");
    EXPECT_NE(world.Find("Menu"), nullptr);
}

TEST_F(Scenes, ListenerWithADestroyedOwnerIsDropped) {
    struct Owner : engine::Component {};
    Entity& e = world.CreateEntity("o");
    auto& owner = e.AddComponent<Owner>();
    int calls = 0;
    world.GetScenes().AddSceneLoadedListener([&](const SceneInfo&) { ++calls; }, Handle<engine::Component>(owner));
    world.GetScenes().LoadScene("Login");  // destroys the owner first
    world.Step(0.01f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
