#include "platform/core/World.h"

#include <gtest/gtest.h>

using engine::Entity;
using engine::Transform;
using engine::World;
namespace rotation = engine::rotation;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " component " << i << ": (" << actual.x << ", "
                                                   << actual.y << ", " << actual.z << ")";
    }
}

TEST(Transform, EulerAnglesApplyZThenXThenYInALeftHandedFrame) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 input;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw right turns forward to +X
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch 90 looks down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll turns right to up
        {{90, 90, 0}, {1, 0, 0}, {0, 0, -1}},  // X first, then Y
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}},   // Z first, then Y
        {{0, 180, 0}, {0, 0, 1}, {0, 0, -1}},
    };
    for (auto& c : cases) ExpectNear(rotation::Euler(c.euler) * c.input, c.expected, "rotated");
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        glm::vec3 set;
        glm::vec3 read;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},  {{-30, 0, 0}, {330, 0, 0}}, {{0, -90, 0}, {0, 270, 0}},
        {{0, 450, 0}, {0, 90, 0}},     {{0, 0, -45}, {0, 0, 315}}, {{45, 180, 0}, {45, 180, 0}},
        {{90, 0, 0}, {90, 0, 0}},      {{0, 0, 0}, {0, 0, 0}},     {{300, 10, 350}, {300, 10, 350}},
    };
    World world;
    Transform& t = world.CreateEntity().GetTransform();
    for (auto& c : cases) {
        t.SetEulerAngles(c.set);
        ExpectNear(t.EulerAngles(), c.read, "euler");
    }
}

TEST(Transform, LookAtTurnsForwardToTheTarget) {
    struct Case {
        glm::vec3 target;
        glm::vec3 euler;
    };
    const Case cases[] = {
        {{0, 0, 5}, {0, 0, 0}},    {{1, 0, 0}, {0, 90, 0}},   {{0, 0, -1}, {0, 180, 0}}, {{-1, 0, 0}, {0, 270, 0}},
        {{1, 0, 1}, {0, 45, 0}},   {{0, 1, 1}, {315, 0, 0}},  {{0, -1, 1}, {45, 0, 0}},  {{0, 3, 0}, {270, 0, 0}},
        {{0, -3, 0}, {90, 0, 0}},
    };
    World world;
    Transform& t = world.CreateEntity().GetTransform();
    t.SetPosition({2, 1, 3});
    for (auto& c : cases) {
        t.LookAt(glm::vec3(2, 1, 3) + c.target);
        ExpectNear(t.EulerAngles(), c.euler, "look-at euler");
        ExpectNear(t.Forward(), glm::normalize(c.target), "forward");
    }
    ExpectNear(rotation::ToEuler(rotation::LookRotation({0, 0, 0})), {0, 0, 0}, "zero look");
}

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
    World world;
    Entity& parent = world.CreateEntity("p");
    Entity& child = world.CreateEntity("c", &parent.GetTransform());
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
    p.SetPosition({1, 0, 0});
    p.SetEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    ExpectNear(c.Position(), {3, 0, 0}, "child position");
    ExpectNear(c.Forward(), {1, 0, 0}, "child forward");
    ExpectNear(c.Right(), {0, 0, -1}, "child right");
    ExpectNear(c.Up(), {0, 1, 0}, "child up");
    c.SetPosition({1, 0, 0});
    ExpectNear(c.LocalPosition(), {0, 0, 0}, "local after world set");
    c.SetEulerAngles({0, 90, 0});
    ExpectNear(c.LocalEulerAngles(), {0, 0, 0}, "local rotation after world set");
    ExpectNear(p.InverseTransformPoint(p.TransformPoint({1, 2, 3})), {1, 2, 3}, "round trip");
}

TEST(Transform, SetParentKeepsWorldOrLocalValues) {
    World world;
    Transform& parent = world.CreateEntity("p").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    Transform& a = world.CreateEntity("a").GetTransform();
    a.SetPosition({1, 2, 3});
    ASSERT_TRUE(a.SetParent(&parent, true));
    ExpectNear(a.Position(), {1, 2, 3}, "kept world");
    ExpectNear(a.EulerAngles(), {0, 0, 0}, "kept world rotation");
    Transform& b = world.CreateEntity("b").GetTransform();
    b.SetPosition({0, 0, 1});
    ASSERT_TRUE(b.SetParent(&parent, false));
    ExpectNear(b.LocalPosition(), {0, 0, 1}, "kept local");
    ExpectNear(b.Position(), {11, 0, 0}, "moved with parent");
    EXPECT_FALSE(parent.SetParent(&a));  // no cycles
    ASSERT_TRUE(a.SetParent(nullptr));
    ExpectNear(a.Position(), {1, 2, 3}, "back at top");
}

TEST(Transform, ChildrenKeepTheirOrderAndSiblingIndex) {
    World world;
    Transform& p = world.CreateEntity("p").GetTransform();
    Transform& a = world.CreateEntity("a", &p).GetTransform();
    Transform& b = world.CreateEntity("b", &p).GetTransform();
    Transform& c = world.CreateEntity("c", &p).GetTransform();
    EXPECT_EQ(b.SiblingIndex(), 1);
    c.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &c);
    EXPECT_EQ(p.GetChild(1), &a);
    a.SetAsLastSibling();
    EXPECT_EQ(p.GetChild(2), &a);
    b.SetSiblingIndex(99);
    EXPECT_EQ(p.GetChild(2), &b);
    EXPECT_EQ(p.GetChild(3), nullptr);
    EXPECT_EQ(p.Find("a"), &a);
    EXPECT_EQ(p.Find("zz"), nullptr);
}

}  // namespace
