#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;

namespace engine {

// Areas of the navigation mesh. An area mask has bit i set for area i; sampling and path queries
// only walk polygons whose area is in the mask.
struct NavArea {
    static constexpr int Walkable = 0;
    static constexpr int NotWalkable = 1;
    static constexpr int Count = 16;
    static constexpr std::uint32_t AllAreas = 0xFFFFu;
};

// The walkable geometry of an arena as data: positions in world space (left-handed, Y up) and
// triangles as index triples. A triangle faces up when its corners run clockwise seen from above,
// the engine's front face; such triangles pass to Recast as they stand, since Recast's up test
// (the cross product of the first two edges pointing up) holds for exactly that order. A triangle
// that faces down is not walkable. `Areas` gives each triangle its area (empty: all walkable);
// triangles of NavArea::NotWalkable block the mesh where they lie.
struct ArenaGeometry {
    std::vector<glm::vec3> Vertices;
    std::vector<int> Triangles;
    std::vector<std::uint8_t> Areas;

    // Adds a flat, upward-facing rectangle between the corners (x0, z0) and (x1, z1) at height y.
    void AddFloor(float x0, float z0, float x1, float z1, float y, std::uint8_t area = NavArea::Walkable);
};

// How the mesh is made, in world units: the agent's size, the voxel size and the steepest slope.
struct NavBuildSettings {
    float CellSize = 0.1f;
    float CellHeight = 0.1f;
    float AgentRadius = 0.3f;
    float AgentHeight = 2.0f;
    float AgentMaxClimb = 0.4f;
    float AgentMaxSlope = 45.0f;  // degrees
    float RegionMinSize = 8.0f;   // in cells, per side
    float RegionMergeSize = 20.0f;
    float EdgeMaxLength = 12.0f;
    float EdgeMaxError = 1.3f;
};

// The static navigation mesh of one arena, built once and shared (read only) by every World that
// plays in it. Each World queries it through its own Navigation.
class NavMesh {
public:
    // Builds the mesh, or returns null with the reason in `error` (bad indices, coordinates that are
    // not finite, an arena too large for the cell size, nothing walkable).
    static std::shared_ptr<const NavMesh> Build(const ArenaGeometry& geometry, const NavBuildSettings& settings,
                                                std::string* error = nullptr);

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const dtNavMesh& Detour() const { return *mesh_; }
    const NavBuildSettings& Settings() const { return settings_; }
    int PolygonCount() const { return polygons_; }

private:
    NavMesh() = default;
    dtNavMesh* mesh_ = nullptr;
    NavBuildSettings settings_;
    int polygons_ = 0;
};

}  // namespace engine
