#pragma once

#include <span>

// A reward card of an award panel as the match manager or the conquest opens it. The award panel's
// card component implements it.
class RewardCard {
public:
    virtual ~RewardCard() = default;
    // 1 gold, 2 gems, 3 card.
    virtual void SetIDReward(int id) = 0;
    virtual void AutoOpen() = 0;
};

// After the player opened box `picked` (1 to 3) of the three `boxes`: the other two get the two
// kinds that were not won (`won`: 1 gold, 2 gems, 3 card), in ascending order, and open, the lower
// box first. A pick outside 1 to 3 reveals nothing; a missing box is skipped.
void RevealRemainingRewards(int picked, int won, std::span<RewardCard* const> boxes);
