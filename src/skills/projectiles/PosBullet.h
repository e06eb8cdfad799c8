#pragma once

#include "skills/projectiles/StraightBullet.h"

// Visual shots of hero volleys that fly to a point. PosBullet keeps its particles as the template
// has them at launch; PosBullet1 hides them until it moves.
class PosBullet : public FixedPointBullet<Bullet1> {
public:
    PosBullet() = default;
    PosBullet(const PosBullet&) = default;

protected:
    bool HidesParticlesAtLaunch() const override { return false; }
};

class PosBullet1 : public FixedPointBullet<Bullet> {
public:
    PosBullet1() = default;
    PosBullet1(const PosBullet1&) = default;
};
