#include "town/HXWorker.h"

#include "TownFixture.h"
#include "town/HXWorkerManager.h"

#include <gtest/gtest.h>

using HX::AStarTile;
using HX::Building;
using HX::HXWorker;
using HX::HXWorketState;
using HX::HXWorkerManager;

namespace {

// The small town with its worker pool; workers come from one template.
struct WorkerTown : TownFixture {
    WorkerTown() {
        {
            engine::World::Scope scope(world);
            world.GetTemplates().Register("Workers/Builder", [](engine::Entity& root) { root.AddComponent<HXWorker>(); });
            engine::World::BuildScope build(world);
            auto& object = world.CreateEntity("WorkerManager");
            manager = &object.AddComponent<HXWorkerManager>();
            manager->AStar = ground->AStar;
            manager->trUnitRoot = &world.CreateEntity("Units").GetTransform();
            manager->prefWorkers.emplace_back(world.GetTemplates().Load("Workers/Builder"));
        }
        // The town's start makes two workers for its worker house; the tests make their own.
        Step();
        engine::World::Scope scope(world);
        for (auto& w : manager->Workers) {
            if (w) world.DestroyImmediate(w->GetEntity());
        }
        manager->Workers.clear();
        manager->PathCalcList.clear();
    }
    // Workers made and started (each has taken its first route).
    void Make(int count) {
        {
            engine::World::Scope scope(world);
            manager->CreateWorker(count);
        }
        Step();
    }
    HXWorker& W(std::size_t i) { return *manager->Workers.at(i).Get(); }
    AStarTile* TileOf(HXWorker& w) { return ground->AStar->GetTile(w.GetTransform().LocalPosition()); }
    int InState(HXWorketState s) {
        int n = 0;
        for (auto& h : manager->Workers) n += h->state == s ? 1 : 0;
        return n;
    }
    // Walks the worker to the tile (x, y) from where it stands.
    void RouteTo(HXWorker& w, int x, int y) {
        engine::World::Scope scope(world);
        w.MoveTargetTile = {static_cast<float>(x), static_cast<float>(y)};
        w.GetPathRecalc();
    }
    HXWorkerManager* manager = nullptr;
};

}  // namespace

TEST(HXWorker, StatesFollowTheTable) {
    WorkerTown town;
    town.Make(1);
    HXWorker& w = town.W(0);
    EXPECT_EQ(w.state, HXWorketState::Move);  // started and found a route
    ASSERT_GE(w.subPath.size(), 2u);
    EXPECT_EQ(town.manager->Count, 1);

    // The route's end: idle (30 %) or a new route request (70 %).
    int idle = 0, asked = 0;
    {
        engine::World::Scope scope(town.world);
        for (int i = 0; i < 200; ++i) {
            town.manager->PathCalcList.clear();
            w.MoveEnd();
            if (w.state == HXWorketState::Idle) {
                ++idle;
                EXPECT_GE(w.IdlePeriod, 3.0f);
                EXPECT_LE(w.IdlePeriod, 10.0f);
                EXPECT_TRUE(town.manager->PathCalcList.empty());
            } else {
                ++asked;
                EXPECT_EQ(w.state, HXWorketState::None);
                EXPECT_EQ(town.manager->PathCalcList.size(), 1u);
            }
        }
    }
    EXPECT_GT(idle, 30);
    EXPECT_GT(asked, 110);

    // Idle runs out: a request; the manager serves it: a route.
    {
        engine::World::Scope scope(town.world);
        town.manager->PathCalcList.clear();
        w.SetState(HXWorketState::Idle);
    }
    w.IdlePeriod = 0.01f;
    town.Step();
    town.Step();
    EXPECT_EQ(w.state, HXWorketState::Move);
    EXPECT_TRUE(town.manager->PathCalcList.empty());

    // A building assigned: a route to its path tile, work there, and leave once the upgrade ends.
    Building* b = town.Place(9, 1, 30, 30);
    b->InUpgrade = true;
    b->UpgradeTimeLeft = 1000.0f;
    EXPECT_TRUE(town.manager->WorkerAvailable());
    town.manager->SetWorker(*b);
    EXPECT_FALSE(town.manager->WorkerAvailable());
    EXPECT_EQ(town.manager->GetAvailableWorkerCount(), 0);
    town.Step();
    EXPECT_TRUE(w.WorkInitialized);
    EXPECT_EQ(w.MoveTargetTile, glm::vec2(60.0f, 60.0f));
    EXPECT_EQ(w.state, HXWorketState::Move);
    for (int i = 0; i < 5000 && w.state != HXWorketState::Work; ++i) town.Step();
    ASSERT_EQ(w.state, HXWorketState::Work);
    EXPECT_EQ(town.TileOf(w), town.ground->AStar->TileAt(60, 60));
    town.StepFor(1.0f);
    EXPECT_EQ(w.state, HXWorketState::Work);
    b->UpgradeCompleted = true;  // the timer ran out; nobody has tapped the building yet
    town.Step();
    EXPECT_TRUE(town.Logged("Work Completed"));
    EXPECT_FALSE(w.WorkBuilding);
    EXPECT_TRUE(town.manager->WorkerAvailable());
}

