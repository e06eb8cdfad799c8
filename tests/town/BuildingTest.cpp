/*
 * Follows a building through paying, upgrading, producing, joining walls, landing and being
 * destroyed, in a small town that each test makes anew. The tests place buildings, set the
 * currency counters, call the building inside a Scope of the town's World, and then read back
 * counter targets, recorded messages and the building's own fields. Upgrades and production
 * advance with the stepped time, so the order of steps and calls decides what a check sees.
 */
#include "TownFixture.h"

using namespace HX;

namespace {

// A level definition with just these prices.
BuildingDef Prices(int gold, int elixir, int gem) { return BuildingDef(100, gold, elixir, gem, 0, 1); }

// Starts the three counters from known amounts, with 0 to 1e6 as their range, so that a payment or
// refund can be checked as an exact difference.
void SetCounters(TownFixture& town, double gold, double elixir, double gem) {
    engine::World::Scope scope(town.world);
    auto& s = SceneTown::Statics();
    s.Gold.Init(HXNumber::IncType::VALUE, 0, 1e6, gold);
    s.Elixir.Init(HXNumber::IncType::VALUE, 0, 1e6, elixir);
    s.Gem.Init(HXNumber::IncType::VALUE, 0, 1e6, gem);
}

}  // namespace

TEST(Building, PaysAllOrNothingAndReportsOnlyGems) {
    struct Case {
        const char* name;
        double gold, elixir, gem;
        PayType result;
    };
    // The price is 5 gold, 7 elixir and 3 gems. When both gold and gems are short, the result
    // names gold. A refusal must leave all three counters unchanged, including those that held
    // enough.
    const Case cases[] = {
        {"enough of all", 10, 10, 10, PayType::None},
        {"short elixir", 10, 6, 10, PayType::Elixir},
        {"short gold and gems", 4, 10, 2, PayType::Gold},
        {"short gems", 10, 10, 2, PayType::Gem},
    };
    for (const auto& c : cases) {
        TownFixture town;
        Building* b = town.Place(17, 1, 0, 0);
        town.Place(0, 5, 30, 30);  // storage for what is left
        SetCounters(town, c.gold, c.elixir, c.gem);
        BuildingDef price = Prices(5, 7, 3);
        engine::World::Scope scope(town.world);
        EXPECT_EQ(b->PayforBuild(&price), c.result) << c.name;
        bool paid = c.result == PayType::None;
        EXPECT_EQ(town.S().Gold.Target(), paid ? c.gold - 5 : c.gold) << c.name;
        EXPECT_EQ(town.S().Elixir.Target(), paid ? c.elixir - 7 : c.elixir) << c.name;
        EXPECT_EQ(town.S().Gem.Target(), paid ? c.gem - 3 : c.gem) << c.name;
        auto reports = town.Sent("SendGoldGems");
        ASSERT_EQ(reports.size(), paid ? 1u : 0u) << c.name;
        if (paid) {
            // The 5 gold spent do not appear in the report: its first argument stays 0 and the
            // second carries the change in gems.
            EXPECT_EQ(reports[0].Args, (std::vector<std::string>{"0", "-3"}));
        }
    }
}

TEST(Building, RefundGivesBackHalfOfEachPrice) {
    TownFixture town;
    Building* b = town.Place(17, 1, 0, 0);
    SetCounters(town, 0, 0, 0);
    BuildingDef price = Prices(5, 7, 3);
    engine::World::Scope scope(town.world);
    b->RefundBuild(&price);
    // Halves are cut to whole numbers: 5 gives 2, 7 gives 3 and 3 gives 1. The report again
    // carries just the gem change, now positive.
    EXPECT_EQ(town.S().Gold.Target(), 2);
    EXPECT_EQ(town.S().Elixir.Target(), 3);
    EXPECT_EQ(town.S().Gem.Target(), 1);
    ASSERT_EQ(town.Sent("SendGoldGems").size(), 1u);
    EXPECT_EQ(town.Sent("SendGoldGems")[0].Args, (std::vector<std::string>{"0", "1"}));
}

