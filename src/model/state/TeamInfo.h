#pragma once

#include <cstdint>
#include <string>

// One participant of a battle room, copied by value.
struct TeamInfo {
    std::string Name;  // nickname
    std::int32_t Level = 0;
    std::int32_t Victory = 0;  // trophies
    std::string Team;          // "Player" or "Enemy"
    std::int32_t idUser = 0;   // the participant's player record id

    bool operator==(const TeamInfo&) const = default;
};
