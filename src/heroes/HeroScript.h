#pragma once

#include "battle/units/UnitServices.h"
#include "platform/core/CallTable.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CharacterStats;

// A hero's attack script: the clips' "preAction" events ("Attack", "Magic", "Magic2",
// "Ultimate", optionally '|' and a number) become networked shots. One interpreter reads each
// hero's entry: per action its damage rule, who fires, its template, aim and spawn points and the
// target name it sends.
namespace hero {

enum class Rule {
    None,          // the action does nothing beyond the common steps
    Full,          // D
    OneHalf,       // D * 150 / 100
    Float120Trunc, // int(D * 120.0f) / 100
    Float120,      // int(D * 120.0f / 100.0f)
    Int120,        // D * 120 / 100
    Half,          // D / 2
    UltimateInt,   // D * P / 100
    UltimateFloat, // int(float(D) * float(P) / 100.0f)
};

enum class Gate {
    Owner,           // the client that owns the unit's view
    RoomAndOwner,    // the same, and only while in a room
    Room,            // while in a room; the owning client alone makes the object
    None,            // the owning client alone makes the object
    OwnerOrOffline,  // the owning player's client, or the master for a player who is not online
};

enum class Slot {
    None, Attack, Attack1, Magic, Magic2, Ultimate,
    DamageEffect1, DamageEffect2, DamageEffect3, DamageEffect4, RBullet
};

enum class Point {
    TargetPosition, OwnPosition, SkillPoint, PosAtt, AttackPivot, PosMagicTrans, PosUltimatekTrans,
    AttackPivot1, AttackPivot2, PosBullet, PosAttackTrans
};

enum class TargetName { Target, TargetOrEmpty, TargetOrNoTarget, NoTarget, Own, Empty };

struct Volley;

// Where a local shot or effect goes.
enum class At {
    Demo,               // the demo target (its position for an effect)
    DemoPivot,          // the demo target's "attackedPivot"
    UnitTargetOrDemo,   // the unit's target when the object has a unit behaviour, else the demo target
    UnitTargetOrDemoPivot,
    TemplatePosition,   // where the effect template itself stands
    None,
};

// The kind of component a local shot's copy must carry.
enum class Kind {
    NormalBullet, NormalBullet1, CurvelBullet, CurvelBullet1, LightBullet, LightBullet1, LightBullet3,
    PosBullet, PosBullet1, RotateBullet, RotateBullet1, RotateBullet2, xuanzhuanBullet
};

// A local step of an action: made on this client only, never networked.
struct Local {
    enum class What { None, Log, Shot, Effect, Leap };
    What what = What::None;
    Slot slot = Slot::None;        // the shot's or effect's template (unset: the step does nothing)
    Kind kind = Kind::NormalBullet;
    At at = At::Demo;
    Slot effect = Slot::None;      // a shot's hit effect
    int copy = 0;                  // ParticlesEffect (0) or ParticlesEffect1 (1)
    float destroyAfter = 0.0f;     // an effect copy removed this long after, when above 0
    bool ownerOnly = false;        // a leap made by the unit's owning client alone
    std::string_view text;         // a log line
    const Volley* then = nullptr;  // started once the step has been made
};

constexpr Local LogStep(std::string_view text) {
    Local l;
    l.what = Local::What::Log;
    l.text = text;
    return l;
}
constexpr Local ShotStep(Slot slot, Kind kind, At at, Slot effect) {
    Local l;
    l.what = Local::What::Shot;
    l.slot = slot;
    l.kind = kind;
    l.at = at;
    l.effect = effect;
    return l;
}
constexpr Local EffectStep(Slot slot, At at, int copy, float destroyAfter = 0.0f) {
    Local l;
    l.what = Local::What::Effect;
    l.slot = slot;
    l.at = at;
    l.copy = copy;
    l.destroyAfter = destroyAfter;
    return l;
}

// What an action does, in this order, each step ending the action where what it reads is missing:
// `before`, the logs, then outside a room (for `roomOnly`) `offline` alone; else the networked
// shot (when `slot` is set) under its gate, its twin, `local`, the volleys, `after`.
struct Action {
    Rule rule = Rule::None;
    Gate gate = Gate::Owner;
    Slot slot = Slot::None;
    // Against a target whose tag holds "Fly" (case-sensitive), this template instead.
    Slot flySlot = Slot::None;
    // When the event's number is `number`, `numberSlot` instead of `slot`.
    std::optional<int> number;
    Slot numberSlot = Slot::None;
    Point aim = Point::TargetPosition;
    Point spawn = Point::TargetPosition;
    TargetName name = TargetName::TargetOrEmpty;
    // A second shot of the same data after the first, of `twinSlot` at `twinSpawn`.
    Slot twinSlot = Slot::None;
    Point twinSpawn = Point::TargetPosition;
    // Nothing at all when `slot`'s template is unset, or without a live target.
    bool needsTemplate = false;
    bool needsTarget = false;
    // Outside a room `offline` runs instead of everything after the logs.
    bool roomOnly = false;
    std::string_view logAfterDamage;  // after the damage step, before the gate
    std::string_view log;             // after the shot's data, before it is made
    std::array<Local, 2> before{};
    std::array<Local, 2> offline{};
    // Outside a room, after `offline`, when `volleysNeed` is set (or nothing is needed).
    std::array<const Volley*, 4> offlineVolleys{};
    Local local{};
    std::array<const Volley*, 2> volleys{};
    Slot volleysNeed = Slot::None;    // the volleys start only when this template is set
    Local after{};

