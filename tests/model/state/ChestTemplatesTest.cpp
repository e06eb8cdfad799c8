#include "model/state/ClientStateFixture.h"

#include "model/stores/SaveData.h"

namespace {

using Zentrik::Common::GameLogic::ChestItem;
using Zentrik::Common::GameLogic::GameBase;
using Zentrik::Common::GameLogic::UserGameKV;

class ChestTemplates : public ClientStateTest {
protected:
    DataManager& Signed(int arenaUnlock, int arenaSelect) {
        auto& data = MakeDataManager();
        data.User = std::make_shared<UserGameKV>();
        data.User->SetId(77);
        data.User->Base.ArenaUnlock = arenaUnlock;
        data.User->Base.ArenaSelect = arenaSelect;
        data.GameBaseManager = std::make_shared<GameBase>();
        auto& shop = data.GameBaseManager->Base;
        shop.CardsSpecial = 11;
        shop.GoldMinSpecial = 100;
        shop.GoldMaxSpecial = 200;
        shop.LegendarySpecial = 11;
        shop.GemsSpecial = 500;
        shop.CardsChest1_Shop = 20;
        shop.RareChest1_Shop = 5;
        shop.GemsChest1_Shop = 60;
        data.SetupChestTime();
        return data;
    }
    static std::tuple<int, int, int, int, int> Look(const ChestItem& chest) {
        return {chest.Base.Type, chest.Base.Arena, chest.Base.CardValue, chest.Base.GoldValueMin, chest.Base.GoldValueMax};
    }
};

// The free and crown chests take their gold from the arena; arena 0 becomes 1 for the free chest
// only; the clan chest keeps arena 0 (the shop list's cards).
TEST_F(ChestTemplates, ArenasDecideGoldAndCards) {
    struct Case {
        int unlock, select;
        std::tuple<int, int, int, int, int> free, crown, clan;
    };
    for (const Case& c : {
             Case{0, 0, {7, 1, 6, 10, 20}, {6, 0, 12, 0, 0}, {6, 0, 12, 20, 50}},
             Case{4, 5, {7, 4, 6, 40, 50}, {6, 5, 12, 0, 0}, {6, 4, 12, 20, 50}},
             Case{2, 3, {7, 2, 6, 20, 30}, {6, 3, 12, 30, 40}, {6, 2, 12, 20, 50}},
             Case{9, 1, {7, 9, 6, 0, 0}, {6, 1, 12, 10, 20}, {6, 9, 12, 20, 50}},
         }) {
        SCOPED_TRACE(testing::Message() << c.unlock << "/" << c.select);
        auto& data = Signed(c.unlock, c.select);
        EXPECT_EQ(Look(*data.ChestTime), c.free);
        EXPECT_EQ(Look(*data.ChestTower), c.crown);
        EXPECT_EQ(Look(*data.ChestClan), c.clan);
        EXPECT_FALSE(data.ChestTime->Base.TimeOpen.has_value());
    }
}

// Shop chests and the special pack from the economy table: every template is the player's, in no
// slot; the special pack is free whatever its gem price.
TEST_F(ChestTemplates, ShopTemplatesAndFreshRecords) {
    auto& data = Signed(1, 2);
    EXPECT_EQ(Look(*data.ChestSpecialPack), std::make_tuple(5, 2, 11, 100, 200));
    EXPECT_EQ(data.ChestSpecialPack->Base.LegendaryValue, 11);
    EXPECT_EQ(data.ChestSpecialPack->Base.Price, 0);
    EXPECT_EQ(data.ChestSpecialPack->Base.TimeOpen, std::optional<std::string>(""));
    EXPECT_EQ(Look(*data.ChestGreen), std::make_tuple(2, 2, 20, 0, 0));
    EXPECT_EQ(data.ChestGreen->Base.RareValue, 5);
    EXPECT_EQ(data.ChestGreen->Base.Price, 60);
    EXPECT_EQ(data.ChestPure->Base.Type, 3);
    EXPECT_EQ(data.ChestGold->Base.Type, 4);
    for (const auto& chest : {data.ChestTime, data.ChestTower, data.ChestSpecialPack, data.ChestGreen, data.ChestPure,
                              data.ChestGold, data.ChestClan}) {
        EXPECT_EQ(chest->Base.IdUser, 77);
        EXPECT_EQ(chest->Base.Slot, 0);
        EXPECT_EQ(chest->Id(), 0);
        EXPECT_EQ(chest->Base.status, 0);
    }
    // A second sign-in builds new records; a screen holding the old one keeps its values.
    auto held = data.ChestTower;
    data.User->Base.ArenaSelect = 4;
    data.SetupChestTime();
    EXPECT_NE(data.ChestTower, held);
    EXPECT_EQ(held->Base.Arena, 2);
    EXPECT_EQ(data.ChestTower->Base.GoldValueMin, 40);
}

// Only the game's own cards enter the rarity lists, by their exact rarity names; each load starts
// fresh lists.
TEST_F(ChestTemplates, RarityListsHoldOnlyTheGamesCards) {
    auto container = std::make_shared<ActorBaseContainer>();
    for (auto [id, rarity] : std::initializer_list<std::pair<int, const char*>>{
             {21, "Rare"}, {5000, "Rare"}, {45, "Epic"}, {46, "epic"}, {1001, "Legendary"}, {2, "common"}, {26, "Rare"}}) {
        auto card = std::make_shared<CardBase>();
        card->id = id;
        card->RarityDesc = std::string(rarity);
        container->actors.push_back(card);
    }
    container->actors.push_back(nullptr);
    SaveData::actorBaseContainer() = container;
    auto& data = MakeDataManager();
    data.LoadRarityList();
    auto rares = data.ListHeroRares;
    EXPECT_EQ(*data.ListHeroRares, (std::vector<std::int32_t>{21, 26}));
    EXPECT_EQ(*data.ListHeroEpics, (std::vector<std::int32_t>{45}));
    EXPECT_EQ(*data.ListHeroLegends, (std::vector<std::int32_t>{1001}));
    data.LoadRarityList();
    EXPECT_NE(data.ListHeroRares, rares);
    EXPECT_EQ(*data.ListHeroRares, *rares);
}

}  // namespace

namespace {

// Before the card database arrives nothing has a definition and the rarity lists are empty.
TEST_F(ChestTemplates, NoCardDatabaseYet) {
    SaveData::actorBaseContainer() = nullptr;
    auto& data = MakeDataManager();
    EXPECT_EQ(data.GetCardBase(21), nullptr);
    data.LoadRarityList();
    ASSERT_TRUE(data.ListHeroRares && data.ListHeroEpics && data.ListHeroLegends);
    EXPECT_TRUE(data.ListHeroRares->empty() && data.ListHeroEpics->empty() && data.ListHeroLegends->empty());
}

}  // namespace
