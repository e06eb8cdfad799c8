/*
 * Checks how the town database is read from XML and what its lookups return at and beyond their
 * limits. Level and Db build small XML texts, DatabaseFixture makes the component read one of them
 * or the built-in resource, and the tests then look at the resulting types, levels and log.
 * Reading is finished when the fixture's constructor returns, so a test needs no frame step.
 */
#include "town/HDDatabase.h"

#include "TownTestWorld.h"

#include <gtest/gtest.h>

using namespace HX;

namespace {

// A database object made in a scope of its own World; with `xml` the built-in resource is replaced
// by that text (read as the downloaded database).
struct DatabaseFixture {
    // The flag and the text are set while `build` is still open, so that they are in place when
    // the component starts and reads its database. An empty `xml` leaves the built-in resource in
    // use.
    explicit DatabaseFixture(std::string xml = {}) {
        engine::World::Scope scope(town.world);
        auto& holder = town.world.CreateEntity("Database");
        engine::World::BuildScope build(town.world);
        db = &holder.AddComponent<HDDatabase>();
        if (!xml.empty()) {
            db->databaseOnline = true;
            town.data->DatabaseTown = xml;
        }
    }
    TownTestWorld town;
    // The World inside `town` owns the component, so this pointer is good for as long as the
    // fixture lives.
    HDDatabase* db = nullptr;
};

// A complete level that reads without error, so that a test can spoil a single value and know what
// caused the failure.
std::string Level(std::string_view extraAttributes = {}, std::string_view children = {}) {
    return std::string(R"(<BuildingDef HitPoint="100" BuildPrice="1,2,3" BuildTime="3600" TownHallLevelRequired="1" )"
                       R"(DamagePerSecond="1.5" DamagePerShot="2" Range="3" AtkSpeed="0.5" TargetType="3" )") +
           std::string(extraAttributes) + ">" + std::string(children) + "</BuildingDef>";
}

// One building type with ID 0. LevelMax stays 2 however many levels are passed in; a single level
// still reads whole.
std::string Db(std::string_view levels, std::string_view maxCount = "1,2,4") {
    return std::string(R"(<Database><ConfigVersion value="7"/><Building><BuildingType ID="0" Name="Hall" Info="i" )"
                       R"(TileX="2" TileZ="3" LevelMax="2" Category="0" MaxCount=")") +
           std::string(maxCount) + "\">" + std::string(levels) + "</BuildingType></Building></Database>";
}

}  // namespace

TEST(HDDatabase, BuiltInDatabaseGivesEveryRoleItsType) {
    DatabaseFixture f;
    engine::World::Scope scope(f.town.world);
    ASSERT_EQ(f.db->Buildings.size(), 18u);
    for (std::size_t i = 0; i < f.db->Buildings.size(); ++i) {
        const auto& bt = *f.db->Buildings[i];
        // Buildings are looked up by position, so each ID must equal its index.
        EXPECT_EQ(bt.ID, static_cast<int>(i));
        EXPECT_EQ(bt.Defs.size(), static_cast<std::size_t>(bt.LevelMax)) << bt.Name;
        EXPECT_TRUE(f.town.data->DictionaryTexts->Contains(bt.Name)) << bt.Name << " has no text";
        EXPECT_TRUE(f.town.data->DictionaryTexts->Contains("InfoBuilding" + std::to_string(i)));
    }
    EXPECT_NE(f.db->Buildings[0]->Name.find("TownHall"), std::string::npos);
    EXPECT_EQ(f.db->Buildings[2]->Defs[0]->BuildTime, 0);  // walls build at once
    EXPECT_NE(f.db->Buildings[7]->Name.find("Barrack"), std::string::npos);
    EXPECT_EQ(f.db->Buildings[7]->Defs[0]->eTagetType, TargetMove::None);
    for (int tower : {9, 10, 12, 13}) {
        auto target = f.db->Buildings[static_cast<std::size_t>(tower)]->Defs[0]->eTagetType;
        EXPECT_TRUE(target == TargetMove::Ground || target == TargetMove::GroundnAir) << tower;
    }
    // The text that was read is also left in the game data, here the built-in one.
    EXPECT_EQ(f.town.data->DatabaseTown.value_or(""), engine::Resources::LoadText(f.town.world, "Database")->text);
    EXPECT_FALSE(f.town.Logged("town database:"));
}

