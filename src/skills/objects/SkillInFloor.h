#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Physics.h"
#include "skills/objects/SkillAbilities.h"

#include <string>
#include <vector>

// One object's last counted contact with a repeating area: its object name and the game time.
struct CollObj {
    std::string NameObject;
    float Time = 0.0f;
};

// The repeating areas' per-object record: the first contact counts at once, a later one only when
// more than `repeat` seconds (strictly) have passed since the last counted one. Objects with the
// same name share one entry; entries are never removed.
bool CountRepeatContact(std::vector<CollObj>& list, const std::string& name, float repeat, float now);

// A ground area or single-target strike. Its trigger colliders (on the root, or on children relayed
// by ColliderListener) hurt the hostile units that enter them (collisionTime 0) or that stay in them
// (at most once per collisionTime each); or, with OnlyOneTarget, it strikes the named target once,
// a town building too. Options: colliders that come alive after TimeWaitCollision, following the
// caster, facing the target, knock-back, removal on the first hit.
class Skill_in_floor : public SkillAbilities, public engine::ContactHandler {
public:
    Skill_in_floor() = default;
    Skill_in_floor(const Skill_in_floor& other);

    float TimeWaitCollision = 0.0f;
    bool StartColl = false;
    float eForceHight = 0.0f;
    float eForceAmount = 0.0f;
    float collisionTime = 0.0f;
    float StartTimeColl = 0.0f;
    int TestColl = 0;
    bool HutTarget = false;
    bool VangRa = false;
    bool attachOnwer = false;
    bool OnlyOneTarget = false;
    std::vector<CollObj> ListColl;
    bool DestroywhenHit = false;
    bool bshowHItEnemy = false;
    bool bLookAkTarget = false;

    void OnStart() override;
    engine::Sequence DestroyMyselfAfterSomeTime() override { return TimedRemoval(); }
    engine::Sequence WaitToColl(float TimeWait);
    engine::Sequence DestroyTime(float time) { return RemoveAfter(time); }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    // The object's first-frame work, done on arrival: here the first physics step comes before the
    // first Start, and a unit already standing in an undelayed area must meet a live one.
    void FirstFrame();
    void SetRootColliders(bool enabled);
    void StrikeTarget();
};

class ColliderListener;

// On a child object that carries a trigger of a ground area: relays entries to the root's listener.
class ColliderBridge : public engine::Component, public engine::ContactHandler {
public:
    ColliderBridge() = default;
    ColliderBridge(const ColliderBridge&) = default;

    engine::Handle<ColliderListener> _listener;

    // Binds the bridge to the root's listener.
    void Initialize(ColliderListener* l) { _listener = l; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

// On a ground area's root: links every child collider's bridge to itself when the object is made,
// and hands the entries they relay to the root's Skill_in_floor. A child collider without a bridge
// is skipped with a warning.
class ColliderListener : public engine::Component {
public:
    ColliderListener() = default;
    ColliderListener(const ColliderListener&) = default;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other);
    void OnCollisionEnter(const engine::Collision& collision);
};
