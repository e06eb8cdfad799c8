/*
 * Drives the shop popup inside a simulated town and checks what its cards show and what pressing
 * them does. A test builds its own rig, calls Started, prepares limits or resources, opens the
 * shop with a type, then finds a card and clicks it. The results are read back from the town
 * state, the message box, the recorded sends and the log. The helpers enter the world's scope
 * around singleton access and step the town once after opening or clicking, so assertions see the
 * state after that step.
 */
#include "../TownSceneRig.h"

#include "town/HDDatabase.h"
#include "town/ui/UICommand.h"
#include "town/ui/UIShop.h"

using HX::Building;
using HX::ShopType;
using HX::UIShop;
using HX::UIShopItem;

namespace {

UIShop& Shop(TownSceneRig& town) {
    engine::World::Scope scope(town.world);
    return *UIShop::instance();
}

void Open(TownSceneRig& town, ShopType type) {
    {
        // The inner block ends the scope before Step runs; Click follows the same order.
        engine::World::Scope scope(town.world);
        UIShop::Show(type);
    }
    town.Step();
}

// Collects the cards of one tab in child order. Destroyed entities can still be listed as
// children, so they are skipped to keep counts and indexes right. A tab index out of range throws
// from at().
std::vector<UIShopItem*> Cards(TownSceneRig& town, std::size_t tab) {
    std::vector<UIShopItem*> out;
    for (engine::Transform* t : Shop(town).contents.at(tab)->GetTransform().Children()) {
        if (!t->GetEntity().IsDestroyed()) out.push_back(t->GetEntity().GetComponent<UIShopItem>());
    }
    return out;
}

// Searches the three tabs for a building id, passing over cards that carry no building type. The
// result is null when no card matches, and the tests mostly dereference it unchecked, so ask only
// for types on offer.
UIShopItem* CardOf(TownSceneRig& town, int type) {
    for (std::size_t tab = 0; tab < 3; ++tab) {
        for (UIShopItem* card : Cards(town, tab)) {
            if (card->bt != nullptr && card->bt->ID == type) return card;
        }
    }
    return nullptr;
}

void Click(TownSceneRig& town, UIShopItem* card) {
    {
        engine::World::Scope scope(town.world);
        card->Clicked();
    }
    town.Step();
}

// Needs both conditions because they change at different times: closing clears the modal flag
// first, while the entity is switched off later.
bool Open(TownSceneRig& town) { return Shop(town).GetEntity().ActiveSelf() && town.S().isModalShow; }

}  // namespace

TEST(UIShop, TabsHoldTheirTypesAndALimitShowsTheHallLevelThatLiftsIt) {
    TownSceneRig town;
    town.Started();
    town.Place(1, 1, 10, 10);  // a second worker house: the limit of a level-1 hall
    Open(town, ShopType::Normal);
    std::vector<int> tab1;
    for (UIShopItem* card : Cards(town, 1)) tab1.push_back(card->bt->ID);
    // The vector comparison fixes the order of the cards as well as their ids.
    EXPECT_EQ(tab1, (std::vector<int>{2, 7, 9, 10, 12, 13}));
    EXPECT_EQ(Cards(town, 0).size(), 6u);
    EXPECT_EQ(Cards(town, 2).size(), 4u);
    EXPECT_TRUE(Shop(town).contents[0]->ActiveSelf());
    EXPECT_FALSE(Shop(town).contents[1]->ActiveSelf());

    UIShopItem* house = CardOf(town, 1);
    EXPECT_FALSE(house->CountAvailable);
    EXPECT_TRUE(house->goDisabled->ActiveSelf());
    // The number filled in is the hall level that raises the limit: 2 for the worker house, 3 for
    // type 12 below.
    EXPECT_EQ(house->DisabledInfo->Text(), engine::FormatText(town.data->TranslateText("BuildMore"), {2}));
    EXPECT_EQ(house->BuildCount->Text(), "2/2");
    EXPECT_EQ(CardOf(town, 12)->DisabledInfo->Text(), engine::FormatText(town.data->TranslateText("BuildMore"), {3}));
    Click(town, house);
    EXPECT_EQ(town.BoxMessage(), town.data->TranslateText("RequiredUpgradeHall"));
    EXPECT_TRUE(Open(town)) << "a refused building keeps the shop open";
}

TEST(UIShop, ALimitNoHallLevelLiftsShowsLimitMax) {
    TownSceneRig town;
    town.Started();
    {
        engine::World::Scope scope(town.world);
        // With the same limit in every entry, no higher hall level allows another house, so the
        // card shows LimitMax instead of BuildMore.
        HX::HDDatabase::instance()->GetBuildingType(1)->MaxCount = {1, 1, 1, 1, 1};
    }
    Open(town, ShopType::House);
    ASSERT_EQ(Cards(town, 0).size(), 1u);
    EXPECT_EQ(Cards(town, 0)[0]->DisabledInfo->Text(), town.data->TranslateText("LimitMax"));
}

