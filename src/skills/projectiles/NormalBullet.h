#pragma once

#include "skills/projectiles/StraightBullet.h"

#include <cstdint>

// The common homing shot: networked or local, it turns towards its target's "attackedPivot" (or the
// target itself when it has none), and on arrival requests its damage and applies its buffs. It is
// removed timeLife seconds after creation at the latest.
class NormalBullet : public StraightBullet<Bullet1> {
public:
    NormalBullet() = default;
    NormalBullet(const NormalBullet&) = default;

    std::int32_t Damage() const { return dmg; }

    void init() override;
    void complete() override;

protected:
    glm::vec3 AimPoint() const override;
    bool TurnsAtLaunch() const override { return true; }

private:
    std::int32_t dmg = 0;
};

// The homing shot that requests damage without buffs; its target must carry an "attackedPivot".
class NormalBullet3 : public StraightBullet<Bullet1> {
public:
    NormalBullet3() = default;
    NormalBullet3(const NormalBullet3&) = default;

    void init() override;
    void complete() override;

protected:
    glm::vec3 AimPoint() const override { return RequiredTargetPivot(); }
    bool TurnsAtLaunch() const override { return true; }

private:
    std::int32_t dmg = 0;
};

// A visual homing shot set up by its spawner; it keeps the template's facing.
class NormalBullet1 : public StraightBullet<Bullet> {
public:
    NormalBullet1() = default;
    NormalBullet1(const NormalBullet1&) = default;

protected:
    glm::vec3 AimPoint() const override { return RequiredTargetPivot(); }
};
