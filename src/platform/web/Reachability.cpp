#include "platform/web/Reachability.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <array>

namespace engine {

std::string_view NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

std::optional<NetworkReachability> ParseNetworkReachability(std::string_view name) {
    for (auto value : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                       NetworkReachability::ReachableViaLocalAreaNetwork}) {
        if (NetworkReachabilityName(value) == name) return value;
    }
    return std::nullopt;
}

namespace {

bool IsMobileModem(std::string_view name) {
    static constexpr std::array<std::string_view, 4> kPrefixes = {"wwan", "rmnet", "ccmni", "ppp"};
    for (auto prefix : kPrefixes) {
        if (name.starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace

NetworkReachability ClassifyReachability(const std::vector<NetworkInterfaceInfo>& interfaces) {
    bool mobile = false;
    for (const auto& entry : interfaces) {
        if (!entry.Up || entry.Loopback || !entry.HasAddress) continue;
        if (IsMobileModem(entry.Name)) {
            mobile = true;
        } else {
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
    return mobile ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

Reachability::Reachability(const Settings& settings, Log& log) {
    if (auto text = settings.Find(setting::NetworkReachability); text && !text->empty()) {
        override_ = ParseNetworkReachability(*text);
        if (!override_) {
            log.Warning("web: unknown {} '{}'; using the machine's interfaces", setting::NetworkReachability, *text);
        }
    }
}

NetworkReachability Reachability::Current() const {
    if (override_) return *override_;
    return ClassifyReachability(MachineInterfaces());
}

std::vector<NetworkInterfaceInfo> Reachability::MachineInterfaces() {
    std::vector<NetworkInterfaceInfo> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_name == nullptr) continue;
        bool hasAddress = entry->ifa_addr != nullptr &&
                          (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        if (!hasAddress) continue;
        NetworkInterfaceInfo info;
        info.Name = entry->ifa_name;
        info.Up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        info.Loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        info.HasAddress = true;
        out.push_back(std::move(info));
    }
    freeifaddrs(list);
    return out;
}

}  // namespace engine
