#pragma once

#include "model/records/BattleReplay.h"
#include "model/records/UserGameKV.h"

#include <cstddef>
#include <string>

namespace engine {
class World;
}  // namespace engine

// What of a replay's spawns a battle can play, decided once before the battle from what this
// client holds itself (REPLAY.md beside this file): a spawn is played only when it names a unit,
// comes at a time of the battle's clock, stands on the field, and its side could have paid for it
// with the elixir a real battle gives. A refused spawn is marked as played, so playback passes it.
struct ReplayScreening {
    // Spawns looked at (those not played yet), and of them those refused, by reason.
    std::size_t Spawns = 0;
    std::size_t NoUnit = 0;
    std::size_t OutOfTime = 0;
    std::size_t OffField = 0;
    std::size_t OverElixir = 0;

    std::size_t Refused() const { return NoUnit + OutOfTime + OffField + OverElixir; }
    std::size_t Playable() const { return Spawns - Refused(); }
    // "3 name no unit, 1 ..." of the reasons that refused any; empty when none did.
    std::string Reasons() const;
};

// The last second of the match clock a battle plays in: regular time ends at 3:00 and overtime a
// minute later.
inline constexpr int kReplayLastSecond = 4 * 60;

// Screens the steps' spawns in list order, as above, and logs how many were refused and why. The
// participants say how many players each side has (each with its own elixir); the costs are the
// card database's. Steps marked played already are left as they are, so a second screening of the
// same list refuses nothing more.
ReplayScreening ScreenReplay(engine::World& world, const Zentrik::Common::ListRef<Zentrik::Common::GameLogic::BattleReplay>& steps,
                             const Zentrik::Common::ListRef<Zentrik::Common::GameLogic::UserGameKV>& participants);
