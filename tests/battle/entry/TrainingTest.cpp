/*
 * Takes a client through the training panel, either as plain training or as a skill test, in an
 * offline room that it has to itself. A click on the hub opens the room, the panel counts down and
 * reports the player, and after the start banner the scene changes. Which scene follows depends on
 * bTestSkill, which a cancel has to clear again. The tests read the panel, the client data, the
 * saved preferences and the recorded server calls.
 */
#include "support/BattleEntryFixture.h"

#include "platform/storage/Preferences.h"
#include "platform/ui/Label.h"

using battle_test::BattleEntryTest;

class TrainingTest : public BattleEntryTest {
protected:
    void Enter(int i, bool skill = false) {
        On(i, [&] {
            if (skill) Hub(i).TestSkillClick();
            else Hub(i).TrainingClick();
        });
        ASSERT_TRUE(h.StepUntil([&] { return h.Client(i).InRoom(); }, 200));
    }
};

// An offline room of one: the player reported alone with type 0, a trainer for a bot, 5 s counted
// down as 5s .. 0s, then the start banner and, 2 s later, the loading scene.
TEST_F(TrainingTest, CountsDownInAnOfflineRoomAndLoadsTheLoadingScene) {
    AddClient();
    // Clicks directly instead of using Enter, which would step until the room is joined and could
    // miss the first countdown line.
    On(0, [&] { Hub(0).TrainingClick(); });
    // The line shows 5s for the first frame, then 4s .. 0s for about a second each.
    std::vector<std::string> lines;
    ASSERT_TRUE(h.StepUntil(
        [&] {
            auto* line = Training(0).tempotx.Get();
            // Text counts only while panel and line are both active, so what a hidden label holds
            // does not get into the list.
            if (Training(0).GetEntity().ActiveSelf() && line->GetEntity().ActiveSelf() && !line->Text().empty() &&
                (lines.empty() || lines.back() != line->Text())) {
                lines.push_back(line->Text());
            }
            return Training(0).startGame;
        },
        600));
    EXPECT_EQ(lines, (std::vector<std::string>{"5s", "4s", "3s", "2s", "1s", "0s"}));
    EXPECT_FALSE(Training(0).tempotx.Get()->GetEntity().ActiveSelf());
    EXPECT_TRUE(Training(0).FightGo.Get()->ActiveSelf());
    EXPECT_FALSE(Training(0).ClosePanel.Get()->ActiveSelf());

    EXPECT_TRUE(h.Client(0).OfflineMode());
    EXPECT_TRUE(h.Client(0).IsMasterClient());
    EXPECT_EQ(h.Client(0).MaxPlayers(), 1);
    EXPECT_TRUE(Data(0).TranningMode);
    EXPECT_FALSE(Data(0).PlayPvP);
    EXPECT_EQ(*Data(0).MyTeam, "Player");
    ASSERT_EQ(Server(0).Named("SendListPlayerJoined").size(), 1u);
    auto report = Server(0).Named("SendListPlayerJoined").at(0);
    EXPECT_EQ(report.Args[0], "1");
    EXPECT_EQ(report.Args[1], "1");
    EXPECT_NE(report.Args[2].find("<Nick>nick0</Nick>"), std::string::npos);
    EXPECT_EQ(report.Args[3], "0");
    EXPECT_EQ(report.Args[4], h.Client(0).RoomName());
    On(0, [&] {
        std::string bot = engine::PlayerPrefs::GetString("usuario");
        // rfind with position 0 tests for a prefix. The number starts after its seven letters, so
        // "Trainer42" gives 42.
        ASSERT_EQ(bot.rfind("Trainer", 0), 0u);
        int n = std::stoi(bot.substr(7));
        EXPECT_GE(n, 10);
        EXPECT_LE(n, 98);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("tipojogo"), 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("selectarena"), 1);
    });
    EXPECT_EQ(Training(0).Prepare.Get()->Text(), "Get ready!");
    // Stops just short of the 2 s banner, where the menu must still be showing; the few steps
    // after it are enough for the change.
    StepFor(1.9f);
    EXPECT_EQ(Scene(0), "menu");
    ASSERT_TRUE(h.StepUntil([&] { return Scene(0) == "load_battle"; }, 20));
}

TEST_F(TrainingTest, TheSkillTestEndsInItsOwnSceneAndACancelClearsIt) {
    AddClient();
    Enter(0, true);
    ASSERT_TRUE(h.StepUntil([&] { return Scene(0) == "gameplaySkill"; }, 600));

    // A second client plays the cancel, because the first has already left the menu for the skill
    // scene.
    int b = AddClient();
    Enter(b, true);
    EXPECT_TRUE(Data(b).bTestSkill);
    On(b, [&] { Training(b).Close(); });
    // The skill flag is checked right after Close, without a step in between; the other values are
    // checked once the panel has gone.
    EXPECT_FALSE(Data(b).bTestSkill);
    ASSERT_TRUE(h.StepUntil([&] { return !Training(b).GetEntity().ActiveSelf(); }));
    EXPECT_FALSE(Data(b).TranningMode);
    EXPECT_FALSE(Hub(b).waitForJoinMatch());
    // 8 s is longer than the 5 s countdown and the 2 s banner together, so a countdown that
    // survived the cancel would have changed the scene by now.
    StepFor(8.0f);
    EXPECT_EQ(Scene(b), "menu");
}

TEST_F(TrainingTest, CancelIsRefusedDuringTheTutorial) {
    AddClient();
    Enter(0);
    Data(0).User->Base.TutorStep = 3;
    On(0, [&] { Training(0).Close(); });
    EXPECT_FALSE(Training(0).bClose);
    EXPECT_TRUE(h.Client(0).InRoom());
}
