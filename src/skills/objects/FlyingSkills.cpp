/*
 * Moves skills that travel through the world and settles what they hit. A ProjectTile flies a
 * BallisticFlight in a coroutine while trigger contacts decide when it strikes or lands; a Missile
 * sets its rigid body's velocity each frame and also acts on contact. Every copy runs the motion,
 * the effects and the buff checks, but unit damage is requested by the owner's copy alone. Both
 * kinds do nothing until DataRead is true. A landing throw can make a networked object and hand it
 * the team as its single data item, which is the form SkillRemnant reads back.
 */
#include "skills/objects/FlyingSkills.h"

#include "battle/units/CharacterStats.h"
#include "battle/units/UnitServices.h"
#include "model/state/Helper.h"
#include "platform/core/CallTable.h"
#include "platform/core/Entity.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "skills/projectiles/MathUtil.h"

#include <glm/gtx/compatibility.hpp>

#include <algorithm>

namespace {

// The building that a collider belongs to, when its parent is one and is hostile to `team`.
TownBuildingDamage* HostileBuilding(const engine::Collider& other, const std::string& team) {
    engine::Transform* parent = other.GetEntity().GetTransform().Parent();
    if (parent == nullptr || parent->GetEntity().IsDestroyed()) return nullptr;
    // Hostility is judged by the parent's tag; the tag of the touched collider plays no part.
    if (!Helper::CheckTagEnemy(team, parent->GetEntity().Tag())) return nullptr;
    return parent->GetEntity().GetComponent<TownBuildingDamage>();
}

// The hostile units among the colliders within `radius` of `at`, each once, in query order.
std::vector<engine::Entity*> HostileUnitsAround(engine::World& world, const glm::vec3& at, float radius,
                                                const std::string& team) {
    std::vector<engine::Entity*> units;
    for (engine::Collider* collider : world.Service<engine::PhysicsScene>().OverlapSphere(at, radius)) {
        if (collider == nullptr || collider->IsDestroyed()) continue;
        engine::Entity& object = collider->GetEntity();
        if (object.IsDestroyed() || object.GetComponent<CharacterStats>() == nullptr) continue;
        if (!Helper::CheckTagEnemy(team, object.Tag())) continue;
        // The query returns colliders, not units: a unit with three of them in the sphere comes up
        // three times and is kept once.
        if (std::find(units.begin(), units.end(), &object) == units.end()) units.push_back(&object);
    }
    return units;
}

}  // namespace

// ---- the throw ----

ProjectTile::ProjectTile(const ProjectTile& other)
    : SkillAbilities(other),
      firingAngle(other.firingAngle),
      gravity(other.gravity),
      range(other.range),
      blastRadius(other.blastRadius),
      radiusHit(other.radiusHit),
      PathCardSpawn(other.PathCardSpawn),
      DuoiTheoTarget(other.DuoiTheoTarget),
      ObjLookAt(other.ObjLookAt),
      bCheckColHero(other.bCheckColHero) {}

void ProjectTile::OnCopied(const engine::CopyMap& map) { ObjLookAt = map.Map(ObjLookAt); }

const engine::CallTable* ProjectTile::Callables() const {
    // InvokeRepeating in SimulateProjectile names this entry by the same string, so the two must
    // change together.
    static const auto table = engine::CallTable::Of<ProjectTile>().Add("LootAtMove", &ProjectTile::LootAtMove);
    return &table;
}

void ProjectTile::Start() {
    if (!DataRead()) return;
    PosDes = floorPos;
    StartSequence(SimulateProjectile(&GetTransform()));
}

engine::Sequence ProjectTile::SimulateProjectile(engine::Transform* Projectile) {
    // The flight has to start first: it may turn the object, and the follower's first look is
    // taken after that.
    flight_ = BallisticFlight::Start(*Projectile, PosDes, firingAngle, gravity);
    if (engine::Transform* follower = ObjLookAt.Get()) {
        // Set free from the object so that it can trail behind; Update moves it only while it has
        // no parent.
        follower->SetParent(nullptr);
        follower->SetPosition(Projectile->Position());
        InvokeRepeating("LootAtMove", 0.0f, kFollowRate);
    }
    // The object can be removed between two frames, so the loop keeps a handle and asks it again
    // after each wait instead of holding the raw pointer.
    engine::Handle<engine::Transform> projectile(Projectile);
    // Running out of time only ends the motion; strike and landing come from OnTriggerEnter. With
    // T ≈ 1.4286 s at 60 frames a second the loop makes 86 moves.
    while (flight_.Flying() && !expended) {
        engine::Transform* moved = projectile.Get();
        if (moved == nullptr) co_return;
        flight_.Advance(*moved, GetWorld().GetTime().DeltaTime());
        co_await engine::NextFrame{};
    }
}

