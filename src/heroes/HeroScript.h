#pragma once

#include "battle/units/UnitServices.h"
#include "platform/core/CallTable.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

enum class Slot { None, Attack, Attack1, Magic, Magic2, Ultimate };

enum class Point { TargetPosition, OwnPosition, SkillPoint, PosAtt, AttackPivot, PosMagicTrans, PosUltimatekTrans };

enum class TargetName { Target, TargetOrEmpty, TargetOrNoTarget, NoTarget, Own };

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
};

// An action of `rule` that shoots `slot` from the target at the target, under the owner gate.
constexpr Action Shot(Rule rule, Slot slot) {
    Action a;
    a.rule = rule;
    a.slot = slot;
    return a;
}

struct Entry {
    std::string_view script;
    Action attack, magic, magic2, ultimate;
    // The event text carries '|' and a decimal number; without one the event is ignored whole.
    bool numbered = false;
    // The rule's damage lives in a local value; `finalAd` keeps the unit's damage.
    bool localDamage = false;
    // The clips' ActionStart and ActionDone reach the script too (and do nothing there).
    bool actionEvents = false;
    std::string_view folder = "Bullet/";
};

// The entry of a script's name, or null.
const Entry* Find(std::string_view script);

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
    ObjectRef damageEffect1, damageEffect2, damageEffect3;
    ObjectRef posAttackTrans, posMagicTrans, posUltimatekTrans;
    engine::Handle<CharacterStats> PlayerStats;
    std::int32_t finalAd = 0;

    // Puts the script of `entry` on the unit: its templates from the table entry's "hero" values
    // (names under the entry's folder), its spawn transforms from the unit's children of their names.
    static HeroScript& Make(engine::Entity& unit, const hero::Entry& entry, const nlohmann::json& values);

    void preAction(std::string actionName);
    void ActionStart(std::string) {}
    void ActionDone(std::string) {}

    const std::string& ScriptName() const override { return name_; }
    const hero::Entry* GetEntry() const { return entry_; }

    void Start() override;
    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;

private:
    void Fire(const hero::Action& action, std::optional<int> number, bool ultimate);

    const hero::Entry* entry_ = nullptr;
    std::string name_;
};
