/*
 * Keeps the town's tile grid: which building stands on which tile, the lists of buildings by type,
 * and the finer path grid that mirrors them. Positions are converted between tiles and world
 * points around a grid centred on the world origin, with GetBorder as the shared base. Adding a
 * building lists it but occupies no tiles; OccupySet writes both the tiles and the path grid from
 * the building's position and landed state. Storage totals, the sharing out of resources and the
 * sending of workers all walk the type lists.
 */
#include "town/HXGround.h"

#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "town/Building.h"
#include "town/SceneTown.h"
#include "town/TownNeighbours.h"
#include "kit/HXAStar.h"

#include <cmath>
#include <limits>

namespace HX {

HXGround* HXGround::instance(engine::World& world) { return engine::WorldInstance<HXGround>::Of(world); }
HXGround* HXGround::instance() { return engine::WorldInstance<HXGround>::TryCurrent(); }

void HXGround::Awake() {
    engine::WorldInstance<HXGround>::Set(*this);
    // One handle per tile, stored column by column: tile (x, y) is at x * Depth() + y. GetBuilding
    // and OccupySet must use this same formula.
    Cells.assign(static_cast<std::size_t>(std::max(0, Width())) * static_cast<std::size_t>(std::max(0, Depth())), {});
    for (auto& list : Buildings) list.clear();
    if (!trDecoRoot) trDecoRoot = &GetTransform();
    if (auto* astar = AStar.Get()) {
        // Each tile is split into SubGridSize by SubGridSize path cells, so tile coordinates are
        // multiplied by SubGridSize before they reach the path grid.
        astar->Init(SubGridSize * Width(), SubGridSize * Depth(), 1.0f / static_cast<float>(SubGridSize));
    }
}

// Only the two scene references need mapping to the copy, since Awake rebuilds the tiles and
// empties the lists.
void HXGround::OnCopied(const engine::CopyMap& map) {
    AStar = map.Map(AStar);
    trDecoRoot = map.Map(trDecoRoot);
}

// The world position of the centre of a footprint placed at tile (0, 0). A grid 40 wide with unit
// 1 and a footprint 3 wide gives -18.5; the opposite limit is the same value with its sign
// changed.
glm::vec2 HXGround::GetBorder(const glm::vec2& tileSize) const {
    return {-UnitSize.x * (GridSize.x - tileSize.x) / 2.0f, -UnitSize.y * (GridSize.y - tileSize.y) / 2.0f};
}

// Places the object only; the building's tilePos and the occupied tiles stay as they are. The tile
// is held to the last one where the footprint fits, then rounded: on a 40-wide grid with a 3-wide
// footprint and unit 1, tile 50 becomes 37 and x becomes 18.5.
void HXGround::Move(engine::Entity* object, const glm::vec2& tilePos, const glm::vec2& tileSize) const {
    if (object == nullptr) return;
    glm::vec2 b = GetBorder(tileSize);
    float x = b.x + std::trunc(std::min(tilePos.x, GridSize.x - tileSize.x) + 0.5f) * UnitSize.x;
    float z = b.y + std::trunc(std::min(tilePos.y, GridSize.y - tileSize.y) + 0.5f) * UnitSize.y;
    object->GetTransform().SetPosition({x, 0.01f, z});
    object->GetTransform().SetRotation(GetTransform().Rotation());
}

// The point is first clamped to where the footprint's centre may lie, so a point off the grid
// gives the nearest edge tile. The tile is then rounded down: with grid 40, footprint 1 and unit
// 1, x = 0.3 lies 19.8 from the border and gives tile 19.
glm::vec2 HXGround::GetTilePos(const glm::vec3& point, const glm::vec2& tileSize) const {
    glm::vec2 b = GetBorder(tileSize);
    float x = std::clamp(point.x, b.x, -b.x);
    float z = std::clamp(point.z, b.y, -b.y);
    // At least 1, which keeps the divisions below from dividing by zero when the unit size is
    // under 1.
    int ux = std::max(1, static_cast<int>(UnitSize.x));
    int uz = std::max(1, static_cast<int>(UnitSize.y));
    int tx = static_cast<int>(std::trunc(x - b.x)) / ux;
    int tz = static_cast<int>(std::trunc(z - b.y)) / uz;
    tx = std::min(tx, static_cast<int>(GridSize.x - tileSize.x));
    tz = std::min(tz, static_cast<int>(GridSize.y - tileSize.y));
    return {static_cast<float>(tx), static_cast<float>(tz)};
}

glm::vec3 HXGround::TilePosToWorldPos(const glm::vec2& tilePos) const {
    glm::vec2 one{1.0f, 1.0f};
    glm::vec2 b = GetBorder(one);
    float x = b.x + std::trunc(std::min(tilePos.x, GridSize.x - 1.0f) + 0.5f) * UnitSize.x;
    float z = b.y + std::trunc(std::min(tilePos.y, GridSize.y - 1.0f) + 0.5f) * UnitSize.y;
    return {x, 0.01f, z};
}

Building* HXGround::GetBuilding(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Depth()) return nullptr;
    return Cells[static_cast<std::size_t>(x) * static_cast<std::size_t>(Depth()) + static_cast<std::size_t>(y)].Get();
}

