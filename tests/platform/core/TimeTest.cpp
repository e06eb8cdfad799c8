#include "platform/core/WallClock.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using engine::World;

namespace {

TEST(Time, ScaledAndUnscaledClocksAdvanceEachFrame) {
    struct Case {
        float scale;
        float scaledAfter;
    };
    const Case cases[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {0.5f, 0.5f}, {-1.0f, 0.0f}};
    for (auto& c : cases) {
        World world;
        world.GetTime().SetTimeScale(c.scale);
        for (int i = 0; i < 4; ++i) world.Step(0.25f);
        const engine::Time& t = world.GetTime();
        EXPECT_FLOAT_EQ(t.Seconds(), c.scaledAfter) << "scale " << c.scale;
        EXPECT_FLOAT_EQ(t.DeltaTime(), c.scaledAfter / 4) << "scale " << c.scale;
        EXPECT_FLOAT_EQ(t.UnscaledSeconds(), 1.0f);
        EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), 0.25f);
        EXPECT_EQ(t.FrameCount(), 4);
        EXPECT_EQ(world.FrameCount(), 4);
    }
}

TEST(Time, FixedStepIsTwoHundredthsAndTargetFrameRateIsKept) {
    World world;
    EXPECT_FLOAT_EQ(world.GetTime().FixedDeltaTime(), 0.02f);
    EXPECT_EQ(world.GetTime().TargetFrameRate(), -1);
    world.GetTime().SetTargetFrameRate(60);
    EXPECT_EQ(world.GetTime().TargetFrameRate(), 60);
    world.Step(0.05f);
    EXPECT_NEAR(world.GetTime().FixedSeconds(), 0.04f, 1e-6f);
}

TEST(Time, WallClockMovesWithRealTime) {
    World world;
    auto& clock = world.GetWallClock();
    EXPECT_EQ(&clock, &world.Slot<engine::WallClock>());
    clock.SetUtcNowTicks(0);
    clock.SetZoneOffsetMinutes(420);
    world.GetTime().SetTimeScale(0.0f);
    world.Step(1.5f);
    EXPECT_EQ(clock.UtcNowTicks(), 15'000'000);
    EXPECT_EQ(clock.LocalNowTicks(), 15'000'000 + 420LL * 60 * engine::WallClock::TicksPerSecond);
}

TEST(Time, SceneLoadResetsTimeSinceSceneLoad) {
    World world;
    world.GetScenes().RegisterScene("menu", {});
    world.Step(1.0f);
    world.GetScenes().LoadScene("menu");
    world.Step(1.0f);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(world.GetTime().TimeSinceSceneLoad(), 0.5f);
}

}  // namespace
