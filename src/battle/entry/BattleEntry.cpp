/*
 * Carries one participant from joining a room to the participants report. PickTeam chooses a side
 * and publishes it, SendInitTeamInfo announces it to the room, and on receipt a handler first asks
 * RoomUserIds for a seat and then stores the participant with RecordTeamInfo. The recorded list is
 * turned into XML and sent to the game server. The list grows in DataManager, while seats are kept
 * per world, keyed by actor number and tied to one room name.
 */
#include "battle/entry/BattleEntry.h"

#include "battle/BattleRemoteCalls.h"
#include "platform/core/Log.h"
#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomView.h"

#include <pugixml.hpp>

namespace battle_entry {

using engine::realtime::RoomClient;
using engine::realtime::RoomValue;

int MaxPlayersForMode(int mode) {
    switch (mode) {
        case 1: return 2;
        case 2: return 4;
        case 3: return 6;
        default: return 0;
    }
}

int RoomInt(const RoomClient& room, std::string_view key, int fallback) {
    const std::int32_t* value = engine::realtime::FindProperty<std::int32_t>(room.RoomCustomProperties(), key);
    return value != nullptr ? *value : fallback;
}

std::string PickTeam(RoomClient& room, DataManager& data) {
    // Published empty first: an empty team matches neither name below, so a side kept from an
    // earlier room is not counted by other clients while this one is still choosing.
    room.SetLocalProperties({{std::string(kTeam), RoomValue(std::string())}});
    int players = 0;
    int enemies = 0;
    for (const auto& p : room.Players()) {
        if (p.IsLocal) continue;
        const std::string* team = engine::realtime::FindProperty<std::string>(p.Properties, kTeam);
        // A participant without a string "Team" property has not chosen yet and counts for neither
        // side.
        if (team == nullptr) continue;
        if (*team == kTeamPlayer) ++players;
        else if (*team == kTeamEnemy) ++enemies;
    }
    // A tie goes to "Player". With the master alone on "Player" the counts are 1 and 0, so the
    // second participant gets "Enemy"; at 1 and 1 the third gets "Player"; at 2 and 1 the fourth
    // gets "Enemy".
    std::string team(room.IsMasterClient() || players <= enemies ? kTeamPlayer : kTeamEnemy);
    data.MyTeam = team;
    room.SetLocalProperties({{std::string(kTeam), RoomValue(team)}});
    return team;
}

void SendInitTeamInfo(engine::realtime::RoomView& view, const std::string& team, const DataManager& data) {
    std::string nick;
    std::int32_t level = 0, victory = 0, id = 0;
    // Without a loaded user the announcement still goes out, with an empty nickname and zeros.
    if (data.User) {
        nick = data.User->Base.NickName.value_or("");
        level = data.User->Base.Level;
        victory = data.User->Base.VictoryPoint;
        id = data.User->Id();
    }
    // Buffered, so participants who join later receive it too. The values must keep the order and
    // kinds of the InitTeamInfo handler's parameters.
    view.Rpc(std::string(battle_call::InitTeamInfo), engine::realtime::RpcTarget::AllBuffered,
             {RoomValue(team), RoomValue(nick), RoomValue(level), RoomValue(victory), RoomValue(id)});
}

bool RecordTeamInfo(DataManager& data, const std::string& team, const std::string& nick, int lvl, int Victorys,
                    int idUser) {
    bool player = team == kTeamPlayer;
    // Each side has a single record here, so with several a side it holds the last one recorded;
    // the list below keeps them all, both sides together. It is only appended to, so whoever
    // starts or joins a room must clear it first.
    TeamInfo& side = player ? data.InfoPlayerTeam : data.InfoEnemyTeam;
    side.Name = nick;
    side.Level = lvl;
    side.Victory = Victorys;
    data.InfoPlayerTeamList.push_back(TeamInfo{nick, lvl, Victorys, std::string(player ? kTeamPlayer : kTeamEnemy), idUser});
    return player;
}

std::string BuildParticipantsXml(DataManager& data) {
    auto doc = data.AddPlayerToXML(data.InfoPlayerTeamList);
    // A null document gives an empty string, which is still logged and returned.
    std::string xml = doc ? DataManager::AsString(*doc) : std::string();
    data.GetWorld().GetLog().Info("{}", xml);
    return xml;
}

void ReportParticipants(DataManager& data, int mode, int arena, const std::string& xml, int gameType,
                        const std::string& roomName) {
    if (!data.NetControl) {
        data.GetWorld().GetLog().Warning("participants of room '{}' not reported: no game server", roomName);
        return;
    }
    data.NetControl->SendListPlayerJoined(mode, arena, xml, gameType, roomName);
}

}  // namespace battle_entry

