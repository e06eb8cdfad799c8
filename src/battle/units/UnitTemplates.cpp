/*
 * Turns the JSON unit table into entities. Register loads the table once and gives the World one
 * builder per unit, which runs later, when the template is built; BuildUnit then makes either a
 * group card's carrier or a full unit. MakeTower works directly on an object it is given and loads
 * the table itself on each call. Units and towers share ControllerOf for the animation and
 * AddAttackParts for the anchors, skills and extra components.
 */
#include "battle/units/UnitTemplates.h"

#include "battle/deploy/GroupCards.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/match/BattleResources.h"
#include "battle/units/AICard.h"
#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "battle/units/NetwotkSync.h"
#include "battle/units/UnitComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/realtime/RoomView.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>

namespace UnitTemplates {
namespace {

using nlohmann::json;

std::optional<json> LoadTable(engine::World& world) {
    auto table = LoadBattleJson(world, Resource, "unit templates");
    // The builders index "units" and "defaults" without testing for them, so a table that lacks
    // either, or has it in the wrong type, is turned away here.
    if (table && (!table->contains("units") || !(*table)["units"].is_array() || !table->contains("defaults") ||
                  !(*table)["defaults"].is_object())) {
        world.GetLog().Error("unit templates: '{}' has no units and defaults", Resource);
        return std::nullopt;
    }
    return table;
}

// A template's value: its own, else the default's, else `fallback`.
template <typename T>
T Value(const json& unit, const json& defaults, const char* key, T fallback) {
    // The first source that has the key decides. A value of the wrong type gives `fallback` and
    // does not go on to the defaults: a unit's SpawnTime of "slow" yields the caller's 2.0 even if
    // the defaults say 3.
    for (const json* source : {&unit, &defaults}) {
        auto it = source->find(key);
        if (it == source->end()) continue;
        try {
            return it->get<T>();
        } catch (const json::exception&) {
            return fallback;
        }
    }
    return fallback;
}

std::vector<std::string> Strings(const json& unit, const json& defaults, const char* key) {
    for (const json* source : {&unit, &defaults}) {
        auto it = source->find(key);
        // Here, unlike in Value, an entry of the wrong type is passed over and the defaults are
        // tried. An empty array of the unit's own still counts, so a unit can use it to switch off
        // a default list.
        if (it == source->end() || !it->is_array()) continue;
        std::vector<std::string> out;
        for (const auto& v : *it) {
            // Elements that are not strings are dropped without a log line.
            if (v.is_string()) out.push_back(v.get<std::string>());
        }
        return out;
    }
    return {};
}

std::shared_ptr<engine::AnimationClip> ClipOf(const json& clips, const std::string& name) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->Name = name;
    auto it = clips.find(name);
    // A name the table does not describe still gives a clip with that name and no events, so the
    // controller never holds a null clip. No event then fires to end an attack or create its
    // object.
    if (it == clips.end() || !it->is_object()) return clip;
    clip->Length = it->value("Length", 1.0f);
    clip->Loop = it->value("Loop", false);
    if (auto events = it->find("Events"); events != it->end() && events->is_array()) {
        for (const auto& e : *events) {
            if (!e.is_object() || !e.contains("Function") || !e["Function"].is_string()) continue;
            engine::AnimationEvent event;
            event.Time = e.value("Time", 0.0f);
            event.Function = e["Function"].get<std::string>();
            if (auto i = e.find("Int"); i != e.end() && i->is_number_integer()) event.Argument = i->get<int>();
            // Read after "Int", so an event that has both carries the text.
            if (auto s = e.find("Text"); s != e.end() && s->is_string()) event.Argument = s->get<std::string>();
            clip->Events.push_back(std::move(event));
        }
    }
    // The table may list events in any order; they are sorted once all are in.
    clip->SortEvents();
    return clip;
}

// The hero model's controller: "AnimType" 0, 1, 3, 4 and 8 pick idle, walk, attack, skill and
// the death state "dead".
std::shared_ptr<const engine::AnimatorController> ControllerOf(const json& clips, const json& unit,
                                                               const json& defaults, int id) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Name = "hero" + std::to_string(id);
    controller->Parameters.push_back({kAnimType, engine::AnimatorParameterType::Int, 0.0f});
    // The hit reaction's flag.
    controller->Parameters.push_back({"Attacked", engine::AnimatorParameterType::Bool, 0.0f});
    // A copy, since the unit's clips are written over the defaults and the table itself is shared.
    // The merge goes kind by kind: defaults of walk "run" and attack "hit" with a unit's attack
    // "slash" give walk "run" and attack "slash".
    json names = json::object();
    if (auto d = defaults.find("clips"); d != defaults.end() && d->is_object()) names = *d;
    if (auto u = unit.find("clips"); u != unit.end() && u->is_object()) {
        for (auto& [kind, clip] : u->items()) names[kind] = clip;
    }
    // Kind is the key in the table's "clips" and Name is the animator state. They differ for
    // attack ("Basic"), skill ("Skill") and death ("dead"), so renaming one must not touch the
    // other.
    struct State {
        const char* Kind;
        const char* Name;
        int AnimType;
    };
    for (const State& s : {State{"idle", "idle", 0}, State{"walk", "walk", 1}, State{"attack", "Basic", 3},
                           State{"skill", "Skill", 4}, State{"death", "dead", kAnimTypeDie}}) {
        // A kind that neither the unit nor the defaults map uses its own name as the clip name, so
        // "idle" looks for a clip called "idle".
        std::string clipName = names.value(s.Kind, std::string(s.Kind));
        controller->States.push_back({s.Name, ClipOf(clips, clipName), 1.0f});
        // Each state gets one transition, taken when kAnimType equals its number: setting 3 leads
        // to "Basic", setting 1 to "walk".
        controller->Transitions.push_back(
            {"", s.Name, {{kAnimType, engine::AnimatorConditionMode::Equals, static_cast<float>(s.AnimType)}},
             std::nullopt, false});
    }
    controller->DefaultState = "idle";
    return controller;
}

