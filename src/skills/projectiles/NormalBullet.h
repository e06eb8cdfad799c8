#pragma once

#include "skills/projectiles/StraightBullet.h"

#include <cstdint>

// The networked homing shots: made on every client from the attack data, they launch themselves,
// turn towards their target and request their damage on arrival; each is removed timeLife seconds
// after creation at the latest. Made locally (outside a room), they fly as set up.
class NetworkedHomingBullet : public StraightBullet<Bullet1> {
public:
    NetworkedHomingBullet() = default;
    NetworkedHomingBullet(const NetworkedHomingBullet&) = default;

    std::int32_t Damage() const { return dmg; }

    void init() override;

protected:
    bool TurnsAtLaunch() const override { return true; }
    bool HasLifeTime() const override { return timeLife > 0.0f; }

    std::int32_t dmg = 0;
};

// The common homing shot: it aims at its target's "attackedPivot" (or the target itself when it
// has none), and its hit applies its buffs after the damage.
class NormalBullet : public NetworkedHomingBullet {
public:
    NormalBullet() = default;
    NormalBullet(const NormalBullet&) = default;

    void complete() override;

protected:
    glm::vec3 AimPoint() const override;
};

// The homing shot without buffs; its target must carry an "attackedPivot".
class NormalBullet3 : public NetworkedHomingBullet {
public:
    NormalBullet3() = default;
    NormalBullet3(const NormalBullet3&) = default;

    void complete() override;

protected:
    glm::vec3 AimPoint() const override { return RequiredTargetPivot(); }
};

// A visual homing shot set up by its spawner; it keeps the template's facing.
class NormalBullet1 : public StraightBullet<Bullet> {
public:
    NormalBullet1() = default;
    NormalBullet1(const NormalBullet1&) = default;

protected:
    glm::vec3 AimPoint() const override { return RequiredTargetPivot(); }
};
