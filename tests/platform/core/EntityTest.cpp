#include "CoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using coretest::LogCapture;
using coretest::Recorder;
using coretest::Without;
using engine::Entity;
using engine::Handle;
using engine::World;
using testing::ElementsAre;

namespace {

TEST(Entity, LifecycleRunsWakeEnableStartUpdateInOrder) {
    std::vector<std::string> j;
    World world;
    Entity& e = world.CreateEntity("a");
    e.AddComponent<Recorder>(&j, "a");
    EXPECT_THAT(j, ElementsAre("a.Awake", "a.OnEnable"));
    world.Step(0.005f);
    world.Step(0.005f);
    EXPECT_THAT(j, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                               "a.LateUpdate"));
}

TEST(Entity, BuildScopeSetsValuesBeforeWakeAndWakesAllBeforeEnablingAny) {
    struct Reader : engine::Component {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    std::vector<std::string> j;
    World world;
    Reader* reader = nullptr;
    {
        World::BuildScope build(world);
        Entity& e = world.CreateEntity("a");
        reader = &e.AddComponent<Reader>();
        e.AddComponent<Recorder>(&j, "a");
        world.CreateEntity("b", &e.GetTransform()).AddComponent<Recorder>(&j, "b");
        reader->value = 7;
        EXPECT_TRUE(j.empty());
    }
    EXPECT_EQ(reader->seenInAwake, 7);
    EXPECT_THAT(j, ElementsAre("a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"));
}

TEST(Entity, InactiveObjectWakesWhenFirstActivatedAndStopsUpdating) {
    std::vector<std::string> j;
    World world;
    Entity& parent = world.CreateEntity("p");
    parent.SetActive(false);
    Entity& child = world.CreateEntity("c", &parent.GetTransform());
    child.AddComponent<Recorder>(&j, "c");
    world.Step(0.01f);
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    world.Step(0.01f);
    parent.SetActive(false);
    world.Step(0.01f);
    EXPECT_THAT(Without(j, "LateUpdate"),
                ElementsAre("c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable"));
}

TEST(Entity, DisabledComponentSkipsStartAndUpdateUntilEnabled) {
    std::vector<std::string> j;
    World world;
    auto& r = world.CreateEntity("a").AddComponent<Recorder>(&j, "a");
    r.SetEnabled(false);
    world.Step(0.01f);
    r.SetEnabled(true);
    world.Step(0.01f);
    EXPECT_THAT(Without(j, "LateUpdate"),
                ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update"));
}

TEST(Entity, DestroyWaitsForTheEndOfTheFrameAndClearsHandles) {
    struct Killer : engine::Component {
        Entity* victim = nullptr;
        bool victimAliveAfterDestroy = false;
        void Update() override {
            if (victim == nullptr) return;
            GetWorld().Destroy(*victim);
            victimAliveAfterDestroy = !victim->IsDestroyed();
            victim = nullptr;
        }
    };
    std::vector<std::string> j;
    World world;
    Entity& victim = world.CreateEntity("v");
    victim.AddComponent<Recorder>(&j, "v");
    world.CreateEntity("child", &victim.GetTransform()).AddComponent<Recorder>(&j, "child");
    auto& killer = world.CreateEntity("k").AddComponent<Killer>();
    killer.victim = &victim;
    Handle<Entity> handle(victim);
    Handle<Recorder> recorder(victim.GetComponent<Recorder>());
    world.Step(0.01f);
    EXPECT_TRUE(killer.victimAliveAfterDestroy);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(recorder);
    EXPECT_TRUE(handle.WasDestroyed());
    EXPECT_EQ(world.Find("v"), nullptr);
    // The victim still ran the whole frame it was destroyed in.
    EXPECT_THAT(Without(Without(j, "Awake"), "OnEnable"),
                ElementsAre("v.Start", "child.Start", "v.Update", "child.Update", "v.LateUpdate",
                            "child.LateUpdate", "v.OnDisable", "child.OnDisable", "v.OnDestroy", "child.OnDestroy"));
    EXPECT_EQ(world.EntityCount(), 1u);
}

TEST(Entity, DestroyAfterADelayWaitsOnTheGameClock) {
    World world;
    Entity& e = world.CreateEntity("e");
    Handle<Entity> h(e);
    world.GetTime().SetTimeScale(0.5f);
    world.Destroy(e, 1.0f);
    for (int i = 0; i < 3; ++i) world.Step(0.5f);  // 0.75 s of game time
    EXPECT_TRUE(h);
    world.Step(0.5f);  // 1.0 s
    EXPECT_FALSE(h);
}

TEST(Entity, ObjectsAddedDuringUpdateStartNextFrame) {
    struct Spawner : engine::Component {
        std::vector<std::string>* j;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            GetWorld().CreateEntity("late").AddComponent<Recorder>(j, "late");
        }
    };
    std::vector<std::string> j;
    World world;
    world.CreateEntity("s").AddComponent<Spawner>().j = &j;
    world.Step(0.01f);
    EXPECT_THAT(j, ElementsAre("late.Awake", "late.OnEnable"));
    world.Step(0.01f);
    EXPECT_THAT(j, ElementsAre("late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"));
}

TEST(Entity, DestroyImmediateDuringAWalkIsSafe) {
    struct Wrecker : engine::Component {
        void Update() override {
            for (engine::Transform* child : GetTransform().Children()) GetWorld().DestroyImmediate(child->GetEntity());
            if (Entity* other = GetWorld().Find("other")) GetWorld().DestroyImmediate(*other);
        }
    };
    std::vector<std::string> j;
    World world;
    Entity& w = world.CreateEntity("w");
    w.AddComponent<Wrecker>();
    for (int i = 0; i < 3; ++i) world.CreateEntity("c", &w.GetTransform()).AddComponent<Recorder>(&j, "c");
    world.CreateEntity("other").AddComponent<Recorder>(&j, "other");
    world.Step(0.01f);
    EXPECT_EQ(w.GetTransform().ChildCount(), 0);
    EXPECT_EQ(world.EntityCount(), 1u);
    // Started this frame before the wrecker ran, none of them updated after destruction.
    for (auto& entry : j) EXPECT_EQ(entry.find(".Update"), std::string::npos) << entry;
}

TEST(Entity, AFailingHandlerIsLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    std::vector<std::string> j;
    World world;
    LogCapture log(world);
    world.CreateEntity("t").AddComponent<Thrower>();
    world.CreateEntity("r").AddComponent<Recorder>(&j, "r");
    world.Step(0.01f);
    EXPECT_TRUE(log.Contains("Thrower.Update on 't' failed: boom")) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_THAT(j, testing::Contains("r.Update"));
}

TEST(Entity, FindsByNamePathTagAndComponents) {
    World world;
    Entity& root = world.CreateEntity("Canvas");
    Entity& panel = world.CreateEntity("Panel", &root.GetTransform());
    Entity& label = world.CreateEntity("Label", &panel.GetTransform());
    label.SetTag("Player");
    auto& rec = label.AddComponent<Recorder>(nullptr, "x");
    EXPECT_EQ(world.Find("Label"), &label);
    EXPECT_EQ(world.Find("Canvas/Panel/Label"), &label);
    EXPECT_EQ(world.Find("/Canvas"), &root);
    EXPECT_EQ(world.Find("Panel/Label"), nullptr);  // a path starts at a top-level object
    EXPECT_EQ(root.Find("Panel/Label"), &label);
    EXPECT_EQ(world.FindWithTag("Player"), &label);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &rec);
    EXPECT_EQ(rec.GetComponentInParent<Recorder>(), &rec);
    EXPECT_EQ(world.FindComponent<Recorder>(), &rec);
    panel.SetActive(false);
    EXPECT_EQ(world.Find("Label"), nullptr);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
    EXPECT_EQ(root.Find("Panel/Label"), &label);  // a path below an object sees inactive ones
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &rec);
}

