/*
 * Exercises the challenge panel from a stored record to what it shows, sends and stores. A test
 * fills a ChallengeXml and hands it to StartWith, which stores it and reloads the menu; the test
 * then reads the new panel, clicks on it or moves the clock. Results are compared in the requests
 * kept by Server(0), the stored record and the client's data. Prizes and the waiting time come
 * from the economy set up first, so the expected numbers follow from it.
 */
#include "support/BattleEntryFixture.h"

#include "meta/arena/ChallengeMgr.h"
#include "model/records/GameBase.h"
#include "model/stores/ChallengeXml.h"
#include "model/stores/SaveData.h"
#include "platform/core/Format.h"
#include "platform/core/WallClock.h"
#include "platform/ui/Label.h"

using battle_test::BattleEntryTest;
using Zentrik::Common::GameLogic::GameBase;

class ChallengeTest : public BattleEntryTest {
protected:
    void SetUp() override {
        AddClient();
        auto economy = std::make_shared<GameBase>();
        // A run has four reward markers, so each is worth 1000 / 4 = 250 gold, the step seen in
        // the expected x250, x500 and x1000.
        economy->Base.GoldSpecialChallenge = 1000;
        economy->Base.GemSpecialChallenge = 7;
        economy->Base.CardSpecialChallenge = 20;
        economy->Base.MinuteOpenChallenge = 60;
        Data(0).GameBaseManager = economy;
        // On a whole second, so that the written opening time is the one held.
        auto& clock = h.World(0).GetWallClock();
        // Integer division drops the part second: a clock at 2.7 s is set back to 2 s.
        clock.SetUtcNowTicks(clock.UtcNowTicks() / engine::TimeSpan::TicksPerSecond * engine::TimeSpan::TicksPerSecond);
    }
    // Sets the record and builds the menu again.
    void StartWith(const ChallengeXml& record) {
        // The record is copied before the old one is released, so a caller may pass the stored
        // record itself, as StartWith(Record()) does. Storing comes before loading because the
        // menu takes its state from the store while it is built.
        On(0, [&] { SaveData::challengeData() = std::make_shared<ChallengeXml>(record); });
        On(0, [&] { h.World(0).GetScenes().LoadScene(menuscenes::MenuScene); });
        StepFor(0.1f);
    }
    // Looked up again on each call, because StartWith reloads the scene and a panel found earlier
    // does not belong to the new one.
    ChallengeMgr& Panel() { return *Find<ChallengeMgr>(0); }
    // The reference points into the store and must not be kept across StartWith, which puts
    // another object there.
    ChallengeXml& Record() {
        engine::World::Scope scope(h.World(0));
        return *SaveData::challengeData();
    }
    // The records sent with sub-code 104, read back, with their win flags.
    std::vector<std::pair<ChallengeXml, std::string>> SentRecords() {
        std::vector<std::pair<ChallengeXml, std::string>> out;
        for (auto& r : Server(0).Named("SendUpdateChallenge")) {
            std::string error;
            auto read = ChallengeXml::FromXml(r.Args[0], error);
            EXPECT_TRUE(read.has_value()) << error;
            // A record that cannot be read fails the test above and is left out, so the result may
            // be shorter than the list of requests.
            if (read) out.emplace_back(*read, r.Args[1]);
        }
        return out;
    }
    // A missing object counts as hidden. The check looks at the object's own flag, so a hidden
    // parent does not change the answer.
    static bool Shown(const engine::Handle<engine::Entity>& e) { return e.Get() != nullptr && e->ActiveSelf(); }
    static ChallengeXml Run(int wins, int losses, bool claimed = false) {
        ChallengeXml r;
        r.Joined = true;
        r.IDChallenge = 1;
        r.totalWin = wins;
        r.totalLosses = losses;
        r.totalGold = 1000;
        r.totalCard = 20;
        r.clamed = claimed;
        r.dateTimeNext = "";
        return r;
    }
};

