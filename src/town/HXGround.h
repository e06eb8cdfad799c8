#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "kit/TownTypes.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

namespace engine {
class Entity;
class Transform;
}  // namespace engine

namespace HX {

class AStarTile;
class Building;
class HXAStar;

// The town's ground: a grid of square cells centred on the world origin on which buildings stand.
// It converts between world points and cells, keeps which building covers which cell, writes
// footprints into the workers' path-finding grid, lists the buildings by type, spreads the stored
// gold and elixir over the storages and hands upgrading buildings to free workers.
class HXGround : public engine::Component {
public:
    static constexpr int TypeLists = 20;

    HXGround() = default;
    HXGround(const HXGround& other)
        : Component(other), UnitSize(other.UnitSize), GridSize(other.GridSize), SubGridSize(other.SubGridSize) {}

    static HXGround* instance();
    static HXGround* instance(engine::World& world);

    glm::vec2 UnitSize{1.0f, 1.0f};
    glm::vec2 GridSize{40.0f, 40.0f};
    int SubGridSize = 2;
    engine::Handle<HXAStar> AStar;
    engine::Handle<engine::Transform> trDecoRoot;

    void Awake() override;
    void OnCopied(const engine::CopyMap& map) override;

    int Width() const { return static_cast<int>(GridSize.x); }
    int Depth() const { return static_cast<int>(GridSize.y); }

    glm::vec2 GetBorder(const glm::vec2& tileSize) const;
    void Move(engine::Entity* object, const glm::vec2& tilePos, const glm::vec2& tileSize) const;
    glm::vec2 GetTilePos(const glm::vec3& point, const glm::vec2& tileSize) const;
    glm::vec3 TilePosToWorldPos(const glm::vec2& tilePos) const;
    bool IsVacant(const glm::vec2& tilePos, const glm::vec2& tileSize) const;
    bool MoveToVacantTilePos(Building& building);
    void OccupySet(Building& building);
    Building* GetBuilding(int x, int y) const;
    AStarTile* GetBuidingAStarTile(const Building& building) const;
    int GetBuildingCount(int type) const;
    int GetBuildingCountMax(int type) const;
    Building* BuildingAdd(int type, int level);
    void BuildingRemove(Building& building);
    const std::vector<engine::Handle<Building>>& BuildingsOf(int type) const;
    int GetCapacityTotal(PayType payType) const;
    void DistributeByCapacity(PayType payType, float value) const;
    void SetWorkingBuildingWorker();
    void BuildingListing() const;

private:
    std::vector<engine::Handle<Building>> StorageBuildings(PayType payType, int& total) const;

    std::vector<engine::Handle<Building>> Cells;  // x * depth + y
    std::array<std::vector<engine::Handle<Building>>, TypeLists> Buildings;
};

}  // namespace HX
