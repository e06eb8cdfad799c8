#include "platform/sdk/DeviceServices.h"

#include "platform/core/World.h"
#include "platform/sdk/LocalHostActivity.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::sdk::DeviceServices;

struct Receiver : engine::Component {
    std::vector<std::string> got;
    void JRBCallLogin(const std::string& token) { got.push_back(token); }
    const engine::CallTable* Callables() const override {
        static const auto table = engine::CallTable::Of<Receiver>().Add("JRBCallLogin", &Receiver::JRBCallLogin);
        return &table;
    }
};

TEST(DeviceServices, HostCallsReachTheNamedObjectInTheDeviceServicesSlot) {
    engine::World world;
    std::vector<std::string> log;
    world.GetLog().AddSink([&](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
    auto& receiver = world.CreateEntity("LoginManager").AddComponent<Receiver>();
    auto& services = DeviceServices::Of(world);
    auto host = std::make_shared<engine::sdk::LocalHostActivity>(world.GetSettings(), world.GetLog());
    services.SetHostActivity(host);
    host->CallScene("LoginManager", "JRBCallLogin", "token-1");
    host->CallScene("Nobody", "JRBCallLogin", "token-2");
    EXPECT_TRUE(receiver.got.empty());  // never at once
    world.Step(0.01f);
    EXPECT_EQ(receiver.got, std::vector<std::string>{"token-1"});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no object 'Nobody'"), std::string::npos) << log[0];
    bool hooked = false;
    for (auto& [slot, hooks] : world.FrameSlots()) {
        if (slot == "DeviceServices") hooked = hooks == std::vector<std::string>{"DeviceServices.Poll"};
    }
    EXPECT_TRUE(hooked);
}

TEST(DeviceServices, EachWorldKeepsItsOwnServicesAndCredentials) {
    engine::World a;
    engine::World b;
    EXPECT_NE(&DeviceServices::Of(a), &DeviceServices::Of(b));
    ASSERT_TRUE(DeviceServices::Of(a).Credentials().Set("pass", "secret-a"));
    EXPECT_EQ(DeviceServices::Of(b).Credentials().Get("pass"), std::nullopt);
    EXPECT_EQ(DeviceServices::Of(a).Credentials().Get("pass"), "secret-a");
}

}  // namespace
