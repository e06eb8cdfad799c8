/*
 * Drives the match clock through its phases and checks the displayed time, the overtime, the
 * countdown, the warnings and the sync between two clients. The clock counts up in timeStartLoad,
 * while the display shows what is left of 180 s, rounded up. The phase is kept in extra: 0 in
 * regular time, 1 in overtime, 3 once the match has ended. Tests set timeStartLoad directly and
 * step from there, so the fixture first runs past the early zeroing that would overwrite such a
 * value.
 */
#include "battle/MatchTestWorld.h"
#include "support/RoomHarness.h"

#include "platform/realtime/RoomClient.h"

namespace {

struct MatchClock : ::testing::Test {
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld m{world};

    void SetUp() override { m.StepFor(2.1f); }  // past the clock's zeroing 2 s after the first frame
};

TEST_F(MatchClock, ZeroedTwoSecondsAfterTheFirstFrame) {
    engine::World w{folder.Settings()};
    MatchTestWorld fresh(w);
    fresh.StepFor(1.0f);
    // One second in, the clock has not been zeroed yet and reads 179 s left. At 2.1 s it has
    // started again, so the display is back at "03 : 00".
    EXPECT_EQ(fresh.Text(fresh.Match().horario), "02 : 59");
    fresh.StepFor(1.1f);
    EXPECT_EQ(fresh.Text(fresh.Match().horario), "03 : 00");
    EXPECT_LT(fresh.Match().timeStartLoad, 0.2f);
    EXPECT_EQ(fresh.Match().pode, 1);
}

TEST_F(MatchClock, RegularTimeEndsAtZeroWithLevelCrownsIntoOvertime) {
    struct Case {
        float clock;
        const char* text;
        int extra;
    };
    // Each case is a fresh frame ending at the clock, with the phase still regular before it.
    const Case cases[] = {
        {0.0f, "03 : 00", 0}, {1.0f, "02 : 59", 0}, {120.5f, "01 : 00", 0},
        {179.9f, "00 : 01", 0}, {180.0f, "00 : 00", 1}, {180.5f, "00 : 00", 1}, {181.0f, "00 : 00", 1},
        {250.0f, "00 : 00", 1},
    };
    for (const auto& c : cases) {
        auto& match = m.Match();
        // A case from 180 s on enters overtime, so the phase and the overtime counter are put back
        // before each one.
        match.extra = 0;
        match.seconds2 = 60.0f;
        m.FrameEndingAt(c.clock);
        // At 120.5 s, 59.5 s are left, which rounds up to 60 and shows "01 : 00". At 179.9 s the
        // last 0.1 s still shows as "00 : 01". At 250 s the remainder is negative and the display
        // stays at "00 : 00".
        EXPECT_EQ(m.Text(match.horario), c.text) << c.clock;
        EXPECT_EQ(match.extra, c.extra) << c.clock;
        EXPECT_EQ(match.EndSequencesStarted, 0) << c.clock;
    }
}

TEST_F(MatchClock, DisplayCountsRoundedUpSeconds) {
    // 0.5 s into the match the remainder 179.5 rounds up to 180: "03 : 00".
    m.FrameEndingAt(0.5f);
    EXPECT_EQ(m.Text(m.Match().horario), "03 : 00");
    EXPECT_EQ(m.Match().minutes, 3);
}

TEST_F(MatchClock, OvertimeRunsSixtySecondsThenEndsOnce) {
    auto& match = m.Match();
    m.FrameEndingAt(180.0f);
    ASSERT_EQ(match.extra, 1);
    EXPECT_TRUE(m.Shown(match.ExtraTimeGo));
    EXPECT_FALSE(m.Shown(match.elixir2x));
    EXPECT_TRUE(m.Logged("Hiep phu"));
    m.Step();
    // Overtime shows its full minute as 60 seconds, without carrying it into the minutes.
    EXPECT_EQ(m.Text(match.horario), "00 : 60");
    EXPECT_EQ(match.pode, 2);
    m.StepFor(2.0f);
    EXPECT_FALSE(m.Shown(match.ExtraTimeGo));
    EXPECT_TRUE(m.Shown(match.elixir2x));
    // This brings overtime to just over 59 s, so it still runs. The next 1.5 s take it past 60.
    m.StepFor(57.0f);
    EXPECT_EQ(match.extra, 1);
    m.StepFor(1.5f);
    EXPECT_EQ(match.extra, 3);
    EXPECT_EQ(match.EndSequencesStarted, 1);
    // With no crowns on either side the winner is 3, the value for a draw.
    EXPECT_EQ(match.WinTeam, 3);
    m.StepFor(1.0f);
    EXPECT_EQ(match.EndSequencesStarted, 1);
}

TEST_F(MatchClock, CrownLeadAtZeroEndsTheMatch) {
    auto& match = m.Match();
    match.score_playerBlueTeam = 1;
    match.Realscore_playerBlueTeam = 1;
    m.FrameEndingAt(180.0f);
    EXPECT_EQ(match.extra, 3);
    EXPECT_EQ(match.EndSequencesStarted, 1);
    EXPECT_EQ(match.WinTeam, 1);
    m.StepFor(0.5f);
    EXPECT_EQ(match.EndSequencesStarted, 1);
}

TEST_F(MatchClock, RegularTimeEndsWhateverTheFrameStep) {
    auto& match = m.Match();
    // The last step jumps over 180 s and 181 s at once, so the end must come from having passed
    // the limit and not from a frame that lands near it.
    match.timeStartLoad = 178.0f;
    m.Step(0.8f);
    m.Step(0.8f);
    EXPECT_EQ(match.extra, 0);
    m.Step(2.5f);  // the clock jumps from 179.6 to 182.1
    EXPECT_EQ(match.extra, 1);
}

TEST_F(MatchClock, CountdownTracksTheLastTenSeconds) {
    auto& match = m.Match();
    // 11.5 s are left here, shown as 12. One second later 10.5 shows as 11, which starts the sound
    // but no number yet. Another second gives 9.5, shown as 10, and the number appears.
    match.timeStartLoad = 168.5f;
    m.Step();  // "00 : 12"
    EXPECT_FALSE(match.bStartCDTime);
    m.StepFor(1.0f);  // "00 : 11"
    EXPECT_TRUE(match.bStartCDTime);
    EXPECT_TRUE(m.Shown(match.countDownAudio));
    EXPECT_FALSE(m.Shown(match.CountDownTx));
    m.StepFor(1.0f);
    EXPECT_TRUE(m.Shown(match.CountDownTx));
    EXPECT_EQ(m.Text(match.CountDownTx), "10");
    EXPECT_EQ(m.Text(match.horario), "00 : 10");
    m.StepFor(5.0f);
    EXPECT_EQ(m.Text(match.CountDownTx), "5");
    EXPECT_EQ(m.Text(match.horario), "00 : 05");
}

TEST_F(MatchClock, CountdownStopsOnceTheMatchHasAWinner) {
    auto& match = m.Match();
    match.timeStartLoad = 169.5f;
    m.StepFor(2.1f);
    ASSERT_TRUE(m.Shown(match.CountDownTx));
    std::string shown = m.Text(match.CountDownTx);
    match.WinTeam = 1;
    m.Step();
    EXPECT_FALSE(m.Shown(match.CountDownTx));
    m.StepFor(3.0f);
    // The text must keep its old value as well as stay hidden: the countdown has stopped and does
    // not run on unseen.
    EXPECT_EQ(m.Text(match.CountDownTx), shown);
    EXPECT_FALSE(m.Shown(match.CountDownTx));
}

TEST_F(MatchClock, NoCountdownWhenACorrectionJumpsOverEleven) {
    auto& match = m.Match();
    match.timeStartLoad = 168.5f;
    m.Step();  // "00 : 12"
    // The remainder goes from 11.5 s to 9.5 s, so the display never reads 11, and that reading is
    // what starts the countdown.
    match.timeStartLoad = 170.5f;
    m.StepFor(12.0f);
    EXPECT_FALSE(match.bStartCDTime);
    EXPECT_EQ(match.extra, 1);
    m.StepFor(55.0f);  // overtime's countdown needs the regular one to have started
    EXPECT_FALSE(m.Shown(match.countDownAudio));
    EXPECT_FALSE(m.Shown(match.CountDownTx));
}

TEST_F(MatchClock, OneMinuteWarningStaysUpUntilTwoSecondsAfterOneMinute) {
    auto& match = m.Match();
    match.timeStartLoad = 119.9f;
    m.Step();
    EXPECT_FALSE(m.Shown(match.aviso60));  // "01 : 01"
    m.StepFor(0.2f);                       // "01 : 00" from 120 s to 121 s
    EXPECT_TRUE(m.Shown(match.aviso60));
    EXPECT_TRUE(m.Shown(match.elixir2x));
    // The clock is now near 121.1 s and the display has just left "01 : 00" at 121 s. The
    // warning's two seconds run from there: it is still up at 122.7 s and gone at 123.2 s.
    m.StepFor(1.0f);
    EXPECT_EQ(m.Text(match.horario), "00 : 59");
    m.StepFor(1.6f);
    EXPECT_TRUE(m.Shown(match.aviso60));
    m.StepFor(0.5f);
    EXPECT_FALSE(m.Shown(match.aviso60));
    EXPECT_TRUE(m.Shown(match.elixir2x));
}

TEST_F(MatchClock, PublishesTheClockSplitToTheDeploymentController) {
    m.FrameEndingAt(125.5f);
    auto* controller = MainController::instance(world);
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->Minutes, 2.0f);
    EXPECT_FLOAT_EQ(controller->Seconds, 5.0f);
    // Despite its name this is not the fraction of the second: a clock of 125.5 s gives 753, not
    // 500.
    EXPECT_FLOAT_EQ(controller->Milisecond, 753.0f);
}