TEST(HDDatabase, ReadsLevelValues) {
    DatabaseFixture f(Db(Level({}, R"(<Capacity Gold="100" Elixir="200"/><Production Type="Gold" ProductionRate="0.25"/>)") +
                         Level({}, R"(<Production Type="card" ProductionRate="2"/>)")));
    ASSERT_EQ(f.db->Buildings.size(), 1u);
    auto& bt = *f.db->Buildings[0];
    EXPECT_EQ(f.db->ConfigVersion, 7);
    EXPECT_EQ(bt.MaxCount, (std::vector<int>{1, 2, 4}));
    auto& one = *bt.Defs[0];
    // The element names gold and elixir alone: the third slot stays 0, and the last one takes the
    // same value as elixir.
    EXPECT_EQ(one.Capacity, (std::array<int, 4>{100, 200, 0, 200}));
    EXPECT_EQ(one.eProductionType, PayType::Gold);
    EXPECT_FLOAT_EQ(one.ProductionRate, 0.25f);
    // The weights give each price its own digit, 1 + 20 + 300, so prices read in the wrong order
    // would change the sum.
    EXPECT_EQ(one.BuildGoldPrice + one.BuildElixirPrice * 10 + one.BuildGemPrice * 100, 321);
    EXPECT_FLOAT_EQ(one.DamagePerSecond, 1.5f);
    EXPECT_EQ(one.eTagetType, TargetMove::GroundnAir);
    // The experience is the square root of the build time: 3600 s give 60.
    EXPECT_EQ(one.RewardExp, 60);
    // A production type in the wrong case names no pay type but keeps its rate.
    EXPECT_EQ(bt.Defs[1]->eProductionType, PayType::None);
    EXPECT_FLOAT_EQ(bt.Defs[1]->ProductionRate, 2.0f);
    // The XML holds no armies; the two types are added by the database itself.
    EXPECT_EQ(f.db->GetArmyTypeCount(), 2);
}

TEST(HDDatabase, MalformedValueKeepsWhatWasReadAndStillAddsArmies) {
    struct Case {
        const char* name;
        std::string xml;
    };
    // The broken texts fail at different points: a level's attributes, the split of the price, the
    // MaxCount list and the XML itself.
    const Case cases[] = {
        {"well-formed", Db(Level())},
        {"missing attribute", Db(R"(<BuildingDef HitPoint="1" BuildPrice="0,0,0"/>)")},
        {"two price pieces", Db(Level().replace(Level().find("1,2,3"), 5, "1,2"))},
        {"empty MaxCount", Db(Level(), "")},
        {"MaxCount piece not a number", Db(Level(), "1,x")},
        {"not XML", "<Database><Building>"},
    };
    for (const auto& c : cases) {
        // The first case is a control that reads whole.
        DatabaseFixture f(c.xml);
        // The string_view makes this a comparison of the text; two plain char pointers would be
        // compared by address.
        bool control = std::string_view(c.name) == "well-formed";
        EXPECT_EQ(f.town.Logged("town database:"), !control) << c.name;
        // A failed read must still end with the army types in place, though the building type it
        // broke off in is not kept.
        EXPECT_EQ(f.db->GetArmyTypeCount(), 2) << c.name;
        EXPECT_EQ(f.db->Buildings.size(), control ? 1u : 0u) << c.name;
    }
    // Decimals are read with "." only.
    DatabaseFixture comma(Db(Level().replace(Level().find("1.5"), 3, "1,5")));
    // A comma is refused and logged with the attribute's name, not read as a shortened 1.
    EXPECT_TRUE(comma.town.Logged("DamagePerSecond"));
    EXPECT_TRUE(comma.db->Buildings.empty());
}

