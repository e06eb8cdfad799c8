#include "heroes/HeroScript.h"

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
#include "skills/projectiles/MathUtil.h"

#include <nlohmann/json.hpp>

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
    e.ultimate.aim = e.ultimate.spawn = Point::PosAtt;
    e.ultimate.name = TargetName::TargetOrNoTarget;
    return e;
}

template <typename Change>
constexpr Entry With(Entry e, Change change) {
    change(e);
    return e;
}

// Fires from the model's pivot, the second template against flyers; the ultimate at the skill point.
constexpr Entry PivotHero(std::string_view script) {
    return With(Template(script), [](Entry& e) {
        e.attack.flySlot = Slot::Attack1;
        e.attack.spawn = Point::AttackPivot;
        e.magic = e.attack;
        e.magic.rule = Rule::OneHalf;
        e.ultimate.aim = Point::SkillPoint;
        e.ultimate.spawn = Point::PosUltimatekTrans;
    });
}

// Every event carries a number; the ultimate shoots `ultimateBullet` on `number`, else `otherwise`.
constexpr Entry Numbered(Entry e, Slot otherwise, int number) {
    e.numbered = true;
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
    e.actionEvents = true;
    return e;
}

constexpr std::array kEntries = {
    Template("Heroes53"),
    Template("heroes58"),
    With(Template("heroes57"), [](Entry& e) { e.magic2.name = TargetName::TargetOrNoTarget; }),
    With(Template("heroes54"),
         [](Entry& e) {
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
             e.localDamage = true;
             for (Action* a : {&e.attack, &e.magic, &e.magic2, &e.ultimate}) {
                 a->gate = Gate::RoomAndOwner;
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
    const auto bar = text.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    std::string_view token = text.substr(bar + 1);
    token = token.substr(0, token.find('|'));
    int value = 0;
    const char* end = token.data() + token.size();
    auto [at, error] = std::from_chars(token.data(), end, value);
    if (token.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

const Entry* Find(std::string_view script) {
    for (const Entry& e : kEntries) {
        if (e.script == script) return &e;
    }
    return nullptr;
}

std::int32_t Damage(Rule rule, std::int32_t D, std::int32_t P) {
    using unit_math::TruncToInt;
    using unit_math::WrapMul;
    switch (rule) {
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

constexpr std::string_view kTemplateFields[] = {"attackBullet", "attackBullet1", "magicBullet", "magic2Bullet",
                                                "ultimateBullet", "damageEffect1", "damageEffect2", "damageEffect3"};

std::array<HeroScript::ObjectRef*, 8> TemplateFields(HeroScript& s) {
    return {&s.attackBullet,   &s.attackBullet1, &s.magicBullet,   &s.magic2Bullet,
            &s.ultimateBullet, &s.damageEffect1, &s.damageEffect2, &s.damageEffect3};
}

engine::Entity* TemplateOf(const HeroScript& s, Slot slot) {
    switch (slot) {
        case Slot::None: return nullptr;
        case Slot::Attack: return s.attackBullet.Get();
        case Slot::Attack1: return s.attackBullet1.Get();
        case Slot::Magic: return s.magicBullet.Get();
        case Slot::Magic2: return s.magic2Bullet.Get();
        case Slot::Ultimate: return s.ultimateBullet.Get();
    }
    return nullptr;
}

}  // namespace

HeroScript& HeroScript::Make(engine::Entity& unit, const hero::Entry& entry, const nlohmann::json& values) {
    engine::World& world = unit.GetWorld();
    auto& script = unit.AddComponent<HeroScript>();
    script.entry_ = &entry;
    script.name_ = std::string(entry.script);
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
        *fields[i] = world.GetTemplates().Load(std::string(entry.folder) + it->get<std::string>());
    }
    // The spawn transforms are points of the model, named as the fields.
    for (auto [field, name] : {std::pair{&script.posAttackTrans, "posAttackTrans"},
                               std::pair{&script.posMagicTrans, "posMagicTrans"},
                               std::pair{&script.posUltimatekTrans, "posUltimatekTrans"}}) {
        if (engine::Transform* point = unit.GetTransform().Find(name)) *field = &point->GetEntity();
    }
    return script;
}

void HeroScript::Start() { PlayerStats = GetComponent<CharacterStats>(); }

void HeroScript::OnCopied(const engine::CopyMap& map) {
    for (ObjectRef* ref : TemplateFields(*this)) *ref = map.Map(*ref);
    for (ObjectRef* ref : {&posAttackTrans, &posMagicTrans, &posUltimatekTrans}) *ref = map.Map(*ref);
    PlayerStats = map.Map(PlayerStats);
}

const engine::CallTable* HeroScript::Callables() const {
    static const auto actions = engine::CallTable::Of<HeroScript>().Add("preAction", &HeroScript::preAction);
    static const auto withEvents = engine::CallTable::Of<HeroScript>()
                                       .Add("preAction", &HeroScript::preAction)
                                       .Add("ActionStart", &HeroScript::ActionStart)
                                       .Add("ActionDone", &HeroScript::ActionDone);
    return entry_ != nullptr && entry_->actionEvents ? &withEvents : &actions;
}

void HeroScript::preAction(std::string actionName) {
    if (entry_ == nullptr) return;
    const std::string_view text = actionName;
    const std::string_view action = text.substr(0, text.find('|'));
    std::optional<int> number;
    if (entry_->numbered) {
        number = hero::NumberOf(text);
        if (!number) {
            GetWorld().GetLog().Warning("{} of '{}': event '{}' carries no number; ignored", entry_->script,
                                        GetEntity().Name(), text);
            return;
        }
    }
    const bool ultimate = action == "Ultimate";
    // The cast ends on every client, before any damage or gate.
    if (ultimate) {
        if (auto* control = GetComponent<CharacterControl>()) control->FinishSKillSpawned();
    }
    if (PlayerStats) finalAd = PlayerStats->Damage;
    const hero::Action* chosen = action == "Attack"   ? &entry_->attack
                                 : action == "Magic"  ? &entry_->magic
                                 : action == "Magic2" ? &entry_->magic2
                                 : ultimate           ? &entry_->ultimate
                                                      : nullptr;
    if (chosen == nullptr || chosen->rule == hero::Rule::None) return;
    // A missing point, target or template ends the handling here, inside the clip's event, so the
    // clip's later events still come.
    try {
        Fire(*chosen, number, ultimate);
    } catch (const MissingObject& missing) {
        GetWorld().GetLog().Info("{} of '{}': '{}' made nothing: {} is missing", entry_->script, GetEntity().Name(),
                                 text, missing.what());
    }
}

void HeroScript::Fire(const hero::Action& action, std::optional<int> number, bool ultimate) {
    engine::World& world = GetWorld();
    std::int32_t damage = finalAd;
    if (PlayerStats) {
        damage = hero::Damage(action.rule, PlayerStats->Damage, PlayerStats->PhanTramDmgTuyetKy2);
        if (!entry_->localDamage) finalAd = damage;
    }

    // Only one client makes the object, whatever the gate: the unit's owner (the master), or for
    // the owner-or-offline test the owning player's client (the master for a player not online).
    auto& room = engine::realtime::RoomClient::Of(world);
    CharacterControl* control = GetComponent<CharacterControl>();
    const bool mine = control != nullptr && control->IsMine();
    const AICard* ai = GetComponent<AICard>();
    switch (action.gate) {
        case Gate::Owner:
        case Gate::None:
            if (!mine) return;
            break;
        case Gate::RoomAndOwner:
        case Gate::Room:
            if (!room.InRoom() || !mine) return;
            break;
        case Gate::OwnerOrOffline: {
            if (!room.InRoom()) return;
            const bool own = ai != nullptr && ai->UserOwner && ai->UserOwner->Id() == unit_context::LocalUserId();
            const bool offline = ai == nullptr || !ai->UserOwner || ai->UserOwner->Base.Online == 0;
            if (!own && !(offline && room.IsMasterClient())) return;
            break;
        }
    }

    engine::Entity* target = control != nullptr ? control->TargetObj.Get() : nullptr;
    auto point = [&](Point p) -> glm::vec3 {
        switch (p) {
            case Point::TargetPosition: return Require(target, "a live target").GetTransform().Position();
            case Point::OwnPosition: return GetTransform().Position();
            case Point::SkillPoint: return Require(control, "the unit's behaviour").posActiveSkill;
            case Point::PosAtt: return Require(GetTransform().Find("posAtt"), "the child 'posAtt'").Position();
            case Point::AttackPivot:
                return Require(MathUtil1::findChild(GetTransform(), "attackPivot"), "the child 'attackPivot'").Position();
            case Point::PosMagicTrans: return Require(posMagicTrans.Get(), "posMagicTrans").GetTransform().Position();
            case Point::PosUltimatekTrans:
                return Require(posUltimatekTrans.Get(), "posUltimatekTrans").GetTransform().Position();
        }
        return GetTransform().Position();
    };

    AttackInstantiationData data;
    data.CasterTeam = Require(PlayerStats.Get(), "the unit's stats").MyTeam;
    data.CasterName = GetEntity().Name();
    data.AimPoint = point(action.aim);
    switch (action.name) {
        case TargetName::Target: data.TargetName = Require(target, "a live target").Name(); break;
        case TargetName::TargetOrEmpty: data.TargetName = target != nullptr ? target->Name() : ""; break;
        case TargetName::TargetOrNoTarget: data.TargetName = target != nullptr ? target->Name() : "NoTarget"; break;
        case TargetName::NoTarget: data.TargetName = "NoTarget"; break;
        case TargetName::Own: data.TargetName = GetEntity().Name(); break;
    }
    data.Damage = damage;
    data.OwnerId = ai != nullptr ? ai->OwnerId() : 0;

    Slot slot = action.slot;
    if (number && action.number && *number == *action.number) slot = action.numberSlot;
    if (action.flySlot != Slot::None && target != nullptr && target->Tag().find("Fly") != std::string::npos) {
        slot = action.flySlot;
    }
    const engine::Entity& shot = Require(TemplateOf(*this, slot), "the action's template");
    const std::string path = std::string(entry_->folder) + shot.Name();
    const glm::vec3 spawn = point(action.spawn);
    const std::int32_t made = room.Instantiate(path, spawn, GetTransform().Rotation(), 0, data.ToValues());
    if (made == 0) {
        world.GetLog().Warning("{} of '{}': '{}' was not made", entry_->script, GetEntity().Name(), path);
        return;
    }
    const UltimateCasts& casts = world.Slot<UltimateCasts>();
    if (ultimate && casts.OnCast) casts.OnCast(*PlayerStats, path);
}
