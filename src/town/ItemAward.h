#pragma once

#include "battle/match/RewardCard.h"
#include "platform/core/Component.h"

#include <string>

// A reward card of an award panel. This form opens to the reward's text: "x" + the gold or the gems
// won, or "x1" with the picture of the card won; a card the player picked does not open again.
class ItemAward : public engine::Component, public RewardCard {
public:
    ItemAward() = default;
    ItemAward(const ItemAward&) = default;

    int IDReward = 0;
    bool Select = false;
    std::string NameOpenAnim = "Open";
    // What the opened card shows.
    std::string Shown;
    int ShownCard = 0;

    void SetIDReward(int id) override { IDReward = id; }
    void AutoOpen() override;
};