TEST(Building, UpgradeRunsItsTimerAndCompletesOnATap) {
    TownFixture town("<item/>");  // an empty own town, not new
    town.Step();
    Building* cannon = town.Place(10, 1, 0, 0);
    town.Place(0, 5, 30, 30);
    SetCounters(town, 5000, 5000, 50);
    {
        engine::World::Scope scope(town.world);
        ASSERT_TRUE(cannon->Upgrade());  // 1000 gold, 900 s
        EXPECT_EQ(town.S().Gold.Target(), 4000);
        EXPECT_FALSE(cannon->Upgrade());  // already upgrading
    }
    // One gem for each minute left: 900 / 60 = 15.
    EXPECT_EQ(cannon->GetFinishGemCount(), 15);
    // The two steps stop on either side of the 900 s: about one second is left after the first,
    // and the second passes the end.
    town.Step(899.0f);
    EXPECT_FALSE(cannon->UpgradeCompleted);
    town.Step(2.0f);
    EXPECT_TRUE(cannon->UpgradeCompleted);
    engine::World::Scope scope(town.world);
    // The timer's end just sets UpgradeCompleted. The new level and the experience come with this
    // call, which also ends the upgrade state.
    EXPECT_TRUE(cannon->HasCompletedWork());
    EXPECT_EQ(cannon->Level, 2);
    EXPECT_EQ(town.S().ExpTotal, 30);  // the truncated root of 900 s
    EXPECT_FALSE(cannon->InUpgrade);
}

TEST(Building, UpgradeRefusedNamesTheMissingCurrency) {
    TownFixture town("<item/>");
    town.Step();
    Building* cannon = town.Place(10, 1, 0, 0);
    // Elixir and gems are plentiful, so the 10 gold against a price of 1000 are the one reason to
    // refuse.
    SetCounters(town, 10, 5000, 50);
    {
        engine::World::Scope scope(town.world);
        EXPECT_FALSE(cannon->Upgrade());
    }
    town.Step();
    EXPECT_TRUE(HX::UIDialogMessage::IsShow() || town.box->Initialized);
    EXPECT_EQ(town.box->Message->Text(), "Not enough gold!");
    EXPECT_FALSE(cannon->InUpgrade);
    Building* top = town.Place(17, 1, 4, 4);  // a decoration has one level
    engine::World::Scope scope(town.world);
    EXPECT_FALSE(top->Upgrade());
}

TEST(Building, FinishPriceInGems) {
    TownFixture town;
    Building* b = town.Place(17, 1, 0, 0);
    b->InUpgrade = true;
    // A started minute costs a whole gem: 0.5 s costs 1, exactly 60 s still 1, and 119.5 s already
    // 2.
    for (auto [left, gems] : {std::pair{0.5f, 1}, {59.9f, 1}, {60.0f, 1}, {119.5f, 2}, {3600.0f, 60}}) {
        b->UpgradeTimeLeft = left;
        EXPECT_EQ(b->GetFinishGemCount(), gems) << left;
    }
    // A completed upgrade costs nothing to finish, even though InUpgrade is still set and 3600 s
    // remain in the field.
    b->UpgradeCompleted = true;
    EXPECT_EQ(b->GetFinishGemCount(), 0);
}

TEST(Building, ProductionFillsToItsCapAndIsCollected) {
    TownFixture town("<item/>");
    town.Step();
    Building* mine = town.Place(3, 1, 0, 0);
    town.Place(5, 1, 10, 10);  // a gold storage of 1,500
    engine::World::Scope outer(town.world);
    // 0.5 a second up to 100.
    mine->def = std::make_shared<BuildingDef>(*mine->def);
    // These values go into a copy of the level, so the definition the building got from its type
    // keeps its own.
    mine->def->ProductionRate = 0.5f;
    mine->def->Capacity[0] = 100;
    town.S().Gold.Init(HXNumber::IncType::VALUE, 0, 1e6, 0);
    // At 0.5 a second, 19.9 s give 9.95 and the next 0.2 s bring it to 10.05; the building becomes
    // collectable between the two.
    town.StepFor(19.9f, 0.1f);
    EXPECT_FALSE(mine->Collectable);
    town.StepFor(0.2f, 0.1f);
    EXPECT_TRUE(mine->Collectable);
    EXPECT_TRUE(mine->uiInfo->groupCollect->GetEntity().ActiveSelf());
    // 500 s would add 250, but the amount stops at the cap of 100, and the red dialog marks a full
    // building.
    town.Step(500.0f);
    EXPECT_FLOAT_EQ(mine->Production, 100.0f);
    EXPECT_EQ(mine->uiInfo->CollectDialog->Color(), engine::ui::colors::Red);
    EXPECT_TRUE(mine->HasCompletedWork());
    EXPECT_EQ(mine->Production, 0.0f);
    EXPECT_EQ(town.S().Gold.Target(), 100.0);
    // Under upgrade nothing is produced; in a conquest nothing either.
    mine->InUpgrade = true;
    // The time left is far more than the 100 s step, so the upgrade cannot end midway and let
    // production start again.
    mine->UpgradeTimeLeft = 1e6f;
    town.Step(100.0f);
    EXPECT_EQ(mine->Production, 0.0f);
    mine->InUpgrade = false;
    // The upgrade is switched off first, so that conquest mode alone has to stop the 50 that 100 s
    // would yield.
    town.data->ConquestMode = true;
    town.Step(100.0f);
    EXPECT_EQ(mine->Production, 0.0f);
}

