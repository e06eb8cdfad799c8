#include "kit/HXAStar.h"

#include "town/TownTestWorld.h"
#include "platform/core/Random.h"
#include "support/ScanPathSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

using HX::AStarTile;
using HX::HXAStar;

namespace {

// A path grid on its own object, cells written as rows of text ('#' blocked).
struct AStarGrid : TownTestWorld {
    explicit AStarGrid(int w, int h, float tilesize = 1.0f) {
        engine::World::Scope scope(world);
        astar = &world.CreateEntity("AStar").AddComponent<HXAStar>();
        astar->Init(w, h, tilesize);
    }
    void Block(std::initializer_list<std::pair<int, int>> cells) {
        for (auto [x, y] : cells) astar->SetTileMode(x, y, 1);
    }
    std::vector<std::pair<int, int>> Route() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& p : astar->Path) {
            AStarTile* t = astar->GetTile(p);
            out.emplace_back(t->x, t->y);
        }
        return out;
    }
    int Cost() const {
        int cost = 0;
        auto r = Route();
        for (std::size_t i = 1; i < r.size(); ++i) {
            bool diagonal = r[i].first != r[i - 1].first && r[i].second != r[i - 1].second;
            cost += diagonal ? 14 : 10;
        }
        return cost;
    }
    HXAStar* astar = nullptr;
};

}  // namespace

TEST(HXAStar, RoutesOfTheGivenExamples) {
    struct Case {
        const char* name;
        int w, h;
        std::vector<std::pair<int, int>> blocked;
        std::pair<int, int> from, to;
        std::vector<std::pair<int, int>> route;
    };
    const std::vector<Case> cases = {
        {"open diagonal", 5, 5, {}, {0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        // (1, 0) and (0, 1) both have f 40: the lowest row goes first and the route passes above.
        {"ties to the lowest row", 3, 3, {{1, 1}}, {0, 0}, {2, 2}, {{0, 0}, {1, 0}, {2, 1}, {2, 2}}},
        // (0, 1) and (2, 1) both have f 34 in one row: the lowest column goes first.
        {"ties to the lowest column", 3, 3, {{1, 1}}, {1, 0}, {1, 2}, {{1, 0}, {0, 1}, {1, 2}}},
        {"blocked goal through a free neighbour", 4, 1, {{3, 0}}, {0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"diagonal between corner blocks", 2, 2, {{1, 0}, {0, 1}}, {0, 0}, {1, 1}, {{0, 0}, {1, 1}}},
    };
    for (const auto& c : cases) {
        AStarGrid grid(c.w, c.h);
        for (auto [x, y] : c.blocked) grid.astar->SetTileMode(x, y, 1);
        ASSERT_TRUE(grid.astar->PathFind(grid.astar->TileAt(c.from.first, c.from.second),
                                         grid.astar->TileAt(c.to.first, c.to.second)))
            << c.name;
        EXPECT_EQ(grid.Route(), c.route) << c.name;
        EXPECT_TRUE(grid.astar->PathFindCompleted) << c.name;
    }
    AStarGrid grid(5, 5);
    ASSERT_TRUE(grid.astar->PathFind(grid.astar->TileAt(0, 0), grid.astar->TileAt(4, 4)));
    EXPECT_EQ(grid.astar->Path.size(), 5u);
    EXPECT_EQ(grid.Cost(), 56);
    EXPECT_EQ(grid.astar->Path.front(), grid.astar->GetTilePos(0, 0));
    EXPECT_EQ(grid.astar->Path.back(), grid.astar->GetTilePos(4, 4));
}

TEST(HXAStar, FailuresLeaveNoRoute) {
    AStarGrid grid(5, 5);
    // Walled in: the ring around (2, 2) blocked, and the excluded tiles never entered.
    grid.Block({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}});
    EXPECT_FALSE(grid.astar->PathFind(grid.astar->TileAt(2, 2), grid.astar->TileAt(0, 0)));
    EXPECT_TRUE(grid.astar->Path.empty());
    EXPECT_TRUE(grid.astar->PathFindCompleted);
    EXPECT_EQ(grid.astar->CheckStep, 1);

    AStarGrid open(3, 1);
    std::vector<AStarTile*> except = {open.astar->TileAt(1, 0)};
    EXPECT_FALSE(open.astar->PathFind(open.astar->TileAt(0, 0), open.astar->TileAt(2, 0), &except));
    // An excluded goal is never entered, blocked or not.
    except = {open.astar->TileAt(2, 0)};
    EXPECT_FALSE(open.astar->PathFind(open.astar->TileAt(0, 0), open.astar->TileAt(2, 0), &except));
    EXPECT_TRUE(open.astar->PathFind(open.astar->TileAt(0, 0), open.astar->TileAt(2, 0)));

    // To itself: no route, and the search stops at once instead of flooding the grid.
    AStarGrid big(40, 40);
    EXPECT_FALSE(big.astar->PathFind(big.astar->TileAt(7, 7), big.astar->TileAt(7, 7)));
    EXPECT_TRUE(big.astar->Path.empty());
    EXPECT_EQ(big.astar->CheckStep, 0);
    // A tile of another grid, or none, is no route either.
    EXPECT_FALSE(big.astar->PathFind(grid.astar->TileAt(0, 0), big.astar->TileAt(1, 1)));
    EXPECT_FALSE(big.astar->PathFind(nullptr, big.astar->TileAt(1, 1)));
}

TEST(HXAStar, DistancesAndFindEmpty) {
    AStarTile a(1, 2), b(4, -3);
    EXPECT_EQ(HXAStar::ManhattanDistance(a, b), 80);
    EXPECT_EQ(HXAStar::ChebyshevDistance(a, b), 50);

    AStarGrid grid(6, 6);
    engine::World::Scope scope(grid.world);
    grid.astar->SetTileMode(0, 0, 1);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 400; ++i) {
        AStarTile* t = grid.astar->FindEmpty(2, 3);
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->x, 2);
        EXPECT_NE(t->y, 3);
        EXPECT_EQ(t->type, 0);
        seen.emplace(t->x, t->y);
    }
    EXPECT_EQ(seen.size(), 24u);  // 5 x 5 left, less the blocked corner: every one drawn
    // Only the excluded row and column are free: none.
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) grid.astar->SetTileMode(x, y, x == 2 || y == 3 ? 0 : 1);
    }
    EXPECT_EQ(grid.astar->FindEmpty(2, 3), nullptr);
    EXPECT_NE(grid.astar->FindEmpty(-1, -1), nullptr);
}

