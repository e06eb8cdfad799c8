#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};

    glm::vec3 Center() const { return (Min + Max) * 0.5f; }
    glm::vec3 Size() const { return Max - Min; }
    glm::vec3 Extents() const { return (Max - Min) * 0.5f; }
    bool Intersects(const Bounds& o) const {
        return Min.x <= o.Max.x && Max.x >= o.Min.x && Min.y <= o.Max.y && Max.y >= o.Min.y && Min.z <= o.Max.z &&
               Max.z >= o.Min.z;
    }
};

// A collider's shape placed in the world: a sphere (Center, Radius), an oriented box (Center,
// Rotation, HalfSize) or a capsule (the segment A to B swept by Radius).
struct WorldShape {
    enum class Kind { Sphere, Box, Capsule };
    Kind Type = Kind::Sphere;
    glm::vec3 Center{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 HalfSize{0.0f};
    float Radius = 0.0f;
    glm::vec3 A{0.0f};
    glm::vec3 B{0.0f};

    Bounds Box() const;
};

struct RayShapeHit {
    float Distance;
    glm::vec3 Normal;
};

namespace shapes {

// Whether two shapes touch or overlap; `contact` (when given) gets a point between them.
bool Overlap(const WorldShape& a, const WorldShape& b, glm::vec3* contact = nullptr);
// The first point at which a ray (unit `direction`) enters the shape within `maxDistance`. A ray
// that starts inside a shape does not hit it.
std::optional<RayShapeHit> Raycast(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance);
glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
// The point of an oriented box nearest `p` (p itself when inside).
glm::vec3 ClosestPointOnBox(const glm::vec3& p, const WorldShape& box);

}  // namespace shapes

}  // namespace engine