engine::Entity& Child(engine::Entity& parent, const char* name) {
    return parent.GetWorld().CreateEntity(name, &parent.GetTransform());
}

// The HP bar with its HP number and flash under "HealthBar", and the level badge, both under the
// HUD holder that also takes the ultimate's icon.
void BuildHud(engine::Entity& root, CharacterStats& stats) {
    engine::Entity& hud = Child(root, "HUD");
    hud.GetTransform().SetLocalPosition(glm::vec3(0.0f, 2.2f, 0.0f));
    engine::Entity& bar = Child(hud, "HealthBar");
    engine::Entity& fill = Child(bar, "barradesaude");
    fill.AddComponent<engine::ui::Image>().SetType(engine::ui::ImageType::Filled);
    engine::Entity& flash = Child(bar, "HPFLash");
    flash.AddComponent<engine::ui::Image>().SetType(engine::ui::ImageType::Filled);
    // The flash starts hidden; the stats get a handle to it below.
    flash.SetActive(false);
    engine::Entity& hp = Child(bar, "hphero");
    hp.AddComponent<engine::ui::Label>();
    engine::Entity& badge = Child(hud, "LvlInit");
    badge.AddComponent<engine::ui::Image>();
    engine::Entity& level = Child(badge, "levelhero");
    level.AddComponent<engine::ui::Label>();
    // One entity serves two fields here, and the badge does so again for LvlInit and bgLvlBase, so
    // a change made through one shows through the other.
    stats.barradesaude = &fill;
    stats.HPImage = &fill;
    stats.HPFLash = &flash;
    stats.hphero = &hp;
    stats.LvlInit = &badge;
    stats.bgLvlBase = &badge;
    stats.levelhero = &level;
}