using engine::realtime::RoomClient;

RoomUserIds& RoomUserIds::Of(engine::World& world) { return world.Slot<RoomUserIds>(); }

// Drops the seats once the room name differs from the one they were taken in.
void RoomUserIds::Follow(const RoomClient& room) {
    if (room_ == room.RoomName()) return;
    room_ = room.RoomName();
    seats_.clear();
}

bool RoomUserIds::SeatCurrentSender(engine::World& world, std::int32_t idUser, const std::string& team) {
    RoomClient& room = RoomClient::Of(world);
    const engine::realtime::RoomMessageInfo* info = room.CurrentMessage();
    // Returns before Follow, so a local call leaves even the seats of an earlier room untouched.
    if (info == nullptr) return true;
    Follow(room);
    engine::Log& log = world.GetLog();
    const int actor = info->Sender.ActorNumber;
    const std::string side(team == kTeamPlayer ? kTeamPlayer : kTeamEnemy);
    // The first seat is final: both branches refuse and differ only in what they log.
    if (auto it = seats_.find(actor); it != seats_.end()) {
        if (it->second.UserId != idUser) {
            log.Warning("room '{}': actor {} announced user id {} after {}; ignored", room_, actor, idUser,
                        it->second.UserId);
        } else {
            log.Warning("room '{}': actor {} announced itself again; ignored", room_, actor);
        }
        return false;
    }
    int sameSide = 0;
    // One pass both looks for the user id on another actor and counts the seats of the wanted
    // side.
    for (const auto& [other, seat] : seats_) {
        if (seat.UserId == idUser) {
            log.Warning("room '{}': actor {} announced user id {}, which actor {} holds; ignored", room_, actor, idUser,
                        other);
            return false;
        }
        if (seat.Team == side) ++sameSide;
    }
    // The master always sits down (it is "Player"); another participant only while its side has
    // room: half the room's seats each.
    const int perSide = room.MaxPlayers() / 2;
    // With 4 seats perSide is 2, so a third "Enemy" finds sameSide at 2 and is refused. A maximum
    // of 0 or 1 gives perSide 0, which turns the limit off.
    if (!info->Sender.IsMasterClient && perSide > 0 && sameSide >= perSide) {
        log.Warning("room '{}': actor {} asked for a seat of team {}, which holds {} of {}; ignored", room_, actor, side,
                    sameSide, perSide);
        return false;
    }
    seats_.emplace(actor, Seat{idUser, side});
    return true;
}

std::optional<std::int32_t> RoomUserIds::UserIdOf(const RoomClient& room, int actor) const {
    const Seat* seat = SeatOf(room, actor);
    if (seat == nullptr) return std::nullopt;
    return seat->UserId;
}

const RoomUserIds::Seat* RoomUserIds::SeatOf(const RoomClient& room, int actor) const {
    // The name is compared here because seats are only emptied at the next announcement; until
    // then those of the earlier room must not be found. The returned pointer goes stale when the
    // seats are cleared.
    if (room_ != room.RoomName()) return nullptr;
    auto it = seats_.find(actor);
    return it == seats_.end() ? nullptr : &it->second;
}
