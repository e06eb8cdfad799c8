/*
 * Checks path finding and walking agents on a small arena with a river. The geometry is built into
 * a mesh once and given to the navigation service of each fixture world; tests then ask that
 * service for paths and nearby points directly, or give an agent a destination or path and step
 * the world to move it. Further tests cover refused geometry and a world without a mesh.
 */
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"

#include "platform/core/World.h"
#include "support/FrameHooks.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace {

using engine::ArenaGeometry;
using engine::NavArea;
using engine::NavPath;
using engine::NavPathStatus;

// A field of 20 x 30 with a river across its middle (z from -1.5 to 1.5), two bridges over it (x
// from -7 to -5 and from 5 to 7) and an island in the river that no bridge reaches. The east
// bridge is of area 2.
ArenaGeometry RiverArena() {
    ArenaGeometry arena;
    arena.AddFloor(-10, -15, 10, -1.5f, 0);          // south bank
    arena.AddFloor(-10, 1.5f, 10, 15, 0);            // north bank
    // Reaches 0.1 over the edge of each bank, from -1.6 to 1.6 against banks that end at 1.5, so
    // that the surfaces overlap and join.
    arena.AddFloor(-7, -1.6f, -5, 1.6f, 0);          // west bridge
    arena.AddFloor(5, -1.6f, 7, 1.6f, 0, 2);         // east bridge
    // Leaves 0.8 of water to either bank and 3 to either bridge, so it is part of the mesh but
    // can't be walked to.
    arena.AddFloor(-2, -0.7f, 2, 0.7f, 0);           // island
    return arena;
}

// Built on first use and then shared by the fixture's tests, which is possible because the mesh is
// const. If building fails, the error is reported and the pointer handed out is null.
const std::shared_ptr<const engine::NavMesh>& RiverMesh() {
    static const auto mesh = [] {
        std::string error;
        auto built = engine::NavMesh::Build(RiverArena(), {}, &error);
        EXPECT_TRUE(built) << error;
        return built;
    }();
    return mesh;
}

// Allows 0.01 at the sides for rounding. Height is not looked at.
bool OnBridge(const glm::vec3& p, float x0, float x1) {
    return p.x >= x0 - 0.01f && p.x <= x1 + 0.01f && std::abs(p.z) <= 1.6f;
}

class Nav : public ::testing::Test {
protected:
    void SetUp() override { nav_.SetMesh(RiverMesh()); }

    engine::NavAgent& Agent(glm::vec3 at) {
        auto& entity = world_.CreateEntity("unit");
        entity.GetTransform().SetPosition(at);
        auto& agent = entity.AddComponent<engine::NavAgent>();
        // At the default frame of 0.05 seconds this is at most 0.2 per frame; the frame counts in
        // the tests below rest on it.
        agent.Speed = 4.0f;
        return agent;
    }
    void Run(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) world_.Step(dt);
    }

    // The order of these members matters: the scope and the service reference both need the world
    // to exist, and as members go in reverse order, the scope closes before its world is
    // destroyed.
    engine::World world_;
    engine::World::Scope scope_{world_};
    engine::Navigation& nav_ = world_.Service<engine::Navigation>();
};

