/*
 * Moves units by a physics push, along a ballistic arc or by exchanging places. The dash and the
 * knock-back follow one pattern: path finding goes off, a rigid body takes an impulse, and
 * whichever comes first of rest, wall or timer calls Stop, which undoes the setup once. The leap
 * moves its own object and pulls the hero along, and gives back what it paused in OnDestroy. The
 * swap is done in a single step at its start.
 */
#include "skills/objects/MovementSkills.h"

#include "battle/units/AICard.h"
#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "battle/units/NetwotkSync.h"
#include "model/state/Helper.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <glm/geometric.hpp>

namespace {

constexpr std::string_view kWall = "walllock";

// A body that is already there is used again, so two movements on one unit push the same body.
engine::Rigidbody& BodyOf(engine::Entity& object) {
    if (auto* body = object.GetComponent<engine::Rigidbody>()) return *body;
    return object.AddComponent<engine::Rigidbody>();
}

// Units without path finding are let through, so callers pass their handle's result as it is.
void SetAgent(engine::NavAgent* agent, bool enabled) {
    if (agent != nullptr) agent->SetEnabled(enabled);
}

void SetKnockedBack(engine::Entity* unit, bool value) {
    if (unit == nullptr || unit->IsDestroyed()) return;
    if (auto* control = unit->GetComponent<CharacterControl>()) control->bKnockBack = value;
}

}  // namespace

bool AtRest(const engine::Rigidbody& body) {
    const glm::vec3 v = body.Velocity();
    // Compares squares, which saves the root: the limit is a speed of 0.00001. A speed of 0.00002
    // gives 4e-10 and still counts as moving.
    return glm::dot(v, v) < 1e-10f;
}

// ---- the dash ----

void MovePushFront::OnStart() {
    if (!RequireOriginator()) return;
    engine::Entity& caster = *originatorGameObj;
    originatorPlayerScript = caster.GetComponent<CharacterStats>();
    // Other copies stop here with rigid still empty, so their Update only follows the caster and
    // does not run the rest test.
    if (!OwnedHere()) return;
    engine::Rigidbody& body = BodyOf(caster);
    rigid = &body;
    Agent = caster.GetComponent<engine::NavAgent>();
    // Off before the push, because an active agent steers the unit itself and would work against
    // the physics.
    SetAgent(Agent.Get(), false);
    // Added to the constraints already set, so those stay; the dash keeps its height.
    body.Constraints |= engine::RigidbodyConstraints::FreezePositionY;
    // An impulse is divided by the mass: a body of mass 2 starts at a speed of 5.
    body.AddForce(caster.GetTransform().Forward() * kImpulse, engine::ForceMode::Impulse);
    SetKnockedBack(&caster, true);
    Invoke("Stop", kStopSeconds);
}

void MovePushFront::Stop() {
    // Rest, wall and timer can each call this, so the flag lets only the first through, and other
    // copies change nothing.
    if (!OwnedHere() || stopped_) return;
    stopped_ = true;
    CancelInvoke("Stop");
    SetAgent(Agent.Get(), true);
    if (engine::Entity* caster = originatorGameObj.Get(); caster != nullptr && !caster->IsDestroyed()) {
        if (auto* control = caster->GetComponent<CharacterControl>()) {
            control->TargetObj = nullptr;
            control->bKnockBack = false;
        }
    }
    if (engine::Rigidbody* body = rigid.Get()) GetWorld().Destroy(*body);
    // The object can still get updates before it is removed; the empty handle keeps the rest test
    // from running in them.
    rigid = nullptr;
    RequestRemoval();
}

void MovePushFront::Update() {
    if (!DataRead()) return;
    // Keeps the object on the caster, so that its contacts are those met along the dash.
    if (engine::Entity* caster = originatorGameObj.Get()) GetTransform().SetPosition(caster->GetTransform().Position());
    if (engine::Rigidbody* body = rigid.Get(); body != nullptr && AtRest(*body)) {
        GetWorld().GetLog().Info("nav .enable ");
        Stop();
    }
}

