#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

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

// The icon's role kept until the skill icons' own component takes the icon over: the icon template
// of the battle carries it.
class SkillIconRoleHolder : public engine::Component, public SkillIconRole {
public:
    SkillIconRoleHolder() = default;
    SkillIconRoleHolder(const SkillIconRoleHolder&) = default;
    engine::Handle<CharacterStats> Role;
    void SetRole(CharacterStats& role) override;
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
