#include "kit/HXTime.h"

#include "kit/HXSetting.h"
#include "town/TownTestWorld.h"
#include "platform/core/WallClock.h"
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

using namespace HX;

namespace {

// The clock on an object of its own, started.
HXTime& StartClock(TownTestWorld& town) {
    HXTime* clock = nullptr;
    {
        engine::World::Scope scope(town.world);
        clock = &town.world.CreateEntity("HXTime").AddComponent<HXTime>();
    }
    town.Step(0.02f);
    return *clock;
}

float Delta(TownTestWorld& town) {
    engine::World::Scope scope(town.world);
    return HXTime::deltaTime();
}

}  // namespace

TEST(HXTime, AddsPauseAndTimeAwayOnceInTheNextFrame) {
    TownTestWorld town;
    StartClock(town);
    EXPECT_FLOAT_EQ(Delta(town), 0.02f);
    {
        engine::World::Scope scope(town.world);
        town.world.SetApplicationPaused(true);
        town.world.GetWallClock().Advance(300.0);
        town.world.SetApplicationPaused(false);
        HXTime::State().timeAfterLastRun = 7200.0;
    }
    town.Step(0.02f);
    EXPECT_NEAR(Delta(town), 0.02f + 300.0f + 7200.0f, 0.01f);
    town.Step(0.02f);
    EXPECT_FLOAT_EQ(Delta(town), 0.02f);
}

TEST(HXTime, ShortPausesNegativeGapsAndTinyCatchUpsAddNothing) {
    TownTestWorld town;
    StartClock(town);
    {
        engine::World::Scope scope(town.world);
        town.world.SetApplicationPaused(true);
        town.world.GetWallClock().Advance(0.005);
        town.world.SetApplicationPaused(false);
        HXTime::State().timeAfterLastRun = -30.0;  // saved "in the future"
    }
    town.Step(0.02f);
    EXPECT_FLOAT_EQ(Delta(town), 0.02f);
    {
        engine::World::Scope scope(town.world);
        town.world.SetApplicationPaused(true);
        town.world.GetWallClock().Advance(-600.0);  // the clock moved back
        town.world.SetApplicationPaused(false);
    }
    town.Step(0.02f);
    EXPECT_FLOAT_EQ(Delta(town), 0.02f);
}

TEST(HXSetting, FirstRunStoresDefaultsAndLaterRunsReadThem) {
    TownTestWorld town;
    engine::World::Scope scope(town.world);
    town.world.CreateEntity("Settings").AddComponent<HXSetting>();
    auto& prefs = engine::Preferences::Of(town.world);
    EXPECT_TRUE(HXSetting::State().bFirstRun);
    EXPECT_EQ(prefs.GetInt("MusicVolume"), 100);
    EXPECT_EQ(prefs.GetInt("SoundVolume"), 100);
    EXPECT_EQ(prefs.GetInt("StageRunCount", -1), 0);
    EXPECT_EQ(prefs.GetInt("ShowInstruction"), 100);
    prefs.SetInt("MusicVolume", 0);
    prefs.DeleteKey("SoundVolume");
    HXSetting::Load();
    EXPECT_FALSE(HXSetting::State().bFirstRun);
    EXPECT_EQ(HXSetting::State().MusicVolume, 0);
    EXPECT_EQ(HXSetting::State().SoundVolume, 0);  // a missing key reads as 0
}
