#include "skills/objects/TimedSkills.h"

#include "battle/match/gerenciar_jogo1.h"
#include "battle/units/CharacterStats.h"
#include "model/state/Helper.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"

#include <algorithm>

// ---- the timed bomb ----

void skillTime::OnStart() {
    match_ = gerenciar_jogo1::GamePlay(GetWorld());
    hadMatch_ = static_cast<bool>(match_);
    if (engine::Entity* caster = originatorGameObj.Get()) originatorPlayerScript = caster->GetComponent<CharacterStats>();
    if (OwnedHere()) StartSequence(DestroyTime(expireTime));
}

void skillTime::OnDestroy() {
    if (DataRead()) Explode();
}

void skillTime::Explode() {
    engine::World& world = GetWorld();
    const glm::vec3 at = GetTransform().Position();
    // Only live units: at a scene's unload the match goes first, on leaving the room goes first.
    const bool live = engine::realtime::RoomClient::Of(world).InRoom() && (!hadMatch_ || match_);
    if (IsCollDestroy && live) {
        // In the copies' own room each request is applied once per client: only the creator asks.
        const bool requests = CreatedHere();
        std::vector<const engine::Entity*> hit;
        for (engine::Collider* collider : world.Service<engine::PhysicsScene>().OverlapSphere(at, kRadius)) {
            if (collider == nullptr || collider->IsDestroyed()) continue;
            engine::Entity& object = collider->GetEntity();
            if (object.IsDestroyed() || &object == &GetEntity()) continue;
            world.GetLog().Info("obj bk bomb {}", object.Name());
            CharacterStats* stats = UnitStats(object);
            if (stats == nullptr || stats->IsDestroyed() || stats->HP <= 0) continue;
            if (!Helper::CheckTagEnemy(team, object.Tag())) continue;
            // A unit with several colliders in the sphere is hit once by this explosion.
            if (std::find(hit.begin(), hit.end(), &object) != hit.end()) continue;
            hit.push_back(&object);
            world.GetLog().Info("obj hit bomb {}", object.Name());
            if (requests) RequestDamage(object);
            CheckBuff(&object);
            if (VangRa) AddKnockBack(object);
        }
    }
    PlaceEffect(EffectDestroy.Get(), at, GetTransform().Rotation());
}

// ---- the group ----

skillGroup::skillGroup(const skillGroup& other)
    : SkillAbilities(other), listPosSkill(other.listPosSkill), PrefabSkill(other.PrefabSkill) {}

void skillGroup::OnCopied(const engine::CopyMap& map) {
    for (auto& point : listPosSkill) point = map.Map(point);
}

void skillGroup::Start() {
    auto* view = GetComponent<engine::realtime::RoomView>();
    if (view == nullptr || !DataRead() || !OwnedHere() || PrefabSkill.empty()) return;
    const engine::realtime::RoomValues data = view->InstantiationData();
    auto& room = engine::realtime::RoomClient::Of(GetWorld());
    for (const auto& point : listPosSkill) {
        if (engine::Transform* at = point.Get()) room.Instantiate(PrefabSkill, at->Position(), at->Rotation(), 0, data);
    }
}

// ---- the buff area ----

void BuffSkill::Update() {
    if (!DataRead() || !BuffToTarget || expended) return;
    engine::Entity* aimed = destinationGameObj.Get();
    if (aimed == nullptr || aimed->IsDestroyed()) return;
    CheckBuff(aimed);
    expended = true;
}

void BuffSkill::OnTriggerEnter(engine::Collider& other) {
    if (!DataRead()) return;
    engine::Entity& unit = other.GetEntity();
    if (UnitStats(unit) == nullptr) return;
    const bool hostile = Helper::CheckTagEnemy(team, unit.Tag());
    if (GayDmg && hostile) {
        // Every copy sees the entry; only the creator's copy asks, so a hit costs its damage once.
        if (CreatedHere()) RequestDamage(unit);
        if (ConvertDmgToHP) CheckBuff(originatorGameObj.Get());
    }
    if (AllyInArea && !hostile) CheckBuff(&unit);
    if (EnemiesInArea && hostile) CheckBuff(&unit);
}
