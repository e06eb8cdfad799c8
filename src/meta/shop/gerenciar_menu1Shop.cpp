// The hub's shop operations: the daily shop cards and the shop page's chests and prices.
#include "meta/hub/MenuDates.h"
#include "meta/hub/gerenciar_menu1.h"
#include "meta/shop/BuyHeroSHop.h"
#include "meta/shop/ShopMgr.h"
#include "model/state/DataManager.h"
#include "model/ui/CardInfo.h"
#include "platform/core/Entity.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Label.h"

#include <stdexcept>

namespace {

std::string SlotKey(std::size_t slot) { return "Card" + std::to_string(slot) + "Shop"; }
std::string StockKey(std::size_t slot) { return "Card" + std::to_string(slot) + "ShopTotal"; }

}  // namespace

void gerenciar_menu1::SetCardAppear() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    data->GetNewListCardAppear();
    const auto& drawn = *data->ListCardInShop;
    for (std::size_t i = 0; i < drawn.size(); ++i) engine::PlayerPrefs::SetInt(SlotKey(i + 1), drawn[i]->Base.RoleId);
    for (std::size_t slot = 1; slot <= 4; ++slot) engine::PlayerPrefs::SetInt(StockKey(slot), engine::Random::Range(20, 50));
    for (std::size_t i = 0; i < drawn.size() && i < CardAppear_Shop.size(); ++i) {
        if (auto* tile = CardAppear_Shop[i].Get()) SetCardShop(*tile, drawn[i]->Base.RoleId);
    }
}

bool gerenciar_menu1::StoredShopCardsKnown() const {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return false;
    for (std::size_t slot = 1; slot <= 4; ++slot) {
        int id = engine::PlayerPrefs::GetInt(SlotKey(slot));
        if (!data->GetCardBase(id)) {
            GetWorld().GetLog().Warning("shop: stored shop card {} ({}) is no card; the shop cards are drawn anew", slot,
                                        id);
            return false;
        }
    }
    return true;
}

void gerenciar_menu1::SetCardShop(engine::Entity& tile, int idCard) {
    tile.SetActive(true);
    if (auto* info = tile.GetComponent<CardInfo>()) info->SetCardShop(idCard);
}

void gerenciar_menu1::RefreshCardShop() {
    for (std::size_t i = 0; i < 3 && i < CardAppear_Shop.size(); ++i) {
        if (auto* tile = CardAppear_Shop[i].Get()) SetCardShop(*tile, engine::PlayerPrefs::GetInt(SlotKey(i + 1)));
    }
}

bool gerenciar_menu1::isCardAppear() {
    TimeDeltaCardNew = DatetimeCardNewShop - engine::DateTime::Now();
    return TimeDeltaCardNew.Ticks() < 0;
}

void gerenciar_menu1::TimeCardAppearInShop() {
    if (isCardAppear()) {
        // Written and read back, so the time held is the one the next start reads.
        MenuDates::Store("CardNewShop", engine::DateTime::Now().AddMinutes(timeCardNewLeft));
        strCardNewShop = engine::PlayerPrefs::GetString("CardNewShop");
        DatetimeCardNewShop = MenuDates::Read("CardNewShop").value_or(engine::DateTime::Now());
        SetCardAppear();
        // An open purchase panel shows the renewed slot, so a purchase there buys what it shows.
        engine::Entity* object = HeroBuyPanel.Get();
        BuyHeroSHop* panel = object != nullptr ? object->GetComponent<BuyHeroSHop>() : nullptr;
        if (panel != nullptr && object->ActiveInHierarchy() && panel->Idx >= 1) panel->Show(panel->Idx);
    }
    auto* label = TimeCardAppear.Get();
    DataManager* data = DataManager::Instance(GetWorld());
    if (label == nullptr || data == nullptr) return;
    std::string format = data->TranslateText("IDCardApprear_Shop");
    try {
        label->SetText(engine::Format(format, TimeDeltaCardNew.Hours(), TimeDeltaCardNew.Minutes()));
    } catch (const std::invalid_argument&) {
        GetWorld().GetLog().Error("shop: the countdown text '{}' is no format of hours and minutes", format);
        label->SetText(format);
    }
}

void gerenciar_menu1::LoadChestShop() {
    if (auto* shop = ShopMgr::Instance(GetWorld())) shop->LoadChestShop();
}

void gerenciar_menu1::InitPrices() {
    if (auto* shop = ShopMgr::Instance(GetWorld())) shop->InitPrices();
}