engine::Sequence ProjectTile::DestroyTime(float time) {
    co_await engine::Seconds{time};
    auto* view = GetComponent<engine::realtime::RoomView>();
    // Without a view, or with view id 0, there is nothing to name to the room and no request is
    // made.
    if (view == nullptr || view->ViewId() == 0) co_return;
    // Every copy asks; the room carries out the owner's request and refuses (and logs) the others.
    engine::realtime::RoomClient::Of(GetWorld()).Destroy(view->ViewId());
}

void ProjectTile::LootAtMove() {
    engine::Transform* follower = ObjLookAt.Get();
    if (follower == nullptr) return;
    follower->LookAt(GetTransform());
    // Only the goal is recorded here, at the repeat rate; Update does the moving each frame, so
    // the follower glides between these samples.
    posLookAt = GetTransform().Position();
}

void ProjectTile::Update() {
    engine::Transform* follower = ObjLookAt.Get();
    if (follower == nullptr || follower->Parent() != nullptr) return;
    // At 60 frames a second this is about 0.083, so the follower closes a twelfth of the gap each
    // frame. A frame longer than 0.2 s would give more than 1 and carry it past the goal, hence
    // the clamp below.
    const float t = GetWorld().GetTime().DeltaTime() * kFollowSpeed;
    follower->SetPosition(glm::lerp(follower->Position(), posLookAt, std::clamp(t, 0.0f, 1.0f)));
}

void ProjectTile::OnDestroy() {
    engine::Transform* follower = ObjLookAt.Get();
    // Detached for the flight, it no longer goes with the object by itself.
    if (follower != nullptr && !follower->IsChildOf(GetTransform())) GetWorld().Destroy(follower->GetEntity());
}

bool ProjectTile::AlreadyHit(const engine::Entity& object) const {
    return std::any_of(listHit.begin(), listHit.end(), [&](const engine::Handle<engine::Entity>& hit) {
        return hit.Get() != nullptr && hit->Name() == object.Name();
    });
}

void ProjectTile::LogHit(const engine::Entity& unit) {
    GetWorld().GetLog().Info("dmg {} dmg{}", unit.Name(), ad);
}

void ProjectTile::OnTriggerEnter(engine::Collider& other) {
    // Contacts go on during the delay before removal; bHitted keeps them from striking or landing
    // again.
    if (!DataRead() || bHitted) return;
    engine::Entity& object = other.GetEntity();
    if (bCheckColHero && IsHostileUnit(other)) {
        CheckBuff(&object);
        // In a flight strike the damage, the removal and the latch all belong to the owner's copy;
        // the other copies only check the buff and fly on.
        if (OwnedHere()) {
            RequestDamage(object);
            StartSequence(DestroyTime(kRemovalDelay));
            LogHit(object);
            bHitted = true;
        }
    }
    if (object.Tag() == "Ground" || object.Tag() == "Floor") Land();
}

void ProjectTile::Land() {
    // Set first and on every copy, so that touching a second piece of ground does not burst the
    // throw again.
    bHitted = true;
    engine::World& world = GetWorld();
    const glm::vec3 at = GetTransform().Position();
    const glm::quat rotation = GetTransform().Rotation();
    HitEffectAtSelf();
    // Only the owner makes the networked object; otherwise each copy in the room would add one.
    if (!PathCardSpawn.empty() && OwnedHere()) {
        engine::realtime::RoomValues data{engine::realtime::RoomValue(team)};
        engine::realtime::RoomClient::Of(world).Instantiate(PathCardSpawn, at, rotation, 0, std::move(data));
        world.GetLog().Info("spawn card fly");
    }
    ShakeCamera();
    // A throw that strikes units in flight deals no area damage when it reaches the ground.
    if (!bCheckColHero) {
        for (engine::Collider* collider : world.Service<engine::PhysicsScene>().OverlapSphere(at, radiusHit)) {
            if (collider == nullptr || collider->IsDestroyed()) continue;
            engine::Entity& object = collider->GetEntity();
            if (object.IsDestroyed() || AlreadyHit(object) || !IsHostileUnit(*collider)) continue;
            CheckBuff(&object);
            if (OwnedHere()) {
                RequestDamage(object);
                LogHit(object);
                // Remembered at once, so that the unit's next collider in this same query is
                // passed over by AlreadyHit.
                listHit.emplace_back(&object);
            }
        }
    }
    StartSequence(DestroyTime(kRemovalDelay));
}

