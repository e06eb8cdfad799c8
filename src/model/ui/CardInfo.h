#pragma once

#include "model/records/CardBase.h"
#include "model/records/UserRoleKV.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <cstdint>

namespace engine {
class Entity;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

// The widget behind every small card tile: shop offers, arena lists, the challenge draft, the clan
// card picker, profile and history decks, the battle hand and its next-card preview, and the hand
// of trained troops in a conquest attack. Each template wires only the parts it shows; a fill
// writes the parts the tile has and skips the optional ones it lacks. The picture is the Image on
// this object unless another is set.
class CardInfo : public engine::Component {
public:
    enum class ePriceType { Gold = 0, Gems = 1, Honor = 2 };
    using UserRoleKV = Zentrik::Common::GameLogic::UserRoleKV;

    CardInfo() = default;
    CardInfo(const CardInfo&) = default;

    engine::Handle<engine::ui::Image> Icon;
    engine::Handle<engine::ui::Image> Rarity;  // optional
    engine::Handle<engine::ui::Label> Name;    // optional
    engine::Handle<engine::ui::Label> Type;    // optional
    engine::Handle<engine::ui::Label> TimeRequest;
    ePriceType PriceType = ePriceType::Gold;
    engine::Handle<engine::ui::Image> GoldIcon, GemsIcon, HonorIcon;
    engine::Handle<engine::ui::Label> PriceTxt;  // optional
    int Price = 0;
    int ID = 0;  // the card shown; 0 until the first fill
    engine::Handle<engine::ui::Label> LvlTxt;    // optional
    engine::Handle<engine::ui::Label> TxtCount;  // optional
    engine::Handle<engine::ui::Image> Slider;    // copies, mana shortfall or cooldown fill
    engine::Handle<engine::ui::Image> SliderExpDonate;  // optional
    engine::Handle<engine::Entity> skill;
    int index = 0;
    float AngleDelta = 0.0f;
    float DeltaTime = 0.1f;
    float secondsRemaining = 5.0f;

    // The card id last set; 0 before any.
    std::int32_t IdCard() const { return ID; }
    // Locked after the last trained unit or a single-unit card was deployed, until ReEnableCard.
    bool Locked() const { return locked_; }

    // Full fill from an id. The id already shown changes nothing, nor does an id the card database
    // lacks (which is remembered, so repeating it stays a no-op).
    void SetCard(std::int32_t iID, std::int32_t count);
    // Shop fill with the unlock price, then UpdateCard.
    void SetCardShop(std::int32_t iID);
    // The copies text and bar of the tile's card ("0/0" and empty for a card not owned).
    void UpdateCard();
    // Fill from another player's card record.
    void SetCardPlayer(const UserRoleKV& card);
    // Grey fill of a card the player does not own.
    void SetCardDisable(std::int32_t iID);
    // Whether the elixir reaches the card's cost; the coloured or grey picture and the shortfall fill.
    bool CheckCardEnable(float timeMana);
    // Conquest hand: selects this tile as the card to deploy.
    void SpawnCard();
    // Conquest hand: deploys one trained unit of the selected card.
    void BeginSpawn();
    // Conquest hand: unlocks the tile once its hero is gone and troops remain.
    void ReEnableCard();
    void UpdateTime();
    // Clan card picker: marks the tile as the picked card.
    void SelectDonate();
    void BuyClick();

    void Awake() override;
    const engine::CallTable* Callables() const override;

private:
    Zentrik::Common::Ptr<CardBase> TakeId(std::int32_t iID, bool logUnknown);
    void ShowFace(const CardBase& card);
    void ShowIcon(bool coloured);
    void ShowMessage(std::string_view textId);
    engine::Sequence Cooldown();
    bool locked_ = false;
};