TEST_F(Nav, PathsOverTheRiver) {
    struct Case {
        const char* what;
        glm::vec3 from, to;
        std::uint32_t mask;
        bool found;
        NavPathStatus status;
    };
    // A partial path counts as found: the call returns true for the island, and only the status
    // tells that the walk ends short of it.
    const Case cases[] = {
        {"across by a bridge", {0, 0, -10}, {0, 0, 10}, NavArea::AllAreas, true, NavPathStatus::Complete},
        {"east side, every area", {8, 0, -10}, {8, 0, 10}, NavArea::AllAreas, true, NavPathStatus::Complete},
        {"east side, walkable only", {8, 0, -10}, {8, 0, 10}, 1u, true, NavPathStatus::Complete},
        {"to the island", {0, 0, -10}, {0, 0, 0}, NavArea::AllAreas, true, NavPathStatus::Partial},
        {"to a point off the mesh", {0, 0, -10}, {50, 0, 50}, NavArea::AllAreas, false, NavPathStatus::Invalid},
        {"from a point off the mesh", {0, 30, -10}, {0, 0, 10}, NavArea::AllAreas, false, NavPathStatus::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NavPath path;
        ASSERT_EQ(nav_.CalculatePath(c.from, c.to, c.mask, path), c.found);
        EXPECT_EQ(path.Status, c.status);
        if (!c.found) {
            EXPECT_TRUE(path.Corners.empty());
            // Without corners there is no front or back to read below.
            continue;
        }
        ASSERT_GE(path.Corners.size(), 2u);
        EXPECT_LT(glm::distance(path.Corners.front(), c.from), 0.5f);
        // A partial path ends somewhere other than asked, so only a complete one is held to its
        // goal.
        if (c.status == NavPathStatus::Complete) {
            EXPECT_LT(glm::distance(path.Corners.back(), c.to), 0.01f);
        }
    }
}

TEST_F(Nav, CrossingGoesOverABridgeTheMaskAllows) {
    NavPath path;
    ASSERT_TRUE(nav_.CalculatePath({8, 0, -10}, {8, 0, 10}, NavArea::AllAreas, path));
    bool east = false;
    // Looking at corners is enough: the straight line at x 8 misses the bridge, which spans 5 to
    // 7, so the path has to bend there.
    for (auto& c : path.Corners) east = east || OnBridge(c, 5, 7);
    EXPECT_TRUE(east) << "the short way is the east bridge";

    // Without area 2 the walk goes round by the west bridge.
    ASSERT_TRUE(nav_.CalculatePath({8, 0, -10}, {8, 0, 10}, 1u, path));
    bool west = false;
    for (auto& c : path.Corners) {
        west = west || OnBridge(c, -7, -5);
        EXPECT_FALSE(OnBridge(c, 5.3f, 6.7f)) << c.x << "," << c.z;
    }
    EXPECT_TRUE(west);

    // The walk towards the island ends on the shore it cannot leave.
    ASSERT_TRUE(nav_.CalculatePath({0, 0, -10}, {0, 0, 0}, NavArea::AllAreas, path));
    EXPECT_EQ(path.Status, NavPathStatus::Partial);
    // The bank's nearest point to the island's centre is (0, 0, -1.5), so an end farther off than
    // 1.5 has stayed on the bank.
    EXPECT_GT(glm::distance(path.Corners.back(), glm::vec3(0, 0, 0)), 1.5f);
}

TEST_F(Nav, SamplingWithinADistanceAndAreaMask) {
    auto above = nav_.SamplePosition({0, 0.5f, -8}, 1.0f, 1u);
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->Position.y, 0.0f, 0.2f);
    // The distance is measured from the point asked for, height included, to the point found.
    EXPECT_NEAR(above->Distance, glm::distance(above->Position, glm::vec3(0, 0.5f, -8)), 1e-4f);

    // Mid river, between the bank and the island: nothing within 0.2, the mesh within 1.
    EXPECT_FALSE(nav_.SamplePosition({4, 0, -1.0f}, 0.2f, NavArea::AllAreas));
    // The bank's edge at z -1.5 is 0.5 away, between the two limits; the island's edge is 2 away.
    EXPECT_TRUE(nav_.SamplePosition({4, 0, -1.0f}, 1.0f, NavArea::AllAreas));

    // The east bridge is area 2: mask 1 finds only the banks, out of reach from the bridge's middle.
    EXPECT_TRUE(nav_.SamplePosition({6, 0, 0}, 0.5f, NavArea::AllAreas));
    // The nearest bank begins 1.5 from the middle of the bridge, beyond the limit of 0.5.
    EXPECT_FALSE(nav_.SamplePosition({6, 0, 0}, 0.5f, 1u));
    // A negative distance finds nothing, even for a point that lies on the mesh.
    EXPECT_FALSE(nav_.SamplePosition({6, 0, 0}, -1.0f, NavArea::AllAreas));
}

