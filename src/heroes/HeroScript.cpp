/*
 * Turns the events of a hero's animation clips into damage figures, networked shots, local effects
 * and volleys, driven by constant table entries instead of a class per hero. Make binds a unit to
 * its entry, loads the templates its values name and notes volleys whose template is of the wrong
 * kind. For each event preAction picks an action by name, and Fire runs its steps in a fixed
 * order, with Shoot for the networked part and RunLocal for the rest. A missing point, target or
 * template is thrown as MissingObject and caught in preAction, so it ends one event and not the
 * script.
 */
#include "heroes/HeroScript.h"

#include "heroes/HeroVolleys.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/units/AICard.h"
#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "battle/units/UnitContext.h"
#include "battle/units/UnitMath.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "skills/MissingObject.h"
#include "skills/objects/MovementSkills.h"
#include "skills/projectiles/MathUtil.h"
#include "skills/ui/controlindector.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>

namespace hero {
namespace {

// The four-action template: every action a networked shot from the owning client at the target,
// the ultimate from the child "posAtt" with or without a target.
constexpr Entry Template(std::string_view script) {
    Entry e;
    e.script = script;
    e.attack = Shot(Rule::Full, Slot::Attack);
    e.magic = Shot(Rule::OneHalf, Slot::Magic);
    e.magic2 = Shot(Rule::Float120Trunc, Slot::Magic2);
    e.ultimate = Shot(Rule::UltimateInt, Slot::Ultimate);
    // Both the aim sent with the shot and the place it is made. Without a child "posAtt" PointOf
    // throws and the ultimate makes nothing.
    e.ultimate.aim = e.ultimate.spawn = Point::PosAtt;
    e.ultimate.name = TargetName::TargetOrNoTarget;
    return e;
}

// Fires from the model's pivot, the second template against flyers; the ultimate at the skill point.
constexpr Entry PivotHero(std::string_view script) {
    return With(Template(script), [](Entry& e) {
        e.attack.flySlot = Slot::Attack1;
        e.attack.spawn = Point::AttackPivot;
        // Copies the whole basic attack, so magic takes over its slot, pivot and flyer slot and
        // differs by its damage rule alone: a Magic event here shoots attackBullet, not
        // magicBullet.
        e.magic = e.attack;
        e.magic.rule = Rule::OneHalf;
        e.ultimate.aim = Point::SkillPoint;
        e.ultimate.spawn = Point::PosUltimatekTrans;
    });
}

// Every event carries a number; the ultimate shoots `ultimateBullet` on `number`, else `otherwise`.
constexpr Entry Numbered(Entry e, Slot otherwise, int number) {
    e.numbered = true;
    // Heroes1004 passes Slot::Attack and 4: "Ultimate|4" shoots ultimateBullet, while "Ultimate|2"
    // shoots attackBullet.
    e.ultimate.slot = otherwise;
    e.ultimate.number = number;
    e.ultimate.numberSlot = Slot::Ultimate;
    return e;
}

// Only the basic attack, in a room; nothing else.
constexpr Entry SingleAttack(std::string_view script, Point spawn) {
    Entry e;
    e.script = script;
    e.attack = Shot(Rule::Full, Slot::Attack);
    e.attack.gate = Gate::RoomAndOwner;
    e.attack.spawn = spawn;
    // Lets the clips call ActionStart and ActionDone too, through the larger table in Callables.
    e.actionEvents = true;
    return e;
}

// Find compares script names exactly, case included, so the spellings here are keys: changing one
// cuts off the units that use it. The entries have static storage, and scripts keep pointers to
// them.
constexpr std::array kEntries = {
    Template("Heroes53"),
    Template("heroes58"),
    With(Template("heroes57"), [](Entry& e) { e.magic2.name = TargetName::TargetOrNoTarget; }),
    With(Template("heroes54"),
         [](Entry& e) {
             // The shot starts at the hero and names the hero itself, so no target is needed. The
             // aim is still Template's "posAtt", so that child is.
             e.ultimate.spawn = Point::OwnPosition;
             e.ultimate.name = TargetName::Own;
         }),
    With(Template("heroes55"), [](Entry& e) { e.ultimate.aim = e.ultimate.spawn = Point::SkillPoint; }),
    With(Template("heroes59"), [](Entry& e) { e.ultimate.aim = e.ultimate.spawn = Point::OwnPosition; }),
    With(Template("Heroes52"),
         [](Entry& e) {
             e.magic.rule = Rule::Full;
             e.ultimate.aim = e.ultimate.spawn = Point::OwnPosition;
         }),
    With(Template("heroes1002"),
         [](Entry& e) {
             e.magic.aim = e.magic.spawn = Point::PosMagicTrans;
             e.ultimate.name = TargetName::NoTarget;
         }),
    With(Template("heroes9"),
         [](Entry& e) {
             // Fire then leaves finalAd at the unit's base damage and puts the computed figure
             // into the shot alone.
             e.localDamage = true;
             for (Action* a : {&e.attack, &e.magic, &e.magic2, &e.ultimate}) {
                 a->gate = Gate::RoomAndOwner;
                 // Makes a live target a condition of all four actions: Shoot throws without one,
                 // where Template's ultimate would send "NoTarget".
                 a->name = TargetName::Target;
             }
             e.magic.rule = Rule::Float120Trunc;
             e.magic2.rule = Rule::Int120;
             e.magic2.aim = e.magic2.spawn = Point::OwnPosition;
             e.ultimate.rule = Rule::UltimateFloat;
             e.ultimate.aim = Point::TargetPosition;
             e.ultimate.spawn = Point::OwnPosition;
         }),
    PivotHero("Heroes1003"),
    // The ultimate wants a live target; its number picks the ultimate's template or the attack's.
    With(Numbered(PivotHero("Heroes1004"), Slot::Attack, 4), [](Entry& e) { e.ultimate.name = TargetName::Target; }),
    With(Numbered(Template("Heroes1005"), Slot::Magic, 3),
         [](Entry& e) { e.ultimate.aim = e.ultimate.spawn = Point::PosUltimatekTrans; }),
    SingleAttack("Hereoes51", Point::OwnPosition),
    SingleAttack("heroes60", Point::AttackPivot),
};

// Token 1 of a numbered event, when the whole token is a decimal number.
std::optional<int> NumberOf(std::string_view text) {
    // "Ultimate|4" and "Ultimate|4|x" give 4, while "Ultimate", "Ultimate|" and "Ultimate|4a" give
    // nothing.
    const auto bar = text.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    std::string_view token = text.substr(bar + 1);
    token = token.substr(0, token.find('|'));
    int value = 0;
    const char* end = token.data() + token.size();
    auto [at, error] = std::from_chars(token.data(), end, value);
    // from_chars stops at the first character that is not a digit without reporting an error, so
    // the test against `end` is what rejects "4a". A number too large for int sets `error`.
    if (token.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

// A linear search in the order of AllEntries: should two entries share a name, the one from
// kEntries wins, then the volley entries, then the families. An unknown name gives null.
const Entry* Find(std::string_view script) {
    for (const Entry* e : AllEntries()) {
        if (e->script == script) return e;
    }
    return nullptr;
}

std::vector<const Entry*> AllEntries() {
    std::vector<const Entry*> all;
    for (const Entry& e : kEntries) all.push_back(&e);
    for (const Entry& e : VolleyEntries()) all.push_back(&e);
    for (const Entry& e : FamilyEntries()) all.push_back(&e);
    return all;
}

// D is the unit's damage and P a percentage that the two Ultimate rules read. Results are cut
// toward zero: D = 33 gives 49 by OneHalf, 16 by Half and 39 by all three 120 rules; with P = 250
// both Ultimate rules give 82. The variants part ways at large D, where float rounding and the
// 32-bit product matter, so they can't be merged.
std::int32_t Damage(Rule rule, std::int32_t D, std::int32_t P) {
    using unit_math::TruncToInt;
    using unit_math::WrapMul;
    switch (rule) {
        // Fire does not ask for None: it then uses finalAd as it stands.
        case Rule::None:
        case Rule::Full: return D;
        case Rule::OneHalf: return WrapMul(D, 150) / 100;
        case Rule::Float120Trunc: return TruncToInt(static_cast<float>(D) * 120.0f) / 100;
        case Rule::Float120: return TruncToInt(static_cast<float>(D) * 120.0f / 100.0f);
        case Rule::Int120: return WrapMul(D, 120) / 100;
        case Rule::Half: return D / 2;
        case Rule::UltimateInt: return WrapMul(D, P) / 100;
        case Rule::UltimateFloat: return TruncToInt(static_cast<float>(D) * static_cast<float>(P) / 100.0f);
    }
    return D;
}

}  // namespace hero

namespace {

using hero::Gate;
using hero::Point;
using hero::Slot;
using hero::TargetName;

// The limit is inclusive: Make takes 100, while 101 is logged and leaves the field as it was.
constexpr std::int64_t kMostVolleyShots = 100;

// Parallel to TemplateFields: the name at an index belongs to the field at the same index there,
// and IsEffectField counts on damageEffect1 to damageEffect4 standing at 5 to 8. Change all three
// together.
constexpr std::string_view kTemplateFields[] = {"attackBullet",   "attackBullet1", "magicBullet",   "magic2Bullet",
                                                "ultimateBullet", "damageEffect1", "damageEffect2", "damageEffect3",
                                                "damageEffect4",  "rbullet"};

// Make fills the fields through this list and OnCopied remaps them through it, so a template field
// left out would be neither loaded nor remapped.
std::array<HeroScript::ObjectRef*, 10> TemplateFields(HeroScript& s) {
    return {&s.attackBullet,   &s.attackBullet1, &s.magicBullet,   &s.magic2Bullet,  &s.ultimateBullet,
            &s.damageEffect1, &s.damageEffect2, &s.damageEffect3, &s.damageEffect4, &s.rbullet};
}

// Effects live under "Effects/" whatever the script's shot folder.
bool IsEffectField(std::size_t i) { return i >= 5 && i <= 8; }

}  // namespace

// Adds the script to `unit` and fills it from the "hero" object of `values`. A value of the wrong
// type or range is logged and skipped, so a damaged row gives a hero that lacks some shots, not a
// failed unit. `entry` is kept by pointer and must outlive the script.
HeroScript& HeroScript::Make(engine::Entity& unit, const hero::Entry& entry, const nlohmann::json& values) {
    engine::World& world = unit.GetWorld();
    auto& script = unit.AddComponent<HeroScript>();
    script.entry_ = &entry;
    script.name_ = std::string(entry.script);
    // Takes the place of a "hero" value that is absent or not an object, so the loops below still
    // run and simply find nothing. It is static because `shots` is a reference.
    static const nlohmann::json none = nlohmann::json::object();
    auto found = values.is_object() ? values.find("hero") : values.end();
    const nlohmann::json& shots = found != values.end() && found->is_object() ? *found : none;
    auto fields = TemplateFields(script);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto it = shots.find(kTemplateFields[i]);
        if (it == shots.end()) continue;
        if (!it->is_string()) {
            world.GetLog().Warning("{} of '{}': '{}' is not a template name", entry.script, unit.Name(),
                                   kTemplateFields[i]);
            continue;
        }
        // No separator is added, so the entry's folder must end with its own slash.
        const std::string folder = IsEffectField(i) ? std::string("Effects/") : std::string(entry.folder);
        *fields[i] = world.GetTemplates().Load(folder + it->get<std::string>());
    }
    // An absent count keeps the field's default. A value written as 3.0 is refused as well, since
    // it is not a JSON integer.
    for (auto [field, name] : {std::pair{&script.numBulletUltimate, "numBulletUltimate"},
                               std::pair{&script.numSkill, "numSkill"}}) {
        auto it = shots.find(name);
        if (it == shots.end()) continue;
        // A volley makes one object a shot: editor data keeps the count modest.
        if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > kMostVolleyShots) {
            world.GetLog().Warning("{} of '{}': '{}' is not a shot count from 0 to {}", entry.script, unit.Name(), name,
                                   kMostVolleyShots);
            continue;
        }
        *field = it->get<std::int32_t>();
    }
    // The spawn transforms and the ultimate's effect object are points of the model, named as the fields.
    for (auto [field, name] : {std::pair{&script.posAttackTrans, "posAttackTrans"},
                               std::pair{&script.posMagicTrans, "posMagicTrans"},
                               std::pair{&script.posUltimatekTrans, "posUltimatekTrans"},
                               std::pair{&script.PosBullet, "PosBullet"},
                               std::pair{&script.damageEffect5, "damageEffect5"}}) {
        // A point the model lacks is not logged here. It shows later: PointOf throws when an
        // action asks for it, and Update does nothing without damageEffect5.
        if (engine::Transform* point = unit.GetTransform().Find(name)) *field = &point->GetEntity();
    }
    // Must come after the loading above, because the check looks at the templates now held in the
    // fields.
    script.CheckUnit(values);
    return script;
}

namespace {

// The template field of a slot, as the unit table names it.
const char* FieldOf(Slot slot) {
    // Used for log text, so the names should stay equal to kTemplateFields for a reader to find
    // the field in the unit's row.
    switch (slot) {
        case Slot::None: return "none";
        case Slot::Attack: return "attackBullet";
        case Slot::Attack1: return "attackBullet1";
        case Slot::Magic: return "magicBullet";
        case Slot::Magic2: return "magic2Bullet";
        case Slot::Ultimate: return "ultimateBullet";
        case Slot::DamageEffect1: return "damageEffect1";
        case Slot::DamageEffect2: return "damageEffect2";
        case Slot::DamageEffect3: return "damageEffect3";
        case Slot::DamageEffect4: return "damageEffect4";
        case Slot::RBullet: return "rbullet";
    }
    return "none";
}

// Every volley an entry's actions may start, each once.
std::vector<const hero::Volley*> VolleysOf(const hero::Entry& entry) {
    std::vector<const hero::Volley*> all;
    auto add = [&all](const hero::Volley* v) {
        if (v != nullptr && std::find(all.begin(), all.end(), v) == all.end()) all.push_back(v);
    };
    // Visits the places from which Fire and RunLocal start volleys: both volley lists and the
    // `then` of each local step. A new place has to be added here too, or CheckUnit would pass
    // over its volleys. Empty list places are null, which `add` ignores.
    for (const hero::Action* a : {&entry.attack, &entry.magic, &entry.magic2, &entry.ultimate, &entry.fly}) {
        for (const hero::Volley* v : a->volleys) add(v);
        for (const hero::Volley* v : a->offlineVolleys) add(v);
        for (const auto* steps : {&a->before, &a->offline}) {
            for (const hero::Local& l : *steps) add(l.then);
        }
        add(a->local.then);
        add(a->after.then);
    }
    return all;
}

}  // namespace

// Finds mismatches when the unit is made instead of at the first cast. Nothing is thrown: problems
// are logged, and unfit volleys are remembered in refused_.
void HeroScript::CheckUnit(const nlohmann::json& values) {
    engine::World& world = GetWorld();
    for (const hero::Volley* v : VolleysOf(*entry_)) {
        // Volleys that make no local copy of a template read no kind.
        if (!v->local || v->slot == Slot::None) continue;
        const engine::Entity* shot = TemplateOf(v->slot);
        // A template the row leaves out is no error here; only one that is present and of the
        // wrong kind gets its volley refused.
        if (shot == nullptr || hero::CarriesKind(*shot, v->kind)) continue;
        world.GetLog().Error("{} of '{}': the {} template '{}' is not a {}, which its volley needs; that volley is not started",
                             entry_->script, GetEntity().Name(), FieldOf(v->slot), shot->Name(), hero::KindName(v->kind));
        refused_.push_back(v);
    }
    // A unit made from the unit table lists its components; the aim indicator may come after the script.
    auto components = values.is_object() ? values.find("components") : values.end();
    // Without a "components" array there is no list to look in, so the aim indicator is not
    // checked.
    if (components == values.end() || !components->is_array()) return;
    const bool listed = std::any_of(components->begin(), components->end(),
                                    [](const nlohmann::json& c) { return c.is_string() && c == "controlindector"; });
    if (!listed && GetComponent<controlindector>() == nullptr) {
        world.GetLog().Error("{} of '{}': the ultimate has no aim indicator ('controlindector' in its components)",
                             entry_->script, GetEntity().Name());
    }
}

// Compares addresses, not contents, so the caller must pass the table's own volley and not a copy
// of it.
bool HeroScript::Refuses(const hero::Volley& volley) const {
    return std::find(refused_.begin(), refused_.end(), &volley) != refused_.end();
}

// Until PlayerStats is set, preAction does not refresh finalAd, DamageBy gives 0 and Shoot throws.
void HeroScript::Start() { PlayerStats = GetComponent<CharacterStats>(); }

void HeroScript::Update() {
    if (entry_ == nullptr || !entry_->ultimateEffect) return;
    engine::Entity* shown = damageEffect5.Get();
    const CharacterControl* control = GetComponent<CharacterControl>();
    // The animator is tested before AnimType is asked. A unit without control or animator leaves
    // the effect as it is.
    if (shown == nullptr || control == nullptr || !control->animator) return;
    const bool casting = control->AnimType() == 4;
    // Shows the effect exactly while AnimType() is 4, and calls SetActive only when the state
    // changes, not on each frame.
    if (shown->ActiveSelf() != casting) shown->SetActive(casting);
}

// Points the copied script at the copy's own objects through the map. A new ObjectRef field must
// be added here, or it would keep the original's reference. entry_ and refused_ need no mapping:
// they refer to table data, not to entities.
void HeroScript::OnCopied(const engine::CopyMap& map) {
    for (ObjectRef* ref : TemplateFields(*this)) *ref = map.Map(*ref);
    for (ObjectRef* ref : {&posAttackTrans, &posMagicTrans, &posUltimatekTrans, &PosBullet, &damageEffect5}) {
        *ref = map.Map(*ref);
    }
    PlayerStats = map.Map(PlayerStats);
}

// The names a clip may call depend on the entry, so two units with this same component can offer
// different ones. A script without an entry gets the smaller table.
const engine::CallTable* HeroScript::Callables() const {
    static const auto actions = engine::CallTable::Of<HeroScript>().Add("preAction", &HeroScript::preAction);
    static const auto withEvents = engine::CallTable::Of<HeroScript>()
                                       .Add("preAction", &HeroScript::preAction)
                                       .Add("ActionStart", &HeroScript::ActionStart)
                                       .Add("ActionDone", &HeroScript::ActionDone);
    return entry_ != nullptr && entry_->actionEvents ? &withEvents : &actions;
}

// Handles one clip event, whose text is the action's name and, after a bar, further tokens. The
// order counts: events refused by the demo or number test leave finalAd and the cast untouched.
void HeroScript::preAction(std::string actionName) {
    if (entry_ == nullptr) return;
    engine::World& world = GetWorld();
    const std::string_view text = actionName;
    // Demonstration heroes act only where their demo target stands.
    if (entry_->demoOnly && hero::DemoTarget(world) == nullptr) return;
    // Without a bar find gives npos and substr keeps the whole text, so "Attack" and "Attack|1"
    // both yield "Attack".
    const std::string_view action = text.substr(0, text.find('|'));
    if (!entry_->eventLog.empty()) world.GetLog().Info("{}{}", entry_->eventLog, action);
    std::optional<int> number;
    if (entry_->numbered) {
        number = hero::NumberOf(text);
        if (!number) {
            world.GetLog().Warning("{} of '{}': event '{}' carries no number; ignored", entry_->script,
                                   GetEntity().Name(), text);
            return;
        }
    }
    const bool ultimate = action == "Ultimate";
    // The cast ends on every client, before any damage or gate.
    if (!entry_->skillEnd.empty() && action == entry_->skillEnd) {
        // Does not end the handling: when skillEnd is also an action's name, that action still
        // runs below.
        if (auto* control = GetComponent<CharacterControl>()) control->FinishSKillSpawned();
    }
    // Starts each event from the unit's current Damage, so rules do not pile up: with Damage 100 a
    // OneHalf action leaves finalAd at 150, and the next event begins at 100 again. Demonstration
    // heroes keep the value finalAd already has.
    if (PlayerStats && !entry_->demoOnly) finalAd = PlayerStats->Damage;
    if (entry_->logRoom) {
        world.GetLog().Info("in room {}", engine::realtime::RoomClient::Of(world).InRoom() ? "True" : "False");
    }
    const hero::Action* chosen = action == "Attack"   ? &entry_->attack
                                 : action == "Magic"  ? &entry_->magic
                                 : action == "Magic2" ? &entry_->magic2
                                 : ultimate           ? &entry_->ultimate
                                 : action == "Fly"    ? &entry_->fly
                                                      : nullptr;
    // Names are matched with their case. An unknown one stops here, after a possible cast end and
    // the refresh of finalAd have already taken effect.
    if (chosen == nullptr || !chosen->Acts()) return;
    // A missing point, target or template ends the handling here, inside the clip's event, so the
    // clip's later events still come.
    try {
        Fire(*chosen, number, ultimate);
    } catch (const MissingObject& missing) {
        // Whatever Fire made before the throw stays; nothing is rolled back.
        world.GetLog().Info("{} of '{}': '{}' made nothing more: {} is missing", entry_->script, GetEntity().Name(),
                            text, missing.what());
    }
}

// Null means either no slot or a template that was not loaded. Callers differ on it: Fire and
// RunLocal skip quietly, while Shoot throws.
engine::Entity* HeroScript::TemplateOf(Slot slot) const {
    switch (slot) {
        case Slot::None: return nullptr;
        case Slot::Attack: return attackBullet.Get();
        case Slot::Attack1: return attackBullet1.Get();
        case Slot::Magic: return magicBullet.Get();
        case Slot::Magic2: return magic2Bullet.Get();
        case Slot::Ultimate: return ultimateBullet.Get();
        case Slot::DamageEffect1: return damageEffect1.Get();
        case Slot::DamageEffect2: return damageEffect2.Get();
        case Slot::DamageEffect3: return damageEffect3.Get();
        case Slot::DamageEffect4: return damageEffect4.Get();
        case Slot::RBullet: return rbullet.Get();
    }
    return nullptr;
}

// Null covers both a unit without CharacterControl and one without a target; callers treat the two
// alike.
engine::Entity* HeroScript::Target() const {
    const CharacterControl* control = GetComponent<CharacterControl>();
    return control != nullptr ? control->TargetObj.Get() : nullptr;
}

std::int32_t HeroScript::DamageBy(hero::Rule rule) const {
    if (!PlayerStats) return 0;
    // PhanTramDmgTuyetKy2 is the P of hero::Damage.
    return hero::Damage(rule, PlayerStats->Damage, PlayerStats->PhanTramDmgTuyetKy2);
}

// Reads the point at the moment of the call, so a moving target gives its present place. A missing
// child, field or target throws instead of falling back to some default, so no shot is made at a
// wrong spot.
glm::vec3 HeroScript::PointOf(Point p) const {
    const engine::Transform& own = GetTransform();
    auto child = [&](const char* name) -> glm::vec3 {
        return Require(MathUtil1::findChild(own, name), std::string("the child '") + name + "'").Position();
    };
    auto field = [](const ObjectRef& ref, const char* name) -> glm::vec3 {
        return Require(ref.Get(), name).GetTransform().Position();
    };
    switch (p) {
        case Point::TargetPosition: return Require(Target(), "a live target").GetTransform().Position();
        case Point::OwnPosition: return own.Position();
        // The same point that a Leap in RunLocal is given as its destination.
        case Point::SkillPoint: return Require(GetComponent<CharacterControl>(), "the unit's behaviour").posActiveSkill;
        case Point::PosAtt: return Require(own.Find("posAtt"), "the child 'posAtt'").Position();
        case Point::AttackPivot: return child("attackPivot");
        case Point::AttackPivot1: return child("attackPivot1");
        case Point::AttackPivot2: return child("attackPivot2");
        case Point::PosMagicTrans: return field(posMagicTrans, "posMagicTrans");
        case Point::PosUltimatekTrans: return field(posUltimatekTrans, "posUltimatekTrans");
        case Point::PosBullet: return field(PosBullet, "PosBullet");
        case Point::PosAttackTrans: return field(posAttackTrans, "posAttackTrans");
    }
    return own.Position();
}

bool HeroScript::PassesGate(Gate gate) const {
    // Only one client makes the object, whatever the gate: the unit's owner (the master), or for
    // the owner-or-offline test the owning player's client (the master for a player not online).
    // Outside a room the room layer would refuse the creation: nothing is asked of it.
    auto& room = engine::realtime::RoomClient::Of(GetWorld());
    if (!room.InRoom()) return false;
    const CharacterControl* control = GetComponent<CharacterControl>();
    const bool mine = control != nullptr && control->IsMine();
    // Four gates come to one test, because being in a room is already settled above.
    switch (gate) {
        case Gate::Owner:
        case Gate::None:
        case Gate::RoomAndOwner:
        case Gate::Room: return mine;
        case Gate::OwnerOrOffline: {
            const AICard* ai = GetComponent<AICard>();
            const bool own = ai != nullptr && ai->UserOwner && ai->UserOwner->Id() == unit_context::LocalUserId();
            // A unit without an AICard or an owner counts as offline and falls to the master
            // client. While its player is online elsewhere, both tests fail here and that player's
            // client makes the shot.
            const bool offline = ai == nullptr || !ai->UserOwner || ai->UserOwner->Base.Online == 0;
            return own || (offline && room.IsMasterClient());
        }
    }
    return false;
}

// Runs one action: the `before` steps, the damage, then either the offline branch or the networked
// shot, the local step, the volleys and the `after` step. A throw in one of them skips all that
// follow.
void HeroScript::Fire(const hero::Action& action, std::optional<int> number, bool ultimate) {
    engine::World& world = GetWorld();
    // These two tests give up quietly before any step has run, unlike a template or target found
    // missing later, which throws.
    if (action.needsTemplate && TemplateOf(action.slot) == nullptr) return;
    if (action.needsTarget && Target() == nullptr) return;
    // At this point finalAd still holds the base damage, as the action's rule is applied below.
    for (const hero::Local& step : action.before) RunLocal(step);
    std::int32_t damage = finalAd;
    if (PlayerStats && action.rule != hero::Rule::None) {
        // With Damage 200 and OneHalf, `damage` becomes 300. finalAd follows it to 300, or stays
        // at 200 when the entry has localDamage.
        damage = DamageBy(action.rule);
        if (!entry_->localDamage) finalAd = damage;
    }
    if (!action.logAfterDamage.empty()) world.GetLog().Info("{}", action.logAfterDamage);
    // Ends a roomOnly action outside a room after its offline steps. Other actions go on, and
    // PassesGate then holds back just their networked shot.
    if (action.roomOnly && !engine::realtime::RoomClient::Of(world).InRoom()) {
        for (const hero::Local& step : action.offline) RunLocal(step);
        if (action.volleysNeed == Slot::None || TemplateOf(action.volleysNeed) != nullptr) {
            for (const hero::Volley* volley : action.offlineVolleys) {
                if (volley != nullptr) hero::StartVolley(*this, *volley, ultimate);
            }
        }
        return;
    }
    // A closed gate merely returns from Shoot, so the local step and the volleys below are still
    // reached on clients that do not own the unit.
    if (action.slot != Slot::None) Shoot(action, damage, number, ultimate);
    RunLocal(action.local);
    // An empty first place skips the whole list, so an entry must fill its volleys from the front.
    if (action.volleys[0] != nullptr && (action.volleysNeed == Slot::None || TemplateOf(action.volleysNeed) != nullptr)) {
        for (const hero::Volley* volley : action.volleys) {
            if (volley != nullptr) hero::StartVolley(*this, *volley, ultimate);
        }
    }
    RunLocal(action.after);
}

// Carries out a step on this client alone, without asking the room to make anything; each client
// that handles the event makes its own copy.
void HeroScript::RunLocal(const hero::Local& step) {
    using What = hero::Local::What;
    engine::World& world = GetWorld();
    switch (step.what) {
        case What::None: return;
        case What::Log: world.GetLog().Info("{}", step.text); return;
        case What::Shot: {
            engine::Entity* shotTemplate = TemplateOf(step.slot);
            if (shotTemplate == nullptr) return;
            if (!hero::FliesLocally(world, step.kind)) {
                // It would stay where it was made, unlaunched, on every client: the shot fails, and
                // with it the rest of the handling.
                throw MissingObject("a local '" + shotTemplate->Name() + "' (it flies only outside a room)");
            }
            // Resolved before the shot is made, so that a missing aim leaves no idle shot behind.
            engine::Transform& aimed = hero::AimedAt(*this, step.at).GetTransform();
            hero::LocalShot shot = hero::LocalShot::Make(world, *shotTemplate, step.kind);
            shot.SetPlayer(&GetTransform());
            shot.SetTarget(&aimed);
            shot.SetEffect(TemplateOf(step.effect));
            // Launches the shot, so its player, target and effect have to be set by now.
            shot.bulleting();
            return;
        }
        case What::Effect: {
            engine::Entity* effect = TemplateOf(step.slot);
            if (effect == nullptr) return;
            const glm::vec3 at = step.at == hero::At::TemplatePosition ? effect->GetTransform().Position()
                                                                       : hero::PointAt(*this, step.at);
            engine::Entity* made = hero::PlayLocalEffect(world, effect, at, step.copy);
            // With destroyAfter at 0 nothing here removes the effect.
            if (made != nullptr && step.destroyAfter > 0.0f) world.Destroy(*made, step.destroyAfter);
            // The follow-up volley depends on the effect: if none was made, it does not start.
            if (made != nullptr && step.then != nullptr) hero::StartVolley(*this, *step.then);
            return;
        }
        case What::Leap: {
            // The reverse of a local Shot: a leap happens in a room, and outside one the step does
            // nothing.
            if (!engine::realtime::RoomClient::Of(world).InRoom()) return;
            if (step.ownerOnly) {
                const CharacterControl* control = GetComponent<CharacterControl>();
                if (control == nullptr || !control->IsMine()) return;
            }
            // Each client leaps its own copy of the hero with a local copy of the leap effect.
            const engine::Entity& leapTemplate =
                Require(Require(PlayerStats.Get(), "the unit's stats").EffectActive.Get(), "the unit's leap effect");
            // Required before Instantiate, as are the stats and the effect above, so a throw
            // leaves no stray copy in the world.
            const CharacterControl& control = Require(GetComponent<CharacterControl>(), "the unit's behaviour");
            engine::Entity* copy = world.Instantiate(leapTemplate);
            if (copy == nullptr) return;
            copy->GetTransform().SetPosition(GetTransform().Position());
            auto* leap = copy->GetComponent<MoveHeroSkill>();
            if (leap == nullptr) {
                // The copy is removed before the throw, since nothing else would clean it up.
                world.Destroy(*copy);
                throw MissingObject("the leap effect's MoveHeroSkill");
            }
            leap->HeroGo = &GetEntity();
            leap->PosDes = control.posActiveSkill;
            return;
        }
    }
}

// Makes the action's object through the room, on the client that passes the gate. The others
// return before anything is required, so a missing target or point is an error on that client
// alone.
void HeroScript::Shoot(const hero::Action& action, std::int32_t damage, std::optional<int> number, bool ultimate) {
    engine::World& world = GetWorld();
    if (!PassesGate(action.gate)) return;
    auto& room = engine::realtime::RoomClient::Of(world);
    engine::Entity* target = Target();
    const AICard* ai = GetComponent<AICard>();

    AttackInstantiationData data;
    // Also guards the later `*PlayerStats`: past this line the stats exist.
    data.CasterTeam = Require(PlayerStats.Get(), "the unit's stats").MyTeam;
    data.CasterName = GetEntity().Name();
    data.AimPoint = PointOf(action.aim);
    // Only TargetName::Target insists on a live target here; the other cases always yield some
    // text.
    switch (action.name) {
        case TargetName::Target: data.TargetName = Require(target, "a live target").Name(); break;
        case TargetName::TargetOrEmpty: data.TargetName = target != nullptr ? target->Name() : ""; break;
        case TargetName::TargetOrNoTarget: data.TargetName = target != nullptr ? target->Name() : "NoTarget"; break;
        case TargetName::NoTarget: data.TargetName = "NoTarget"; break;
        case TargetName::Own: data.TargetName = GetEntity().Name(); break;
        case TargetName::Empty: data.TargetName = ""; break;
    }
    data.Damage = damage;
    data.OwnerId = ai != nullptr ? ai->OwnerId() : 0;
    if (!action.log.empty()) world.GetLog().Info("{}", action.log);

    Slot slot = action.slot;
    if (number && action.number && *number == *action.number) slot = action.numberSlot;
    // Comes after the number test and so overrides it. The tag needs only to contain "Fly", with
    // that case.
    if (action.flySlot != Slot::None && target != nullptr && target->Tag().find("Fly") != std::string::npos) {
        slot = action.flySlot;
    }
    auto make = [&](Slot which, Point at) {
        const engine::Entity& shot = Require(TemplateOf(which), "the action's template");
        // Built from the template's own name and the entry's folder, so together they must form a
        // path the room can make.
        const std::string path = std::string(entry_->folder) + shot.Name();
        const glm::vec3 spawn = PointOf(at);
        const std::int32_t made = room.Instantiate(path, spawn, GetTransform().Rotation(), 0, data.ToValues());
        // The room answers 0 when it made nothing; the false returned here also stops the twin.
        if (made == 0) {
            world.GetLog().Warning("{} of '{}': '{}' was not made", entry_->script, GetEntity().Name(), path);
            return false;
        }
        world.GetLog().Info("{} of '{}' made {}", entry_->script, GetEntity().Name(), path);
        const hero::ScriptUltimates& told = world.Slot<hero::ScriptUltimates>();
        // Reports each ultimate object once it is made, so an ultimate with a twin can report
        // twice.
        if (ultimate && told.OnMade) told.OnMade(*PlayerStats, name_, path);
        return true;
    };
    if (!make(slot, action.spawn)) return;
    // The twin shares `data`, and so damage, aim and target name, with the first shot; its
    // template and spawn point are its own. Should it fail, the first shot stays.
    if (action.twinSlot != Slot::None) make(action.twinSlot, action.twinSpawn);
}