TEST(Entity, TheTagIndexFollowsRetaggingCopiesActivityAndDestruction) {
    World world;
    Entity& a = world.CreateEntity("a");
    Entity& b = world.CreateEntity("b");
    Entity& c = world.CreateEntity("c");
    for (int i = 0; i < 50; ++i) world.CreateEntity("crowd");
    b.SetTag("Enemy");
    a.SetTag("Enemy");
    c.SetTag("Enemy");
    EXPECT_EQ(world.FindWithTag("Enemy"), &b);  // in the order they were tagged
    EXPECT_EQ(world.FindAllWithTag("Enemy"), (std::vector<Entity*>{&b, &a, &c}));
    b.SetTag("Hero");
    EXPECT_EQ(world.FindAllWithTag("Enemy"), (std::vector<Entity*>{&a, &c}));
    EXPECT_EQ(world.FindWithTag("Hero"), &b);
    Entity* copy = world.Instantiate(c);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(world.FindAllWithTag("Enemy"), (std::vector<Entity*>{&a, &c, copy}));
    a.SetActive(false);
    world.DestroyImmediate(c);
    EXPECT_EQ(world.FindAllWithTag("Enemy"), (std::vector<Entity*>{copy}));
    a.SetActive(true);
    world.Step(0.01f);
    EXPECT_EQ(world.FindAllWithTag("Enemy"), (std::vector<Entity*>{&a, copy}));
    EXPECT_EQ(world.FindAllWithTag("Untagged").size(), 50u);
    EXPECT_EQ(world.FindWithTag("Nobody"), nullptr);
}