// What a unit or tower needs to attack: the model's anchors where shots start ("attackPivot") and
// hit ("attackedPivot"), its attack and skill object templates, and the components the table
// names (the action-effect manager that ends each action).
void AddAttackParts(engine::Entity& root, CharacterStats& stats, const json& unit, const json& defaults) {
    Child(root, "attackPivot").GetTransform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.5f));
    Child(root, "attackedPivot").GetTransform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    // The hand that lightning lines leave from, on the models that shoot them.
    auto hand = Value<std::vector<float>>(unit, defaults, "attackPivot1", {});
    // Only a list of exactly three numbers makes this anchor. Most models have none, and a list
    // with a wrong element comes back from Value as the empty fallback.
    if (hand.size() == 3) Child(root, "attackPivot1").GetTransform().SetLocalPosition(glm::vec3(hand[0], hand[1], hand[2]));
    stats.ResourceSkill_1 = Value<std::string>(unit, defaults, "ResourceSkill_1", "");
    stats.ResourceSkill_2 = Value<std::string>(unit, defaults, "ResourceSkill_2", "");
    // The death skill and the skill-preparation effect (a leaping hero's carries the leap) name
    // templates of the skill table.
    engine::Templates& templates = root.GetWorld().GetTemplates();
    stats.hasDieSkill = Value<bool>(unit, defaults, "hasDieSkill", false);
    // An empty name means the unit has no such effect, so nothing is loaded and the handle keeps
    // its default.
    if (std::string die = Value<std::string>(unit, defaults, "DieSkillPrefab", ""); !die.empty()) {
        stats.DieSkillPrefab = templates.Load(die);
    }
    if (std::string effect = Value<std::string>(unit, defaults, "EffectActive", ""); !effect.empty()) {
        stats.EffectActive = templates.Load(effect);
    }
    // Named points of the model (a hero script's spawn points), before the components that use them.
    if (auto points = unit.find("children"); points != unit.end() && points->is_object()) {
        for (const auto& [name, p] : points->items()) {
            if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
                root.GetWorld().GetLog().Warning("unit templates: point '{}' of '{}' is not three numbers", name,
                                                 root.Name());
                continue;
            }
            Child(root, name.c_str()).GetTransform().SetLocalPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
        }
    }
    const UnitComponents& components = UnitComponents::Of(root.GetWorld());
    // The makers get the unit's entry without the defaults merged in. An unknown name is logged by
    // Add and skipped, and the rest of the list is still added.
    for (const std::string& name : Strings(unit, defaults, "components")) components.Add(root, name, unit);
}

// A group card's carrier: its member points, its stats for the card's id, no orders of its own.
void BuildCarrier(engine::Entity& root, const json& unit, const json& group) {
    engine::World& world = root.GetWorld();
    root.AddComponent<engine::realtime::RoomView>();
    root.AddComponent<CharacterStats>().IDHero = unit.value("IDHero", 0);
    auto& carrier = root.AddComponent<spawnCround>();
    carrier.CharacterPath = group.value("member", std::string());
    if (auto points = group.find("points"); points != group.end() && points->is_array()) {
        // The number grows only for points that are kept, so names stay without gaps: of three
        // points with a broken second one, the first and third become "point0" and "point1". Pos
        // keeps the table's order.
        int n = 0;
        for (const auto& p : *points) {
            if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
                world.GetLog().Warning("unit templates: a member point of card {} is not three numbers",
                                       unit.value("IDHero", 0));
                continue;
            }
            const std::string pointName = "point" + std::to_string(n++);
            engine::Entity& point = Child(root, pointName.c_str());
            point.GetTransform().SetLocalPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
            carrier.Pos.emplace_back(&point);
        }
    }
}

