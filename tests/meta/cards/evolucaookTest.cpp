#include "meta/cards/DeckPanelsFixture.h"

#include "model/state/ReplyScreens.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {

using Rows = std::vector<std::string>;

class LevelUp : public DeckPanels {
protected:
    LevelUp() {
        role_ = Own(2, 2, 25);
        data_->CardViewInfo = 2;
    }
    // The reply to the upgrade: a new player record whose card 2 stands one level higher.
    void Reply() {
        auto user = std::make_shared<UserGameKV>(*data_->User);
        user->UserRoles = Zentrik::Common::NewList<UserRoleKV>();
        auto upgraded = std::make_shared<UserRoleKV>(*role_);
        upgraded->Base.Level = 3;
        upgraded->Base.Exp = 5;
        upgraded->Attrib.Damage += 11;
        upgraded->Attrib.MoveSpeed += 0.21f;
        user->UserRoles->push_back(upgraded);
        data_->User = user;
        levelUp_->ShowEffectUp();
    }
    Rows IncreaseRows() const {
        Rows rows;
        for (const auto& slot : levelUp_->ListAtribGo) {
            if (!slot.Icon->GetTransform().Parent()->GetEntity().ActiveSelf()) continue;
            rows.push_back(slot.Labeltx->Text() + " " + slot.Valuetx->Text() + " " + slot.AddTx->Text());
        }
        return rows;
    }
    bool Shown(const engine::Handle<engine::Entity>& e) const { return e && e->ActiveSelf(); }
    std::shared_ptr<UserRoleKV> role_;
};

TEST_F(LevelUp, TimelineWithAPromptReply) {
    levelUp_->Show();
    EXPECT_EQ(client_->Named("SendUpLevelCard"), (std::vector<testing_support::SentRequest>{{"SendUpLevelCard", {"2"}}}));
    EXPECT_EQ(levelUp_->xp_tx->Text(), "25/20");
    EXPECT_EQ(levelUp_->niveltx->Text(), "Level 2");
    StepFor(0.2f);
    Reply();
    StepFor(0.1f);
    // Damage and speed grew: their rows in the fixed order, the increases reading 0 at first.
    EXPECT_EQ(IncreaseRows(), (Rows{"Damage 121 0", "Speed 1.26 0"}));
    EXPECT_EQ(levelUp_->niveltx->Text(), "Level 3");  // follows the record, not the stage
    EXPECT_FALSE(Shown(levelUp_->ButtonClose));
    StepFor(1.5f);  // 1.8 s: reply + 1.5 s
    EXPECT_TRUE(levelUp_->LvlUpAnim->GetEntity().ActiveSelf());
    EXPECT_TRUE(Shown(levelUp_->CardLightEffect));
    StepFor(1.2f);  // 3.0 s: stage 1 has passed
    EXPECT_TRUE(Shown(levelUp_->ButtonClose));
    EXPECT_TRUE(Shown(levelUp_->DetailUp));
    EXPECT_EQ(levelUp_->nivel, 3);
    EXPECT_EQ(levelUp_->xp_tx->Text(), "5/50");
    EXPECT_EQ(IncreaseRows()[0], "Damage 121 0");
    StepFor(1.2f);  // 4.2 s: the first row counted up, the second not yet
    EXPECT_EQ(IncreaseRows(), (Rows{"Damage 121 +11", "Speed 1.26 0"}));
    StepFor(0.8f);
    EXPECT_EQ(IncreaseRows(), (Rows{"Damage 121 +11", "Speed 1.26 +0.21"}));

    levelUp_->Close();
    EXPECT_FALSE(levelUp_->GetEntity().ActiveSelf());
    EXPECT_EQ(hub_->calls, (Rows{"LoadCardJoinBattle", "UpdateCardListCollect"}));
}

TEST_F(LevelUp, WithoutAReplyTheStageStillComes) {
    levelUp_->Show();
    StepFor(3.0f);
    EXPECT_TRUE(Shown(levelUp_->ButtonClose));
    EXPECT_EQ(levelUp_->xp_tx->Text(), "25/50");  // the next level's need
    EXPECT_EQ(levelUp_->niveltx->Text(), "Level 2");
    EXPECT_TRUE(IncreaseRows().empty());
    // A reply after the counting began shows its rows at 0 and does not count them.
    StepFor(1.2f);
    Reply();
    StepFor(3.0f);
    EXPECT_EQ(IncreaseRows(), (Rows{"Damage 121 0", "Speed 1.26 0"}));
}

TEST_F(LevelUp, ACardAtTheTopLevelShowsItsCopiesAlone) {
    role_->Base.Level = 3;  // the next level, 4, has no entry in the copies table
    levelUp_->Show();
    StepFor(3.0f);
    EXPECT_EQ(levelUp_->xp_tx->Text(), "25");
    StepFor(0.5f);
    EXPECT_EQ(levelUp_->FillExp->FillAmount(), 1.0f);
}

}  // namespace
