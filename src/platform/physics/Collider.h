#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

// A collider's shape and flags as plain state. Contacts, triggers and queries come with the physics
// step; until then colliders are what game code finds, enables and measures from.
class Collider : public Component {
public:
    bool IsTrigger = false;
    // Centre of the shape in the object's local space.
    glm::vec3 Center{0.0f};

protected:
    Collider() = default;
    Collider(const Collider&) = default;
};

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;
    float Radius = 0.5f;
};

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    glm::vec3 Size{1.0f};
};

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;
    float Radius = 0.5f;
    float Height = 2.0f;
    int Direction = 1;  // 0 x, 1 y, 2 z
};

}  // namespace engine
