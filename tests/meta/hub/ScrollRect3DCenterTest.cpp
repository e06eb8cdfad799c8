#include "meta/hub/ScrollRect3DCenter.h"

#include "platform/core/Camera.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

using engine::World;

// A list of twice the view's size, the main camera 10 in front of the plane z = 0.
class ScrollRect3DCenterTest : public ::testing::Test {
protected:
    ScrollRect3DCenterTest() : scope_(world_) {
        World::BuildScope build(world_);
        auto& cam = world_.CreateEntity("cam");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
        auto& list = world_.CreateEntity("List");
        engine::ui::RectOf(list).SetSizeDelta({100, 100});
        auto& content = world_.CreateEntity("Content", &list.GetTransform());
        engine::ui::RectOf(content).SetSizeDelta({200, 200});
        view_ = &list.AddComponent<engine::ui::ScrollView>();
        view_->SetContent(content.GetComponent<engine::ui::RectTransform>());
        center_ = &list.AddComponent<ScrollRect3DCenter>();
        item_ = &world_.CreateEntity("Item", &content.GetTransform());
        dummy_ = &item_->AddComponent<CenterDummy>();
        loose_ = &world_.CreateEntity("Loose").AddComponent<CenterDummy>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_.Step(0.1f);
    }

    World world_;
    World::Scope scope_;
    engine::ui::ScrollView* view_ = nullptr;
    ScrollRect3DCenter* center_ = nullptr;
    engine::Entity* item_ = nullptr;
    CenterDummy* dummy_ = nullptr;
    CenterDummy* loose_ = nullptr;
};

// An item right of and above the centre moves the list by 0.1 a second: left and up.
TEST_F(ScrollRect3DCenterTest, CreepsTowardTheItemUntilItIsCentred) {
    Frames(1);
    view_->SetNormalizedPosition({0.5f, 0.5f});
    item_->GetTransform().SetPosition({2, 2, 0});
    dummy_->ApplyCentering();
    Frames(3);
    EXPECT_NEAR(view_->HorizontalNormalizedPosition(), 0.5f - 0.03f, 0.011f);
    EXPECT_NEAR(view_->VerticalNormalizedPosition(), 0.5f + 0.03f, 0.011f);

    // Within the precision nothing moves, and the centring ends.
    item_->GetTransform().SetPosition({0, 0, 0});
    Frames(2);
    glm::vec2 at = view_->NormalizedPosition();
    item_->GetTransform().SetPosition({2, 2, 0});
    Frames(3);
    EXPECT_EQ(view_->NormalizedPosition(), at);

    // An item outside any list does nothing.
    loose_->ApplyCentering();
    Frames(2);
    EXPECT_EQ(view_->NormalizedPosition(), at);
}
