#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

namespace engine {
class Entity;
}  // namespace engine

class CharacterStats;

// What a battle unit asks of the skill, town and conquest screens. Each of those implements its
// side; a unit finds it on the object concerned (or in the World's slot) and skips what is absent.

// The skill icon over a unit: the unit whose ultimate the icon casts.
class SkillIconRole {
public:
    virtual ~SkillIconRole() = default;
    virtual void SetRole(CharacterStats& role) = 0;
};

// The aim indicator of a unit whose ultimate is aimed, on a child of the unit's object: the point
// and the rotation (Euler angles, degrees) that a cast sends, as the indicator last left them.
class SkillAim : public engine::Component {
public:
    virtual glm::vec3 AimPoint() const = 0;
    virtual glm::vec3 AimRotation() const = 0;

protected:
    SkillAim() = default;
    SkillAim(const SkillAim&) = default;
};

// A town building as a conquest unit's target: its hit points.
class TownBuildingHealth {
public:
    virtual ~TownBuildingHealth() = default;
    virtual int Health() const = 0;
};

// The conquest screen's canvas root, under which spawn clocks go in the conquest mode; the
// conquest screen sets it in the World's slot (World::Slot<ConquestCanvas>()).
struct ConquestCanvas {
    engine::Handle<engine::Entity> CanvasRoot;
};
