/*
 * Drives the building command bar through a whole town scene and checks which buttons it offers,
 * where they stand and what a press costs or changes. The helpers reach the bar's single instance,
 * select a building, press a button by index and step the town; the tests then read the bar, the
 * building, the currencies and the requests sent. A new selection shows on the bar only after a
 * step, so a test steps before it reads or presses buttons. The buttons depend on the building's
 * state, so the same index can mean different commands in different tests.
 */
#include "../TownSceneRig.h"

#include "platform/ui/Button.h"
#include "town/HDDatabase.h"
#include "town/HXWorkerManager.h"
#include "town/ui/UICommand.h"
#include "town/ui/UIDialogTraining.h"

using HX::Building;
using HX::CommandButton;
using HX::UICommand;

namespace {

// The scope covers only the lookup and ends on return. Fields can be read through the reference
// afterwards, but calls that need the current world have to open a scope of their own.
UICommand& Bar(TownSceneRig& town) {
    engine::World::Scope scope(town.world);
    return *UICommand::instance();
}

bool Shown(TownSceneRig& town) {
    engine::World::Scope scope(town.world);
    return UICommand::Visible();
}

std::vector<std::string> Titles(TownSceneRig& town) {
    std::vector<std::string> out;
    for (auto& b : Bar(town).Buttons) out.push_back(b->Title->Text());
    return out;
}

// Selects a building and lets the bar show for it.
void Select(TownSceneRig& town, Building* b) {
    {
        engine::World::Scope scope(town.world);
        // A null building clears the selection, which is how the tests take the bar down between
        // cases.
        town.Town().BuildingSelect(b);
    }
    town.Step();
}

// The click goes to the button's entity and the step after it lets a frame handle it, so the
// outcome can be read on return. at() throws when the bar has fewer buttons than the index asks
// for, so a wrong index fails the test instead of reading past the end.
void Press(TownSceneRig& town, std::size_t i) {
    engine::ui::PushClick(town.world, *Bar(town).Buttons.at(i)->go.Get());
    town.Step();
}

std::string T(TownSceneRig& town, std::string_view id) { return town.data->TranslateText(id); }

}  // namespace

TEST(UICommand, ButtonsFollowTheBuildingsState) {
    TownSceneRig town;
    town.Started();
    auto tr = [&](std::string_view id) { return T(town, id); };
    Building* statue = town.Place(17, 1, 8, 8);  // one level only
    Building* camp = town.Place(7, 3, 12, 8);    // the last level
    Building* mine = town.Place(3, 1, 8, 12);
    Building* done = town.Place(7, 1, 12, 12);
    Building* fresh = town.Place(4, 0, 16, 8);
    {
        engine::World::Scope scope(town.world);
        // An upgrade whose time has run out but which still counts as in progress: Info alone is
        // expected, with neither Upgrade nor the camp's training button.
        done->InUpgrade = done->UpgradeCompleted = true;
        // Level 0 with an upgrade running is a first construction, so there is no Info button and
        // Cancel takes index 0.
        fresh->InUpgrade = true;
        fresh->UpgradeTimeLeft = 30;
    }
    struct Case {
        Building* b;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {statue, {tr("Info")}},
        {camp, {tr("Info"), tr("Tranning")}},
        {mine, {tr("Info"), tr("Upgrade")}},
        {done, {tr("Info")}},
        {fresh, {tr("Cancel"), tr("FinishNow")}},
    };
    for (const Case& c : cases) {
        Select(town, c.b);
        EXPECT_TRUE(Shown(town)) << c.b->Type;
        EXPECT_EQ(Titles(town), c.titles) << c.b->Type;
        // Clearing the selection makes each case a fresh showing, not a switch from one building
        // to the next.
        Select(town, nullptr);
    }
    Select(town, mine);
    CommandButton& upgrade = *Bar(town).Buttons.at(1);
    // The button carries the cost of the level to be bought, here 300 elixir for level 2, while
    // the info line names the present level.
    EXPECT_EQ(upgrade.payType, HX::PayType::Elixir);
    EXPECT_EQ(upgrade.Price->Text(), "300");
    EXPECT_EQ(Bar(town).Info->Text(), tr("GoldMine") + "  Level 1");
    Select(town, nullptr);
    Select(town, fresh);
    EXPECT_EQ(Bar(town).Buttons.at(1)->BuyPrice, 1);  // under a minute left
}

