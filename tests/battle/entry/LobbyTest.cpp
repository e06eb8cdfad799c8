/*
 * Drives whole clients through the ranked lobby, from the menu's JoinPlayMode to the report that
 * the master sends to its game server. Clients enter through Enter, then the tests step the
 * harness until the lobby panel, the room or the recorded server calls reach the expected state.
 * Room changes take several steps to arrive, so most checks wait first. The cases cover full
 * rooms, a leaver, a master alone with bots, matching by kind of room, cancelling, and the
 * server's bot opponent.
 */
#include "support/BattleEntryFixture.h"

#include "platform/anim/Animator.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using battle_test::BattleEntryTest;
using engine::realtime::FindProperty;

namespace {

std::string TeamOf(test_support::RoomHarness& h, int i) {
    const std::string* team = FindProperty<std::string>(h.Client(i).LocalProperties(), battle_entry::kTeam);
    return team != nullptr ? *team : std::string("<none>");
}

}  // namespace

class LobbyTest : public BattleEntryTest {
protected:
    // Client i enters the ranked lobby of `mode` from the menu and steps until it is in a room.
    void Enter(int i, int mode) {
        On(i, [&] { Hub(i).JoinPlayMode(mode); });
        // A failed ASSERT inside this helper ends the helper, not the test that called it; the
        // client number in the message tells which entry failed.
        ASSERT_TRUE(h.StepUntil([&] { return h.Client(i).InRoom(); }, 400)) << "client " << i;
    }
};

// One, two and three a side: the master is "Player", later arrivals take the smaller side; the full
// room prepares everyone, and the master reports every participant in arrival order with type 1.
TEST_F(LobbyTest, FullRoomsPickSidesAndReportTheParticipants) {
    // The three rounds share one harness, so the clients of earlier rounds stay and `first` marks
    // where the new ones begin. With two clients in the first round, mode 2 starts at client 2,
    // and its second arrival is client 3 with nick3 and user id 103.
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        int first = h.Size();
        int n = battle_entry::MaxPlayersForMode(mode);
        for (int k = 0; k < n; ++k) AddClient();
        for (int k = 0; k < n; ++k) {
            Enter(first + k, mode);
            // Waiting until the newcomer's panel shows k + 1 names fixes the arrival order, on
            // which the expected sides and the order in the report depend.
            ASSERT_TRUE(h.StepUntil([&] { return Lobby(first + k).listPlayerShow.size() == static_cast<std::size_t>(k + 1); }));
        }
        // A tie goes to Player: the first arrival finds 0:0 and takes Player, the second finds 1:0
        // and takes Enemy, the third finds 1:1 and takes Player again.
        const char* expected[] = {"Player", "Enemy", "Player", "Enemy", "Player", "Enemy"};
        for (int k = 0; k < n; ++k) EXPECT_EQ(TeamOf(h, first + k), expected[k]) << k;
        ASSERT_TRUE(h.StepUntil([&] { return Lobby(first + n - 1).GoFightStart.Get()->ActiveSelf(); }));
        EXPECT_TRUE(h.StepUntil([&] { return !h.Client(first).IsOpen(); }));
        ASSERT_TRUE(h.StepUntil([&] { return !Server(first).Named("SendListPlayerJoined").empty(); }, 200));
        auto report = Server(first).Named("SendListPlayerJoined").at(0);
        EXPECT_EQ(report.Args[0], std::to_string(mode));
        EXPECT_EQ(report.Args[1], "1");
        EXPECT_EQ(report.Args[3], "1");
        EXPECT_EQ(report.Args[4], h.Client(first).RoomName());
        std::size_t at = 0;
        for (int k = 0; k < n; ++k) {
            // Each search starts where the previous nick was found, so the names must stand in
            // arrival order. The closing tag keeps nick1 from matching nick10.
            at = report.Args[2].find("<Nick>nick" + std::to_string(first + k) + "</Nick>", at);
            EXPECT_NE(at, std::string::npos) << k;
        }
        for (int k = 1; k < n; ++k) EXPECT_TRUE(Server(first + k).Named("SendListPlayerJoined").empty());
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(Data(first + k).InfoPlayerTeamList.size(), static_cast<std::size_t>(n));
            // Every client knows who announced which user id.
            int actor = h.Client(first + k).LocalActor();
            // The lookup goes through the master's world with each participant's actor number; the
            // fixture's user ids are 100 plus the client index.
            EXPECT_EQ(RoomUserIds::Of(h.World(first)).UserIdOf(h.Client(first), actor), 100 + first + k);
        }
    }
}

