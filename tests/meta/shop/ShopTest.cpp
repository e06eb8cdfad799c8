#include "meta/shop/ShopFixture.h"

#include "meta/hub/MenuDates.h"
#include "model/ui/CardInfo.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <regex>
#include <set>

using engine::PlayerPrefs;
using testing_support::SentRequest;

namespace {
std::string SlotKey(int slot) { return "Card" + std::to_string(slot) + "Shop"; }
std::string StockKey(int slot) { return "Card" + std::to_string(slot) + "ShopTotal"; }
}  // namespace

TEST_F(ShopTest, GoldPackGoesAheadWithGemsAtThePriceAndWaitsForTheReplyForItsGold) {
    struct Case {
        int Pack;
        std::int64_t Gems;
        bool Bought;
    };
    const Case cases[] = {{1, 50, true}, {1, 49, false}, {3, 701, true}};
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pack * 1000 + c.Gems);
        PaidRequests::Of(*world_).Settle("gold pack");  // the last pack's reply
        client_->Sent.clear();
        data_->User->Base.Gems = c.Gems;
        data_->User->Base.Gold = 10;
        hub_->posGoldInitAt = {};
        c.Pack == 1 ? Shop().BuyGoldPack1() : Shop().BuyGoldPack3();
        EXPECT_EQ(data_->User->Base.Gold, 10);
        if (c.Bought) {
            const int price = c.Pack == 1 ? 50 : 700;
            const int gold = c.Pack == 1 ? 1000 : 20000;
            EXPECT_EQ(data_->User->Base.Gems, c.Gems - price);
            EXPECT_EQ(Named("SendGoldGems"), (Sent{{"SendGoldGems", {std::to_string(gold), std::to_string(-price)}}}));
            EXPECT_EQ(hub_->posGoldInit(), Shop().posGoldPack[static_cast<std::size_t>(c.Pack - 1)]->GetTransform().Position());
        } else {
            EXPECT_EQ(data_->User->Base.Gems, c.Gems);
            EXPECT_TRUE(client_->Sent.empty());
            EXPECT_EQ(Messages().back(), "Not enought gems: " + Text("ContentOutofGem"));
        }
    }
}

TEST_F(ShopTest, PriceLabelsComeFromTheEconomyTableAndTheChestsArenas) {
    data_->GameBaseManager->Base.GemsChest2_Shop = 120;
    data_->ChestPure = std::make_shared<Zentrik::Common::GameLogic::ChestItem>();
    data_->ChestPure->Base.Arena = 3;
    OpenMenu();
    EXPECT_EQ(Shop().PriceGold[1]->Text(), "200");
    EXPECT_EQ(Shop().ValueGold[2]->Text(), "20000");
    EXPECT_EQ(Shop().PriceGemShop[1]->Text(), "120");
    EXPECT_EQ(Shop().ArenaChestPure->Text(), "Arena 3");
}

// The first copy of a card not owned costs ten times its whole price.
TEST(ShopPrices, OwnedAndUnownedCards) {
    struct Case {
        float Price;
        int Stock;
        bool Owned;
        std::int64_t One, All;
    };
    const Case cases[] = {
        {100.0f, 25, false, 1000, 3400},
        {100.0f, 25, true, 100, 2500},
        {12.9f, 3, true, 12, 36},
        {12.9f, 3, false, 120, 144},
        {100.0f, 1, false, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Price) + (c.Owned ? " owned" : " unowned"));
        auto prices = BuyHeroSHop::PriceOf(c.Price, c.Stock, c.Owned);
        EXPECT_EQ(prices.One, c.One);
        EXPECT_EQ(prices.All, c.All);
    }
}

TEST_F(ShopTest, FirstStartDrawsFourDifferentCardsWithTheirStocksAndShowsThreeOnTiles) {
    OpenMenu();
    std::set<int> ids;
    for (int slot = 1; slot <= 4; ++slot) {
        int id = PlayerPrefs::GetInt(SlotKey(slot));
        EXPECT_TRUE(data_->ListCardShop.end() != std::find(data_->ListCardShop.begin(), data_->ListCardShop.end(), id));
        ids.insert(id);
        int stock = PlayerPrefs::GetInt(StockKey(slot));
        EXPECT_GE(stock, 20);
        EXPECT_LT(stock, 50);
        if (slot <= 3) {
            auto* tile = hub_->CardAppear_Shop[static_cast<std::size_t>(slot - 1)]->GetComponent<CardInfo>();
            EXPECT_EQ(tile->IdCard(), id);
        }
    }
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(hub_->CardAppear_Shop.size(), 3u);
}

TEST_F(ShopTest, AStoredShopCardThatIsNoCardMeansANewDraw) {
    for (int slot = 1; slot <= 4; ++slot) {
        PlayerPrefs::SetInt(SlotKey(slot), slot == 3 ? 777 : slot + 1);
        PlayerPrefs::SetInt(StockKey(slot), 1);
    }
    OpenMenu();
    EXPECT_TRUE(Logged("stored shop card 3 (777) is no card", engine::LogLevel::Warning));
    EXPECT_NE(PlayerPrefs::GetInt(SlotKey(3)), 777);
    EXPECT_GE(PlayerPrefs::GetInt(StockKey(1)), 20);
}