void MovePushFront::OnTriggerEnter(engine::Collider& other) {
    if (!DataRead()) return;
    engine::Entity& object = other.GetEntity();
    // Tested before the hostility check, which would otherwise turn the wall away and let the dash
    // go on.
    if (object.Name() == kWall) {
        GetWorld().GetLog().Info("other {}", object.Name());
        Stop();
        return;
    }
    if (!IsHostileUnit(other)) return;
    HitEffect(object, bshowHItEnemy);
    // The hit effect and the buff check run on every copy; damage and knock-back are asked for by
    // the owning one alone, so a hit counts once.
    if (OwnedHere()) {
        RequestDamage(object);
        GetWorld().GetLog().Info("hit other {}", object.Name());
        AddKnockBack(object);
    }
    CheckBuff(&object);
}

const engine::CallTable* MovePushFront::Callables() const {
    // The name has to be the one given to Invoke and CancelInvoke, as the timer finds the method
    // by it.
    static const auto table = engine::CallTable::Of<MovePushFront>().Add("Stop", &MovePushFront::Stop);
    return &table;
}

// ---- the knock-back ----

void KnockBack::Awake() {
    engine::Entity& unit = GetEntity();
    if (unit.Tag().find("torre") != std::string::npos) {
        // Towers stand: the component goes at once and changes nothing.
        stopped_ = true;
        GetWorld().Destroy(*this);
        return;
    }
    engine::Rigidbody& body = BodyOf(unit);
    rigid = &body;
    Agent = unit.GetComponent<engine::NavAgent>();
    SetAgent(Agent.Get(), false);
    body.Constraints |= engine::RigidbodyConstraints::FreezePositionY;
    // The flag and path finding change here and not in Start, so the unit is held even if no push
    // follows.
    SetKnockedBack(&unit, true);
    Invoke("Stop", kStopSeconds);
}

void KnockBack::Start() {
    // The removal asked for in Awake need not be immediate, so a tower's component can still get
    // this call.
    if (stopped_) return;
    // Read here and not in Awake, which runs while the component is being added, before the caller
    // can set the attacker.
    engine::Entity* attacker = Attacker.Get();
    engine::Rigidbody* body = rigid.Get();
    // Without an attacker there is no push, and the unit is let go by the rest test or the timer.
    if (attacker == nullptr || body == nullptr) return;
    const glm::vec3 towards = attacker->GetTransform().Position() - GetTransform().Position();
    if (glm::dot(towards, towards) == 0.0f) return;  // no direction to be pushed along
    // With the unit at the origin and the attacker at (3, 0, 4) the direction is (0.6, 0, 0.8) and
    // the impulse (-3, 0, -4), straight away from the attacker.
    body->AddForce(glm::normalize(towards) * -kImpulse, engine::ForceMode::Impulse);
}

void KnockBack::Update() {
    if (stopped_) return;
    engine::Rigidbody* body = rigid.Get();
    // A missing body counts as rest, so the unit gets its path finding back even if something else
    // removed the body.
    if (body == nullptr || AtRest(*body)) {
        GetWorld().GetLog().Info("nav .enable ");
        Stop();
    }
}

void KnockBack::OnTriggerEnter(engine::Collider& other) {
    if (stopped_ || other.GetEntity().Name() != kWall) return;
    GetWorld().GetLog().Info("other {}", other.GetEntity().Name());
    Stop();
}

void KnockBack::Stop() {
    if (stopped_) return;
    stopped_ = true;
    CancelInvoke("Stop");
    SetAgent(Agent.Get(), true);
    SetKnockedBack(&GetEntity(), false);
    if (engine::Rigidbody* body = rigid.Get()) GetWorld().Destroy(*body);
    rigid = nullptr;
    // Removes only this component; the unit stays.
    GetWorld().Destroy(*this);
}

const engine::CallTable* KnockBack::Callables() const {
    static const auto table = engine::CallTable::Of<KnockBack>().Add("Stop", &KnockBack::Stop);
    return &table;
}

// ---- the leap ----

MoveHeroSkill::MoveHeroSkill(const MoveHeroSkill& other)
    : engine::Component(other),
      firingAngle(other.firingAngle),
      gravity(other.gravity),
      range(other.range),
      blastRadius(other.blastRadius),
      PathCardSpawn(other.PathCardSpawn),
      DuoiTheoTarget(other.DuoiTheoTarget),
      PosDes(other.PosDes) {}

