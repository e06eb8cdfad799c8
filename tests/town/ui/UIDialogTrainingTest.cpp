/*
 * Checks the troop training dialog of a camp: the order of its card tiles, the training queue with
 * its limits, gold and gem payments, the tutorial's guidance and the army panel. The Camp fixture
 * builds a town with a camp, a hall and 1000 gold, and each test adds the cards the player owns
 * before it opens the dialog. Presses call the tiles directly, and the results are read from the
 * camp's queue, the dialog's widgets, the currencies and the requests sent. Widget changes need a
 * step before they can be read, while the queue itself changes at once.
 */
#include "../TownSceneRig.h"

#include "platform/ui/Button.h"
#include "town/ui/UIDialogTraining.h"

using HX::Building;
using HX::UIDialogTraining;
using HX::UIUnitItem;
using Role = Zentrik::Common::GameLogic::UserRoleKV;

namespace {

// Gives the player a card. A slot above 0 puts it in the deck, and 0 means owned but not in the
// deck; energy is the number of trained troops that the army panel shows.
void Own(TownSceneRig& town, int id, int slot, int energy = 0, int level = 1) {
    auto role = std::make_shared<Role>();
    role->Base.RoleId = id;
    role->Base.Slot = slot;
    role->Base.Energy = energy;
    role->Base.Level = level;
    town.data->User->UserRoles->push_back(role);
}

// A town with a troop camp, the dialog shown for it.
struct Camp {
    explicit Camp(int tutorStep = 5, std::vector<int> cards = {30, 21, 31, 32, 33, 34, 35, 36, 37})
        : town("<item/>", tutorStep) {
        // The list of cards in the game is set before the town starts, and the tiles are later
        // built from it.
        town.data->ListAllCardInGame = std::move(cards);
        town.Started();
        camp = town.Place(7, 1, 16, 16);
        town.Place(0, 1, 22, 22);  // a hall, for the storages
        {
            engine::World::Scope scope(town.world);
            // The limit is raised first, so that the new amount lies within it.
            town.S().Gold.MaxSet(100000);
            town.S().Gold.ChangeTo(1000);
        }
    }
    void Open() {
        {
            engine::World::Scope scope(town.world);
            UIDialogTraining::Show(*camp);
        }
        town.Step();
    }
    UIDialogTraining& D() {
        engine::World::Scope scope(town.world);
        return *UIDialogTraining::instance();
    }
    // Destroyed tiles can still hang under the list for a while, so they are left out. The tests
    // ask for the tiles anew at each use, because pointers kept from an earlier call may not
    // outlive a rebuild.
    std::vector<UIUnitItem*> Tiles() {
        std::vector<UIUnitItem*> out;
        for (engine::Transform* t : D().rtUnitList->GetTransform().Children()) {
            if (!t->GetEntity().IsDestroyed()) out.push_back(t->GetEntity().GetComponent<UIUnitItem>());
        }
        return out;
    }
    // Calls the tile's handler and not its button, so whether the button is interactable plays no
    // part.
    void Train(std::size_t tile) {
        engine::World::Scope scope(town.world);
        Tiles().at(tile)->ClickTrain();
    }
    TownSceneRig town;
    Building* camp = nullptr;
};

}  // namespace

TEST(UIDialogTraining, DeckCardsComeFirstAndCardsNotOwnedAreDimmed) {
    Camp c;
    Own(c.town, 34, 2);
    Own(c.town, 33, 1);
    Own(c.town, 31, 0);
    c.Open();
    std::vector<int> order;
    std::vector<bool> enabled;
    for (UIUnitItem* tile : c.Tiles()) {
        order.push_back(tile->unitID);
        enabled.push_back(tile->GetComponent<engine::ui::Button>()->Interactable());
    }
    // Deck cards come by slot, 33 (slot 1) before 34 (slot 2), and the rest keep the order of the
    // card list. Card 31 is owned but has slot 0, so it stays among the rest, and card 21 gets no
    // tile.
    EXPECT_EQ(order, (std::vector<int>{33, 34, 30, 31, 32, 35, 36, 37}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, true, false, false, false, false}));
    EXPECT_TRUE(c.Tiles()[0]->Joined->ActiveSelf());
    EXPECT_FALSE(c.Tiles()[3]->Joined->ActiveSelf());
    EXPECT_EQ(c.Tiles()[2]->Price->Text(), "25");
    glm::vec2 third = engine::ui::RectOf(c.Tiles()[3]->GetEntity()).AnchoredPosition();
    // Tiles fill columns of two, 160 units apart: index 3 is column 1, row 1, so (160, -160).
    // Eight tiles make four columns, which gives the width of 640.
    EXPECT_EQ(third, glm::vec2(160, -160));
    EXPECT_EQ(c.D().rtUnitList->SizeDelta(), glm::vec2(640, 310));
}

