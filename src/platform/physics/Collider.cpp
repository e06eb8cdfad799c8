/*
 * Turns a collider's own settings and its object's transform into a world space shape, worked out
 * anew on each call, and enters or leaves the World's PhysicsScene as it is enabled or disabled.
 * The order number has to be taken before the scene adds the collider, since the scene sorts by
 * it.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Entity.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// A disabled body is passed over, so an enabled one higher up can still be found.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        if (auto* body = t->GetEntity().GetComponent<Rigidbody>(); body != nullptr && body->Enabled()) return body;
    }
    return nullptr;
}

void Collider::Awake() { order_ = GetWorld().Service<PhysicsScene>().NextOrder(); }
void Collider::OnEnable() { GetWorld().Service<PhysicsScene>().Add(*this); }
void Collider::OnDisable() { GetWorld().Service<PhysicsScene>().Remove(*this); }

namespace {

glm::vec3 AbsScale(const Transform& t) { return glm::abs(t.LossyScale()); }

}  // namespace

WorldShape SphereCollider::Shape() const {
    const Transform& t = GetTransform();
    glm::vec3 s = AbsScale(t);
    WorldShape shape;
    shape.Type = WorldShape::Kind::Sphere;
    shape.Center = t.TransformPoint(Center);
    // A sphere stays round under uneven scale by taking the largest axis: scale (1, 2, 3) turns
    // radius 0.5 into 1.5.
    shape.Radius = std::abs(Radius) * std::max({s.x, s.y, s.z});
    return shape;
}

WorldShape BoxCollider::Shape() const {
    const Transform& t = GetTransform();
    WorldShape shape;
    shape.Type = WorldShape::Kind::Box;
    shape.Center = t.TransformPoint(Center);
    shape.Rotation = t.Rotation();
    shape.HalfSize = glm::abs(Size) * AbsScale(t) * 0.5f;
    return shape;
}

WorldShape CapsuleCollider::Shape() const {
    const Transform& t = GetTransform();
    glm::vec3 s = AbsScale(t);
    int axis = std::clamp(Direction, 0, 2);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != axis) across = std::max(across, s[i]);
    }
    WorldShape shape;
    shape.Type = WorldShape::Kind::Capsule;
    shape.Center = t.TransformPoint(Center);
    shape.Radius = std::abs(Radius) * across;
    // The segment runs between the centres of the two end spheres.
    float half = std::max(std::abs(Height) * s[axis] * 0.5f - shape.Radius, 0.0f);
    glm::vec3 dir(0.0f);
    dir[axis] = 1.0f;
    dir = t.Rotation() * dir;
    // Height 2 and radius 0.5 at scale 1 give half = 0.5. A height under twice the radius gives 0,
    // so A equals B.
    shape.A = shape.Center - dir * half;
    shape.B = shape.Center + dir * half;
    return shape;
}

}  // namespace engine
