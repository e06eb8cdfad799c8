/*
 * Turns an arena's triangles into a Detour navigation mesh by way of Recast. Build checks the
 * input, voxelises it into a heightfield, filters and shrinks what can be walked, then goes
 * through regions, contours and polygons to a single Detour tile. Each stage reads the results of
 * earlier ones, so their order is fixed, and a failure at any of them returns null with a short
 * reason. The Recast intermediates are released when Build returns; only the Detour mesh lives on
 * in the NavMesh.
 */
#include "platform/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Recast's voxel grid grows with the arena's extent over the cell size; beyond this it is a data
// mistake, not an arena.
constexpr long kMaxGridCells = 4096L * 4096L;
// Detour's polygon mesh indexes vertices with 16 bits.
constexpr std::size_t kMaxVertices = 60000;

// Frees a Recast object with its matching function at the end of the scope, so the early returns
// in Build need no cleanup. It owns the pointer and is meant to stay a local: a copy would free
// the same object twice.
template <auto Free, typename T>
struct Owned {
    T* p;
    ~Owned() {
        if (p != nullptr) Free(p);
    }
};

// The result is false every time, so that a check can report and return in one statement. A null
// `error` drops the message.
bool Fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
}

// Runs before Recast sees the data, because Recast reads the vertices through the raw indices
// without knowing which are valid.
bool Check(const ArenaGeometry& g, const NavBuildSettings& s, std::string* error) {
    if (g.Vertices.empty() || g.Triangles.empty()) return Fail(error, "no geometry");
    if (g.Vertices.size() > kMaxVertices) return Fail(error, fmt::format("{} vertices, more than {}", g.Vertices.size(), kMaxVertices));
    if (g.Triangles.size() % 3 != 0) return Fail(error, "triangle indices are not a multiple of 3");
    std::size_t triangles = g.Triangles.size() / 3;
    if (!g.Areas.empty() && g.Areas.size() != triangles) {
        return Fail(error, fmt::format("{} areas for {} triangles", g.Areas.size(), triangles));
    }
    // Keeps each area below 16, so that its bit fits the 16-bit polygon flags set in Build: area
    // 15 gives 0x8000, while the bit of 16 would be cut off.
    for (std::uint8_t a : g.Areas) {
        if (a >= NavArea::Count) return Fail(error, fmt::format("area {} out of range", a));
    }
    for (int i : g.Triangles) {
        if (i < 0 || static_cast<std::size_t>(i) >= g.Vertices.size()) return Fail(error, fmt::format("vertex index {} out of range", i));
    }
    for (const auto& v : g.Vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return Fail(error, "vertex not finite");
    }
    // Written as conditions that must hold, so a NaN in one of these settings fails too. The cell
    // sizes are divisors later and must not be near zero.
    bool sane = s.CellSize > 0.001f && s.CellHeight > 0.001f && s.AgentHeight > 0.0f && s.AgentRadius >= 0.0f &&
                s.AgentMaxClimb >= 0.0f && s.AgentMaxSlope >= 0.0f && s.AgentMaxSlope < 90.0f;
    if (!sane) return Fail(error, "build settings out of range");
    return true;
}

}  // namespace

