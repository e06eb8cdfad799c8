/*
 * Checks how the three battle decks are read, edited, sent and costed through a DataManager. A
 * deck is nine card ids, the ninth being the king-tower hero, and TabDeck picks the one being
 * edited. Two records have to agree: the id lists in DeckBattleList1 to 3 and the Slot mark on
 * each owned card, where 0 means not in the deck. Edits go from the list to the marks and then out
 * through the client, while LoadDecks goes the other way and fills empty lists from the marks.
 * Slots count from 1 and list positions from 0, so slot 9 is position 8.
 */
#include "model/state/ClientStateFixture.h"

#include "model/stores/SaveData.h"
#include "platform/core/Format.h"

namespace {

using Deck = DataManager::Deck;
using Zentrik::Common::GameLogic::UserGameKV;
using Zentrik::Common::GameLogic::UserRoleKV;

// Adds card definitions to the client state fixture; they are needed only by the cost test, as the
// other tests work on ids alone.
class Decks : public ClientStateTest {
protected:
    // Card definitions 1..60 with the given cost (default 4).
    void CardsCosting(std::int32_t cost, std::map<std::int32_t, std::int32_t> special = {}) {
        // A new container replaces the shared one on each call, so costs set by an earlier call do
        // not linger.
        auto container = std::make_shared<ActorBaseContainer>();
        for (std::int32_t id = 1; id <= 60; ++id) {
            auto card = std::make_shared<CardBase>();
            card->id = id;
            // An id listed in special takes its own cost: with cost 6 and {1: 7}, card 1 costs 7
            // and the other 59 cost 6.
            card->timeRequest = special.count(id) ? special[id] : cost;
            container->actors.push_back(card);
        }
        SaveData::actorBaseContainer() = container;
    }
};

// Deck 1 is complete, deck 7 is not one of the three lists and has no slots, and deck 3 has blanks
// around its id that the reader must trim. Deck 2 is left out on purpose.
const char* ThreeDecks =
    "<?xml version=\"1.0\"?><Decks>"
    "<Deck><DeckID>1</DeckID><slot1>1</slot1><slot2>2</slot2><slot3>3</slot3><slot4>4</slot4><slot5>5</slot5>"
    "<slot6>6</slot6><slot7>7</slot7><slot8>8</slot8><slot9>9</slot9></Deck>"
    "<Deck><DeckID>7</DeckID></Deck>"
    "<Deck><DeckID> 3 </DeckID><slot1>11</slot1><slot2>0</slot2><slot3>0</slot3><slot4>0</slot4><slot5>0</slot5>"
    "<slot6>0</slot6><slot7>0</slot7><slot8>0</slot8><slot9>18</slot9></Deck>"
    "</Decks>";

TEST_F(Decks, LoadDeckFromXmlFillsTheNamedDecksAndSkipsOthers) {
    auto& data = MakeDataManager();
    // Deck 2 starts with a value of its own, so the check below can tell a deck left alone from
    // one that was cleared.
    data.DeckBattleList2 = Deck{5, 5, 5, 5, 5, 5, 5, 5, 5};
    data.LoadDeckFromXml(ThreeDecks);
    EXPECT_EQ(data.DeckBattleList1, (Deck{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(data.DeckBattleList2, (Deck{5, 5, 5, 5, 5, 5, 5, 5, 5}));  // not in the text
    EXPECT_EQ(data.DeckBattleList3, (Deck{11, 0, 0, 0, 0, 0, 0, 0, 18}));

    data.LoadDeckFromXml("");  // nothing happens
    EXPECT_EQ(data.DeckBattleList1, (Deck{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(Decks, BrokenDeckTextIsReportedAndChangesNoDeck) {
    auto& data = MakeDataManager();
    data.LoadDeckFromXml(ThreeDecks);
    // Each text breaks another rule. The eleven-digit DeckID does not fit 32 bits, the DOCTYPE
    // text counts as broken although its entity would give a plain 1, and the last text has two
    // roots.
    const char* broken[] = {
        "<Decks><Deck><DeckID>1</DeckID>",  // not well-formed
        "<Decks><Deck><DeckID>2</DeckID><slot1>9</slot1></Deck></Decks>",  // slots missing
        "<Decks><Deck><DeckID>2</DeckID><slot1>1</slot1><slot2>x</slot2><slot3>0</slot3><slot4>0</slot4>"
        "<slot5>0</slot5><slot6>0</slot6><slot7>0</slot7><slot8>0</slot8><slot9>0</slot9></Deck></Decks>",
        "<Decks><Deck><slot1>1</slot1></Deck></Decks>",  // no DeckID
        "<Decks><Deck><DeckID>99999999999</DeckID></Deck></Decks>",
        "<!DOCTYPE Decks [<!ENTITY big \"1\">]><Decks><Deck><DeckID>&big;</DeckID></Deck></Decks>",
        "<Decks/><Decks/>",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // Without clearing the captured lines, the error logged for one text would satisfy the
        // check for the next.
        lines_.clear();
        data.LoadDeckFromXml(text);
        EXPECT_TRUE(Logged("deck", engine::LogLevel::Error));
        // Decks 1 and 3 keep what the good text gave them, so a failed load neither clears nor
        // resets them.
        EXPECT_EQ(data.DeckBattleList1, (Deck{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(data.DeckBattleList3, (Deck{11, 0, 0, 0, 0, 0, 0, 0, 18}));
    }
}

TEST_F(Decks, SetRoleToSlotMarksTheOwnedCardsAndSendsTheDeck) {
    auto& data = StartedDataManager();
    // TabDeck 3 makes DeckBattleList3 the deck that is marked, edited and sent from here on.
    data.TabDeck = 3;
    data.DeckBattleList3 = Deck{1, 2, 3, 4, 5, 6, 7, 8, 9};
    data.SendUpdateRoleDeckSel();
    // Indexing by id - 1 works because the placeholder user's cards stand in id order from 1; card
    // 53 is appended out of that order and is reached through its own pointer instead.
    auto role = [&](std::int32_t id) { return (*data.User->UserRoles)[static_cast<std::size_t>(id - 1)]; };
    EXPECT_EQ(role(9)->Base.Slot, 9);

    // No owned card 53 on the placeholder: add it, then make it the king-tower hero of deck 3.
    auto king = std::make_shared<UserRoleKV>();
    king->Base.RoleId = 53;
    data.User->UserRoles->push_back(king);
    // Slot 9 is position 8 of the list. Card 9, which stood there, has to lose its mark when 53
    // takes over.
    data.SetRoleToSlot(9, 53);
    EXPECT_EQ(data.DeckBattleList3[8], 53);
    EXPECT_EQ(king->Base.Slot, 9);
    EXPECT_EQ(role(9)->Base.Slot, 0);
    EXPECT_TRUE(Logged("slot 9 role 53"));

    // A card already in slot 2 put into slot 5 stands in both; its record ends marked 5.
    data.SetRoleToSlot(5, 2);
    EXPECT_EQ(data.DeckBattleList3[1], 2);
    EXPECT_EQ(data.DeckBattleList3[4], 2);
    // The deck is now 1,2,3,4,2,6,7,8,53. Card 2 stands in slots 2 and 5 but has a single Slot
    // field, which ends with the later slot, and the displaced card 5 goes back to 0.
    EXPECT_EQ(role(2)->Base.Slot, 5);
    EXPECT_EQ(role(5)->Base.Slot, 0);

    auto sent = client_->Named("SendSelectDeck");
    // One send comes from SendUpdateRoleDeckSel and one from each of the two accepted
    // SetRoleToSlot calls.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent.back().Args, (std::vector<std::string>{"3", "1,2,3,4,2,6,7,8,53"}));

    // Slot out of range: refused; a deck number out of range: marks cleared, nothing sent.
    data.SetRoleToSlot(10, 4);
    EXPECT_EQ(client_->Named("SendSelectDeck").size(), 3u);
    data.TabDeck = 4;
    data.SetRoleToSlot(1, 4);
    EXPECT_EQ(client_->Named("SendSelectDeck").size(), 3u);
    // Card 1 was marked 1 before this call. The marks are cleared before the deck number is found
    // to be unusable, so a refused deck number still changes the user's cards.
    EXPECT_EQ(role(1)->Base.Slot, 0);
    // With no deck behind TabDeck the result has no entries, unlike an empty deck, which gives
    // nine null ones.
    EXPECT_TRUE(data.GetListJoinBattle().empty());
}

TEST_F(Decks, GetListJoinBattleAndLoadDecks) {
    auto& data = MakeDataManager();
    auto list = data.GetListJoinBattle();
    ASSERT_EQ(list.size(), 9u);
    for (auto& entry : list) EXPECT_FALSE(entry);  // the empty deck holds no owned card

    // A list with a gap for an unowned card (40) and zeros in the middle shows that results stay
    // at their slot's position and are not closed up.
    data.DeckBattleList1 = Deck{3, 40, 1, 0, 0, 0, 0, 0, 18};
    list = data.GetListJoinBattle();
    EXPECT_EQ(list[0]->Base.RoleId, 3);
    EXPECT_FALSE(list[1]);  // not owned
    EXPECT_EQ(list[2]->Base.RoleId, 1);
    EXPECT_EQ(list[8]->Base.RoleId, 18);

    (*data.User->UserRoles)[6]->Base.Slot = 2;
    (*data.User->UserRoles)[7]->Base.Slot = 9;
    // Cards 7 and 8 were just marked 2 and 9, so a list built from the marks has 7 at position 1
    // and 8 at position 8. Decks 2 and 3 were empty and both get it; deck 1 keeps its own cards.
    data.LoadDecks();
    EXPECT_EQ(data.DeckBattleList1, (Deck{3, 40, 1, 0, 0, 0, 0, 0, 18}));  // had cards
    EXPECT_EQ(data.DeckBattleList2, (Deck{0, 7, 0, 0, 0, 0, 0, 0, 8}));
    EXPECT_EQ(data.DeckBattleList3, (Deck{0, 7, 0, 0, 0, 0, 0, 0, 8}));
}

TEST_F(Decks, DeckCostIsTheAverageOfTheEightDeckCards) {
    auto& data = MakeDataManager();
    data.DeckBattleList1 = Deck{1, 2, 3, 4, 5, 6, 7, 8, 9};

    struct Case {
        std::int32_t cost;
        std::map<std::int32_t, std::int32_t> special;
        float expected;
        const char* text;
    };
    // Nine 4-cost cards: the king-tower hero does not count, so 4, not 4.5. Sums of 49 and 51 round
    // their halves to the even digit.
    for (const Case& c : {Case{4, {}, 4.0f, "4"}, Case{6, {{1, 7}, {9, 1}}, 6.12f, "6.12"},
                          Case{6, {{1, 9}, {9, 9}}, 6.38f, "6.38"}, Case{3, {{9, 10}}, 3.0f, "3"}}) {
        CardsCosting(c.cost, c.special);
        float figure = data.CheckElixirTotal(*data.User);
        EXPECT_FLOAT_EQ(figure, c.expected);
        EXPECT_EQ(data.TranslateText("AverageElixir") + ": " + engine::FormatNumber(figure), std::string("Average Elixir: ") + c.text);
    }
    // The log shows which cards were looked up: the eighth is, the ninth is not.
    EXPECT_TRUE(Logged("card id 8"));
    EXPECT_FALSE(Logged("card id 9"));

    // Another player: the cards the server marked with a deck slot, the king-tower hero left out.
    CardsCosting(4, {{30, 8}});
    // This user is not the player's own record, so the cost must come from the Slot marks below
    // and not from DeckBattleList1.
    UserGameKV other;
    other.SetId(77);
    // Pairs of card id and slot: 30 costs 8, 2 costs 4, 3 is in no deck, 4 is the hero, and 99
    // lies beyond the 60 definitions. The sum of 12 is still divided by 8, although only three
    // deck slots are filled.
    for (auto [id, slot] : std::initializer_list<std::pair<int, int>>{{30, 1}, {2, 2}, {3, 0}, {4, 9}, {99, 3}}) {
        auto role = std::make_shared<UserRoleKV>();
        role->Base.RoleId = id;
        role->Base.Slot = slot;
        other.UserRoles->push_back(role);
    }
    EXPECT_FLOAT_EQ(data.CheckElixirTotal(other), 1.5f);  // (8 + 4 + unknown 99 as 0) / 8
}

}  // namespace
