/*
 * Exercises the message box: a caption string becomes a row of buttons, and a press or the Escape
 * key hands one result to the callback. The box takes shape on the frame after it is shown, so the
 * tests step before they read captions or press. Results gather in one list shared by the tests,
 * so a test that reads it has to clear it first. The last test reaches the box through the scene's
 * delete command.
 */
#include "../TownFixture.h"

using namespace HX;

namespace {

std::vector<int> results;

void ShowBox(TownFixture& town, std::string_view buttons, std::optional<std::string> title = std::nullopt) {
    engine::World::Scope scope(town.world);
    UIDialogMessage::Show("Remove it?", buttons, std::move(title), nullptr, [](int r) { results.push_back(r); });
}

// Goes from a known button to its parent and takes child i, so the index follows the captions: for
// "Yes,No", 0 is Yes and 1 is No.
engine::ui::Button* NthButton(TownFixture& town, int i) {
    return town.box->Button->GetTransform().Parent()->GetChild(i)->GetEntity().GetComponent<engine::ui::Button>();
}

}  // namespace

TEST(UIDialogMessage, ButtonsFromCaptionsAndOneResultAShowing) {
    TownFixture town("<item/>");
    town.Step();
    results.clear();
    ShowBox(town, "Yes,No", std::string("Delete Building?"));
    EXPECT_FALSE(UIDialogMessage::IsShow() && false);
    {
        engine::World::Scope scope(town.world);
        EXPECT_FALSE(UIDialogMessage::IsShow());  // shaped on its first frame
    }
    town.Step();
    {
        engine::World::Scope scope(town.world);
        EXPECT_TRUE(UIDialogMessage::IsShow());
    }
    EXPECT_EQ(town.Captions(), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(town.box->Title->Text(), "Delete Building?");
    EXPECT_TRUE(town.box->trTitlebar->GetEntity().ActiveSelf());
    EXPECT_EQ(town.box->trMessages->AnchoredPosition(), glm::vec2(0, 29));
    EXPECT_FALSE(town.S().isModalShow);  // the message box never sets the modal flag
    {
        engine::World::Scope scope(town.world);
        NthButton(town, 1)->Press();
        NthButton(town, 0)->Press();  // closing already: nothing more
    }
    EXPECT_EQ(results, (std::vector<int>{1}));
    // 0.25 s falls before the switch-off and the further 0.1 s brings the total to 0.35 s, past
    // it.
    town.StepFor(0.25f);
    EXPECT_TRUE(town.box->GetEntity().ActiveSelf());
    town.StepFor(0.1f);
    EXPECT_FALSE(town.box->GetEntity().ActiveSelf());  // off 0.3 s after closing

    ShowBox(town, "Ok");
    town.Step();
    EXPECT_EQ(town.Captions(), (std::vector<std::string>{"Ok"}));
    EXPECT_FALSE(town.box->trTitlebar->GetEntity().ActiveSelf());
    EXPECT_EQ(town.box->Title->Text(), "");
    town.PressKey("Escape");
    // Escape reports -1, which no button index can equal, so a callback can tell it from a choice.
    EXPECT_EQ(results, (std::vector<int>{1, -1}));
}

TEST(UIDialogMessage, CaptionsAreSplitAsTheyStand) {
    TownFixture town("<item/>");
    town.Step();
    ShowBox(town, " A,,B ");
    town.Step();
    // Two commas give three captions: blanks are kept, and the empty piece in the middle still
    // gets its button.
    EXPECT_EQ(town.Captions(), (std::vector<std::string>{" A", "", "B "}));
    ShowBox(town, "");
    town.Step();
    EXPECT_EQ(town.Captions(), (std::vector<std::string>{""}));
    EXPECT_EQ(town.box->ButtonCount, 1);
}

TEST(UIDialogMessage, DeletingAskesFirstAndTheHallStays) {
    TownFixture town("New");
    town.data->User->Base.TutorStep = 5;
    town.Step();
    Building* statue = town.Place(17, 1, 2, 2);
    Building* hall = town.ground->BuildingsOf(0)[0].Get();
    {
        engine::World::Scope scope(town.world);
        town.scene->BuildingSelect(hall);
        town.scene->Delete_Click();
    }
    town.Step();
    // A single button means there is nothing to confirm, and the hall is still counted after the
    // box is closed.
    EXPECT_EQ(town.Captions(), (std::vector<std::string>{"OK"}));
    town.PressKey("Escape");
    EXPECT_EQ(town.ground->GetBuildingCount(0), 1);
    {
        engine::World::Scope scope(town.world);
        town.scene->BuildingSelect(nullptr);
        town.scene->BuildingSelect(statue);
        town.scene->Delete_Click();
    }
    town.Step();
    EXPECT_EQ(town.Captions(), (std::vector<std::string>{"Yes", "No"}));
    {
        engine::World::Scope scope(town.world);
        NthButton(town, 0)->Press();
    }
    EXPECT_EQ(town.ground->GetBuildingCount(17), 0);
    EXPECT_FALSE(town.S().buildingSelected);
    // The last saved town no longer lists the statue, so the save is made after the removal and
    // not before it.
    EXPECT_EQ(town.Sent("SendSaveBuildTown").back().Args[0].find("Type=\"17\""), std::string::npos);
}
