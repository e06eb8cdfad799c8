/*
 * Sends lightning from a caster to its targets and turns the hits that come back into damage and
 * buffs. The two chain kinds choose their targets in OnStart and make one bolt for each through
 * CreateBounce; every bolt sits on its own carrier object and reports to the skill object's HitObj
 * by name. All copies show bolts and check buffs, but damage is requested on the creator's copy
 * alone. Struck units are remembered in bounceTargets until EndChainLightning takes their markers
 * off. The beam kind shares none of this: it makes one beam under the skill object and has no hit
 * report.
 */
#include "skills/objects/ChainSkills.h"

#include "battle/units/CharacterStats.h"
#include "battle/units/UnitServices.h"
#include "model/state/Helper.h"
#include "platform/anim/SpellEffects.h"
#include "platform/core/Entity.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "skills/objects/LightningBolts.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

// The collider of a hit report: item 0 of its array.
engine::Collider* ReportedCollider(const std::vector<engine::CallObject>& args) {
    if (args.empty()) return nullptr;
    auto* collider = args[0].As<engine::Collider>();
    // A collider whose object is already being removed counts as no hit, so the HitObj methods
    // need no such check of their own.
    return collider != nullptr && !collider->GetEntity().IsDestroyed() ? collider : nullptr;
}

}  // namespace

// ---- what the chain kinds share ----

bool ChainSkillBase::FindCaster() {
    if (!RequireOriginator()) return false;
    originatorPlayerScript = originatorGameObj->GetComponent<CharacterStats>();
    CharacterStats* stats = originatorPlayerScript.Get();
    // A caster without stats still gives true: `player` is then null and CreateBounce gets a null
    // origin.
    player = stats != nullptr ? stats->PosStartSkill_1.Get() : nullptr;
    bounceTargets.clear();
    return true;
}

void ChainSkillBase::CreateBounce(engine::Entity* origin, engine::Entity* target) {
    engine::World& world = GetWorld();
    engine::Entity& carrier = world.CreateEntity("LightningBounce");
    auto& bolt = carrier.AddComponent<LightningBounceN>();
    bolt.IsMine = OwnedHere();
    CharacterStats* stats = OriginatorStats();
    // Without caster stats the bolt takes the team of the skill object itself.
    bolt.PlayerTeam = stats != nullptr ? stats->MyTeam : team;
    // The string must match the name that each kind's Callables adds to its table.
    bolt.SetObjReceiver(&GetEntity(), "HitObj");
    bolt.SetOrigin(origin);
    bolt.SetTarget(target);
    bolt.SetBounceRadius(bounceRadius);
    bolt.SetTimeBetweenBounces(timeBetweenBounces);
    bolt.SetParent(&GetEntity());
    bolt.Init(lightningStrength, lineRendererPrefab.Get(), lightRendererPrefab.Get(), startColour, endColour);
    // The carrier is not a child of the skill object, so it needs this timer of its own to be
    // removed.
    world.Destroy(carrier, BoltLifetime());
    // On the skill object: the chain stops when the skill object goes.
    StartSequence(CheckForNextBounce(engine::Handle<LightningBounceN>(&bolt)));
}

engine::Sequence ChainSkillBase::CheckForNextBounce(engine::Handle<LightningBounceN> bolt) {
    co_await engine::Seconds{timeBetweenBounces};
    // The bolt may be gone by now: with a wait of 0.2 s and a lifetime of 1 s it still jumps, but
    // with a lifetime of 0.1 s the handle is empty and nothing happens.
    if (LightningBounceN* jumping = bolt.Get()) jumping->DoJump();
}

// Keeps duplicates on purpose of the count: a unit added twice has two markers to lose in
// EndChainLightning.
void ChainSkillBase::AddBounceTarget(engine::Entity* bounceTarget) { bounceTargets.emplace_back(bounceTarget); }

void ChainSkillBase::EndChainLightning() {
    engine::World& world = GetWorld();
    // Removed at the end of the frame (this may run while the World removes objects), so the ones
    // already chosen are kept apart.
    std::vector<const engine::LightningTargetHit*> removed;
    for (const auto& struck : bounceTargets) {
        engine::Entity* unit = struck.Get();
        if (unit == nullptr || unit->IsDestroyed()) continue;
        // One marker per strike: another chain's marker on the same unit stays.
        for (auto* marker : unit->GetComponents<engine::LightningTargetHit>()) {
            // A marker chosen earlier in this call can still be listed on its unit. For a unit
            // struck twice, the first pass takes marker A; the second finds A in `removed`, skips
            // it and takes B.
            if (std::find(removed.begin(), removed.end(), marker) != removed.end()) continue;
            removed.push_back(marker);
            world.Destroy(*marker);
            break;
        }
    }
    // With the list empty, a second call does nothing, so OnDestroy may follow an earlier end of
    // the chain.
    bounceTargets.clear();
}

void ChainSkillBase::OnDestroy() { EndChainLightning(); }

// ---- chain lightning ----

const engine::CallTable* ChainLightningMgr::Callables() const {
    static const auto table = engine::CallTable::Of<ChainLightningMgr>().Add("HitObj", &ChainLightningMgr::HitObj);
    return &table;
}

