/*
 * Tests one tile of the card collection: its look, its copies and level, and what its buttons do.
 * The constructor starts the tile and sets two decks that differ in their first and last cards, so
 * the chosen tab matters. Load shows a card; open and carta then act on it, through the recording
 * hub and the client's data. Choosing a card and loading one are separate steps, and several tests
 * rest on that.
 */
#include "meta/cards/DeckPanelsFixture.h"

#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace {

using Deck = DataManager::Deck;

class CollectionTile : public DeckPanels {
protected:
    CollectionTile() {
        tile_->GetEntity().SetActive(true);
        Step();  // the tile starts: buttons hidden
        // The first eight entries are hero slots and the last is the king slot, which holds a
        // tower card.
        data_->DeckBattleList1 = Deck{3, 4, 5, 6, 7, 8, 9, 26, 1001};
        data_->DeckBattleList2 = Deck{2, 4, 5, 6, 7, 8, 9, 26, 1002};
    }
    void Load(std::int32_t id) {
        tile_->myInt = id;
        tile_->Load();
    }
    // Returns 1, 2 or 3 for the one look that is shown, and -1 if none or several are, so
    // overlapping looks fail the comparison.
    int Look() const {
        int shown = 0, look = 0;
        for (auto [object, n] : {std::pair{&tile_->EnableGo, 1}, {&tile_->JoinGo, 2}, {&tile_->Disable, 3}}) {
            if ((*object)->ActiveSelf()) ++shown, look = n;
        }
        return shown == 1 ? look : -1;
    }
};

// Card 2 is in the second deck alone, so switching the tab changes its look from 1 to 2. Card 1001
// is in the first deck too, but in the king slot, which does not count as being in the deck.
TEST_F(CollectionTile, LooksFollowTheCurrentTabsHeroSlots) {
    struct Case {
        const char* what;
        std::int32_t id, tab;
        int look;
    } cases[] = {
        {"owned, outside the deck", 2, 1, 1},   {"owned, in slot 1 of tab 2", 2, 2, 2},
        {"owned, in the deck", 3, 1, 2},        {"tower card in the king slot", 1001, 1, 1},
        {"not owned", 40, 1, 3},
    };
    for (std::int32_t id : {2, 3, 1001}) Own(id, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data_->TabDeck = c.tab;
        Load(c.id);
        EXPECT_EQ(Look(), c.look);
        EXPECT_EQ(tile_->codigo_hero, c.look);
    }
}

