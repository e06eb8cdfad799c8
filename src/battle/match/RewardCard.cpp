/*
 * Turns the picked box into the indices of the other two, then gives those the kinds not won.
 */
#include "battle/match/RewardCard.h"

#include <array>
#include <utility>

void RevealRemainingRewards(int picked, int won, std::span<RewardCard* const> boxes) {
    int first = 0, second = 0;
    switch (picked) {
        case 1: first = 1, second = 2; break;
        case 2: first = 0, second = 2; break;
        case 3: first = 0, second = 1; break;
        default: return;
    }
    // These defaults serve a won kind of 1. With picked 2 and won 3, index 0 gets kind 1 and index
    // 2 gets kind 2.
    int kindA = 2, kindB = 3;
    if (won == 2) kindA = 1, kindB = 3;
    if (won == 3) kindA = 1, kindB = 2;
    const std::array<std::pair<int, int>, 2> cards{{{first, kindA}, {second, kindB}}};
    for (const auto& [index, kind] : cards) {
        if (static_cast<std::size_t>(index) >= boxes.size() || boxes[static_cast<std::size_t>(index)] == nullptr) continue;
        RewardCard* card = boxes[static_cast<std::size_t>(index)];
        card->SetIDReward(kind);
        card->AutoOpen();
    }
}
