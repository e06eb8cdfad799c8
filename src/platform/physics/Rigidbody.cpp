#include "platform/physics/Rigidbody.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {

void Rigidbody::Awake() { order_ = GetWorld().Service<PhysicsScene>().NextOrder(); }
void Rigidbody::OnEnable() { GetWorld().Service<PhysicsScene>().Add(*this); }
void Rigidbody::OnDisable() { GetWorld().Service<PhysicsScene>().Remove(*this); }

glm::vec3 Rigidbody::Frozen(glm::vec3 v) const {
    if ((Constraints & RigidbodyConstraints::FreezePositionX) != 0) v.x = 0.0f;
    if ((Constraints & RigidbodyConstraints::FreezePositionY) != 0) v.y = 0.0f;
    if ((Constraints & RigidbodyConstraints::FreezePositionZ) != 0) v.z = 0.0f;
    return v;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) return;
    velocity_ = velocity;
    sleeping_ = false;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z) || IsKinematic) return;
    float mass = Mass > 0.0f ? Mass : 1.0f;
    switch (mode) {
        case ForceMode::Force: pendingAcceleration_ += force / mass; break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: velocity_ += force / mass; break;
        case ForceMode::VelocityChange: velocity_ += force; break;
    }
    sleeping_ = false;
}

void Rigidbody::Sleep() {
    velocity_ = glm::vec3(0.0f);
    pendingAcceleration_ = glm::vec3(0.0f);
    sleeping_ = true;
}

void Rigidbody::Step(float dt, const glm::vec3& gravity) {
    if (IsKinematic) {
        pendingAcceleration_ = glm::vec3(0.0f);
        return;
    }
    if (sleeping_) return;
    glm::vec3 v = velocity_ + pendingAcceleration_ * dt;
    if (UseGravity) v += gravity * dt;
    pendingAcceleration_ = glm::vec3(0.0f);
    if (Drag > 0.0f) v *= std::max(0.0f, 1.0f - Drag * dt);
    velocity_ = Frozen(v);
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + velocity_ * dt);
    if (0.5f * glm::dot(velocity_, velocity_) < SleepThreshold) Sleep();
}

}  // namespace engine
