#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <cstdint>
#include <string>

namespace engine {
class Entity;
}
namespace engine::ui {
class Image;
class Label;
class Slider;
}  // namespace engine::ui

// The older offline flow's collection tile of one card: the rarity frame, the copies bar (yellow
// until the copies reach the next level's need, then green) and the level text's colour by card.
// The card id is the name of `hero1`'s picture.
class gerenciar_persongem : public engine::Component {
public:
    gerenciar_persongem() = default;
    gerenciar_persongem(const gerenciar_persongem&) = default;

    engine::Handle<engine::ui::Image> hero1, Rarity, barra;
    engine::Handle<engine::ui::Slider> barraxp;
    engine::Handle<engine::ui::Label> valornivel;
    int codigo_hero = 0;  // 1: the tile leaves the card's status mark alone

    void Start() override;
    void ShowCardSelect();

    std::int32_t CardId() const { return id_; }

    const engine::CallTable* Callables() const override;

private:
    std::int32_t id_ = 0;
    bool hasId_ = false;
    std::int32_t copies_ = 0, goal_ = 0;  // an unowned card keeps the last owned card's values
};

// The older offline flow's card picture pair: `card1pb` when the card is held outside the deck
// (status mark 3), else `card1`, chosen 0.2 s after the screen starts.
class gernciar_arenas : public engine::Component {
public:
    gernciar_arenas() = default;
    gernciar_arenas(const gernciar_arenas&) = default;

    std::string valorhero;  // the card id, as text
    engine::Handle<engine::Entity> card1, card1pb;

    void Start() override;

private:
    engine::Sequence Choose();
};

// A marker of the older offline flow's screens; it does nothing.
class grupoestrategico : public engine::Component {
public:
    grupoestrategico() = default;
    grupoestrategico(const grupoestrategico&) = default;
};