// A participant who leaves: its name and slot go, but it stays in the participants the master
// reports.
TEST_F(LobbyTest, ALeaverLosesItsSlotButStaysInTheReport) {
    AddClient();
    AddClient();
    // Mode 2 has four places, so two clients leave the room unfilled and the countdown is still
    // running when one of them goes.
    Enter(0, 2);
    Enter(1, 2);
    ASSERT_TRUE(h.StepUntil([&] { return Lobby(0).listPlayerShow.size() == 2; }));
    EXPECT_EQ(Lobby(0).icountShowEnemy, 1);
    On(1, [&] { h.Client(1).LeaveRoom(); });
    ASSERT_TRUE(h.StepUntil([&] { return Lobby(0).listPlayerShow.size() == 1; }));
    EXPECT_EQ(Lobby(0).icountShowEnemy, 0);
    // The names shown and the participants are separate lists: listPlayerShow drops to 1 while
    // InfoPlayerTeamList keeps 2, and the report below still names nick1.
    EXPECT_EQ(Data(0).InfoPlayerTeamList.size(), 2u);
    ASSERT_TRUE(h.StepUntil([&] { return !Server(0).Named("SendListPlayerJoined").empty(); }, 600));
    EXPECT_NE(Server(0).Named("SendListPlayerJoined").at(0).Args[2].find("nick1"), std::string::npos);
}

// A master alone: 5, 4, ... 0 s, then one bot name every 0.25 s, then the start; the report holds
// only the master.
TEST_F(LobbyTest, MasterAloneCountsDownFillsBotsAndReportsItself) {
    AddClient();
    Enter(0, 1);
    std::vector<std::string> lines;
    // The condition doubles as a sampler: it runs as the harness steps, stores the countdown text
    // whenever it differs from the last one stored, and stops when requestAI is set.
    ASSERT_TRUE(h.StepUntil(
        [&] {
            std::string line = Lobby(0).tempotx.Get()->Text();
            if (!line.empty() && (lines.empty() || lines.back() != line)) lines.push_back(line);
            return Lobby(0).requestAI;
        },
        400));
    EXPECT_EQ(lines, (std::vector<std::string>{"Waiting time 5 s", "Waiting time 4 s", "Waiting time 3 s", "Waiting time 2 s",
                                               "Waiting time 1 s", "Waiting time 0 s"}));
    // The room is closed by the time the bots are requested, so no late player can take a place
    // that a bot is about to fill.
    EXPECT_FALSE(h.Client(0).IsOpen());
    ASSERT_TRUE(h.StepUntil([&] { return !Server(0).Named("SendListPlayerJoined").empty(); }, 400));
    EXPECT_EQ(Lobby(0).listPlayerShow,
              (std::vector<std::string>{"nick0", "PlayerAI00001", "EnemyAI00000", "EnemyAI00001"}));
    std::string xml = Server(0).Named("SendListPlayerJoined").at(0).Args[2];
    EXPECT_NE(xml.find("nick0"), std::string::npos);
    // "AI0000" is part of all three bot names above, so one search shows that none of them reached
    // the report.
    EXPECT_EQ(xml.find("AI0000"), std::string::npos);
}

TEST_F(LobbyTest, ShowDoesNothingOutsideTheLobby) {
    AddClient();
    Hub(0).SetInLobby(false);
    // Show is called directly, with the lobby flag cleared beforehand, so the refusal tested is
    // the panel's own and not one in the hub.
    On(0, [&] { Lobby(0).Show(1); });
    h.StepAll();
    EXPECT_FALSE(Lobby(0).GetEntity().ActiveSelf());
    EXPECT_FALSE(h.Client(0).InRoom());
}

TEST_F(LobbyTest, ShowSetsTheSearchUp) {
    AddClient();
    Data(0).InfoPlayerTeamList.push_back(TeamInfo{"old", 1, 1, "Player", 1});
    Enter(0, 2);
    procurarusuarios& lobby = Lobby(0);
    EXPECT_TRUE(lobby.GetEntity().ActiveSelf());
    EXPECT_TRUE(lobby.MultiPlanel.Get()->ActiveSelf());
    // Entering clears the lobby flag, and a further Show would then do nothing, as the test above
    // demonstrates.
    EXPECT_FALSE(Hub(0).InLobby());
    EXPECT_TRUE(Data(0).PlayPvP);
    EXPECT_EQ(Data(0).iModePvP, 2);
    EXPECT_EQ(Data(0).User->Base.TutorStep, 6);
    EXPECT_EQ(lobby.SearchOpp.Get()->Text(), "Searching for an opponent...");
    On(0, [&] {
        EXPECT_EQ(engine::PlayerPrefs::GetInt("tipojogo"), 2);
        int victory = engine::PlayerPrefs::GetInt("victory");
        EXPECT_GE(victory, 33);
        EXPECT_LE(victory, 899);
    });
    // The room it made for nobody else to find yet: the mode's size and the four lobby values.
    EXPECT_EQ(h.Client(0).MaxPlayers(), 4);
    const auto& props = h.Client(0).RoomCustomProperties();
    EXPECT_EQ(*FindProperty<std::int32_t>(props, "map"), 1);
    EXPECT_EQ(*FindProperty<std::int32_t>(props, "mode"), 2);
    EXPECT_EQ(*FindProperty<std::int32_t>(props, "levelrange"), 1);
    EXPECT_EQ(*FindProperty<bool>(props, "Challenge"), false);
    EXPECT_EQ(TeamOf(h, 0), "Player");
    EXPECT_TRUE(Hub(0).MainPageAnim.Get()->IsInState("MainOut"));
}

