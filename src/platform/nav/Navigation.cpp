/*
 * Answers position and path queries on a World's navigation mesh and steps its agents once per
 * frame. The mesh is shared, but the Detour query over it belongs to this object; without one,
 * lookups simply find nothing. CalculatePath snaps both ends to the mesh, finds the chain of
 * polygons between them and pulls it into corners. Agents are held as plain pointers, so each must
 * be removed before it is destroyed.
 */
#include "platform/nav/Navigation.h"

#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {

constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;

dtQueryFilter Filter(std::uint32_t areaMask) {
    dtQueryFilter filter;
    // A polygon passes when its flag is in the mask: areas 0 and 3 make 1 | 8 = 9. An empty mask
    // lets nothing through.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & NavArea::AllAreas));
    filter.setExcludeFlags(0);
    return filter;
}

}  // namespace

Navigation::Navigation(World& world) : world_(&world) {
    // The hook captures `this`, so the object must stay at its address for as long as the hook can
    // run.
    world.AddFrameHook(FrameSlot::Navigation, "navigation agents", [this] { StepAgents(world_->GetTime().DeltaTime()); });
}

Navigation::~Navigation() {
    if (query_ != nullptr) dtFreeNavMeshQuery(query_);
}

void Navigation::SetMesh(std::shared_ptr<const NavMesh> mesh) {
    // The old query points into the old mesh, so it goes before mesh_ lets go of what may be the
    // last reference.
    if (query_ != nullptr) {
        dtFreeNavMeshQuery(query_);
        query_ = nullptr;
    }
    mesh_ = std::move(mesh);
    if (!mesh_) return;
    query_ = dtAllocNavMeshQuery();
    if (query_ == nullptr || dtStatusFailed(query_->init(&mesh_->Detour(), kMaxSearchNodes))) {
        if (query_ != nullptr) dtFreeNavMeshQuery(query_);
        query_ = nullptr;
        if (world_ != nullptr) world_->GetLog().Error("navigation: the query of the mesh could not be made");
    }
}

bool Navigation::Locate(const glm::vec3& point, std::uint32_t areaMask, std::uint64_t& ref, glm::vec3& onMesh) const {
    if (query_ == nullptr) return false;
    dtQueryFilter filter = Filter(areaMask);
    dtPolyRef found = 0;
    float nearest[3];
    // Detour reports success even when the search box holds no polygon; only the zero reference
    // tells.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &QueryExtents.x, &filter, &found, nearest)) || found == 0) {
        return false;
    }
    ref = found;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return true;
}

std::optional<NavHit> Navigation::SamplePosition(const glm::vec3& point, float maxDistance, std::uint32_t areaMask) const {
    // The negated test also refuses NaN.
    if (query_ == nullptr || !(maxDistance >= 0.0f)) return std::nullopt;
    dtQueryFilter filter = Filter(areaMask);
    // With a distance of 1, a point offset by (0.9, 0, 0.9) is inside this box but about 1.27
    // away, and is dropped below.
    float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef found = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, &filter, &found, nearest)) || found == 0) {
        return std::nullopt;
    }
    glm::vec3 at{nearest[0], nearest[1], nearest[2]};
    float distance = glm::distance(at, point);
    // The search box holds more than the sphere of the distance.
    if (distance > maxDistance) return std::nullopt;
    return NavHit{at, distance};
}

bool Navigation::CalculatePath(const glm::vec3& from, const glm::vec3& to, std::uint32_t areaMask, NavPath& path) const {
    // Corners are filled in only after the last check, so a false return leaves the path cleared.
    path.Clear();
    std::uint64_t startRef = 0;
    std::uint64_t endRef = 0;
    glm::vec3 start;
    glm::vec3 end;
    if (!Locate(from, areaMask, startRef, start) || !Locate(to, areaMask, endRef, end)) return false;

    dtQueryFilter filter = Filter(areaMask);
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtStatus status = query_->findPath(static_cast<dtPolyRef>(startRef), static_cast<dtPolyRef>(endRef), &start.x,
                                       &end.x, &filter, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // A chain cut short by the node or polygon limit also ends on another polygon, and so counts
    // as partial.
    bool partial = polys[count - 1] != static_cast<dtPolyRef>(endRef);
    if (partial) {
        // The walk ends at the point of the last reachable polygon nearest the destination.
        float closest[3];
        if (dtStatusFailed(query_->closestPointOnPoly(polys[count - 1], &end.x, closest, nullptr))) return false;
        end = {closest[0], closest[1], closest[2]};
    }
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys, count, corners, nullptr, nullptr, &cornerCount,
                                                kMaxCorners)) ||
        cornerCount == 0) {
        return false;
    }
    path.Corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path.Corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    path.Status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return true;
}

void Navigation::Add(NavAgent& agent) {
    // A second entry would step the agent twice per frame.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void Navigation::Remove(NavAgent& agent) {
    // Left as a hole while the agents are being stepped; closed after the step.
    auto it = std::find(agents_.begin(), agents_.end(), &agent);
    if (it != agents_.end()) *it = nullptr;
    if (!stepping_) std::erase(agents_, nullptr);
}

void Navigation::StepAgents(float dt) {
    stepping_ = true;
    // Agents enabled by a step walk from the next frame.
    for (std::size_t i = 0, n = agents_.size(); i < n; ++i) {
        // Read by index because a step may add agents and reallocate the list; null marks one
        // removed during this pass.
        NavAgent* agent = agents_[i];
        if (agent != nullptr && agent->IsActiveAndEnabled()) agent->Step(dt);
    }
    stepping_ = false;
    std::erase(agents_, nullptr);
}

}  // namespace engine
