/*
 * Drives the prize wheel from its reward table to the claim it sends. A test writes a twelve-entry
 * table, opens the wheel through the menu, starts a spin and steps the world through the turn; the
 * recorded requests then tell what was granted. Most tests use a table that pays a different gold
 * amount on each sector, so a request identifies the sector and can be compared with the resting
 * angle. The stored preferences and the world's clock carry the daily video count and the wheel
 * cards between showings, so tests that depend on them set both before showing the wheel.
 */
#include "meta/shop/ShopFixture.h"

#include "meta/chests/abrirbaus.h"
#include "meta/hub/MenuDates.h"
#include "meta/shop/LuckyWheel.h"
#include "meta/shop/SpinReward.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

using engine::PlayerPrefs;
using testing_support::SentRequest;

class LuckyWheelTest : public ShopTest {
protected:
    // A reward table of twelve entries "type:total" (one entry stands for all twelve).
    static std::string Table(const std::vector<std::string>& entries) {
        // The list must hold one entry or at least twelve, since the loop indexes up to 11.
        // "gold:5" splits into type "gold" and total "5".
        std::string xml = "<SpinReward>";
        for (std::size_t i = 0; i < 12; ++i) {
            const std::string& entry = entries.size() == 1 ? entries[0] : entries[i];
            auto colon = entry.find(':');
            xml += "<Reward><type>" + entry.substr(0, colon) + "</type><total>" + entry.substr(colon + 1) +
                   "</total></Reward>";
        }
        return xml + "</SpinReward>";
    }
    // Gold i + 1 on sector i: a claim tells its sector by the gold it sends.
    static std::string GoldBySector() {
        std::vector<std::string> entries;
        for (int i = 0; i < 12; ++i) entries.push_back("gold:" + std::to_string(i + 1));
        return Table(entries);
    }
    LuckyWheel& OpenWheel(const std::string& table) {
        // The table is written before the menu opens, so it is in place when the wheel first reads
        // it.
        WriteResource("SpinReward.xml", table);
        OpenMenu();
        ShowWheel();
        LuckyWheel* wheel = LuckyWheel::instance();
        EXPECT_NE(wheel, nullptr);
        return *wheel;
    }
    void ShowWheel() {
        // Goes through the hub's button as a player would, then steps once so that the newly shown
        // wheel can run.
        hub_->contentShop->Find("LuckyWheelBtn")->GetComponent<engine::ui::Button>()->Press();
        Step();
    }
    void HideWheel() { LuckyWheel::instance()->GetEntity().SetActive(false); }
    // Through the 5 s turn.
    void Turn() { StepFor(5.2f, 0.1f); }
    float RestAngle(LuckyWheel& wheel) const { return wheel.mainWheel->GetTransform().LocalEulerAngles().z; }
};

TEST(LuckyWheelSectors, DrawsPickTheFirstRunningTotalAboveThem) {
    LuckyWheel wheel;
    int running = 0;
    const std::array<int, 12> weights{3, 1, 10, 10, 12, 12, 10, 10, 10, 10, 10, 2};
    // Each field holds a running total, not a weight: 3, 4, 14, 24, 36, 48, 58, 68, 78, 88, 98,
    // 100. A draw equal to a total belongs to the next sector, so 3 falls in sector 1 and 14 in
    // sector 3.
    for (std::size_t i = 0; i < 12; ++i) wheel.Probability_LuckyWheel[i] = running += weights[i];
    const std::pair<int, int> cases[] = {{0, 0}, {2, 0}, {3, 1}, {4, 2}, {13, 2}, {14, 3}, {97, 10}, {98, 11}, {99, 11}};
    for (auto [draw, sector] : cases) EXPECT_EQ(wheel.SectorOf(draw), sector) << draw;
    // Sectors are 30 degrees wide and full turns do not count, also backwards: -3210 plus nine
    // turns (3240) is 30, the first angle of sector 1.
    for (auto [angle, sector] : std::initializer_list<std::pair<float, int>>{
             {0.0f, 0}, {29.9f, 0}, {30.0f, 1}, {-3210.0f, 1}, {359.0f, 11}, {330.0f - 3240.0f, 11}}) {
        EXPECT_EQ(LuckyWheel::SectorAtAngle(angle), sector) << angle;
    }
}