TEST(UIDialogTraining, TrainingQueuesOneEntryACardUpToSix) {
    Camp c(5, {30, 31, 32, 33, 34, 35, 36});
    // With slot 0 throughout, the tiles keep the list's order and tile i is card 30 + i.
    for (int id = 30; id <= 36; ++id) Own(c.town, id, 0);
    c.Open();
    c.Train(0);
    c.Train(0);
    c.town.Step();
    // Pressing the same card twice raises the count of its one entry and adds no second entry.
    ASSERT_EQ(c.camp->queUnitGen.size(), 1u);
    EXPECT_EQ(c.camp->queUnitGen[0]->Count, 2);
    ASSERT_EQ(c.D().queItems.size(), 1u);
    EXPECT_EQ(c.D().queItems[0]->Count->Text(), "2x");
    for (std::size_t i = 1; i < 6; ++i) c.Train(i);
    EXPECT_EQ(c.camp->queUnitGen.size(), 6u);
    double gold = c.town.S().Gold.Target();
    c.Train(6);
    c.town.Step();
    EXPECT_EQ(c.town.BoxMessage(), c.town.data->TranslateText("LimitMax"));
    EXPECT_EQ(c.camp->queUnitGen.size(), 6u);
    // The seventh card is refused before any gold is taken.
    EXPECT_EQ(c.town.S().Gold.Target(), gold);
    c.town.CloseBox();
    c.Train(0);  // a card already queued still trains
    EXPECT_EQ(c.camp->queUnitGen[0]->Count, 3);
    // Up to the camp's capacity, the figure the dialog shows: what is saved loads whole.
    c.camp->queUnitGen[0]->Count = c.camp->TrainingCapacity() - 6;  // five more in the others
    // The other five entries hold one troop each, so the queue now stands at capacity - 6 + 5, one
    // below the limit. This press fills it and the next one is refused without payment.
    c.Train(0);
    gold = c.town.S().Gold.Target();
    c.Train(0);
    c.town.Step();
    EXPECT_EQ(c.town.BoxMessage(), c.town.data->TranslateText("LimitMax"));
    EXPECT_EQ(c.camp->QueuedTroops(), c.camp->TrainingCapacity());
    EXPECT_EQ(c.town.S().Gold.Target(), gold);
}

TEST(UIDialogTraining, GoldDecidesAPress) {
    // A troop costs 25 gold, so the first run can just pay and the second is one short.
    for (int gold : {25, 24}) {
        Camp c;
        Own(c.town, 30, 1);
        c.Open();
        {
            engine::World::Scope scope(c.town.world);
            c.town.S().Gold.ChangeTo(gold);
        }
        c.Train(0);
        c.town.Step();
        if (gold == 25) {
            EXPECT_EQ(c.town.S().Gold.Target(), 0);
            EXPECT_EQ(c.camp->queUnitGen.size(), 1u);
        } else {
            EXPECT_EQ(c.town.BoxMessage(), c.town.data->TranslateText("requireResource"));
            EXPECT_TRUE(c.camp->queUnitGen.empty());
        }
    }
}

// The instant finish costs the queue's time left and is reported, as every gem spending is.
TEST(UIDialogTraining, TheInstantFinishIsPricedByTheTimeLeftAndReported) {
    Camp c;
    Own(c.town, 30, 1);
    Own(c.town, 31, 2);
    c.Open();
    for (int i = 0; i < 7; ++i) c.Train(0);  // 70 s
    c.Train(1);                              // 10 s more
    c.town.Step();
    EXPECT_EQ(c.D().GemCount->Text(), "1");
    for (int i = 0; i < 5; ++i) c.Train(1);  // over two minutes
    c.town.Step();
    // Only full minutes count: 70 + 10 = 80 s gave one gem, and five more troops make 130 s, which
    // gives two.
    EXPECT_EQ(c.D().GemCount->Text(), "2");
    {
        engine::World::Scope scope(c.town.world);
        c.town.S().Gem.ChangeTo(2);
        c.D().OnButtonInstant();
    }
    EXPECT_EQ(c.town.S().Gem.Target(), 0);
    auto sent = c.town.Sent("SendGoldGems");
    ASSERT_EQ(sent.size(), 1u);
    // The finish marks the entries as done; they leave the queue in the frames that follow, hence
    // the wait before it is checked for being empty.
    for (const auto& entry : c.camp->queUnitGen) EXPECT_TRUE(entry->FinishTraining);
    c.town.StepFor(0.2f);
    EXPECT_TRUE(c.camp->queUnitGen.empty());
    EXPECT_TRUE(c.D().queItems.empty());
}

