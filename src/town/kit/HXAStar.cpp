/*
 * Keeps the town's tiles in one row-by-row vector and converts between tile indices and world
 * positions on a grid centred on the origin. Init must run first, since it sets the size and tile
 * size the conversions use. Lookups return pointers into the vector, so another Init makes earlier
 * ones invalid.
 */
#include "town/kit/HXAStar.h"

#include "platform/anim/Renderer.h"
#include "platform/core/Entity.h"

#include <algorithm>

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
    tiles_.clear();
    tiles_.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) tiles_.emplace_back(x, y);
    }
}

// With width 5 and tilesize 2, x = 0 gives -4, x = 2 gives 0 and x = 4 gives 4.
glm::vec3 HXAStar::GetTilePos(int x, int z) const {
    return {tilesize * (static_cast<float>(x) - static_cast<float>(width - 1) / 2.0f), 0.0f,
            tilesize * (static_cast<float>(z) - static_cast<float>(height - 1) / 2.0f)};
}

AStarTile* HXAStar::GetTile(const glm::vec3& vPos) {
    if (!HasGrid()) return nullptr;
    auto index = [this](float v, int count) {
        // The cast drops the fraction: with 5 tiles of size 2, v = 1 gives (1 + 4) / 2 = 2.5 and
        // so index 2. Positions beyond the grid are clamped to the border tile, so callers get no
        // null for them.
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
}

}  // namespace HX