TEST(NavMesh, RefusesBadGeometry) {
    struct Case {
        const char* what;
        ArenaGeometry geometry;
    };
    ArenaGeometry downward;
    downward.Vertices = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    downward.Triangles = {0, 1, 2, 0, 2, 3};  // counter-clockwise from above: faces down
    ArenaGeometry badIndex = downward;
    // There are four vertices, so the last valid index is 3.
    badIndex.Triangles = {0, 1, 7};
    ArenaGeometry negative = downward;
    negative.Triangles = {0, -1, 2};
    ArenaGeometry ragged = downward;
    ragged.Triangles = {0, 1};
    ArenaGeometry areas = RiverArena();
    // The list of areas may be left empty, as the floor at the end of this test shows, but one
    // that is an entry short is refused.
    areas.Areas.pop_back();
    ArenaGeometry badArea = RiverArena();
    badArea.Areas[0] = 200;
    ArenaGeometry notFinite = RiverArena();
    // NaN compares false with every number, so it can slip through a plain check of limits.
    notFinite.Vertices[3].x = std::numeric_limits<float>::quiet_NaN();
    ArenaGeometry huge;
    huge.AddFloor(-1e6f, -1e6f, 1e6f, 1e6f, 0);
    ArenaGeometry blocked;
    // Sound as geometry, but it leaves no surface to walk on, which is refused as well.
    blocked.AddFloor(0, 0, 10, 10, 0, NavArea::NotWalkable);

    const Case cases[] = {{"empty", {}},         {"faces down", downward}, {"index", badIndex},
                          {"negative", negative}, {"ragged", ragged},       {"areas", areas},
                          {"area", badArea},      {"nan", notFinite},       {"huge", huge},
                          {"not walkable", blocked}};
    for (const auto& c : cases) {
        std::string error;
        // Refusal has two signs, a null result and a message. The checks don't stop the loop, so
        // one bad row doesn't hide the next.
        EXPECT_FALSE(engine::NavMesh::Build(c.geometry, {}, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }

    // The same floor wound as the engine winds it builds.
    ArenaGeometry upward = downward;
    // Edges from vertex 0 to 2 and from 0 to 1 are (10, 0, 10) and (10, 0, 0); their cross product
    // points up, while the order 0, 1, 2 turns it down.
    upward.Triangles = {0, 2, 1, 0, 3, 2};
    EXPECT_TRUE(engine::NavMesh::Build(upward, {}));
}

TEST_F(Nav, AgentWalksOverTheBridgeToItsDestination) {
    auto& agent = Agent({-6, 0, -10});
    const glm::vec3 goal{-6, 0, 10};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    // Start and goal share x -6, the middle of the west bridge, so the path is nearly straight and
    // as long as the z distance, from -10 to 10.
    EXPECT_NEAR(agent.RemainingDistance(), 20.0f, 0.5f);

    Run(2);
    EXPECT_GT(glm::length(agent.Velocity()), 0.0f);
    EXPECT_LE(glm::length(agent.Velocity()), agent.Speed + 1e-3f);

    float lastZ = agent.GetTransform().Position().z;
    Run(20);
    EXPECT_GT(agent.GetTransform().Position().z, lastZ);
    // Facing the way it walks.
    EXPECT_GT(agent.GetTransform().Forward().z, 0.9f);

    // Makes 142 frames or 7.1 seconds in all. The walk of 20 at speed 4 needs 5, which leaves time
    // to gain speed and slow down.
    Run(120);
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), goal), 0.05f);
    // Arrival drops the path by itself.
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
}

TEST_F(Nav, StopResumeAndDisable) {
    auto& agent = Agent({0, 0, -10});
    ASSERT_TRUE(agent.SetDestination({0, 0, -2}));
    Run(5);
    agent.Stop();
    // The position to hold is taken one frame after stopping, so only the frames after that must
    // show no movement.
    Run(1);
    glm::vec3 held = agent.GetTransform().Position();
    Run(10);
    EXPECT_EQ(agent.GetTransform().Position(), held);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    // Stop keeps the path, which is what lets Resume go on without a new destination.
    EXPECT_TRUE(agent.HasPath());

    agent.Resume();
    Run(5);
    EXPECT_GT(agent.GetTransform().Position().z, held.z);

    agent.SetEnabled(false);
    // Disabling drops the path, unlike Stop, and enabling doesn't bring it back. While disabled,
    // the agent also refuses destinations.
    EXPECT_FALSE(agent.HasPath());
    held = agent.GetTransform().Position();
    Run(5);
    EXPECT_EQ(agent.GetTransform().Position(), held);
    EXPECT_FALSE(agent.SetDestination({0, 0, -2}));
    agent.SetEnabled(true);
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(Nav, AgentOfAnObjectOwnedElsewhereNeverMovesIt) {
    auto& agent = Agent({0, 0, -10});
    // Answers false for this agent's object alone. Planning still works for it; only the movement
    // is withheld.
    nav_.SetOwnerTest([&](const engine::Entity& e) { return &e != &agent.GetEntity(); });
    ASSERT_TRUE(agent.SetDestination({0, 0, 10}));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    Run(30);
    EXPECT_EQ(agent.GetTransform().Position(), glm::vec3(0, 0, -10));
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));

    // Once owned here, it walks.
    nav_.SetOwnerTest({});
    Run(3);
    EXPECT_GT(agent.GetTransform().Position().z, -10.0f);
}

