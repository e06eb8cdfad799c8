/*
 * Checks what happens once a battle is decided: the winner and its report to the server, the timed
 * result screen, the challenge and achievement counts, the rewards and the ways out. Most tests
 * set the crowns, call StartEndSequence and then step to moments just before and after an effect
 * is due. The result appears after about 2 s, the lights and stored values by 5.6 s, the trophy 2
 * s after that. Tests with several cases build a new World for each, since an end sequence leaves
 * its marks on the match. The last test covers the replay's speed and pause buttons.
 */
#include "battle/MatchTestWorld.h"

#include "battle/match/ControlExit.h"
#include "battle/match/MainController.h"
#include "battle/match/RewardCard.h"
#include "model/records/UserRoleKV.h"
#include "model/state/Journal.h"
#include "model/stores/ChallengeXml.h"
#include "model/stores/SaveData.h"
#include "platform/realtime/RoomClient.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Graphic.h"

namespace {

using testing_support::SentRequest;
using Zentrik::Common::GameLogic::UserGameKV;
using Zentrik::Common::GameLogic::UserRoleKV;

// A player-versus-player battle on a client that is the room's master (offline here).
struct MatchEnd : ::testing::Test {
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld m{world, "gameplay1PVP"};
    engine::World::Scope scope{world};

