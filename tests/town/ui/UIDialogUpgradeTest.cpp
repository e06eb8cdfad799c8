/*
 * Covers the building info dialog and the upgrade dialog: which bars and lines they show for a
 * building type, how an instant upgrade is priced, and what the two upgrade buttons do. The tests
 * place buildings, adjust their definitions or the gems, show a dialog for one building and call
 * its button handlers directly. Show fills in texts and bars at once, so those can be read without
 * a step, while closing and message boxes take frames. Paid instant upgrades also depend on a
 * pending request that outlasts the dialog.
 */
#include "../TownSceneRig.h"

#include "model/state/PaidRequests.h"
#include "platform/ui/Image.h"
#include "town/HDDatabase.h"
#include "town/ui/UIDialogInfo.h"
#include "town/ui/UIDialogUpgradeAsk.h"

using HX::Building;
using HX::UIDialogInfo;
using HX::UIDialogUpgradeAsk;

namespace {

// Turns a row of bars into on/off states, so one comparison checks both which bars show and how
// many there are.
std::vector<bool> Shown(const std::vector<HX::ProgressInfo>& bars) {
    std::vector<bool> out;
    for (const auto& bar : bars) out.push_back(bar.gameObject->ActiveSelf());
    return out;
}

}  // namespace

TEST(UIDialogInfo, BarsAndTheTowerLinesFollowTheType) {
    TownSceneRig town("<item/>");
    town.Started();
    Building* cannon = town.Place(10, 1, 8, 8);
    Building* wall = town.Place(2, 1, 14, 8);
    // Stays open to the end of the test, which works because nothing here needs a step.
    engine::World::Scope scope(town.world);
    cannon->def->Range = 7.5f;
    auto& info = *UIDialogInfo::instance();
    UIDialogInfo::Show(*cannon);
    EXPECT_EQ(info.Range->Text(), town.data->TranslateText("Range") + "7.5");
    EXPECT_EQ(info.TargetType->Text(), town.data->TranslateText("Target") + town.data->TranslateText("Ground"));
    EXPECT_TRUE(info.Range->GetEntity().ActiveSelf());
    EXPECT_EQ(Shown(info.progresses), (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(info.textLevel->Text(), "Level 1");
    cannon->def->Range = 10.0f;
    UIDialogInfo::Show(*cannon);
    // A whole number is printed without decimals, while 7.5 above keeps its fraction.
    EXPECT_EQ(info.Range->Text(), town.data->TranslateText("Range") + "10");
    UIDialogInfo::Show(*wall);
    // The same dialog instance showed the cannon just before, so the tower lines have to be
    // switched off again for a wall.
    EXPECT_FALSE(info.Range->GetEntity().ActiveSelf());
    EXPECT_EQ(Shown(info.progresses), (std::vector<bool>{true, false, false, false, false, false}));
    auto& ask = *UIDialogUpgradeAsk::instance();
    UIDialogUpgradeAsk::Show(*wall);
    EXPECT_EQ(Shown(ask.progresses), (std::vector<bool>{true, false, false, false, false}));
}

TEST(UIDialogUpgradeAsk, TheInstantPriceIsWholeMinutesOfTheBuildTime) {
    struct Case {
        int buildTime;
        int gems;
        bool red;  // with 59 gems
    };
    // The prices fit (buildTime + 1) / 60 in whole numbers: 60 / 60 = 1, 59 / 60 = 0 and 3601 / 60
    // = 60. With 59 gems only the last is out of reach.
    for (Case c : {Case{59, 1, false}, Case{58, 0, false}, Case{3600, 60, true}}) {
        TownSceneRig town("<item/>");
        town.Started();
        // A high hall keeps the town hall requirement out of the way, so that gems alone decide.
        Building* hall = town.Place(0, 5, 20, 20);
        Building* mine = town.Place(3, 1, 8, 8);
        (void)hall;
        engine::World::Scope scope(town.world);
        mine->defNext->BuildTime = c.buildTime;
        town.S().Gem.ChangeTo(59);
        auto& ask = *UIDialogUpgradeAsk::instance();
        UIDialogUpgradeAsk::Show(*mine);
        EXPECT_EQ(ask.GemCount, c.gems) << c.buildTime;
        EXPECT_EQ(ask.PriceGem->Color() == engine::ui::colors::Red, c.red) << c.buildTime;
        ask.OnButtonInstant();
        if (c.gems == 0) {
            EXPECT_EQ(mine->Level, 1) << "a free instant upgrade does nothing";
            EXPECT_TRUE(town.Sent("SendGoldGems").empty());
        } else if (c.red) {
            EXPECT_EQ(mine->Level, 1);
            EXPECT_EQ(HX::UIDialogMessage::instance()->Message->Text(), town.data->TranslateText("NeedMoreGems"));
        } else {
            EXPECT_EQ(mine->Level, 2);
            EXPECT_EQ(town.S().Gem.Target(), 59 - c.gems);
            ASSERT_EQ(town.Sent("SendGoldGems").size(), 1u);
            EXPECT_FALSE(town.S().buildingSelected);
        }
    }
}

TEST(UIDialogUpgradeAsk, TheTownHallLevelComesFirst) {
    TownSceneRig town("<item/>");
    town.Started();
    town.Place(0, 2, 20, 20);
    Building* cannon = town.Place(10, 2, 8, 8);  // level 3 needs a hall of level 3
    {
        engine::World::Scope scope(town.world);
        auto& ask = *UIDialogUpgradeAsk::instance();
        UIDialogUpgradeAsk::Show(*cannon);
        // The hall is level 2 and the cannon's next level needs 3, so the note takes the place of
        // the normal panel.
        EXPECT_TRUE(ask.goNote->ActiveSelf());
        EXPECT_FALSE(ask.goNormal->ActiveSelf());
        EXPECT_EQ(ask.NoteInfo->Text(), "To upgrade this building, you first need\n Town Hall Level 3!");
        ask.OnButtonInstant();
        EXPECT_FALSE(HX::UIDialogMessage::IsShow()) << "the instant button refuses silently";
        ask.OnButtonOk();
    }
    // The box raised by the Ok button is shaped in the next frame, so a step comes before its
    // message is read.
    town.Step();
    EXPECT_EQ(town.BoxMessage(), town.data->TranslateText("requireResource"));
    EXPECT_EQ(cannon->Level, 2);
    EXPECT_FALSE(cannon->InUpgrade);
}

TEST(UIDialogUpgradeAsk, AnUpgradePaysStartsAndClearsTheSelection) {
    TownSceneRig town;
    town.Started();
    Building* mine = town.Place(3, 1, 8, 8);
    {
        engine::World::Scope scope(town.world);
        town.Town().BuildingSelect(mine);
    }
    town.Step();
    double elixir = town.S().Elixir.Target();
    {
        engine::World::Scope scope(town.world);
        UIDialogUpgradeAsk::Show(*mine);
    }
    town.Step();
    // Unlike the message box, this dialog sets the modal flag while it is open; it has to be
    // cleared once the dialog has closed.
    EXPECT_TRUE(town.S().isModalShow);
    {
        engine::World::Scope scope(town.world);
        UIDialogUpgradeAsk::instance()->OnButtonOk();
    }
    town.StepFor(0.4f);
    EXPECT_TRUE(mine->InUpgrade);
    EXPECT_EQ(town.S().Elixir.Target(), elixir - 300);
    EXPECT_FALSE(town.S().buildingSelected);
    EXPECT_FALSE(town.S().isModalShow);
    engine::World::Scope scope(town.world);
    EXPECT_FALSE(UIDialogUpgradeAsk::instance()->GetEntity().ActiveSelf());
}

// A second press while the dialog fades out pays nothing; the next instant upgrade waits for the
// server's answer to the last one, or for its time-out, after which it pays again.
TEST(UIDialogUpgradeAsk, AnInstantUpgradePaysOncePerPressUntilItsReplyOrItsTimeOut) {
    TownSceneRig town("<item/>");
    town.Started();
    town.Place(0, 5, 20, 20);
    Building* mine = town.Place(3, 1, 8, 8);
    // Also a building of type 3, so both upgrades cost the same and the gem totals below are easy
    // to follow.
    Building* camp = town.Place(3, 1, 14, 8);
    // Passing the world lets the instance be fetched without an open scope.
    auto& ask = *UIDialogUpgradeAsk::instance(town.world);
    {
        engine::World::Scope scope(town.world);
        mine->defNext->BuildTime = 600;  // 10 gems
        camp->defNext->BuildTime = 600;
        town.S().Gem.ChangeTo(500);
        UIDialogUpgradeAsk::Show(*mine);
        ask.OnButtonInstant();
    }
    // Too short for the dialog to finish closing, so the next press reaches it while it is on its
    // way out.
    town.StepFor(0.1f);
    {
        engine::World::Scope scope(town.world);
        ask.OnButtonInstant();
    }
    EXPECT_EQ(mine->Level, 2);
    EXPECT_EQ(town.S().Gem.Target(), 490);
    EXPECT_EQ(town.Sent("SendGoldGems").size(), 1u);

    // Lets the dialog close fully before it is opened for the other building.
    town.StepFor(0.5f);
    {
        engine::World::Scope scope(town.world);
        UIDialogUpgradeAsk::Show(*camp);
        ask.OnButtonInstant();  // the first has no answer yet
    }
    EXPECT_EQ(camp->Level, 1);
    EXPECT_EQ(town.Sent("SendGoldGems").size(), 1u);
    // Waits out the unanswered request. The log line shows that it was dropped, which frees the
    // way for the next payment.
    town.StepFor(static_cast<float>(PaidRequests::kTimeoutSeconds), 0.25f);
    EXPECT_TRUE(town.Logged("instant upgrade: given up"));
    {
        engine::World::Scope scope(town.world);
        UIDialogUpgradeAsk::Show(*camp);
        ask.OnButtonInstant();
    }
    EXPECT_EQ(camp->Level, 2);
    // Two payments of 10 gems out of 500; the presses in between cost nothing.
    EXPECT_EQ(town.S().Gem.Target(), 480);
    EXPECT_EQ(town.Sent("SendGoldGems").size(), 2u);
}
