#include "skills/projectiles/MathUtil.h"

#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

struct MathUtilTree : ::testing::Test {
    engine::World world;
    engine::World::Scope scope{world};

    engine::Entity& Child(engine::Entity& parent, const std::string& name) {
        return world.CreateEntity(name, &parent.GetTransform());
    }
};

TEST_F(MathUtilTree, FindChildSearchesTheFirstSubtreeBeforeTheNextChild) {
    auto& root = world.CreateEntity("pivot");  // the root's own name never matches
    auto& first = Child(root, "first");
    auto& second = Child(root, "second");
    auto& deep = Child(Child(first, "inner"), "pivot");
    auto& direct = Child(second, "pivot");
    EXPECT_EQ(MathUtil::findChild(root.GetTransform(), "pivot"), &deep.GetTransform());

    // Without a match below the first child, the second child's direct child is found.
    world.DestroyImmediate(deep);
    EXPECT_EQ(MathUtil1::findChild(root.GetTransform(), "pivot"), &direct.GetTransform());

    // A direct child of the searched object wins over everything deeper.
    auto& own = Child(root, "pivot");
    EXPECT_EQ(MathUtil::findChild(root.GetTransform(), "pivot"), &own.GetTransform());

    // Inactive objects count; a missing name gives null.
    own.SetActive(false);
    EXPECT_EQ(MathUtil::findChild(root.GetTransform(), "pivot"), &own.GetTransform());
    EXPECT_EQ(MathUtil::findChild(root.GetTransform(), "none"), nullptr);
    EXPECT_EQ(MathUtil::findChild(second.GetTransform(), "second"), nullptr);
}

TEST_F(MathUtilTree, PointsByRotationTurnAboutTheWorldAxes) {
    auto& unit = world.CreateEntity("unit");
    unit.GetTransform().SetPosition({1, 0, 2});
    unit.GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
    ExpectNear(MathUtil::calcTargetPosByRotation(unit.GetTransform(), 0.0f, 3.0f, false), {4, 0, 2});
    // A further positive turn about y carries +x towards -z.
    ExpectNear(MathUtil::calcTargetPosByRotation(unit.GetTransform(), 90.0f, 2.0f, false), {1, 0, 0});
    // About z, the facing +x tips upwards.
    ExpectNear(MathUtil::calcTargetPosByRotation(unit.GetTransform(), 90.0f, 1.0f, true), {1, 1, 2});

    glm::quat ahead(1, 0, 0, 0);
    ExpectNear(MathUtil::calcTargetPosByRotation(glm::vec3(0), ahead, 90.0f, 2.0f), {2, 0, 0});
    // A positive pitch about x carries +z downwards.
    ExpectNear(MathUtil::calcTargetPosByRotation1(glm::vec3(0), ahead, 90.0f, 2.0f), {0, -2, 0});
}

TEST(MathUtil, PointsAlongALine) {
    ExpectNear(MathUtil::calcTargetPosByDis({0, 0, 0}, {3, 0, 4}, 2.5f), {1.5f, 0, 2});
    ExpectNear(MathUtil::calcTargetPosByDis1({0, 0, 0}, {3, 0, 4}, 5.0f), {6, 0, 8});
    // Two equal points: straight ahead along +z.
    ExpectNear(MathUtil::calcTargetPosByDis({1, 2, 3}, {1, 2, 3}, 4.0f), {1, 2, 7});
}

TEST(MathUtil, OffsetsRunAlongFacingUpAndRight) {
    glm::quat facingX = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // x along the facing (+x), y up, z to the right (-z for a unit facing +x).
    ExpectNear(MathUtil::calcTargetPosByOffset(facingX, {0, 0, 0}, 1, 2, 3), {1, 2, -3});
    ExpectNear(MathUtil::calcTargetPosByOffset(glm::vec3(1, 0, 0), {0, 0, 0}, 1, 2, 3), {1, 2, -3});
}

