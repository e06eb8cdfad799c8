/*
 * Plays the town scene through a TownSceneRig: pointer and wheel events go into the world's input,
 * frames are stepped, and camera, selection and message box are checked. The rig is built from a
 * state text and a tutorial step, and Started brings it to the point where the player can act.
 * Taps go to screen points worked out from buildings or tiles, so they pass through the camera as
 * real touches do. Buttons are called directly within a Scope of the rig's world.
 */
#include "FakeTownNeighbours.h"
#include "TownSceneRig.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/ScreenOrientation.h"
#include "town/HXWorkerManager.h"
#include "town/TownNeighbours.h"
#include "town/ui/UIShop.h"

using engine::InputEventKind;
using HX::Building;

namespace {

// Zoom and pan are kept apart: zooming moves the camera along its local z, at minus the zoom
// value, while panning moves goCameraRoot. Reading the local position therefore leaves the pan
// out.
glm::vec3 CameraLocal(TownSceneRig& town) { return town.Town().goCamera->GetTransform().LocalPosition(); }

}  // namespace

TEST(SceneTownControl, ANewTownFliesInWithItsHallHouseAndWorkers) {
    TownSceneRig town;
    town.Step();
    EXPECT_FLOAT_EQ(CameraLocal(town).z, -128.0f);
    // Long enough for the flight from 128 to 24 to end, so the values below are at rest.
    town.StepFor(1.6f);
    EXPECT_FALSE(town.Town().InFade);
    EXPECT_FLOAT_EQ(town.Town().zoomCurrent, 24.0f);
    EXPECT_FLOAT_EQ(CameraLocal(town).z, -24.0f);
    EXPECT_NEAR(glm::length(town.Town().goCameraRoot->GetTransform().Position()), 0.0f, 1e-4f);
    EXPECT_EQ(town.Ground().GetBuildingCount(0), 1);
    EXPECT_EQ(town.Ground().GetBuildingCount(1), 1);
    // instance() is given no world, so the Scope has to say which one is meant.
    engine::World::Scope scope(town.world);
    EXPECT_EQ(HX::HXWorkerManager::instance()->Workers.size(), 2u);
    EXPECT_EQ(town.Find<engine::ui::Label>("Canvas/PanelOverlay/LabelHouse/Text")->Text(), "2/1");
}

TEST(SceneTownControl, TheWheelZoomsWithinItsBounds) {
    struct Case {
        float wheel;
        float zoom;
    };
    // From a zoom of 24, one notch takes off 4 and gives 20. A hundred notches would give 24 - 400
    // = -376, held at 16, and minus a hundred 424, held at 128. Each case has a new town so that
    // it starts from 24 again.
    for (Case c : {Case{1.0f, 20.0f}, Case{100.0f, 16.0f}, Case{-100.0f, 128.0f}}) {
        TownSceneRig town;
        town.Started();
        town.world.GetInput().Push(engine::InputEvent::Wheel(c.wheel));
        town.Step();
        EXPECT_FLOAT_EQ(town.Town().zoomCurrent, c.zoom) << c.wheel;
        EXPECT_FLOAT_EQ(CameraLocal(town).z, -c.zoom);
    }
}

TEST(SceneTownControl, APinchZoomsByTheChangeOfDistance) {
    TownSceneRig town;
    town.Started();
    town.Pointer(InputEventKind::PointerDown, {400, 900}, 0);
    town.Pointer(InputEventKind::PointerDown, {600, 900}, 1);
    // The fingers must be seen 200 px apart for one frame before one of them moves; the pinch is
    // measured as the change from that distance.
    town.Step();
    town.Pointer(InputEventKind::PointerMove, {500, 900}, 0);  // the fingers close in by 100 px
    town.Step();
    EXPECT_TRUE(town.Town().touchzoom);
    // From 200 px to 100 px is a change of 100, times 0.0001 = 0.01, so the zoom goes to 24.01:
    // closing the fingers moves the camera away.
    EXPECT_NEAR(town.Town().zoomCurrent, 24.0f + 100.0f * 0.0001f, 1e-5f);
}

