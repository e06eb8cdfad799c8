#pragma once

#include "skills/projectiles/Bullet.h"

#include <glm/vec3.hpp>

#include <cstdint>

// The orbiting shot of hero volleys: `y` above its shooter it circles at radius `r`, 90 degrees a
// second (times `flag`) from the shooter's facing, following the shooter; after 7 s it arrives.
// Released by its script (`bulletState` = `wand`, `tarPos` set) it flies to tarPos at 5 units a
// second instead, with no time limit. Two copies of separate types exist; they behave the same.
template <int Copy>
class RotateBulletOf : public Bullet1 {
public:
    RotateBulletOf() = default;
    RotateBulletOf(const RotateBulletOf&) = default;

    static constexpr float kDegreesPerSecond = 90.0f;
    static constexpr float kOrbitSeconds = 7.0f;
    static constexpr float kReleasedSpeed = 5.0f;

    float h = 0.0f;
    float flag = 1.0f;
    float time = 0.0f;
    float r = 0.0f;
    float y = 0.0f;
    glm::vec3 tarPos{0.0f};

    void bulleting() override;
    void update() override;

private:
    glm::vec3 LaunchPoint() const;
    engine::Sequence Launch();
};

using RotateBullet = RotateBulletOf<0>;
using RotateBullet1 = RotateBulletOf<1>;

// The outward spiral: from the shooter's "attackPivot" it circles the shooter at 180 degrees a
// second (times `flag`) while its radius grows by `speed` a second; after 5 s it arrives.
class RotateBullet2 : public Bullet {
public:
    RotateBullet2() = default;
    RotateBullet2(const RotateBullet2&) = default;

    static constexpr float kDegreesPerSecond = 180.0f;
    static constexpr float kSpiralSeconds = 5.0f;

    float flag = 1.0f;
    float time = 0.0f;
    float r = 0.0f;
    float y = 0.0f;

    void bulleting() override;
    void update() override;

private:
    engine::Sequence Launch();
};

// The corkscrew: a point runs from the shooter's "attackPivot" at `speed` along the line through
// the target's pivot, far beyond it, and the shot circles that point 0.2 away, one turn a second
// (times `flag`) in the plane of world up and forward. It arrives after 3 s wherever it is; it
// removes itself at once when its shooter is gone.
template <typename Root>
class Corkscrew : public Root {
public:
    Corkscrew() = default;
    Corkscrew(const Corkscrew&) = default;

    static constexpr float kFlightSeconds = 3.0f;
    static constexpr float kFarFactor = 10000.0f;
    static constexpr float kRadius = 0.2f;
    static constexpr float kDegreesPerSecond = 360.0f;

    float time = 0.0f;
    float flag = 1.0f;
    glm::vec3 basePos{0.0f};

    void bulleting() override;
    void update() override;

protected:
    // After each move.
    virtual void Moved() {}

private:
    glm::vec3 ShooterPivot() const;
    engine::Sequence Launch();
};

class xuanzhuanBullet : public Corkscrew<Bullet> {
public:
    xuanzhuanBullet() = default;
    xuanzhuanBullet(const xuanzhuanBullet&) = default;
};

// The corkscrew made with the attack data: passing within 0.5 of the target's own position (its
// feet), it asks for the damage once.
class xuanzhuanBullet1 : public Corkscrew<Bullet1> {
public:
    xuanzhuanBullet1() = default;
    xuanzhuanBullet1(const xuanzhuanBullet1&) = default;

    static constexpr float kHitDistance = 0.5f;

    std::int32_t dmg = 0;
    bool bHit = false;

    void init() override { NetworkedInit(dmg); }

protected:
    void Moved() override;
};
