/*
 * Keeps a grid of square tiles and runs an A* search over it with eight-way steps. Init builds the
 * grid, SetTileMode blocks or frees tiles, and PathFind then repeats PathFindSub until the end
 * tile is taken or no open tile remains. PathFindSub lets Check open or improve the neighbours of
 * tileInCheck, then closes the cheapest open tile and makes it the next one. The search values
 * live in the tiles themselves, so a grid holds one search at a time and a new one overwrites the
 * last.
 */
#include "kit/HXAStar.h"

#include "platform/anim/Renderer.h"
#include "platform/core/Entity.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace HX {

void AStarTile::Reset(bool SetBlank) {
    open = -1;
    g = 0;
    h = -1;
    f = 0;
    parent = nullptr;
    if (SetBlank) type = 0;
}

void AStarTile::SetType(int newType) {
    type = newType;
    if (auto* marker = goTile.Get()) {
        if (auto* renderer = marker->GetComponent<engine::Renderer>()) {
            for (auto& material : renderer->Materials) material.Name = type == 0 ? "Materials/Tile" : "Materials/TileOff";
        }
    }
}

void HXAStar::Init(int w, int h, float _tilesize) {
    width = std::max(0, w);
    height = std::max(0, h);
    tilesize = _tilesize;
    // Rebuilding tiles_ invalidates every AStarTile pointer handed out before, so the stored ones
    // are dropped first.
    tileStart = tileEnd = tileInCheck = nullptr;
    tileExcept.clear();
    Path.clear();
    tiles_.clear();
    tiles_.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Rows must be the outer loop: TileAt and IndexOf count on y * width + x.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) tiles_.emplace_back(x, y);
    }
}

glm::vec3 HXAStar::GetTilePos(int x, int z) const {
    // The grid is centred on 0: with width 4 and tilesize 1 the columns lie at -1.5, -0.5, 0.5 and
    // 1.5.
    return {tilesize * (static_cast<float>(x) - static_cast<float>(width - 1) / 2.0f), 0.0f,
            tilesize * (static_cast<float>(z) - static_cast<float>(height - 1) / 2.0f)};
}

AStarTile* HXAStar::GetTile(const glm::vec3& vPos) {
    if (!HasGrid()) return nullptr;
    auto index = [this](float v, int count) {
        int i = static_cast<int>((v + tilesize * static_cast<float>(count - 1) / 2.0f) / tilesize);
        return std::clamp(i, 0, count - 1);
    };
    return TileAt(index(vPos.x, width), index(vPos.z, height));
}

AStarTile* HXAStar::GetTile(int type) {
    for (auto& tile : tiles_) {
        if (tile.type == type) return &tile;
    }
    return nullptr;
}