    void SetUp() override {
        engine::realtime::RoomClient::Of(world).SetOfflineMode(true);
        m.data->PlayPvP = true;
        // Gives the way back to the menu a scene to switch to. The tests then recognise the return
        // by the active scene's name.
        world.GetScenes().RegisterScene("load_menu", [](engine::World&) {});
        m.StepFor(2.1f);
    }
    // The Realscore pair belongs to the blue and red teams, while the score pair is seen from this
    // player's side, so it is swapped when MyTeam is "Enemy". Set MyTeam before calling this. The
    // phase 3 is the one the clock itself leaves after an end, so the clock does not start a
    // second sequence.
    void End(int blue, int red) {
        auto& match = m.Match();
        match.Realscore_playerBlueTeam = blue;
        match.Realscore_PlayerRedTeam = red;
        match.score_playerBlueTeam = m.data->MyTeam == "Enemy" ? red : blue;
        match.score_PlayerRedTeam = m.data->MyTeam == "Enemy" ? blue : red;
        match.extra = 3;
        match.StartEndSequence();
    }
};

TEST_F(MatchEnd, TheWinnerComesFromEachTeamsCrownsAndOnlyTheMasterReportsIt) {
    struct Case {
        int blue, red;
        int win;
        const char* result;
        bool master;
    };
    // The last case is a clear win on a client that is not the master. It must still work out the
    // winner for its own screen, but send nothing.
    const Case cases[] = {{2, 1, 1, "blue", true}, {0, 1, 2, "red", true}, {1, 1, 3, "draw", true},
                          {3, 0, 1, "blue", false}};
    for (const auto& c : cases) {
        engine::World w{folder.Settings()};
        MatchTestWorld client(w, "gameplay2PVP");
        client.data->PlayPvP = true;
        client.data->PlayMode = 1;
        if (c.master) engine::realtime::RoomClient::Of(w).SetOfflineMode(true);
        client.StepFor(0.1f);
        auto& match = client.Match();
        match.Realscore_playerBlueTeam = c.blue;
        match.Realscore_PlayerRedTeam = c.red;
        match.StartEndSequence();
        // No step lies between the call and these checks: the winner is set and the report sent
        // within StartEndSequence.
        EXPECT_EQ(match.WinTeam, c.win) << c.result;
        if (c.master) {
            // The whole list is compared, so a second report would fail too.
            EXPECT_EQ(client.Sent("SendEndGame"),
                      (std::vector<SentRequest>{{"SendEndGame", {c.result, "1", "", "0", "0", "0", "0"}}}));
            EXPECT_TRUE(client.Logged(std::string("End game ") + c.result));
        } else {
            EXPECT_TRUE(client.Sent("SendEndGame").empty());
        }
    }
}

TEST_F(MatchEnd, TheResultScreenFollowsInTimedSteps) {
    auto& match = m.Match();
    // The free chest slot this win will fill. It decides which of the four bShowAnimChest flags is
    // set at the end.
    match.slotIndex = 2;
    End(2, 0);
    // The checks at 1.9 s and 2.1 s enclose the moment the result appears.
    m.StepFor(1.9f);
    EXPECT_FALSE(m.Shown(match.VictoryGo));
    m.StepFor(0.2f);
    EXPECT_TRUE(m.Shown(match.VictoryGo));
    EXPECT_FALSE(m.Shown(match.DefeatGo));
    m.StepFor(2.5f);  // 4.6 s
    EXPECT_EQ(match.camera1->GetComponent<engine::Animator>()->CurrentStateName(), "camera_out");
    EXPECT_FALSE(m.Shown(match.LightPlayerTeam));
    m.StepFor(1.0f);  // 5.6 s
    EXPECT_TRUE(m.Shown(match.LightPlayerTeam));
    EXPECT_FALSE(m.Shown(match.LightEnemyTeam));
    EXPECT_TRUE(m.Shown(match.EndGameSnd));
    auto& prefs = engine::Preferences::Of(world);
    EXPECT_EQ(prefs.GetInt("KillTowers", -1), 2);
    EXPECT_TRUE(m.Logged("player team kill 2"));
    // The chest and experience marks come with the trophy, not with the lights: slot11 is still 0
    // here and becomes 1 in the next stage.
    EXPECT_EQ(prefs.GetInt("slot11"), 0);
    m.StepFor(2.1f);  // the trophy 2 s later
    EXPECT_TRUE(m.Shown(match.trofeu));
    EXPECT_EQ(prefs.GetInt("evoluirxp"), 2);
    EXPECT_EQ(prefs.GetInt("slot11"), 1);
    EXPECT_TRUE(m.data->bShowAnimChest2);
    EXPECT_TRUE(m.Logged("Play chest 2"));
    EXPECT_EQ(world.GetTime().TimeScale(), 1.0f);
}

TEST_F(MatchEnd, WithEveryChestSlotTakenAWinMarksNoChest) {
    m.Match().slotIndex = 0;
    End(1, 0);
    // Long enough to pass the trophy stage at about 7.6 s, where a chest would have been marked.
    m.StepFor(8.0f);
    EXPECT_FALSE(m.data->bShowAnimChest1 || m.data->bShowAnimChest2 || m.data->bShowAnimChest3 ||
                 m.data->bShowAnimChest4);
    EXPECT_TRUE(m.Logged("Play chest 0"));
}

TEST_F(MatchEnd, TheRedSideWinsWithItsOwnCrowns) {
    m.data->MyTeam = "Enemy";
    End(0, 3);
    auto& match = m.Match();
    m.StepFor(5.6f);
    // The winner is numbered by team, so red is 2. The screen is drawn from the player's side, so
    // a red player who wins sees the victory and the light of the own team.
    EXPECT_EQ(match.WinTeam, 2);
    EXPECT_TRUE(m.Shown(match.VictoryGo));
    EXPECT_TRUE(m.Shown(match.LightPlayerTeam));
    EXPECT_EQ(engine::Preferences::Of(world).GetInt("KillTowers"), 3);
    EXPECT_TRUE(m.Logged("enemy team kill 3"));
}

TEST_F(MatchEnd, AChallengeDrawTakesBackOnlyTheLossCountedAtTheStart) {
    struct Case {
        int blue, red;
        int wins, losses;
        const char* flag;
    };
    // Each case starts with one loss already counted. A draw takes it back and leaves 0 wins and 0
    // losses, a win turns it into 1 and 0, and a defeat keeps it at 0 and 1.
    const Case cases[] = {{1, 1, 0, 0, "0"}, {2, 0, 1, 0, "1"}, {0, 2, 0, 1, "0"}};
    for (const auto& c : cases) {
        engine::World w{folder.Settings()};
        MatchTestWorld client(w, "gameplay1PVP");
        engine::World::Scope s(w);
        client.data->IsChallengeMode = true;
        // This store is shared through SaveData and not owned by the World, so each case replaces
        // it. It must be there before the first step, when the loss is counted.
        SaveData::challengeData() = std::make_shared<ChallengeXml>();
        client.StepFor(0.1f);
        EXPECT_EQ(SaveData::challengeData()->totalLosses, 1);  // counted when the battle began
        auto& match = client.Match();
        match.Realscore_playerBlueTeam = c.blue;
        match.Realscore_PlayerRedTeam = c.red;
        match.StartEndSequence();
        client.StepFor(2.1f);
        EXPECT_EQ(SaveData::challengeData()->totalWin, c.wins);
        EXPECT_EQ(SaveData::challengeData()->totalLosses, c.losses);
        auto sent = client.Sent("SendUpdateChallenge");
        // One update goes out at the start and one at the end. The first always carries "0"; the
        // second carries "1" only for a win, so a draw is sent like a defeat.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].Args[1], "0");
        EXPECT_EQ(sent[1].Args[1], c.flag);
    }
}

TEST_F(MatchEnd, TheMenuButtonWaitsTwoSecondsAfterTheResultScreen) {
    End(0, 1);
    m.StepFor(5.6f);
    // The screen has only just opened, so this press has no effect. The same call 2 s later
    // changes the scene.
    m.Match().menu1();
    m.Step();
    EXPECT_NE(world.GetScenes().ActiveSceneName(), "load_menu");
    m.StepFor(2.0f);
    m.Match().menu1();
    m.Step();
    EXPECT_EQ(world.GetScenes().ActiveSceneName(), "load_menu");
}

// A won player-versus-player battle counts its achievements at the result screen (5.6 s on).
TEST_F(MatchEnd, AWinCountsTheAchievementsOfItsRoomItsKillsAndItsDeck) {
    struct Case {
        const char* what;
        int players;
        bool vav, dudo;
        std::vector<std::int32_t> deck;
        bool won;
        std::vector<int> counted;  // of achievements 2 to 6
    };
    // The room's size picks achievement 2 or 3, the two kill flags add 4 and 5, and three strong
    // cards add 6 where two do not. The lost battle has both kills and strong cards and still
    // counts nothing.
    const Case cases[] = {
        {"one on one", 2, false, false, {1, 2}, true, {2}},
        {"two a side", 4, false, false, {1}, true, {3}},
        {"both kills", 2, true, true, {}, true, {2, 4, 5}},
        {"three strong cards", 2, false, false, {4, 53, 4, 9}, true, {2, 6}},
        {"two strong cards", 2, false, false, {4, 53}, true, {2}},
        {"a loss", 2, true, true, {4, 53, 4}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World w{folder.Settings()};
        MatchTestWorld client(w, "gameplay1PVP");
        engine::World::Scope in(w);
        engine::realtime::RoomClient::Of(w).SetOfflineMode(true);
        client.data->PlayPvP = true;
        // Registered again for every case, because the check at 5.4 s expects achievement 2 to be
        // back at 0. The needed value of 10 keeps a single count well short of completion.
        for (int id = 2; id <= 6; ++id) {
            auto a = std::make_shared<Plaudo::Achievement>();
            a->id = id;
            a->neededValue = 10;
            Plaudo::Journal::Create(a);
        }
        client.data->mListPlayerinBattle = std::make_shared<std::vector<Zentrik::Common::Ptr<UserGameKV>>>();
        // The entries stay empty: the cases differ only in how many there are.
        for (int i = 0; i < c.players; ++i) client.data->mListPlayerinBattle->push_back(std::make_shared<UserGameKV>());
        client.StepFor(0.1f);
        auto& match = client.Match();
        auto owner = std::make_shared<UserGameKV>();
        owner->UserRoles = std::make_shared<std::vector<Zentrik::Common::Ptr<UserRoleKV>>>();
        for (std::int32_t id : c.deck) {
            auto role = std::make_shared<UserRoleKV>();
            role->Base.RoleId = id;
            owner->UserRoles->push_back(role);
        }
        MainController::instance(w)->myUser = owner;
        match.bKillVavIzi = c.vav;
        match.bKillDudo = c.dudo;
        match.Realscore_playerBlueTeam = c.won ? 1 : 0;
        match.Realscore_PlayerRedTeam = c.won ? 0 : 1;
        match.extra = 3;
        match.StartEndSequence();
        // 5.4 s and then 5.7 s enclose the moment the result screen stands, so counting too early
        // fails as well as not counting.
        client.StepFor(5.4f);
        EXPECT_EQ(Plaudo::Journal::GetAchievementValue(2), 0) << "counted only once the result screen stands";
        client.StepFor(0.3f);
        for (int id = 2; id <= 6; ++id) {
            const bool counted = std::find(c.counted.begin(), c.counted.end(), id) != c.counted.end();
            EXPECT_EQ(Plaudo::Journal::GetAchievementValue(id), counted ? 1 : 0) << "achievement " << id;
        }
    }
}

// Reward cards that note how they were opened.
struct NotedReward : engine::Component, RewardCard {
    int kind = 0;
    bool opened = false;
    void SetIDReward(int id) override { kind = id; }
    void AutoOpen() override { opened = true; }
};

TEST_F(MatchEnd, TheAwardOpensOnAWinAndTheOtherTwoRewardsShowWhatWasNotTaken) {
    auto& match = m.Match();
    ASSERT_TRUE(match.Award);
    End(0, 1);
    m.StepFor(5.7f);
    match.OpenAward();  // a loss: the way back to the menu, 2 s after the result screen
    m.Step();
    EXPECT_FALSE(m.Shown(match.Award));
    m.StepFor(2.0f);
    match.OpenAward();
    m.Step();
    EXPECT_EQ(world.GetScenes().ActiveSceneName(), "load_menu");

    struct Case {
        int selected, given;
        int opened[3];  // the kind each card shows, 0 when it stays shut
    };
    // The selected card stays shut, and the other two show the kinds that were not given, in
    // rising order. With card 1 selected and kind 3 given, cards 2 and 3 show 1 and 2. A selection
    // of 0 or 4 matches no card, and then none opens.
    const Case cases[] = {
        {1, 1, {0, 2, 3}}, {2, 2, {1, 0, 3}}, {3, 3, {1, 2, 0}}, {1, 3, {0, 1, 2}}, {0, 1, {0, 0, 0}}, {4, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::World w{folder.Settings()};
        MatchTestWorld client(w, "gameplay1PVP");
        engine::World::Scope in(w);
        client.StepFor(0.1f);
        auto& game = client.Match();
        // Blue's crowns alone are enough for OpenAward to treat this as a win; no end sequence has
        // run here.
        game.Realscore_playerBlueTeam = 2;
        game.OpenAward();
        EXPECT_TRUE(client.Shown(game.Award));
        // The match's own cards are replaced by three that record the calls. Their order matters:
        // the first entry is selection 1.
        game.CardReward.clear();
        std::vector<NotedReward*> cards;
        for (int i = 0; i < 3; ++i) {
            auto& card = w.CreateEntity("reward" + std::to_string(i)).AddComponent<NotedReward>();
            game.CardReward.emplace_back(&card.GetEntity());
            cards.push_back(&card);
        }
        game.IndexRewardSelect = c.selected;
        client.data->IndexGetReward = c.given;
        game.OpenRewardRemain();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cards[static_cast<std::size_t>(i)]->opened, c.opened[i] != 0) << c.selected << " card " << i;
            EXPECT_EQ(cards[static_cast<std::size_t>(i)]->kind, c.opened[i]) << c.selected << " card " << i;
        }
    }
}

// The result screen's star stays while experience is still to be added.
TEST_F(MatchEnd, TheExperienceStarGoesThreeSecondsAfterTheScreenOpens) {
    for (int xp : {0, 40}) {
        SCOPED_TRACE(xp);
        // Must be stored before the component's first step, because it takes the amount over into
        // xp and sets the stored one to 0.
        engine::Preferences::Of(world).SetInt("ExpAdd", xp);
        auto& star = world.CreateEntity("estrela");
        auto& holder = world.CreateEntity("fechar1");
        auto& close = holder.AddComponent<fechar1>();
        close.estrela = &star;
        m.StepFor(2.1f);
        EXPECT_EQ(close.xp, xp);
        // The default of -1 tells a stored 0 from a missing entry.
        EXPECT_EQ(engine::Preferences::Of(world).GetInt("ExpAdd", -1), 0);
        EXPECT_TRUE(star.ActiveSelf());
        // Now 3.1 s after opening: the star goes when there was nothing to add and stays with 40.
        m.StepFor(1.0f);
        EXPECT_EQ(star.ActiveSelf(), xp == 0);
    }
}

TEST_F(MatchEnd, BattleEndValuesFillTheResultScreen) {
    auto& match = m.Match();
    // The values reach the match through the World's ReplyScreens. A loss of points keeps its
    // minus sign.
    ReplyScreens::Of(world).Match->SetPointVictory(-21, 0);
    EXPECT_EQ(m.Text(match.ganhovitoria), "-21");
    EXPECT_EQ(m.Text(match.GoldRewardTx), "0");
    auto* image = match.ChestRewardImg->GetComponent<engine::ui::Graphic>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Color(), glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
}

TEST_F(MatchEnd, QuittingLeavesTheRoomAndReportsIt) {
    m.Match().QuitGame();
    // Checked without a step in between: the flag and the single request come from the call
    // itself.
    EXPECT_TRUE(m.Match().PlayerQuitGame);
    EXPECT_EQ(m.Sent("SendQuitBattle").size(), 1u);
}

TEST(ReplayControls, SpeedCyclesAndPauseStopsTheClock) {
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    engine::World::Scope scope(world);
    auto& e = world.CreateEntity("controls");
    auto& controls = e.AddComponent<ControlExit>();
    for (int expected : {2, 3, 4, 1}) {
        controls.BtnSpeed();
        EXPECT_EQ(controls.CurSpeed, expected);
        EXPECT_EQ(world.GetTime().TimeScale(), static_cast<float>(expected));
    }
    // The loop ended at speed 1, so this press makes it 2. Resuming must bring back that 2, which
    // a pause that always returned to 1 would fail.
    controls.BtnSpeed();
    controls.PlayPause();
    EXPECT_EQ(world.GetTime().TimeScale(), 0.0f);
    controls.PlayPause();
    EXPECT_EQ(world.GetTime().TimeScale(), 2.0f);
}

}  // namespace