TEST(Entity, FindByNameFollowsRenamingCopiesReparentingAndDestruction) {
    World world;
    Entity& first = world.CreateEntity("x");
    Entity& second = world.CreateEntity("y");
    Entity& third = world.CreateEntity("x");
    for (int i = 0; i < 50; ++i) world.CreateEntity("crowd");
    EXPECT_EQ(world.Find("x"), &first);
    // A renamed object takes the place its making gives it, not the end of the list.
    first.SetName("z");
    EXPECT_EQ(world.Find("x"), &third);
    second.SetName("x");
    EXPECT_EQ(world.Find("x"), &second);
    EXPECT_EQ(world.Find("y"), nullptr);
    Entity* copy = world.Instantiate(third);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(world.Find("x(Clone)"), copy);
    // Under a parent it is found by name but is no longer a top-level object or a path's start.
    third.GetTransform().SetParent(&first.GetTransform());
    second.SetActive(false);
    EXPECT_EQ(world.Find("x"), &third);
    EXPECT_EQ(world.Find("/x"), nullptr);
    EXPECT_EQ(world.Find("z/x"), &third);
    world.Destroy(third);
    EXPECT_EQ(world.Find("x"), &third);  // until the end of the frame
    world.Step(0.01f);
    EXPECT_EQ(world.Find("x"), nullptr);
    EXPECT_EQ(world.Find("z/x"), nullptr);
    second.SetActive(true);
    EXPECT_EQ(world.Find("/x"), &second);
    world.DestroyImmediate(second);
    Entity& later = world.CreateEntity("x");
    EXPECT_EQ(world.Find("x"), &later);
    EXPECT_EQ(world.Find("crowd"), world.Find("/crowd"));
}

TEST(Entity, GetComponentAnswersForEachTypeOnMixedObjects) {
    struct Damageable {
        virtual ~Damageable() = default;
    };
    struct Unit : engine::Component {};
    struct Hero : Unit, Damageable {};
    struct Wall : engine::Component, Damageable {};
    struct Other : engine::Component {};
    World world;
    Entity& a = world.CreateEntity("a");
    auto& other = a.AddComponent<Other>();
    auto& hero = a.AddComponent<Hero>();
    Entity& b = world.CreateEntity("b");
    auto& wall = b.AddComponent<Wall>();
    auto& unit = b.AddComponent<Unit>();
    // Asked twice: the second answer comes from what the first learnt.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(a.GetComponent<Unit>(), &hero);
        EXPECT_EQ(a.GetComponent<Hero>(), &hero);
        EXPECT_EQ(a.GetComponent<Damageable>(), static_cast<Damageable*>(&hero));
        EXPECT_EQ(a.GetComponent<Wall>(), nullptr);
        EXPECT_EQ(a.GetComponent<engine::Component>(), &other);
        EXPECT_EQ(b.GetComponent<Unit>(), &unit);
        EXPECT_EQ(b.GetComponent<Hero>(), nullptr);
        EXPECT_EQ(b.GetComponent<Damageable>(), static_cast<Damageable*>(&wall));
        EXPECT_EQ(b.GetComponents<engine::Component>(), (std::vector<engine::Component*>{&wall, &unit}));
    }
    world.DestroyImmediate(hero);
    EXPECT_EQ(a.GetComponent<Unit>(), nullptr);
    EXPECT_EQ(a.GetComponent<Damageable>(), nullptr);
    EXPECT_EQ(a.GetComponents<engine::Component>(), (std::vector<engine::Component*>{&other}));
}

