#pragma once

#include "model/records/Guid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zentrik::Common::GameLogic {

// One zone of the game server, from the zone list reply. Not a record; never serialized.
class GameZone {
public:
    const Guid& ServerId() const { return serverId_; }
    void SetServerId(const Guid& id) { serverId_ = id; }
    const std::string& ZoneName() const { return zoneName_; }
    void SetZoneName(std::string name) { zoneName_ = std::move(name); }
    const std::string& TCPAddress() const { return tcpAddress_; }
    void SetTCPAddress(std::string address) { tcpAddress_ = std::move(address); }
    const std::string& UDPAddress() const { return udpAddress_; }
    void SetUDPAddress(std::string address) { udpAddress_ = std::move(address); }
    std::int32_t ZoneMaxCCU() const { return zoneMaxCCU_; }
    void SetZoneMaxCCU(std::int32_t n) { zoneMaxCCU_ = n; }
    std::int32_t ZoneCurCCU() const { return zoneCurCCU_; }
    void SetZoneCurCCU(std::int32_t n) { zoneCurCCU_ = n; }

    // Five lines split at line feeds only: name, TCP address, UDP address, most users, current
    // users. With another number of lines nothing changes. A count that is not a number is an
    // error; the properties before it keep their new values.
    std::optional<std::string> InitData(std::string_view zoneInfo);

private:
    Guid serverId_;
    std::string zoneName_;
    std::string tcpAddress_;
    std::string udpAddress_;
    std::int32_t zoneMaxCCU_ = 0;
    std::int32_t zoneCurCCU_ = 0;
};

}  // namespace Zentrik::Common::GameLogic