TEST_F(CollectionTile, CopiesAndUpgradeLook) {
    struct Case {
        std::int32_t level, exp;
        const char* copies;
        bool upgradable;
    } cases[] = {{1, 9, "9/10", false}, {1, 10, "10/10", true}, {3, 60, "60/50", true}, {4, 70, "70", false}};
    // The copies needed are 10 at level 1 and 50 at level 3. Reaching the number is enough, so
    // 10/10 is upgradable and 9/10 is not. Level 4 has no number, so the copies stand alone and no
    // upgrade is offered.
    auto role = Own(2, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        role->Base.Level = c.level;
        role->Base.Exp = c.exp;
        Load(2);
        EXPECT_EQ(tile_->valorxp->Text(), c.copies);
        EXPECT_EQ(tile_->valornivel->Text(), "Level " + std::to_string(c.level));
        EXPECT_EQ(tile_->valornivel->Color(), glm::vec4(0.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_EQ(tile_->LightRun->ActiveSelf(), c.upgradable);
        EXPECT_EQ(tile_->barra1->SpriteName(), c.upgradable ? "xpUp" : "xpNormal");
        EXPECT_EQ(tile_->InfoTxt->Text(), Text(c.upgradable ? "IDUpgrade" : "IDInfo"));
    }
    EXPECT_EQ(tile_->barraxp->Value(), tile_->barraxp->MaxValue());  // no entry: a full bar
}

TEST_F(CollectionTile, ANotOwnedCardKeepsWhatTheTileLastShowed) {
    Load(40);
    EXPECT_EQ(tile_->valornivel->Text(), "Level 1");
    EXPECT_EQ(tile_->valorxp->Text(), "0/0");  // 0 of 0: counts as upgradable
    EXPECT_TRUE(tile_->LightRun->ActiveSelf());
    EXPECT_EQ(tile_->IconMono->SpriteName(), "40a");
    EXPECT_EQ(tile_->RarityType->SpriteName(), "legendary");
}

TEST_F(CollectionTile, LoadDoesNotChooseTheCardToPlace) {
    Own(2, 1, 0);
    Load(2);
    tile_->open();
    tile_->carta();
    EXPECT_EQ(data_->RoleSelectToJoin, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("modo1"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("cartaescolhida"), 2);
    // If Load wrote the chosen card, this reload would turn the pending placement of card 2 into
    // card 1001.
    Load(1001);  // the collection reloads before the placement
    EXPECT_EQ(data_->RoleSelectToJoin, 2);
}

TEST_F(CollectionTile, UseAction) {
    Own(2, 1, 0);
    Own(3, 1, 0);
    Own(1001, 1, 0);
    Load(1001);
    tile_->open();
    EXPECT_TRUE(tile_->ButtonsOpen());
    // The copies bar gives way to the buttons while they are open and returns once the card is
    // used.
    EXPECT_FALSE(tile_->barra->ActiveSelf());
    EXPECT_EQ(hub_->selected, 1001);
    tile_->carta();  // a tower card goes to the king slot at once
    EXPECT_EQ(hub_->calls, (std::vector<std::string>{"UnselectAllCollect", "socket9_hero"}));
    EXPECT_FALSE(tile_->ButtonsOpen());
    EXPECT_TRUE(tile_->barra->ActiveSelf());

    hub_->calls.clear();
    Load(3);  // in the deck: its face offers no use action
    tile_->carta();
    EXPECT_TRUE(hub_->calls.empty());
    // The refused press must not leave the mode that a normal use of card 2 sets.
    EXPECT_NE(engine::PlayerPrefs::GetInt("modo1"), 2);
    EXPECT_TRUE(Logged("already in the deck"));

    Load(2);
    tile_->carta();
    // An ordinary card outside the deck is not placed at once; the hub is asked for the
    // replacement view.
    EXPECT_EQ(hub_->calls, (std::vector<std::string>{"ShowHideCardReplace"}));
}

// Card 4 is owned and would normally open, so its silence comes from the tutorial step. With card
// 2 the hand moves to the use label, then to the first deck slot after carta.
TEST_F(CollectionTile, AtTheDeckStepOnlyCardTwoReacts) {
    data_->User->Base.TutorStep = 5;
    Own(2, 1, 0);
    Own(4, 1, 0);
    Load(4);
    tile_->open();
    tile_->ViewInfo();
    EXPECT_FALSE(tile_->ButtonsOpen());
    EXPECT_FALSE(info_->GetEntity().ActiveSelf());

    Load(2);
    tile_->open();
    EXPECT_TRUE(tile_->ButtonsOpen());
    EXPECT_EQ(hub_->hand->GetTransform().Parent(), &tile_->LabelUse->GetTransform());
    EXPECT_EQ(hub_->hand->GetTransform().LocalPosition(), glm::vec3(-209.0f, 0.0f, 0.0f));
    tile_->carta();
    EXPECT_EQ(hub_->hand->GetTransform().Parent(), &hub_->firstSlot->GetTransform());
    EXPECT_EQ(hub_->hand->GetTransform().LocalScale(), glm::vec3(0.5f));
}

TEST_F(CollectionTile, KingCandidateChoosesTheCardFirst) {
    Load(1002);
    // The argument reaches the hub unchanged, while the card to place is taken from the tile.
    tile_->ReplaceKing(2);
    EXPECT_EQ(data_->RoleSelectToJoin, 1002);
    EXPECT_EQ(hub_->calls, (std::vector<std::string>{"ReplaceKing 2"}));
}

}  // namespace