// Hours after the renewal time: one renewal when the page is looked at, the next 120 minutes later.
TEST_F(ShopTest, ShopCardsRenewOnceAfterHoursAwayAndAgainAfterTwoHours) {
    MenuDates::Store("CardNewShop", engine::DateTime(2026, 5, 1, 4, 0, 0));
    OpenMenu();
    SetLocalNow({2026, 5, 1, 10, 0, 0});
    hub_->TimeCardAppearInShop();
    EXPECT_EQ(MenuDates::Read("CardNewShop"), engine::DateTime(2026, 5, 1, 12, 0, 0));
    hub_->TimeCardAppearInShop();  // the countdown shows the span of the last test
    EXPECT_EQ(hub_->TimeCardAppear->Text(), "New cards in 2h 0m");

    PlayerPrefs::SetInt(SlotKey(1), 2);
    SetLocalNow({2026, 5, 1, 11, 59, 0});
    hub_->TimeCardAppearInShop();
    EXPECT_EQ(PlayerPrefs::GetInt(SlotKey(1)), 2);  // not yet
    EXPECT_EQ(hub_->TimeCardAppear->Text(), "New cards in 0h 1m");
    SetLocalNow({2026, 5, 1, 12, 0, 1});
    hub_->TimeCardAppearInShop();
    EXPECT_EQ(MenuDates::Read("CardNewShop"), engine::DateTime(2026, 5, 1, 14, 0, 1));
}

// A renewal under the open panel redraws it, so a purchase there takes the renewed slot's stock.
TEST_F(ShopTest, RenewalWithThePanelOpenShowsAndSellsTheRenewedCard) {
    OpenMenu();
    Shop().BuyCard(2);
    Step();
    ASSERT_TRUE(hub_->HeroBuyPanel->ActiveSelf());
    EXPECT_EQ(Panel().CardShopSelected.Get(), hub_->CardAppear_Shop[1]->GetComponent<CardInfo>());
    MenuDates::Store("CardNewShop", engine::DateTime(2026, 5, 1, 9, 0, 0));
    hub_->DatetimeCardNewShop = engine::DateTime(2026, 5, 1, 9, 0, 0);
    PlayerPrefs::SetInt(SlotKey(2), 2);  // the old card, to tell the new draw by
    data_->ListCardShop = {3, 4, 5, 6, 7, 8, 9, 26, 40};
    hub_->TimeCardAppearInShop();
    const int renewed = PlayerPrefs::GetInt(SlotKey(2));
    ASSERT_NE(renewed, 2);
    EXPECT_EQ(Panel().IDCard, renewed);
    EXPECT_EQ(Panel().TotalCard, PlayerPrefs::GetInt(StockKey(2)));
    data_->User->Base.Gold = 1000000;
    int stock = Panel().TotalCard;
    Panel().Buyx1();
    PurchaseReply();
    EXPECT_EQ(PlayerPrefs::GetInt(StockKey(2)), stock - 1);
    EXPECT_EQ(Named("SendRequireCard").back().Args[0], std::to_string(renewed));
}

