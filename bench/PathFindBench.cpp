// One route search of the town's workers on the largest path grid of the town (40 x 40 cells,
// 80 x 80 tiles), through the open-list heap beside the plain scan of every tile per expansion:
// open ground corner to corner, a town full of landed buildings and walls, and a goal no route
// reaches (the whole reachable grid is expanded).

#include "platform/core/World.h"
#include "support/ScanPathSearch.h"
#include "kit/HXAStar.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kSide = 80;

enum class Ground { Open, Town, Unreachable };

// Which tiles block: for the town, 3 x 3-cell buildings in rows with a free rim and a wall ring
// (walls leave their tiles free); for the unreachable case, a closed ring around the goal.
bool Blocked(Ground ground, int x, int y) {
    switch (ground) {
        case Ground::Open: return false;
        case Ground::Town: {
            int cx = x / 2, cy = y / 2;
            int bx = cx % 4, by = cy % 4;  // a building on cells 0..2 of each 4-cell block
            if (bx == 3 || by == 3 || cx < 1 || cy < 1 || cx > 38 || cy > 38) return false;
            int ix = x - (cx - bx) * 2, iy = y - (cy - by) * 2;  // tile inside the 6 x 6 footprint
            return ix > 0 && ix < 5 && iy > 0 && iy < 5;
        }
        case Ground::Unreachable: {
            int dx = std::abs(x - 70), dy = std::abs(y - 70);
            return std::max(dx, dy) == 3;
        }
    }
    return false;
}

struct Grid {
    engine::World world;
    engine::World::Scope scope{world};
    HX::HXAStar* astar = nullptr;
    ScanSearch scan{kSide, kSide, std::vector<ScanSearch::Tile>(kSide * kSide), 0, 0, {}};
    std::pair<int, int> from{0, 0}, to{kSide - 1, kSide - 1};

    explicit Grid(Ground ground) {
        astar = &world.CreateEntity("AStar").AddComponent<HX::HXAStar>();
        astar->Init(kSide, kSide, 0.5f);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                bool blocked = Blocked(ground, x, y);
                astar->SetTileMode(x, y, blocked ? 1 : 0);
                scan.tiles[static_cast<std::size_t>(y * kSide + x)].type = blocked ? 1 : 0;
            }
        }
        if (ground == Ground::Unreachable) to = {70, 70};
    }
};

void BM_PathFind_Heap(benchmark::State& state) {
    Grid grid(static_cast<Ground>(state.range(0)));
    HX::AStarTile* a = grid.astar->TileAt(grid.from.first, grid.from.second);
    HX::AStarTile* b = grid.astar->TileAt(grid.to.first, grid.to.second);
    for (auto _ : state) benchmark::DoNotOptimize(grid.astar->PathFind(a, b));
    state.counters["expanded"] = grid.astar->CheckStep;
}

void BM_PathFind_Scan(benchmark::State& state) {
    Grid grid(static_cast<Ground>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.scan.Find(grid.from.first, grid.from.second, grid.to.first, grid.to.second));
    }
    state.counters["expanded"] = grid.scan.checkStep;
}

}  // namespace

// 0 open ground, 1 a built town, 2 an unreachable goal.
BENCHMARK(BM_PathFind_Heap)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathFind_Scan)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
