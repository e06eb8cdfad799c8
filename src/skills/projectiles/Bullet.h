#pragma once

#include "platform/anim/ParticleSystem.h"
#include "platform/anim/TrailRenderer.h"
#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "platform/core/Transform.h"
#include "skills/BuffDebuff.h"
#include "skills/effects/ParticlesEffect.h"

#include <cstdint>
#include <functional>
#include <vector>

// Motion states of a shot: `none` until its launch step has run, then the kind's motion.
enum class BulletState { none = 0, line = 1, wand = 2, lineRender = 3 };
enum class BulletState1 { none = 0, line = 1, wand = 2, lineRender = 3 };

// What every shot shares: it flies from its shooter (`player`) to its `target`, plays the target's
// hit reaction and a hit effect there, and removes itself on this client. A follower object
// ("tmpTarget" with an "attackedPivot" child) tracks the target's position, so a shot whose target
// is destroyed in flight still has a place to fly to and a pivot to hit.
//
// Networked shots are created on every client with the attack data (team, shooter name, aim point,
// target name, damage, owner id) and launch themselves; local shots are set up by their spawner,
// which then calls bulleting(). Two roots exist, Bullet and Bullet1, each kind deriving from one.
template <typename State, typename Effect>
class BulletRoot : public engine::Component {
public:
    BulletRoot() = default;
    BulletRoot(const BulletRoot& other);

    static constexpr float kTrailSeconds = 0.5f;

    float speed = 5.0f;
    State bulletState = State::none;
    engine::Handle<engine::Transform> player;
    engine::Handle<engine::Transform> target;
    // The hit effect's template, played on arrival.
    engine::Handle<engine::Entity> effectObj;
    bool bShowDmg = false;
    // 0: the hit effect plays at the target's "attackedPivot" child; otherwise at the target.
    int effectPos = 0;

    virtual void updateParticle() {}
    // Collects particles and trails and makes the follower; networked kinds read their data first.
    virtual void init();
    // The kind's motion, each frame after the follower has moved.
    virtual void update() {}
    // Arrival: follower removed, hit reaction, hit effect, this shot removed at the end of the frame.
    virtual void complete();
    // Launch; the roots only activate the shot's own object.
    virtual void bulleting();

    // Shows particles and trails one frame later.
    void startParticle();
    // Hides particles and trails at once; a shot whose initialisation did not run cannot.
    void stopParticle();

    engine::Entity* Follower() const { return tmpTarget.Get(); }

    void Awake() override { init(); }
    void Update() override;
    void OnDestroy() override;

protected:
    // Every particle system in the shot's tree, its own object's included.
    std::vector<engine::Handle<engine::ParticleSystem>> particles;

    // The networked start shared by the damaging kinds: reads the shooter, aim point, target and
    // damage from the attack data (only in a room), runs the base initialisation and, in a room,
    // launches. False when it ended early. A networked copy whose data is malformed or names no
    // object (no target, a dead shooter) could never fly, so it logs and removes itself on this
    // client; a local copy made in a room (it has no data) stays, unlaunched.
    bool NetworkedInit(std::int32_t& dmg);
    // Runs the second placing of a launch sequence. A shot that cannot be placed (its shooter or
    // its pivot is gone) ends the sequence there; unless its life time will remove it, it removes
    // itself, as nothing else would.
    void PlaceAgain(const std::function<void()>& place);
    // Whether the shot removes itself after a life time whatever happens.
    virtual bool HasLifeTime() const { return false; }
    // On arrival of a damaging kind: asks the target's unit stats for the damage. Only the copy
    // this client created asks (or a shot outside any room), so one hit costs its damage once
    // however many clients show it.
    void RequestDamage(std::int32_t dmg);
    // The target's "attackedPivot" child, or null.
    engine::Transform* TargetPivot() const;

private:
    engine::Sequence ShowParticles();

    std::vector<engine::Handle<engine::TrailRenderer>> trails;
    engine::Handle<engine::Entity> tmpTarget;
    bool initialised_ = false;
};

// Shots whose template carries no buff record.
class Bullet : public BulletRoot<BulletState, ParticlesEffect> {
public:
    Bullet() = default;
    Bullet(const Bullet&) = default;
};

// Shots with a life time and a buff record applied on hit.
class Bullet1 : public BulletRoot<BulletState1, ParticlesEffect1> {
public:
    // The buffs a hit applies (the record skill objects share).
    using BuffDebuff = ::BuffDebuff;

    Bullet1() = default;
    Bullet1(const Bullet1&) = default;

    // Seconds after creation at which the self-removing kinds go, hit or not; 0 or less: never.
    float timeLife = 5.0f;
    BuffDebuff buffDebuff;

    // Applies buffDebuff to a unit; `ad` is the shot's damage, for the buffs that scale with it.
    void CheckBuff(engine::Entity* objtarget, float ad);

protected:
    // Removes the shot after timeLife seconds, with no hit and no damage.
    void StartSelfRemoval();

private:
    engine::Sequence RemoveAfter(float seconds);
};
