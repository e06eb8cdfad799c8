/*
 * Drives the old card tiles and picture pairs inside a live world, then reads back their widgets
 * and the stored preferences. A tile is assembled by hand from child entities, wired into the
 * behaviour's fields and started by one step; only then do the tests call it. The "codigo_hero" +
 * id preferences hold a card's status mark, which a tile writes and a picture pair reads. The last
 * test walks the registered old scenes by button presses and checks which scene ends up active.
 */
#include "support/CardFixture.h"

#include "meta/legacy/LegacyScenes.h"
#include "meta/legacy/gerenciar_persongem.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <optional>

using engine::PlayerPrefs;
namespace colors = engine::ui::colors;

class LegacyCardTilesTest : public CardFixture {
protected:
    struct Tile {
        gerenciar_persongem* behaviour;
        engine::ui::Image *frame, *fill;
        engine::ui::Slider* bar;
        engine::ui::Label* level;
    };
    // A collection tile whose picture is named `picture`, started.
    Tile MakeTile(const std::string& picture, int codigo = 0) {
        auto& object = world_->CreateEntity("Tile" + picture);
        auto& tile = object.AddComponent<gerenciar_persongem>();
        auto part = [&](const char* name) -> engine::Entity& { return world_->CreateEntity(name, &object.GetTransform()); };
        auto& hero = part("hero1").AddComponent<engine::ui::Image>();
        hero.SetSprite(engine::Sprite{"cards/" + picture, picture});
        tile.hero1 = &hero;
        // Braced values are evaluated left to right and fill the fields in declaration order, so a
        // new field in Tile needs its value at the same place here.
        Tile t{&tile, &part("Rarity").AddComponent<engine::ui::Image>(), &part("fill").AddComponent<engine::ui::Image>(),
               &part("barraxp").AddComponent<engine::ui::Slider>(), &part("valornivel").AddComponent<engine::ui::Label>()};
        tile.Rarity = t.frame;
        tile.barra = t.fill;
        tile.barraxp = t.bar;
        tile.valornivel = t.level;
        tile.codigo_hero = codigo;
        // No case expects a card to set black, so a label that is still black afterwards shows
        // that the tile left it alone.
        t.level->SetColor(colors::Black);
        Step();
        return t;
    }
};

// The fill is yellow below the goal (5 of 10) and green once it is reached (10 of 10, and also 0
// of 0), while the level's colour goes with the card and not with its progress.
TEST_F(LegacyCardTilesTest, CollectionTileShowsFrameCopiesAndTheCardsLevelColour) {
    Own(26, 1, 5);   // needs 10
    Own(4, 1, 10);
    struct Case {
        std::string Card;
        std::string Frame;
        float Copies, Goal;
        glm::vec4 Fill, Level;
    };
    const Case cases[] = {
        {"26", "epic", 5, 10, colors::Yellow, colors::Green},
        {"4", "rare", 10, 10, colors::Green, colors::Yellow},
        {"30", "", 0, 0, colors::Green, colors::Black},  // no definition, not owned, no colour of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Card);
        Tile tile = MakeTile(c.Card);
        tile.behaviour->ShowCardSelect();
        EXPECT_EQ(tile.frame->SpriteName(), c.Frame);
        EXPECT_EQ(tile.bar->MaxValue(), c.Goal);
        EXPECT_EQ(tile.bar->Value(), c.Copies);
        EXPECT_EQ(tile.fill->Color(), c.Fill);
        EXPECT_EQ(tile.level->Color(), c.Level);
        EXPECT_EQ(PlayerPrefs::GetInt("codigo_hero" + c.Card), 2);
    }
}

// With codigo 1 the status mark is not written, where the default 0 stores a 2. Losing the card
// leaves the bar at 5 of 10 instead of clearing it.
TEST_F(LegacyCardTilesTest, CollectionTileKeepsItsLastValuesForACardNoLongerOwnedAndCanLeaveTheMarkAlone) {
    Own(26, 1, 5);
    Tile tile = MakeTile("26", 1);
    tile.behaviour->ShowCardSelect();
    data_->User->UserRoles->clear();
    tile.behaviour->ShowCardSelect();
    EXPECT_EQ(tile.bar->Value(), 5);
    EXPECT_EQ(tile.bar->MaxValue(), 10);
    EXPECT_FALSE(PlayerPrefs::HasKey("codigo_hero26"));
}

