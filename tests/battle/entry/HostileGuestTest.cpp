// A guest that speaks the room's messages itself, as a man in the middle would, in the ranked
// lobby of a master: what it forges is refused on the master, and the master's room stays the
// honest one (its two participants, its seats, its scene).

#include "support/BattleEntryFixture.h"

#include "battle/BattleRemoteCalls.h"
#include "platform/realtime/RoomMessages.h"

using battle_test::BattleEntryTest;
using engine::realtime::CreationMessage;
using engine::realtime::PlayerPropertiesChange;
using engine::realtime::RemoteCallMessage;
using engine::realtime::RoomMessage;
using engine::realtime::RoomValue;
using engine::realtime::RpcTarget;
using engine::realtime::StreamMessage;

namespace {

// The guest picks the team, nick and user id itself, so one helper builds both the honest
// announcement and the forged ones; the two numbers between nick and id are the same in all of
// them.
RemoteCallMessage InitTeamInfo(const char* team, const char* nick, std::int32_t id) {
    return {battle_entry::kLobbyViewId, RpcTarget::AllBuffered, std::string(battle_call::InitTeamInfo),
            {std::string(team), std::string(nick), std::int32_t{1}, std::int32_t{1}, id}};
}

// Changes just the team entry of the guest's properties. The value is wrapped as a std::string,
// the type under which LobbyTest reads this key back.
PlayerPropertiesChange Team(const char* team) {
    return {std::nullopt, {{std::string(battle_entry::kTeam), RoomValue(std::string(team))}}};
}

}  // namespace

TEST_F(BattleEntryTest, AForgingGuestInTheLobbyChangesNothingOnTheMaster) {
    const int master = AddClient();
    On(master, [&] { Hub(master).JoinPlayMode(1); });
    // The master's own entry has to be in the list before the guest joins: the checks at the end
    // expect the master at list[0] and the guest at list[1].
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(master).InRoom() && Data(master).InfoPlayerTeamList.size() == 1; }, 400));
    const std::string room = h.Client(master).RoomName();

    // The guest is a bare connection with no client or world behind it, so nothing answers for it
    // and what it says in the room is what the loop below sends.
    auto guest = h.Service().Connect(test_support::RoomHarness::kAddress);
    guest->JoinRoom(room, engine::realtime::EncodeJoinInfo({"Rogue", {}}));
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(master).PlayerCount() == 2; }));
    // The master joined first and is actor 1, so the guest is actor 2; the expected log lines
    // spell that number out.
    const int actor = 2;
    // The id lies in the guest's own range of view ids, so the refusal expected below is about who
    // may create a unit and not about whose id it carries.
    const std::int32_t unitView = actor * engine::realtime::kViewIdRange + 1;
    struct Case {
        const char* what;
        RoomMessage message;
        const char* logged;  // on the master
    };
    // The order matters. The full side is asked for before the guest has a seat, the honest
    // announcement then seats it with 701, and the later lines that say "after 701" or "again"
    // build on that. The stream follows the creation it belongs to. An empty text means that no
    // log line is looked for.
    const Case cases[] = {
        {"the master's side, which is full", InitTeamInfo("Player", "Rogue", 701),
         "asked for a seat of team Player, which holds 1 of 1; ignored"},
        {"its own seat (honest)", InitTeamInfo("Enemy", "Rogue", 701), ""},
        {"its side changed afterwards", Team("Player"), ""},
        {"a ghost with another user id", InitTeamInfo("Enemy", "GhostOne", 702), "announced user id 702 after 701"},
        {"a ghost with the master's user id", InitTeamInfo("Player", "GhostMasterTwin", 100),
         "announced user id 100 after 701"},
        {"itself again", InitTeamInfo("Enemy", "Rogue", 701), "announced itself again"},
        {"the battle's load", RemoteCallMessage{battle_entry::kLobbyViewId, RpcTarget::All, "LoadGame", {}},
         "'LoadGame' from actor 2 dropped: only the master client sends it"},
        {"the lobby's start", RemoteCallMessage{battle_entry::kLobbyViewId, RpcTarget::AllBuffered, "PrepareLoad", {}},
         "'PrepareLoad' from actor 2 dropped: only the master client sends it"},
        {"a method of the panel that is no call", RemoteCallMessage{battle_entry::kLobbyViewId, RpcTarget::All, "Close", {}},
         "'Close' from actor 2 dropped: no call of that name is carried"},
        {"a unit of its own", CreationMessage{unitView, false, "Heroes/p1_hero4", glm::vec3(-1.5f, 0, -6.5f),
                                              glm::quat(1, 0, 0, 0), 0,
                                              UnitInstantiationData{"Player", "p1_hero4", 1, 701}.ToValues()},
         "creation of 'Heroes/p1_hero4' from actor 2 refused: only the master client creates it"},
        {"that unit's stream", StreamMessage{unitView, {{std::int32_t{1}}}}, ""},
    };
    for (const Case& c : cases) {
        guest->Send(engine::realtime::EncodeRoomMessage(c.message), true);
        // Stepping after each message lets the master handle it before the next one arrives, which
        // keeps the sequence of the cases.
        StepFor(0.1f);
    }
    // Gives the master time to prepare the full room and send its report, which is read further
    // down.
    StepFor(3.0f);
    for (const Case& c : cases) {
        if (*c.logged != '\0') {
            EXPECT_TRUE(h.Logged(master, c.logged)) << c.what;
        }
    }
    EXPECT_FALSE(h.Logged(master, "stream of view")) << "the refused unit's stream is dropped unlogged";
    // Two participants, each as it sat down.
    const auto& list = Data(master).InfoPlayerTeamList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Name, "nick0");
    EXPECT_EQ(list[0].Team, "Player");
    EXPECT_EQ(list[1].Name, "Rogue");
    EXPECT_EQ(list[1].Team, "Enemy");
    EXPECT_EQ(list[1].idUser, 701);
    // The recorded seat is still Enemy although the guest changed its team property to Player
    // after sitting down: the seat follows the announcement, not the property.
    const RoomUserIds::Seat* seat = RoomUserIds::Of(h.World(master)).SeatOf(h.Client(master), actor);
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->Team, "Enemy");
    EXPECT_EQ(seat->UserId, 701);
    EXPECT_EQ(h.Client(master).FindView(unitView), nullptr);
    // The honest start goes on: the room full, the master prepares and reports; the battle loads
    // only when the game server answers.
    ASSERT_FALSE(Server(master).Named("SendListPlayerJoined").empty());
    EXPECT_NE(Server(master).Named("SendListPlayerJoined").at(0).Args[2].find("<Nick>Rogue</Nick>"), std::string::npos);
    // "Ghost" begins both forged nicks, GhostOne and GhostMasterTwin, so one search covers the
    // two.
    EXPECT_EQ(Server(master).Named("SendListPlayerJoined").at(0).Args[2].find("Ghost"), std::string::npos);
    // A LoadGame that was obeyed would show here as "load_battle", the scene it loads in
    // LobbyTest.
    EXPECT_EQ(Scene(master), menuscenes::MenuScene);
}
