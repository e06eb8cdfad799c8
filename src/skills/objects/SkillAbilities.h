#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "skills/BuffDebuff.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace engine {
class Collider;
class Entity;
}  // namespace engine

class CharacterStats;

// One cast of a hero's ultimate (and a few attacks) as a networked object. The client that creates
// it owns it; every client of the room gets a copy. Each copy reads the attack data when it arrives
// (team, caster name, aim point, target name, damage), finds the caster and the target by name, runs
// its kind's start (OnStart) and then its timed end (DestroyMyselfAfterSomeTime). Hits are judged on
// every copy; as a rule only the owning copy requests damage and every copy applies the buffs. The
// owning copy finally asks for the networked removal, which removes every copy.
//
// Kinds derive from this and override OnStart and DestroyMyselfAfterSomeTime; the shared pieces
// below (the hit rule's tests, the damage request, the hit effect, the timed removal) are for them.
class SkillAbilities : public engine::Component {
public:
    SkillAbilities() = default;
    SkillAbilities(const SkillAbilities& other);

    static constexpr float kEffectSeconds = 2.0f;

    // ---- template values ----
    engine::Handle<engine::Entity> explotionObj;
    float expireTime = 0.0f;
    float ShakeCameraTime = 0.0f;
    float ShakeCameraAmount = 0.0f;
    bool bShowDmg = false;
    BuffDebuff buffDebuff;

    // ---- from the attack data, on arrival ----
    std::string myOriginator;
    std::string team;
    std::int32_t ad = 0;
    engine::Handle<engine::Entity> originatorGameObj;
    engine::Handle<engine::Entity> destinationGameObj;
    glm::vec3 initialPos{0.0f};
    glm::vec3 floorPos{0.0f};
    engine::Handle<CharacterStats> originatorPlayerScript;
    bool expended = false;

    // The kind's start, on every copy right after the data is read. The base does nothing.
    virtual void OnStart() {}
    // The kind's timed end, started on every copy after OnStart. The base's waits `expireTime` and
    // removes the copy only when its owner has left the room (nobody else may remove it); the kinds
    // that end by the timed removal return TimedRemoval().
    virtual engine::Sequence DestroyMyselfAfterSomeTime();

    // Applies the buff record to a unit object (nothing for an object without unit stats or
    // controller), on whichever copy calls it.
    void CheckBuff(engine::Entity* objtarget);
    // A log line only: skill objects deal no damage through here.
    void DealDamage(engine::Entity* obj);

    // Whether this client owns this copy (the one that requests damage and removal).
    bool OwnedHere() const;
    // Whether this client created this object (the owning copy, unless ownership moved); known from
    // arrival, also while the copy is being destroyed.
    bool CreatedHere() const;

    void Awake() override;

protected:
    // Waits `expireTime`, then the owning copy asks for networked removal; a copy whose owner has
    // left removes itself here.
    engine::Sequence TimedRemoval();
    // Waits `seconds`, then the owning copy asks for networked removal.
    engine::Sequence RemoveAfter(float seconds);
    // The owning copy asks for networked removal now; false (nothing asked) on other copies.
    bool RequestRemoval();
    // Removes this copy locally when its owner has left the room; true when it did.
    bool RemoveIfOrphaned();

    // A kind's start that needs the caster calls this first: false when no caster was found, and
    // the copy then gets the owner's timed removal in place of the kind's timed end.
    bool RequireOriginator();
    // The caster's unit stats (null when the caster was not found or is gone).
    CharacterStats* OriginatorStats() const;

    // The hit rule's test: the collider's object carries unit stats and its tag is hostile to `team`.
    bool IsHostileUnit(const engine::Collider& other) const;
    static CharacterStats* UnitStats(const engine::Entity& object);
    // The owning copy's damage request on a unit: DealDamage(ad, 0, caster name, bShowDmg).
    void RequestDamageOwned(engine::Entity& unit);
    // The damage request from this copy, whoever owns it.
    void RequestDamage(engine::Entity& unit);
    // A copy of `prefab` at a place, removed after `seconds`; nothing for an empty template.
    engine::Entity* PlaceEffect(engine::Entity* prefab, const glm::vec3& at, const glm::quat& rotation,
                                float seconds = kEffectSeconds);
    // The hit effect at the skill object, or raised by 2 at the unit; HitEffect picks by `atUnit`.
    void HitEffectAtSelf();
    void HitEffectAtUnit(const engine::Entity& unit);
    void HitEffect(const engine::Entity& unit, bool atUnit);
    // The camera shake of the template, when the main camera has one and ShakeCameraTime > 0.
    void ShakeCamera();
    // A knock-back on `unit` away from the caster: an existing one only gets its attacker.
    void AddKnockBack(engine::Entity& unit);
    // The game clock as a physics step sees it.
    float Now() const;
    // The data arrived as the six items and named a known team.
    bool DataRead() const { return dataRead_; }

private:
    bool dataRead_ = false;
    bool createdHere_ = false;
    bool casterMissing_ = false;
};

// A kind with the base start and the timed removal; its contact handler is reached by name only.
class SkillParent : public SkillAbilities {
public:
    SkillParent() = default;
    SkillParent(const SkillParent&) = default;

    engine::Sequence DestroyMyselfAfterSomeTime() override { return TimedRemoval(); }
    void OnTrigger(engine::Collider& coll);
};

// Records of skills that nothing in the battle reads.
struct SkillStats {
    enum class name : int { _skill1 = 0, _skill2 = 1 };
    enum class type : int { skillShot_floor = 0, skillShot_front = 1, lockedShot_rangue = 2, aoe_instant = 3, Aura = 4 };
    enum class launchPos : int { _floor = 0, _skill1 = 1, _skill2 = 2 };
    enum class Target_type : int { none = 0, myseft = 1, an_ally = 2, an_target = 3, all_ally = 4, all_target = 5 };

    int weaponLvl = 0;
    name weaponName = name::_skill1;
    type weaponType = type::skillShot_floor;
    launchPos LaunchPos = launchPos::_floor;
    float damage = 0.0f, rangue = 0.0f, cdr = 0.0f, cdrTStamp = 0.0f;
    Target_type TargetType = Target_type::none;
    std::string DescSkill;

    // A record with the weapon's name, type, launch point, range, cooldown, level and damage.
    SkillStats Constructor() const;
};

struct CharacterClass {
    std::string prefabPath;
    SkillStats skill1;
    SkillStats skill2;
};
