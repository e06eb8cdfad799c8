#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <string>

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

// A town building as a conquest unit's target: its hit points (0 or below: destroyed).
class TownBuildingHealth {
public:
    virtual ~TownBuildingHealth() = default;
    virtual int HitPoints() const = 0;
};

// A town building as a skill's target in the conquest mode: the hit takes its damage off the
// building's hit points.
class TownBuildingDamage {
public:
    virtual ~TownBuildingDamage() = default;
    virtual void DealDamage(int damage) = 0;
};

// The leap that a unit's skill-preparation effect may carry: told the leaping unit and where it
// lands right after the effect is made.
class PreparedLeap {
public:
    virtual ~PreparedLeap() = default;
    virtual void Launch(engine::Entity& hero, const glm::vec3& landing) = 0;
};

// The attack script on a hero's object, by the name its template gives it (the runner's lines
// name it).
class HeroAttackScript {
public:
    virtual ~HeroAttackScript() = default;
    virtual const std::string& ScriptName() const = 0;
};

// Told of each ultimate a unit casts on this client: the caster's stats and the path of the skill
// object asked for (the runner reports them). The World's slot (World::Slot<UltimateCasts>()).
struct UltimateCasts {
    std::function<void(const CharacterStats& caster, const std::string& path)> OnCast;
};

// The conquest screen's canvas root, under which spawn clocks go in the conquest mode; the
// conquest screen sets it in the World's slot (World::Slot<ConquestCanvas>()).
struct ConquestCanvas {
    engine::Handle<engine::Entity> CanvasRoot;
};

// The battle in another player's town, which has no match manager: in the conquest mode the units
// ask it whether the battle still runs (no result yet) before they act, and the town's defence asks
// it for defenders. The conquest controller fills it in the World's slot
// (World::Slot<ConquestBattle>()) and empties it when it goes; a member left empty is skipped: while
// Running is empty no battle runs.
struct ConquestBattle {
    // The battle runs: started and no result yet.
    std::function<bool()> Running;
    // The battle has its result (victory or defeat); a barracks sends no defender after it.
    std::function<bool()> HasResult;
    // Creates a defender of team "Enemy" from the unit template "Heroes/" + resource at the
    // position (the room layer's networked creation, counted by the battle); returns its view id,
    // 0 when it was refused. The object exists once the creation comes back on the room's pump.
    std::function<std::int32_t(const std::string& resource, const glm::vec3& position)> SpawnEnemy;

    bool IsRunning() const { return Running && Running(); }
    bool ResultIn() const { return HasResult && HasResult(); }
};