void ArenaGeometry::AddFloor(float x0, float z0, float x1, float z1, float y, std::uint8_t area) {
    // Ordering the corners first keeps the winding below the same whichever way the rectangle was
    // given; a swap on one axis alone would turn the face down.
    if (x1 < x0) std::swap(x0, x1);
    if (z1 < z0) std::swap(z0, z1);
    int base = static_cast<int>(Vertices.size());
    Vertices.insert(Vertices.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
    // Clockwise seen from above: the face points up.
    Triangles.insert(Triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // Areas stays empty while every floor is plain walkable. Once it is needed, the earlier
    // triangles are filled in: after two plain floors, a third of area 3 makes 6 triangles, so
    // Areas grows to 4 walkable entries and then gets two 3s.
    if (!Areas.empty() || area != NavArea::Walkable) {
        Areas.resize(Triangles.size() / 3 - 2, NavArea::Walkable);
        Areas.insert(Areas.end(), {area, area});
    }
}

// mesh_ is null when Build gave up after making the object but before Detour allocated the mesh.
NavMesh::~NavMesh() {
    if (mesh_ != nullptr) dtFreeNavMesh(mesh_);
}

std::shared_ptr<const NavMesh> NavMesh::Build(const ArenaGeometry& geometry, const NavBuildSettings& s,
                                              std::string* error) {
    if (!Check(geometry, s, error)) return nullptr;

    // Recast stands a flat floor one cell height above where it lies; lowering the input by that
    // much puts the mesh on the floor.
    std::vector<float> lowered;
    lowered.reserve(geometry.Vertices.size() * 3);
    for (const auto& v : geometry.Vertices) lowered.insert(lowered.end(), {v.x, v.y - s.CellHeight, v.z});
    const float* verts = lowered.data();
    int nverts = static_cast<int>(geometry.Vertices.size());
    const int* tris = geometry.Triangles.data();
    int ntris = static_cast<int>(geometry.Triangles.size() / 3);

    rcConfig cfg{};
    cfg.cs = s.CellSize;
    cfg.ch = s.CellHeight;
    cfg.walkableSlopeAngle = s.AgentMaxSlope;
    // Recast wants these in whole cells. Height and radius round up and climb rounds down, so the
    // mesh never promises more than the agent can do: with cells of 0.1, a radius of 0.35 becomes
    // 4 cells and a climb of 0.35 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.AgentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.EdgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.EdgeMaxError;
    // The settings give a side in cells and Recast takes an area: 8 becomes 64 cells, 20 becomes
    // 400.
    cfg.minRegionArea = static_cast<int>(s.RegionMinSize * s.RegionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.RegionMergeSize * s.RegionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    // Room above the highest floor for the agent to stand.
    cfg.bmax[1] += s.AgentHeight;
    // Counted in double before rcCalcGridSize converts to int, so a huge extent is refused rather
    // than overflowing. With cells of 0.1, a square arena of 409 units gives 4091 cells a side and
    // passes; 410 gives 4101 and fails.
    double width = (cfg.bmax[0] - cfg.bmin[0]) / cfg.cs + 1.0;
    double depth = (cfg.bmax[2] - cfg.bmin[2]) / cfg.cs + 1.0;
    if (width * depth > static_cast<double>(kMaxGridCells)) {
        Fail(error, fmt::format("arena of {:.0f} x {:.0f} cells is too large", width, depth));
        return nullptr;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    Owned<rcFreeHeightField, rcHeightfield> solid{rcAllocHeightfield()};
    if (solid.p == nullptr || !rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Fail(error, "heightfield");
        return nullptr;
    }
    // Recast marks walkable triangles with RC_WALKABLE_AREA; ours carry their area as id + 1 (0 is
    // Recast's "nothing here").
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    // Sets only the triangles that face up and are no steeper than the limit; the others keep the
    // 0 they were created with.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        int area = geometry.Areas.empty() ? NavArea::Walkable : geometry.Areas[i];
        // Null triangles are still rasterised below, as solid matter that carries no walkable area
        // of its own.
        if (areas[i] == RC_NULL_AREA || area == NavArea::NotWalkable) {
            areas[i] = RC_NULL_AREA;
        } else {
            areas[i] = static_cast<unsigned char>(area + 1);
        }
    }
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid.p, cfg.walkableClimb)) {
        Fail(error, "rasterising");
        return nullptr;
    }
    // This filter can make spans walkable, while the next two only take walkability away. Run
    // later, it could bring back spans they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);

    Owned<rcFreeCompactHeightfield, rcCompactHeightfield> chf{rcAllocCompactHeightfield()};
    // The calls run left to right and stop at the first failure. Erosion pulls the walkable area
    // back from walls and edges by the agent's radius, so paths can treat the agent as a point;
    // the regions need the distance field.
    if (chf.p == nullptr || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p) || !rcBuildDistanceField(&ctx, *chf.p) ||
        !rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Fail(error, "regions");
        return nullptr;
    }
    Owned<rcFreeContourSet, rcContourSet> contours{rcAllocContourSet()};
    if (contours.p == nullptr || !rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours.p)) {
        Fail(error, "contours");
        return nullptr;
    }
    Owned<rcFreePolyMesh, rcPolyMesh> poly{rcAllocPolyMesh()};
    if (poly.p == nullptr || !rcBuildPolyMesh(&ctx, *contours.p, cfg.maxVertsPerPoly, *poly.p)) {
        Fail(error, "polygons");
        return nullptr;
    }
    Owned<rcFreePolyMeshDetail, rcPolyMeshDetail> detail{rcAllocPolyMeshDetail()};
    // Samples heights from the compact heightfield, which therefore has to live until here.
    if (detail.p == nullptr ||
        !rcBuildPolyMeshDetail(&ctx, *poly.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail.p)) {
        Fail(error, "detail mesh");
        return nullptr;
    }
    if (poly.p->npolys == 0) {
        Fail(error, "nothing walkable");
        return nullptr;
    }
    // A polygon's flags hold the bit of its area, so that an area mask is Detour's include filter.
    for (int i = 0; i < poly.p->npolys; ++i) {
        // Undoes the id + 1 from above: area 3 is stored as 4 and gets flag 1 << 3 = 8. The stored
        // areas themselves stay one higher and go to Detour like that.
        int area = poly.p->areas[i] - 1;
        poly.p->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = poly.p->verts;
    params.vertCount = poly.p->nverts;
    params.polys = poly.p->polys;
    params.polyAreas = poly.p->areas;
    params.polyFlags = poly.p->flags;
    params.polyCount = poly.p->npolys;
    params.nvp = poly.p->nvp;
    params.detailMeshes = detail.p->meshes;
    params.detailVerts = detail.p->verts;
    params.detailVertsCount = detail.p->nverts;
    params.detailTris = detail.p->tris;
    params.detailTriCount = detail.p->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.AgentHeight;
    params.walkableRadius = s.AgentRadius;
    params.walkableClimb = s.AgentMaxClimb;
    std::memcpy(params.bmin, poly.p->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, poly.p->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Copies everything into one block of its own, so the Recast meshes that params points into
    // may go when Build returns.
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Fail(error, "navigation data");
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<NavMesh> mesh(new NavMesh());
    mesh->settings_ = s;
    mesh->polygons_ = poly.p->npolys;
    mesh->mesh_ = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA a successful init hands `data` to the mesh, and dtFreeNavMesh
    // releases it.
    if (mesh->mesh_ == nullptr || dtStatusFailed(mesh->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);  // a tile that was not added is still ours
        Fail(error, "navigation mesh");
        return nullptr;
    }
    return mesh;
}

}  // namespace engine
