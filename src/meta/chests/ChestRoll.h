#pragma once

#include "model/records/ChestItem.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// What a chest gives, rolled reveal by reveal on the client: the chest's gold first, then one card
// a reveal with its copies. Every draw comes from the current World's generators.
class ChestRoll {
public:
    using ChestItem = Zentrik::Common::GameLogic::ChestItem;
    using IdList = std::vector<std::int32_t>;
    // The most copies one opening deals out.
    static constexpr std::int32_t kMaxChestCopies = 100000;

    // Where the cards come from: the chest arena's card list (null: none), the rarity lists (null:
    // not built) and the ids of the cards the player owns.
    struct Sources {
        IdList* Arena = nullptr;
        IdList* Rares = nullptr;
        IdList* Epics = nullptr;
        IdList* Legends = nullptr;
        std::vector<std::int32_t> Owned;
    };

    // One card reveal: the card and its copies; New when the player does not own it. No card when
    // nothing could be found (no owned card and no new one): the reveal still counts.
    struct Card {
        std::int32_t Id = 0;
        std::int32_t Copies = 0;
        bool New = false;
    };

    // Reveals (the gold reveal included) and chest model by kind; nothing for an unknown kind.
    static std::optional<std::pair<int, int>> RevealsAndModel(int kind);
    // Gold from GoldValueMin up to GoldValueMax - 1; equal (or crossed) bounds give the lower one.
    static int DrawGold(const ChestItem& chest);

    // Starts an opening of `chest` with `reveals` reveals: the gold drawn, stored under key 0.
    void Begin(const ChestItem& chest, int reveals);
    // The gold reveal: one reveal used.
    void TakeGoldReveal() { --TotalCardOpen; }
    // The next card reveal; its copies are added under its id and one reveal is used.
    std::optional<Card> NextCard(const ChestItem& chest, Sources& sources);

    // Copies of a rarity ("Rare", "Epic", "Legendary") already given; 0 for any other text.
    int CountGetRarity(std::string_view rarity, const Sources& sources) const;

    int TotalCardOpen = 0;
    int TotalCardGet = 0;
    int GoldGemsOpen = 0;
    // Card id to copies in order of first insertion; key 0 is the gold.
    std::vector<std::pair<std::int32_t, std::int32_t>> ListRewardGet;
    std::vector<std::int32_t> listUnlockNew;

private:
    void Add(std::int32_t id, std::int32_t copies);
    int Share() const;
};