TEST_F(Nav, PlansAgainOnlyWhenTheDestinationMovesNoticeably) {
    auto& agent = Agent({0, 0, -10});
    ASSERT_TRUE(agent.SetDestination({0, 0, -4}));
    Run(3);
    // A copy, so it still holds the old corners after the agent is given another destination.
    auto corners = agent.Path().Corners;

    // A target that creeps: the path stays.
    ASSERT_TRUE(agent.SetDestination({0.1f, 0, -4}));
    // The call succeeds, but the agent keeps the old destination: 0.1 is too small a move to plan
    // for, while the 2 below is enough.
    EXPECT_EQ(agent.Destination(), glm::vec3(0, 0, -4));
    EXPECT_EQ(agent.Path().Corners.back(), corners.back());

    // A target that moved: a new path.
    ASSERT_TRUE(agent.SetDestination({2, 0, -4}));
    EXPECT_EQ(agent.Destination(), glm::vec3(2, 0, -4));
    EXPECT_LT(glm::distance(agent.Path().Corners.back(), glm::vec3(2, 0, -4)), 0.01f);

    // An unreachable destination drops the path.
    EXPECT_FALSE(agent.SetDestination({50, 0, 50}));
    // The failed request also ends the walk that was under way; the agent doesn't go on to the
    // earlier goal.
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(Nav, GivenPathKeepsItsProgress) {
    auto& agent = Agent({-6, 0, -10});
    NavPath path;
    ASSERT_TRUE(nav_.CalculatePath({-6, 0, -10}, {0, 0, 10}, NavArea::AllAreas, path));
    ASSERT_TRUE(agent.SetPath(path));
    Run(40);
    float z = agent.GetTransform().Position().z;
    // Given each frame, as a unit does that follows a planned path: it walks on, never back.
    for (int i = 0; i < 10; ++i) {
        // If this restarted the path, the agent would turn back towards its first corner at z -10
        // each frame and make no headway.
        ASSERT_TRUE(agent.SetPath(path));
        Run(1);
    }
    EXPECT_GT(agent.GetTransform().Position().z, z);

    // A path that starts behind the agent is joined where the agent stands.
    NavPath behind;
    // Begins at z -14, 4 behind where the agent first stood, so walking to its first corner would
    // lower z.
    ASSERT_TRUE(nav_.CalculatePath({-6, 0, -14}, {0, 0, 10}, NavArea::AllAreas, behind));
    z = agent.GetTransform().Position().z;
    ASSERT_TRUE(agent.SetPath(behind));
    Run(2);
    EXPECT_GT(agent.GetTransform().Position().z, z);

    // An empty path is refused and also clears the one being followed.
    EXPECT_FALSE(agent.SetPath(NavPath{}));
    EXPECT_FALSE(agent.HasPath());
}

TEST(Navigation, AgentsMoveInTheFramesNavigationSlotOnceOneIsThere) {
    engine::World world;
    // The hook is hung only once an agent exists, so a world without agents has none in this slot.
    EXPECT_TRUE(testsupport::HooksOn(world, "Navigation").empty());
    world.CreateEntity("unit").AddComponent<engine::NavAgent>();
    EXPECT_EQ(testsupport::HooksOn(world, "Navigation"), std::vector<std::string>{"navigation agents"});
}

TEST(Navigation, WithoutMeshFindsNothing) {
    engine::World world;
    engine::World::Scope scope(world);
    // The service exists without a mesh; its queries then report failure, and the agent simply
    // stays where it is when the world steps.
    auto& nav = world.Service<engine::Navigation>();
    NavPath path;
    EXPECT_FALSE(nav.CalculatePath({0, 0, 0}, {1, 0, 1}, NavArea::AllAreas, path));
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 5.0f));
    auto& agent = world.CreateEntity("unit").AddComponent<engine::NavAgent>();
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    world.Step(0.1f);
    EXPECT_EQ(agent.GetTransform().Position(), glm::vec3(0.0f));
}

}  // namespace
