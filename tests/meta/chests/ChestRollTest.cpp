#include "meta/chests/ChestRoll.h"

#include "platform/core/Random.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using Zentrik::Common::GameLogic::ChestItem;

namespace {

// A small card base: arena cards 1..6, rares 10, 11, epics 20, legends 30, 31.
class ChestRollTest : public testing::Test {
protected:
    ChestItem Chest(int kind, int cards, int rare = 0, int epic = 0, int legendary = 0) {
        ChestItem chest;
        chest.Base.Type = kind;
        chest.Base.CardValue = cards;
        chest.Base.RareValue = rare;
        chest.Base.EpicValue = epic;
        chest.Base.LegendaryValue = legendary;
        chest.Base.GoldValueMin = 10;
        chest.Base.GoldValueMax = 20;
        return chest;
    }
    ChestRoll::Sources Sources(std::vector<std::int32_t> owned) {
        ChestRoll::Sources s;
        s.Arena = &arena;
        s.Rares = &rares;
        s.Epics = &epics;
        s.Legends = &legends;
        s.Owned = std::move(owned);
        return s;
    }
    // Opens `chest` through all its card reveals.
    std::vector<std::optional<ChestRoll::Card>> OpenAll(ChestRoll& roll, const ChestItem& chest, ChestRoll::Sources& s) {
        roll.Begin(chest, ChestRoll::RevealsAndModel(chest.Base.Type)->first);
        roll.TakeGoldReveal();
        std::vector<std::optional<ChestRoll::Card>> cards;
        while (roll.TotalCardOpen > 0) cards.push_back(roll.NextCard(chest, s));
        return cards;
    }
    int Copies(const ChestRoll& roll, std::int32_t id) {
        for (auto [key, copies] : roll.ListRewardGet) {
            if (key == id) return copies;
        }
        return 0;
    }

    engine::World world;
    engine::World::Scope scope{world};
    ChestRoll::IdList arena{1, 2, 3, 4, 5, 6}, rares{10, 11}, epics{20}, legends{30, 31};
};

TEST_F(ChestRollTest, GoldDrawStaysInItsRange) {
    ChestItem chest = Chest(7, 6);
    for (int seed = 1; seed < 200; ++seed) {
        engine::Random::InitState(seed);
        int gold = ChestRoll::DrawGold(chest);
        EXPECT_GE(gold, 10);
        EXPECT_LT(gold, 20);
    }
    chest.Base.GoldValueMax = 10;
    EXPECT_EQ(ChestRoll::DrawGold(chest), 10);
    chest.Base.GoldValueMin = chest.Base.GoldValueMax = 0;
    EXPECT_EQ(ChestRoll::DrawGold(chest), 0);
}

// The free chest over owned cards only: two card reveals sharing all 6 copies, each at least 1,
// the last one getting what is left; the gold under key 0 first.
TEST_F(ChestRollTest, FreeChestSharesItsCopies) {
    for (int seed = 1; seed < 60; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        ChestRoll roll;
        auto s = Sources({1, 2, 3, 4, 5, 6});
        ChestItem chest = Chest(7, 6);
        auto cards = OpenAll(roll, chest, s);
        ASSERT_EQ(cards.size(), 2u);
        ASSERT_TRUE(cards[0] && cards[1]);
        EXPECT_GE(cards[0]->Copies, 1);
        EXPECT_EQ(cards[1]->Copies, std::max(6 - cards[0]->Copies, 1));
        EXPECT_EQ(roll.ListRewardGet.front().first, 0);
        int total = 0;
        for (auto [id, copies] : roll.ListRewardGet) total += id != 0 ? copies : 0;
        EXPECT_EQ(total, cards[0]->Copies + cards[1]->Copies);  // the same card twice is one key
        EXPECT_TRUE(roll.listUnlockNew.empty());
    }
}

// A shop chest with 5 rares: the first card reveal forces an owned rare with 5 copies, later
// reveals are not forced; an unowned forced rare gives 1 copy and is forced again next reveal.
TEST_F(ChestRollTest, ForcedRarities) {
    ChestItem chest = Chest(2, 10, 5);
    engine::Random::InitState(3);
    {
        ChestRoll roll;
        auto s = Sources({1, 2, 3, 4, 5, 6, 10, 11, 20, 30, 31});
        roll.Begin(chest, 6);
        roll.TakeGoldReveal();
        auto first = roll.NextCard(chest, s);
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->Id == 10 || first->Id == 11);
        EXPECT_EQ(first->Copies, 5);
        EXPECT_EQ(roll.CountGetRarity("Rare", s), 5);
        EXPECT_EQ(roll.CountGetRarity("common", s), 0);
        for (int i = 0; i < 4; ++i) {
            auto next = roll.NextCard(chest, s);
            ASSERT_TRUE(next);
            EXPECT_GE(next->Copies, 1);  // at least one copy, though the forced rare used more than asked
        }
        EXPECT_LT(roll.TotalCardGet, 1);
    }
    {
        ChestRoll roll;
        auto s = Sources({1, 2, 3, 4, 5, 6});
        roll.Begin(chest, 6);
        roll.TakeGoldReveal();
        auto first = roll.NextCard(chest, s);
        auto second = roll.NextCard(chest, s);
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(first->New);
        EXPECT_EQ(first->Copies, 1);
        EXPECT_TRUE(second->Id == 10 || second->Id == 11);
        EXPECT_EQ(roll.CountGetRarity("Rare", s), second->New ? 2 : 6);
    }
    // Legendary is tested before epic before rare; only the first short one is forced.
    {
        ChestItem all = Chest(4, 12, 2, 1, 1);
        ChestRoll roll;
        auto s = Sources({1, 2, 3, 4, 5, 6, 10, 11, 20, 30, 31});
        roll.Begin(all, 9);
        roll.TakeGoldReveal();
        std::vector<std::int32_t> ids;
        for (int i = 0; i < 3; ++i) ids.push_back(roll.NextCard(all, s)->Id);
        EXPECT_TRUE(ids[0] == 30 || ids[0] == 31);
        EXPECT_EQ(ids[1], 20);
        EXPECT_TRUE(ids[2] == 10 || ids[2] == 11);
    }
}