TEST(LuckyWheelTable, ReadsTwelveKnownEntriesAndNothingElse) {
    auto& reader = DataXMl::XMLManager::GetInstance();
    std::string error;
    // The closing tag is left off so that the cases below can drop or add entries before closing
    // the root.
    std::string twelve = "<SpinReward>";
    for (int i = 0; i < 12; ++i) twelve += "<Reward><type>randcard8</type><total>1</total></Reward>";
    EXPECT_TRUE(reader.LoadDataSpinReward(twelve + "</SpinReward>", error));
    // Cutting at the last "<Reward>" leaves eleven entries, to which some cases add one faulty
    // twelfth. That way the unknown type randcard9 or the total "lots" is the only reason for the
    // refusal, not the count.
    const std::string bad[] = {
        twelve.substr(0, twelve.rfind("<Reward>")) + "</SpinReward>",  // eleven
        twelve + "<Reward><type>gold</type><total>1</total></Reward></SpinReward>",
        "<Other/>",
        "<SpinReward><Reward>",
        twelve.substr(0, twelve.rfind("<Reward>")) + "<Reward><type>randcard9</type><total>1</total></Reward></SpinReward>",
        twelve.substr(0, twelve.rfind("<Reward>")) + "<Reward><type>gold</type><total>lots</total></Reward></SpinReward>",
    };
    for (const auto& text : bad) EXPECT_FALSE(reader.LoadDataSpinReward(text, error)) << text;
}

TEST(LuckyWheelTable, TheShippedTableReads) {
    // Without the variable, the path is taken from the working directory.
    const char* source = std::getenv("GAME_SOURCE_DIR");
    std::ifstream in(std::string(source != nullptr ? source : ".") + "/resources/SpinReward.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    EXPECT_TRUE(DataXMl::XMLManager::GetInstance().LoadDataSpinReward(text.str(), error)) << error;
}

// Many spins: each comes to rest inside its drawn sector and grants that sector's reward.
TEST_F(LuckyWheelTest, SpinsRestInsideTheirSectorAndFollowTheWeights) {
    auto& wheel = OpenWheel(GoldBySector());
    std::array<int, 12> counts{};
    for (int spin = 0; spin < 40; ++spin) {
        // Cleared for each spin so that the single request found below belongs to this one.
        client_->Sent.clear();
        wheel.FreeSpin();
        EXPECT_TRUE(wheel.is_rotating);
        EXPECT_FALSE(wheel.bt_freespin->Interactable());
        Turn();
        auto sent = Named("SendGoldGems");
        ASSERT_EQ(sent.size(), 1u);
        int sector = std::stoi(sent[0].Args[0]) - 1;
        // The added ten turns keep fmod's result from being negative for angles down to -3600.
        float z = std::fmod(RestAngle(wheel) + 3600.0f, 360.0f);
        EXPECT_GE(z, 30.0f * sector - 0.01f);
        // The rest stays within the first 29 degrees of the 30, so the wheel never stops on the
        // border to the next sector.
        EXPECT_LT(z, 30.0f * sector + 29.01f);
        ++counts[static_cast<std::size_t>(sector)];
        StepFor(2.2f, 0.1f);  // the reward display ends by returning the wheel to idle
        EXPECT_TRUE(wheel.bt_freespin->Interactable());
    }
    // The draws themselves, many times over.
    std::array<int, 12> drawn{};
    for (int i = 0; i < 10000; ++i) ++drawn[static_cast<std::size_t>(wheel.SectorOf(engine::Random::Range(0, 100)))];
    const std::array<int, 12> weights{3, 1, 10, 10, 12, 12, 10, 10, 10, 10, 10, 2};
    // Weights are percentages, so 10000 draws give about 100 per point: 1200 for weight 12, within
    // 90. For weight 1 the range is 10 to 190, so a sector that is never drawn fails.
    for (std::size_t i = 0; i < 12; ++i) EXPECT_NEAR(drawn[i], weights[i] * 100, 90) << i;
}

TEST_F(LuckyWheelTest, VideoSpinsAreThreeACalendarDayAndCountBeforeTheVideo) {
    auto& wheel = OpenWheel(GoldBySector());
    EXPECT_EQ(wheel.freeAdsTx->Text(), "Free x3");
    // No video is reported as watched here, yet the count rises with each start. The fourth start
    // is refused and leaves it at 3.
    for (int n = 0; n < 4; ++n) wheel.startWatch();
    EXPECT_EQ(PlayerPrefs::GetInt("spinCount"), 3);
    EXPECT_EQ(wheel.freeAdsTx->Text(), "Free x0");
    EXPECT_FALSE(wheel.bt_watchvideo->Interactable());
    struct Case {
        engine::DateTime When;
        int Left;
    };
    // The calendar date decides, not the time passed: 0:05 on the next day is only 15 hours and 5
    // minutes after the stored 9:00. The June case fails if only the day number is compared.
    const Case cases[] = {
        {{2026, 5, 1, 23, 0, 0}, 0},  // the same day
        {{2026, 5, 2, 0, 5, 0}, 3},   // the next day
        {{2026, 6, 1, 10, 0, 0}, 3},  // the same day of the next month
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.When.ToString());
        PlayerPrefs::SetInt("spinCount", 3);
        MenuDates::Store("TimeSpinDay", {2026, 5, 1, 9, 0, 0});
        SetLocalNow(c.When);
        // Hiding and showing again makes the wheel compare the stored day with the new clock.
        HideWheel();
        ShowWheel();
        EXPECT_EQ(wheel.freeAdsTx->Text(), "Free x" + std::to_string(c.Left));
        EXPECT_EQ(wheel.bt_watchvideo->Interactable(), c.Left > 0);
    }
}

