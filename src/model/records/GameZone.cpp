#include "model/records/GameZone.h"

#include "model/records/Utilities.h"

namespace Zentrik::Common::GameLogic {

std::optional<std::string> GameZone::InitData(std::string_view zoneInfo) {
    auto parts = Config::Utilities::GetArrayString(zoneInfo, '\n');
    if (parts.size() != 5) return std::nullopt;
    zoneName_ = parts[0];
    tcpAddress_ = parts[1];
    udpAddress_ = parts[2];
    auto maxCCU = Config::Utilities::ParseInt32(parts[3]);
    if (!maxCCU) return "zone's most users is not a number: \"" + parts[3] + "\"";
    zoneMaxCCU_ = *maxCCU;
    auto curCCU = Config::Utilities::ParseInt32(parts[4]);
    if (!curCCU) return "zone's current users is not a number: \"" + parts[4] + "\"";
    zoneCurCCU_ = *curCCU;
    return std::nullopt;
}

}  // namespace Zentrik::Common::GameLogic