TEST_F(ChallengeTest, ProgressByWinsAndLosses) {
    struct Case {
        int Wins, Losses;
        int Markers;
        std::string Gold, Cards;
        bool Chest, Battle, Close;
    };
    // Two wins earn a marker, rounded down: 5 wins give 2 and 9 give 4. A marker shows 250 gold
    // and 20 / 5 = 4 cards. The run is over at 9 wins or 3 losses; it then offers the chest if a
    // marker was earned, else the close button.
    const std::vector<Case> cases{
        {0, 0, 0, "x0", "x0", false, true, false},
        {1, 2, 0, "x0", "x0", false, true, false},
        {2, 0, 1, "x250", "x4", false, true, false},
        {4, 1, 2, "x500", "x8", false, true, false},   // the panel divides the cards by 5
        {9, 0, 4, "x1000", "x16", true, false, false},
        {1, 3, 0, "x0", "x0", false, false, true},
        {5, 3, 2, "x500", "x8", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Wins << " wins, " << c.Losses << " losses");
        StartWith(Run(c.Wins, c.Losses));
        auto& p = Panel();
        EXPECT_FALSE(Shown(p.ChallengeSpecial));
        EXPECT_TRUE(Shown(p.ChallengeProgress));
        EXPECT_EQ(p.TotalWinProgressTx->Text(), "Wins " + std::to_string(c.Wins) + "/9");
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(p.MatchReward[static_cast<std::size_t>(i)]), i < c.Markers);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(p.IconLose[static_cast<std::size_t>(i)]), i < c.Losses);
        EXPECT_EQ(p.TotalGoldGetTx->Text(), c.Gold);
        EXPECT_EQ(p.TotalCardGetTx->Text(), c.Cards);
        EXPECT_EQ(Shown(p.ChestPanel), c.Chest);
        EXPECT_EQ(Shown(p.BattleBtn), c.Battle);
        EXPECT_EQ(Shown(p.CloseBtn), c.Close);
    }
}

// The chest carries the cards divided by 4, is claimed once, and a closed run starts afresh.
TEST_F(ChallengeTest, ChestIsClaimedOnceAndClosingStartsTheWait) {
    StartWith(Run(4, 3));
    Server(0).Sent.clear();
    On(0, [&] { Panel().OpenChestClick(); });
    auto& chest = *Data(0).ChestOpening;
    // Four wins are two markers, and the chest counts 20 / 4 = 5 cards for each, so it holds 10
    // where the panel shows x8.
    EXPECT_EQ(chest.Base.CardValue, 10);
    EXPECT_EQ(chest.Base.GoldValueMin, 500);
    EXPECT_EQ(chest.Base.GoldValueMax, 500);
    EXPECT_EQ(chest.Base.Type, 6);
    EXPECT_EQ(chest.Base.IdUser, 100);
    EXPECT_EQ(Data(0).PreviousScene, "menu");
    auto sent = SentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].first.clamed);
    EXPECT_EQ(sent[0].second, "0");

    // The next menu start offers no chest again, only closing.
    Data(0).ChestOpening = nullptr;
    // Carries the claimed record through a menu restart, so the flag has to come from the store
    // and not from the old panel.
    StartWith(Record());
    EXPECT_FALSE(Shown(Panel().ChestPanel));
    EXPECT_TRUE(Shown(Panel().CloseBtn));
    On(0, [&] { Panel().OpenChestClick(); });
    EXPECT_EQ(Data(0).ChestOpening, nullptr);

    Server(0).Sent.clear();
    On(0, [&] { Panel().CloseClick(); });
    sent = SentRecords();
    ASSERT_EQ(sent.size(), 1u);
    // Apart from the next opening time, a closed run equals a default record: not joined, with no
    // wins, losses or prizes left over.
    ChallengeXml expected;
    On(0, [&] { expected.dateTimeNext = engine::DateTime::Now().AddMinutes(60).ToString(); });
    EXPECT_EQ(sent[0].first, expected);
    EXPECT_TRUE(Shown(Panel().ChallengeSpecial));
}

