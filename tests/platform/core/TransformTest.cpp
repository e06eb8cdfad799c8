#include "platform/core/World.h"

#include <glm/gtc/matrix_transform.hpp>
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

namespace {

// The world matrix of t from the local values up the chain, without what the transforms keep.
glm::mat4 FromLocals(const Transform& t) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                      glm::scale(glm::mat4(1.0f), t.LocalScale());
    return t.Parent() != nullptr ? FromLocals(*t.Parent()) * local : local;
}

}  // namespace

TEST(Transform, KeptWorldValuesFollowEveryChangeAboveThem) {
    struct Case {
        const char* what;
        void (*change)(Transform& root, Transform& mid, Transform& other);
    };
    const Case cases[] = {
        {"root local position", [](Transform& r, Transform&, Transform&) { r.SetLocalPosition({4, 5, 6}); }},
        {"root world position", [](Transform& r, Transform&, Transform&) { r.SetPosition({-2, 1, 3}); }},
        {"root local rotation", [](Transform& r, Transform&, Transform&) { r.SetLocalRotation(rotation::Euler({10, 20, 30})); }},
        {"root world rotation", [](Transform& r, Transform&, Transform&) { r.SetRotation(rotation::Euler({0, 45, 0})); }},
        {"root local angles", [](Transform& r, Transform&, Transform&) { r.SetLocalEulerAngles({0, 0, 90}); }},
        {"root scale", [](Transform& r, Transform&, Transform&) { r.SetLocalScale({2, 3, 4}); }},
        {"root turned in its own frame", [](Transform& r, Transform&, Transform&) { r.Rotate({0, 30, 0}); }},
        {"root turned about an axis", [](Transform& r, Transform&, Transform&) { r.Rotate({1, 0, 0}, 40.0f, engine::Space::World); }},
        {"root moved", [](Transform& r, Transform&, Transform&) { r.Translate({1, 1, 1}); }},
        {"root looking at a point", [](Transform& r, Transform&, Transform&) { r.LookAt(glm::vec3(5, 0, 5)); }},
        {"middle moved", [](Transform&, Transform& m, Transform&) { m.SetLocalPosition({0, 7, 0}); }},
        {"middle taken to the top", [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr); }},
        {"middle under another, local kept", [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); }},
        {"middle under another, world kept", [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        Transform& root = world.CreateEntity("root").GetTransform();
        Transform& mid = world.CreateEntity("mid", &root).GetTransform();
        Transform& leaf = world.CreateEntity("leaf", &mid).GetTransform();
        Transform& other = world.CreateEntity("other").GetTransform();
        root.SetPosition({1, 0, 0});
        root.SetEulerAngles({0, 90, 0});
        mid.SetLocalPosition({0, 0, 2});
        mid.SetLocalScale({2, 2, 2});
        leaf.SetLocalPosition({1, 0, 0});
        other.SetPosition({0, -3, 0});
        other.SetEulerAngles({90, 0, 0});
        // Read first, so that the values are kept, then change something above the leaf.
        (void)leaf.Position();
        (void)leaf.Rotation();
        c.change(root, mid, other);
        const glm::mat4 expected = FromLocals(leaf);
        ExpectNear(leaf.Position(), glm::vec3(expected[3]), "position");
        ExpectNear(leaf.Forward(), glm::normalize(glm::vec3(expected[2])), "forward");
        ExpectNear(leaf.Up(), glm::normalize(glm::vec3(expected[1])), "up");
        for (int col = 0; col < 4; ++col) ExpectNear(glm::vec3(leaf.LocalToWorldMatrix()[col]), glm::vec3(expected[col]), "matrix");
    }
}

TEST(Transform, ACopyStandsWhereItIsPutWhateverTheOriginalKept) {
    World world;
    Entity& original = world.CreateEntity("unit");
    Transform& child = world.CreateEntity("bar", &original.GetTransform()).GetTransform();
    child.SetLocalPosition({0, 2, 0});
    original.GetTransform().SetPosition({5, 0, 0});
    ExpectNear(child.Position(), {5, 2, 0}, "original's child");
    Entity* copy = world.Instantiate(original, glm::vec3(-5, 0, 1), rotation::Euler({0, 180, 0}));
    ASSERT_NE(copy, nullptr);
    Transform* copied = copy->GetTransform().GetChild(0);
    ASSERT_NE(copied, nullptr);
    ExpectNear(copied->Position(), {-5, 2, 1}, "copy's child");
    ExpectNear(copied->Forward(), {0, 0, -1}, "copy's child forward");
    ExpectNear(child.Position(), {5, 2, 0}, "original's child after the copy");
}