// Only stores the two values. It has to be called before Start, which removes the object when no
// hero is set.
void MoveHeroSkill::Launch(engine::Entity& hero, const glm::vec3& landing) {
    HeroGo = &hero;
    PosDes = landing;
}

void MoveHeroSkill::Start() {
    engine::World& world = GetWorld();
    engine::Entity* hero = HeroGo.Get();
    if (hero == nullptr || hero->IsDestroyed()) {
        world.Destroy(GetEntity());
        return;
    }
    nav = hero->GetComponent<engine::NavAgent>();
    SetAgent(nav.Get(), false);
    if (auto* animator = hero->GetComponent<engine::Animator>()) {
        // Kept before it is set to zero, because OnDestroy gives this value back.
        speedAnim = animator->Speed;
        animator->Speed = 0.0f;
    }
    if (auto* sync = hero->GetComponent<NetwotkSync>()) sync->isMove = false;
    myTransform = &GetTransform();
    if (auto* control = hero->GetComponent<CharacterControl>()) {
        control->bPauseAnim = true;
        control->TargetObj = nullptr;
    }
    // Tells OnDestroy that there is something to give back; an object that ended for want of a
    // hero leaves it false.
    paused_ = true;
    engine::Transform& heroTransform = hero->GetTransform();
    glm::vec3 facing = engine::rotation::ToEuler(engine::rotation::LookRotation(PosDes - heroTransform.Position()));
    // Without the pitch the hero turns towards the landing point but stays upright when that lies
    // higher or lower.
    facing.x = 0.0f;
    heroTransform.SetEulerAngles(facing);
    // Bounds the leap at 3 s even when the arc would take longer.
    world.Destroy(GetEntity(), kLifeSeconds);
    StartSequence(SimulateProjectile(GetTransform()));
}

engine::Sequence MoveHeroSkill::SimulateProjectile(engine::Transform& Projectile) {
    BallisticFlight flight = BallisticFlight::Start(Projectile, PosDes, firingAngle, gravity);
    while (flight.Flying()) {
        flight.Advance(Projectile, GetWorld().GetTime().DeltaTime());
        // One step of the arc for each frame; without the wait the whole flight would pass within
        // one frame.
        co_await engine::NextFrame{};
    }
    End();
}

// Gives nothing back itself: OnDestroy does that, so every way of ending the leap restores the
// hero.
void MoveHeroSkill::End() { GetWorld().Destroy(GetEntity()); }

void MoveHeroSkill::Update() {
    engine::Entity* hero = HeroGo.Get();
    if (paused_ && hero != nullptr) hero->GetTransform().SetPosition(GetTransform().Position());
}

void MoveHeroSkill::OnDestroy() {
    engine::Entity* hero = HeroGo.Get();
    // The hero may have gone during the leap, and then there is nothing to restore.
    if (!paused_ || hero == nullptr || hero->IsDestroyed()) return;
    SetAgent(nav.Get(), true);
    if (auto* control = hero->GetComponent<CharacterControl>()) control->bPauseAnim = false;
    if (auto* sync = hero->GetComponent<NetwotkSync>()) sync->isMove = true;
    if (auto* animator = hero->GetComponent<engine::Animator>()) animator->Speed = speedAnim;
}

// ---- the swap ----

void skillHoandoi::OnStart() {
    if (!RequireOriginator()) return;
    engine::Entity& caster = *originatorGameObj;
    originatorPlayerScript = caster.GetComponent<CharacterStats>();
    engine::Entity* aimed = destinationGameObj.Get();
    if (aimed == nullptr || aimed->IsDestroyed()) return;
    // Comes before the tower test, so a tower is checked for the buff although it keeps its place.
    CheckBuff(aimed);
    if (aimed->GetComponent<AICard>() != nullptr && aimed->Tag().find("torre") != std::string::npos) return;
    // A copy, taken before the caster is moved. With the caster at x = 1 and the target at x = 5,
    // reading the caster's place afterwards would give 5 for both.
    const glm::vec3 from = caster.GetTransform().Position();
    caster.GetTransform().SetPosition(aimed->GetTransform().Position());
    aimed->GetTransform().SetPosition(from);
    // Only the caster's controller drops its target; the other unit's is left as it was.
    if (auto* ai = caster.GetComponent<AICard>(); ai != nullptr && ai->Controller) ai->Controller->TargetObj = nullptr;
}
