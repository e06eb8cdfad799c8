#include "heroes/HeroVolleyFamilies.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "skills/projectiles/MathUtil.h"

namespace hero::families {

Flight Burst(const glm::vec3& own, const glm::vec3& demo, float rx, float rz) {
    const glm::vec3 middle = (own + demo) * 0.5f;
    Flight f;
    f.start = {middle.x, middle.y - kBurstDepth, middle.z};
    f.end = f.start + glm::vec3(rx, kBurstRise, rz);
    return f;
}

Flight DrawBurst(const glm::vec3& own, const glm::vec3& demo) {
    const float rx = engine::Random::Range(-kBurstSpread, kBurstSpread);
    const float rz = engine::Random::Range(-kBurstSpread, kBurstSpread);
    return Burst(own, demo, rx, rz);
}

float FanAngle(int i) { return kFanFirstAngle + kFanStep * static_cast<float>(i); }

glm::vec3 Fan(const glm::vec3& own, const glm::quat& facing, int i) {
    return MathUtil::calcTargetPosByRotation(own, facing, FanAngle(i), kFanReach);
}

glm::vec3 FanTowards(const glm::vec3& own, const glm::vec3& demo, float height, int i) {
    const glm::quat look = engine::rotation::LookRotation(demo + glm::vec3(0.0f, height, 0.0f) - own);
    return MathUtil::calcTargetPosByRotation(own, look, FanAngle(i), kFanReach);
}

Flight Pierce(const glm::vec3& pivot, const glm::vec3& offset) {
    Flight f;
    f.start = MathUtil::calcTargetPosByRotation(pivot, engine::rotation::LookRotation(offset), 0.0f, kCrossReach);
    f.end = pivot + (pivot - f.start);
    return f;
}

glm::vec3 DrawPierceOffset() {
    const float rx = engine::Random::Range(-5.0f, 5.0f);
    const float ry = engine::Random::Range(2.0f, 5.0f);
    const float rz = engine::Random::Range(-5.0f, 5.0f);
    return {rx, ry, rz};
}

Flight Fall(const glm::vec3& pivot, const glm::vec3& offset) {
    Flight f;
    f.start = MathUtil1::calcTargetPosByRotation(pivot, engine::rotation::LookRotation(offset), 0.0f, kCrossReach);
    f.end = f.start - glm::vec3(0.0f, 2.0f * kCrossReach, 0.0f);
    return f;
}

glm::vec3 DrawFallOffset() {
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(5.0f, 10.0f);
    const float z = engine::Random::Range(-1.0f, 1.0f);
    return {x, y, z};
}

glm::vec3 RingRelease(const glm::vec3& hero, const glm::vec3& shot) {
    return MathUtil1::calcTargetPosByDis({hero.x, shot.y, hero.z}, shot, kRingReach);
}

Flight Radial(const glm::vec3& own, const glm::quat& facing, int i) {
    Flight f;
    f.start = own + glm::vec3(0.0f, kRadialLift, 0.0f);
    f.end = MathUtil1::calcTargetPosByRotation(own, facing, kRadialStep * static_cast<float>(i), kRadialReach);
    return f;
}

}  // namespace hero::families
