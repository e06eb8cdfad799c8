#include "platform/physics/Shapes.h"

#include "platform/core/Transform.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using engine::WorldShape;
using Kind = WorldShape::Kind;

WorldShape Sphere(glm::vec3 c, float r) {
    WorldShape s;
    s.Type = Kind::Sphere;
    s.Center = c;
    s.Radius = r;
    return s;
}
WorldShape Box(glm::vec3 c, glm::vec3 half, float yaw = 0.0f) {
    WorldShape s;
    s.Type = Kind::Box;
    s.Center = c;
    s.HalfSize = half;
    s.Rotation = engine::rotation::Euler({0, yaw, 0});
    return s;
}
WorldShape Capsule(glm::vec3 a, glm::vec3 b, float r) {
    WorldShape s;
    s.Type = Kind::Capsule;
    s.A = a;
    s.B = b;
    s.Center = (a + b) * 0.5f;
    s.Radius = r;
    return s;
}

TEST(Shapes, OverlapOfEveryPairOfKinds) {
    struct Case {
        const char* what;
        WorldShape a, b;
        bool overlap;
    };
    const glm::vec3 half{0.5f};
    const Case cases[] = {
        {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({2, 0, 0}, 1), true},
        {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.01f, 0, 0}, 1), false},
        {"sphere at a box face", Sphere({1.4f, 0, 0}, 0.95f), Box({0, 0, 0}, half), true},
        {"sphere off a box corner", Sphere({1, 0, 1}, 0.7f), Box({0, 0, 0}, half), false},
        {"sphere at a turned box corner", Sphere({1.2f, 0, 0}, 0.5f), Box({0, 0, 0}, half, 45), true},
        {"boxes apart", Box({0, 0, 0}, half), Box({1.2f, 0, 0}, half), false},
        {"box turned into another", Box({0, 0, 0}, half), Box({1.2f, 0, 0}, half, 45), true},
        {"boxes apart diagonally", Box({0, 0, 0}, half, 45), Box({1.5f, 0, 1.5f}, half, 45), false},
        {"capsules side by side", Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), Capsule({0.9f, 0, 0}, {0.9f, 2, 0}, 0.5f), true},
        {"capsules crossed apart", Capsule({-1, 0, 0}, {1, 0, 0}, 0.2f), Capsule({0, 0.5f, -1}, {0, 0.5f, 1}, 0.2f), false},
        {"capsule end on a sphere", Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), Sphere({0, 2.9f, 0}, 0.5f), true},
        {"capsule beside a sphere", Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), Sphere({1.1f, 1, 0}, 0.5f), false},
        {"capsule lying on a box", Capsule({-3, 0.9f, 0}, {3, 0.9f, 0}, 0.45f), Box({0, 0, 0}, half), true},
        {"capsule above a box", Capsule({-3, 1.1f, 0}, {3, 1.1f, 0}, 0.45f), Box({0, 0, 0}, half), false},
        {"capsule through a box", Capsule({0, -3, 0}, {0, 3, 0}, 0.1f), Box({0, 0, 0}, half), true},
    };
    for (const auto& c : cases) {
        glm::vec3 point;
        EXPECT_EQ(engine::shapes::Overlap(c.a, c.b, &point), c.overlap) << c.what;
        EXPECT_EQ(engine::shapes::Overlap(c.b, c.a), c.overlap) << c.what << " (turned round)";
        if (c.overlap) {
            EXPECT_TRUE(c.a.Box().Intersects(c.b.Box())) << c.what;
        }
    }
}

TEST(Shapes, RaysEnterFromOutside) {
    struct Case {
        const char* what;
        WorldShape shape;
        glm::vec3 origin, direction;
        float distance;  // < 0: no hit
        glm::vec3 normal;
    };
    const Case cases[] = {
        {"sphere", Sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 4, {0, 0, -1}},
        {"sphere behind", Sphere({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, -1, {}},
        {"sphere beyond reach", Sphere({0, 0, 50}, 1), {0, 0, 0}, {0, 0, 1}, -1, {}},
        {"capsule side", Capsule({0, -1, 5}, {0, 1, 5}, 0.5f), {0, 0, 0}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        {"capsule cap", Capsule({0, 1, 0}, {0, 3, 0}, 0.5f), {0, -5, 0}, {0, 1, 0}, 5.5f, {0, -1, 0}},
        {"from inside a capsule", Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), {0, 0, 0}, {0, 0, 1}, -1, {}},
        {"box face", Box({5, 0, 0}, glm::vec3(1)), {0, 0, 0}, {1, 0, 0}, 4, {-1, 0, 0}},
        {"turned box edge", Box({5, 0, 0}, glm::vec3(1), 45), {0, 0, 0}, {1, 0, 0}, 5 - std::sqrt(2.0f), {}},
        {"from inside a box", Box({0, 0, 0}, glm::vec3(1)), {0, 0, 0}, {1, 0, 0}, -1, {}},
        {"past a box", Box({5, 0, 0}, glm::vec3(1)), {0, 2.5f, 0}, {1, 0, 0}, -1, {}},
    };
    for (const auto& c : cases) {
        auto hit = engine::shapes::Raycast(c.shape, c.origin, glm::normalize(c.direction), 20.0f);
        if (c.distance < 0) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_NEAR(hit->Distance, c.distance, 1e-3f) << c.what;
        if (glm::length(c.normal) > 0) {
            EXPECT_NEAR(glm::distance(hit->Normal, c.normal), 0.0f, 1e-3f) << c.what;
        }
    }
}

}  // namespace
