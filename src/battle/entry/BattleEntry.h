#pragma once

#include "platform/realtime/RoomClient.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
namespace realtime {
class RoomView;
}
}  // namespace engine
class DataManager;

// What the ways into a battle (ranked lobby, friendly rooms, training) share.
namespace battle_entry {

// Room and participant property keys.
inline constexpr std::string_view kMap = "map";
inline constexpr std::string_view kMode = "mode";
inline constexpr std::string_view kLevelRange = "levelrange";
inline constexpr std::string_view kChallenge = "Challenge";
inline constexpr std::string_view kTeam = "Team";

// Game types of the participants report.
inline constexpr int kGameTypeTraining = 0;
inline constexpr int kGameTypeRanked = 1;
inline constexpr int kGameTypeFriendly = 2;

inline constexpr std::string_view kLoadBattleScene = "load_battle";

// Fixed identities of the network views of the menu's panels and of the loading scene.
inline constexpr std::int32_t kLobbyViewId = 11;
inline constexpr std::int32_t kFriendlyViewId = 12;
inline constexpr std::int32_t kLoadBattleViewId = 13;

// Participants of a room of one, two or three a side: 2, 4, 6; any other mode 0.
int MaxPlayersForMode(int mode);

// An int room property; `fallback` when absent or of another kind.
int RoomInt(const engine::realtime::RoomClient& room, std::string_view key, int fallback = 0);

// Picks the local participant's side in the room just joined: "Player" on the master, else
// "Enemy" when more participants are "Player" than "Enemy", else "Player". Sets the participant
// property "Team" (emptied first) and DataManager::MyTeam; returns the team.
std::string PickTeam(engine::realtime::RoomClient& room, DataManager& data);

// Remote call "InitTeamInfo" (team, nickname, level, victory points, user id) to all, buffered.
void SendInitTeamInfo(engine::realtime::RoomView& view, const std::string& team, const DataManager& data);

// Records a participant's "InitTeamInfo": its side's InfoPlayerTeam or InfoEnemyTeam, and a
// TeamInfo appended to InfoPlayerTeamList. True when the team is "Player". The handlers record
// only what RoomUserIds seated.
bool RecordTeamInfo(DataManager& data, const std::string& team, const std::string& nick, int lvl, int Victorys,
                    int idUser);

// The participants XML of DataManager::InfoPlayerTeamList (also saved as "playerroom.xml"),
// written to the log.
std::string BuildParticipantsXml(DataManager& data);
// SendListPlayerJoined through DataManager::NetControl; dropped (logged) without a game server.
void ReportParticipants(DataManager& data, int mode, int arena, const std::string& xml, int gameType,
                        const std::string& roomName);

}  // namespace battle_entry

// The seats of the current room: each participant (actor) sits down once, with the user id and
// the side of its first "InitTeamInfo" that the room takes. Every client decides the same at the
// call's place in the room's order, so every client records the same participants. A later
// "InitTeamInfo" of an actor who sat down, one naming a user id another actor holds, and one
// asking for a side that already holds half the room's seats change nothing (logged). The
// battle's checks of senders (their side and user id) and its handling of leavers read the seats,
// never what a participant's properties say later. Emptied when the room changes.
class RoomUserIds {
public:
    struct Seat {
        std::int32_t UserId = 0;
        std::string Team;  // "Player" or "Enemy"
    };

    static RoomUserIds& Of(engine::World& world);

    // Seats the sender of the call being delivered with `idUser` and `team` (any team but "Player"
    // is "Enemy"); false (logged) when the seat is refused. A call made here, not delivered by the
    // room, is this client's own: true, and nothing is recorded.
    bool SeatCurrentSender(engine::World& world, std::int32_t idUser, const std::string& team);
    // The id an actor announced in the current room.
    std::optional<std::int32_t> UserIdOf(const engine::realtime::RoomClient& room, int actor) const;
    // An actor's seat in the current room; null when it has none.
    const Seat* SeatOf(const engine::realtime::RoomClient& room, int actor) const;

private:
    void Follow(const engine::realtime::RoomClient& room);
    std::string room_;
    std::map<int, Seat> seats_;
};
