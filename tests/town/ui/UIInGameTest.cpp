/*
 * Checks the labels that float over buildings: their drawing order by distance from the camera,
 * and their removal from the shared list when a pop-up ends or a building is deleted. The tests
 * place buildings, move the camera or trigger an event, and step the town so that the list is
 * brought up to date.
 */
#include "../TownFixture.h"

#include "kit/HXObjectPool.h"

using namespace HX;

TEST(UIInGame, LabelsFollowTheirBuildingsNearestOnTop) {
    TownFixture town("<item/>");
    town.Step();
    Building* near = town.Place(17, 1, 19, 2);   // near the camera at z = -30
    Building* far = town.Place(17, 1, 19, 36);
    town.Step();
    // Later siblings are drawn over earlier ones, so the nearer building's label needs the higher
    // index.
    auto index = [](Building* b) { return b->uiInfo->GetTransform().SiblingIndex(); };
    EXPECT_GT(index(near), index(far));
    {
        engine::World::Scope scope(town.world);
        auto* camera = engine::Camera::Main(town.world);
        // Now the camera looks from the opposite side, so the building called far is the nearer
        // one and the order has to turn round.
        camera->GetTransform().SetPosition({0, 30, 60});
        camera->GetTransform().LookAt(glm::vec3(0.0f));
    }
    town.Step();
    EXPECT_LT(index(near), index(far));
}

TEST(UIInGame, PopUpsAndDeletedBuildingsLeaveTheList) {
    TownFixture town("<item/>");
    town.Step();
    Building* mine = town.Place(3, 1, 5, 5);
    Building* statue = town.Place(17, 1, 12, 12);
    EXPECT_EQ(town.labels->InGameUIs.size(), 2u);
    {
        engine::World::Scope scope(town.world);
        mine->Production = 50;
        mine->Collect();
    }
    ASSERT_EQ(town.labels->InGameUIs.size(), 3u);
    // The newest entry is expected to be the pop-up; its UICollect component tells it from a
    // building's label.
    engine::Entity* popup = town.labels->InGameUIs.back().trUI->GetEntity().GetComponent<UICollect>() != nullptr
                                ? &town.labels->InGameUIs.back().trUI->GetEntity()
                                : nullptr;
    ASSERT_NE(popup, nullptr);
    // The handle can be tested after the entity is gone, which the raw pointer cannot.
    engine::Handle<engine::Entity> handle(popup);
    town.StepFor(0.5f);
    EXPECT_FLOAT_EQ(popup->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f);
    town.StepFor(0.3f);
    EXPECT_NEAR(popup->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0.6f, 0.05f);
    town.StepFor(0.3f);
    EXPECT_TRUE(!handle || !handle->ActiveSelf());  // returned
    EXPECT_EQ(town.labels->InGameUIs.size(), 2u);
    {
        engine::World::Scope scope(town.world);
        statue->Delete();  // its label goes with it; the mine's stays
    }
    town.Step();
    ASSERT_EQ(town.labels->InGameUIs.size(), 1u);
    EXPECT_EQ(town.labels->InGameUIs[0].trObject.Get(), &mine->GetTransform());
}