TEST(HXWorker, WorkOfAnUpgradeWithNoBuildTime) {
    WorkerTown town;
    town.Make(2);
    Building* b = town.Place(9, 1, 30, 30);
    b->InUpgrade = true;
    b->UpgradeTimeLeft = 0.0f;
    town.manager->SetWorker(*b);
    HXWorker& w = town.W(0);
    EXPECT_EQ(w.WorkBuilding.Get(), b);
    town.Step();  // the route, and the upgrade runs out
    EXPECT_TRUE(w.WorkInitialized);
    ASSERT_TRUE(b->UpgradeCompleted);
    EXPECT_EQ(w.WorkBuilding.Get(), b);
    town.Step();  // released
    EXPECT_FALSE(w.WorkBuilding);
    EXPECT_EQ(town.manager->GetAvailableWorkerCount(), 2);
}

TEST(HXWorkerManager, ServesOneRouteRequestAFrame) {
    WorkerTown town;
    town.Make(10);
    for (auto& h : town.manager->Workers) {
        engine::World::Scope scope(town.world);
        h->SetState(HXWorketState::Idle);
        h->IdlePeriod = 0.001f;
    }
    town.Step();
    std::size_t waiting = town.manager->PathCalcList.size();
    ASSERT_GE(waiting, 9u);
    EXPECT_EQ(town.InState(HXWorketState::None), static_cast<int>(waiting));
    while (waiting > 0) {
        town.Step();
        ASSERT_EQ(town.manager->PathCalcList.size(), waiting - 1);
        --waiting;
        EXPECT_EQ(town.InState(HXWorketState::None), static_cast<int>(waiting));
    }
    EXPECT_EQ(town.InState(HXWorketState::Move), 10);

    // A new pool forgets the listed workers but leaves their objects in the scene.
    engine::Handle<HXWorker> old = town.manager->Workers[0];
    {
        engine::World::Scope scope(town.world);
        town.manager->CreateWorker(3);
    }
    EXPECT_EQ(town.manager->Workers.size(), 3u);
    EXPECT_TRUE(old);
}