// The touch rules: what a tap, a long press and a drag do, with and without a selection.
TEST(SceneTownControl, TapsLongPressesAndDrags) {
    // An empty item is a saved town without buildings, so the two placed below are the only ones a
    // tap can hit.
    TownSceneRig town("<item/>");
    town.Started();
    Building* statue = town.Place(17, 1, 16, 16);
    Building* rock = town.Place(15, 1, 22, 16);
    town.Step();

    town.Tap(town.ScreenOf(*statue));
    EXPECT_EQ(town.S().buildingSelected.Get(), statue) << "a tap picks";
    town.Tap(town.ScreenOf(*statue));
    EXPECT_FALSE(town.S().buildingSelected) << "a second tap lands it";

    // A press held 0.6 s without moving picks once, at 0.5 s; the release does not pick again.
    town.Pointer(InputEventKind::PointerDown, town.ScreenOf(*rock));
    town.StepFor(0.4f);
    EXPECT_FALSE(town.S().buildingSelected);
    town.StepFor(0.2f);
    EXPECT_EQ(town.S().buildingSelected.Get(), rock);
    town.Pointer(InputEventKind::PointerUp, town.ScreenOf(*rock));
    town.Step();
    EXPECT_EQ(town.S().buildingSelected.Get(), rock);

    // Dragging the selected building moves it cell by cell, and it lands where it may stand.
    glm::vec2 from = town.ScreenOf(*rock);
    // Five cells further along z than the rock, with x unchanged.
    glm::vec2 to = town.Screen(town.Ground().TilePosToWorldPos({22.0f, 21.0f}));
    town.Pointer(InputEventKind::PointerDown, from);
    town.Step();
    // Four moves of a quarter of the way each. Whole coordinates after every one show that the
    // building jumps between cells and does not slide with the finger.
    for (int i = 1; i <= 4; ++i) {
        town.Pointer(InputEventKind::PointerMove, from + (to - from) * (static_cast<float>(i) / 4.0f));
        town.Step();
        EXPECT_FLOAT_EQ(rock->tilePos.x, std::round(rock->tilePos.x));
        EXPECT_FLOAT_EQ(rock->tilePos.y, std::round(rock->tilePos.y));
    }
    town.Pointer(InputEventKind::PointerUp, to);
    town.Step();
    // Only a change of place is required, not the exact cell under the finger.
    EXPECT_NE(rock->tilePos, glm::vec2(22.0f, 16.0f));
    EXPECT_TRUE(rock->Landed);
    EXPECT_FALSE(town.S().buildingSelected);

    // A drag elsewhere pans: the camera root glides toward the re-aimed destination.
    glm::vec3 before = town.Town().goCameraRoot->GetTransform().Position();
    town.Pointer(InputEventKind::PointerDown, {300, 300});
    town.Step();
    town.Pointer(InputEventKind::PointerMove, {500, 300});
    town.Step();
    glm::vec3 destination = town.Town().PosDesPan;
    // 200 px x 0.008 x 1.2 = 1.92 units between the old camera position and the new destination.
    EXPECT_NEAR(glm::length(destination - before), 200.0f * 0.008f * 1.2f, 1e-3f);
    town.StepFor(0.5f);
    // The root follows over several frames, so after half a second it must have moved clearly but
    // need not have arrived.
    EXPECT_GT(glm::length(town.Town().goCameraRoot->GetTransform().Position() - before), 0.5f);
    town.Pointer(InputEventKind::PointerUp, {500, 300});
    town.Step();
    EXPECT_TRUE(town.Town().Dragged);
    EXPECT_FALSE(town.S().buildingSelected) << "a drag does not pick";
}

TEST(SceneTownControl, ATapOnTheGroundLandsTheSelectionAtEveryStep) {
    // Step 4 is left out because a camp cannot be picked then, as the next test shows.
    for (int step : {3, 5}) {
        TownSceneRig town("<item/>", step);
        town.Started();
        Building* camp = town.Place(7, 1, 16, 16);
        town.Step();
        town.Tap(town.ScreenOf(*camp));
        ASSERT_EQ(town.S().buildingSelected.Get(), camp) << step;
        town.Tap(town.Screen(town.Ground().TilePosToWorldPos({14.0f, 14.0f})));
        EXPECT_FALSE(town.S().buildingSelected) << step;
        EXPECT_TRUE(camp->Landed);
    }
}

TEST(SceneTownControl, TheTutorialGatesPicksShopsDeletionAndLeaving) {
    struct Case {
        int step;
        bool campPicked, rockPicked, shopOpens, leaves;
    };
    // Step 3 allows the camp and nothing else, step 4 allows leaving alone, and step 5 allows all
    // four.
    for (Case c : {Case{3, true, false, false, false}, Case{4, false, false, false, true}, Case{5, true, true, true, true}}) {
        TownSceneRig town("<item/>", c.step);
        town.world.GetScenes().RegisterScene("load_menu", [](engine::World&) {});
        town.Started();
        Building* camp = town.Place(7, 1, 16, 16);
        Building* rock = town.Place(15, 1, 22, 16);
        town.Step();
        town.Tap(town.ScreenOf(*camp));
        EXPECT_EQ(town.S().buildingSelected.Get() == camp, c.campPicked) << c.step;
        // A second tap lands the camp, so that the tap on the rock starts with nothing selected.
        if (town.S().buildingSelected) town.Tap(town.ScreenOf(*camp));
        town.Tap(town.ScreenOf(*rock));
        EXPECT_EQ(town.S().buildingSelected.Get() == rock, c.rockPicked) << c.step;
        {
            engine::World::Scope scope(town.world);
            // Selected by hand, because at steps 3 and 4 a tap would not pick the rock and
            // Delete_Click would have nothing to refuse.
            town.S().buildingSelected = rock;
            town.Town().Delete_Click();
        }
        town.Step();
        EXPECT_EQ(!town.BoxMessage().empty(), c.step >= 5) << c.step;
        // Answer 1 declines; answer 0 is the one that deletes in the test further down. The rock
        // stays.
        if (!town.BoxMessage().empty()) town.CloseBox(1);
        {
            engine::World::Scope scope(town.world);
            town.S().buildingSelected.Reset();
            town.Town().OnButtonShop();
            EXPECT_EQ(HX::UIShop::instance()->GetEntity().ActiveSelf(), c.shopOpens) << c.step;
            HX::UIShop::Hide();
        }
        town.StepFor(0.5f);
        {
            engine::World::Scope scope(town.world);
            // Opens the shop even at steps where OnButtonShop, checked just above, leaves it
            // closed.
            town.Town().OnButtonHouse();  // at any step
            EXPECT_TRUE(HX::UIShop::instance()->GetEntity().ActiveSelf()) << c.step;
            HX::UIShop::Hide();
            town.Town().BackMainMenu();
        }
        town.Step();
        EXPECT_EQ(town.world.GetScenes().ActiveSceneName() == "load_menu", c.leaves) << c.step;
        if (c.leaves) {
            EXPECT_EQ(town.world.Slot<engine::ui::ScreenOrientationState>().Value, engine::ui::ScreenOrientation::Portrait);
        }
    }
}

