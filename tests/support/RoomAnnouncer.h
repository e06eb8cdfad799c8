#pragma once

#include "battle/entry/BattleEntry.h"
#include "platform/core/CallTable.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace test_support {

// Records the user id a remote call "Announce" carries for its sender, as the rooms'
// "InitTeamInfo" handlers do.
class Announcer : public engine::Component {
public:
    Announcer() = default;
    Announcer(const Announcer&) = default;
    void Announce(int id) { RoomUserIds::Of(GetWorld()).RecordCurrentSender(GetWorld(), id); }
    const engine::CallTable* Callables() const override {
        static const auto table = engine::CallTable::Of<Announcer>().Add("Announce", &Announcer::Announce);
        return &table;
    }
};

}  // namespace test_support