TEST(UIShop, APriceTheTownCannotCoverIsRedAndRefused) {
    TownSceneRig town;
    town.Started();
    {
        engine::World::Scope scope(town.world);
        // One gold short of the 150 price, so the test sits right on the boundary.
        town.S().Gold.ChangeTo(149);
    }
    Open(town, ShopType::Normal);
    UIShopItem* rock = CardOf(town, 4);  // 150 gold, on the first tab
    town.Step();
    EXPECT_FALSE(rock->PriceAvailable);
    EXPECT_EQ(rock->Price->Color(), engine::ui::colors::Red);
    Click(town, rock);
    EXPECT_EQ(town.BoxMessage(), town.data->TranslateText("requireResource"));
    EXPECT_TRUE(Open(town));
    EXPECT_EQ(town.Ground().GetBuildingCount(4), 0);
}

TEST(UIShop, ABuildingComesPendingAtLevelOneWithoutBuildTimeElseAtZero) {
    struct Case {
        int type;
        int level;
    };
    // Type 15 has no build time and starts at level 1; type 10 has one and starts at 0.
    for (Case c : {Case{15, 1}, Case{10, 0}}) {
        TownSceneRig town;
        town.Started();
        Open(town, ShopType::Normal);
        double gold = town.S().Gold.Target();
        Click(town, CardOf(town, c.type));
        Building* b = town.S().buildingSelected.Get();
        ASSERT_NE(b, nullptr) << c.type;
        EXPECT_EQ(b->Type, c.type);
        EXPECT_EQ(b->Level, c.level) << c.type;
        EXPECT_FALSE(b->OnceLanded);
        EXPECT_TRUE(b->Landable);
        EXPECT_EQ(town.S().Gold.Target(), gold) << "nothing is paid before the confirmation";
        EXPECT_FALSE(town.S().isModalShow);
        // Half a second outlasts the 0.4 s delay before the closed shop is switched off.
        town.StepFor(0.5f);
        EXPECT_FALSE(Shop(town).GetEntity().ActiveSelf()) << "off 0.4 s after closing";
        engine::World::Scope scope(town.world);
        EXPECT_EQ(HX::UICommand::instance()->Buttons.size(), 2u);
    }
}

TEST(UIShop, OpeningRemovesABuildingNeverPlaced) {
    TownSceneRig town;
    town.Started();
    Open(town, ShopType::Normal);
    Click(town, CardOf(town, 15));
    // A pending building already counts, so the 0 after reopening proves that it was removed.
    ASSERT_EQ(town.Ground().GetBuildingCount(15), 1);
    town.StepFor(0.5f);
    Open(town, ShopType::Normal);
    EXPECT_EQ(town.Ground().GetBuildingCount(15), 0);
    EXPECT_FALSE(town.S().buildingSelected);
}

TEST(UIShop, ExchangesCheckTheAccountsGemsAndReportTheTownsSpending) {
    // The pack costs 20 gems: 20 covers it exactly and leaves 0, while 19 is one short.
    for (int gems : {20, 19}) {
        TownSceneRig town;
        town.Started();
        // The account's gems and the town's are separate values, so both are set to the same
        // amount.
        town.data->User->Base.Gems = gems;
        {
            engine::World::Scope scope(town.world);
            town.S().Elixir.ChangeTo(0);
            town.S().Gem.ChangeTo(gems);
        }
        Open(town, ShopType::InAppElixir);
        auto cards = Cards(town, 0);
        ASSERT_EQ(cards.size(), 5u);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // Cards sit 320 apart starting at 160, so the fifth is at 1440 and the content is 5 *
            // 320 = 1600 wide.
            EXPECT_EQ(engine::ui::RectOf(cards[i]->GetEntity()).AnchoredPosition(), glm::vec2(160 + 320 * i, 220));
        }
        EXPECT_EQ(engine::ui::RectOf(*Shop(town).contents[0]).SizeDelta(), glm::vec2(1600, 440));
        // Saves may have been sent before the click, so the check looks for growth over this
        // count.
        std::size_t saves = town.Sent("SendSaveBuildTown").size();
        Click(town, cards[0]);  // 500 elixir for 20 gems
        if (gems == 20) {
            EXPECT_EQ(town.S().Elixir.Target(), 500);
            EXPECT_EQ(town.S().Gem.Target(), 0);
            EXPECT_EQ(town.Sent("SendGoldGems").size(), 1u);
            EXPECT_GT(town.Sent("SendSaveBuildTown").size(), saves);
        } else {
            EXPECT_EQ(town.BoxMessage(), town.data->TranslateText("NeedMoreGems"));
            EXPECT_EQ(town.S().Elixir.Target(), 0);
            EXPECT_TRUE(town.Sent("SendGoldGems").empty());
        }
        EXPECT_FALSE(town.S().isModalShow) << "an exchange press always closes the shop";
    }
}

TEST(UIShop, APackWithoutAReadablePriceGivesNothing) {
    TownSceneRig town;
    town.Started();
    {
        engine::World::Scope scope(town.world);
        // The text holds no number to read as a price. It is set before opening, and the press
        // must then give no elixir, send nothing and leave a log line.
        HX::HDDatabase::instance()->InApps[0].Price = "free";
        town.S().Elixir.ChangeTo(0);
    }
    Open(town, ShopType::InAppElixir);
    Click(town, Cards(town, 0)[0]);
    EXPECT_EQ(town.S().Elixir.Target(), 0);
    EXPECT_TRUE(town.Sent("SendGoldGems").empty());
    EXPECT_TRUE(town.Logged("no readable price"));
}