TEST_F(LuckyWheelTest, GoldSpinAtExactlyItsPriceAndHidingMidSpinClaimsWhatWasPaidFor) {
    auto& wheel = OpenWheel(GoldBySector());
    // One gold short of the 2500 a spin costs; the next attempt has exactly the price.
    data_->User->Base.Gold = 2499;
    wheel.SpinUsingGold();
    EXPECT_FALSE(wheel.is_rotating);
    data_->User->Base.Gold = 2500;
    wheel.SpinUsingGold();
    EXPECT_EQ(data_->User->Base.Gold, 0);
    // The whole list is compared, so this also shows that the refused spin sent nothing. The price
    // goes out as negative gold with no change in gems.
    EXPECT_EQ(Named("SendGoldGems"), (Sent{{"SendGoldGems", {"-2500", "0"}}}));
    StepFor(1.0f, 0.1f);
    // One second into the turn, hiding must settle the spin at once: no step follows before the
    // claim, the stopped sound and the resting angle are checked.
    HideWheel();
    auto sent = Named("SendGoldGems");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(wheel.is_rotating);
    EXPECT_FALSE(wheel.spin_sound->IsPlaying());
    int sector = std::stoi(sent[1].Args[0]) - 1;
    EXPECT_EQ(LuckyWheel::SectorAtAngle(RestAngle(wheel)), sector);
    ShowWheel();
    // Longer than a full turn, so a spin that carried on after the showing would have claimed a
    // second time.
    StepFor(6.0f, 0.1f);
    EXPECT_EQ(Named("SendGoldGems").size(), 2u);  // nothing more for that spin
}

