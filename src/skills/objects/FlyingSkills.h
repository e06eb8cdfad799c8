#pragma once

#include "platform/core/Handle.h"
#include "platform/physics/Physics.h"
#include "skills/objects/Ballistic.h"
#include "skills/objects/SkillAbilities.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class Transform;
}  // namespace engine

// A thrown skill: every copy flies its own ballistic arc from where it was made to the aim point.
// Touching "Ground" or "Floor" it bursts (effect, shake, the object of PathCardSpawn made by the
// owner, damage once per hostile unit within radiusHit); with bCheckColHero it strikes the first
// hostile unit it touches in flight instead. Every copy then asks for its removal 0.1 s later; the
// owner's request is the one that counts.
class ProjectTile : public SkillAbilities, public engine::ContactHandler {
public:
    ProjectTile() = default;
    ProjectTile(const ProjectTile& other);

    static constexpr float kFollowRate = 0.02f;
    static constexpr float kFollowSpeed = 5.0f;
    static constexpr float kRemovalDelay = 0.1f;

    float firingAngle = 45.0f;
    float gravity = 9.8f;
    float range = 0.1f;
    float blastRadius = 0.0f;
    float radiusHit = 2.0f;
    std::string PathCardSpawn;
    bool DuoiTheoTarget = false;
    glm::vec3 PosDes{0.0f};
    engine::Handle<engine::Transform> ObjLookAt;
    bool bCheckColHero = false;
    std::vector<engine::Handle<engine::Entity>> listHit;
    bool bHitted = false;
    glm::vec3 posLookAt{0.0f};
    glm::quat roateLook{1.0f, 0.0f, 0.0f, 0.0f};

    engine::Sequence DestroyMyselfAfterSomeTime() override { return TimedRemoval(); }
    engine::Sequence SimulateProjectile(engine::Transform* Projectile);
    // Waits, then asks the room to remove the object, whoever owns this copy.
    engine::Sequence DestroyTime(float time);
    void LootAtMove();
    void Hit() {}

    // The flight so far (for the follower and the tests).
    const BallisticFlight& Flight() const { return flight_; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;
    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;

private:
    void Land();
    bool AlreadyHit(const engine::Entity& object) const;
    void LogHit(const engine::Entity& unit);

    BallisticFlight flight_;
};

// A straight skill missile: it turns to its target and its rigid body carries it forward at Speed.
// The first hostile unit it enters is hit by the owner (alone, or every hostile unit within
// RadiusArea); buildings it passes through are hurt on every copy.
class Missile : public SkillAbilities, public engine::ContactHandler {
public:
    Missile() = default;
    Missile(const Missile&) = default;

    float Speed = 4.0f;
    bool DeleteWhenHit = true;
    bool MoveY = true;
    float YStart = 0.0f;
    engine::Handle<engine::Entity> HitEffect;
    bool LookTarget = true;
    bool isDamageArea = false;
    float RadiusArea = 0.0f;
    bool bHit = false;

    engine::Sequence DestroyMyselfAfterSomeTime() override { return TimedRemoval(); }
    engine::Sequence DestroyTime(float time) { return RemoveAfter(time); }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

// What a throw may leave where it lands (its PathCardSpawn): a networked object that reads one
// item, the thrower's team, and that its owner removes after lifeTime.
class SkillRemnant : public engine::Component {
public:
    SkillRemnant() = default;
    SkillRemnant(const SkillRemnant&) = default;

    float lifeTime = 2.0f;
    std::string team;

    void Awake() override;

private:
    engine::Sequence RemoveLater();
};
