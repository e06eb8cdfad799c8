#pragma once

#include "platform/nav/NavMesh.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class dtNavMeshQuery;

namespace engine {

class Entity;
class NavAgent;
class World;

enum class NavPathStatus {
    Complete,  // reaches the destination
    Partial,   // ends at the reachable point nearest the destination
    Invalid,   // start or destination off the mesh
};

// A path over the mesh: its corners from the start to the end.
struct NavPath {
    NavPathStatus Status = NavPathStatus::Invalid;
    std::vector<glm::vec3> Corners;

    void Clear() {
        Status = NavPathStatus::Invalid;
        Corners.clear();
    }
};

// A point of the mesh found by sampling.
struct NavHit {
    glm::vec3 Position{0.0f};
    float Distance = 0.0f;
};

// One World's navigation: the arena's mesh (shared between Worlds, read only), this World's query
// object, and its agents, stepped each frame after the components' updates. Path following has no
// crowd avoidance: agents walk their corners and pass through one another.
class Navigation {
public:
    // The World's navigation is its service (World::Service<Navigation>()): its agents move in the
    // frame's navigation slot.
    explicit Navigation(World& world);
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // The arena's mesh; null removes it (agents then find no paths).
    void SetMesh(std::shared_ptr<const NavMesh> mesh);
    const std::shared_ptr<const NavMesh>& Mesh() const { return mesh_; }

    // The mesh point nearest `point` within `maxDistance`, on a polygon whose area is in `areaMask`.
    std::optional<NavHit> SamplePosition(const glm::vec3& point, float maxDistance,
                                         std::uint32_t areaMask = NavArea::AllAreas) const;
    // A path from `from` to `to` over areas of the mask; false (and status Invalid) when either end
    // is off the mesh. Ends are looked for within QueryExtents of the points.
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, std::uint32_t areaMask, NavPath& path) const;

    // Half sizes of the box in which path ends and agents are looked for on the mesh.
    glm::vec3 QueryExtents{1.0f, 2.0f, 1.0f};

    // Whether this client owns the object an agent stands on: an agent of an object owned elsewhere
    // plans paths but never moves it. Without a test every object is owned here.
    void SetOwnerTest(std::function<bool(const Entity&)> owns) { owns_ = std::move(owns); }
    bool Owns(const Entity& entity) const { return !owns_ || owns_(entity); }

    // Moves every enabled agent by `dt` seconds along its path.
    void StepAgents(float dt);

private:
    friend class NavAgent;
    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    // The nearest polygon to `point` within QueryExtents, and the point on it.
    bool Locate(const glm::vec3& point, std::uint32_t areaMask, std::uint64_t& ref, glm::vec3& onMesh) const;

    World* world_ = nullptr;
    std::shared_ptr<const NavMesh> mesh_;
    dtNavMeshQuery* query_ = nullptr;
    std::function<bool(const Entity&)> owns_;
    std::vector<NavAgent*> agents_;
    bool stepping_ = false;
};

}  // namespace engine
