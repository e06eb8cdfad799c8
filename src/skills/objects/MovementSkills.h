#pragma once

#include "battle/units/UnitServices.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Physics.h"
#include "skills/objects/Ballistic.h"
#include "skills/objects/SkillAbilities.h"

#include <string>

namespace engine {
class NavAgent;
class Rigidbody;
}  // namespace engine

// The rest test of the movement skills: a squared speed below 1e-10 (the body's sleep is not it).
bool AtRest(const engine::Rigidbody& body);

// The dash: on the owning copy the caster gets an impulse of 10 along its facing, with its path
// finding off; hostile units the object touches are hurt and knocked back. It stops at an object
// named "walllock", when the caster comes to rest, or 1 s after the start, and then removes itself.
class MovePushFront : public SkillAbilities, public engine::ContactHandler {
public:
    MovePushFront() = default;
    MovePushFront(const MovePushFront& other) : SkillAbilities(other), bshowHItEnemy(other.bshowHItEnemy) {}

    static constexpr float kImpulse = 10.0f;
    static constexpr float kStopSeconds = 1.0f;

    engine::Handle<engine::Rigidbody> rigid;
    engine::Handle<engine::NavAgent> Agent;
    bool bshowHItEnemy = false;

    void OnStart() override;
    // Owning copy: the caster walks again and the object asks for its removal (once).
    void Stop();

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    const engine::CallTable* Callables() const override;

private:
    bool stopped_ = false;
};

// A push away from the attacker, added to a unit that a skill hits: an impulse of 5 on its first
// frame, path finding off while it slides; it ends when the unit comes to rest, touches a
// "walllock" or 1 s later. On a tower it goes at once. A second knock-back on a sliding unit only
// changes its Attacker (callers take the existing component).
class KnockBack : public engine::Component, public engine::ContactHandler {
public:
    KnockBack() = default;
    KnockBack(const KnockBack&) = default;

    static constexpr float kImpulse = 5.0f;
    static constexpr float kStopSeconds = 1.0f;

    engine::Handle<engine::Rigidbody> rigid;
    engine::Handle<engine::Entity> Attacker;
    engine::Handle<engine::NavAgent> Agent;

    void Stop();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    const engine::CallTable* Callables() const override;

private:
    bool stopped_ = false;
};

// A hero's leap, a local effect: the hero follows the object along a ballistic arc to PosDes, its
// animation, path finding and streamed movement paused until the object goes (at the end of the
// arc, 3 s after the start, or earlier by its creator).
class MoveHeroSkill : public engine::Component, public PreparedLeap {
public:
    MoveHeroSkill() = default;
    MoveHeroSkill(const MoveHeroSkill& other);

    static constexpr float kLifeSeconds = 3.0f;

    float firingAngle = 45.0f;
    float gravity = 9.8f;
    engine::Handle<engine::Transform> myTransform;
    float range = 0.1f;
    float blastRadius = 0.0f;
    engine::Handle<engine::Entity> DestroyObj;
    std::string PathCardSpawn;
    bool DuoiTheoTarget = false;
    glm::vec3 PosDes{0.0f};
    engine::Handle<engine::Entity> HeroGo;
    engine::Handle<engine::NavAgent> nav;
    float speedAnim = 1.0f;

    void Launch(engine::Entity& hero, const glm::vec3& landing) override;
    engine::Sequence SimulateProjectile(engine::Transform& Projectile);
    void End();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool paused_ = false;
};

// The swap: buffs the target and exchanges the caster's and the target's places, except with a
// tower. The owner removes it after expireTime.
class skillHoandoi : public SkillAbilities {
public:
    skillHoandoi() = default;
    skillHoandoi(const skillHoandoi&) = default;

    void OnStart() override;
    engine::Sequence DestroyMyselfAfterSomeTime() override { return TimedRemoval(); }
};
