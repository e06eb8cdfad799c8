#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Entity;
}

namespace HX {

// One tile of the workers' path-finding grid, with the search values of one search.
class AStarTile {
public:
    AStarTile(int x, int y) : x(x), y(y) {}

    int x = 0, y = 0;  // column and row (the row runs along world z)
    int type = 0;      // 0 free; anything else blocks the tile
    AStarTile* parent = nullptr;
    int open = -1;     // -1 untouched, 1 open, 0 closed
    int g = 0;
    int h = -1;
    int f = 0;
    engine::Handle<engine::Entity> goTile;  // an optional marker showing the tile

    void Reset(bool SetBlank);
    // Sets the type and the marker's material ("Materials/Tile" free, "Materials/TileOff" blocked).
    void SetType(int type);
};

// The fine grid the workers walk on, centred on the town's origin. The town grid writes the
// buildings' footprints into it.
class HXAStar : public engine::Component {
public:
    HXAStar() = default;
    HXAStar(const HXAStar& other) : Component(other) {}

    int width = 0, height = 0;
    float tilesize = 1.0f;

    static constexpr int dirX[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
    static constexpr int dirY[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
    static constexpr int Cost[8] = {14, 10, 14, 10, 14, 10, 14, 10};

    // Makes w x h free tiles of the given edge length.
    void Init(int w, int h, float _tilesize);
    bool HasGrid() const { return width > 0 && height > 0; }
    // The centre of tile (x, z) in the town's local space.
    glm::vec3 GetTilePos(int x, int z) const;
    // The tile under a point; points outside give the nearest border tile. Null without a grid.
    AStarTile* GetTile(const glm::vec3& vPos);
    // The first tile of that type, row by row from row 0; null when none.
    AStarTile* GetTile(int type);
    // Null outside the grid.
    AStarTile* TileAt(int x, int y);
    void SetTileMode(int x, int y, int type);
    // Clears every tile's search values; with SetBlank also frees every tile and forgets the
    // last search's start, end and tile in check.
    void Reset(bool SetBlank);

    // A free tile drawn with the World's generator, leaving out the whole column ExceptX and the
    // whole row ExceptY (-1 leaves out nothing); null when there is none.
    AStarTile* FindEmpty(int ExceptX, int ExceptY);
    static int ManhattanDistance(const AStarTile& start, const AStarTile& end);
    static int ChebyshevDistance(const AStarTile& start, const AStarTile& end);

    // A whole search at once. The end tile is entered even when blocked; tiles in `except` never.
    // On success Path runs from the start tile to the end tile, both included. A search from a
    // tile to itself finds no route.
    bool PathFind(AStarTile* start, AStarTile* end, const std::vector<AStarTile*>* except = nullptr);

    AStarTile* tileStart = nullptr;
    AStarTile* tileEnd = nullptr;
    AStarTile* tileInCheck = nullptr;
    std::vector<AStarTile*> tileExcept;
    std::vector<glm::vec3> Path;
    bool PathFindSuccess = false;
    bool PathFindCompleted = false;
    int PathCount = 0;  // tiles taken from the open list, plus one
    int CheckStep = 0;  // expansions made

private:
    // One open-list entry; an entry whose f no longer matches its open tile has been superseded.
    struct OpenEntry {
        int f, y, x;
        bool operator>(const OpenEntry& o) const {
            if (f != o.f) return f > o.f;
            if (y != o.y) return y > o.y;
            return x > o.x;
        }
    };

    // One expansion: examines the neighbours of tileInCheck, then takes the open tile of least
    // (f, row, column).
    void PathFindSub();
    void Check(AStarTile& parent);
    std::size_t IndexOf(const AStarTile& tile) const {
        return static_cast<std::size_t>(tile.y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(tile.x);
    }

    std::vector<AStarTile> tiles_;  // row by row: index y * width + x
    std::vector<OpenEntry> open_;   // a min-heap on (f, row, column)
    std::vector<char> excepted_;    // per tile: in tileExcept for this search
};

}  // namespace HX
