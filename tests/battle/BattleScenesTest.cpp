/*
 * Loads each battle scene by name into a bare world and checks that what the battle reads from it
 * is there. Objects, lists and templates are checked through the field tables of gerenciar_jogo1,
 * so an entry added to a table is covered without a change here. Things looked up by name, tag or
 * layer are in no table and are listed by hand.
 */
#include "battle/BattleScenes.h"
#include "battle/match/controledetorre.h"
#include "battle/match/MainController.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/deploy/gerenciar_mobs.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

namespace {

class BattleSceneTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BattleSceneTest, SetsEveryObjectAndTemplateTheBattleReads) {
    engine::World world;
    BattleScenes::Register(world);
    ASSERT_TRUE(world.GetScenes().LoadScene(GetParam()));
    // LoadScene alone is not enough: the match is looked up only after one step has let the scene
    // load.
    world.Step(0.02f);
    engine::World::Scope scope(world);
    auto* match = gerenciar_jogo1::GamePlay(world);
    ASSERT_NE(match, nullptr);
    for (const auto& f : gerenciar_jogo1::SceneObjectFields()) {
        EXPECT_TRUE(static_cast<bool>(match->*(f.Field))) << f.Name;
    }
    for (const auto& f : gerenciar_jogo1::SceneListFields()) {
        const auto& list = match->*(f.Field);
        // MinCount is a lower bound. A longer list passes, but an unset item anywhere in it fails.
        EXPECT_GE(list.size(), f.MinCount) << f.Name;
        for (const auto& item : list) EXPECT_TRUE(static_cast<bool>(item)) << f.Name;
    }
    for (const auto& f : gerenciar_jogo1::TemplateFields()) {
        auto& t = match->*(f.Field);
        // Asserted rather than expected, because the next line reads through the reference.
        ASSERT_TRUE(static_cast<bool>(t)) << f.Name;
        EXPECT_TRUE(t->IsTemplate()) << f.Name;
    }
    EXPECT_NE(match->skillIconPrefab->Find("Icon"), nullptr);
    ASSERT_TRUE(match->controlDestroyPlayer && match->controlDestroyEnemy);
    // Compares identity: the enemy side's control must point at the very object the match holds as
    // dest2rei, not at one like it.
    EXPECT_EQ(match->controlDestroyEnemy->torre_destruida, match->dest2rei);
    EXPECT_NE(match->AIAutoSpawnPrefabs->GetComponent<gerenciar_mobs>(), nullptr);

    auto* controller = MainController::instance(world);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->CanvasRoot && controller->Player_Towers && controller->Enemy_Towers);

    const auto& layers = world.Service<engine::PhysicsScene>().Layers();
    for (const char* layer : {"KingTower", "char", "Area"}) EXPECT_GE(layers.NameToLayer(layer), 0) << layer;
    EXPECT_NE(world.FindWithTag("Ground"), nullptr);
    for (const char* name : {"AreaPlayerTeam", "AreaEnemyTeam"}) {
        auto* area = world.Find(name);
        ASSERT_NE(area, nullptr) << name;
        // Being found by name is not enough, since an area on another layer would be missed by a
        // lookup on "Area".
        EXPECT_EQ(area->Layer(), layers.NameToLayer("Area")) << name;
    }
    for (const char* name : {"PlayerMain", "enemyMain", "PlayerLeft", "enemyRight", "areaRiverLock1", "walllock"}) {
        EXPECT_NE(world.Find(name), nullptr) << name;
    }
    // The main camera must be the one on camPlayer, so a second camera in a scene must not take
    // its place.
    EXPECT_EQ(engine::Camera::Main(world), match->camPlayer->GetComponent<engine::Camera>());
}

INSTANTIATE_TEST_SUITE_P(AllBattleScenes, BattleSceneTest,
                         ::testing::Values("gameplay1PVP", "gameplay2PVP", "gameplay3PVP", "gameplay4PVP",
                                           "gameplayAI", "gameplaySkill"));

TEST(BattleScenes, ArenaNumberComesFromTheScene) {
    engine::World world;
    BattleScenes::Register(world);
    world.GetScenes().LoadScene("gameplay3PVP");
    world.Step(0.02f);
    ASSERT_NE(gerenciar_jogo1::GamePlay(world), nullptr);
    EXPECT_EQ(gerenciar_jogo1::GamePlay(world)->indexArena, 3);
}

}  // namespace
