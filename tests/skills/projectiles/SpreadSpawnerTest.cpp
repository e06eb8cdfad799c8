/*
 * Checks how a spawner lays copies of its child out as a fan or a ring, hides them after its stop
 * time and shares the work between the clients of a room. MakeSpawner applies the settings before
 * the component wakes, and waking makes the spread, so the tests can read the copies under
 * effectRoot at once. Outside a room the copies are all local. Inside one, the owner sends
 * networked shots for the further directions, while the other client adds local copies of its own.
 */
#include "platform/anim/Renderer.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "skills/projectiles/EffectNWayMotion1.h"
#include "support/RoomHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A spawner turned `yaw` with its child "spark"; `setup` gives its settings before it wakes.
EffectNWayMotion1& MakeSpawner(engine::World& world, float yaw, const std::function<void(EffectNWayMotion1&)>& setup) {
    // Holds back the waking until this function returns. Without it the component would wake
    // inside AddComponent, before WayChild and the settings are given.
    engine::World::BuildScope build(world);
    auto& root = world.CreateEntity("spawner");
    root.GetTransform().SetPosition({2, 0, 3});
    root.GetTransform().SetEulerAngles({0, yaw, 0});
    auto& child = world.CreateEntity("spark", &root.GetTransform());
    child.AddComponent<engine::Renderer>();
    auto& spawner = root.AddComponent<EffectNWayMotion1>();
    spawner.WayChild = &child.GetTransform();
    setup(spawner);
    return spawner;
}

// Brings an angle into 0 to 360, with 360 itself excluded. fmod keeps the sign, so 30 - 52.5 =
// -22.5 needs 360 added and becomes 337.5. Both sides of a comparison go through this, as one
// direction can be written either way.
float Wrapped(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

std::vector<float> CopyYaws(EffectNWayMotion1& spawner) {
    std::vector<float> yaws;
    // A spawner without a child never makes its effectRoot, which counts as no copies.
    if (!spawner.effectRoot) return yaws;
    for (engine::Transform* copy : spawner.effectRoot->GetTransform().Children()) {
        yaws.push_back(Wrapped(copy->EulerAngles().y));
    }
    return yaws;
}

TEST(SpreadSpawner, LaysItsCopiesOutAsAFanOrARing) {
    struct Case {
        const char* name;
        bool fan;
        int n;
        int spread;
        std::vector<float> yaws;  // relative to the spawner's
        bool childShown;
    };
    // A fan's step is spread / n in whole degrees, centred on the facing: 100 / 8 gives 12, and
    // the first of 8 copies sits at -3.5 * 12 = -42. A ring's step is 360 / n, and the child
    // itself takes direction 0, so n - 1 copies follow. With 7 the step is 51 and the last copy is
    // at 6 * 51 = 306, leaving a wider gap of 54 before the child.
    const Case cases[] = {
        {"fan of 8 over 120", true, 8, 120, {-52.5f, -37.5f, -22.5f, -7.5f, 7.5f, 22.5f, 37.5f, 52.5f}, false},
        {"fan of 5 over 120", true, 5, 120, {-48, -24, 0, 24, 48}, false},
        {"fan of 8 over 100: the step is truncated to 12", true, 8, 100, {-42, -30, -18, -6, 6, 18, 30, 42}, false},
        {"fan of 0: nothing shows", true, 0, 120, {}, false},
        {"ring of 8", false, 8, 120, {45, 90, 135, 180, 225, 270, 315}, true},
        {"ring of 7: the step is truncated to 51", false, 7, 120, {51, 102, 153, 204, 255, 306}, true},
        {"ring of 1: the child alone", false, 1, 120, {}, true},
        {"ring of -2: the child alone", false, -2, 120, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::World::Scope scope(world);
        // The spawner is turned by 30 to show that the copies' angles add to its own.
        auto& spawner = MakeSpawner(world, 30, [&](EffectNWayMotion1& s) {
            s.UseSpreadDirection = c.fan;
            s.DirectionWay = c.n;
            s.SpreadAngle = c.spread;
        });
        // Outside a room every client shows the ring's further directions as local copies.
        std::vector<float> yaws = CopyYaws(spawner);
        // The sizes must agree before the loop below uses one index for both lists.
        ASSERT_EQ(yaws.size(), c.yaws.size());
        for (std::size_t i = 0; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i], Wrapped(30 + c.yaws[i]), 1e-3f) << i;
        // Rows without copies come through here too, so effectRoot has to exist even when it stays
        // empty.
        for (engine::Transform* copy : spawner.effectRoot->GetTransform().Children()) {
            EXPECT_TRUE(copy->GetEntity().ActiveSelf());
            // The copies are only turned, not moved: each stays at the spawner's own position.
            EXPECT_NEAR(glm::distance(copy->Position(), glm::vec3(2, 0, 3)), 0.0f, 1e-4f);
        }
        // A fan has a copy for every direction and hides the child, while a ring shows the child
        // as its first direction.
        EXPECT_EQ(spawner.WayChild->GetEntity().ActiveSelf(), c.childShown);
    }
}

TEST(SpreadSpawner, HidesWhatItShowsAfterItsStopTimeAndEachEnablingSpreadsAgain) {
    engine::World world;
    engine::World::Scope scope(world);
    auto& spawner = MakeSpawner(world, 0, [](EffectNWayMotion1& s) {
        s.DirectionWay = 3;
        s.StopEffectsTime = 0.5f;
    });
    world.Step(0.25f);
    spawner.GetEntity().SetActive(false);
    spawner.GetEntity().SetActive(true);  // a second spread, with a hiding sequence of its own
    // Three directions make 2 copies per spread. The second spread adds to the same root and the
    // earlier copies stay, hence 4.
    EXPECT_EQ(spawner.effectRoot->GetTransform().ChildCount(), 4);
    world.Step(0.3f);
    // The first hiding sequence went with the deactivation; the second hides 0.5 s after its start.
    EXPECT_TRUE(spawner.effectRoot->ActiveSelf());
    // The check above ran at 0.55 s, past the 0.5 s at which the first sequence would have hidden
    // the copies. This step leads to 0.8 s, past the second one's 0.25 + 0.5 = 0.75 s.
    world.Step(0.25f);
    EXPECT_FALSE(spawner.effectRoot->ActiveSelf());
    EXPECT_FALSE(spawner.WayChild->GetEntity().ActiveSelf());
}

TEST(SpreadSpawner, WithoutAChildItOnlySaysSo) {
    engine::World world;
    engine::World::Scope scope(world);
    std::vector<std::string> lines;
    // Added before the spawner is made, because the message comes while it wakes.
    world.GetLog().AddSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    auto& spawner = MakeSpawner(world, 0, [](EffectNWayMotion1& s) {
        s.WayChild = nullptr;
        s.StopEffectsTime = 1;
    });
    EXPECT_FALSE(spawner.effectRoot);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "WayChild is Null!"), lines.end());
}

