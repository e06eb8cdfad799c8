#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Entity;
class Transform;
}  // namespace engine

// Multiplies one child effect into several directions around its object, on each enabling: a fan
// of `DirectionWay` local copies across `SpreadAngle`, or a full ring where the child is the first
// direction and the client that owns this object sends each further one as the networked shot
// "Bullet/" + the child's name (every other client shows a local copy instead). The copies hang
// under "effectRoot(clone)", a child of this object.
class EffectNWayMotion1 : public engine::Component {
public:
    EffectNWayMotion1() = default;
    EffectNWayMotion1(const EffectNWayMotion1&) = default;

    int DirectionWay = 8;
    engine::Handle<engine::Transform> WayChild;
    bool UseSpreadDirection = false;
    int SpreadAngle = 120;
    // Seconds after which the child and the copies are hidden; 0 or less: never.
    float StopEffectsTime = 0.0f;
    std::string team;
    std::int32_t dmg = 0;
    std::string myOriginator;
    engine::Handle<engine::Entity> effectRoot;

    void OnEnable() override;
    void OnCopied(const engine::CopyMap& map) override;

    void CreateWayMotion();
    engine::Sequence StopEffects(float waitTime);

    // The yaws of the copies, relative to this object's, as CreateWayMotion lays them out: the fan's
    // N, or the ring's further N - 1.
    static std::vector<float> FanYaws(int n, int spreadAngle);
    static std::vector<float> RingYaws(int n);

private:
    // Reads team, originator and damage from this object's attack data (in a room); false, logged,
    // when the data is malformed.
    bool ReadData();
};