void ChainLightningMgr::OnStart() {
    if (!FindCaster()) return;
    if (!TargetCrow) {
        CreateBounce(player.Get(), destinationGameObj.Get());
        return;
    }
    engine::World& world = GetWorld();
    const glm::vec3 caster = originatorGameObj->GetTransform().Position();
    // The targets are gathered in full before the first bolt is made, so no object is created
    // while the tag lists are being walked.
    std::vector<engine::Entity*> targets;
    for (const std::string& tag : Helper::listTagEnemy(team)) {
        for (engine::Entity* object : world.FindAllWithTag(tag)) {
            const CharacterStats* stats = UnitStats(*object);
            // A hostile tag is not enough here: the object must also have unit stats, and they
            // must name another team.
            if (stats == nullptr || stats->MyTeam == team) continue;
            // The limit is inclusive: a unit at exactly RadiusCrow is still a target.
            if (glm::distance(object->GetTransform().Position(), caster) > RadiusCrow) continue;
            world.GetLog().Info("target  {}", object->Name());
            targets.push_back(object);
        }
    }
    for (engine::Entity* object : targets) CreateBounce(player.Get(), object);
}

void ChainLightningMgr::HitObj(const std::vector<engine::CallObject>& args) {
    engine::Collider* collider = ReportedCollider(args);
    if (collider == nullptr) return;
    engine::Entity& object = collider->GetEntity();
    if (!Helper::CheckTagEnemy(team, object.Tag())) return;
    // Every copy's bolts report; the creator's copy alone asks, once per bolt.
    if (CreatedHere()) {
        RequestDamage(object);
        // The collider may sit on a child of a building. The hostile tag is then checked again on
        // the parent, and the building takes `ad` directly, in addition to the request made for
        // the touched object.
        if (engine::Transform* up = object.GetTransform().Parent()) {
            engine::Entity& owner = up->GetEntity();
            if (!owner.IsDestroyed() && Helper::CheckTagEnemy(team, owner.Tag())) {
                if (auto* building = owner.GetComponent<TownBuildingDamage>()) building->DealDamage(ad);
            }
        }
    }
    // Outside the creator check, so the buff check runs on every copy that gets the report.
    CheckBuff(&object);
}

// ---- the crow's bolts ----

const engine::CallTable* lightningCrow::Callables() const {
    static const auto table = engine::CallTable::Of<lightningCrow>().Add("HitObj", &lightningCrow::HitObj);
    return &table;
}

void lightningCrow::OnStart() {
    if (!FindCaster()) return;
    engine::World& world = GetWorld();
    const glm::vec3 caster = originatorGameObj->GetTransform().Position();
    std::vector<engine::Entity*> targets;
    for (const std::string& tag : Helper::listTagEnemy(team)) {
        for (engine::Entity* object : world.FindAllWithTag(tag)) {
            // Tag and distance decide alone; unlike the chain's search, this one takes objects
            // that have no unit stats.
            if (glm::distance(object->GetTransform().Position(), caster) <= Radius) targets.push_back(object);
        }
    }
    for (engine::Entity* object : targets) CreateBounce(player.Get(), object);
}

void lightningCrow::HitObj(const std::vector<engine::CallObject>& args) {
    engine::Collider* collider = ReportedCollider(args);
    if (collider == nullptr) return;
    engine::Entity& object = collider->GetEntity();
    if (Helper::CheckTagEnemy(team, object.Tag())) {
        if (CreatedHere()) RequestDamage(object);
        CheckBuff(&object);
    }
    // Logged for every live collider reported, hostile or not.
    GetWorld().GetLog().Info("Hit {}", object.Name());
}

// ---- the beam ----

void ManaBurn_Garmon::OnCopied(const engine::CopyMap& map) {
    // The defaulted copy constructor takes both handles over unchanged, so they go through the
    // copy map here.
    player = map.Map(player);
    target = map.Map(target);
}

void ManaBurn_Garmon::OnStart() {
    if (!RequireOriginator()) return;
    originatorPlayerScript = originatorGameObj->GetComponent<CharacterStats>();
    // The origin is the object's own `player` handle, not a point looked up on the caster as
    // FindCaster does.
    CreateBeam(player.Get(), destinationGameObj.Get());
}

void ManaBurn_Garmon::CreateBeam(engine::Entity* origin, engine::Entity* aimed) {
    engine::World& world = GetWorld();
    engine::Entity& carrier = world.CreateEntity("LightningBeam");
    auto& beam = carrier.AddComponent<LightningBeam>();
    beam.SetOrigin(origin);
    beam.SetTarget(aimed);
    beam.SetBounceRadius(0.0f);
    beam.SetTimeBetweenBounces(0.0f);
    beam.SetParent(&GetEntity());
    beam.IsMine = OwnedHere();
    // Unlike a chain bolt's carrier, this one hangs under the skill object, so it follows it and
    // goes with it if that is removed before the two seconds are up.
    carrier.GetTransform().SetParent(&GetTransform());
    beam.Init(lightningStrength, lineRendererPrefab.Get(), lightRendererPrefab.Get(), glowParticlePrefab.Get(),
              startColour, endColour);
    world.Destroy(carrier, kBeamSeconds);
}

void ManaBurn_Garmon::EndChainLightning() {
    engine::Entity* aimed = target.Get();
    if (aimed == nullptr) return;
    // Takes one marker at most, and none when the target carries none.
    if (auto* marker = aimed->GetComponent<engine::LightningTargetHit>()) GetWorld().Destroy(*marker);
}
