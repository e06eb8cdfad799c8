#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

enum class ForceMode {
    Force,           // mass times acceleration, over the next fixed step
    Acceleration,    // over the next fixed step, whatever the mass
    Impulse,         // mass times velocity, at once
    VelocityChange,  // at once, whatever the mass
};

// Axes a rigid body does not move along (or turn about), as bits.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = 14;
    static constexpr int FreezeRotation = 112;
    static constexpr int FreezeAll = 126;
};

// A body that the fixed step moves by its velocity: gravity (when used) and drag change the
// velocity, frozen axes keep their place, a kinematic body is moved only by game code. Bodies
// pass through one another and through colliders: contacts are reported, not resolved. A body whose
// motion falls below the sleep threshold sleeps with zero velocity until a force or a new velocity
// wakes it. Rotation is not simulated.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;

    float Mass = 1.0f;
    float Drag = 0.0f;
    bool UseGravity = true;
    bool IsKinematic = false;
    int Constraints = RigidbodyConstraints::None;
    // Below this kinetic energy per unit of mass the body goes to sleep.
    float SleepThreshold = 0.005f;

    glm::vec3 Velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& velocity);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const { return sleeping_; }
    void WakeUp() { sleeping_ = false; }
    void Sleep();

    // One fixed step of `dt` seconds under `gravity`; the World's physics runs it.
    void Step(float dt, const glm::vec3& gravity);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    long Order() const { return order_; }

private:
    glm::vec3 Frozen(glm::vec3 v) const;

    glm::vec3 velocity_{0.0f};
    glm::vec3 pendingAcceleration_{0.0f};
    bool sleeping_ = false;
    long order_ = 0;
};

}  // namespace engine