TEST(HXWorker, RecalculatesFromAFreeTileUpTheColumnWhenABuildingLandsOnTheRoute) {
    WorkerTown town;
    town.Make(1);
    HXWorker& w = town.W(0);
    Building* b = town.Place(9, 1, 2, 2);
    int sx = static_cast<int>(b->tileSize.x), sy = static_cast<int>(b->tileSize.y);
    ASSERT_GE(sx, 2);
    ASSERT_GE(sy, 2);
    // The worker stands where the building's last inner row will be; its route runs along that row.
    const int cx = 30, cz = 30;
    const int col = 2 * cx + 1, row = 2 * (cz + sy) - 2;
    {
        engine::World::Scope scope(town.world);
        w.SetPosition(col, row);
    }
    town.RouteTo(w, 75, row);
    ASSERT_EQ(w.state, HXWorketState::Move);
    {
        engine::World::Scope scope(town.world);
        b->Land(false, false);  // lifted, then landed across the route
        b->Move(cx, cz);
        b->Land(true, false);
    }
    ASSERT_NE(town.ground->AStar->TileAt(col, row)->type, 0);
    EXPECT_TRUE(w.MovePathRecalc);
    town.Step();
    EXPECT_FALSE(w.MovePathRecalc);
    ASSERT_GE(w.subPath.size(), 2u);
    AStarTile* first = town.ground->AStar->GetTile(w.subPath.front());
    EXPECT_EQ(first->x, col);
    EXPECT_EQ(first->y, 2 * (cz + sy) - 1);  // the footprint's rim, the first free tile above
    for (const auto& p : w.subPath) EXPECT_EQ(town.ground->AStar->GetTile(p)->type, 0);
    EXPECT_EQ(town.ground->AStar->GetTile(w.subPath.back()), town.ground->AStar->TileAt(75, row));
}

TEST(HXWorker, NoRouteNeverHangsTheFrame) {
    struct Case {
        const char* name;
        bool ownTileFree;  // walled in on a free tile, or stood on a blocked one
    };
    for (const Case& c : {Case{"walled in", true}, Case{"on a blocked tile", false}}) {
        WorkerTown town;
        town.Make(1);
        HXWorker& w = town.W(0);
        AStarTile* own = town.TileOf(w);
        auto* astar = town.ground->AStar.Get();
        for (int y = 0; y < astar->height; ++y) {
            for (int x = 0; x < astar->width; ++x) astar->SetTileMode(x, y, 1);
        }
        if (c.ownTileFree) own->SetType(0);
        ASSERT_GE(w.subPath.size(), 2u);  // the old route stays and must not count as found
        {
            engine::World::Scope scope(town.world);
            w.SetState(HXWorketState::None);
            town.manager->RequestPath(w);
        }
        town.Step();
        EXPECT_EQ(w.state, HXWorketState::Idle) << c.name;
        EXPECT_TRUE(town.Logged("no route found in 8 attempts")) << c.name;
        // Nothing free up the column either: the route empties and the worker asks again.
        {
            engine::World::Scope scope(town.world);
            own->SetType(1);
            w.GetPathRecalc();
        }
        EXPECT_TRUE(w.subPath.empty()) << c.name;
        EXPECT_EQ(w.state, HXWorketState::None) << c.name;
        EXPECT_EQ(town.manager->PathCalcList.size(), 1u) << c.name;
        town.StepFor(0.5f);  // the frames go on, the worker waits
    }
}

TEST(HXWorkerManager, FillsTheTownsWorkerSlot) {
    WorkerTown town;
    town_neighbours::WorkerPool* hooks = TownNeighbours::Of(town.world).Workers.Get();
    ASSERT_EQ(hooks, town.manager);
    {
        engine::World::Scope scope(town.world);
        hooks->CreateWorker(2);
    }
    town.Step();
    EXPECT_EQ(hooks->FreeWorkerCount(), 2);
    Building* b = town.Place(9, 1, 30, 30);
    b->InUpgrade = true;
    b->UpgradeTimeLeft = 1000.0f;
    {
        engine::World::Scope scope(town.world);
        town.ground->SetWorkingBuildingWorker();
    }
    HXWorker& w = town.W(0);
    EXPECT_EQ(w.WorkBuilding.Get(), b);
    EXPECT_EQ(town.TileOf(w), town.ground->AStar->TileAt(60, 60));  // put straight on the building's tile
    EXPECT_EQ(hooks->FreeWorkerCount(), 1);
    for (auto& h : town.manager->Workers) h->MovePathRecalc = false;
    hooks->OnTileInfoChanged();
    EXPECT_TRUE(town.W(0).MovePathRecalc && town.W(1).MovePathRecalc);
}