bool HXGround::IsVacant(const glm::vec2& tilePos, const glm::vec2& tileSize) const {
    int x0 = static_cast<int>(tilePos.x), y0 = static_cast<int>(tilePos.y);
    for (int i = 0; i < static_cast<int>(tileSize.y); ++i) {
        for (int j = 0; j < static_cast<int>(tileSize.x); ++j) {
            int x = x0 + j, y = y0 + i;
            // A footprint that reaches over the edge is not vacant. The test is needed because
            // GetBuilding returns null outside the grid, just as it does for an empty tile.
            if (x < 0 || y < 0 || x >= Width() || y >= Depth()) return false;
            if (GetBuilding(x, y) != nullptr) return false;
        }
    }
    return true;
}

bool HXGround::MoveToVacantTilePos(Building& building) {
    std::vector<glm::vec2> candidates;
    for (int y = 0; y < Depth(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            bool free = true;
            for (int i = 0; i < static_cast<int>(building.tileSize.y) && free; ++i) {
                for (int j = 0; j < static_cast<int>(building.tileSize.x) && free; ++j) {
                    if (GetBuilding(x + j, y + i) != nullptr) free = false;
                }
            }
            if (free) candidates.emplace_back(static_cast<float>(x), static_cast<float>(y));
        }
    }
    if (candidates.empty()) return false;
    glm::vec3 centre(0.0f);
    if (auto* camera = engine::Camera::Main(GetWorld())) {
        auto& tr = camera->GetTransform();
        glm::vec3 origin = tr.Position(), dir = tr.Forward();
        if (std::abs(dir.y) > 1e-6f) {
            // Where the camera's line of sight meets the ground plane y = 0: from height 10 with a
            // forward y of -0.5, t is 20. A level view, or one that meets the plane only behind
            // the camera, leaves the world origin as the centre.
            float t = -origin.y / dir.y;
            if (t >= 0.0f) centre = origin + dir * t;
        }
    }
    glm::vec2 aim = GetTilePos(centre, building.tileSize);
    glm::vec2 best = candidates.front();
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& c : candidates) {
        float d = glm::length(c - aim);
        // The strict comparison keeps the earliest candidate on a tie, which is the one with the
        // lowest y and then the lowest x.
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    // Sets the position without marking any tiles; that is left to OccupySet.
    building.tilePos = best;
    Move(&building.GetEntity(), best, building.tileSize);
    if (engine::Entity* root = GetWorld().Find("CameraRoot")) root->GetTransform().SetPosition(TilePosToWorldPos(best));
    return true;
}

// Marks or clears the footprint at the current tilePos, depending on Landed. To free a spot, call
// it with Landed false while tilePos still names that spot; after a position change it would clear
// the new tiles and leave the old ones marked.
void HXGround::OccupySet(Building& building) {
    const int S = SubGridSize;
    auto* astar = AStar.Get();
    bool wall = building.Type == 2;
    int sx = static_cast<int>(building.tileSize.x), sy = static_cast<int>(building.tileSize.y);
    for (int i = 0; i < sy; ++i) {
        for (int j = 0; j < sx; ++j) {
            int tx = static_cast<int>(building.tilePos.x) + j, ty = static_cast<int>(building.tilePos.y) + i;
            if (tx >= 0 && ty >= 0 && tx < Width() && ty < Depth()) {
                Cells[static_cast<std::size_t>(tx) * static_cast<std::size_t>(Depth()) + static_cast<std::size_t>(ty)] =
                    building.Landed ? engine::Handle<Building>(&building) : engine::Handle<Building>();
            }
            if (astar == nullptr || !astar->HasGrid()) continue;
            for (int a = 0; a < S; ++a) {
                for (int b = 0; b < S; ++b) {
                    // The outermost path cells of the footprint keep mode 0, the same as ground
                    // without a building. With SubGridSize 2, a landed 3 by 3 building covers 6 by
                    // 6 path cells and sets only the inner 4 by 4 to 1. Type 2 sets none.
                    bool rim = (j == 0 && b == 0) || (j == sx - 1 && b == S - 1) || (i == 0 && a == 0) ||
                               (i == sy - 1 && a == S - 1);
                    int type = (wall || rim) ? 0 : (building.Landed ? 1 : 0);
                    astar->SetTileMode(S * tx + b, S * ty + a, type);
                }
            }
        }
    }
}

AStarTile* HXGround::GetBuidingAStarTile(const Building& building) const {
    auto* astar = AStar.Get();
    if (astar == nullptr) return nullptr;
    return astar->TileAt(SubGridSize * static_cast<int>(building.tilePos.x), SubGridSize * static_cast<int>(building.tilePos.y));
}

const std::vector<engine::Handle<Building>>& HXGround::BuildingsOf(int type) const {
    // Gives out-of-range types an empty list that outlives the call, as the result is a reference.
    static const std::vector<engine::Handle<Building>> none;
    if (type < 0 || type >= TypeLists) return none;
    return Buildings[static_cast<std::size_t>(type)];
}