TEST(UICommand, AnUpgradeFreeInEveryCurrencyShowsNoPrice) {
    TownSceneRig town;
    town.Started();
    Building* mine = town.Place(3, 1, 8, 8);
    {
        engine::World::Scope scope(town.world);
        auto next = mine->defNext;
        // The next level's definition is changed in place, so this has to come before the
        // selection that builds the button from it.
        next->BuildGoldPrice = next->BuildElixirPrice = next->BuildGemPrice = 0;
    }
    Select(town, mine);
    CommandButton& upgrade = *Bar(town).Buttons.at(1);
    EXPECT_EQ(upgrade.payType, HX::PayType::None);
    EXPECT_EQ(upgrade.Price->Text(), "");
    EXPECT_FALSE(upgrade.PriceIcon->GetEntity().ActiveSelf());
}

TEST(UICommand, ButtonsStandCentredAndTheBarSlidesUp) {
    TownSceneRig town;
    town.Started();
    struct Case {
        Building* b;
        std::vector<float> xs;
    };
    Building* statue = town.Place(17, 1, 8, 8);
    Building* mine = town.Place(3, 1, 8, 12);
    Building* camp = town.Place(7, 1, 12, 12);
    // Buttons stand 120 units apart and centred on zero, so x = (i - (n - 1) / 2) * 120: one
    // button is at 0, two are at -60 and 60, three at -120, 0 and 120.
    for (const Case& c : {Case{statue, {0}}, Case{mine, {-60, 60}}, Case{camp, {-120, 0, 120}}}) {
        Select(town, c.b);
        EXPECT_FLOAT_EQ(engine::ui::RectOf(Bar(town).GetEntity()).AnchoredPosition().y, -250.0f) << "it starts below the screen";
        // Long enough for the slide to end, so the bar's y can be compared with its exact resting
        // value of 0.
        town.StepFor(0.6f);
        ASSERT_EQ(Bar(town).Buttons.size(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            glm::vec3 p = Bar(town).Buttons[i]->go->GetTransform().LocalPosition();
            EXPECT_FLOAT_EQ(p.x, c.xs[i]);
            EXPECT_FLOAT_EQ(p.y, 80.0f);
        }
        EXPECT_FLOAT_EQ(engine::ui::RectOf(Bar(town).GetEntity()).AnchoredPosition().y, 0.0f);
        Select(town, nullptr);
        town.StepFor(0.3f);
        EXPECT_FLOAT_EQ(engine::ui::RectOf(Bar(town).GetEntity()).AnchoredPosition().y, -250.0f);
    }
}

TEST(UICommand, FinishNowNeedsTheGemsAndReportsThem) {
    // The two runs lie on either side of the price: five gems finish the upgrade, four are
    // refused.
    for (int extra : {0, -1}) {
        TownSceneRig town;
        town.Started();
        Building* mine = town.Place(3, 1, 8, 8);
        int gems = 0;
        {
            engine::World::Scope scope(town.world);
            mine->Upgrade();
            // A started minute counts whole, so 299.5 s costs five gems. The few frames before the
            // press cannot bring the time down to the four gem price, which keeps the exact amount
            // set below valid.
            mine->UpgradeTimeLeft = 299.5f;  // five minutes, for the frames until the press
            gems = mine->GetFinishGemCount();
            town.S().Gem.ChangeTo(gems + extra);
        }
        ASSERT_EQ(gems, 5);
        Select(town, mine);
        Press(town, 2);  // Info, Cancel, FinishNow
        if (extra == 0) {
            EXPECT_TRUE(mine->UpgradeCompleted);
            EXPECT_EQ(town.S().Gem.Target(), 0);
            ASSERT_EQ(town.Sent("SendGoldGems").size(), 1u);
            town.Step();  // the selection stays: the bar comes back for the finished upgrade
            EXPECT_EQ(Titles(town), std::vector<std::string>{T(town, "Info")});
        } else {
            // A refused press changes nothing: the upgrade goes on and no gem request is sent.
            EXPECT_FALSE(mine->UpgradeCompleted);
            EXPECT_EQ(town.BoxMessage(), T(town, "NeedMoreGemToDo"));
            EXPECT_TRUE(town.Sent("SendGoldGems").empty());
        }
    }
}

TEST(UICommand, InfoAndUpgradeWaitForTheTutorialButTrainingDoesNot) {
    // At this tutorial step the player is being led to training, so the other commands are held
    // back.
    TownSceneRig town("New", 3);
    town.Started();
    Building* camp = town.Place(7, 1, 8, 8);
    Select(town, camp);
    Press(town, 0);  // Info
    // The bar still being up is how the test sees that the press had no effect; the Training press
    // below does take it down.
    EXPECT_TRUE(Shown(town));
    Press(town, 1);  // Upgrade
    EXPECT_TRUE(Shown(town));
    // The guiding hand is parented to the button it points at, so its parent tells which command
    // the tutorial wants.
    EXPECT_EQ(town.Town().Hand->GetTransform().Parent(), &Bar(town).Buttons.at(2)->go->GetTransform());
    Press(town, 2);  // Training
    EXPECT_FALSE(Shown(town));
    engine::World::Scope scope(town.world);
    EXPECT_TRUE(HX::UIDialogTraining::instance()->GetEntity().ActiveSelf());
}

TEST(UICommand, CancellingAnUpgradeAsksAndAFirstConstructionGoes) {
    TownSceneRig town;
    town.Started();
    Building* fresh = town.Place(4, 0, 16, 8);
    {
        engine::World::Scope scope(town.world);
        fresh->Upgrade();
    }
    Select(town, fresh);
    Press(town, 0);
    EXPECT_EQ(town.BoxMessage(), T(town, "CancelUpgradeInfo"));
    town.CloseBox(1);  // No
    EXPECT_TRUE(fresh->InUpgrade);
    // A No leaves the construction and the selection as they were, so the same button can ask
    // again.
    Press(town, 0);
    // Result 0 is the confirming answer. A first construction has no earlier level to return to,
    // so the building leaves the ground and the selection is cleared too.
    town.CloseBox(0);
    EXPECT_EQ(town.Ground().GetBuildingCount(4), 0);
    EXPECT_FALSE(town.S().buildingSelected);
}

// A building short of its second currency must not stand for free: it stays pending.
TEST(UICommand, CreatePaysBeforeItLands) {
    TownSceneRig town;
    town.Started();
    Building* statue = nullptr;
    {
        engine::World::Scope scope(town.world);
        auto def = HX::HDDatabase::instance()->GetBuildingDef(17, 1);
        def->BuildGoldPrice = 100;
        def->BuildGemPrice = 10;
        // One gem short of the price while the gold suffices, so the outcome depends on the second
        // currency.
        town.S().Gem.ChangeTo(9);
        statue = town.Ground().BuildingAdd(17, 1);
        statue->Move(8, 8);
        // Landable has to be worked out for the new position before the building is offered for
        // confirmation.
        statue->CheckLandable();
        town.Town().BuildingSelect(statue);
    }
    town.Step();
    double gold = town.S().Gold.Target();
    std::size_t saves = town.Sent("SendSaveBuildTown").size();
    Press(town, 0);  // Ok
    EXPECT_EQ(town.BoxMessage(), T(town, "InsufficientGem"));
    EXPECT_FALSE(statue->OnceLanded);
    EXPECT_EQ(town.S().buildingSelected.Get(), statue);
    // The gold is untouched although there was enough of it, so both prices have to be checked
    // before either is paid.
    EXPECT_EQ(town.S().Gold.Target(), gold);
    EXPECT_EQ(town.Sent("SendSaveBuildTown").size(), saves);
    town.CloseBox();
    EXPECT_EQ(Titles(town), (std::vector<std::string>{"Ok", T(town, "Cancel")}));
    {
        engine::World::Scope scope(town.world);
        town.S().Gem.ChangeTo(10);
    }
    Press(town, 0);
    EXPECT_TRUE(statue->OnceLanded);
    EXPECT_EQ(town.S().Gold.Target(), gold - 100);
    EXPECT_EQ(town.S().Gem.Target(), 0);
    EXPECT_GT(town.Sent("SendSaveBuildTown").size(), saves);
}

TEST(UICommand, AWorkerHouseThatCannotLandAddsNoWorkers) {
    TownSceneRig town;
    town.Started();
    Building* house = nullptr;
    Building* hall = town.Ground().BuildingsOf(0).front().Get();
    {
        engine::World::Scope scope(town.world);
        house = town.Ground().BuildingAdd(1, 1);
        house->Move(glm::vec3(hall->GetTransform().Position()));  // on the hall
        house->CheckLandable();
        town.Town().BuildingSelect(house);
    }
    town.Step();
    ASSERT_FALSE(house->Landable);
    // Opens its own scope because it is called between steps, where no world is current.
    auto workers = [&] {
        engine::World::Scope scope(town.world);
        return HX::HXWorkerManager::instance()->Workers.size();
    };
    std::size_t before = workers();
    std::size_t saves = town.Sent("SendSaveBuildTown").size();
    Press(town, 0);
    EXPECT_EQ(workers(), before);
    EXPECT_EQ(town.Sent("SendSaveBuildTown").size(), saves);
    EXPECT_FALSE(house->OnceLanded);
    {
        // A new position needs a new check, or the next press would still go by the refusal on the
        // hall.
        engine::World::Scope scope(town.world);
        house->Move(20, 30);
        house->CheckLandable();
    }
    Press(town, 0);
    EXPECT_TRUE(house->OnceLanded);
    // One house brings two workers, and only when it lands.
    EXPECT_EQ(workers(), before + 2);
}

TEST(UICommand, AConfirmedWallOffersTheNextOneInLine) {
    TownSceneRig town;
    town.Started();
    Building* first = town.Place(2, 1, 10, 10);
    Building* wall = nullptr;
    {
        engine::World::Scope scope(town.world);
        wall = town.Ground().BuildingAdd(2, 1);
        wall->Move(10, 11);  // north of the first
        wall->CheckLandable();
        town.Town().BuildingSelect(wall);
    }
    town.Step();
    Press(town, 0);
    Building* next = town.S().buildingSelected.Get();
    // The pointer is read below, so a missing next wall has to stop the test here.
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, wall);
    EXPECT_NE(next, first);
    EXPECT_EQ(next->Type, 2);
    // The next wall carries on the line of the two before it: (10, 10), (10, 11), then (10, 12).
    EXPECT_EQ(next->tilePos, glm::vec2(10.0f, 12.0f));
    EXPECT_FALSE(next->OnceLanded);
    town.Step();
    EXPECT_EQ(Titles(town), (std::vector<std::string>{"Ok", T(town, "Cancel")}));
    // Without the gold for another wall the line stops.
    {
        engine::World::Scope scope(town.world);
        town.S().Gold.ChangeTo(50);
    }
    Press(town, 0);
    EXPECT_FALSE(town.S().buildingSelected);
    // The third wall stays, and a count of three shows that no fourth was added.
    EXPECT_EQ(town.Ground().GetBuildingCount(2), 3);
}
