/*
 * Fills the shop's price, amount and arena labels, sells gold packs for gems and opens the popups
 * for chests and cards. Prices and pack sizes come from the economy data held by DataManager,
 * which both the labels and the purchase read, so what is shown and what is charged share one
 * source. A gold pack is paid for here, while chests and cards are handed to panels found through
 * the menu hub. Pack and card numbers coming in count from 1, and the arrays behind them from 0.
 */
#include "meta/shop/ShopMgr.h"

#include "meta/chests/ChestOpen.h"
#include "meta/hub/gerenciar_menu1.h"
#include "meta/shop/BuyHeroSHop.h"
#include "model/state/DataManager.h"
#include "model/state/PaidRequests.h"
#include "model/state/TextTable.h"
#include "model/ui/CardInfo.h"
#include "model/ui/CardView.h"
#include "model/ui/GuiManager.h"
#include "platform/core/CallTable.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Build.h"
#include "platform/ui/Label.h"

#include <memory>

namespace {

using engine::ui::SetText;

// Null until DataManager and its GameBaseManager both exist. The pointer leads into the manager's
// own data, so callers fetch it anew on each call and don't keep it.
const Zentrik::Common::GameLogic::_Base* Economy() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->GameBaseManager ? &data->GameBaseManager->Base : nullptr;
}

}  // namespace

ShopMgr* ShopMgr::Instance(engine::World& world) { return engine::WorldInstance<ShopMgr>::Of(world); }
ShopMgr* ShopMgr::Instance() { return engine::WorldInstance<ShopMgr>::Current(); }

void ShopMgr::Awake() { engine::WorldInstance<ShopMgr>::Set(*this); }
void ShopMgr::Start() { engine::WorldInstance<ShopMgr>::Set(*this); }

// Without economy data the labels keep the text they have. Both arrays are in pack order: entry 0
// is pack 1, the same order BuyGoldPack charges by.
void ShopMgr::InitPrices() {
    const auto* economy = Economy();
    if (economy == nullptr) return;
    const int prices[] = {economy->PriceGoldPack1, economy->PriceGoldPack2, economy->PriceGoldPack3};
    const int golds[] = {economy->GoldPack1, economy->GoldPack2, economy->GoldPack3};
    for (std::size_t i = 0; i < 3; ++i) {
        SetText(PriceGold[i], std::to_string(prices[i]));
        SetText(ValueGold[i], std::to_string(golds[i]));
    }
}

// The two halves are independent: with no economy data the gem prices stay as they are, but the
// arena labels are still filled.
void ShopMgr::LoadChestShop() {
    if (const auto* economy = Economy()) {
        const int prices[] = {economy->GemsChest1_Shop, economy->GemsChest2_Shop, economy->GemsChest3_Shop};
        for (std::size_t i = 0; i < 3; ++i) SetText(PriceGemShop[i], std::to_string(prices[i]));
    }
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    // A chest that is absent reads "Arena 0".
    auto arena = [](const auto& chest) { return "Arena " + std::to_string(chest ? chest->Base.Arena : 0); };
    SetText(ArenaChestGreen, arena(data->ChestGreen));
    SetText(ArenaChestPure, arena(data->ChestPure));
    SetText(ArenaChestGold, arena(data->ChestGold));
}

void ShopMgr::BuyGoldPack(int pack) {
    DataManager* data = DataManager::Instance(GetWorld());
    const auto* economy = Economy();
    if (data == nullptr || !data->User || economy == nullptr || pack < 1 || pack > 3) return;
    const int price = pack == 1 ? economy->PriceGoldPack1 : pack == 2 ? economy->PriceGoldPack2 : economy->PriceGoldPack3;
    const int gold = pack == 1 ? economy->GoldPack1 : pack == 2 ? economy->GoldPack2 : economy->GoldPack3;
    auto& base = data->User->Base;
    // A balance equal to the price is enough: 500 gems buy a pack of 500 and leave 0. Too few gems
    // end here, before a paid request is begun.
    if (base.Gems < price) {
        if (GuiManager* gui = GuiManager::Instance(GetWorld())) {
            gui->LoadMsgBox(text_table::Text("ContentOutofGem"), "Not enought gems", nullptr, "", true, true);
        }
        return;
    }
    // One pack a press until the server's reply (or until the purchase is given up).
    auto press = PaidRequests::Of(GetWorld()).Begin("gold pack", *this);
    // Leaving here comes before the charge, so a refused press costs no gems.
    if (!press) return;
    gerenciar_menu1* hub = gerenciar_menu1::Instance(GetWorld());
    // Pack 3 reads posGoldPack[2]. A missing hub or pack object skips only the start position; the
    // purchase goes on.
    if (auto* place = posGoldPack[static_cast<std::size_t>(pack - 1)].Get(); place != nullptr && hub != nullptr) {
        hub->posGoldInitAt = place->GetTransform().Position();
    }
    // Gems drop locally at once, so the next balance check already sees the lower amount. With 600
    // gems and a price of 500, 100 remain and the message carries -500, a change and not a new
    // balance.
    base.Gems -= price;
    // The gold comes with the server's reply, flying from the pack.
    if (data->NetControl) data->NetControl->SendGoldGems(gold, -price);
}

