#pragma once

#include "kit/HXAStar.h"

#include <cstdlib>
#include <utility>
#include <vector>

// The workers' search done plainly: every expansion scans the whole grid for the best open
// tile. The heap search must give the same routes and counts.
struct ScanSearch {
    struct Tile {
        int type = 0, open = -1, g = 0, h = -1, f = 0, parent = -1;
        bool except = false;
    };
    int w, h;
    std::vector<Tile> tiles;
    int pathCount = 0, checkStep = 0;
    std::vector<std::pair<int, int>> route;

    bool Find(int sx, int sy, int ex, int ey) {
        for (auto& t : tiles) t.open = -1, t.g = 0, t.h = -1, t.f = 0, t.parent = -1;
        route.clear();
        int start = sy * w + sx, end = ey * w + ex, inCheck = start;
        tiles[static_cast<std::size_t>(start)].open = 0;
        pathCount = 1;
        checkStep = 0;
        for (;;) {
            ++checkStep;
            int px = inCheck % w, py = inCheck / w;
            for (int i = 0; i < 8; ++i) {
                int x = px + HX::HXAStar::dirX[i], y = py + HX::HXAStar::dirY[i];
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                int n = y * w + x;
                Tile& t = tiles[static_cast<std::size_t>(n)];
                if (n != end && (t.open == 0 || t.type != 0)) continue;
                if (t.except) continue;
                int g = tiles[static_cast<std::size_t>(inCheck)].g + HX::HXAStar::Cost[i];
                if (t.open == -1) {
                    t.g = g;
                    t.h = (std::abs(x - ex) + std::abs(y - ey)) * 10;
                    t.open = 1;
                    t.f = t.h + t.g;
                    t.parent = inCheck;
                } else if (t.g > g) {
                    t.g = g;
                    t.f = g + t.h;
                    t.parent = inCheck;
                }
            }
            int best = -1;
            for (int i = 0; i < w * h; ++i) {
                const Tile& t = tiles[static_cast<std::size_t>(i)];
                if (t.open == 1 && (best < 0 || t.f < tiles[static_cast<std::size_t>(best)].f)) best = i;
            }
            if (best < 0) return false;
            inCheck = best;
            tiles[static_cast<std::size_t>(best)].open = 0;
            ++pathCount;
            if (best == end) break;
        }
        for (int t = end;; t = tiles[static_cast<std::size_t>(t)].parent) {
            route.insert(route.begin(), {t % w, t / w});
            if (t == start) break;
        }
        return true;
    }
};
