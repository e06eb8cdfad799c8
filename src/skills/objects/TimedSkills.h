#pragma once

#include "platform/physics/Physics.h"
#include "skills/objects/SkillAbilities.h"

#include <string>
#include <vector>

class gerenciar_jogo1;

// The timed bomb: it sits for expireTime, then the owner removes it, and every copy explodes as it
// goes: hostile units within 4 are buffed and (VangRa) knocked back on every copy; the damage is
// requested by the creator's copy only, once per unit however many colliders it has there. When it
// goes with its scene or with the room (on leaving), it shows its effect and hits nothing.
class skillTime : public SkillAbilities {
public:
    skillTime() = default;
    skillTime(const skillTime&) = default;

    static constexpr float kRadius = 4.0f;

    bool IsCollDestroy = false;
    engine::Handle<engine::Entity> EffectDestroy;
    bool VangRa = false;

    void OnStart() override;
    engine::Sequence DestroyTime(float time) { return RemoveAfter(time); }
    void OnDestroy() override;

private:
    void Explode();
    // The match at arrival: gone at the explosion means the scene itself is going.
    engine::Handle<gerenciar_jogo1> match_;
    bool hadMatch_ = false;
};

// A group: on its first frame the owning copy creates PrefabSkill at each of its points, each with
// the group's own attack data. The owner removes the group after expireTime.
class skillGroup : public SkillAbilities {
public:
    skillGroup() = default;
    skillGroup(const skillGroup& other);

    std::vector<engine::Handle<engine::Transform>> listPosSkill;
    std::string PrefabSkill;

    engine::Sequence DestroyMyselfAfterSomeTime() override { return TimedRemoval(); }
    void Start() override;
    void OnCopied(const engine::CopyMap& map) override;
};

// A buff area: its buff record goes to its target once and to the units that enter it (allies,
// enemies or both); with GayDmg it hurts the enemies that enter (requested by the creator's copy),
// and with ConvertDmgToHP each such hit also buffs the caster.
class BuffSkill : public SkillAbilities, public engine::ContactHandler {
public:
    BuffSkill() = default;
    BuffSkill(const BuffSkill&) = default;

    bool BuffToTarget = false;
    bool AllyInArea = false;
    bool EnemiesInArea = false;
    bool GayDmg = false;
    bool ConvertDmgToHP = false;

    engine::Sequence DestroyMyselfAfterSomeTime() override { return TimedRemoval(); }
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