TEST(Entity, TheComponentIndexFindsDerivedTypesInTheOrderTheyWereAdded) {
    struct Unit : engine::Component {};
    struct Hero : Unit {};
    struct Tower : Unit {};
    struct Other : engine::Component {};
    World world;
    auto& u1 = world.CreateEntity("u1").AddComponent<Unit>();
    auto& h1 = world.CreateEntity("h1").AddComponent<Hero>();
    world.CreateEntity("o").AddComponent<Other>();
    auto& u2 = world.CreateEntity("u2").AddComponent<Unit>();
    EXPECT_EQ(world.FindComponents<Unit>(), (std::vector<Unit*>{&u1, &h1, &u2}));
    EXPECT_EQ(world.FindComponents<Hero>(), (std::vector<Hero*>{&h1}));
    // A type first seen after a search is found by the next one.
    auto& t1 = world.CreateEntity("t1").AddComponent<Tower>();
    EXPECT_EQ(world.FindComponents<Unit>(), (std::vector<Unit*>{&u1, &h1, &u2, &t1}));
    EXPECT_EQ(world.FindComponent<Tower>(), &t1);
    u1.SetEnabled(false);
    h1.GetEntity().SetActive(false);
    EXPECT_EQ(world.FindComponent<Unit>(), &u2);
    // A type whose components all went, then comes back.
    world.Destroy(t1);
    world.Step(0.01f);
    EXPECT_EQ(world.FindComponent<Tower>(), nullptr);
    EXPECT_EQ(world.FindComponents<Unit>(), (std::vector<Unit*>{&u2}));
    auto& t2 = world.CreateEntity("t2").AddComponent<Tower>();
    EXPECT_EQ(world.FindComponents<Unit>(), (std::vector<Unit*>{&u2, &t2}));
    EXPECT_EQ(world.FindComponents<Other>().size(), 1u);
}

TEST(Entity, FixedStepsRunAsOftenAsTheGameClockAllows) {
    struct Counter : engine::Component {
        int fixed = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++fixed;
            seenDelta = GetWorld().GetTime().DeltaTime();
        }
    };
    World world;
    auto& c = world.CreateEntity("c").AddComponent<Counter>();
    world.Step(0.0f);  // start
    world.Step(0.1f);
    EXPECT_EQ(c.fixed, 5);
    EXPECT_FLOAT_EQ(c.seenDelta, 0.02f);
    world.Step(0.01f);
    EXPECT_EQ(c.fixed, 5);
    world.Step(0.01f);
    EXPECT_EQ(c.fixed, 6);
    world.GetTime().SetTimeScale(0.0f);
    world.Step(1.0f);
    EXPECT_EQ(c.fixed, 6);
}

TEST(Entity, HandlesInSlotsClearWhenTheInstanceGoes) {
    struct Manager : engine::Component {
        void Awake() override { GetWorld().Slot<Handle<Manager>>() = this; }
    };
    World world;
    Entity& e = world.CreateEntity("m");
    e.AddComponent<Manager>();
    EXPECT_NE(world.Slot<Handle<Manager>>().Get(), nullptr);
    world.Destroy(e);
    world.Step(0.01f);
    EXPECT_EQ(world.Slot<Handle<Manager>>().Get(), nullptr);
}

TEST(Entity, ApplicationPauseFocusAndQuitReachActiveComponents) {
    std::vector<std::string> j;
    World world;
    world.CreateEntity("a").AddComponent<Recorder>(&j, "a");
    Entity& off = world.CreateEntity("off");
    off.SetActive(false);
    off.AddComponent<Recorder>(&j, "off");
    j.clear();
    world.SetApplicationPaused(true);
    world.SetApplicationFocus(false);
    world.SetApplicationFocus(true);
    world.SetApplicationPaused(false);
    world.RequestQuit();
    world.Step(0.01f);
    world.Step(0.01f);
    EXPECT_THAT(Without(Without(Without(j, "Update"), "LateUpdate"), "Start"),
                ElementsAre("a.Pause", "a.Blur", "a.Focus", "a.Resume", "a.Quit"));
}

}  // namespace
