/*
 * Tests the card information panel: the values and buttons it shows, and the checks between an
 * upgrade press and its request. Open goes through the collection tile, so the tile's way into the
 * panel is covered as well. The panel reads the player's record when it opens, which is why tests
 * change level, copies or gold first and then open it again. An accepted press opens the level-up
 * panel after a short delay, so those tests step time before they look.
 */
#include "meta/cards/DeckPanelsFixture.h"

#include "meta/cards/IntroAnim.h"
#include "model/state/PaidRequests.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace {

using Rows = std::vector<std::string>;

class InfoPanel : public DeckPanels {
protected:
    // What the information panel shows for a card record, the way the collection tile opens it.
    void Open(std::int32_t id) {
        // The tile takes the card from myInt, so the id is set before the panel is opened.
        tile_->myInt = id;
        tile_->ViewInfo();
    }
    bool Shown(const engine::Handle<engine::Entity>& e) const { return e && e->ActiveSelf(); }
};

TEST_F(InfoPanel, UnownedCardShowsTheDefinitionAtLevelOne) {
    Open(2);
    EXPECT_TRUE(info_->GetEntity().ActiveSelf());
    EXPECT_EQ(info_->stateInfo, 2);
    EXPECT_EQ(info_->nivelhero->Text(), "Knight Level 1");
    EXPECT_EQ(info_->xp1tx->Text(), "0/10");
    EXPECT_EQ(info_->preco1->Text(), "100");  // gold per level x level
    EXPECT_EQ(InfoRows(), (Rows{"Hitpoints 1000", "Damage 100", "Damage per second 50", "Range 5.5", "Hit Speed 1.5",
                                "Speed Medium", "Deploy Time 1", "Targets Ground"}));
    EXPECT_FALSE(Shown(info_->BtnUpdateEnable));
    EXPECT_TRUE(Shown(info_->BtnUpgradeDisable));
    EXPECT_EQ(info_->DescCardMeshTxt->Text(), "First line\nSecond line");
    EXPECT_TRUE(info_->IconSkill->GetEntity().ActiveSelf());
    EXPECT_EQ(data_->CardViewInfo, 2);
    EXPECT_FALSE(Shown(info_->TypeCardGo));
    // The card type is still hidden on opening and appears about one second later.
    StepFor(1.05f);
    EXPECT_TRUE(Shown(info_->TypeCardGo));
}

TEST_F(InfoPanel, OwnedCardShowsItsRecordAndHighlightsWhatGrows) {
    // Level 2 needs 20 copies, so this is exactly enough; the 19 set further down is one short.
    Own(2, 2, 20);  // copies enough: the enabled button shows
    Open(2);
    EXPECT_TRUE(Shown(info_->BtnUpdateEnable));
    // 100 gold per level at level 2 gives 200.
    EXPECT_EQ(info_->preco1->Text(), "200");
    // Hit points grow by a rule whose limit has passed: still highlighted. Speed grows too, but its
    // rule highlights nothing.
    EXPECT_EQ(InfoRows(), (Rows{"Hitpoints 1100 *", "Damage 110 *", "Damage per second 55", "Range 5.5",
                                "Hit Speed 1.5", "Speed Medium", "Deploy Time 1", "Targets Ground"}));

    data_->User->Base.Gold = 0;  // gold short: the enabled look still shows, its press answers
    Open(2);
    EXPECT_TRUE(Shown(info_->BtnUpdateEnable));
    EXPECT_FALSE(Shown(info_->BtnUpgradeDisable));

    (*data_->User->UserRoles)[0]->Base.Exp = 19;  // copies short: no highlight, the disabled look
    Open(2);
    EXPECT_FALSE(Shown(info_->BtnUpdateEnable));
    EXPECT_EQ(InfoRows()[0], "Hitpoints 1100");
}

TEST_F(InfoPanel, BuildingsAndUnitCounts) {
    Open(40);  // 100000 hit points: no hit point or damage-per-second row
    EXPECT_EQ(InfoRows(), (Rows{"Shield 200", "Damage 50"}));
    EXPECT_EQ(info_->hitpoint_tx->Text(), "N/A");
    EXPECT_EQ(info_->speed_tx->Text(), "N/A");
    EXPECT_FALSE(info_->IconSkill->GetEntity().ActiveSelf());  // no skill icon, no description

    Open(26);
    EXPECT_EQ(InfoRows().back(), "Count 3");
    Own(26, 10, 0);
    Open(26);
    // Level 10 gives 19 units and level 15 gives 24, so the count has to follow the level in the
    // player's record.
    EXPECT_EQ(InfoRows().back(), "Count 19");
    (*data_->User->UserRoles)[0]->Base.Level = 15;
    Open(26);
    EXPECT_EQ(InfoRows().back(), "Count 24");
}