// Arena, mode and challenge flag all have to match; a room of another kind is never joined.
TEST_F(LobbyTest, OnlyRoomsOfTheSameKindMeet) {
    struct Case {
        const char* name;
        int mode;
        int arena;
        // Client a searches with mode 1, arena 1 and no challenge; each case differs from that in
        // exactly one value, so that value alone must keep the two apart.
        bool challenge;
    } cases[] = {{"other mode", 2, 1, false}, {"other arena", 1, 2, false}, {"challenge", 1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int a = AddClient();
        int b = AddClient();
        Enter(a, 1);
        // Arena and challenge flag are set before Enter, because the search uses them to find or
        // make the room.
        Data(b).User->Base.ArenaSelect = c.arena;
        Data(b).IsChallengeMode = c.challenge;
        Enter(b, c.mode);
        EXPECT_NE(h.Client(a).RoomName(), h.Client(b).RoomName());
        EXPECT_EQ(h.Client(a).PlayerCount(), 1);
        EXPECT_TRUE(h.Client(b).IsMasterClient());
        // Both leave before the next round, whose new client a searches for the same kind of room
        // and could otherwise join the one left over.
        On(a, [&] { h.Client(a).LeaveRoom(); });
        On(b, [&] { h.Client(b).LeaveRoom(); });
        h.StepUntil([&] { return !h.Client(a).InRoom() && !h.Client(b).InRoom(); });
    }
}

TEST_F(LobbyTest, CloseIsRefusedDuringTheTutorialAndOnceTheStartBegan) {
    AddClient();
    Enter(0, 1);
    // Set after Enter, because entering the lobby leaves the step at 6, as ShowSetsTheSearchUp
    // checks.
    Data(0).User->Base.TutorStep = 3;
    On(0, [&] { Lobby(0).Close(); });
    EXPECT_FALSE(Lobby(0).bClose);
    // Back at 6 the tutorial no longer refuses, so the second refusal can come from requestAI
    // alone; that flag is set by hand to spare the countdown.
    Data(0).User->Base.TutorStep = 6;
    Lobby(0).requestAI = true;
    On(0, [&] { Lobby(0).Close(); });
    EXPECT_FALSE(Lobby(0).bClose);
    EXPECT_TRUE(h.Client(0).InRoom());
}

TEST_F(LobbyTest, CancelLeavesAndTheMenuComesBackThenSearchesAgain) {
    AddClient();
    Enter(0, 1);
    Lobby(0).requestAI = false;
    On(0, [&] { Lobby(0).Close(); });
    ASSERT_TRUE(h.StepUntil([&] { return !Lobby(0).GetEntity().ActiveSelf(); }));
    EXPECT_FALSE(h.Client(0).InRoom());
    EXPECT_FALSE(Data(0).PlayPvP);
    EXPECT_FALSE(Hub(0).waitForJoinMatch());
    EXPECT_TRUE(Hub(0).MainPageAnim.Get()->IsInState("MainShow"));
    // The second search needs the client back in the lobby, since Show does nothing outside it.
    ASSERT_TRUE(h.StepUntil([&] { return Hub(0).InLobby(); }));
    Data(0).InfoPlayerTeamList.push_back(TeamInfo{"stale", 1, 1, "Player", 1});
    Enter(0, 1);
    // The list may be empty or may already hold the player's new entry when Enter returns, so both
    // are accepted; the emptiness test comes first because front() needs an element.
    EXPECT_TRUE(Data(0).InfoPlayerTeamList.empty() || Data(0).InfoPlayerTeamList.front().Name != "stale");
}

// The game server's bot opponent: the room closes and the loading scene loads.
TEST_F(LobbyTest, LoadGameClosesTheRoomAndLoadsTheLoadingScene) {
    AddClient();
    Enter(0, 1);
    On(0, [&] {
        // Goes through the lobby registered in ReplyScreens instead of the fixture's Lobby
        // accessor, which also proves that the panel registered itself there.
        auto* lobby = ReplyScreens::Of(h.World(0)).Lobby.Get();
        ASSERT_NE(lobby, nullptr);
        lobby->LoadGame();
    });
    EXPECT_TRUE(h.StepUntil([&] { return !h.Client(0).IsOpen(); }));
    EXPECT_EQ(Scene(0), "load_battle");
}

// The training panel does not react to the lobby's room.
TEST_F(LobbyTest, TheOtherPanelsIgnoreTheLobbysRoom) {
    AddClient();
    Enter(0, 1);
    h.StepAll();
    EXPECT_FALSE(Training(0).GetEntity().ActiveSelf());
    EXPECT_TRUE(Server(0).Named("SendListPlayerJoined").empty());
    EXPECT_FALSE(Data(0).FriendlyMode);
}
