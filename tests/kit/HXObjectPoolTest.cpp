#include "kit/HXObjectPool.h"

#include "kit/HXAStar.h"
#include "town/TownTestWorld.h"

#include <gtest/gtest.h>

using namespace HX;

TEST(HXObjectPool, ReturnedInstancesComeBackFirstInFirstOut) {
    TownTestWorld town;
    engine::World::Scope scope(town.world);
    town.world.GetTemplates().Register("Label", [](engine::Entity&) {});
    engine::Entity& prefab = *town.world.GetTemplates().Load("Label");
    auto& parent = town.world.CreateEntity("Root");

    HXObjectPool::CreatePool(&prefab, 2);
    auto& pool = HXObjectPool::instance();
    EXPECT_EQ(pool.IdleCount(prefab), 2u);
    engine::Entity* a = HXObjectPool::Spawn(prefab, &parent.GetTransform(), glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    engine::Entity* b = HXObjectPool::Spawn(prefab, &parent.GetTransform());
    engine::Entity* c = HXObjectPool::Spawn(prefab);  // the list is empty: a new one
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(a->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(pool.IsSpawned(*c));

    HXObjectPool::Unspawn(*b);
    HXObjectPool::Unspawn(*a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Position(), glm::vec3(10000.0f));
    EXPECT_EQ(HXObjectPool::Spawn(prefab), b);
    EXPECT_EQ(HXObjectPool::Spawn(prefab), a);
}

TEST(HXObjectPool, UnpooledAndForeignObjectsAreDestroyed) {
    TownTestWorld town;
    engine::World::Scope scope(town.world);
    town.world.GetTemplates().Register("Popup", [](engine::Entity&) {});
    engine::Entity& prefab = *town.world.GetTemplates().Load("Popup");
    engine::Handle<engine::Entity> plain = HXObjectPool::Spawn(prefab);
    engine::Handle<engine::Entity> foreign = &town.world.CreateEntity("Foreign");
    HXObjectPool::Unspawn(*plain);
    HXObjectPool::Unspawn(*foreign);
    town.Step();
    EXPECT_FALSE(plain);
    EXPECT_FALSE(foreign);
}

TEST(HXAStar, TilesOfTheWorkersGrid) {
    TownTestWorld town;
    engine::World::Scope scope(town.world);
    auto& astar = town.world.CreateEntity("AStar").AddComponent<HXAStar>();
    astar.Init(80, 80, 0.5f);
    EXPECT_EQ(astar.GetTilePos(0, 0), glm::vec3(-19.75f, 0, -19.75f));
    EXPECT_EQ(astar.GetTilePos(79, 40), glm::vec3(19.75f, 0, 0.25f));
    AStarTile* corner = astar.GetTile(glm::vec3(-100, 0, 100));
    EXPECT_EQ(corner->x, 0);
    EXPECT_EQ(corner->y, 79);
    AStarTile* middle = astar.GetTile(glm::vec3(0.1f, 0, -0.1f));
    EXPECT_EQ(middle->x, 39);
    EXPECT_EQ(middle->y, 39);
    astar.SetTileMode(3, 2, 1);
    EXPECT_EQ(astar.GetTile(1), astar.TileAt(3, 2));
    astar.TileAt(3, 2)->open = 0;
    astar.Reset(false);
    EXPECT_EQ(astar.TileAt(3, 2)->open, -1);
    EXPECT_EQ(astar.TileAt(3, 2)->type, 1);
    astar.Reset(true);
    EXPECT_EQ(astar.GetTile(1), nullptr);
    EXPECT_EQ(astar.TileAt(80, 0), nullptr);
}