TEST_F(LuckyWheelTest, WheelCardsReplaceTheirEntriesWithTheCardsOfTheFirstShowing) {
    for (int n = 1; n <= 8; ++n) {
        // Only card 3 differs from the rest, so an entry filled from the wrong stored card shows
        // up as id 5 with total 6.
        PlayerPrefs::SetInt("cardspin" + std::to_string(n), n == 3 ? 40 : 5);
        PlayerPrefs::SetInt("cardspin" + std::to_string(n) + "Total", n == 3 ? 7 : 6);
    }
    // The fixture's clock stands at 10:00, so the renewal is not yet due and the stored cards are
    // kept at opening.
    MenuDates::Store("TimeCardNewSpin", {2026, 5, 1, 10, 20, 0});
    // The table's own total of 0 must give way to the stored 7.
    auto& wheel = OpenWheel(Table({"randcard3:0"}));
    EXPECT_EQ(wheel.DataRewards.rewards[4].type, "40");
    EXPECT_EQ(wheel.DataRewards.rewards[4].total, 7);
    auto& sector = wheel.ItemRewardWheel[4]->GetTransform();
    EXPECT_EQ(sector.GetChild(1)->GetEntity().GetComponent<engine::ui::Label>()->Text(), "7");
    EXPECT_EQ(sector.GetChild(0)->GetEntity().GetComponent<engine::ui::Image>()->SpriteName(), "40");

    // Card 40 is not the player's: its copies are asked for at no price and shown as new.
    wheel.FreeSpin();
    Turn();
    EXPECT_EQ(Named("SendRequireCard"), (Sent{{"SendRequireCard", {"40", "7", "0"}}}));
    EXPECT_EQ(wheel.reward->GetTransform().GetChild(4)->GetEntity().GetComponent<engine::ui::Label>()->Text(),
              "7 (Unlock)");

    // Renewed after 30 minutes at an idle return; the sectors keep the cards of this visit.
    SetLocalNow({2026, 5, 1, 10, 21, 0});
    HideWheel();
    ShowWheel();
    // The 30 minutes run from the return at 10:21, not from the stored 10:20, which would give
    // 10:50.
    EXPECT_EQ(MenuDates::Read("TimeCardNewSpin"), engine::DateTime(2026, 5, 1, 10, 51, 0));
    EXPECT_EQ(wheel.DataRewards.rewards[4].type, "40");
}

TEST_F(LuckyWheelTest, AStoredWheelCardThatIsNoCardIsDrawnAnew) {
    for (int n = 1; n <= 8; ++n) PlayerPrefs::SetInt("cardspin" + std::to_string(n), n == 2 ? 999 : 5);
    OpenWheel(GoldBySector());
    EXPECT_TRUE(Logged("stored wheel card 2 (999) is no card", engine::LogLevel::Warning));
    // The bad id must leave all eight cards valid. The test stores no totals, so values from 5 to
    // 10 can only come from the new draw.
    for (int n = 1; n <= 8; ++n) {
        int id = PlayerPrefs::GetInt("cardspin" + std::to_string(n));
        EXPECT_NE(data_->GetCardBase(id), nullptr) << id;
        int total = PlayerPrefs::GetInt("cardspin" + std::to_string(n) + "Total");
        EXPECT_GE(total, 5);
        EXPECT_LE(total, 10);
    }
}

