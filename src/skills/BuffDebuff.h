#pragma once

#include "platform/core/Handle.h"

namespace engine {
class Entity;
}  // namespace engine

// The effects a shot or a skill object applies to each unit it reaches, template data: each part
// applies when its flag is set. What each part does to the unit is its controller's (the buff is
// picked by its template's object name; a buff time of 0 picks the instant ones).
struct BuffDebuff {
    bool isBuff = false;
    float BuffTime = 0.0f;
    float BuffValue = 0.0f;
    engine::Handle<engine::Entity> BuffPrefab;
    bool isStun = false;
    float StunTime = 0.0f;
    engine::Handle<engine::Entity> StunPrefab;
    bool isSlow = false;
    float SlowTime = 0.0f;
    float SlowValue = 0.0f;
    engine::Handle<engine::Entity> SlowPrefab;
    bool isDot = false;
    float DotTime = 0.0f;
    float DotValue = 0.0f;
    engine::Handle<engine::Entity> DotPrefab;
};

// Applies `buffs` to a unit object: nothing for a missing object, one without unit stats or one
// without a unit controller. `ad` is the damage of the shot or skill, for the buffs that scale with
// it.
void ApplyBuffDebuff(const BuffDebuff& buffs, engine::Entity* objtarget, float ad);