AStarTile* HXAStar::TileAt(int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    return &tiles_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

void HXAStar::SetTileMode(int x, int y, int type) {
    if (auto* tile = TileAt(x, y)) tile->SetType(type);
}

void HXAStar::Reset(bool SetBlank) {
    for (auto& tile : tiles_) tile.Reset(SetBlank);
    PathFindCompleted = false;
    if (SetBlank) tileStart = tileEnd = tileInCheck = nullptr;
}

AStarTile* HXAStar::FindEmpty(int ExceptX, int ExceptY) {
    auto eligible = [&](const AStarTile& t) { return t.type == 0 && t.x != ExceptX && t.y != ExceptY; };
    int count = 0;
    for (const auto& tile : tiles_) count += eligible(tile) ? 1 : 0;
    if (count == 0) return nullptr;
    int k = engine::Random::Of(GetWorld()).Range(0, count);
    for (auto& tile : tiles_) {
        // k drops only on eligible tiles, because && skips the decrement for the others: k = 2
        // passes two of them and returns the third.
        if (eligible(tile) && k-- == 0) return &tile;
    }
    return nullptr;
}

int HXAStar::ManhattanDistance(const AStarTile& start, const AStarTile& end) {
    // The factor 10 matches the cost of a straight step: 3 columns and 2 rows apart give 50.
    return (std::abs(end.x - start.x) + std::abs(end.y - start.y)) * 10;
}

int HXAStar::ChebyshevDistance(const AStarTile& start, const AStarTile& end) {
    return std::max(std::abs(end.x - start.x), std::abs(end.y - start.y)) * 10;
}

bool HXAStar::PathFind(AStarTile* start, AStarTile* end, const std::vector<AStarTile*>* except) {
    // Blocked tiles keep their type; only the values of the previous search go.
    Reset(false);
    Path.clear();
    PathFindSuccess = false;
    PathFindCompleted = false;
    PathCount = 0;
    CheckStep = 0;
    open_.clear();
    // Tiles are compared by address, so null or a tile of another grid is refused as start or end
    // and ignored in the except list.
    auto ours = [this](const AStarTile* t) {
        return t != nullptr && !tiles_.empty() && t >= tiles_.data() && t < tiles_.data() + tiles_.size();
    };
    tileExcept = except != nullptr ? *except : std::vector<AStarTile*>{};
    if (!ours(start) || !ours(end)) {
        PathFindCompleted = true;
        return false;
    }
    tileStart = start;
    tileEnd = end;
    tileInCheck = start;
    // Closed from the outset, the start is never entered again and its parent stays null.
    start->open = 0;
    start->g = 0;
    PathCount = 1;
    if (start == end) {
        // The end is closed from the outset and could never be taken from the open list.
        PathFindCompleted = true;
        return false;
    }
    excepted_.assign(tiles_.size(), 0);
    for (const AStarTile* t : tileExcept) {
        if (ours(t)) excepted_[IndexOf(*t)] = 1;
    }
    while (!PathFindCompleted) PathFindSub();
    return PathFindSuccess;
}

void HXAStar::PathFindSub() {
    ++CheckStep;
    Check(*tileInCheck);
    AStarTile* best = nullptr;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), std::greater<>{});
        OpenEntry e = open_.back();
        open_.pop_back();
        AStarTile* t = TileAt(e.x, e.y);
        // An improved tile is pushed again and its old entry stays in the heap. If f fell from 60
        // to 54, the 54 entry closes the tile and the 60 entry is later thrown away here.
        if (t->open == 1 && t->f == e.f) {
            best = t;
            break;
        }
    }
    // The open list ran dry, so the end can't be reached; PathFindSuccess stays false and Path
    // empty.
    if (best == nullptr) {
        PathFindCompleted = true;
        return;
    }
    tileInCheck = best;
    best->open = 0;
    ++PathCount;
    if (best != tileEnd) return;
    PathFindSuccess = true;
    PathFindCompleted = true;
    std::vector<glm::vec3> reversed;
    // Parents lead from the end back to the start, hence the reversed copy into Path.
    for (const AStarTile* t = tileEnd; t != nullptr; t = t == tileStart ? nullptr : t->parent) {
        reversed.push_back(GetTilePos(t->x, t->y));
    }
    Path.assign(reversed.rbegin(), reversed.rend());
}

void HXAStar::Check(AStarTile& parent) {
    for (int i = 0; i < 8; ++i) {
        AStarTile* t = TileAt(parent.x + dirX[i], parent.y + dirY[i]);
        if (t == nullptr) continue;
        // The end is exempt so that a route can finish on a blocked tile, such as a building's.
        if (t != tileEnd && (t->open == 0 || t->type != 0)) continue;
        if (excepted_[IndexOf(*t)] != 0) continue;
        // With the start at (0, 0) and the end at (3, 0), tile (1, 0) gets g 10, h 20 and f 30,
        // while (1, 1) gets 14, 30 and 44, so the straight step is taken first.
        int g = parent.g + Cost[i];
        if (t->open == -1) {
            t->g = g;
            t->h = ManhattanDistance(*t, *tileEnd);
            t->open = 1;
            t->f = t->h + t->g;
            t->parent = &parent;
        } else if (t->g > g) {
            t->g = g;
            t->f = g + t->h;
            t->parent = &parent;
        } else {
            continue;
        }
        // The order f, row, column follows OpenEntry's fields; equal f goes to the lower row, then
        // the lower column, which keeps the result repeatable.
        open_.push_back({t->f, t->y, t->x});
        std::push_heap(open_.begin(), open_.end(), std::greater<>{});
    }
}

}  // namespace HX
