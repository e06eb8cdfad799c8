/*
 * Drives the menu's Deck page through the fixture and checks that three views of the deck stay in
 * step: the slot widgets, the Base.Slot marks on the user's card records, and the SendSelectDeck
 * requests kept by the recording client. A test first changes the user's data, then opens the
 * menu, then calls the handlers of the hub, its tiles and its panels. Opening the menu already
 * sends the selected deck, so tests that expect an exact set of later sends clear client_->Sent
 * first. Effects that the hub applies over time are checked only after stepping the world.
 */
#include "meta/deck/DeckFixture.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"

namespace {

using testing_support::SentRequest;

// Arguments are the tab number and the nine card ids in slot order: eight heroes, then the tower
// in slot 9. The ids repeat the fixture's DeckBattleList1, so the two must change together.
const SentRequest kDeck1{"SendSelectDeck", {"1", "3,4,5,6,7,8,9,26,1001"}};

TEST_F(DeckTest, FirstTabClickSendsARepeatDoesNot) {
    OpenMenu();
    EXPECT_EQ(DeckSends(), (Sent{kDeck1}));  // the start's tab equals the current one and still sends
    hub_->TabDeck_click(1);
    EXPECT_EQ(DeckSends().size(), 1u);
    hub_->TabDeck_click(2);
    EXPECT_EQ(DeckSends().back(), (SentRequest{"SendSelectDeck", {"2", "2,4,5,6,7,8,9,26,1002"}}));
    EXPECT_EQ(SlotPicture(1), "2");
    EXPECT_EQ(SlotPicture(9), "1002");
    // Deck 2 has card 2 where deck 1 has card 3, so the marks must move with the tab: 2 gets slot
    // 1, and 3 drops to 0, the mark of a card outside the deck.
    EXPECT_EQ(Role(2)->Base.Slot, 1);
    EXPECT_EQ(Role(3)->Base.Slot, 0);
    EXPECT_EQ(hub_->ImgBtnDeck[1]->SpriteName(), "tabSelected");
    EXPECT_EQ(hub_->ImgBtnDeck[0]->SpriteName(), "tabNormal");
    EXPECT_EQ(Tile(2)->codigo_hero, 2);  // the collection follows the new tab
}

TEST_F(DeckTest, MarksSurviveARefresh) {
    OpenMenu();
    ASSERT_EQ(Role(3)->Base.Slot, 1);
    // Drops the deck sent at the start, so that the final check sees only what the refresh itself
    // sends.
    client_->Sent.clear();
    hub_->LoadCardJoinBattle();  // as after a chest, a purchase or an upgrade
    hub_->UpdateCardListCollect();
    // Pairs of card id and expected slot; card 2 is owned but not in deck 1, hence 0.
    for (auto [id, slot] : {std::pair{3, 1}, {4, 2}, {26, 8}, {1001, 9}, {2, 0}}) EXPECT_EQ(Role(id)->Base.Slot, slot) << id;
    EXPECT_TRUE(client_->Sent.empty());
}

TEST_F(DeckTest, SlotsBadgeAndAverage) {
    Role(5)->Base.Exp = 10;  // exactly the need: upgradable
    Role(2)->Base.Exp = 12;  // outside the deck, counted too
    OpenMenu();
    // The badge is the label's parent object, which is what gets shown or hidden, not the label.
    auto* badge = hub_->TotalCardLvlUpTx->GetTransform().Parent();
    EXPECT_TRUE(badge->GetEntity().ActiveSelf());
    EXPECT_EQ(hub_->TotalCardLvlUpTx->Text(), "2");
    // Slot 3 holds card 5, given 10 copies above against a need of 10, so its bar is full and the
    // upgrade signs are on.
    JoinSlot& slot = SlotTile(3);
    EXPECT_EQ(slot.myInt, 5);
    EXPECT_EQ(slot.valorxp->Text(), "10/10");
    EXPECT_EQ(slot.InfoLabel->Text(), Text("IDUpgrade"));
    EXPECT_TRUE(slot.LightLvlUp->ActiveSelf());
    EXPECT_EQ(slot.barra->SpriteName(), "xpUp");
    EXPECT_EQ(SlotTile(4).valornivel->Text(), "Level 1");
    // Seven heroes of cost 3 and one of 5; the tower's 4 does not count: 26 / 8.
    EXPECT_EQ(hub_->ElixirTotalTx->Text(), "Average Elixir: 3.25");

    // With no upgradable card left the badge must hide altogether. The count follows only after
    // the reload below.
    Role(5)->Base.Exp = 0;
    Role(2)->Base.Exp = 0;
    hub_->LoadCardJoinBattle();
    EXPECT_FALSE(badge->GetEntity().ActiveSelf());
}

TEST_F(DeckTest, ADeckCardThatIsNotOwnedLeavesItsSlotEmpty) {
    // Index 3 is slot 4. Card 77 is not among the owned cards, so the slot shows picture "0" and
    // id 0, while slot 5 still gets its own card 7.
    data_->DeckBattleList1[3] = 77;
    OpenMenu();
    EXPECT_EQ(SlotPicture(4), "0");
    EXPECT_EQ(SlotTile(4).myInt, 0);
    EXPECT_EQ(SlotPicture(5), "7");
    EXPECT_TRUE(Logged("slot 4 holds card 77"));
}

TEST_F(DeckTest, TowerTilesFollowTheListOrder) {
    OpenMenu();
    // Tower tiles are packed: 1001 and 1002 stand at indices 2 and 11 of the card list but take
    // tiles 0 and 1, and the third tile stays hidden. Hero tiles keep the list's index instead, so
    // card 3 at index 1 is tile 1 and a tower's index leaves a gap.
    ASSERT_GE(hub_->ListCardTowerCollects.size(), 3u);
    EXPECT_EQ(hub_->ListCardTowerCollects[0]->Name(), "1001");
    EXPECT_EQ(hub_->ListCardTowerCollects[1]->Name(), "1002");
    EXPECT_FALSE(hub_->ListCardTowerCollects[2]->ActiveSelf());
    EXPECT_FALSE(hub_->ListCardCollects[2]->ActiveSelf());  // index 2 of the list is a tower id
    EXPECT_EQ(hub_->ListCardCollects[1]->GetComponent<gerenciarcarta>()->myInt, 3);
}

// Replace mode, step by step: the use action, slot taps (select only), the panel's confirmation.
TEST_F(DeckTest, ReplaceFlowPlacesIntoTheLastTappedSlot) {
    OpenMenu();
    client_->Sent.clear();
    Use(2);
    EXPECT_EQ(hub_->modo1, 2);
    EXPECT_EQ(hub_->cartaselect->SpriteName(), "2");
    Step();
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(hub_->isShowReplaceCard);
    EXPECT_TRUE(hub_->mexe[0]->IsPlaying("treme1"));
    hub_->TabDeck_click(2);  // no tab change while the panel shows
    EXPECT_EQ(data_->TabDeck, 1);

    // Two taps in a row: the second overrides the first, so the confirmation targets slot 5 and
    // slot 3 is left alone.
    hub_->socket3_hero();
    hub_->socket5_hero();
    EXPECT_EQ(hub_->ShowCardReplace->GetComponent<cardDeckReplace>()->callbackFunc, "ReplaceSlot5");
    EXPECT_EQ(hub_->ShowCardReplace->GetComponent<engine::Animator>()->CurrentStateName(), "cardsel5");
    EXPECT_TRUE(client_->Sent.empty());  // a tap selects only

    hub_->ShowCardReplace->GetComponent<cardDeckReplace>()->Replace();
    // Card 2 takes the place of 7, the fifth id, and the other eight keep their positions.
    EXPECT_EQ(DeckSends(), (Sent{{"SendSelectDeck", {"1", "3,4,5,6,2,8,9,26,1001"}}}));
    EXPECT_EQ(SlotPicture(5), "2");
    EXPECT_EQ(Role(2)->Base.Slot, 5);
    EXPECT_EQ(Role(7)->Base.Slot, 0);
    // In these tests codigo_hero is 2 for a card in the shown deck and 1 for an owned card outside
    // it, so the two tiles swap states.
    EXPECT_EQ(Tile(2)->codigo_hero, 2);
    EXPECT_EQ(Tile(7)->codigo_hero, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("codigo_hero2"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sok5"), 2);
    EXPECT_TRUE(hub_->EffectReplace->ActiveSelf());
    StepFor(0.1f);
    EXPECT_TRUE(PanelShown());  // replace mode holds for 0.2 s
    // 0.1 + 0.16 = 0.26 s is past the hold, so the mode is back to 1 and the panel is gone, with
    // no second send.
    StepFor(0.16f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("modo1"), 1);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(DeckSends().size(), 1u);
}

TEST_F(DeckTest, TowerCardGoesStraightToTheKingSlot) {
    OpenMenu();
    client_->Sent.clear();
    // A tower has only slot 9 to go to, so the use action itself places and sends it, with no tap
    // or confirmation.
    Use(1002);
    EXPECT_EQ(DeckSends(), (Sent{{"SendSelectDeck", {"1", "3,4,5,6,7,8,9,26,1002"}}}));
    EXPECT_EQ(SlotPicture(9), "1002");
    EXPECT_EQ(Role(1002)->Base.Slot, 9);
    EXPECT_EQ(Role(1001)->Base.Slot, 0);
    // Gives the panel a frame in which it could appear, since in the hero flow it is checked after
    // a step.
    Step();
    EXPECT_FALSE(PanelShown());
}

TEST_F(DeckTest, FecharLeavesReplaceModeWithoutAChange) {
    OpenMenu();
    client_->Sent.clear();
    Use(2);
    Step();
    // Selects a target first, so that closing is shown to discard a pending choice: slot 3 keeps
    // card 5 and its animation returns to rest.
    hub_->socket3_hero();
    hub_->fechar();
    Step();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(client_->Sent.empty());
    EXPECT_EQ(SlotPicture(3), "5");
    EXPECT_TRUE(hub_->mexe[2]->IsPlaying("normal3"));
}

TEST_F(DeckTest, ACardAlreadyInAHeroSlotIsNotPlacedTwice) {
    OpenMenu();
    client_->Sent.clear();
    // Sets up replace mode by hand instead of through Use, to reach ReplaceSlot5 with a card that
    // already has a slot. The refusal must leave the list, the mark and the server untouched, or
    // card 4 would stand in slots 2 and 5 at once.
    data_->RoleSelectToJoin = 4;  // in slot 2
    engine::PlayerPrefs::SetInt("modo1", 2);
    hub_->ShowHideCardReplace();
    hub_->ReplaceSlot5();
    EXPECT_TRUE(client_->Sent.empty());
    EXPECT_EQ(data_->DeckBattleList1, (Deck{3, 4, 5, 6, 7, 8, 9, 26, 1001}));
    EXPECT_EQ(Role(4)->Base.Slot, 2);
    EXPECT_TRUE(Logged("already stands in slot 2"));
}

TEST_F(DeckTest, DeckStepOfTheTutorial) {
    data_->User->Base.TutorStep = 5;
    OpenMenu();
    client_->Sent.clear();
    hub_->SlotRoleJoinSele = 3;
    hub_->socket3_hero();  // the panel is not shown yet: nothing
    EXPECT_EQ(hub_->pos[2], 0);
    // At step 5 closing, slot details, the tower slot and the king candidates are all inert, so
    // none of these calls may open a panel or send a deck.
    hub_->fechar();
    hub_->chamarequip();
    EXPECT_FALSE(hub_->telaequip->GetEntity().ActiveSelf());
    data_->RoleSelectToJoin = 1002;
    hub_->socket9_hero();
    hub_->ReplaceKing(1);
    EXPECT_FALSE(hub_->CardsKingReplace[0]->ActiveSelf());
    EXPECT_TRUE(client_->Sent.empty());

    Use(4);  // only card 2's tile reacts
    EXPECT_EQ(hub_->modo1, 1);
    Use(2);
    Step();
    ASSERT_TRUE(PanelShown());
    // Shown by force, so that the check after the tap proves the tap hid it.
    hub_->Hand->SetActive(true);
    hub_->socket1_hero();  // hides the pointer, ends the deck tutorial and selects the target
    EXPECT_FALSE(hub_->Hand->ActiveSelf());
    EXPECT_EQ(hub_->ShowCardReplace->GetComponent<cardDeckReplace>()->callbackFunc, "ReplaceSlot1");
    hub_->fechar();  // still nothing at step 5
    EXPECT_EQ(hub_->modo1, 2);
}

TEST_F(DeckTest, SlotDetailsOpenOneAtATime) {
    OpenMenu();
    hub_->socket3_hero();
    // Outside replace mode a tap selects the card in the slot: slot 3 holds card 5.
    EXPECT_EQ(hub_->SlotRoleJoinSele, 5);
    EXPECT_TRUE(hub_->mexe[2]->IsPlaying("detalhe3"));
    hub_->socket6_hero();
    EXPECT_TRUE(hub_->mexe[2]->IsPlaying("detalhe3a"));
    EXPECT_TRUE(hub_->mexe[5]->IsPlaying("detalhe6"));
    hub_->socket1_hero();
    EXPECT_TRUE(hub_->mexe[0]->IsPlaying("deatlhes"));
    EXPECT_TRUE(hub_->mexe[5]->IsPlaying("detalhe6a"));
    // One entry per hero slot: 0 was not opened, 1 was opened and closed again, 2 is open now.
    // Opening slot 1 closed slot 6, which had closed slot 3.
    EXPECT_EQ(hub_->pos, (std::array<int, 8>{2, 0, 1, 0, 0, 1, 0, 0}));
    Step();
    EXPECT_TRUE(hub_->button_info[0]->ActiveSelf());
    EXPECT_FALSE(hub_->barraevolu[0]->ActiveSelf());
    EXPECT_FALSE(hub_->button_info[5]->ActiveSelf());

    hub_->chamarequip();  // the slot's card in the information panel
    EXPECT_TRUE(hub_->telaequip->GetEntity().ActiveSelf());
    EXPECT_EQ(hub_->telaequip->RoleUp.Base.RoleId, 3);
    hub_->fecharequip();
    EXPECT_FALSE(hub_->telaequip->GetEntity().ActiveSelf());
}

TEST_F(DeckTest, KingCandidates) {
    OpenMenu();
    auto* tower = Tile(1002);
    ASSERT_NE(tower, nullptr);
    // Candidates are numbered from 1, so 2 fills CardsKingReplace[1].
    tower->ReplaceKing(2);
    auto& candidate = *hub_->CardsKingReplace[1];
    EXPECT_TRUE(candidate.ActiveSelf());
    EXPECT_EQ(candidate.GetComponent<engine::ui::Image>()->SpriteName(), "1002");
    EXPECT_EQ(candidate.Find("bgRarityType")->GetComponent<engine::ui::Image>()->SpriteName(), "rare");
    EXPECT_TRUE(client_->Named("SendSelectDeck").size() == 1u);  // a preview changes no deck

    tower->ReplaceKing(9);
    EXPECT_TRUE(Logged("king candidate 9"));
    // Confirming the candidate is what puts the tower into slot 9 and hides the preview.
    candidate.GetComponent<replacekingEvent>()->Replace();
    EXPECT_EQ(SlotPicture(9), "1002");
    EXPECT_FALSE(candidate.ActiveSelf());
}

TEST_F(DeckTest, UpgradeReplyReachesTheLevelUpPanel) {
    Role(3)->Base.Exp = 10;
    OpenMenu();
    hub_->socket1_hero();
    hub_->chamarequip();
    hub_->telaequip->evoluir1();
    StepFor(0.25f);
    ASSERT_TRUE(hub_->LvlUpPanel->GetEntity().ActiveSelf());
    EXPECT_EQ(client_->Named("SendUpLevelCard"), (Sent{{"SendUpLevelCard", {"3"}}}));
    // Stands in for the server's reply. Copying the user record alone would still share the card
    // list and its records, so both are rebuilt; otherwise the MaxHP change would also alter the
    // old record. One raised attribute gives one row in the panel.
    auto user = std::make_shared<UserGameKV>(*data_->User);
    user->UserRoles = Zentrik::Common::NewList<UserRoleKV>();
    for (auto& role : *data_->User->UserRoles) user->UserRoles->push_back(std::make_shared<UserRoleKV>(*role));
    for (auto& role : *user->UserRoles) {
        if (role->Base.RoleId == 3) role->Attrib.MaxHP += 50;
    }
    data_->User = user;
    hub_->ShowEffectUp();
    StepFor(0.1f);
    EXPECT_EQ(hub_->LvlUpPanel->listAtrib.size(), 1u);
    hub_->LvlUpPanel->Close();
    // The redraw after the upgrade keeps the marks on the new record.
    EXPECT_EQ(Role(3)->Base.Slot, 1);
}

}  // namespace