// A ring spawner owned by another client: this client shows local copies of the further
// directions and also receives the owner's networked shots for them.
TEST(SpreadSpawner, ARingOwnedElsewhereShowsLocalCopiesBesideTheOwnersShots) {
    test_support::RoomHarness rooms(2);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(rooms.Connect(i));
    ASSERT_TRUE(rooms.CreateAndJoinAll("ring", {}));
    // Each client builds its own object for a networked creation, so both worlds need the
    // templates under the same paths.
    for (int i = 0; i < 2; ++i) {
        engine::World& world = rooms.World(i);
        world.GetTemplates().Register("Bullet/ring", [&world](engine::Entity& root) {
            auto& child = world.CreateEntity("ring_child", &root.GetTransform());
            auto& spawner = root.AddComponent<EffectNWayMotion1>();
            spawner.WayChild = &child.GetTransform();
            spawner.DirectionWay = 4;
        });
        // Bears the child's name, as the owner's shots for the further directions are made from
        // it. It is empty because only their number matters.
        world.GetTemplates().Register("Bullet/ring_child", [](engine::Entity&) {});
    }
    {
        engine::World::Scope scope(rooms.World(1));
        engine::realtime::RoomValues data{std::string("Enemy"), std::string("Enemy_p2_hero7_eindex0"),
                                          glm::vec3(0.0f), std::string(), std::int32_t{40}, std::int32_t{2}};
        ASSERT_NE(rooms.Client(1).Instantiate("Bullet/ring", {1, 0, 1}, glm::quat(1, 0, 0, 0), 0, data), 0);
    }
    // Several steps, since the spawner has to reach client 0 and the owner's further shots have to
    // follow.
    for (int i = 0; i < 10; ++i) rooms.StepAll();
    auto count = [&](int i, std::string_view name) {
        int n = 0;
        // Counting root objects only keeps the local copies, which hang under effectRoot, out of
        // the number of networked shots.
        for (engine::Entity* e : rooms.World(i).RootEntities()) n += e->Name() == name ? 1 : 0;
        return n;
    };
    auto local = [&](int i) {
        engine::Entity* spawner = rooms.World(i).Find("ring(Clone)");
        engine::Entity* root = spawner != nullptr ? spawner->Find("effectRoot(clone)") : nullptr;
        // -1 marks a missing spawner or effectRoot, so the owner's 0 below means a root that
        // exists and is empty.
        return root != nullptr ? root->GetTransform().ChildCount() : -1;
    };
    EXPECT_EQ(local(1), 0);
    // Four directions less the child's own leave 3. Client 0 therefore holds 3 local copies
    // besides the 3 networked shots, while the owner has the networked ones alone.
    EXPECT_EQ(local(0), 3);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(count(i, "ring_child(Clone)"), 3) << i;
    // The owner alone logs this line, which ends with the first value of the attack data.
    EXPECT_TRUE(rooms.Logged(1, "skill net khong minh Enemy"));
    EXPECT_FALSE(rooms.Logged(0, "skill net khong minh"));
}

}  // namespace