void BuildUnit(engine::Entity& root, const json& table, const json& unit) {
    engine::World& world = root.GetWorld();
    const json& defaults = table["defaults"];
    // A group card takes a separate, much smaller build and returns before the tag, animator,
    // collider and attack parts are made.
    if (auto group = unit.find("group"); group != unit.end() && group->is_object()) {
        BuildCarrier(root, unit, *group);
        return;
    }
    // The static empty object lets `clips` be a plain reference in both cases, without copying the
    // table's clips.
    static const json noClips = json::object();
    const json& clips = table.contains("clips") && table["clips"].is_object() ? table["clips"] : noClips;
    const int id = unit.value("IDHero", 0);
    root.SetTag(Value<std::string>(unit, defaults, "tag", ""));
    root.SetLayer(world.Service<engine::PhysicsScene>().Layers().NameToLayer("char"));

    auto& view = root.AddComponent<engine::realtime::RoomView>();
    // These references are used further down, after more components have been added, so they rely
    // on AddComponent leaving earlier components where they are.
    auto& stats = root.AddComponent<CharacterStats>();
    auto& ai = root.AddComponent<AICard>();
    auto& control = root.AddComponent<CharacterControl>();
    auto& sync = root.AddComponent<NetwotkSync>();
    root.AddComponent<SpawnLog>();
    if (Value<bool>(unit, defaults, "minionSpawn", false)) root.AddComponent<minionSpawn>();
    if (Value<bool>(unit, defaults, "FlySpawn", false)) root.AddComponent<FlySpawn>();
    root.AddComponent<engine::audio::AudioSource>();
    auto& collider = root.AddComponent<engine::SphereCollider>();
    collider.Radius = Value<float>(unit, defaults, "ColliderRadius", 0.5f);
    // The centre is raised by the radius, so the sphere stands on the unit's origin: a radius of
    // 0.5 spans heights 0 to 1.
    collider.Center = glm::vec3(0.0f, collider.Radius, 0.0f);
    // NetwotkSync streams one more value for a unit with an agent, so clients with differing
    // tables here would read each other's stream wrongly.
    if (Value<bool>(unit, defaults, "agent", true)) root.AddComponent<engine::NavAgent>();

    // The clips' events call the unit's own components, so the animator sits on the unit's object.
    root.AddComponent<engine::Animator>().SetController(ControllerOf(clips, unit, defaults, id));
    AddAttackParts(root, stats, unit, defaults);

    stats.IDHero = id;
    stats.isMover = Value<bool>(unit, defaults, "isMover", true);
    stats.SpawnTime = Value<float>(unit, defaults, "SpawnTime", 2.0f);
    stats.RadiusSearchEmeny = Value<float>(unit, defaults, "RadiusSearchEmeny", 5.0f);
    stats.TimeLife = Value<float>(unit, defaults, "TimeLife", 0.0f);
    stats.timeDoubleMove = Value<float>(unit, defaults, "timeDoubleMove", 0.0f);
    stats.hasDieAnim = Value<bool>(unit, defaults, "hasDieAnim", false);
    stats.timedReActiveSkill = Value<float>(unit, defaults, "timedReActiveSkill", 0.0f);
    // The table stores these enums as bare numbers, so reordering launchPos or targetDes changes
    // the meaning of existing entries.
    stats.LauchPos1 = static_cast<launchPos>(Value<int>(unit, defaults, "LauchPos1", 0));
    stats.LauchPos2 = static_cast<launchPos>(Value<int>(unit, defaults, "LauchPos2", 0));
    stats.Targetdes2 = static_cast<targetDes>(Value<int>(unit, defaults, "Targetdes2", 0));
    stats.ListTagTarget = Strings(unit, defaults, "ListTagTarget");
    std::string icon = Value<std::string>(unit, defaults, "IconSkill", "");
    // The 4 is the length of "{id}". For id 12 a path such as "icon_{id}" becomes "icon_12"; only
    // the first place is replaced, and a path without it is used as it is, which lets the defaults
    // hold one pattern for all units.
    if (auto at = icon.find("{id}"); at != std::string::npos) icon.replace(at, 4, std::to_string(id));
    if (!icon.empty()) stats.IconSkill = engine::Resources::LoadSprite(world, icon);
    stats.PosStartSkill_1 = &Child(root, "PosStartSkill_1");
    stats.PosStartSkill_1->GetTransform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.5f));
    stats.PosStartSkill_2 = &Child(root, "PosStartSkill_2");
    stats.PosStartSkill_2->GetTransform().SetLocalPosition(glm::vec3(0.0f, 1.5f, 0.5f));
    stats.PosEffectActive = &Child(root, "PosEffectActive");
    if (Value<bool>(unit, defaults, "hud", true)) BuildHud(root, stats);

    ai.isHeroesTower = Value<bool>(unit, defaults, "isHeroesTower", false);
    ai.SpawnSleepEff = Value<bool>(unit, defaults, "SpawnSleepEff", true);
    ai.NotGetRangeBase = Value<bool>(unit, defaults, "NotGetRangeBase", false);
    control.FixPosFromObject = Value<bool>(unit, defaults, "FixPosFromObject", false);
    engine::Entity& buffPos = Child(root, "BuffPos");
    buffPos.GetTransform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    control.BuffPos = &buffPos;

    // Both components are on each full unit, but only those named in "observe" are handed to the
    // view. Other names are passed over silently.
    for (const std::string& name : Strings(unit, defaults, "observe")) {
        if (name == "NetwotkSync") view.Observe(sync);
        if (name == "CharacterStats") view.Observe(stats);
    }
}

}  // namespace