TEST_F(LuckyWheelTest, ChestsOpenOnTheSpotWithTheirArenasGold) {
    struct Case {
        std::string Type;
        int Unlocked, Selected;
        int Kind, Cards, Arena, GoldMin, GoldMax;
    };
    // The free chest comes out as arena 1 although arena 2 is selected, while the queen chest
    // takes the selected arena. The last case expects an arena 7 chest to carry no gold.
    const Case cases[] = {
        {"ChestFree", 0, 2, 7, 6, 1, 10, 20},
        {"ChestQueen", 0, 4, 6, 12, 4, 40, 50},
        {"ChestQueen", 3, 7, 6, 12, 7, 0, 0},
    };
    auto& wheel = OpenWheel(Table({"ChestFree:1"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type + std::to_string(c.Selected));
        // All twelve prizes become this chest, so the outcome does not depend on the sector drawn.
        for (auto& prize : wheel.DataRewards.rewards) prize = {c.Type, 1};
        data_->User->Base.ArenaUnlock = c.Unlocked;
        data_->User->Base.ArenaSelect = c.Selected;
        // Emptied first, so that the check after the turn cannot pass on the previous case's
        // chest.
        data_->ChestOpening = nullptr;
        wheel.FreeSpin();
        Turn();
        ASSERT_NE(data_->ChestOpening, nullptr);
        const auto& chest = data_->ChestOpening->Base;
        EXPECT_EQ(chest.Type, c.Kind);
        EXPECT_EQ(chest.CardValue, c.Cards);
        EXPECT_EQ(chest.Arena, c.Arena);
        EXPECT_EQ(chest.GoldValueMin, c.GoldMin);
        EXPECT_EQ(chest.GoldValueMax, c.GoldMax);
        EXPECT_EQ(chest.Price, 0);
        EXPECT_EQ(data_->PreviousScene, "menu");
        // Lets the reward display end and then closes the chest panel, so the next case spins from
        // an idle wheel.
        StepFor(2.2f, 0.1f);
        hub_->OpenChestPanel->GetEntity().SetActive(false);
    }
}

TEST_F(LuckyWheelTest, ATableThatDoesNotReadLeavesTheWheelUnspun) {
    auto& wheel = OpenWheel("<SpinReward><Reward><type>gold</type><total>1</total></Reward></SpinReward>");
    EXPECT_TRUE(Logged("does not read", engine::LogLevel::Error));
    EXPECT_FALSE(wheel.Usable());
    EXPECT_FALSE(wheel.bt_freespin->Interactable());
    EXPECT_FALSE(wheel.start_spin->Interactable());
    // Calling the methods directly passes by the disabled buttons, so they have to refuse by
    // themselves. With 5000 gold the paid spin cannot be refused for want of money.
    wheel.FreeSpin();
    data_->User->Base.Gold = 5000;
    wheel.SpinUsingGold();
    EXPECT_FALSE(wheel.is_rotating);
    EXPECT_EQ(data_->User->Base.Gold, 5000);
}

// A video report that lands while the wheel is hidden turns it; showing the wheel mid-turn lets the
// turn end in its claim, and no spin path pays while the wheel turns.
TEST_F(LuckyWheelTest, ATurnStartedWhileHiddenEndsInItsClaimAndNothingPaysMeanwhile) {
    auto& wheel = OpenWheel(GoldBySector());
    wheel.startWatch();
    HideWheel();
    wheel.onRewardedVideo();
    ASSERT_TRUE(wheel.is_rotating);
    StepFor(1.0f, 0.1f);
    ShowWheel();
    EXPECT_TRUE(wheel.is_rotating);
    for (auto* button : {&wheel.bt_spin_gold, &wheel.bt_freespin, &wheel.start_spin, &wheel.backtoMain}) {
        EXPECT_FALSE((*button)->Interactable());
    }
    data_->User->Base.Gold = 5000;
    // Known values before the refused calls: a paid spin would lower the gold to 2500, and a
    // started video would raise the count to 2.
    PlayerPrefs::SetInt("spinCount", 1);
    wheel.SpinUsingGold();
    wheel.startWatch();
    wheel.FreeSpin();
    EXPECT_EQ(data_->User->Base.Gold, 5000);
    EXPECT_EQ(PlayerPrefs::GetInt("spinCount"), 1);
    EXPECT_FALSE(LuckyWheel::start_free_spin());
    // The reward is sent when the turn ends, so nothing may have gone out yet.
    EXPECT_TRUE(Named("SendGoldGems").empty());
    Turn();
    EXPECT_FALSE(wheel.is_rotating);
    EXPECT_EQ(Named("SendGoldGems").size(), 1u);  // the video turn's own reward
    StepFor(2.2f, 0.1f);
    EXPECT_TRUE(wheel.bt_spin_gold->Interactable());
    wheel.SpinUsingGold();
    // The first request is the video turn's reward, which was also added to the local gold. Had
    // sector 3 won 4 gold, 2504 would remain after paying.
    EXPECT_EQ(data_->User->Base.Gold, 5000 - 2500 + std::stoi(Named("SendGoldGems")[0].Args[0]));
    EXPECT_TRUE(wheel.is_rotating);

    // A second video report mid-turn spins nothing and gives its daily spin back.
    wheel.onRewardedVideo();
    // The count set to 1 above drops to 0, as the gold spin does not touch it.
    EXPECT_EQ(PlayerPrefs::GetInt("spinCount"), 0);
    EXPECT_TRUE(Logged("unable to spin", engine::LogLevel::Warning));
}
