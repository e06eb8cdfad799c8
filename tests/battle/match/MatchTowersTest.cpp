/*
 * Follows a fallen tower from the loss of its unit to the score, the report, the icon and the end
 * of the match. Tests destroy a tower's unit and step the clock; the match notices the fall and
 * reports it at once, but adds the score about 0.1 s later. Two pairs of scores are in play: the
 * real ones belong to fixed sides, the shown ones depend on which team the player is on.
 */
#include "battle/MatchTestWorld.h"

#include "battle/match/controledetorre.h"
#include "platform/anim/Animator.h"

namespace {

using testing_support::SentRequest;

struct MatchTowers : ::testing::Test {
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld m{world, "gameplay1PVP"};

    // Starts each test 2.1 s into a PvP battle, so the towers and their units are in place before
    // one falls.
    void SetUp() override {
        m.data->PlayPvP = true;
        m.StepFor(2.1f);
    }
    // The tower's unit goes: its model swap shows the destroyed model.
    void Fall(const gerenciar_jogo1::ObjectRef& tower) {
        // A failed assertion here leaves only this helper, not the test that called it.
        engine::Entity* unit = tower->GetComponent<controledetorre>()->arqueiro.Get();
        ASSERT_NE(unit, nullptr);
        world.Destroy(*unit);
    }
    std::string IconState(int i) {
        return m.Match().TowerDestroyIcon[static_cast<std::size_t>(i)]->GetComponent<engine::Animator>()->CurrentStateName();
    }
};

TEST_F(MatchTowers, AFallenOpposingSideTowerCrownsTheOwnSide) {
    auto& match = m.Match();
    Fall(match.EnemyLeft);
    // Two frames are enough for the model, the report and the icon, yet too few for the delayed
    // score, which must still be 0.
    m.Step();
    m.Step();
    EXPECT_TRUE(match.dest2a->ActiveSelf());
    EXPECT_EQ(match.block[3], 2);
    // The arguments are a king flag, the side that lost the tower and the points; a side tower
    // sends 0 for the first and the last.
    EXPECT_EQ(m.Sent("SendDestroyTower"), (std::vector<SentRequest>{{"SendDestroyTower", {"0", "Enemy", "0"}}}));
    EXPECT_EQ(match.Realscore_playerBlueTeam, 0);  // 0.1 s later
    EXPECT_TRUE(m.Shown(match.TowerDestroyIcon[0]));
    EXPECT_EQ(IconState(0), "AnimBlueTower");
    m.StepFor(0.12f);
    EXPECT_EQ(match.Realscore_playerBlueTeam, 1);
    EXPECT_EQ(match.score_playerBlueTeam, 1);
    EXPECT_EQ(m.Text(match.valorverde), "1");
    EXPECT_EQ(match.extra, 0);
    m.StepFor(1.2f);
    EXPECT_FALSE(m.Shown(match.TowerDestroyIcon[0]));
    EXPECT_EQ(match.IndexTowerDestroy, 1);
    EXPECT_EQ(m.Sent("SendDestroyTower").size(), 1u);
}

TEST_F(MatchTowers, TheRedSideSeesTheSameFallAsAnOwnTowerLost) {
    // Only the viewer's team changes. The real score still credits blue, while the shown score
    // goes to the red counter, which holds the opponent's crowns on every client.
    m.data->MyTeam = "Enemy";
    auto& match = m.Match();
    Fall(match.EnemyRight);
    m.StepFor(0.2f);
    EXPECT_EQ(match.Realscore_playerBlueTeam, 1);
    EXPECT_EQ(match.score_PlayerRedTeam, 1);
    EXPECT_EQ(match.score_playerBlueTeam, 0);
    EXPECT_EQ(IconState(0), "AnimRedTOwer");
}

TEST_F(MatchTowers, ASideTowerInOvertimeEndsTheMatch) {
    auto& match = m.Match();
    // Puts the match in overtime, where one side tower decides it. At 0.06 s the score has not
    // been added and the value stays 1; by 0.16 s it has become 3, the ended state.
    match.extra = 1;
    Fall(match.PlayerRight);
    m.StepFor(0.06f);
    EXPECT_EQ(match.extra, 1);
    m.StepFor(0.1f);
    EXPECT_EQ(match.extra, 3);
    EXPECT_EQ(match.WinTeam, 2);
    EXPECT_EQ(match.EndSequencesStarted, 1);
}

TEST_F(MatchTowers, AKingTowerEndsTheMatchAndTakesItsSideTowers) {
    auto& match = m.Match();
    Fall(match.KingPlayerTower);
    m.StepFor(0.2f);
    // The side towers go with their king, so these references turn empty, yet only the king's fall
    // is reported.
    EXPECT_FALSE(match.PlayerLeft);
    EXPECT_FALSE(match.PlayerRight);
    auto sent = m.Sent("SendDestroyTower");
    ASSERT_EQ(sent.size(), 1u);
    // A king's fall sets the flag to 1 and carries the points drawn for this match, the same
    // number as in ganhouvitoria.
    EXPECT_EQ(sent[0].Args[0], "1");
    EXPECT_EQ(sent[0].Args[1], "Player");
    int points = std::stoi(sent[0].Args[2]);
    EXPECT_GE(points, 16);
    EXPECT_LE(points, 39);
    EXPECT_EQ(points, match.ganhouvitoria);
    EXPECT_EQ(match.extra, 3);
    EXPECT_EQ(match.WinTeam, 2);
    // A later fall still counts and is reported, but the match has ended once.
    Fall(match.EnemyLeft);
    m.StepFor(0.2f);
    EXPECT_EQ(m.Sent("SendDestroyTower").size(), 2u);
    EXPECT_EQ(match.Realscore_playerBlueTeam, 1);
    EXPECT_EQ(match.EndSequencesStarted, 1);
    EXPECT_EQ(match.WinTeam, 2);
}

TEST_F(MatchTowers, TowersFallingInOneFrameAreCountedInOrder) {
    auto& match = m.Match();
    // The red tower falls first, but the reports below begin with "Player": within one frame the
    // order is that of the match's own tower check, not that of the falls.
    Fall(match.EnemyRight);
    Fall(match.PlayerLeft);
    m.StepFor(0.2f);
    EXPECT_EQ(m.Sent("SendDestroyTower"), (std::vector<SentRequest>{{"SendDestroyTower", {"0", "Player", "0"}},
                                                                    {"SendDestroyTower", {"0", "Enemy", "0"}}}));
    EXPECT_EQ(match.IndexTowerDestroy, 2);
    EXPECT_EQ(IconState(0), "AnimRedTOwer");
    EXPECT_EQ(IconState(1), "AnimBlueTower");
    EXPECT_EQ(match.score_playerBlueTeam, 1);
    EXPECT_EQ(match.score_PlayerRedTeam, 1);
}

TEST_F(MatchTowers, TrainingSendsNoReport) {
    m.data->PlayPvP = false;
    m.data->TranningMode = true;
    Fall(m.Match().EnemyLeft);
    m.StepFor(0.2f);
    EXPECT_TRUE(m.Sent("SendDestroyTower").empty());
    // Training drops only the report; the crown is still counted.
    EXPECT_EQ(m.Match().score_playerBlueTeam, 1);
}

TEST_F(MatchTowers, TheResultScreenRevealsCrownsHalfASecondApart) {
    auto& match = m.Match();
    match.score_PlayerRedTeam = 2;
    match.score_playerBlueTeam = 0;
    // Runs the result sequence directly with set scores. The checks come just after each half
    // second: crown one at 0.52 s, crown two at 1.02 s, the own side's empty turn at 1.52 s and
    // the reward panel at 2.02 s.
    match.StartSequence(match.placar1a());
    m.StepFor(0.52f);
    EXPECT_TRUE(m.Shown(match.coroa1la));
    EXPECT_FALSE(m.Shown(match.coroa2la));
    m.StepFor(0.5f);
    EXPECT_TRUE(m.Shown(match.coroa2la));
    m.StepFor(0.5f);  // the own side's reveal runs once though it has no crown
    EXPECT_FALSE(m.Shown(match.coroa1ve));
    EXPECT_FALSE(m.Shown(match.RewardShowPanel));
    m.StepFor(0.5f);
    EXPECT_TRUE(m.Shown(match.RewardShowPanel));
}

TEST(MatchTowersCanvas, WorldToCanvasPositionCentresOnThePivot) {
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld m(world);
    engine::World::Scope scope(world);
    auto& match = m.Match();
    auto* canvas = MainController::instance(world)->CanvasRoot.Get();
    ASSERT_NE(canvas, nullptr);
    engine::Entity& camera = *match.camPlayer;
    // The point the camera looks at lands in the middle of a centred canvas.
    glm::vec3 ahead = camera.GetTransform().Position() + camera.GetTransform().Forward() * 10.0f;
    // A point straight ahead projects to the middle of the view, whatever its distance, and a
    // centred pivot makes that middle (0, 0).
    glm::vec2 p = gerenciar_jogo1::WorldToCanvasPosition(*canvas, camera, ahead);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
}

}  // namespace
