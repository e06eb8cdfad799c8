#include "platform/web/LocationService.h"

#include "platform/core/Settings.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LocationService;
using engine::LocationServiceStatus;

TEST(LocationService, SettingsDescribeTheDevice) {
    engine::Settings settings;
    settings.Set("LocationServiceEnabled", "true");
    settings.Set("LocationServiceReading", "21.03,105.85,12");
    settings.Set("LocationServiceStartSeconds", "1.5");
    engine::World world(settings);
    LocationService& service = LocationService::Of(world);
    EXPECT_TRUE(service.IsEnabledByUser());

    service.Start();
    world.Step(1.0f);
    EXPECT_EQ(service.Status(), LocationServiceStatus::Initializing);
    EXPECT_EQ(service.LastData().latitude, 0.0f);
    world.Step(1.0f);
    EXPECT_EQ(service.Status(), LocationServiceStatus::Running);
    EXPECT_FLOAT_EQ(service.LastData().latitude, 21.03f);
    EXPECT_FLOAT_EQ(service.LastData().longitude, 105.85f);
    EXPECT_FLOAT_EQ(service.LastData().altitude, 12.0f);
    EXPECT_GT(service.LastData().timestamp, 1.7e9);
    service.Stop();
    EXPECT_EQ(service.Status(), LocationServiceStatus::Stopped);
}

TEST(LocationService, DisallowedOrMalformedSettingsGiveNoLocation) {
    {
        engine::World world;
        LocationService& service = LocationService::Of(world);
        EXPECT_FALSE(service.IsEnabledByUser());
        service.Start();
        EXPECT_EQ(service.Status(), LocationServiceStatus::Failed);
    }
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"LocationServiceEnabled", "maybe"},
        {"LocationServiceOutcome", "Sleeping"},
        {"LocationServiceStartSeconds", "-1"},
        {"LocationServiceReading", "21.03"},
        {"LocationServiceReading", "north,east"},
    };
    for (const auto& [key, value] : bad) {
        engine::Settings settings;
        settings.Set("LocationServiceEnabled", "true");
        settings.Set(key, value);
        std::vector<std::string> log;
        engine::World world(settings);
        world.GetLog().AddSink([&log](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
        EXPECT_FALSE(LocationService::Of(world).IsEnabledByUser()) << key << "=" << value;
        ASSERT_EQ(log.size(), 1u) << key;
        EXPECT_NE(log[0].find("location stays disallowed"), std::string::npos);
    }
}

}  // namespace
