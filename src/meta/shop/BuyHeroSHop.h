#pragma once

#include "model/state/PaidRequests.h"
#include "model/state/ReplyScreens.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Entity;
class Transform;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine
class CardInfo;

// The card purchase panel of the shop: one copy or the whole stock of a daily shop card for gold.
// The first copy of a card the player does not own costs ten times its price. A purchase waits for
// the server's reply before the next is accepted, or until it is given up (PaidRequests); the
// copies leave the slot's stored stock only when the server confirms them.
class BuyHeroSHop : public engine::Component, public screens::HeroShop {
public:
    static constexpr int kUnlockFactor = 10;
    static constexpr int kShopSlots = 4;
    // The purchase's name among the paid presses.
    static constexpr std::string_view kPress = "card purchase";

    // Set once the panel has started (its first showing).
    static BuyHeroSHop* Instance();
    static BuyHeroSHop* Instance(engine::World& world);

    BuyHeroSHop() = default;
    BuyHeroSHop(const BuyHeroSHop&) = default;

    engine::Handle<engine::ui::Label> CardLeft;
    engine::Handle<engine::ui::Image> IconCard, RarityCard, ExpFill;
    engine::Handle<engine::ui::Label> ExpTxt, PriceAllTxt, Price1xTxt;
    int IDCard = 0;
    std::int64_t Priceall = 0;
    std::int64_t Price1x = 0;
    int TotalCard = 0;
    int indexShop = 0;
    int Exp = 0;
    float OldExp = 0.0f;
    int maxp = 0;
    bool JustBuy = false;
    bool WaitForServer = false;
    engine::Handle<engine::ui::Label> NameCard;
    std::string HeroIconTemplate;  // the flying card's template path; it has a child image "Rarity"
    engine::Handle<engine::Entity> ParentCard;
    engine::Handle<CardInfo> CardShopSelected;
    engine::Handle<engine::Entity> Camera3d, Card3d;
    std::vector<engine::Handle<engine::Entity>> ListHide;
    int Idx = 0;

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    const engine::CallTable* Callables() const override;

    void Show(int idxShop);
    void Buyx1();
    void BuyAll();
    void Refresh() override;
    void Close();

    // The price of one copy and of `stock` copies of a card of `price`, owned or not.
    struct Prices {
        std::int64_t One = 0, All = 0;
    };
    static Prices PriceOf(float price, int stock, bool owned);

private:
    bool MayBuy(std::int64_t price);
    PaidRequests::Press Begin(int count);
    void Send(std::int64_t price, int count);
    void Bought(int flying);
    void Confirmed(bool accepted);
    void Answered();
    engine::Sequence FlyCards(int count);
    void FlyOne(bool atStart);

    // The purchase awaiting its reply: shop slot, card and copies.
    struct Awaited {
        int Slot = 0, Card = 0, Count = 0;
    } awaited_;
};