// ---- the missile ----

void Missile::Start() {
    if (!DataRead()) return;
    engine::Entity* aimed = destinationGameObj.Get();
    if (LookTarget && aimed != nullptr && !aimed->IsDestroyed()) {
        // Aims at the target's "attackedPivot" child when it has one, else at the target's own
        // position.
        const engine::Transform* pivot = MathUtil1::findChild(aimed->GetTransform(), "attackedPivot");
        GetTransform().LookAt(pivot != nullptr ? pivot->Position() : aimed->GetTransform().Position());
    }
    // Read after the turn and kept for the whole flight; Update holds the missile at this height
    // when MoveY is false.
    YStart = GetTransform().Position().y;
}

void Missile::Update() {
    if (!DataRead()) return;
    auto* body = GetComponent<engine::Rigidbody>();
    if (body == nullptr) return;
    // Set anew each frame, so a change of speed from a collision does not last, and turning the
    // object also turns its path.
    body->SetVelocity(GetTransform().Forward() * Speed);
    // Only the height is put back; the velocity keeps its vertical part. A missile pitched down by
    // 60° at Speed 4 therefore advances at only 2 units a second over the ground.
    if (!MoveY) {
        glm::vec3 at = GetTransform().Position();
        at.y = YStart;
        GetTransform().SetPosition(at);
    }
}

void Missile::OnTriggerEnter(engine::Collider& other) {
    // With DeleteWhenHit false the missile goes on through units and handles each hostile contact
    // in turn.
    if (!DataRead() || (DeleteWhenHit && bHit)) return;
    // Each building collider passed through counts (conquest battles have one client).
    if (TownBuildingDamage* building = HostileBuilding(other, team)) building->DealDamage(ad);
    if (!IsHostileUnit(other)) return;
    engine::Entity& unit = other.GetEntity();
    HitEffectAtSelf();
    CheckBuff(&unit);
    // The effect and the buff check above run on every copy; from here on only the owner acts, so
    // bHit stays false on the others.
    if (!OwnedHere()) return;
    bHit = true;
    // In area mode the touched unit gets no request of its own: it is damaged as one of the units
    // the query finds.
    if (isDamageArea) {
        // A unit with several colliders in the area is hit once.
        for (engine::Entity* around : HostileUnitsAround(GetWorld(), GetTransform().Position(), RadiusArea, team)) {
            CheckBuff(around);
            RequestDamage(*around);
        }
    } else {
        RequestDamage(unit);
    }
    if (DeleteWhenHit) RequestRemoval();
}

// ---- what a throw leaves ----

void SkillRemnant::Awake() {
    auto* view = GetComponent<engine::realtime::RoomView>();
    if (view == nullptr || view->ViewId() == 0) return;
    const engine::realtime::RoomValues& data = view->InstantiationData();
    // Exactly one item, and it must hold a string: get_if gives null for any other type, which
    // leads to the error branch.
    const std::string* given = data.size() == 1 ? std::get_if<std::string>(&data[0]) : nullptr;
    if (given == nullptr || (*given != "Player" && *given != "Enemy")) {
        GetWorld().GetLog().Error("remnant '{}' (view {}): its data is not one team; it only waits for its removal",
                                  GetEntity().Name(), view->ViewId());
    } else {
        team = *given;
    }
    // Started with bad data too, so a remnant without a team is still removed after lifeTime.
    StartSequence(RemoveLater());
}

engine::Sequence SkillRemnant::RemoveLater() {
    co_await engine::Seconds{lifeTime};
    // Looked up again after the wait, as the view may have gone or lost its id meanwhile.
    // Ownership is also read at this moment, not in Awake.
    auto* view = GetComponent<engine::realtime::RoomView>();
    if (view != nullptr && view->ViewId() != 0 && view->IsMine()) {
        engine::realtime::RoomClient::Of(GetWorld()).Destroy(view->ViewId());
    }
}
