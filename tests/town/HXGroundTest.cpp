/*
 * Checks the ground of the town: the mapping between cells and world points, the footprints it
 * keeps for buildings and for the path grid, the sharing of stored currency, the search for a free
 * place, and the sending of workers. Cells and path tiles are two grids over the same area, with 2
 * x 2 path tiles to a cell, so cell (10, 10) begins at path tile (20, 20).
 */
#include "TownFixture.h"

using namespace HX;

TEST(HXGround, WorldPointsAndCells) {
    TownFixture town;
    engine::World::Scope scope(town.world);
    auto& g = *town.ground;
    glm::vec2 three{3, 3};
    // The 40 x 40 cells are centred on the origin and begin at -20, so the middle of a 3 x 3
    // footprint on cell 0 lies at -20 + 1.5 = -18.5.
    EXPECT_EQ(g.GetBorder(three), glm::vec2(-18.5f, -18.5f));
    auto& probe = town.world.CreateEntity("Probe");
    g.Move(&probe, {0, 0}, three);
    EXPECT_EQ(probe.GetTransform().Position(), glm::vec3(-18.5f, 0.01f, -18.5f));
    // Measured from that border, x is 0.2 + 18.5 = 18.7 and z is 19.4, cut to 18 and 19.
    EXPECT_EQ(g.GetTilePos({0.2f, 0, 0.9f}, three), glm::vec2(18, 19));
    EXPECT_EQ(g.GetTilePos({500, 0, -500}, three), glm::vec2(37, 0));  // the footprint stays on the ground
    g.Move(&probe, {39, 39}, three);                                   // pulled back to the edge
    EXPECT_EQ(probe.GetTransform().Position(), glm::vec3(18.5f, 0.01f, 18.5f));
    EXPECT_EQ(g.TilePosToWorldPos({0, 0}), glm::vec3(-19.5f, 0.01f, -19.5f));
    // The cells are empty, but 38 + 3 = 41 passes the edge at 40.
    EXPECT_FALSE(g.IsVacant({38, 0}, three));
    EXPECT_EQ(g.GetBuilding(-1, 0), nullptr);
}

TEST(HXGround, FootprintsOnThePathGrid) {
    TownFixture town;
    auto& astar = *town.ground->AStar;
    // Sub-tile types of a 2 x 2 footprint at cell (x, z): 4 x 4 sub-tiles.
    auto tiles = [&](int x, int z) {
        std::string out;
        for (int b = 0; b < 4; ++b) {
            for (int a = 0; a < 4; ++a) out += std::to_string(astar.TileAt(2 * x + a, 2 * z + b)->type);
            out += b < 3 ? "|" : "";
        }
        return out;
    };
    Building* statue = town.Place(17, 1, 10, 10);  // a 2 x 2 decoration
    Building* wallA = town.Place(2, 1, 20, 20);
    // Just the inner tiles block walking. The free rim lets workers pass between adjoining
    // buildings.
    EXPECT_EQ(tiles(10, 10), "0000|0110|0110|0000");
    EXPECT_EQ(town.ground->GetBuilding(11, 11), statue);
    EXPECT_EQ(astar.TileAt(40, 40)->type, 0);  // walls never block walking
    EXPECT_EQ(town.ground->GetBuilding(20, 20), wallA);
    // The tile given for a building is its first corner, which lies on the free rim and so can be
    // walked to.
    EXPECT_EQ(town.ground->GetBuidingAStarTile(*statue), astar.TileAt(20, 20));
    {
        engine::World::Scope scope(town.world);
        statue->Land(false, false);
    }
    EXPECT_EQ(tiles(10, 10), "0000|0000|0000|0000");
    EXPECT_EQ(town.ground->GetBuilding(10, 10), nullptr);
    EXPECT_TRUE(statue->Landable);
}

TEST(HXGround, StorageTotalsAndTheirShares) {
    TownFixture town;
    engine::World::Scope scope(town.world);
    auto& g = *town.ground;
    g.DistributeByCapacity(PayType::Gold, 1000);  // no storage: nothing to hold it, nothing breaks
    EXPECT_EQ(g.GetCapacityTotal(PayType::Gold), 0);
    Building* big = town.Place(5, 3, 0, 0);     // gold storage level 3: 6000
    Building* small = town.Place(5, 2, 5, 0);   // level 2: 3000
    Building* mine = town.Place(3, 3, 10, 0);   // a gold mine's own gold cap is not storage
    Building* building = town.Place(5, 0, 15, 0);  // still being built: no storage
    EXPECT_EQ(g.GetCapacityTotal(PayType::Gold), 9000);
    g.DistributeByCapacity(PayType::Gold, 1000);
    // Each storage gets its part of the total capacity: 1000 * 6000 / 9000 = 666.7 here and 333.3
    // in the small one.
    EXPECT_FLOAT_EQ(big->Capacity[0], 1000.0f * 6000 / 9000);
    EXPECT_FLOAT_EQ(big->Capacity[0] + small->Capacity[0], 1000.0f);
    EXPECT_EQ(mine->Capacity[0], 0.0f);
    EXPECT_EQ(building->Capacity[0], 0.0f);
    // Unlike the capacity total, the count includes the storage still being built.
    EXPECT_EQ(g.GetBuildingCount(5), 3);
}

TEST(HXGround, NewBuildingGoesToTheFreePlaceNearestTheView) {
    TownFixture town;
    engine::World::Scope scope(town.world);
    auto& g = *town.ground;
    Building* b = g.BuildingAdd(17, 1);
    EXPECT_TRUE(g.MoveToVacantTilePos(*b));
    // A 2 x 2 footprint on cell (19, 19) is centred on the origin.
    EXPECT_LE(glm::length(b->tilePos - glm::vec2(19, 19)), 1.0f);  // the camera looks at the origin
    g.GridSize = {2, 2};
    g.Awake();  // a ground of one 2 x 2 place
    Building* first = g.BuildingAdd(17, 1);
    first->Move(0, 0);
    first->Land(true, false);
    Building* second = g.BuildingAdd(17, 1);
    glm::vec2 before = second->tilePos;
    // With the single place taken, the search reports failure and leaves the building where it
    // was.
    EXPECT_FALSE(g.MoveToVacantTilePos(*second));
    EXPECT_EQ(second->tilePos, before);
}

TEST(HXGround, LimitsByHallLevelAndWorkersForUpgrades) {
    TownFixture town;
    town.Place(0, 3, 0, 0);
    Building* upgrading = town.Place(10, 1, 10, 10);
    Building* other = town.Place(9, 1, 20, 20);
    upgrading->InUpgrade = true;
    other->InUpgrade = true;
    engine::World::Scope scope(town.world);
    EXPECT_EQ(town.ground->GetBuildingCountMax(2), 75);  // walls at hall level 3
    auto& neighbours = FakeTownNeighbours::Make(town.world);
    // One worker for two upgrades makes the order visible: the building asked for first gets it.
    neighbours.freeWorkers = 1;
    auto& sent = neighbours.sent;
    TownNeighbours::Of(town.world).Workers = neighbours;
    town.ground->SetWorkingBuildingWorker();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, other);  // type order: the archer tower (9) before the cannon (10)
    EXPECT_EQ(sent[0].second, town.ground->AStar->TileAt(40, 40));
}