TEST(UIDialogTraining, TheTutorialGuidesFifteenPressesThenTheFinishAndTheWayHome) {
    Camp c(3);
    Own(c.town, 30, 1);
    Own(c.town, 31, 2);
    Own(c.town, 32, 3);
    Own(c.town, 33, 4);
    {
        engine::World::Scope scope(c.town.world);
        c.town.S().Gem.ChangeTo(0);  // a new player's gems do not matter
    }
    c.Open();
    engine::Entity* hand = c.town.Town().Hand.Get();
    auto handOn = [&] { return hand->GetTransform().Parent(); };
    EXPECT_EQ(handOn(), &c.Tiles()[0]->GetTransform());
    for (int press = 0; press < 15; ++press) {
        // The dialog itself names the tile to press next, so the loop follows the tutorial as a
        // player would.
        c.Train(static_cast<std::size_t>(c.D().indexCard));
        c.town.Step();
        // press + 1 is the number of presses made so far: the hand stays on tile 0 up to the
        // fourth, moves to tile 2 with the fifth and to tile 3 with the tenth.
        std::size_t expected = press + 1 < 5 ? 0 : press + 1 < 10 ? 2 : 3;
        // After the fifteenth press the hand leaves the tiles for the instant button, which is
        // checked after the loop.
        if (press + 1 < 15) {
            EXPECT_EQ(handOn(), &c.Tiles()[expected]->GetTransform()) << press;
        }
    }
    EXPECT_EQ(c.D().CountClick, 15);
    EXPECT_EQ(handOn(), c.D().InstantBtn.Get());
    // The finish is free at this step, so a player without gems cannot get stuck here.
    EXPECT_EQ(c.D().GemCount->Text(), "0");
    {
        engine::World::Scope scope(c.town.world);
        c.D().Hide();  // the close button waits at step 3
    }
    c.town.Step();
    EXPECT_TRUE(c.D().GetEntity().ActiveSelf());
    {
        engine::World::Scope scope(c.town.world);
        c.D().OnButtonInstant();
    }
    // The instant finish moves the tutorial on to step 4, and from then on the close button works.
    EXPECT_EQ(c.town.data->User->Base.TutorStep, 4);
    ASSERT_EQ(c.town.Sent("SendUpdateTutorial").size(), 1u);
    EXPECT_TRUE(c.town.Sent("SendGoldGems").empty()) << "a free finish sends nothing";
    EXPECT_EQ(handOn(), c.D().CloseBtn.Get());
    std::size_t saves = c.town.Sent("SendSaveBuildTown").size();
    {
        engine::World::Scope scope(c.town.world);
        c.D().Hide();
    }
    // Gives the dialog time to close; by then the hand has moved on to the way home and the town
    // has been saved.
    c.town.StepFor(0.4f);
    EXPECT_EQ(handOn(), c.D().BackHomeBtn.Get());
    EXPECT_FALSE(c.D().GetEntity().ActiveSelf());
    EXPECT_GT(c.town.Sent("SendSaveBuildTown").size(), saves);
}

TEST(UIDialogTraining, TheArmyPanelShowsTrainedTroops) {
    Camp c;
    Own(c.town, 31, 0, 0);
    Own(c.town, 30, 1, 3);
    c.Open();
    {
        engine::World::Scope scope(c.town.world);
        c.D().ShowArmyPanel();
    }
    std::vector<HX::uiUnitTrained*> tiles;
    for (engine::Transform* t : c.D().rtUnitArmyList->GetTransform().Children()) {
        tiles.push_back(t->GetEntity().GetComponent<HX::uiUnitTrained>());
    }
    ASSERT_EQ(tiles.size(), 2u);
    // Card 30 comes first although it was added second, because it is in the deck. A card without
    // trained troops is still listed, but cannot be pressed.
    EXPECT_EQ(tiles[0]->Amount->Text(), "x3");
    EXPECT_TRUE(tiles[0]->Joined->ActiveSelf());
    EXPECT_EQ(tiles[1]->Amount->Text(), "x0");
    EXPECT_FALSE(tiles[1]->GetComponent<engine::ui::Button>()->Interactable());
}
