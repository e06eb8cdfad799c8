/*
 * Turns the skill table, a JSON resource, into templates that the world can build objects from.
 * Register loads the table and handles three sections: effects, action-effect sets for units, and
 * skills. For a skill, the item's kind picks a builder from Kinds; BuildSkill then adds the
 * network view, the trigger, the kind's component and an optional spread. Builders read plain
 * values through helpers that fall back to what the component already holds, so a missing key
 * generally means the class default.
 */
#include "skills/objects/SkillTemplates.h"

#include "battle/units/UnitComponents.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/realtime/RoomView.h"
#include "skills/TemplateTable.h"
#include "skills/effects/ActionEffectManager.h"
#include "skills/objects/ChainSkills.h"
#include "skills/objects/FlyingSkills.h"
#include "skills/objects/MovementSkills.h"
#include "skills/objects/SkillInFloor.h"
#include "skills/objects/SpawnWave.h"
#include "skills/objects/TimedSkills.h"
#include "skills/projectiles/ShotTemplates.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>

namespace SkillTemplates {
namespace {

using nlohmann::json;

// Names inside the table carry no prefix. An effect written as "Boom" is looked up as
// "Effects/Boom", and registration is given the same constants, so the two sides stay in step.
constexpr std::string_view kSkillPrefix = "Bullet/";
constexpr std::string_view kEffectPrefix = "Effects/";

using template_table::Get;

// `out` is written only after all three elements prove to be numbers. [1, 2] and [1, 2, "x"] both
// return false and leave the caller's value as it was, so a caller may ignore the result and keep
// its default.
bool Vec3(const json& item, const char* key, glm::vec3& out) {
    auto it = item.find(key);
    if (it == item.end() || !it->is_array() || it->size() != 3) return false;
    for (const auto& v : *it) {
        if (!v.is_number()) return false;
    }
    out = glm::vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
    return true;
}

template <typename T>
void Read(const json& item, const char* key, T& field) {
    // The field's present value doubles as the fallback, so a default is stated once, in the
    // component's class, and an absent key does not reset it.
    field = Get<T>(item, key, field);
}

engine::Entity* Effect(engine::World& world, const json& item, const char* key) {
    // Without a name the template store is not asked and the caller gets null, which PlaceEffect
    // accepts as no effect.
    std::string name = Get<std::string>(item, key, "");
    return name.empty() ? nullptr : world.GetTemplates().Load(std::string(kEffectPrefix) + name);
}

// A trigger of the item's "sphere" (a radius) or "box" (three sizes) on `object`, with the
// kinematic body that lets it meet units (they carry none). False when the item names neither.
bool AddTrigger(engine::Entity& object, const json& item) {
    glm::vec3 size(0.0f);
    // A numeric sphere wins when an item names both shapes; a sphere that is not a number falls
    // through to the box.
    if (auto r = item.find("sphere"); r != item.end() && r->is_number()) {
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        sphere.Radius = r->get<float>();
        sphere.IsTrigger = true;
    } else if (Vec3(item, "box", size)) {
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.Size = size;
        box.IsTrigger = true;
    } else {
        return false;
    }
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.IsKinematic = true;
    body.UseGravity = false;
    return true;
}

void ReadBase(SkillAbilities& skill, const json& item) {
    engine::World& world = skill.GetWorld();
    Read(item, "expireTime", skill.expireTime);
    Read(item, "ShakeCameraTime", skill.ShakeCameraTime);
    Read(item, "ShakeCameraAmount", skill.ShakeCameraAmount);
    Read(item, "bShowDmg", skill.bShowDmg);
    // Effect links are assigned outright, unlike the values around them: a missing key sets null
    // instead of keeping what the field held.
    skill.explotionObj = Effect(world, item, "explotionObj");
    auto buff = item.find("buffDebuff");
    if (buff == item.end() || !buff->is_object()) return;
    BuffDebuff& b = skill.buffDebuff;
    Read(*buff, "isBuff", b.isBuff);
    Read(*buff, "BuffTime", b.BuffTime);
    Read(*buff, "BuffValue", b.BuffValue);
    b.BuffPrefab = Effect(world, *buff, "BuffPrefab");
    Read(*buff, "isStun", b.isStun);
    Read(*buff, "StunTime", b.StunTime);
    b.StunPrefab = Effect(world, *buff, "StunPrefab");
    Read(*buff, "isSlow", b.isSlow);
    Read(*buff, "SlowTime", b.SlowTime);
    Read(*buff, "SlowValue", b.SlowValue);
    b.SlowPrefab = Effect(world, *buff, "SlowPrefab");
    Read(*buff, "isDot", b.isDot);
    Read(*buff, "DotTime", b.DotTime);
    Read(*buff, "DotValue", b.DotValue);
    b.DotPrefab = Effect(world, *buff, "DotPrefab");
}

void BuildFloor(engine::Entity& root, const json& item) {
    engine::World& world = root.GetWorld();
    auto& skill = root.AddComponent<Skill_in_floor>();
    ReadBase(skill, item);
    Read(item, "TimeWaitCollision", skill.TimeWaitCollision);
    Read(item, "StartColl", skill.StartColl);
    Read(item, "collisionTime", skill.collisionTime);
    Read(item, "VangRa", skill.VangRa);
    Read(item, "attachOnwer", skill.attachOnwer);
    Read(item, "OnlyOneTarget", skill.OnlyOneTarget);
    Read(item, "DestroywhenHit", skill.DestroywhenHit);
    Read(item, "bshowHItEnemy", skill.bshowHItEnemy);
    Read(item, "bLookAkTarget", skill.bLookAkTarget);
    // Delayed colliders are off from the start, before the first physics step can meet them.
    if (skill.TimeWaitCollision != 0.0f) {
        for (auto* c : root.GetComponents<engine::Collider>()) c->SetEnabled(false);
    }
    // Triggers spread over children are relayed to the root, which then carries none of its own
    // (an entry into it would count twice).
    auto parts = item.find("parts");
    if (parts == item.end() || !parts->is_array()) return;
    root.AddComponent<ColliderListener>();
    int n = 0;
    for (const auto& part : *parts) {
        if (!part.is_object()) continue;
        // The counter goes up for named parts too, because the fallback name is built before Get
        // looks at the item. A part named "edge" followed by a nameless one gives "edge" and
        // "part1".
        engine::Entity& child = world.CreateEntity(Get<std::string>(part, "name", "part" + std::to_string(n++)),
                                                   &root.GetTransform());
        glm::vec3 at(0.0f);
        if (Vec3(part, "pos", at)) child.GetTransform().SetLocalPosition(at);
        // A part without a shape stays as an empty child. Where there is a trigger the bridge is
        // needed, since ColliderListener passes over a child collider without one and its entries
        // would go unheard.
        if (AddTrigger(child, part)) child.AddComponent<ColliderBridge>();
    }
}

void BuildWave(engine::Entity& root, const json& item) {
    auto& wave = root.AddComponent<SpawnWave>();
    ReadBase(wave, item);
    Read(item, "TimeWaitCollision", wave.TimeWaitCollision);
    Read(item, "CollsionTime", wave.CollsionTime);
    wave.spellShardPrefab = Effect(root.GetWorld(), item, "spellShardPrefab");
    Read(item, "delayBetweenShards", wave.delayBetweenShards);
    Read(item, "delayBetweenWaves", wave.delayBetweenWaves);
    Read(item, "numberOfWaves", wave.numberOfWaves);
    Read(item, "numberOfShards", wave.numberOfShards);
    Read(item, "aoeRadius", wave.aoeRadius);
    Read(item, "startHeight", wave.startHeight);
    Read(item, "randomiseShardPosition", wave.randomiseShardPosition);
    Read(item, "randomiseShardHeight", wave.randomiseShardHeight);
    Read(item, "randomiseDelayBetweenShards", wave.randomiseDelayBetweenShards);
    Read(item, "waveDuration", wave.waveDuration);
    // The result is not used: a missing or malformed triple leaves the modifier at its default.
    Vec3(item, "positionModifier", wave.positionModifier);
    Vec3(item, "rotationModifier", wave.rotationModifier);
    Read(item, "minRandomShardHeight", wave.minRandomShardHeight);
    Read(item, "maxRandomShardHeight", wave.maxRandomShardHeight);
    // Its triggers wake with the object but judge nothing until the delay has passed.
    for (auto* c : root.GetComponents<engine::Collider>()) c->SetEnabled(false);
}

void BuildDash(engine::Entity& root, const json& item) {
    auto& dash = root.AddComponent<MovePushFront>();
    ReadBase(dash, item);
    Read(item, "bshowHItEnemy", dash.bshowHItEnemy);
}

void BuildTimed(engine::Entity& root, const json& item) {
    auto& bomb = root.AddComponent<skillTime>();
    ReadBase(bomb, item);
    Read(item, "IsCollDestroy", bomb.IsCollDestroy);
    Read(item, "VangRa", bomb.VangRa);
    bomb.EffectDestroy = Effect(root.GetWorld(), item, "EffectDestroy");
}

void BuildGroup(engine::Entity& root, const json& item) {
    engine::World& world = root.GetWorld();
    auto& group = root.AddComponent<skillGroup>();
    ReadBase(group, item);
    std::string prefab = Get<std::string>(item, "PrefabSkill", "");
    // The skill is kept as a full template name and not loaded here. An empty name stays empty
    // rather than becoming the bare prefix, so it can still be told apart from a real one.
    group.PrefabSkill = prefab.empty() ? std::string() : std::string(kSkillPrefix) + prefab;
    auto points = item.find("points");
    if (points == item.end() || !points->is_array()) return;
    int n = 0;
    for (const auto& p : *points) {
        // Vec3 looks a value up by key, so the bare array is wrapped in a one-key object to reuse
        // its checks.
        json holder = {{"at", p}};
        glm::vec3 at(0.0f);
        if (!Vec3(holder, "at", at)) {
            world.GetLog().Warning("skill templates: a point of '{}' is not three numbers", root.Name());
            continue;
        }
        // Here the number goes up only for points that pass. With [1, 0, 0], "x" and [2, 0, 0] the
        // children are posSkill0 and posSkill1, and the middle one is logged and dropped.
        engine::Entity& point = world.CreateEntity("posSkill" + std::to_string(n++), &root.GetTransform());
        point.GetTransform().SetLocalPosition(at);
        group.listPosSkill.emplace_back(&point.GetTransform());
    }
}

void BuildBuff(engine::Entity& root, const json& item) {
    auto& buff = root.AddComponent<BuffSkill>();
    ReadBase(buff, item);
    Read(item, "BuffToTarget", buff.BuffToTarget);
    Read(item, "AllyInArea", buff.AllyInArea);
    Read(item, "EnemiesInArea", buff.EnemiesInArea);
    Read(item, "GayDmg", buff.GayDmg);
    Read(item, "ConvertDmgToHP", buff.ConvertDmgToHP);
}

bool Colour(const json& item, const char* key, glm::vec4& out) {
    auto it = item.find(key);
    if (it == item.end() || !it->is_array() || it->size() != 4) return false;
    for (const auto& v : *it) {
        if (!v.is_number()) return false;
    }
    out = glm::vec4((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>());
    return true;
}

// A child of the skill object at the item's local "pos" under `key`, or null when the item has none.
engine::Entity* PointChild(engine::Entity& root, const json& item, const char* key, const std::string& name) {
    // A missing position means null and no child, so a point at the root's own place must be
    // written out as [0, 0, 0].
    glm::vec3 at(0.0f);
    if (!Vec3(item, key, at)) return nullptr;
    engine::Entity& child = root.GetWorld().CreateEntity(name, &root.GetTransform());
    child.GetTransform().SetLocalPosition(at);
    return &child;
}

void BuildThrow(engine::Entity& root, const json& item) {
    auto& thrown = root.AddComponent<ProjectTile>();
    ReadBase(thrown, item);
    Read(item, "firingAngle", thrown.firingAngle);
    Read(item, "gravity", thrown.gravity);
    Read(item, "radiusHit", thrown.radiusHit);
    Read(item, "bCheckColHero", thrown.bCheckColHero);
    std::string spawn = Get<std::string>(item, "PathCardSpawn", "");
    thrown.PathCardSpawn = spawn.empty() ? std::string() : std::string(kSkillPrefix) + spawn;
    // The follower trails the throw with a particle trail of its own.
    if (engine::Entity* follower = PointChild(root, item, "ObjLookAt", "ObjLookAt")) {
        follower->AddComponent<engine::ParticleSystem>();
        thrown.ObjLookAt = &follower->GetTransform();
    }
}

void BuildMissile(engine::Entity& root, const json& item) {
    auto& missile = root.AddComponent<Missile>();
    ReadBase(missile, item);
    Read(item, "Speed", missile.Speed);
    Read(item, "DeleteWhenHit", missile.DeleteWhenHit);
    Read(item, "MoveY", missile.MoveY);
    Read(item, "LookTarget", missile.LookTarget);
    Read(item, "isDamageArea", missile.isDamageArea);
    Read(item, "RadiusArea", missile.RadiusArea);
    // Its body carries it: moved by its velocity, not by game code, and without gravity.
    if (auto* body = root.GetComponent<engine::Rigidbody>()) body->IsKinematic = false;
}

void BuildRemnant(engine::Entity& root, const json& item) {
    // This kind skips ReadBase, so shared keys such as expireTime or buffDebuff have no effect in
    // its items.
    Read(item, "lifeTime", root.AddComponent<SkillRemnant>().lifeTime);
}

// Asks of Chain just GetWorld and the five bolt fields, which lets the chain kinds and
// ManaBurn_Garmon share it without a common parameter type.
template <typename Chain>
void ReadBolts(Chain& chain, const json& item) {
    engine::World& world = chain.GetWorld();
    chain.lineRendererPrefab = Effect(world, item, "lineRendererPrefab");
    chain.lightRendererPrefab = Effect(world, item, "lightRendererPrefab");
    Read(item, "lightningStrength", chain.lightningStrength);
    Colour(item, "startColour", chain.startColour);
    Colour(item, "endColour", chain.endColour);
}

void ReadChain(ChainSkillBase& chain, const json& item) {
    ReadBase(chain, item);
    ReadBolts(chain, item);
    Read(item, "timeBetweenBounces", chain.timeBetweenBounces);
    Read(item, "bounceRadius", chain.bounceRadius);
}

void BuildChain(engine::Entity& root, const json& item) {
    auto& chain = root.AddComponent<ChainLightningMgr>();
    ReadChain(chain, item);
    Read(item, "TargetCrow", chain.TargetCrow);
    Read(item, "RadiusCrow", chain.RadiusCrow);
    Read(item, "timeDestroyLight", chain.timeDestroyLight);
}

void BuildCrow(engine::Entity& root, const json& item) {
    auto& crow = root.AddComponent<lightningCrow>();
    ReadChain(crow, item);
    Read(item, "Radius", crow.Radius);
}

void BuildBeam(engine::Entity& root, const json& item) {
    auto& beam = root.AddComponent<ManaBurn_Garmon>();
    ReadBase(beam, item);
    ReadBolts(beam, item);
    beam.glowParticlePrefab = Effect(root.GetWorld(), item, "glowParticlePrefab");
    beam.player = PointChild(root, item, "player", "player");
}

// For kinds whose items have no keys beyond the shared ones; ReadBase takes the new component
// through its SkillAbilities base.
template <typename Kind>
void BuildPlain(engine::Entity& root, const json& item) {
    ReadBase(root.AddComponent<Kind>(), item);
}

using KindBuilder = void (*)(engine::Entity&, const json&);

// A skill object: its network identity, the root's own trigger (first, so that the kind sees its
// collider), then the kind, and the spread spawner when the item has one.
template <KindBuilder Kind>
void BuildSkill(engine::Entity& root, const json& item) {
    root.AddComponent<engine::realtime::RoomView>();
    // The result is ignored, as a skill may have no trigger of its own. The call must precede the
    // kind: BuildFloor and BuildWave switch off the root colliders they find and BuildMissile
    // looks for the body, so a trigger added later would stay on and a missile would keep a
    // kinematic body.
    AddTrigger(root, item);
    Kind(root, item);
    if (auto nway = item.find("nway"); nway != item.end() && nway->is_object()) ShotTemplates::AddSpread(root, *nway);
}

// Maps an item's kind to its builder. The table is built on the first call and shared afterwards.
// Each value is a plain function pointer, BuildSkill instantiated for one kind, so a new kind
// needs an entry here besides its builder; std::less<> allows lookup by string views without a
// temporary string.
const std::map<std::string, KindBuilder, std::less<>>& Kinds() {
    static const std::map<std::string, KindBuilder, std::less<>> kinds = {
        {"SkillParent", &BuildSkill<&BuildPlain<SkillParent>>},
        {"Skill_in_floor", &BuildSkill<&BuildFloor>},
        {"SpawnWave", &BuildSkill<&BuildWave>},
        {"MovePushFront", &BuildSkill<&BuildDash>},
        {"skillHoandoi", &BuildSkill<&BuildPlain<skillHoandoi>>},
        {"skillTime", &BuildSkill<&BuildTimed>},
        {"skillGroup", &BuildSkill<&BuildGroup>},
        {"BuffSkill", &BuildSkill<&BuildBuff>},
        {"ProjectTile", &BuildSkill<&BuildThrow>},
        {"Missile", &BuildSkill<&BuildMissile>},
        {"SkillRemnant", &BuildSkill<&BuildRemnant>},
        {"ChainLightningMgr", &BuildSkill<&BuildChain>},
        {"lightningCrow", &BuildSkill<&BuildCrow>},
        {"ManaBurn_Garmon", &BuildSkill<&BuildBeam>},
    };
    return kinds;
}

// An effect: one non-looping particle system, and a leap when the item says so.
void BuildEffect(engine::Entity& root, const json& item) {
    // The particle system goes on a child, not on the root, which is where the leap component is
    // added.
    auto& system = root.GetWorld().CreateEntity("particles", &root.GetTransform()).AddComponent<engine::ParticleSystem>();
    system.Loop = false;
    Read(item, "Duration", system.Duration);
    Read(item, "StartLifetime", system.StartLifetime);
    // A missing kind reads as an empty string, so a plain effect ends here with its particles.
    if (Get<std::string>(item, "kind", "") != "MoveHeroSkill") return;
    auto& leap = root.AddComponent<MoveHeroSkill>();
    Read(item, "firingAngle", leap.firingAngle);
    Read(item, "gravity", leap.gravity);
}

// An action-effect set: the manager of `copy` and a hidden effect object per entry of each list.
template <int Copy>
void BuildActionEffects(engine::Entity& unit, const json& set) {
    engine::World& world = unit.GetWorld();
    auto& manager = unit.AddComponent<ActionEffectManagerOf<Copy>>();
    Read(set, "isFar", manager.isFar);
    using Manager = ActionEffectManagerOf<Copy>;
    // Pairs each JSON key with a pointer to the manager's list for it, so one loop fills all four.
    // Two entries under "Magic" become two hidden children, both in MagicEffect, in table order.
    const std::pair<const char*, typename Manager::EffectList Manager::*> lists[] = {
        {"Ultimate", &Manager::UltimateEffect},
        {"Magic", &Manager::MagicEffect},
        {"Attack", &Manager::AttackEffect},
        {"Magic2", &Manager::Magic2Effect}};
    for (const auto& [action, member] : lists) {
        auto entries = set.find(action);
        if (entries == set.end() || !entries->is_array()) continue;
        for (const auto& entry : *entries) {
            if (!entry.is_object()) continue;
            // Nameless entries take the action's name, so several under one action share it; the
            // list filled below refers to the components themselves, not to names.
            engine::Entity& object = world.CreateEntity(Get<std::string>(entry, "name", action), &unit.GetTransform());
            auto& system = world.CreateEntity("particles", &object.GetTransform()).AddComponent<engine::ParticleSystem>();
            system.Loop = false;
            Read(entry, "Duration", system.Duration);
            Read(entry, "StartLifetime", system.StartLifetime);
            auto& effect = object.AddComponent<typename Manager::Effect>();
            Read(entry, "reallyLifeTime", effect.reallyLifeTime);
            // Switched off last, after its components are in place, so attaching a set to a unit
            // shows nothing by itself.
            object.SetActive(false);
            (manager.*member).emplace_back(&effect);
        }
    }
}

}  // namespace

// Only the skills pass feeds the returned list; when the table cannot be loaded the list is empty
// and nothing is registered.
std::vector<std::string> Register(engine::World& world) {
    auto table = template_table::Load(world, Resource, "skill templates", "skills");
    if (!table) return {};
    template_table::RegisterEach(world, table, "effects", kEffectPrefix,
                                 [](const std::string&, const json& item) -> template_table::ItemBuilder {
                                     return item.is_object() ? &BuildEffect : nullptr;
                                 });
    if (auto sets = table->find("actionEffects"); sets != table->end() && sets->is_object()) {
        UnitComponents& components = UnitComponents::Of(world);
        for (const auto& [name, set] : sets->items()) {
            if (!set.is_object()) continue;
            // `entry` is a raw pointer into the loaded JSON and outlives this loop inside the
            // registered builder, so the lambdas capture `table` beside it; without that capture
            // the pointer could be left dangling.
            const json* entry = &set;
            // Just the value 4 selects the other manager type; a missing value counts as 1, and a
            // value such as 2 also ends in copy 1.
            if (Get<int>(set, "manager", 1) == 4) {
                components.Register(name, [table, entry](engine::Entity& unit) { BuildActionEffects<4>(unit, *entry); });
            } else {
                components.Register(name, [table, entry](engine::Entity& unit) { BuildActionEffects<1>(unit, *entry); });
            }
        }
    }
    return template_table::RegisterEach(world, table, "skills", kSkillPrefix,
                                        template_table::ByKind(world, "skill templates", Kinds()));
}

}  // namespace SkillTemplates
