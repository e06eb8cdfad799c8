/*
 * Follows one purchase through the whole client and back: shop card, Ok button, worker, finished
 * building, save, and a second world that loads that save. Only the saved string passes between
 * the two worlds, so whatever the second one shows must have been in it.
 */
#include "TownSceneRig.h"

#include "town/HXWorker.h"
#include "town/HXWorkerManager.h"
#include "town/ui/UICommand.h"
#include "town/ui/UIShop.h"

using HX::Building;

// A cannon bought from the shop, confirmed, built by a worker, finished by a tap, saved, and the
// town loaded back through the loading scene.
TEST(TownJourney, ACannonFromTheShopIsBuiltSavedAndLoadedBack) {
    // Declared outside the block because the first world is destroyed at its end, before the
    // second is made.
    std::string saved;
    {
        TownSceneRig town;
        town.Started();
        {
            engine::World::Scope scope(town.world);
            HX::UIShop::Show(HX::ShopType::Normal);
        }
        town.Step();
        HX::UIShopItem* card = nullptr;
        engine::World::Scope scope(town.world);
        for (engine::Transform* t : HX::UIShop::instance()->contents[1]->GetTransform().Children()) {
            auto* item = t->GetEntity().GetComponent<HX::UIShopItem>();
            if (item->bt->ID == 10) card = item;
        }
        ASSERT_NE(card, nullptr);
        card->Clicked();
        Building* cannon = town.S().buildingSelected.Get();
        ASSERT_NE(cannon, nullptr);
        town.Step();
        // Read after the card is clicked but before Ok, so the 250 is shown to be charged on
        // confirmation.
        double gold = town.S().Gold.Target();
        engine::ui::PushClick(town.world, *HX::UICommand::instance()->Buttons.at(0)->go.Get());  // Ok
        town.Step();
        EXPECT_TRUE(cannon->OnceLanded);
        EXPECT_TRUE(cannon->InUpgrade);
        EXPECT_EQ(town.S().Gold.Target(), gold - 250);
        bool walking = false;
        for (auto& w : HX::HXWorkerManager::instance()->Workers) walking = walking || w->WorkBuilding.Get() == cannon;
        EXPECT_TRUE(walking) << "a worker goes to build it";

        cannon->UpgradeTimeLeft = 0.1f;
        town.StepFor(0.3f);
        ASSERT_TRUE(cannon->UpgradeCompleted);
        // Finished work does not raise the level by itself; it waits for the tap.
        EXPECT_EQ(cannon->Level, 0);
        town.Tap(town.ScreenOf(*cannon));
        EXPECT_EQ(cannon->Level, 1);
        EXPECT_FALSE(town.S().buildingSelected) << "the tap collects the finished work only";
        auto saves = town.Sent("SendSaveBuildTown");
        ASSERT_FALSE(saves.empty());
        // The last save is the one that holds level 1; earlier ones may predate the tap.
        saved = saves.back().Args.at(0);
    }
    TownSceneRig again(saved, 5, true);
    again.Step();
    EXPECT_EQ(again.world.GetScenes().ActiveSceneName(), "loadingcity");
    // The limit of 50 frames turns a load that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 50 && again.world.GetScenes().ActiveSceneName() != "BuildCity"; ++i) again.Step();
    ASSERT_EQ(again.world.GetScenes().ActiveSceneName(), "BuildCity");
    again.StepFor(0.1f);
    ASSERT_EQ(again.Ground().GetBuildingCount(10), 1);
    EXPECT_EQ(again.Ground().BuildingsOf(10).front()->Level, 1);
}
