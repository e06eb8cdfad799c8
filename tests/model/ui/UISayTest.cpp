/*
 * A UISay dialogue is played through direct calls, without stepping a frame: Reset empties it, Add
 * appends an entry of lines with a picture and a side, Show opens the panel, and Next moves on or
 * closes. Show also takes an object and a method name, which is called on that object when the
 * dialogue closes. The fixture builds the panel with both sides, and Listener counts the closing
 * calls.
 */
#include "model/ui/UISay.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using engine::Entity;
using engine::World;

struct Listener : engine::Component {
    int closes = 0;
    // Reached by name through the table below, so the string given to Show must match the
    // registered one.
    void DialogueDone() { ++closes; }
    const engine::CallTable* Callables() const override {
        // Static, so the returned pointer stays valid after the call; all listeners share one
        // table.
        static const auto table = engine::CallTable::Of<Listener>().Add("DialogueDone", &Listener::DialogueDone);
        return &table;
    }
};

// A dialogue panel as the menu lays it out: a speaker picture and a bubble with its line on each side.
class UISayTest : public ::testing::Test {
protected:
    UISayTest() : scope_(world_) {
        engine::World::BuildScope build(world_);
        panel_ = &world_.CreateEntity("Panel");
        say_ = &panel_->AddComponent<UISay>();
        say_->Panel = panel_;
        for (bool left : {true, false}) {
            auto& avatar = world_.CreateEntity(left ? "AvatarLeft" : "AvatarRight", &panel_->GetTransform());
            auto& bubble = world_.CreateEntity(left ? "BubbleLeft" : "BubbleRight", &panel_->GetTransform());
            engine::ui::RectOf(bubble);
            auto& text = world_.CreateEntity("Text", &bubble.GetTransform());
            (left ? say_->AvatarLeft : say_->AvatarRight) = &avatar.AddComponent<engine::ui::Image>();
            (left ? say_->TextLeft : say_->TextRight) = &text.AddComponent<engine::ui::Label>();
            (left ? say_->animTextLeft : say_->animTextRight) = &bubble.AddComponent<engine::ui::PanelSlide>();
        }
        // Hidden at first, so an active panel later proves that Show opened it.
        panel_->SetActive(false);
        listener_ = &world_.CreateEntity("Menu").AddComponent<Listener>();
    }

    // The label is a child of the bubble, hence the step up to its parent. Avatar and bubble must
    // agree; a mismatch is reported here and the avatar's state returned. ActiveSelf reads each
    // object's own flag, so a closed panel does not affect the answer.
    bool SideShown(bool left) const {
        auto* avatar = (left ? say_->AvatarLeft : say_->AvatarRight).Get();
        auto* text = (left ? say_->TextLeft : say_->TextRight).Get();
        bool avatarShown = avatar->GetEntity().ActiveSelf();
        EXPECT_EQ(avatarShown, text->GetTransform().Parent()->GetEntity().ActiveSelf());
        return avatarShown;
    }

    World world_;
    World::Scope scope_;
    Entity* panel_ = nullptr;
    UISay* say_ = nullptr;
    Listener* listener_ = nullptr;
};

TEST_F(UISayTest, OneEntryOfTwoLinesTakesTwoPressesToClose) {
    say_->Reset();
    say_->Add({"Welcome!", "Drag a card to the field."}, engine::Sprite{"Say/18", "18"}, true);
    say_->Show(&listener_->GetEntity(), "DialogueDone");
    EXPECT_TRUE(panel_->ActiveSelf());
    EXPECT_EQ(say_->TextLeft->Text(), "Welcome!");
    EXPECT_TRUE(SideShown(true));
    EXPECT_FALSE(SideShown(false));
    EXPECT_EQ(say_->AvatarLeft->SpriteName(), "18");

    say_->Next();
    EXPECT_EQ(say_->TextLeft->Text(), "Drag a card to the field.");
    EXPECT_TRUE(panel_->ActiveSelf());
    // Moving to another line must not notify; only closing does.
    EXPECT_EQ(listener_->closes, 0);

    say_->Next();
    EXPECT_FALSE(panel_->ActiveSelf());
    EXPECT_EQ(listener_->closes, 1);
    EXPECT_EQ(say_->ListContent.size(), 1u);  // kept until the next Reset
}

TEST_F(UISayTest, MovingToTheOtherSpeakerHidesTheFirstBeforeShowingTheSecond) {
    say_->Reset();
    say_->Add({"Left line"}, engine::Sprite{"Say/18", "18"}, true);
    say_->Add({"Right line"}, engine::Sprite{"Say/7", "7"}, false);
    // No object and no method: this dialogue has nobody to tell when it closes.
    say_->Show(nullptr, "");
    auto& leftSlide = *say_->animTextLeft;
    auto& rightSlide = *say_->animTextRight;
    EXPECT_TRUE(leftSlide.IsIn());

    say_->Next();
    EXPECT_EQ(say_->curIndex, 1);
    // The second entry's only line, index 0, is on screen, so contentIndex stands one past the
    // line shown.
    EXPECT_EQ(say_->contentIndex, 1);
    EXPECT_FALSE(SideShown(true));
    EXPECT_TRUE(SideShown(false));
    EXPECT_EQ(say_->TextRight->Text(), "Right line");
    EXPECT_EQ(say_->AvatarRight->SpriteName(), "7");
    EXPECT_TRUE(rightSlide.IsIn());
}

TEST_F(UISayTest, ClosingWithoutOrWithAGoneObjectIsSilentAndEmptyDialoguesClose) {
    std::vector<std::string> warnings;
    world_.GetLog().AddSink([&](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Info) warnings.emplace_back(text);
    });
    say_->Reset();
    say_->Add({"Only line"}, std::nullopt, false);
    // A method name without an object must be ignored without a warning.
    say_->Show(nullptr, "DialogueDone");
    say_->Next();
    EXPECT_FALSE(panel_->ActiveSelf());
    EXPECT_TRUE(warnings.empty());

    auto& gone = world_.CreateEntity("Gone");
    gone.AddComponent<Listener>();
    say_->Reset();
    say_->Add({"Only line"}, std::nullopt, true);
    say_->Show(&gone, "DialogueDone");
    // Destroyed while the dialogue is open, so the closing press finds its object gone and must
    // still hide the panel.
    world_.DestroyImmediate(gone);
    say_->Next();
    EXPECT_FALSE(panel_->ActiveSelf());

    // A dialogue with no entries, or an entry with no lines, closes instead of failing.
    say_->Reset();
    say_->Show(&listener_->GetEntity(), "DialogueDone");
    say_->Next();
    EXPECT_FALSE(panel_->ActiveSelf());
    // Checked after Show and Next together: whichever of them closes the empty dialogue, the
    // listener must be told exactly once.
    EXPECT_EQ(listener_->closes, 1);
    say_->Reset();
    say_->Add({}, std::nullopt, true);
    say_->Show(&listener_->GetEntity(), "DialogueDone");
    say_->Next();
    // The entry without lines adds one more close to the same counter, from 1 to 2.
    EXPECT_EQ(listener_->closes, 2);
}

}  // namespace