TEST(HXAStar, SameRoutesAndCountsAsTheScanSearch) {
    engine::RandomGenerator rng(37);
    for (int round = 0; round < 300; ++round) {
        int w = rng.Range(2, 25), h = rng.Range(2, 25);
        int blockedPercent = rng.Range(0, 41);
        AStarGrid grid(w, h);
        ScanSearch scan{w, h, std::vector<ScanSearch::Tile>(static_cast<std::size_t>(w * h)), 0, 0, {}};
        std::vector<AStarTile*> except;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                auto& t = scan.tiles[static_cast<std::size_t>(y * w + x)];
                if (rng.Range(0, 100) < blockedPercent) {
                    t.type = 1;
                    grid.astar->SetTileMode(x, y, 1);
                }
                if (rng.Range(0, 100) < 3) {
                    t.except = true;
                    except.push_back(grid.astar->TileAt(x, y));
                }
            }
        }
        int sx = rng.Range(0, w), sy = rng.Range(0, h), ex = rng.Range(0, w), ey = rng.Range(0, h);
        if (sx == ex && sy == ey) continue;
        bool expected = scan.Find(sx, sy, ex, ey);
        bool found = grid.astar->PathFind(grid.astar->TileAt(sx, sy), grid.astar->TileAt(ex, ey), &except);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(found, expected);
        EXPECT_EQ(grid.Route(), scan.route);
        EXPECT_EQ(grid.astar->PathCount, scan.pathCount);
        EXPECT_EQ(grid.astar->CheckStep, scan.checkStep);
    }
}
