/*
 * Rolls a chest's contents one reveal at a time. Begin resets the state, draws the gold and sets
 * two counters: TotalCardOpen for the reveals left and TotalCardGet for the copies left. Each
 * NextCard picks a card, adds it to ListRewardGet and lowers both counters, so the share of a
 * later card depends on what earlier ones took. Begin must therefore come before any reveal, and
 * one object serves one opening at a time.
 */
#include "meta/chests/ChestRoll.h"

#include "model/state/Helper.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {

bool Owns(const std::vector<std::int32_t>& owned, std::int32_t id) {
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

// A random id of a rarity list, shuffled in place; nothing for a missing or empty list.
std::optional<std::int32_t> FirstAfterShuffle(ChestRoll::IdList* list) {
    if (list == nullptr || list->empty()) return std::nullopt;
    Helper::Shuffle(*list);
    return list->front();
}

}  // namespace

// The first number is the reveals, the second the model. Kind 5 gives {12, 3}: the gold, eleven
// cards and model 3.
std::optional<std::pair<int, int>> ChestRoll::RevealsAndModel(int kind) {
    switch (kind) {
        case 1: return std::pair{3, 1};
        case 2: return std::pair{6, 1};
        case 3: return std::pair{9, 2};
        case 4: return std::pair{9, 3};
        case 5: return std::pair{12, 3};
        case 6: return std::pair{5, 2};
        case 7: return std::pair{3, 0};
        default: return std::nullopt;
    }
}

int ChestRoll::DrawGold(const ChestItem& chest) {
    const int low = chest.Base.GoldValueMin;
    const int high = chest.Base.GoldValueMax;
    // Range leaves out its upper bound, so 10 and 20 draw 10 to 19; the test keeps an empty range
    // from reaching it.
    return high > low ? engine::Random::Range(low, high) : low;
}

void ChestRoll::Begin(const ChestItem& chest, int reveals) {
    ListRewardGet.clear();
    listUnlockNew.clear();
    GoldGemsOpen = DrawGold(chest);
    TotalCardOpen = reveals;
    TotalCardGet = chest.Base.CardValue;
    // The copies are dealt out one by one, so a count from a damaged chest record would hold the
    // client for seconds; no chest holds anywhere near this many.
    if (TotalCardGet > kMaxChestCopies) {
        engine::World::Current().GetLog().Error("chest {}: {} copies is beyond any chest; dealing {}", chest.Base.Type,
                                                TotalCardGet, kMaxChestCopies);
        TotalCardGet = kMaxChestCopies;
    }
    ListRewardGet.emplace_back(0, GoldGemsOpen);
}

// The copies for one ordinary reveal: the first part of the copies left, split over the reveals
// left. TotalCardGet can fall below zero, since forced cards and the minimum of one copy may take
// more than is left; the answer is then 0.
int ChestRoll::Share() const {
    if (TotalCardGet <= 0 || TotalCardOpen <= 0) return 0;
    auto buckets = Helper::divider(TotalCardGet, TotalCardOpen);
    return buckets.empty() ? 0 : buckets.front();
}

void ChestRoll::Add(std::int32_t id, std::int32_t copies) {
    auto at = std::find_if(ListRewardGet.begin(), ListRewardGet.end(), [id](const auto& p) { return p.first == id; });
    if (at != ListRewardGet.end()) {
        // A card drawn again adds to its first entry, so an id occurs once and the order of first
        // appearance is kept.
        at->second += copies;
    } else {
        ListRewardGet.emplace_back(id, copies);
    }
}

int ChestRoll::CountGetRarity(std::string_view rarity, const Sources& sources) const {
    const IdList* list = rarity == "Rare" ? sources.Rares
                         : rarity == "Epic" ? sources.Epics
                         : rarity == "Legendary" ? sources.Legends
                                                 : nullptr;
    if (list == nullptr) return 0;
    int count = 0;
    for (const auto& [id, copies] : ListRewardGet) {
        // Id 0 is the gold entry, whose amount must not count as copies.
        if (id != 0 && std::find(list->begin(), list->end(), id) != list->end()) count += copies;
    }
    return count;
}

std::optional<ChestRoll::Card> ChestRoll::NextCard(const ChestItem& chest, Sources& sources) {
    const auto& base = chest.Base;
    std::optional<Card> card;
    if (base.Type == 5) {
        if (auto id = FirstAfterShuffle(sources.Legends)) {
            // An owned card gets the share but at least one copy; a card not owned gives exactly
            // one.
            card = Owns(sources.Owned, *id) ? Card{*id, std::max(Share(), 1), false} : Card{*id, 1, true};
        }
    } else {
        IdList unowned;
        if (sources.Arena != nullptr) {
            for (std::int32_t id : *sources.Arena) {
                if (!Owns(sources.Owned, id)) unowned.push_back(id);
            }
        }
        if (!unowned.empty()) {
            Helper::Shuffle(unowned);
            // Draws 1 to 25, and two of those values win: a 2 in 25 chance of a new card whenever
            // the arena has one the player lacks.
            const int chance = engine::Random::Range(1, 26);
            if (chance == 8 || chance == 12) card = Card{unowned.front(), 1, true};
        }
        if (!card) {
            if (!sources.Owned.empty()) {
                const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sources.Owned.size())));
                // Provisional: a rarity still short of its count replaces this card below.
                card = Card{sources.Owned[index], Share(), false};
            }
            // Only the first rarity short of its count is forced; an empty list is passed over.
            const std::array<std::tuple<std::string_view, IdList*, int>, 3> forced{
                std::tuple{"Legendary", sources.Legends, base.LegendaryValue},
                std::tuple{"Epic", sources.Epics, base.EpicValue}, std::tuple{"Rare", sources.Rares, base.RareValue}};
            for (const auto& [rarity, list, value] : forced) {
                // A value of 0 is met from the start. With EpicValue 2 and no epic given yet, an
                // owned epic brings 2 copies at once; one not owned brings 1, so a later reveal
                // can force an epic again.
                if (CountGetRarity(rarity, sources) >= value) continue;
                auto id = FirstAfterShuffle(list);
                if (!id) continue;
                card = Owns(sources.Owned, *id) ? Card{*id, value, false} : Card{*id, 1, true};
                break;
            }
            // Share is 0 once the copies run out, yet a revealed card shows at least one.
            if (card && card->Copies == 0) card->Copies = 1;
        }
    }
    // Lowered after the pick, so Share still counts the current reveal and the last one divides by
    // 1, not 0.
    --TotalCardOpen;
    if (!card) return std::nullopt;
    // Owned is not updated here, so the same id can come up as new twice; the search keeps it
    // listed once.
    if (card->New && std::find(listUnlockNew.begin(), listUnlockNew.end(), card->Id) == listUnlockNew.end()) {
        listUnlockNew.push_back(card->Id);
    }
    Add(card->Id, card->Copies);
    TotalCardGet -= card->Copies;
    return card;
}
