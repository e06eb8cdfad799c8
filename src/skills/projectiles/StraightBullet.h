#pragma once

#include "skills/projectiles/Bullet.h"

#include <glm/vec3.hpp>

// The straight shot: from the shooter's "attackPivot" it flies at `speed` units a second towards
// its aim point, read afresh every frame, and arrives once the squared distance to it is at most
// one frame's step. It starts moving two frames after its launch.
template <typename Root>
class StraightBullet : public Root {
public:
    StraightBullet() = default;
    StraightBullet(const StraightBullet&) = default;

    void bulleting() override;
    void update() override;

protected:
    // The point flown to this frame.
    virtual glm::vec3 AimPoint() const = 0;
    // Where the shot is placed at launch and again on the next frame.
    virtual glm::vec3 LaunchPoint() const;
    // Whether the launch turns the shot towards its aim point (else it keeps the template's facing).
    virtual bool TurnsAtLaunch() const { return false; }
    // Whether the launch hides the shot's particles until it moves.
    virtual bool HidesParticlesAtLaunch() const { return true; }

    // The shooter's "attackPivot".
    glm::vec3 ShooterPivot() const;
    // The target's "attackedPivot" (a target without one is missing what the shot needs).
    glm::vec3 RequiredTargetPivot() const;

private:
    engine::Sequence Launch();
};

// A shot that flies to a point its spawner gives and follows nothing.
template <typename Root>
class FixedPointBullet : public StraightBullet<Root> {
public:
    FixedPointBullet() = default;
    FixedPointBullet(const FixedPointBullet&) = default;

    glm::vec3 tarPos{0.0f};
    // (0, 0, 0): the shot starts at the shooter's "attackPivot".
    glm::vec3 startPos{0.0f};

protected:
    glm::vec3 AimPoint() const override { return tarPos; }
    glm::vec3 LaunchPoint() const override;
};
