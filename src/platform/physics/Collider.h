#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Shapes.h"

#include <glm/vec3.hpp>

namespace engine {

class Rigidbody;

// A collider: a shape on an object, on the object's layer. Enabled colliders on active objects
// take part in the World's physics (Physics.h): queries find them, and in the fixed step pairs
// that touch raise trigger and collision callbacks. A trigger collider only reports what enters it.
// Colliders are ordered by the moment they first woke: query results and callbacks come in that
// order, so of two equal answers the older collider comes first.
class Collider : public Component {
public:
    bool IsTrigger = false;
    // Centre of the shape in the object's local space.
    glm::vec3 Center{0.0f};

    // The shape in the world, with the object's position, rotation and scale.
    virtual WorldShape Shape() const = 0;
    // The box around the shape in world space.
    Bounds GetBounds() const { return Shape().Box(); }
    // The rigid body that moves this collider: on its object or the nearest one above.
    Rigidbody* AttachedRigidbody() const;
    // The collider's place in the creation order (0 until it woke).
    long Order() const { return order_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    Collider(const Collider&) = default;

private:
    long order_ = 0;
};

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;
    float Radius = 0.5f;

    WorldShape Shape() const override;
};

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    glm::vec3 Size{1.0f};

    WorldShape Shape() const override;
};

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;
    float Radius = 0.5f;
    float Height = 2.0f;
    int Direction = 1;  // 0 x, 1 y, 2 z

    WorldShape Shape() const override;
};

}  // namespace engine
