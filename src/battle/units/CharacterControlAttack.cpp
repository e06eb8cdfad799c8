// Attacks and the ultimate of a battle unit.
//
// Least form: a basic attack only turns the unit to its target with the attack animation, and its
// end returns the unit to Idle; attack objects, the ultimate's cast and relay, the preparation
// effect and the skill's marks are not made here yet. Units stand, target, walk and take damage
// fully with this form.
#include "battle/units/AICard.h"
#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"

void CharacterControl::AttackSkill() {
    if (StateCharacter == eState::AttackingBasic || AnimType() == static_cast<int>(_IDAnim::AttackSkill)) return;
    if (agent) agent->Stop();
    SetState(eState::AttackingBasic);
    if (FixPosFromObject) {
        AttackDestination = PosSpawn;
    } else if (TargetObj) {
        AttackDestination = TargetObj->GetTransform().Position();
    }
    if (animator && PlayerStats) {
        animator->Speed = PlayerStats->HitSpeed * PlayerStats->HitSpeedAdd;
        SetAnimType(static_cast<int>(_IDAnim::AttackBasic));
    }
}

void CharacterControl::Attack(int /*index*/) {}

void CharacterControl::AttackReplay(int /*index*/) {}

glm::vec3 CharacterControl::LauchPos(int /*indexSkill*/) { return glm::vec3(0.0f); }

void CharacterControl::SendReadyTuyetKy() {}

void CharacterControl::CallReadyTuyetKy(const glm::vec3& /*posSkillRev*/, const glm::vec3& /*RotSkillRev*/) {}

void CharacterControl::AnimKichHoatTuyetKy(const glm::vec3& /*posSkillRev*/, const glm::vec3& /*RotSkillRev*/) {}

void CharacterControl::SpawnTuyetKy(int /*index*/) {}

void CharacterControl::ActivePrepareEff() {}

void CharacterControl::FinishSkill() {
    if (StateCharacter == eState::Die) return;
    if (!bWaitForSkill) SetState(eState::Idle);
}

void CharacterControl::FinishSKillSpawned() {}

void CharacterControl::CheckSpellIndector() {}

bool CharacterControl::CheckTargetInRangeSkill() const { return false; }
