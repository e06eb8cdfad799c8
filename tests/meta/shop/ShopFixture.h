#pragma once

#include "meta/deck/DeckFixture.h"

#include "meta/shop/BuyHeroSHop.h"
#include "meta/shop/ShopMgr.h"
#include "model/state/PaidRequests.h"
#include "locale/DictionaryText.h"
#include "platform/core/WallClock.h"

// The menu scene over the card fixture with an economy table, a shop pool of the fixture's cards
// and the wall clock at a fixed local time.
class ShopTest : public DeckTest {
protected:
    ShopTest() {
        data_->ListCardShop = {2, 3, 4, 5, 6, 7, 8, 9, 26, 40};
        auto& economy = data_->GameBaseManager->Base;
        economy.GoldPack1 = 1000;
        economy.GoldPack2 = 5000;
        economy.GoldPack3 = 20000;
        economy.PriceGoldPack1 = 50;
        economy.PriceGoldPack2 = 200;
        economy.PriceGoldPack3 = 700;
        SetLocalNow({2026, 5, 1, 10, 0, 0});
        data_->DictionaryTexts->TextXmlInfoDict["IDCardApprear_Shop"] = {"IDCardApprear_Shop", "New cards in {0}h {1}m"};
    }
    void SetLocalNow(const engine::DateTime& local) {
        auto& clock = world_->GetWallClock();
        clock.SetUtcNowTicks(local.Ticks() - std::int64_t{clock.ZoneOffsetMinutes()} * 60 * engine::WallClock::TicksPerSecond);
    }
    ShopMgr& Shop() const { return *ShopMgr::Instance(); }
    BuyHeroSHop& Panel() const { return *hub_->HeroBuyPanel->GetComponent<BuyHeroSHop>(); }
    Sent Named(const std::string& name) const { return client_->Named(name); }
    // The server's reply to the purchase, as the game-server link hands it on: it settles the
    // purchase, then the panel redraws.
    void PurchaseReply(bool accepted = true) {
        PaidRequests::Of(*world_).Settle(BuyHeroSHop::kPress, accepted);
        Panel().Refresh();
    }
};
