#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <cstdint>

namespace engine::ui {
class Image;
}  // namespace engine::ui

// The card display of a hand slot or of the next-card preview: the card's picture, coloured when
// the elixir reaches its cost and greyed otherwise, and the cost fill. The picture is the Image on
// this object unless another is set; the cost fill is optional.
class CardInfo : public engine::Component {
public:
    CardInfo() = default;
    CardInfo(const CardInfo&) = default;

    engine::Handle<engine::ui::Image> Picture;
    engine::Handle<engine::ui::Image> CostFill;

    // The card id last set (shown when the card database knows it); 0 before any.
    std::int32_t IdCard() const { return id_; }

    // Shows the card's coloured picture ("cards/" + id). The id already shown changes nothing; an
    // id the card database does not know is remembered and leaves the display as it was.
    void SetCard(std::int32_t id, std::int32_t count);
    // Whether the elixir reaches the shown card's cost; shows the coloured or the greyed picture
    // ("cards/" + id + "a") and sets the cost fill to 1 - elixir / cost, not below 0. An unknown
    // card gives false and changes nothing.
    bool CheckCardEnable(float elixir);

    void Awake() override;

private:
    void ShowPicture(const std::string& path);
    std::int32_t id_ = 0;
};
