#include "platform/web/Reachability.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <gtest/gtest.h>

namespace {

using engine::NetworkInterfaceInfo;
using engine::NetworkReachability;

TEST(Reachability, OnlyALocalNetworkCountsAsReachable) {
    NetworkInterfaceInfo lo{"lo", true, true, true};
    NetworkInterfaceInfo wifi{"wlan0", true, false, true};
    NetworkInterfaceInfo wifiDown{"wlan0", false, false, true};
    NetworkInterfaceInfo modem{"rmnet0", true, false, true};
    NetworkInterfaceInfo cable{"eth0", true, false, true};
    struct Case {
        std::vector<NetworkInterfaceInfo> interfaces;
        NetworkReachability expected;
    };
    for (const Case& c : std::vector<Case>{
             {{}, NetworkReachability::NotReachable},
             {{lo}, NetworkReachability::NotReachable},
             {{lo, wifiDown}, NetworkReachability::NotReachable},
             {{lo, modem}, NetworkReachability::ReachableViaCarrierDataNetwork},
             {{lo, modem, wifi}, NetworkReachability::ReachableViaLocalAreaNetwork},
             {{cable}, NetworkReachability::ReachableViaLocalAreaNetwork},
         }) {
        EXPECT_EQ(engine::ClassifyReachability(c.interfaces), c.expected) << c.interfaces.size();
    }
}

TEST(Reachability, SettingAndOverrideWinOverTheMachine) {
    engine::Log log;
    std::vector<std::string> warnings;
    log.AddSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
    });
    engine::Settings settings;
    settings.Set(std::string(engine::setting::NetworkReachability), "ReachableViaCarrierDataNetwork");
    engine::Reachability reachability(settings, log);
    EXPECT_EQ(reachability.Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
    reachability.SetOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(reachability.Current(), NetworkReachability::NotReachable);
    EXPECT_TRUE(warnings.empty());

    settings.Set(std::string(engine::setting::NetworkReachability), "wifi");
    engine::Reachability probing(settings, log);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(probing.Current(), engine::ClassifyReachability(engine::Reachability::MachineInterfaces()));
}

}  // namespace
