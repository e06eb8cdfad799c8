#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <array>

namespace engine {
class Entity;
namespace ui {
class Label;
}
}  // namespace engine

// The shop page of the menu (page 0): three gold packs for gems, three chests for gems, and the
// tiles of the day's shop cards. Prices come from the economy table of the sign-in; every purchase
// is settled by the game server's reply, and a gold pack lowers the local gems at once.
class ShopMgr : public engine::Component {
public:
    static ShopMgr* Instance();
    static ShopMgr* Instance(engine::World& world);

    ShopMgr() = default;
    ShopMgr(const ShopMgr&) = default;

    std::array<engine::Handle<engine::ui::Label>, 3> PriceGold, ValueGold;  // PriceGold1 .. 3, ValueGold1 .. 3
    std::array<engine::Handle<engine::ui::Label>, 3> PriceGemShop;          // PriceGemShop1 .. 3
    engine::Handle<engine::ui::Label> ArenaChestGreen, ArenaChestPure, ArenaChestGold;
    // posGodPlack1, posGoldPack2, posGoldPack3: the packs' places, where their gold flies from.
    std::array<engine::Handle<engine::Entity>, 3> posGoldPack;

    void Awake() override;
    void Start() override;
    const engine::CallTable* Callables() const override;

    void InitPrices();
    void LoadChestShop();
    void BuyGoldPack(int pack);
    void BuyGoldPack1() { BuyGoldPack(1); }
    void BuyGoldPack2() { BuyGoldPack(2); }
    void BuyGoldPack3() { BuyGoldPack(3); }
    void OpenChestGreen();
    void OpenChestPure();
    void OpenChestGold();
    // The purchase panel on shop slot `index` with that slot's tile selected (slot 4 has none).
    void BuyCard(int index);
    // The purchase panel on slot 1 .. 4, keeping the selected tile.
    void BuyCard1() { OpenPanel(1); }
    void BuyCard2() { OpenPanel(2); }
    void BuyCard3() { OpenPanel(3); }
    void BuyCard4() { OpenPanel(4); }

private:
    void OpenPanel(int index);
};