namespace {
// Taking the pointer by value means the move empties only this copy; DataManager keeps its own.
void OpenShopChest(std::shared_ptr<Zentrik::Common::GameLogic::ChestItem> chest) {
    gerenciar_menu1* hub = gerenciar_menu1::Instance();
    ChestOpen* popup = hub != nullptr ? hub->ChestOpenPanel.Get() : nullptr;
    if (popup == nullptr) {
        engine::World::Current().GetLog().Warning("shop: no chest popup in the scene");
        return;
    }
    // The popup object is switched on before it is given its chest.
    popup->GetEntity().SetActive(true);
    popup->ShowOpenChest(std::move(chest));
}
}  // namespace

void ShopMgr::OpenChestGreen() {
    if (DataManager* data = DataManager::Instance(GetWorld())) OpenShopChest(data->ChestGreen);
}
void ShopMgr::OpenChestPure() {
    if (DataManager* data = DataManager::Instance(GetWorld())) OpenShopChest(data->ChestPure);
}
void ShopMgr::OpenChestGold() {
    if (DataManager* data = DataManager::Instance(GetWorld())) OpenShopChest(data->ChestGold);
}

void ShopMgr::BuyCard(int index) {
    gerenciar_menu1* hub = gerenciar_menu1::Instance(GetWorld());
    BuyHeroSHop* panel = hub != nullptr && hub->HeroBuyPanel ? hub->HeroBuyPanel->GetComponent<BuyHeroSHop>() : nullptr;
    // The lower bound keeps 0 from becoming position -1; card 1 is tile 0.
    if (panel != nullptr && index >= 1 && static_cast<std::size_t>(index) <= hub->CardAppear_Shop.size()) {
        engine::Entity* tile = hub->CardAppear_Shop[static_cast<std::size_t>(index - 1)].Get();
        // A missing tile, or one with no CardInfo, gives an empty selection. It is set before
        // OpenPanel calls Show.
        panel->CardShopSelected = engine::Handle<CardInfo>(tile != nullptr ? tile->GetComponent<CardInfo>() : nullptr);
    }
    OpenPanel(index);
}

void ShopMgr::OpenPanel(int index) {
    gerenciar_menu1* hub = gerenciar_menu1::Instance(GetWorld());
    engine::Entity* object = hub != nullptr ? hub->HeroBuyPanel.Get() : nullptr;
    BuyHeroSHop* panel = object != nullptr ? object->GetComponent<BuyHeroSHop>() : nullptr;
    if (panel == nullptr) {
        GetWorld().GetLog().Warning("shop: no card purchase panel in the scene");
        return;
    }
    object->SetActive(true);
    panel->Show(index);
}

const engine::CallTable* ShopMgr::Callables() const {
    // Built on the first call and shared by all ShopMgr objects, so the returned pointer stays
    // valid after the call.
    static const auto table = engine::CallTable::Of<ShopMgr>()
                                  .Add("BuyGoldPack1", &ShopMgr::BuyGoldPack1)
                                  .Add("BuyGoldPack2", &ShopMgr::BuyGoldPack2)
                                  .Add("BuyGoldPack3", &ShopMgr::BuyGoldPack3)
                                  .Add("OpenChestGreen", &ShopMgr::OpenChestGreen)
                                  .Add("OpenChestPure", &ShopMgr::OpenChestPure)
                                  .Add("OpenChestGold", &ShopMgr::OpenChestGold)
                                  .Add("BuyCard", &ShopMgr::BuyCard)
                                  .Add("BuyCard1", &ShopMgr::BuyCard1)
                                  .Add("BuyCard2", &ShopMgr::BuyCard2)
                                  .Add("BuyCard3", &ShopMgr::BuyCard3)
                                  .Add("BuyCard4", &ShopMgr::BuyCard4);
    return &table;
}
