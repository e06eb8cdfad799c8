#include "support/BattleEntryFixture.h"

#include "meta/chests/abrirbaus.h"
#include "platform/core/World.h"

using battle_test::BattleEntryTest;
using Zentrik::Common::GameLogic::ChestItem;

namespace {

class ChestOpeningTest : public BattleEntryTest {
protected:
    void SetUp() override {
        BattleEntryTest::SetUp();
        AddClient();
    }
    abrirbaus& Screen() { return *Hub(0).OpenChestPanel; }
    // Opens a free chest of owned cards from `previous`.
    void OpenFreeChest(const std::string& previous) {
        auto chest = std::make_shared<ChestItem>();
        chest->Base.Type = 7;
        chest->Base.CardValue = 6;
        chest->Base.GoldValueMin = chest->Base.GoldValueMax = 15;
        chest->Base.Arena = 9;  // no card list: owned cards only
        Data(0).ChestOpening = chest;
        Data(0).PreviousScene = previous;
        Server(0).Sent.clear();
        On(0, [&] { Hub(0).OpenChestShow(); });
    }
    void Tap() { On(0, [&] { Screen().TabScreen_click(); }); }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& r : Server(0).Sent) out.push_back(r.Name);
        return out;
    }
    float Scale() { return h.World(0).GetTime().TimeScale(); }
};

// Gold, then two card reveals, each reported one frame after its reveal ended; the summary, then
// the close with the time scale back to 1.
TEST_F(ChestOpeningTest, RevealsAreReportedInOrderAndTheSummaryCloses) {
    ASSERT_TRUE(Hub(0).OpenChestPanel);
    const auto gold = Data(0).User->Base.Gold;
    OpenFreeChest("menu");
    ASSERT_TRUE(Screen().GetEntity().ActiveSelf());
    Tap();
    EXPECT_EQ(Scale(), 1.5f);
    Tap();  // during the reveal: faster
    EXPECT_EQ(Scale(), 6.0f);
    EXPECT_TRUE(Names().empty());
    StepFor(0.5f);
    ASSERT_EQ(Names(), std::vector<std::string>{"SendGoldGems"});
    EXPECT_EQ(Server(0).Sent[0].Args, (std::vector<std::string>{"15", "0"}));
    EXPECT_EQ(Data(0).User->Base.Gold, gold + 15);
    for (int reveal = 0; reveal < 2; ++reveal) {
        Tap();
        StepFor(1.0f);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"SendGoldGems", "SendUpExpHero", "SendUpExpHero"}));
    int copies = 0;
    for (std::size_t i = 1; i < 3; ++i) copies += std::stoi(Server(0).Sent[i].Args[1]);
    EXPECT_EQ(copies, 6);
    Tap();
    EXPECT_TRUE(Screen().bshowAllReward);
    Tap();
    EXPECT_FALSE(Screen().GetEntity().ActiveSelf());
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Names().size(), 3u);
}

// An opening entered from the town ends with the town-load request instead of the summary; a
// reward whose identity is no card, gold or gems credits nothing.
TEST_F(ChestOpeningTest, ATownOpeningEndsByLoadingTheTown) {
    OpenFreeChest("town");
    for (int tap = 0; tap < 4; ++tap) {
        Tap();
        StepFor(1.0f);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"SendGoldGems", "SendUpExpHero", "SendUpExpHero", "SendLoadTown"}));
    EXPECT_FALSE(Screen().bshowAllReward);

    OpenFreeChest("menu");
    const auto gold = Data(0).User->Base.Gold;
    Tap();
    Screen().valorhero = "cards/x";
    Screen().bShowReward = true;
    StepFor(0.1f);
    EXPECT_TRUE(h.Logged(0, "the reward 'cards/x' is no card"));
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(Data(0).User->Base.Gold, gold);
    EXPECT_TRUE(Screen().ActiveOpen);
}

}  // namespace