TEST(Building, CollectedCardsOpenTheTowerChest) {
    TownFixture town("<item/>");
    town.Step();
    Building* cards = town.Place(11, 1, 0, 0);
    engine::World::Scope scope(town.world);
    town.data->ChestTower = std::make_shared<Zentrik::Common::GameLogic::ChestItem>();
    // Collecting cards leads on to the chest scene, so an empty one is registered under that name.
    town.world.GetScenes().RegisterScene("ChestOpen", [](engine::World&) {});
    cards->Production = 12.7f;
    cards->Collect();
    // Just whole cards count: 12.7 becomes 12.
    EXPECT_EQ(town.data->ChestTower->Base.CardValue, 12);
    EXPECT_EQ(town.data->ChestOpening, town.data->ChestTower);
    EXPECT_EQ(town.data->PreviousScene.value_or(""), "BuildCity");
}

TEST(Building, WallsJoinTowardsTheirNeighbours) {
    TownFixture town;
    Building* a = town.Place(2, 1, 5, 5);
    Building* b = town.Place(2, 1, 6, 5);
    Building* c = town.Place(2, 1, 7, 5);
    // A wall shows the link on its increasing side, so in a row of three the last one has none.
    // Lifting the middle wall must therefore clear its own link and also that of the wall before
    // it.
    EXPECT_TRUE(a->goXInc->ActiveSelf());
    EXPECT_TRUE(b->goXInc->ActiveSelf());
    EXPECT_FALSE(c->goXInc->ActiveSelf());
    EXPECT_FALSE(a->goZInc->ActiveSelf());
    engine::World::Scope scope(town.world);
    b->Land(false, false);
    EXPECT_FALSE(b->goXInc->ActiveSelf());
    EXPECT_FALSE(a->goXInc->ActiveSelf());
}

TEST(Building, LandingOnAnOccupiedPlaceGoesBack) {
    TownFixture town;
    Building* a = town.Place(17, 1, 5, 5);
    EXPECT_FALSE(a->Landable);  // its own cells hold it
    Building* b = town.Place(17, 1, 10, 10);
    engine::World::Scope scope(town.world);
    b->Land(false, false);
    // The 2 x 2 footprint at (6, 6) shares one cell with the building on (5, 5), which is enough
    // to refuse the place.
    b->Move(6, 6);
    EXPECT_FALSE(b->Landable);
    b->Land(true, false);
    EXPECT_TRUE(b->Landed);
    // The building returns to the place it was lifted from and counts as landed there.
    EXPECT_EQ(b->tilePos, glm::vec2(10, 10));
}

TEST(Building, HitTwiceInOneFrameIsRemovedAndReportedOnce) {
    TownFixture town;
    auto& neighbours = FakeTownNeighbours::Make(town.world);
    int& reported = neighbours.destroyedReported;
    {
        engine::World::Scope scope(town.world);
        // The fake has to be registered before the damage, or the destroyed buildings would not be
        // counted.
        TownNeighbours::Of(town.world).Conquest = neighbours;
        town.data->ConquestMode = true;
    }
    Building* cannon = town.Place(10, 1, 0, 0);
    Building* wall = town.Place(2, 1, 10, 10);
    {
        engine::World::Scope scope(town.world);
        wall->GetEntity().SetTag("Wall");
        // This leaves 1 health, so the next hit destroys the cannon and the one after it strikes a
        // building already deleted in the same frame.
        cannon->DealDamage(cannon->Health - 1);
        EXPECT_FALSE(cannon->IsDeleted());
        cannon->DealDamage(30);
        cannon->DealDamage(30);
        wall->DealDamage(100000);
        // The cannon counts once despite its two last hits, and the object tagged "Wall" does not
        // count at all.
        EXPECT_EQ(reported, 1);
        EXPECT_EQ(town.ground->GetBuildingCount(10), 0);
        EXPECT_EQ(town.ground->GetBuilding(0, 0), nullptr);
    }
    // The ground forgets the building at once, but the object itself lives until the next step, so
    // the handle can still be made from the pointer here.
    engine::Handle<Building> gone(cannon);
    town.Step();
    EXPECT_FALSE(gone);
}
