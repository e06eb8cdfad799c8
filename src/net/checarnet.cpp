#include "net/checarnet.h"

#include "net/NetSettings.h"
#include "platform/core/World.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/web/Reachability.h"

const engine::CallTable* checarnet::Callables() const {
    static const auto table = engine::CallTable::Of<checarnet>()
                                  .Add("reconec", &checarnet::reconec)
                                  .Add("InternetIsNotAvailable", &checarnet::InternetIsNotAvailable)
                                  .Add("InternetAvailable", &checarnet::InternetAvailable);
    return &table;
}

void checarnet::Start() {
    auto& world = GetWorld();
    auto& services = engine::sdk::DeviceServices::Of(world);
    auto reach = services.Reachability().Current();
    bool connected = reach == engine::NetworkReachability::ReachableViaLocalAreaNetwork ||
                     (allowCarrierDataNetwork && reach == engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    if (!connected) {
        InternetIsNotAvailable();
        return;
    }
    std::string address = world.GetSettings().Get(setting::PingAddress);
    if (address.empty()) {
        world.GetLog().Error("checarnet: the setting {} is not set; the connection cannot be checked",
                             setting::PingAddress);
        InternetIsNotAvailable();
        return;
    }
    ping = services.StartPing(address);
    pingStartTime = world.GetTime().Seconds();
}

void checarnet::Update() {
    if (!ping) return;
    if (ping->IsDone()) {
        if (ping->Time() < 0) {
            InternetIsNotAvailable();
        } else {
            InternetAvailable();
        }
        ping.reset();
        return;
    }
    if (GetWorld().GetTime().Seconds() - pingStartTime < waitingTime) return;
    InternetIsNotAvailable();
    ping.reset();
}

void checarnet::InternetIsNotAvailable() {
    outcome_ = false;
    GetWorld().GetLog().Warning("checarnet: no internet connection");
    if (auto* warning = aviso1.Get()) warning->SetActive(true);
}

void checarnet::InternetAvailable() { outcome_ = true; }

void checarnet::reconec() { GetWorld().GetScenes().LoadScene("load_inicial"); }
