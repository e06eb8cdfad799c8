#pragma once

// A reward card of the award panel as the match manager opens it. The award panel's card
// component implements it.
class RewardCard {
public:
    virtual ~RewardCard() = default;
    // 1 gold, 2 gems, 3 card.
    virtual void SetIDReward(int id) = 0;
    virtual void AutoOpen() = 0;
};
