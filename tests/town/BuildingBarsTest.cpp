/*
 * Checks the texts and fill shares that a building writes into the widgets of an info row, and the
 * price texts of a level definition. Each test swaps in hand-made level values, calls a fill or
 * price method inside a Scope of the town's World, and reads the same widgets back.
 */
#include "TownFixture.h"

#include "town/ui/ProgressInfo.h"

using namespace HX;

namespace {

struct Bar {
    explicit Bar(engine::World& world) {
        engine::World::Scope scope(world);
        auto& root = world.CreateEntity("Bar");
        info.gameObject = &root;
        info.imageIcon = &world.CreateEntity("Icon", &root.GetTransform()).AddComponent<engine::ui::Image>();
        info.textInfo = &world.CreateEntity("Text", &root.GetTransform()).AddComponent<engine::ui::Label>();
        info.imageMiddle = &world.CreateEntity("Middle", &root.GetTransform()).AddComponent<engine::ui::Image>();
        info.imageFront = &world.CreateEntity("Front", &root.GetTransform()).AddComponent<engine::ui::Image>();
    }
    std::string Text() const { return info.textInfo->Text(); }
    ProgressInfo info;
};

// Arguments not taken here, such as the prices, stay 0; slot 0 of Capacity is the gold one.
std::shared_ptr<BuildingDef> Def(int hp, float atkSpeed, int gold, float rate) {
    auto d = std::make_shared<BuildingDef>(hp, 0, 0, 0, 0, 1);
    d->AttackSpeed = atkSpeed;
    d->Capacity[0] = gold;
    d->ProductionRate = rate;
    return d;
}

}  // namespace

TEST(BuildingBars, CurrentLevel) {
    TownFixture town;
    Building* b = town.Place(5, 1, 0, 0);
    b->def = Def(400, 1.5f, 5000, 0.25f);
    b->defLast = Def(1000, 1.0f, 5000, 0.5f);
    b->Capacity[0] = 1234.6f;
    Bar bar(town.world);
    engine::World::Scope scope(town.world);
    b->UIFillProgress(bar.info, BDInfo::CapacityGold);
    // The text rounds 1234.6 to the nearest whole number, while the fill uses the exact amount:
    // 1234.6 / 5000 = 0.2469.
    EXPECT_EQ(bar.Text(), "Capacity: 1,235/5,000");
    EXPECT_NEAR(bar.info.imageFront->FillAmount(), 0.247f, 0.001f);
    EXPECT_EQ(bar.info.imageMiddle->FillAmount(), 0.0f);
    EXPECT_EQ(bar.info.imageIcon->SpriteName(), "UIP_Item_GoldCoin");
    b->UIFillProgress(bar.info, BDInfo::ProductionRate);
    // The rate is per second and the text per hour: 0.25 * 3600 = 900.
    EXPECT_EQ(bar.Text(), "Production: 900 per Hour");
    b->def->Capacity[0] = 0;  // a divisor of 0 shows an empty bar
    b->UIFillProgress(bar.info, BDInfo::CapacityGold);
    EXPECT_EQ(bar.info.imageFront->FillAmount(), 0.0f);
    b->def->DamagePerShot = 0;
    b->UIFillProgress(bar.info, BDInfo::HeroesCapacity);
    EXPECT_EQ(bar.info.imageFront->FillAmount(), 0.0f);
    // A marker text shows that BDInfo::None leaves the label as it was.
    bar.info.textInfo->SetText("kept");
    b->UIFillProgress(bar.info, BDInfo::None);
    EXPECT_EQ(bar.Text(), "kept");
}

TEST(BuildingBars, StepToTheNextLevel) {
    TownFixture town;
    Building* b = town.Place(10, 1, 0, 0);
    b->def = Def(400, 1.5f, 0, 0);
    b->defNext = Def(500, 1.2f, 0, 0);
    b->defLast = Def(1000, 1.0f, 0, 0);
    Bar bar(town.world);
    engine::World::Scope scope(town.world);
    b->UIFillProgressWithNext(bar.info, BDInfo::HitPoint);
    // Both bars are measured against the last level's 1000: the front shows 400 / 1000, the middle
    // the next level's 500 / 1000.
    EXPECT_EQ(bar.Text(), "Hitpoints: 400+100");
    EXPECT_FLOAT_EQ(bar.info.imageMiddle->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(bar.info.imageFront->FillAmount(), 0.4f);
    b->UIFillProgressWithNext(bar.info, BDInfo::AtkSpeed);
    // A shorter attack interval is better, so the division is turned round: 1.0 / 1.5 = 0.667 now
    // and 1.0 / 1.2 = 0.833 next. The text rounds 1.5 to 2 and 1.2 to 1.
    EXPECT_EQ(bar.Text(), "Attack speed: 2->1");
    EXPECT_NEAR(bar.info.imageMiddle->FillAmount(), 0.833f, 0.001f);
    EXPECT_NEAR(bar.info.imageFront->FillAmount(), 0.667f, 0.001f);
}

TEST(BuildingDef, PriceTextsTestTheFirstNonZeroPrice) {
    TownFixture town;
    Bar bar(town.world);
    engine::World::Scope scope(town.world);
    SceneTown::Statics().Elixir.Init(HXNumber::IncType::VALUE, 0, 1e6, 1500);
    // Gold costs 0, so elixir is the first price that counts; the 9 gems behind it change neither
    // icon nor text.
    BuildingDef elixir(1, 0, 1500, 9, 0, 1);
    elixir.PriceInfoApply(bar.info.imageIcon.Get(), bar.info.textInfo.Get());
    EXPECT_EQ(bar.info.imageIcon->SpriteName(), "Elixir");
    EXPECT_EQ(bar.Text(), "1500");
    // Holding exactly the price is enough, and the check rewrites the label with digit grouping.
    EXPECT_TRUE(elixir.PriceInfoCheck(bar.info.textInfo.Get()));
    EXPECT_EQ(bar.Text(), "1,500");
    EXPECT_EQ(bar.info.textInfo->Color(), engine::ui::colors::White);
    BuildingDef dear(1, 0, 1501, 0, 0, 1);
    EXPECT_FALSE(dear.PriceInfoCheck(bar.info.textInfo.Get()));
    EXPECT_EQ(bar.info.textInfo->Color(), engine::ui::colors::Red);
    BuildingDef free(1, 0, 0, 0, 0, 1);
    bar.info.textInfo->SetText("kept");
    free.PriceInfoApply(bar.info.imageIcon.Get(), bar.info.textInfo.Get());
    // With no price at all the check returns false and, like the apply call, does not touch the
    // label.
    EXPECT_FALSE(free.PriceInfoCheck(bar.info.textInfo.Get()));
    EXPECT_EQ(bar.Text(), "kept");
}
