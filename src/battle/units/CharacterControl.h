#pragma once

#include "battle/units/UnitServices.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "platform/nav/Navigation.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Animation;
struct AnimationClip;
class Animator;
namespace audio {
class AudioSource;
}  // namespace audio
class Entity;
class NavAgent;
}  // namespace engine

class AICard;
class CharacterStats;

// A unit's state.
enum class eState : int {
    Idle = 1,
    Walk = 2,
    AttackingBasic = 3,
    AttackingSkill = 4,
    Hit = 5,
    Die = 6,
    WalkAround = 7,
    WalkTo = 8,
};

// Values of the animator's integer "AnimType" that the hero models' controllers map to clips.
enum class _IDAnim : int { idle = 0, walk = 1, AttackBasic = 3, AttackSkill = 4 };
inline constexpr int kAnimTypeDie = 8;
inline constexpr const char* kAnimType = "AnimType";

// The behaviour of a battle unit: its state, walking with the navigation agent (or straight on
// without one), turning, and the animator's "AnimType". The state machine runs only where the unit
// is owned; elsewhere the state stream places the unit. Attacks and the ultimate, and the effects
// (buffs, stuns), live in their own source files.
class CharacterControl : public engine::Component {
public:
    using ObjectRef = engine::Handle<engine::Entity>;

    CharacterControl() = default;
    CharacterControl(const CharacterControl&) = default;

    // ---- states and movement ----
    eState StateCharacter = eState::Idle;
    ObjectRef TargetObj;
    engine::Handle<engine::NavAgent> agent;
    engine::Handle<engine::Animation> Anim;
    std::string IdleAnim, WalkAnim, AttackAnim;
    engine::Handle<engine::Animator> animator;
    engine::Handle<CharacterStats> PlayerStats;
    engine::Handle<AICard> AI_card;
    engine::Handle<engine::audio::AudioSource> AudioSound;
    glm::vec3 rotInit{0.0f};
    glm::vec3 PosSpawnStart{0.0f};
    glm::vec3 PosSpawn{0.0f};
    bool FixPosFromObject = false;
    bool BoQuaOverlap = false;
    std::string RadiusHitResource;
    glm::vec3 PosMoveTo{0.0f};
    glm::vec3 DesAround{0.0f};
    engine::NavPath pathNew;
    glm::vec3 posTargetNear{0.0f};
    bool bLockFindTarget = false;
    bool bKnockBack = false;
    bool bPauseAnim = false;
    float timeLifeLast = 0.0f;

    // ---- attacks and the ultimate ----
    glm::vec3 AttackDestination{0.0f};
    glm::vec3 posActiveSkill{0.0f};
    glm::vec3 RotActiveSkill{0.0f};
    bool bWaitForSkill = false;
    bool bActiveTuyetKy = false;
    engine::Handle<SkillAim> skillControl;

    // ---- effects ----
    ObjectRef BuffPos;
    ObjectRef BuffEffect;
    ObjectRef StunEffect;
    float StunTime = 0.0f;
    float TimeStartBuff = 0.0f;
    float TimeEndBuff = 0.0f;
    float TimeCheckBuff = 0.0f;
    bool BuffGiam50SatThuong = false;
    bool BuffHealthSecond = false;
    bool DownHealth = false;
    float ValueBuff = 0.0f;

    // ---- states and movement (CharacterControl.cpp) ----
    void MoveToPoint(const glm::vec3& posTo);
    void MoveToTarget(engine::Entity* objTarget, bool move);
    engine::Sequence NextWalk(int timewait);
    glm::vec3 ChoosePointNear();
    void ChooseWaypoint();
    void InitTag();
    bool CheckWall(const glm::vec3& Pos);
    // Remote-call handler: the unit's death animation with the death camera; the battle pauses.
    void PlayDieAnim();
    // Whether the unit's object is owned here (the master; everyone offline).
    bool IsMine() const;
    // The animator's "AnimType" (0 without an animator).
    int AnimType() const;
    // The clip of that name in the animator's controller; null without one.
    std::shared_ptr<const engine::AnimationClip> GetAnimationClip(std::string_view name) const;
    void SetAnimType(int value);
    // The animator's current state on layer 0 is named `name`.
    bool AnimatorStateIs(const char* name) const;

    // ---- attacks and the ultimate (CharacterControlAttack.cpp) ----
    void AttackSkill();
    void Attack(int index);
    void AttackReplay(int index);
    glm::vec3 LauchPos(int indexSkill);
    void SendReadyTuyetKy();
    void CallReadyTuyetKy(const glm::vec3& posSkillRev, const glm::vec3& RotSkillRev);
    void AnimKichHoatTuyetKy(const glm::vec3& posSkillRev, const glm::vec3& RotSkillRev);
    void SpawnTuyetKy(int index);
    void ActivePrepareEff();
    void FinishSkill();
    void FinishSKillSpawned();
    void CheckSpellIndector();
    bool CheckTargetInRangeSkill() const;

    // ---- effects (CharacterControlEffects.cpp) ----
    void SetBuff_Effect(engine::Entity* buffPrefab, float fTime, float fValue, float ad);
    void SetStun_Effect(engine::Entity* stunPrefab, float fTime, float fValue);
    void SetSlow_Effect(engine::Entity* slowPrefab, float fTime, float fValue);
    void SetDot_Effect(engine::Entity* dotPrefab, float fTime, float fValue);
    bool IsStun() const;
    void ResetAllBuff();
    void GotHit(float time);
    // The buff timers, every frame on every client.
    void UpdateBuffs();

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    const engine::CallTable* Callables() const override;
    void OnCopied(const engine::CopyMap& map) override;

private:
    void SetState(eState state) { StateCharacter = state; }
    void StepIdle();
    void StepWalkAround();
    void WalkStep(bool towardsPoint);
    void AttackStep();
    void StartRunSound();
    void TurnTowards(const glm::vec3& direction, float factor, bool flat = true);
    void AnimatorRun(float speed, int animType);
    void LegacyPlay(const std::string& clip, float speed);
    void DropTarget(const char* why);
    bool ConquestMode() const;
    bool ConquestEnemyWanders() const;
    engine::Sequence DoubleMoveSpeed();
};