// Each case passes the checks before its own, so the message shows which check stopped the press.
// The first case would fail on copies and gold too, yet reports just the top level.
TEST_F(InfoPanel, UpgradePressChecksInOrder) {
    struct Case {
        const char* what;
        std::int32_t level, exp, playerLevel, gold;
        std::vector<std::string> messages;
        bool levelUp;
    } cases[] = {
        {"top level before any other check", 4, 0, 0, 0, {"Top level"}, false},
        {"four levels above the player", 3, 50, -1, 5000, {"Level limit"}, false},
        {"copies short", 3, 49, 3, 5000, {}, false},
        {"gold short", 3, 50, 3, 299, {"Not enought gems: No gold"}, false},
        {"all passes", 3, 50, 0, 300, {}, true},
    };
    auto role = Own(2, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        role->Base.Level = c.level;
        role->Base.Exp = c.exp;
        data_->User->Base.Level = c.playerLevel;
        data_->User->Base.Gold = c.gold;
        Open(2);
        client_->Sent.clear();
        // Messages left by the previous case would be read again by Messages(), so they are
        // destroyed at once.
        for (auto* e : uiRoot_->GetComponentsInChildren<msgFly>(true)) world_->DestroyImmediate(e->GetEntity());
        for (auto* e : uiRoot_->GetComponentsInChildren<msgbox>(true)) world_->DestroyImmediate(e->GetEntity());
        info_->evoluir1();
        EXPECT_EQ(Messages(), c.messages);
        StepFor(0.1f);
        EXPECT_FALSE(levelUp_->GetEntity().ActiveSelf());
        // The press takes effect between 0.1 s and 0.22 s: nothing may have opened at the first
        // look, and the panel must be open at the second.
        StepFor(0.12f);
        EXPECT_EQ(levelUp_->GetEntity().ActiveSelf(), c.levelUp);
        EXPECT_EQ(client_->Named("SendUpLevelCard").size(), c.levelUp ? 1u : 0u);
        levelUp_->GetEntity().SetActive(false);
    }
}

// Presses during the delay, and a press again before the server answers, send one upgrade; the
// reply lets the next one through.
TEST_F(InfoPanel, AnUpgradeIsSentOnceUntilItsReply) {
    auto role = Own(2, 3, 50);
    data_->User->Base.Level = 3;
    // Far more than the 300 one upgrade costs, so gold is not what holds back the second request.
    data_->User->Base.Gold = 5000;
    Open(2);
    client_->Sent.clear();
    info_->evoluir1();
    // Still inside the delay, so the next press meets one that has not yet taken effect.
    StepFor(0.1f);
    info_->evoluir1();
    StepFor(0.3f);
    EXPECT_EQ(client_->Named("SendUpLevelCard").size(), 1u);
    // Hiding the panel and opening the card again must not lift the block; that is left to the
    // reply.
    levelUp_->GetEntity().SetActive(false);
    Open(2);
    info_->evoluir1();
    StepFor(0.3f);
    EXPECT_EQ(client_->Named("SendUpLevelCard").size(), 1u);
    EXPECT_TRUE(Logged("awaits its reply", engine::LogLevel::Info));
    PaidRequests::Of(*world_).Settle("card upgrade 2");  // the reply
    Open(2);
    info_->evoluir1();
    StepFor(0.3f);
    EXPECT_EQ(client_->Named("SendUpLevelCard").size(), 2u);
}

TEST_F(InfoPanel, DisabledButtonAsksForCards) {
    Open(2);
    info_->WarningShow();
    EXPECT_EQ(Messages(), (Rows{"Need more cards"}));
}

}  // namespace

namespace {

TEST_F(InfoPanel, IntroModelsEndTheThreeDView) {
    Open(2);
    // Opening the card sets the state to 2, so it is put to 1 by hand to make the change visible.
    info_->stateInfo = 1;
    auto& model = world_->CreateEntity("intro");
    model.AddComponent<engine::Animator>();
    auto& intro = model.AddComponent<IntroAnim>();
    intro.AnimInit = "walk";
    // The end of another action must leave the state alone; the change comes with "Victory".
    intro.ActionDone("Attack");
    EXPECT_EQ(info_->stateInfo, 1);
    intro.ActionDone("Victory");
    EXPECT_EQ(info_->stateInfo, 2);

    info_->stateInfo = 1;
    auto& quiet = world_->CreateEntity("intro2");
    quiet.AddComponent<engine::Animator>();
    quiet.AddComponent<IntroAnim>().bShowInro = false;
    Step();  // it starts: no intro to wait for
    EXPECT_EQ(info_->stateInfo, 2);
    EXPECT_EQ(quiet.GetComponent<engine::Animator>()->PlayCount(), 1);
}

}  // namespace