int HXGround::GetBuildingCount(int type) const {
    int count = 0;
    // Handles whose building is gone may still be in the list and are not counted.
    for (const auto& b : BuildingsOf(type)) count += b ? 1 : 0;
    return count;
}

int HXGround::GetBuildingCountMax(int type) const {
    auto* db = HDDatabase::instance(GetWorld());
    if (db == nullptr) return 0;
    auto bt = db->GetBuildingType(type);
    // The first building of type 0 sets the limit: at level 3, element 2 of MaxCount is read.
    // Without such a building, or with a level outside the list, the limit is 0.
    const auto& halls = BuildingsOf(0);
    if (bt == nullptr || halls.empty() || !halls.front()) return 0;
    int level = halls.front()->Level;
    if (level < 1 || level > static_cast<int>(bt->MaxCount.size())) return 0;
    return bt->MaxCount[static_cast<std::size_t>(level - 1)];
}

Building* HXGround::BuildingAdd(int type, int level) {
    if (type < 0 || type >= TypeLists) {
        GetWorld().GetLog().Error("no building list for type {}", type);
        return nullptr;
    }
    // Any current selection is ended before the new building is created.
    if (auto* scene = SceneTown::instance(GetWorld()); scene != nullptr && SceneTown::Statics().buildingSelected) {
        scene->BuildingLandUnselect();
    }
    engine::Entity* object = GetWorld().Instantiate(Building::BaseTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                                                    trDecoRoot.Get());
    if (object == nullptr) return nullptr;
    auto* building = object->GetComponent<Building>();
    if (building == nullptr) building = &object->AddComponent<Building>();
    // The ground is set before Init, so it is already available there, while the building joins
    // its type list only afterwards.
    building->ground = this;
    building->Init(type, level);
    Buildings[static_cast<std::size_t>(type)].emplace_back(building);
    return building;
}

// Takes the building off its type list only; its tiles and its entity are not touched here.
void HXGround::BuildingRemove(Building& building) {
    if (building.Type < 0 || building.Type >= TypeLists) return;
    auto& list = Buildings[static_cast<std::size_t>(building.Type)];
    int index = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Get() == &building) index = static_cast<int>(i);
    }
    GetWorld().GetLog().Info("idx:{}", index);
    if (index >= 0) list.erase(list.begin() + index);
}

std::vector<engine::Handle<Building>> HXGround::StorageBuildings(PayType payType, int& total) const {
    std::vector<engine::Handle<Building>> out;
    total = 0;
    for (int type = 0; type < 10; ++type) {
        for (const auto& handle : Buildings[static_cast<std::size_t>(type)]) {
            Building* b = handle.Get();
            if (b == nullptr || b->Level == 0 || b->def == nullptr) continue;
            // A building that produces this pay type is left out, so its own capacity neither adds
            // to the total nor receives a share.
            if (b->def->eProductionType == payType) continue;
            out.push_back(handle);
            total += b->def->Capacity[static_cast<std::size_t>(payType)];
        }
    }
    return out;
}

int HXGround::GetCapacityTotal(PayType payType) const {
    if (payType == PayType::None || payType == PayType::Max) return 0;
    int total = 0;
    StorageBuildings(payType, total);
    return total;
}

void HXGround::DistributeByCapacity(PayType payType, float value) const {
    if (payType == PayType::None || payType == PayType::Max) return;
    int total = 0;
    auto list = StorageBuildings(payType, total);
    auto index = static_cast<std::size_t>(payType);
    // No storage at all: nothing is held anywhere.
    if (total == 0) {
        for (auto& b : list) b->Capacity[index] = 0.0f;
        return;
    }
    float remainder = value;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Building& b = *list[i];
        // The last building takes what is left instead of a computed share, so rounding does not
        // change the sum. With capacities 1000 and 3000 and a value of 2000, the first gets 500
        // and the last 1500.
        if (i + 1 == list.size()) {
            b.Capacity[index] = remainder;
        } else {
            b.Capacity[index] = static_cast<float>(b.def->Capacity[index]) / static_cast<float>(total) * value;
            remainder -= b.Capacity[index];
        }
    }
}

void HXGround::SetWorkingBuildingWorker() {
    auto* workers = TownNeighbours::Of(GetWorld()).Workers.Get();
    if (workers == nullptr) return;
    for (int type = 0; type < 10; ++type) {
        for (const auto& handle : Buildings[static_cast<std::size_t>(type)]) {
            Building* b = handle.Get();
            if (b == nullptr || !b->InUpgrading()) continue;
            AStarTile* tile = GetBuidingAStarTile(*b);
            // The first failure ends the whole pass, so buildings later in type order get no
            // worker from this call.
            if (tile == nullptr || !workers->SendFreeWorker(*b, *tile)) return;
        }
    }
}

void HXGround::BuildingListing() const {
    for (int type = 0; type < 10; ++type) {
        for (const auto& b : Buildings[static_cast<std::size_t>(type)]) {
            if (b) GetWorld().GetLog().Info("{} {}", type, b->GetEntity().Name());
        }
    }
}

}  // namespace HX
