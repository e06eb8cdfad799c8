/*
 * Decides when a ground area hurts a unit and when a single-target strike lands. Awake runs the
 * shared start and then FirstFrame, which opens the area at once or leaves its root colliders off
 * for a delay. Entries come straight from the root's triggers or from child triggers through
 * ColliderBridge and ColliderListener, and both routes end in the same OnTriggerEnter. Update
 * follows the caster and drives the strike.
 */
#include "skills/objects/SkillInFloor.h"

#include "battle/units/CharacterStats.h"
#include "battle/units/UnitServices.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

#include <algorithm>

// With `repeat` 0.5 and contacts at 1.0, 1.25, 1.5 and 1.75, the first counts, the gaps 0.25 and
// 0.5 do not, and 0.75 does; the stored time then moves to 1.75. A refused contact leaves the
// stored time alone, so constant contact cannot put off the next hit.
bool CountRepeatContact(std::vector<CollObj>& list, const std::string& name, float repeat, float now) {
    auto it = std::find_if(list.begin(), list.end(), [&](const CollObj& c) { return c.NameObject == name; });
    if (it == list.end()) {
        list.push_back({name, now});
        return true;
    }
    if (!(repeat < now - it->Time)) return false;
    it->Time = now;
    return true;
}

// ListColl is left out, so a new copy starts with no counted contacts.
Skill_in_floor::Skill_in_floor(const Skill_in_floor& other)
    : SkillAbilities(other),
      TimeWaitCollision(other.TimeWaitCollision),
      StartColl(other.StartColl),
      eForceHight(other.eForceHight),
      eForceAmount(other.eForceAmount),
      collisionTime(other.collisionTime),
      StartTimeColl(other.StartTimeColl),
      TestColl(other.TestColl),
      HutTarget(other.HutTarget),
      VangRa(other.VangRa),
      attachOnwer(other.attachOnwer),
      OnlyOneTarget(other.OnlyOneTarget),
      DestroywhenHit(other.DestroywhenHit),
      bshowHItEnemy(other.bshowHItEnemy),
      bLookAkTarget(other.bLookAkTarget) {}

void Skill_in_floor::OnStart() {
    if (!RequireOriginator()) return;
    originatorPlayerScript = originatorGameObj->GetComponent<CharacterStats>();
    if (bLookAkTarget && destinationGameObj) GetTransform().LookAt(destinationGameObj->GetTransform());
}

void Skill_in_floor::SetRootColliders(bool enabled) {
    if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(enabled);
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(enabled);
}

void Skill_in_floor::Awake() {
    SkillAbilities::Awake();
    FirstFrame();
}

void Skill_in_floor::FirstFrame() {
    if (TimeWaitCollision != 0.0f) {
        // The delayed form: the template's StartColl stands and no shake starts.
        SetRootColliders(false);
        StartSequence(WaitToColl(TimeWaitCollision));
        return;
    }
    // An undelayed area overrides the template's StartColl. WaitToColl enables colliders but does
    // not touch that flag, so a delayed area judges contacts only when its template sets it.
    StartColl = true;
    ShakeCamera();
}

engine::Sequence Skill_in_floor::WaitToColl(float TimeWait) {
    co_await engine::Seconds{TimeWait};
    SetRootColliders(true);
}

void Skill_in_floor::Update() {
    if (!DataRead()) return;
    if (attachOnwer && originatorGameObj) GetTransform().SetPosition(originatorGameObj->GetTransform().Position());
    if (!expended && OnlyOneTarget) StrikeTarget();
}

void Skill_in_floor::StrikeTarget() {
    engine::Entity* aimed = destinationGameObj.Get();
    if (aimed == nullptr || aimed->IsDestroyed()) return;  // waits for its timed removal
    CheckBuff(aimed);
    if (OwnedHere()) {
        // Unit stats are tried first; a target without them is hurt only if it carries
        // TownBuildingDamage.
        if (UnitStats(*aimed) != nullptr) {
            RequestDamage(*aimed);
        } else if (auto* building = aimed->GetComponent<TownBuildingDamage>()) {
            building->DealDamage(ad);
        }
    }
    HitEffectAtUnit(*aimed);
    // Set on owning and other copies alike, because Update would otherwise strike again on the
    // next frame.
    expended = true;
    if (OwnedHere()) StartSequence(DestroyTime(expireTime));
}

void Skill_in_floor::OnTriggerEnter(engine::Collider& other) {
    // A zero collisionTime selects this handler and any other value OnTriggerStay, so one area
    // does not use both.
    if (!DataRead() || !StartColl || collisionTime != 0.0f || OnlyOneTarget) return;
    if (!IsHostileUnit(other)) return;
    engine::Entity& unit = other.GetEntity();
    HitEffect(unit, bshowHItEnemy);
    if (OwnedHere()) {
        RequestDamage(unit);
        if (VangRa) AddKnockBack(unit);
        if (DestroywhenHit) RequestRemoval();
    }
    CheckBuff(&unit);
}

void Skill_in_floor::OnTriggerStay(engine::Collider& other) {
    if (!DataRead() || !StartColl || collisionTime == 0.0f) return;
    engine::Entity& unit = other.GetEntity();
    // The interval is tested before hostility, so friendly objects take a record entry too, though
    // nothing else happens to them.
    if (!CountRepeatContact(ListColl, unit.Name(), collisionTime, Now())) return;
    if (!IsHostileUnit(other)) return;
    HitEffectAtSelf();
    RequestDamageOwned(unit);
    CheckBuff(&unit);
}

void ColliderBridge::OnTriggerEnter(engine::Collider& other) {
    GetWorld().GetLog().Info("gameobj coll {}", GetEntity().Name());
    if (ColliderListener* listener = _listener.Get()) listener->OnTriggerEnter(other);
}

void ColliderBridge::OnCollisionEnter(const engine::Collision& collision) {
    if (ColliderListener* listener = _listener.Get()) listener->OnCollisionEnter(collision);
}

void ColliderListener::Awake() {
    engine::Entity& root = GetEntity();
    for (auto* collider : root.GetComponentsInChildren<engine::Collider>()) {
        engine::Entity& object = collider->GetEntity();
        // The root's own colliders report to Skill_in_floor directly and need no bridge.
        if (&object == &root) continue;
        auto* bridge = object.GetComponent<ColliderBridge>();
        if (bridge == nullptr) {
            GetWorld().GetLog().Warning("skill object '{}': the collider on '{}' has no bridge; its entries are not heard",
                                        root.Name(), object.Name());
            continue;
        }
        bridge->Initialize(this);
    }
}

void ColliderListener::OnTriggerEnter(engine::Collider& other) {
    GetWorld().GetLog().Info("triger {}", other.GetEntity().Name());
    if (auto* floor = GetComponent<Skill_in_floor>()) floor->OnTriggerEnter(other);
}

void ColliderListener::OnCollisionEnter(const engine::Collision& /*collision*/) { GetWorld().GetLog().Info("coll"); }
