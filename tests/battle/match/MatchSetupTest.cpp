/*
 * Checks what the match reads from the client state on its first frame and what it does when a
 * player leaves. Each test fills in participants, own id, team and tutorial step first, then steps
 * the world, because names, points, deck, camera and bots are set from that data. The later tests
 * cover bots for absent players, the handover to a new master, and texts from the translation
 * table.
 */
#include "battle/MatchTestWorld.h"

#include "battle/deploy/gerenciar_mobs.h"
#include "model/records/UserRoleKV.h"
#include "platform/realtime/RoomClient.h"
#include "support/RoomHarness.h"

namespace {

using Zentrik::Common::GameLogic::UserGameKV;
using Zentrik::Common::GameLogic::UserRoleKV;

// Derives its values from the id so that an expected number shows whose it is: participant 1 holds
// cards 101 to 109 and 101 victory points, participant 2 holds 201 to 209 and 102 points.
std::shared_ptr<UserGameKV> Participant(int id, const std::string& nick, const std::string& team, int online = 1) {
    auto user = std::make_shared<UserGameKV>();
    user->SetId(id);
    user->Base.NickName = nick;
    user->Base.Team = team;
    user->Base.Online = online;
    user->Base.VictoryPoint = 100 + id;
    user->Base.TutorStep = 9;
    user->UserRoles = std::make_shared<std::vector<std::shared_ptr<UserRoleKV>>>();
    for (int slot = 1; slot <= 9; ++slot) {
        auto role = std::make_shared<UserRoleKV>();
        role->Base.RoleId = id * 100 + slot;
        role->Base.Slot = slot;
        user->UserRoles->push_back(role);
    }
    return user;
}

// Puts the participants into the client state before the battle's first frame; `own` is the
// player's own id.
void Seat(MatchTestWorld& m, int own, const std::string& team, std::vector<std::shared_ptr<UserGameKV>> list,
          int tutorStep = 9) {
    m.data->mListPlayerinBattle = std::make_shared<std::vector<std::shared_ptr<UserGameKV>>>(std::move(list));
    m.data->User->SetId(own);
    m.data->User->Base.TutorStep = tutorStep;
    m.data->MyTeam = team;
    m.data->InfoPlayerTeamList.clear();
    // Reads the stored list, because the parameter was moved from above. The old entries are
    // cleared first, so seating again would not add duplicates.
    for (const auto& p : *m.data->mListPlayerinBattle) {
        m.data->InfoPlayerTeamList.push_back({*p->Base.NickName, 1, p->Base.VictoryPoint, *p->Base.Team, p->Id()});
    }
}

struct MatchSetup : ::testing::Test {
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld m{world, "gameplay1PVP"};
};

TEST_F(MatchSetup, TeamNamesAreJoinedAsEachSideWritesThem) {
    struct Case {
        const char* team;
        const char* players;
        const char* opponents;
    };
    // The two sides join names differently, and the exact spaces are part of the check. The blue
    // side writes " & " after the first name and nothing before the third, giving "A & BC". The
    // red side puts a space after each name and "& " before the second, giving "D  & E F ".
    const Case cases[] = {{"Player", "A & BC", "D & EF"}, {"Enemy", "D  & E F ", "A  & B C "}};
    for (const auto& c : cases) {
        // A fresh world per case, since the names are set up on the battle's first frame.
        engine::World w{folder.Settings()};
        MatchTestWorld client(w, "gameplay3PVP");
        client.data->PlayPvP = true;
        // The own id is the first member of the side under test: 1 for "Player", 4 for "Enemy".
        // Wrapping one operand in a string makes this a comparison of text and not of pointers.
        Seat(client, c.team == std::string("Player") ? 1 : 4, c.team,
             {Participant(1, "A", "Player"), Participant(2, "B", "Player"), Participant(3, "C", "Player"),
              Participant(4, "D", "Enemy"), Participant(5, "E", "Enemy"), Participant(6, "F", "Enemy")});
        client.Step();
        EXPECT_EQ(client.Text(client.Match().name_playertx), c.players);
        EXPECT_EQ(client.Text(client.Match().name_aitx), c.opponents);
        EXPECT_EQ(client.Text(client.Match().userlaranja), c.opponents);
        // Team battles hide the opponent's victory points.
        EXPECT_FALSE(client.Match().VictorsOpponent->ActiveInHierarchy());
    }
}

TEST_F(MatchSetup, AOneAgainstOneBattleShowsTheOpponentsVictoryPoints) {
    m.data->PlayPvP = true;
    Seat(m, 2, "Enemy", {Participant(1, "A", "Player"), Participant(2, "B", "Enemy")});
    m.Step();
    auto& match = m.Match();
    // The player is participant 2, so the opponent is participant 1 with 100 + 1 points.
    EXPECT_EQ(m.Text(match.VictorsOpponent), "101");
    EXPECT_TRUE(match.VictorsOpponent->ActiveInHierarchy());
    // Every client reports the start; the red side looks through its own camera.
    EXPECT_EQ(m.Sent("SendBattleStart").size(), 1u);
    EXPECT_EQ(match.cameraControl, match.camEnemy);
    EXPECT_FALSE(m.Shown(match.camPlayer));
    EXPECT_EQ(world.Find("areaEnemyLockFull"), nullptr);  // hidden
    EXPECT_NE(world.Find("areaPlayerLockFull"), nullptr);
    // The value is not fixed, so only its bounds are checked, both ends included.
    EXPECT_GE(match.ganhouvitoria, 16);
    EXPECT_LE(match.ganhouvitoria, 39);
}

TEST_F(MatchSetup, TheDeckIsShuffledOutsideTheTutorial) {
    // Tutorial step 3 keeps the cards in slot order; the second half of the test uses step 9,
    // where they are mixed.
    Seat(m, 1, "Player", {Participant(1, "A", "Player"), Participant(2, "B", "Enemy")}, 3);
    m.Step();
    auto& match = m.Match();
    // The deck takes slots 1 to 8 and leaves out card 109 in slot 9. The first four cards form the
    // opening hand.
    EXPECT_EQ(match.soket, (std::array<std::int32_t, 8>{101, 102, 103, 104, 105, 106, 107, 108}));
    EXPECT_EQ(match.card_int, (std::array<std::int32_t, 4>{101, 102, 103, 104}));

    engine::World w{folder.Settings()};
    MatchTestWorld shuffled(w, "gameplay1PVP");
    Seat(shuffled, 1, "Player", {Participant(1, "A", "Player"), Participant(2, "B", "Enemy")}, 9);
    shuffled.Step();
    auto deck = shuffled.Match().soket;
    // Sorting a copy shows that the shuffle lost and doubled no card. The match's own deck must
    // then differ from the sorted copy, which proves that the order changed.
    std::sort(deck.begin(), deck.end());
    EXPECT_EQ(deck, (std::array<std::int32_t, 8>{101, 102, 103, 104, 105, 106, 107, 108}));
    EXPECT_NE(shuffled.Match().soket, deck);
}

TEST_F(MatchSetup, TheMasterSeatsOneBotPerOfflineParticipant) {
    engine::realtime::RoomClient::Of(world).SetOfflineMode(true);
    // Participant 2 has online 0, which is what calls for a bot; participant 1 is online and gets
    // none.
    Seat(m, 1, "Player", {Participant(1, "A", "Player"), Participant(2, "B", "Enemy", 0)});
    m.Step();
    auto& match = m.Match();
    ASSERT_EQ(match.GetAIList().size(), 1u);
    EXPECT_EQ(match.GetAIList()[0]->UserOwner->Id(), 2);
    EXPECT_TRUE(match.GetAIList()[0]->GetEntity().ActiveInHierarchy());
    // A second check must find the seat already taken and leave the list at one bot.
    match.CheckCardAI();
    EXPECT_EQ(match.GetAIList().size(), 1u);
    EXPECT_TRUE(m.Logged("spawn AI"));
}

TEST_F(MatchSetup, TheTutorialSeatsNoBotAtTheStart) {
    engine::realtime::RoomClient::Of(world).SetOfflineMode(true);
    // The same seating as in the test above except for tutorial step 2, so the missing bot is due
    // to the tutorial alone.
    Seat(m, 1, "Player", {Participant(1, "A", "Player"), Participant(2, "B", "Enemy", 0)}, 2);
    m.Step();
    EXPECT_TRUE(m.Match().GetAIList().empty());
}

TEST(MatchLeavers, WhenThePlayerMasterLeavesTheRedClientTakesOver) {
    TempDataFolder folder;
    test_support::RoomHarness rooms(2);
    // The room nicknames equal the participants' nicks, so the player who leaves as "A" can be
    // matched with participant 1.
    rooms.Client(0).SetNickName("A");
    rooms.Client(1).SetNickName("B");
    ASSERT_TRUE(rooms.Connect(0));
    ASSERT_TRUE(rooms.Connect(1));
    ASSERT_TRUE(rooms.CreateAndJoinAll("battle", {}));
    MatchTestWorld master(rooms.World(0), "gameplay1PVP");
    MatchTestWorld red(rooms.World(1), "gameplay1PVP");
    for (auto* client : {&master, &red}) {
        client->data->PlayPvP = true;
        Seat(*client, client == &master ? 1 : 2, client == &master ? "Player" : "Enemy",
             {Participant(1, "A", "Player"), Participant(2, "B", "Enemy")});
    }
    // Both players are present and online during these frames, so the red client has no reason to
    // seat a bot.
    for (int i = 0; i < 10; ++i) rooms.StepAll();
    EXPECT_TRUE(red.Match().GetAIList().empty());
    ASSERT_TRUE(rooms.Client(0).LeaveRoom());
    // The departure takes some frames to reach the other client, so the test steps until the bot
    // appears and gives up after 100 steps.
    ASSERT_TRUE(rooms.StepUntil([&] { return !red.Match().GetAIList().empty(); }, 100));
    EXPECT_TRUE(rooms.Client(1).IsMasterClient());
    EXPECT_EQ(red.Match().GetAIList()[0]->UserOwner->Id(), 1);
    EXPECT_TRUE(red.Logged("player leave room A"));
    // The new master reports the result.
    auto& match = red.Match();
    // Red leads 1 to 0, which makes team 2 the winner. The report must go out once, from the
    // client that has just become master.
    match.Realscore_PlayerRedTeam = 1;
    match.StartEndSequence();
    EXPECT_EQ(red.Sent("SendEndGame").size(), 1u);
    EXPECT_EQ(match.WinTeam, 2);
}

}  // namespace

namespace {

TEST(MatchSetupTexts, ArenaNameAndTutorialHintsComeFromTheTextTable) {
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld m(world, "gameplay1PVP");
    m.Step();
    auto& match = m.Match();
    engine::World::Scope scope(world);
    EXPECT_EQ(m.Text(match.ArenaNameTx), m.data->TranslateText("ArenaName1"));
    // Rules out a text table without this entry, where the key itself might be shown.
    EXPECT_NE(m.Text(match.ArenaNameTx), "ArenaName1");
    const std::string hint = m.Text(match.TextTutorialSkill);
    // The hint must hold a real line break and no backslash followed by the letter n, so the
    // escape in the table has to be converted before it is shown.
    EXPECT_NE(hint.find('\n'), std::string::npos);
    EXPECT_EQ(hint.find("\\n"), std::string::npos);
    EXPECT_EQ(m.Text(match.GoldRewardTx), "0");
}

}  // namespace