std::vector<int> Register(engine::World& world) {
    auto table = LoadTable(world);
    if (!table) return {};
    // The table moves to shared ownership before the loop because the builders keep references
    // into it and run after this function has returned. Each lambda holds `shared`, which keeps
    // its `unit` alive, and the const type keeps later code from moving the entries.
    auto shared = std::make_shared<const json>(std::move(*table));
    std::vector<int> ids;
    for (const auto& unit : (*shared)["units"]) {
        if (!unit.is_object() || !unit.contains("IDHero") || !unit["IDHero"].is_number_integer()) {
            world.GetLog().Warning("unit templates: an entry without a whole-number IDHero is left out");
            continue;
        }
        const int id = unit["IDHero"].get<int>();
        // The id is listed before the check below, so the result also names units whose template
        // already exists. If two entries share id 7, the first one supplies the template and 7
        // appears twice.
        ids.push_back(id);
        std::string path = UnitResourcePath("p1_hero" + std::to_string(id));
        if (world.GetTemplates().Has(path)) continue;
        world.GetTemplates().Register(path, [shared, &unit](engine::Entity& root) { BuildUnit(root, *shared, unit); });
    }
    return ids;
}

void MakeTower(engine::Entity& object, const std::string& team, int viewId) {
    engine::World& world = object.GetWorld();
    auto& view = object.AddComponent<engine::realtime::RoomView>();
    view.SetSceneViewId(viewId);
    auto& stats = object.AddComponent<CharacterStats>();
    auto& ai = object.AddComponent<AICard>();
    object.AddComponent<CharacterControl>();
    object.AddComponent<SpawnLog>();
    // Team, tag and the stats stream are set before the table is read, so a tower whose table
    // fails to load still has them; it only lacks targets, animation and attack parts.
    stats.MyTeam = team;
    stats.isMover = false;
    ai.isTower = true;
    // Any team other than kTeamPlayer is tagged as the enemy's.
    object.SetTag(team == kTeamPlayer ? "torre_player" : "torre_enemy");
    view.Observe(stats);
    if (auto table = LoadTable(world)) {
        // The table is a local, non-const value, so indexing a missing "towers" adds a null, which
        // the is_object test then turns away.
        const json& towers = (*table)["towers"];
        if (towers.is_object() && towers.contains(team) && towers[team].is_object()) {
            // This entry lives only until the end of the block, unlike a unit's, so a component
            // maker called from AddAttackParts must copy what it wants to keep.
            const json& tower = towers[team];
            static const json noDefaults = json::object();
            // Towers have defaults of their own inside "towers"; the units' defaults are not
            // consulted, and without any the fallbacks in the code apply.
            const json& defaults = towers.contains("defaults") && towers["defaults"].is_object() ? towers["defaults"]
                                                                                                 : noDefaults;
            stats.ListTagTarget = Strings(tower, defaults, "ListTagTarget");
            // A tower attacks as a unit does: its attack clip creates the attack object.
            static const json noClips = json::object();
            const json& clips =
                table->contains("clips") && (*table)["clips"].is_object() ? (*table)["clips"] : noClips;
            // The id only goes into the controller's name, so each tower's controller is called
            // "hero0".
            object.AddComponent<engine::Animator>().SetController(ControllerOf(clips, tower, defaults, 0));
            stats.LauchPos1 = static_cast<launchPos>(Value<int>(tower, defaults, "LauchPos1", 0));
            stats.PosStartSkill_1 = &Child(object, "PosStartSkill_1");
            stats.PosStartSkill_1->GetTransform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.5f));
            AddAttackParts(object, stats, tower, defaults);
        }
    }
}

}  // namespace UnitTemplates
