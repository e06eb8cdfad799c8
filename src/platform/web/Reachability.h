#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;
class Settings;

// How the device reaches the network.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,  // mobile data
    ReachableViaLocalAreaNetwork,    // Wi-Fi or cable
};

std::string_view NetworkReachabilityName(NetworkReachability reachability);
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view name);

// One network interface of the machine, as the reachability test sees it.
struct NetworkInterfaceInfo {
    std::string Name;
    bool Up = false;
    bool Loopback = false;
    bool HasAddress = false;  // an IPv4 or IPv6 address
};

// A local area network when an interface that is up, not the loopback and not a mobile-data modem
// (wwan, rmnet, ccmni, ppp) has an address; mobile data when only such a modem has one; else none.
NetworkReachability ClassifyReachability(const std::vector<NetworkInterfaceInfo>& interfaces);

// The device's reachability: the setting "NetworkReachability" or a test's override when given,
// else worked out from the machine's interfaces each time it is asked.
class Reachability {
public:
    Reachability(const Settings& settings, Log& log);

    NetworkReachability Current() const;
    void SetOverride(std::optional<NetworkReachability> value) { override_ = value; }

    // The machine's interfaces with an address (getifaddrs).
    static std::vector<NetworkInterfaceInfo> MachineInterfaces();

private:
    std::optional<NetworkReachability> override_;
};

}  // namespace engine