TEST(MatchClockSync, TheMasterSendsItsClockEverySecondToTheOthers) {
    test_support::RoomHarness rooms(2);
    ASSERT_TRUE(rooms.Connect(0));
    ASSERT_TRUE(rooms.Connect(1));
    ASSERT_TRUE(rooms.CreateAndJoinAll("battle", {}));
    MatchTestWorld master(rooms.World(0), "gameplay1PVP");
    MatchTestWorld other(rooms.World(1), "gameplay1PVP");
    for (int i = 0; i < 150; ++i) rooms.StepAll();  // 3 s: both zeroed their clocks
    master.Match().timeStartLoad = 100.0f;
    other.Match().timeStartLoad = 5.0f;
    // Sixty steps of 0.02 s make 1.2 s, enough for one of the master's sends, which come a second
    // apart.
    ASSERT_TRUE(rooms.StepUntil([&] { return other.Match().timeStartLoad > 90.0f; }, 60));
    EXPECT_NEAR(other.Match().timeStartLoad, master.Match().timeStartLoad, 0.1f);
    // The other client's correction never reaches the master.
    other.Match().timeStartLoad = 5.0f;
    float before = master.Match().timeStartLoad;
    for (int i = 0; i < 60; ++i) rooms.StepAll();
    EXPECT_NEAR(master.Match().timeStartLoad, before + 1.2f, 0.05f);
}

}  // namespace