TEST_F(ChallengeTest, JoiningCostsTenGemsOrOpensFreeOnTime) {
    ChallengeXml waiting;
    StartWith(waiting);  // no opening time: one is set and sent
    auto sent = SentRecords();
    ASSERT_EQ(sent.size(), 1u);
    std::string opening;
    On(0, [&] { opening = engine::DateTime::Now().AddMinutes(60).ToString(); });
    EXPECT_EQ(sent[0].first.dateTimeNext, opening);

    // Nine gems has to come first: the refused click leaves the panel waiting, so the same panel
    // can still be joined with ten.
    for (int gems : {9, 10}) {
        SCOPED_TRACE(gems);
        Server(0).Sent.clear();
        Data(0).User->Base.Gems = gems;
        On(0, [&] { Panel().JoinClick(); });
        if (gems == 9) {
            EXPECT_TRUE(Server(0).Sent.empty());
            EXPECT_EQ(Data(0).User->Base.Gems, 9);
            continue;
        }
        EXPECT_EQ(Data(0).User->Base.Gems, 0);
        ASSERT_EQ(Server(0).Sent.size(), 2u);
        // The payment goes out before the record, as no gold and minus ten gems.
        EXPECT_EQ(Server(0).Sent[0], (testing_support::SentRequest{"SendGoldGems", {"0", "-10"}}));
        sent = SentRecords();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(sent[0].first.Joined);
        EXPECT_EQ(sent[0].first.IDChallenge, 1);
        EXPECT_EQ(sent[0].first.totalGold, 1000);
        EXPECT_EQ(sent[0].first.totalCard, 20);
        EXPECT_EQ(sent[0].first.totalGem, 7);
    }

    // Waiting with a time the clock reaches: the countdown, then the free opening.
    ChallengeXml timed;
    timed.dateTimeNext = opening;
    // Three gems cannot pay the price of ten, so the joining below can only be the free opening.
    Data(0).User->Base.Gems = 3;
    StartWith(timed);
    Server(0).Sent.clear();
    StepFor(0.1f);
    std::string text;
    On(0, [&] { text = Data(0).TranslateText("lblTimeChallenge"); });
    const std::string shown = Panel().NextDateTimeTx->Text();
    // The reload and the short steps may or may not have used up the first second of the hour, so
    // a full hour and 59:59 are both accepted.
    EXPECT_TRUE(shown == engine::Format(text, 0, 1, 0, 0) || shown == engine::Format(text, 0, 0, 59, 59)) << shown;
    // The opening lies 60 minutes after the start, so 3601.5 s carries the clock past it with a
    // little to spare.
    h.World(0).GetWallClock().Advance(60 * 60 + 1.5);
    StepFor(0.1f);
    EXPECT_TRUE(Record().Joined);
    EXPECT_EQ(Data(0).User->Base.Gems, 3);
    EXPECT_TRUE(Server(0).Named("SendGoldGems").empty());
    EXPECT_EQ(SentRecords().size(), 1u);
}

// A stored opening time that does not read is logged and set anew, as a blank one is.
TEST_F(ChallengeTest, UnreadableOpeningTimeIsSetAnew) {
    ChallengeXml odd;
    odd.dateTimeNext = "next tuesday";
    StartWith(odd);
    EXPECT_TRUE(h.Logged(0, "does not read"));
    auto sent = SentRecords();
    ASSERT_EQ(sent.size(), 1u);
    // The replacement must be readable by the panel's own reader, or the next menu start would set
    // the time anew once more.
    EXPECT_TRUE(ChallengeMgr::ReadDate(sent[0].first.dateTimeNext.value_or("")).has_value());
    EXPECT_FALSE(Record().Joined);
}

TEST_F(ChallengeTest, BattleStartsOneAgainstOneInChallengeMode) {
    StartWith(Run(1, 0));
    On(0, [&] { Panel().BattleClick(); });
    EXPECT_TRUE(Data(0).IsChallengeMode);
    EXPECT_TRUE(Hub(0).waitingForJoin);
}
