#pragma once

#include "battle/entry/BattleEntry.h"
#include "platform/core/CallTable.h"
#include "platform/realtime/RoomClient.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace test_support {

// Seats the sender of a remote call "Announce" with the user id it carries, and the side its
// property "Team" names at that moment, as the rooms' "InitTeamInfo" handlers do. The call is
// one of the room layer's rules, so a closed catalogue carries it.
class Announcer : public engine::Component {
public:
    Announcer() = default;
    Announcer(const Announcer&) = default;
    void Awake() override {
        static const engine::realtime::RemoteCallRule rule{
            "Announce", engine::realtime::RpcTarget::AllBuffered, {engine::realtime::RoomValueKind::Int}, {}};
        engine::realtime::RoomClient::Of(GetWorld()).AddCallRules({&rule, 1});
    }
    void Announce(int id) {
        auto& room = engine::realtime::RoomClient::Of(GetWorld());
        const auto* message = room.CurrentMessage();
        const std::string* team =
            message != nullptr ? engine::realtime::FindProperty<std::string>(message->Sender.Properties, "Team") : nullptr;
        RoomUserIds::Of(GetWorld()).SeatCurrentSender(GetWorld(), id, team != nullptr ? *team : std::string());
    }
    const engine::CallTable* Callables() const override {
        static const auto table = engine::CallTable::Of<Announcer>().Add("Announce", &Announcer::Announce);
        return &table;
    }
};

}  // namespace test_support