TEST_F(ShopTest, PurchasesWaitForTheServerAndDeductGoldAroundTheSend) {
    OpenMenu();
    PlayerPrefs::SetInt(SlotKey(4), 40);  // not owned; the fourth card has no tile
    PlayerPrefs::SetInt(StockKey(4), 25);
    data_->GetCardBase(40)->price = 100.0f;
    Shop().BuyCard4();
    Step();
    EXPECT_EQ(ReplyScreens::Of(*world_).HeroShop.Get(), &Panel());
    EXPECT_EQ(Panel().Price1xTxt->Text(), "1000");
    EXPECT_EQ(Panel().PriceAllTxt->Text(), "3400");
    EXPECT_EQ(Panel().ExpTxt->Text(), "0/10");  // an unowned card's need is that of level 1

    data_->User->Base.Gold = 999;
    Panel().Buyx1();
    EXPECT_EQ(Messages().back(), "Not enought Gold: " + Text("ContentOutofGold"));
    EXPECT_TRUE(Named("SendRequireCard").empty());

    data_->User->Base.Gold = 1000;  // exactly the price
    Panel().Buyx1();
    EXPECT_EQ(Named("SendRequireCard"), (Sent{{"SendRequireCard", {"40", "1", "1000"}}}));
    EXPECT_EQ(data_->User->Base.Gold, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(StockKey(4)), 25);  // stored once the server confirms the copy
    EXPECT_EQ(Panel().CardLeft->Text(), "24");
    EXPECT_TRUE(Panel().WaitForServer);
    EXPECT_EQ(Panel().Price1xTxt->Text(), "1000");  // the record is the server's to change
    StepFor(2.5f);                                   // its flying copy comes and goes

    data_->User->Base.Gold = 100000;
    Panel().Buyx1();
    Panel().BuyAll();
    EXPECT_EQ(Named("SendRequireCard").size(), 1u);

    Own(40, 1, 1);  // what the reply brings
    PurchaseReply();
    EXPECT_FALSE(Panel().WaitForServer);
    EXPECT_EQ(PlayerPrefs::GetInt(StockKey(4)), 24);
    EXPECT_EQ(Panel().Price1xTxt->Text(), "100");
    EXPECT_EQ(Panel().PriceAllTxt->Text(), "2400");
    Panel().BuyAll();
    EXPECT_EQ(Named("SendRequireCard").back(), (SentRequest{"SendRequireCard", {"40", "24", "2400"}}));
    EXPECT_EQ(data_->User->Base.Gold, 100000 - 2400);
    EXPECT_EQ(PlayerPrefs::GetInt(StockKey(4)), 24);
    EXPECT_EQ(Panel().CardLeft->Text(), "0");

    // Four flying copies, 0.2 s apart, the first from its fixed place; each gone 2 s later.
    StepFor(0.9f);
    auto& flying = Panel().ParentCard->GetTransform();
    ASSERT_EQ(flying.ChildCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(flying.GetChild(i)->GetEntity().Name(), "HeroIcon (1)");
    EXPECT_EQ(flying.GetChild(0)->LocalPosition(), glm::vec3(-214.0f, 51.0f, 0.0f));
    StepFor(2.0f);
    EXPECT_EQ(Panel().ParentCard->GetTransform().ChildCount(), 0);

    PurchaseReply();
    EXPECT_EQ(PlayerPrefs::GetInt(StockKey(4)), 0);
    Panel().Buyx1();  // nothing left
    EXPECT_EQ(Named("SendRequireCard").size(), 2u);
    Panel().Close();
    EXPECT_FALSE(hub_->HeroBuyPanel->ActiveSelf());
    EXPECT_FALSE(Panel().JustBuy);
}

// A second press before the reply buys nothing; without a reply the pack is given up after the
// time-out, the player is told, and the shop sells again.
TEST_F(ShopTest, GoldPackOncePerPressUntilItsReplyOrItsTimeOut) {
    OpenMenu();
    data_->User->Base.Gems = 100;
    Shop().BuyGoldPack1();
    Step(0.1f);
    Shop().BuyGoldPack1();
    EXPECT_EQ(Named("SendGoldGems").size(), 1u);
    EXPECT_EQ(data_->User->Base.Gems, 50);
    StepFor(static_cast<float>(PaidRequests::kTimeoutSeconds), 0.25f);
    EXPECT_FALSE(PaidRequests::Of(*world_).Pending("gold pack"));
    EXPECT_EQ(Messages().back(), Text("RequestTimeout"));
    Shop().BuyGoldPack1();
    EXPECT_EQ(Named("SendGoldGems").size(), 2u);
    EXPECT_EQ(data_->User->Base.Gems, 0);
}

// A purchase whose reply never comes: the panel refuses presses until the time-out, then sells
// again and the player is told; the stock is stored only by a confirmation, so neither the wait
// nor a refusal nor the save at quit takes a copy away.
TEST_F(ShopTest, AnUnansweredPurchaseIsGivenUpAndTakesNoCopyFromTheStoredStock) {
    OpenMenu();
    PlayerPrefs::SetInt(SlotKey(4), 40);
    PlayerPrefs::SetInt(StockKey(4), 25);
    Own(40, 1, 1);
    data_->GetCardBase(40)->price = 100.0f;
    data_->User->Base.Gold = 100000;
    Shop().BuyCard4();
    Step();
    Panel().Buyx1();
    StepFor(1.0f);
    Panel().Close();
    Shop().BuyCard4();
    Panel().Buyx1();
    EXPECT_EQ(Named("SendRequireCard").size(), 1u);
    EXPECT_EQ(Panel().CardLeft->Text(), "24");

    // The quit's save writes the stock as stored.
    ASSERT_TRUE(engine::Preferences::Of(*world_).Save());
    auto saved = engine::ReadFileLimited(engine::Preferences::Of(*world_).FilePath(), 1 << 20);
    ASSERT_EQ(saved.status, engine::FileReadResult::Status::Ok);
    std::smatch stock;
    ASSERT_TRUE(std::regex_search(saved.bytes, stock, std::regex(R"re("Card4ShopTotal"\s*:\s*\{\s*"int"\s*:\s*(\d+))re")));
    EXPECT_EQ(stock[1], "25");

    StepFor(static_cast<float>(PaidRequests::kTimeoutSeconds), 0.25f);
    EXPECT_FALSE(Panel().WaitForServer);
    EXPECT_EQ(Messages().back(), Text("RequestTimeout"));
    EXPECT_EQ(Panel().CardLeft->Text(), "25");
    PurchaseReply();  // the late reply settles nothing and stores nothing
    EXPECT_EQ(PlayerPrefs::GetInt(StockKey(4)), 25);

    Panel().Buyx1();  // the panel sells again; a refusal takes nothing from the stock
    EXPECT_EQ(Named("SendRequireCard").size(), 2u);
    PurchaseReply(false);
    EXPECT_EQ(PlayerPrefs::GetInt(StockKey(4)), 25);
    EXPECT_FALSE(Panel().WaitForServer);
}
