#pragma once

#include <cstdint>
#include <string>

// One entry of the town raid log.
struct LogTown {
    std::int32_t ID = 0;
    std::string User;  // the other player's nickname
    std::string Mode;  // "Attack" or "defense"
    std::string Result;
    std::int32_t TotalDamage = 0;
    std::string Time;
    std::int32_t GoldTownReward = 0;
    std::int32_t ExilirTownReward = 0;
    std::int32_t IDBuildingLost = 0;
    std::string Checked;  // "No" until the player has seen it
    std::string Alert;
    std::string ReFight;

    bool operator==(const LogTown&) const = default;
};

// The raid log window's filter: attacks made, defences, and defences the player has not seen.
enum class eFilterBattleTown { Atk = 0, Def = 1, New = 2 };