TEST(SceneTownControl, AtStepThreeTheArrowPointsAtTheCamp) {
    std::string saved;
    {
        // The camp has to be in the town when it loads, so one town at step 5 places and saves it,
        // and a second starts from that state at step 3. The text is copied out before the first
        // town goes away.
        TownSceneRig first("<item/>", 5);
        first.Started();
        first.Place(7, 1, 6, 6);
        engine::World::Scope scope(first.world);
        first.Town().Save();
        saved = *first.data->XMLBuilding;
    }
    TownSceneRig town(saved, 3);
    town.Started();
    engine::Entity* arrow = town.Town().Arrow.Get();
    ASSERT_TRUE(arrow->ActiveSelf());
    Building* camp = town.Ground().BuildingsOf(7).front().Get();
    // The arrow hangs on the camp's transform, so its height is compared as a local position, 2
    // units above the PosUI marker.
    EXPECT_EQ(arrow->GetTransform().Parent(), &camp->GetTransform());
    float marker = camp->goCenter->GetTransform().Find("PosUI")->Position().y;
    EXPECT_FLOAT_EQ(arrow->GetTransform().LocalPosition().y, marker + 2.0f);
}

TEST(SceneTownControl, DeletingAsksFirstAndTheHallCannotGo) {
    TownSceneRig town;
    town.Started();
    Building* hall = town.Ground().BuildingsOf(0).front().Get();
    Building* house = town.Ground().BuildingsOf(1).front().Get();
    {
        engine::World::Scope scope(town.world);
        town.S().buildingSelected = hall;
        town.Town().Delete_Click();
    }
    town.Step();
    EXPECT_EQ(town.BoxMessage(), town.data->TranslateText("DeleteHallInfo"));
    // The same answer that deletes the house below; for the hall it only closes the notice, and
    // the count stays at 1.
    town.CloseBox(0);
    EXPECT_EQ(town.Ground().GetBuildingCount(0), 1);
    {
        engine::World::Scope scope(town.world);
        town.S().buildingSelected = house;
        town.Town().Delete_Click();
    }
    town.Step();
    EXPECT_EQ(town.BoxMessage(), town.data->TranslateText("DeleteQ"));
    town.CloseBox(0);
    EXPECT_EQ(town.Ground().GetBuildingCount(1), 0);
    EXPECT_FALSE(town.S().buildingSelected);
}

TEST(SceneTownControl, InAConquestAReleaseOnTheGroundOnlyHandsOverTheSpawnPoint) {
    TownSceneRig town("<item/>");
    {
        engine::World::Scope scope(town.world);
        // Mode and enemy state are set before Started, because the load reads them.
        town.data->ConquestMode = true;
        town.data->XMLBuildingEnemy = std::string(
            R"(<item><Building Type="0" Level="1" TilePosX="30" TilePosY="30" InUpgrade="False" UpgradeCompleted="False" UpgradeTimeLeft="0" Production="0"/></item>)");
    }
    auto& neighbours = FakeTownNeighbours::Make(town.world);
    auto& points = neighbours.spawnPoints;
    town.Started();
    // The scene's own conquest controller took the slot as it woke; the fake stands in for it.
    TownNeighbours::Of(town.world).Conquest = neighbours;
    glm::vec3 target = town.Ground().TilePosToWorldPos({14.0f, 14.0f});
    town.Tap(town.Screen(target));
    ASSERT_EQ(points.size(), 1u);
    // The point went from the world to the screen and back to the ground, so a small rounding
    // difference is allowed.
    EXPECT_NEAR(points[0].x, target.x, 0.05f);
    EXPECT_NEAR(points[0].z, target.z, 0.05f);
    EXPECT_FALSE(town.S().buildingSelected);
}