// A lenient parse of "26a" would give 26 and a failed one might fall back to 0, so neither key may
// appear.
TEST_F(LegacyCardTilesTest, CollectionTileWithAPictureNameThatIsNoCardIdDoesNothing) {
    Tile tile = MakeTile("26a");
    EXPECT_TRUE(Logged("is not a card id", engine::LogLevel::Error));
    tile.behaviour->ShowCardSelect();
    EXPECT_EQ(tile.level->Color(), colors::Black);
    EXPECT_FALSE(PlayerPrefs::HasKey("codigo_hero26"));
    EXPECT_FALSE(PlayerPrefs::HasKey("codigo_hero0"));
}

TEST_F(LegacyCardTilesTest, PicturePairFollowsTheStatusMarkAfterAFifthOfASecond) {
    for (int mark : {3, 2, 0}) {
        SCOPED_TRACE(mark);
        PlayerPrefs::SetInt("codigo_hero7", mark);
        auto& object = world_->CreateEntity("Pair");
        auto& pair = object.AddComponent<gernciar_arenas>();
        pair.valorhero = "7";
        auto& normal = world_->CreateEntity("card1", &object.GetTransform());
        auto& outside = world_->CreateEntity("card1pb", &object.GetTransform());
        pair.card1 = &normal;
        pair.card1pb = &outside;
        // 0.1 s is still short of the 0.2 s delay; the next 0.2 s bring the total to 0.3 s and
        // past it.
        StepFor(0.1f);
        EXPECT_TRUE(normal.ActiveSelf() && outside.ActiveSelf());  // not chosen yet
        StepFor(0.2f);
        EXPECT_EQ(outside.ActiveSelf(), mark == 3);
        EXPECT_EQ(normal.ActiveSelf(), mark != 3);
        world_->Destroy(object);
        Step();
    }
}

// The scenes of the old flow: the first-run screen leads to the menu once the tutorial is done; on
// the other screen a met tower-point tile leads to "hero" through the reward watcher.
TEST_F(LegacyCardTilesTest, OldFlowScenesCarryTheFirstRunScreenAndTheRewardChain) {
    world_->GetScenes().RegisterScene("menu", [](engine::World&) {});
    world_->GetScenes().RegisterScene("hero", [](engine::World&) {});
    legacyscenes::RegisterLegacyScenes(*world_);
    PlayerPrefs::SetInt("tutor", 2);
    world_->GetScenes().LoadScene(std::string(legacyscenes::FirstRunScene));
    StepFor(7.0f);
    EXPECT_EQ(world_->GetScenes().ActiveSceneName(), "menu");

    Own(2, 1, 3);
    data_->User->Base.TowerPoint = 300;
    data_->User->Base.VictoryPoint = 100;
    world_->GetScenes().LoadScene(std::string(legacyscenes::OtherScene));
    Step();
    Step();
    auto press = [&](const char* path) {
        auto* object = world_->Find(path);
        // A fatal assert in a lambda leaves only the lambda, so after a missing path the test body
        // still runs on.
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::ui::Button>()->Press();
    };
    press("Canvas/persongem2/ShowCardSelect");
    EXPECT_EQ(PlayerPrefs::GetInt("codigo_hero2"), 2);
    // Opening the tile does not change the scene by itself: the watcher then finds 100 victory
    // points, and "primeira1" and the "hero" scene follow within the next frames.
    press("Canvas/cardliberado4/abrir");
    StepFor(0.8f);
    EXPECT_EQ(PlayerPrefs::GetInt("primeira1"), 1);
    EXPECT_EQ(world_->GetScenes().ActiveSceneName(), "hero");
}