    constexpr bool Acts() const {
        return rule != Rule::None || slot != Slot::None || before[0].what != Local::What::None ||
               offline[0].what != Local::What::None || offlineVolleys[0] != nullptr ||
               local.what != Local::What::None || volleys[0] != nullptr || after.what != Local::What::None;
    }
};

// An action of `rule` that shoots `slot` from the target at the target, under the owner gate.
constexpr Action Shot(Rule rule, Slot slot) {
    Action a;
    a.rule = rule;
    a.slot = slot;
    return a;
}

// The networked shot of an action: its damage rule, gate, template, points and target name.
constexpr Action Net(Rule rule, Gate gate, Slot slot, Point aim, Point spawn, TargetName name) {
    Action a = Shot(rule, slot);
    a.gate = gate;
    a.aim = aim;
    a.spawn = spawn;
    a.name = name;
    return a;
}

// A table value (an entry, an action, a volley) as `change` leaves it.
template <typename T, typename Change>
constexpr T With(T value, Change change) {
    change(value);
    return value;
}

struct Entry {
    std::string_view script;
    Action attack, magic, magic2, ultimate, fly;
    // The event text carries '|' and a decimal number; without one the event is ignored whole.
    bool numbered = false;
    // The rule's damage lives in a local value; `finalAd` keeps the unit's damage.
    bool localDamage = false;
    // The clips' ActionStart and ActionDone reach the script too (and do nothing there).
    bool actionEvents = false;
    std::string_view folder = "Bullet/";
    // The action whose event ends the unit's ultimate skill ("" for none).
    std::string_view skillEnd = "Ultimate";
    // Every event is ignored in a scene without the demo target; no damage is computed.
    bool demoOnly = false;
    // Log lines of every event: `eventLog` + the action after the split, and after the damage step
    // "in room True" or "in room False".
    std::string_view eventLog;
    bool logRoom = false;
    // The effect object `damageEffect5` is shown exactly while the unit plays its ultimate.
    bool ultimateEffect = false;
};

// Told of each networked object a hero's attack script makes for its ultimate: the caster's
// stats, the script and the object's resource path (the runner reports them). The World's slot
// (World::Slot<hero::ScriptUltimates>()).
struct ScriptUltimates {
    std::function<void(const CharacterStats& caster, const std::string& script, const std::string& path)> OnMade;
};

// The demo target's scene name: no code creates it.
inline constexpr std::string_view kDemoTarget = "bigzhangjiao (1)";

// The entry of a script's name, or null.
const Entry* Find(std::string_view script);

// Every script's entry: the networked-shot heroes' table, then the volley heroes'.
std::vector<const Entry*> AllEntries();
std::span<const Entry> VolleyEntries();
// The burst, fan, piercing, orbiting, falling, radial, curve, effect-magic and twin-spiral heroes.
std::span<const Entry> FamilyEntries();

// A damage rule over the unit's damage D and the ultimate's percentage P, in 32-bit ints that wrap
// and single-precision floats that truncate toward zero.
std::int32_t Damage(Rule rule, std::int32_t D, std::int32_t P);

}  // namespace hero

class HeroScript : public engine::Component, public HeroAttackScript {
public:
    using ObjectRef = engine::Handle<engine::Entity>;

    HeroScript() = default;
    HeroScript(const HeroScript&) = default;

    ObjectRef attackBullet, attackBullet1, magicBullet, magic2Bullet, ultimateBullet;
    ObjectRef damageEffect1, damageEffect2, damageEffect3, damageEffect4;
    ObjectRef rbullet;
    // A scene object of the hero (its child "damageEffect5"), switched on and off, never copied.
    ObjectRef damageEffect5;
    ObjectRef posAttackTrans, posMagicTrans, posUltimatekTrans, PosBullet;
    engine::Handle<CharacterStats> PlayerStats;
    std::int32_t finalAd = 0;
    // Shot counts of the volleys that read them (editor data: the hero values may set them).
    std::int32_t numBulletUltimate = 3;
    std::int32_t numSkill = 5;

    // Puts the script of `entry` on the unit: its templates from the table entry's "hero" values
    // (names under the entry's folder), its spawn transforms from the unit's children of their names.
    static HeroScript& Make(engine::Entity& unit, const hero::Entry& entry, const nlohmann::json& values);

    // Whether the unit's load check refused the volley (its template is not of the volley's kind).
    bool Refuses(const hero::Volley& volley) const;

    void preAction(std::string actionName);
    void ActionStart(std::string) {}
    void ActionDone(std::string) {}

    const std::string& ScriptName() const override { return name_; }
    const hero::Entry* GetEntry() const { return entry_; }

    // The template of a slot, or null.
    engine::Entity* TemplateOf(hero::Slot slot) const;
    // The point, or MissingObject naming it.
    glm::vec3 PointOf(hero::Point point) const;
    // The unit's live target, or null.
    engine::Entity* Target() const;
    // The networked shot of `action` carrying `damage`, when the gate lets this client make it
    // (and its twin). Throws MissingObject where what it reads is missing.
    void Shoot(const hero::Action& action, std::int32_t damage, std::optional<int> number = std::nullopt,
               bool ultimate = false);
    // The unit's damage by `rule` (0 without stats).
    std::int32_t DamageBy(hero::Rule rule) const;

    void Start() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;

private:
    void Fire(const hero::Action& action, std::optional<int> number, bool ultimate);
    bool PassesGate(hero::Gate gate) const;
    void RunLocal(const hero::Local& step);

    // The load check: logs each volley whose template is not of its kind (and refuses it), and a
    // unit template whose ultimate has no aim indicator.
    void CheckUnit(const nlohmann::json& values);

    const hero::Entry* entry_ = nullptr;
    std::string name_;
    std::vector<const hero::Volley*> refused_;
};
