#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui
class abrirbaus;

// The popup of a card the chest has just unlocked: its picture and rarity frame.
class CardUnlockactive : public engine::Component {
public:
    CardUnlockactive() = default;
    CardUnlockactive(const CardUnlockactive&) = default;

    engine::Handle<engine::ui::Image> HeroesImg;
    engine::Handle<engine::ui::Image> RarityImg;
    // The opening screen whose reveal it shows.
    engine::Handle<abrirbaus> Screen;

    // Shows the card the opening screen is revealing.
    void ShowCardUnlock();
    const engine::CallTable* Callables() const override;
};
