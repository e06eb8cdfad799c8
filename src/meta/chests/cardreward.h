#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

// One tile of the chest-opening summary: a reward's picture, rarity frame and amount.
class cardreward : public engine::Component {
public:
    cardreward() = default;
    cardreward(const cardreward&) = default;

    engine::Handle<engine::ui::Image> Icon;
    engine::Handle<engine::ui::Image> Rarity;
    engine::Handle<engine::ui::Label> Quantity;

    // Card `id` with `total` copies ("x1 (New)" for a new card, "x5 " for five copies of an owned
    // one); id 0 is the chest's gold, "x" and the amount in a common frame.
    void SetInfo(int id, int total, bool isNew);
};