TEST(HDDatabase, LevelCurveAndLevelOfTotal) {
    DatabaseFixture f;
    struct Row {
        int level, exp, total;
    };
    // Up to level 199 a step is 50 times the level, then it grows by 500 a level: 9950 at 199,
    // 10450 at 200, 24950 at 229. The total for level 10 is the sum of the nine steps before it,
    // 50 * 45 = 2250.
    for (Row r : {Row{1, 50, 0}, Row{2, 100, 50}, Row{10, 500, 2250}, Row{199, 9950, 985050}, Row{200, 10450, 995000},
                  Row{229, 24950, 1305300}, Row{230, 25450, 1316750}}) {
        EXPECT_EQ(f.db->GetLevelExp(r.level), r.exp) << r.level;
        EXPECT_EQ(f.db->GetLevelExpTotal(r.level), r.total) << r.level;
    }
    struct Total {
        int total, level;
    };
    // Reaching a level's total is enough: 49 is level 1 and 50 is level 2. The result stays within
    // 1 and 229, so a negative total gives 1 and even the total listed for level 230 gives 229.
    for (Total t : {Total{0, 1}, Total{49, 1}, Total{50, 2}, Total{1305300, 229}, Total{1316749, 229},
                    Total{1316750, 229}, Total{2000000000, 229}, Total{-5, 1}}) {
        EXPECT_EQ(f.db->GetLevel(t.total), t.level) << t.total;
    }
}

TEST(HDDatabase, Lookups) {
    DatabaseFixture f;
    BuildingType bt(3, "X", "", 1, 1, 3, 0, "1,2,4");
    // The list allows 1, 2 and 4 buildings at hall levels 1, 2 and 3. The answer is the first
    // level that allows more than `count`: with 3 built that is level 3, and with 4 none, hence
    // -1.
    for (auto [count, level] : {std::pair{0, 1}, {1, 2}, {3, 3}, {4, -1}}) EXPECT_EQ(bt.GetMoreBuildTownLevel(count), level);
    // The root of 10 is 3.16, cut to 3.
    EXPECT_EQ(BuildingDef(1, 0, 0, 0, 10, 1).RewardExp, 3);
    EXPECT_EQ(BuildingDef(1, 0, 0, 0, 0, 1).RewardExp, 0);
    // Levels count from 1, so level 0 has no definition, and neither has the level after the last.
    EXPECT_EQ(f.db->GetBuildingDef(0, 0), nullptr);
    auto& hall = *f.db->Buildings[0];
    EXPECT_EQ(hall.GetDefine(static_cast<int>(hall.Defs.size()) + 1), nullptr);
    EXPECT_EQ(f.db->GetBuildingType(18), nullptr);
    EXPECT_EQ(f.db->GetArmyType(2), nullptr);
    EXPECT_EQ(f.db->GetArmyType(0)->TrainingTime, 10);
    EXPECT_EQ(f.db->GetArmyType(0)->Defs.size(), 19u);
    EXPECT_EQ(f.db->GetArmyDef(0, 2)->ResearchTime, 21600);
    EXPECT_EQ(HDDatabase::GetPayTypeIcon(PayType::Card), "Cards/verde111");
    EXPECT_EQ(HDDatabase::GetPayTypeIcon(PayType::None), "");
    ASSERT_EQ(f.db->GetInAppItemCount(), 5);
    EXPECT_EQ(f.db->GetInAppGoldItem(4)->Gem, 14000);
    EXPECT_EQ(f.db->GetInAppGoldItem(4)->Price, "300");
    EXPECT_EQ(f.db->GetInAppItem(0)->Type, 1);
    EXPECT_NE(f.db->GetInAppItem(0)->Name, "ExilirPack1");
}