TEST(MathUtil, FootOfThePerpendicular) {
    // Line y = x; from (0, 2) the foot is (1, 1) at a squared distance of 2.
    glm::vec2 foot = MathUtil::getVerticalPoint({0, 0}, {2, 2}, {0, 2});
    EXPECT_NEAR(foot.x, 1.0f, kEps);
    EXPECT_NEAR(foot.y, 1.0f, kEps);
    EXPECT_EQ(MathUtil::getVerticalPos({0, 0}, {2, 2}, {0, 2}), foot);
    EXPECT_NEAR(MathUtil::getVerticalDisSqrt({0, 0}, {2, 2}, {0, 2}), 2.0f, kEps);
    // The slope form has no answer for a line along an axis.
    EXPECT_TRUE(std::isnan(MathUtil::getVerticalDisSqrt({0, 0}, {0, 2}, {1, 1})));
}

TEST(MathUtil, RectangleAroundAFacing) {
    glm::quat yaw45 = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    glm::vec3 ahead = glm::vec3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 3.0f;
    glm::vec3 beside = glm::vec3(std::sqrt(0.5f), 0, -std::sqrt(0.5f)) * 1.5f;
    EXPECT_TRUE(MathUtil::checkPointIsInRect({0, 0, 0}, yaw45, ahead, 4.0f, 1.0f));
    EXPECT_FALSE(MathUtil::checkPointIsInRect({0, 0, 0}, yaw45, ahead, 2.0f, 1.0f));
    EXPECT_FALSE(MathUtil::checkPointIsInRect({0, 0, 0}, yaw45, beside, 4.0f, 1.0f));
    EXPECT_TRUE(MathUtil::checkPointIsInRect({0, 0, 0}, yaw45, beside, 4.0f, 2.0f));
    // Facing along a world axis, the slope form fails and nothing is inside.
    EXPECT_FALSE(MathUtil::checkPointIsInRect({0, 0, 0}, glm::quat(1, 0, 0, 0), {0, 0, 0.5f}, 4.0f, 4.0f));

    EXPECT_TRUE(MathUtil::checkIsInPointRange({0, 0, 0}, {2, 0, 2}, {0, 5, 2}));
    EXPECT_FALSE(MathUtil::checkIsInPointRange({0, 0, 0}, {2, 0, 2}, {4, 0, 4}));
}

TEST_F(MathUtilTree, SlerpTurnsAtMostSpeedDegreesPerSecond) {
    glm::quat a(1, 0, 0, 0);
    glm::quat b = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_EQ(MathUtil::getSlerpQuaternion(b, b, 10.0f), b);
    world.Step(0.5f);
    EXPECT_NEAR(engine::rotation::Angle(MathUtil::getSlerpQuaternion(a, b, 90.0f), a), 45.0f, 0.01f);
    EXPECT_NEAR(engine::rotation::Angle(MathUtil::getSlerpQuaternion(a, b, 1000.0f), b), 0.0f, 0.01f);
    glm::quat half = MathUtil::getSlerpQuaternion(glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), 90.0f);
    EXPECT_NEAR(engine::rotation::Angle(half, a), 45.0f, 0.01f);
}

TEST(MathUtil, SmallMeasures) {
    EXPECT_EQ(MathUtil::getVector3Str({1, 2.5f, 0}), "(1,2.5,0)");
    EXPECT_FLOAT_EQ(MathUtil::getXZSqr({1, 9, 2}, {4, -9, 6}), 25.0f);
    struct Case {
        glm::vec3 point;
        float distance;
    };
    for (const Case& c : {Case{{-3, 4, 0}, 5.0f}, Case{{5, 0, 0}, 3.0f}, Case{{1, 2, 0}, 2.0f}}) {
        EXPECT_FLOAT_EQ(MathUtil::PointToSegmentDistance(c.point, {0, 0, 0}, {2, 0, 0}), c.distance);
    }
    // A segment without length measures to its point.
    EXPECT_FLOAT_EQ(MathUtil::PointToSegmentDistance({3, 4, 0}, {0, 0, 0}, {0, 0, 0}), 5.0f);
}

}  // namespace
