/*
 * Self-removal starts only when NetworkedInit reports true; on arrival the base completion runs
 * before the damage request, and NormalBullet checks buffs last, with a null entity when its
 * target is gone.
 */
#include "skills/projectiles/NormalBullet.h"

#include "skills/MissingObject.h"

void NetworkedHomingBullet::init() {
    if (NetworkedInit(dmg)) StartSelfRemoval();
}

glm::vec3 NormalBullet::AimPoint() const {
    if (engine::Transform* pivot = TargetPivot()) return pivot->Position();
    return Require(target.Get(), "the shot has no target").Position();
}

void NormalBullet::complete() {
    Bullet1::complete();
    RequestDamage(dmg);
    CheckBuff(target ? &target->GetEntity() : nullptr, static_cast<float>(dmg));
}

void NormalBullet3::complete() {
    Bullet1::complete();
    RequestDamage(dmg);
}