// Empty lists: a forced rarity whose list is empty or missing is passed over; no owned card and
// no new card gives a reveal with nothing.
TEST_F(ChestRollTest, EmptyListsAreNeverIndexed) {
    ChestItem chest = Chest(4, 9, 2, 1, 1);
    legends.clear();
    ChestRoll roll;
    auto s = Sources({1, 2, 3, 4, 5, 6, 10, 11, 20});
    s.Rares = nullptr;
    roll.Begin(chest, 9);
    roll.TakeGoldReveal();
    auto first = roll.NextCard(chest, s);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Id, 20);  // legendary empty, so the epic is forced

    ChestRoll none;
    auto empty = Sources({});
    empty.Arena = nullptr;
    empty.Rares = empty.Epics = empty.Legends = nullptr;
    none.Begin(chest, 9);
    none.TakeGoldReveal();
    EXPECT_FALSE(none.NextCard(chest, empty).has_value());
    EXPECT_EQ(none.TotalCardOpen, 7);
    EXPECT_EQ(none.ListRewardGet.size(), 1u);

    ChestItem special = Chest(5, 12);
    ChestRoll pack;
    pack.Begin(special, 12);
    pack.TakeGoldReveal();
    EXPECT_FALSE(pack.NextCard(special, empty).has_value());
}

// The special pack reveals a legendary at every card reveal; a new one once in listUnlockNew.
TEST_F(ChestRollTest, SpecialPackGivesLegendaries) {
    ChestItem chest = Chest(5, 20);
    engine::Random::InitState(11);
    ChestRoll roll;
    auto s = Sources({1});
    auto cards = OpenAll(roll, chest, s);
    ASSERT_EQ(cards.size(), 11u);
    for (const auto& card : cards) {
        ASSERT_TRUE(card);
        EXPECT_TRUE(card->Id == 30 || card->Id == 31);
        EXPECT_TRUE(card->New);  // the roll does not learn of a card until the server adds it
    }
    EXPECT_LE(roll.listUnlockNew.size(), 2u);
    EXPECT_EQ(Copies(roll, 30) + Copies(roll, 31), 11);
}

// Owning every card of the arena: new cards only through forced rarities. An arena with no card
// list draws no chance at all, so its roll is the owned draw alone.
TEST_F(ChestRollTest, NewCardsNeedAnUnownedCandidate) {
    ChestItem chest = Chest(3, 9);
    for (int seed = 1; seed < 40; ++seed) {
        engine::Random::InitState(seed);
        ChestRoll roll;
        auto s = Sources({1, 2, 3, 4, 5, 6});
        for (const auto& card : OpenAll(roll, chest, s)) {
            ASSERT_TRUE(card);
            EXPECT_FALSE(card->New);
        }
    }
    // Some seeds give new cards when unowned candidates exist.
    int news = 0;
    for (int seed = 1; seed < 60; ++seed) {
        engine::Random::InitState(seed);
        ChestRoll roll;
        auto s = Sources({1});
        for (const auto& card : OpenAll(roll, chest, s)) news += card && card->New ? 1 : 0;
    }
    EXPECT_GT(news, 0);

    // No list: the draws are the owned index and the copies share only, so a seed repeats them
    // exactly as an owned-only roll with a full list does not.
    auto ownedOnly = [&](ChestRoll::IdList* list) {
        engine::Random::InitState(5);
        ChestRoll roll;
        auto s = Sources({1});
        s.Arena = list;
        std::vector<std::int32_t> ids;
        for (const auto& card : OpenAll(roll, chest, s)) ids.push_back(card ? card->Copies : -1);
        return ids;
    };
    ChestRoll::IdList owned{1};
    EXPECT_EQ(ownedOnly(nullptr), ownedOnly(&owned));
}

}  // namespace

// A chest record from the server with an absurd copy count deals out a bounded number and says so.
TEST_F(ChestRollTest, AnAbsurdCopyCountIsBounded) {
    ChestItem chest = Chest(7, 2000000000);
    ChestRoll roll;
    auto s = Sources({1, 2, 3, 4, 5, 6});
    auto cards = OpenAll(roll, chest, s);
    EXPECT_FALSE(cards.empty());
    int dealt = 0;
    for (auto [key, copies] : roll.ListRewardGet) {
        if (key != 0) dealt += copies;
    }
    EXPECT_GT(dealt, 0);
    EXPECT_LE(dealt, ChestRoll::kMaxChestCopies);
}
