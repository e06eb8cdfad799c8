// The volley heroes' entries: twin pivots, double volleys, leapers, ungated attacks, local
// ultimate volleys, rotating volleys and the local-only fans.
#include "heroes/HeroScript.h"
#include "heroes/HeroVolleys.h"

#include <array>

namespace hero {
namespace {

constexpr Action LocalOnly(Local step) {
    Action a;
    a.local = step;
    return a;
}

constexpr Action Volleys(const Volley* first, const Volley* second = nullptr) {
    Action a;
    a.volleys = {first, second};
    return a;
}

constexpr Local AttackAtDemo(Slot effect) { return ShotStep(Slot::Attack, Kind::NormalBullet, At::Demo, effect); }

// The networked basic attack of `gate`; outside a room a local shot at the demo target instead.
constexpr Action AttackOrLocal(Gate gate, Point spawn, TargetName name, std::string_view log = "") {
    Action a = Net(Rule::Full, gate, Slot::Attack, Point::TargetPosition, spawn, name);
    a.log = log;
    a.roomOnly = true;
    a.offline = {AttackAtDemo(Slot::DamageEffect1)};
    return a;
}

// ---- Twin-pivot heroes with a volley ultimate ----

// In a room the owner's networked shot; outside one "test skill" and a local shot at the unit's
// target (the demo target without a unit behaviour). Nothing when the template is unset.
constexpr Action TwinPivotAttack(Rule rule, Slot slot, Point spawn) {
    Action a = Net(rule, Gate::RoomAndOwner, slot, Point::TargetPosition, spawn, TargetName::Target);
    a.needsTemplate = true;
    a.roomOnly = true;
    a.offline = {LogStep("test skill"), ShotStep(slot, Kind::NormalBullet, At::UnitTargetOrDemo, Slot::DamageEffect1)};
    return a;
}

constexpr Local CastEffect() { return EffectStep(Slot::DamageEffect3, At::TemplatePosition, 0, 2.0f); }

// One networked shot a frame under the owner-or-offline test; outside a room local curves, the
// matching ones (i mod count / 2) with a hit effect and an effect at the target.
constexpr Volley kTwinPivotVolley = With(Volley{}, [](Volley& v) {
    v.slot = Slot::Ultimate;
    v.kind = Kind::CurvelBullet;
    v.countFrom = VolleyCount::NumBulletUltimate;
    v.rule = Rule::UltimateFloat;
    v.damage = VolleyDamage::Held;
    v.net = Net(Rule::None, Gate::OwnerOrOffline, Slot::Ultimate, Point::TargetPosition, Point::OwnPosition,
                TargetName::Target);
    v.aim = VolleyAim::UnitTargetOrDemo;
    v.reactEvery = -1;
    v.matchEffect = Slot::DamageEffect1;
    v.reaction = false;
    v.reactAt = At::UnitTargetOrDemo;
    v.reactionEffect = Slot::DamageEffect2;
    v.effectCopy = 0;
});
constexpr Volley kLoggedTwinPivotVolley = With(kTwinPivotVolley, [](Volley& v) { v.net.log = "skill net "; });

constexpr Action Magic2AtDemo() { return LocalOnly(ShotStep(Slot::Magic2, Kind::NormalBullet, At::Demo, Slot::DamageEffect2)); }

constexpr Action VolleyUltimate(const Volley* volley, Local cast) {
    Action a = Volleys(volley);
    a.volleysNeed = Slot::Ultimate;
    a.after = cast;
    return a;
}

// The single networked ultimate from the pivot at the hero, then the cast effect on every client.
constexpr Action PivotUltimate() {
    Action a = Net(Rule::UltimateFloat, Gate::Owner, Slot::Ultimate, Point::OwnPosition, Point::AttackPivot,
                   TargetName::NoTarget);
    a.after = CastEffect();
    return a;
}

constexpr Entry Heroes1() {
    Entry e;
    e.script = "Heroes1";
    e.attack = TwinPivotAttack(Rule::Full, Slot::Attack, Point::AttackPivot1);
    e.attack.twinSlot = Slot::Attack;
    e.attack.twinSpawn = Point::AttackPivot2;
    e.magic = TwinPivotAttack(Rule::Half, Slot::Magic, Point::AttackPivot1);
    e.magic.twinSlot = Slot::Magic;
    e.magic.twinSpawn = Point::AttackPivot2;
    e.magic2 = Magic2AtDemo();
    e.ultimate = VolleyUltimate(&kTwinPivotVolley, CastEffect());
    return e;
}

// Heroes1 with one networked shot per action: "Attack" from `attackSpawn`, "Magic" from the hero.
constexpr Entry OneShotMember(std::string_view script, Point attackSpawn, Rule magicRule) {
    Entry e = Heroes1();
    e.script = script;
    e.attack = TwinPivotAttack(Rule::Full, Slot::Attack, attackSpawn);
    e.magic = TwinPivotAttack(magicRule, Slot::Magic, Point::OwnPosition);
    return e;
}

constexpr Entry huanyueyingDemo() {
    Entry e = OneShotMember("huanyueyingDemo", Point::OwnPosition, Rule::Full);
    e.eventLog = "preAction huanyuaying ";
    e.logRoom = true;
    e.attack.log = "skill net ";
    e.magic.log = "skill net ";
    e.ultimate = VolleyUltimate(&kLoggedTwinPivotVolley, EffectStep(Slot::DamageEffect3, At::UnitTargetOrDemoPivot, 0));
    return e;
}

constexpr Entry heroes2() {
    Entry e = OneShotMember("heroes2", Point::AttackPivot, Rule::Full);
    e.ultimate = PivotUltimate();
    return e;
}

constexpr Entry heroes12() {
    Entry e = heroes2();
    e.script = "heroes12";
    // Both shots of one data object: the second attack's template at one pivot, the third's at the other.
    e.attack = Net(Rule::Half, Gate::RoomAndOwner, Slot::Magic, Point::TargetPosition, Point::AttackPivot1,
                   TargetName::Target);
    e.attack.twinSlot = Slot::Magic2;
    e.attack.twinSpawn = Point::AttackPivot2;
    e.ultimate.logAfterDamage = "ultimate 2";
    return e;
}

constexpr Entry heroes56() {
    Entry e = OneShotMember("heroes56", Point::OwnPosition, Rule::Float120Trunc);
    e.magic2 = Action{};
    e.ultimate = Net(Rule::UltimateInt, Gate::RoomAndOwner, Slot::Ultimate, Point::PosBullet, Point::PosBullet,
                     TargetName::NoTarget);
    return e;
}

// ---- Double-volley ultimate heroes ----

// Ten a frame; outside a room local curves at the demo target, shots 0 and 9 with a hit effect, a
// hit reaction and an effect there.
constexpr Volley DoubleVolley(Slot slot, VolleyDamage damage, std::string_view log) {
    Volley v;
    v.slot = slot;
    v.kind = Kind::CurvelBullet;
    v.count = 10;
    v.rule = Rule::UltimateFloat;
    v.damage = damage;
    v.net = Net(Rule::None, Gate::OwnerOrOffline, slot, Point::TargetPosition, Point::OwnPosition, TargetName::Target);
    v.net.log = log;
    v.aim = VolleyAim::Demo;
    v.reactEvery = 9;
    v.matchEffect = Slot::DamageEffect1;
    v.reactAt = At::Demo;
    v.reactionEffect = Slot::DamageEffect2;
    v.effectCopy = 1;
    return v;
}

constexpr Volley kHeroes42First = DoubleVolley(Slot::Ultimate, VolleyDamage::FinalAdAtStart, "");
constexpr Volley kHeroes42Second = DoubleVolley(Slot::Magic2, VolleyDamage::FinalAdPerShot, "");
constexpr Volley kCaopiFirst = DoubleVolley(Slot::Ultimate, VolleyDamage::FinalAdAtStart, "skill net ");
// Its shots carry what the first volley and the events left in finalAd.
constexpr Volley kCaopiSecond = DoubleVolley(Slot::Magic2, VolleyDamage::FinalAd, "skill net ");

constexpr Entry DoubleVolleyHero(std::string_view script, const Volley* first, const Volley* second, std::string_view log) {
    Entry e;
    e.script = script;
    e.attack = AttackOrLocal(Gate::RoomAndOwner, Point::OwnPosition, TargetName::Target, log);
    e.magic = LocalOnly(AttackAtDemo(Slot::DamageEffect1));
    e.magic2 = LocalOnly(AttackAtDemo(Slot::DamageEffect2));
    e.ultimate = Volleys(first, second);
    e.ultimate.volleysNeed = Slot::Ultimate;
    e.ultimate.after = EffectStep(Slot::DamageEffect3, At::DemoPivot, 1);
    return e;
}

// ---- Leaping heroes ----

constexpr Local LeapStep(bool ownerOnly) {
    Local l;
    l.what = Local::What::Leap;
    l.ownerOnly = ownerOnly;
    return l;
}

// An effect at the demo target, then the owner's networked shot at the target.
constexpr Action LeapAttack(Rule rule, Slot slot, Local effect, std::string_view log) {
    Action a = Net(rule, Gate::RoomAndOwner, slot, Point::TargetPosition, Point::TargetPosition, TargetName::Target);
    a.before = {effect};
    a.log = log;
    return a;
}

constexpr Entry Leaper(std::string_view script, bool logged) {
    const std::string_view log = logged ? "skill net " : "";
    Entry e;
    e.script = script;
    e.fly.before = {LogStep("fly ")};
    e.fly.local = LeapStep(logged);
    e.attack = LeapAttack(Rule::Full, Slot::Attack, EffectStep(Slot::DamageEffect1, At::Demo, 1), log);
    e.magic = LeapAttack(Rule::Full, Slot::Magic, EffectStep(Slot::DamageEffect2, At::DemoPivot, 1), log);
    e.magic2 = LeapAttack(Rule::Full, Slot::Magic2, EffectStep(Slot::DamageEffect3, At::DemoPivot, 1), log);
    e.ultimate = Net(Rule::UltimateFloat, Gate::OwnerOrOffline, Slot::Ultimate, Point::SkillPoint, Point::SkillPoint,
                     TargetName::Empty);
    e.ultimate.log = log;
    return e;
}

constexpr Entry heroes11() {
    return With(Leaper("heroes11", false), [](Entry& e) {
        e.ultimateEffect = true;
        // Two shots a "Magic2" on the owning client.
        e.magic2.rule = Rule::Int120;
        e.magic2.twinSlot = Slot::Magic2;
        e.magic2.twinSpawn = Point::TargetPosition;
        e.ultimate.name = TargetName::NoTarget;
    });
}

// ---- Heroes with ungated attacks ----

constexpr Entry Ungated(std::string_view script) {
    Entry e;
    e.script = script;
    e.attack = AttackOrLocal(Gate::Room, Point::TargetPosition, TargetName::TargetOrEmpty);
    e.magic = Net(Rule::Float120Trunc, Gate::None, Slot::Magic, Point::TargetPosition, Point::TargetPosition,
                  TargetName::TargetOrEmpty);
    e.magic.needsTarget = true;
    e.magic2 = Magic2AtDemo();
    e.ultimate = Net(Rule::UltimateFloat, Gate::Owner, Slot::Ultimate, Point::OwnPosition, Point::OwnPosition,
                     TargetName::NoTarget);
    e.ultimate.roomOnly = true;
    e.ultimate.offline = {EffectStep(Slot::DamageEffect3, At::DemoPivot, 0)};
    return e;
}

// Two networked shots 0.1 s apart from the owning client, each reading finalAd as it stands.
constexpr Volley kHeroes18Attack = With(Volley{}, [](Volley& v) {
    v.slot = Slot::Attack;
    v.count = 2;
    v.interval = 0.1f;
    v.rule = Rule::Full;
    v.damage = VolleyDamage::FinalAdAtStart;
    v.net = Net(Rule::None, Gate::Owner, Slot::Attack, Point::TargetPosition, Point::OwnPosition,
                TargetName::TargetOrEmpty);
    v.local = false;
});

constexpr Entry heroes18() {
    return With(Ungated("heroes18"), [](Entry& e) {
        e.attack = With(Volleys(&kHeroes18Attack), [](Action& a) {
            a.roomOnly = true;
            a.offline = {AttackAtDemo(Slot::DamageEffect1)};
        });
        e.magic = Volleys(&kHeroes18Attack, &kCorkscrewsBack);
        e.magic.local = ShotStep(Slot::Magic, Kind::NormalBullet, At::Demo, Slot::DamageEffect2);
    });
}

// ---- Heroes with a local ultimate volley ----

// numSkill local curves at the unit's target, 0.015 s apart, outside a room.
constexpr Volley kLocalCurves = With(Volley{}, [](Volley& v) {
    v.slot = Slot::Ultimate;
    v.kind = Kind::CurvelBullet;
    v.countFrom = VolleyCount::NumSkill;
    v.interval = 0.015f;
    v.aim = VolleyAim::UnitTargetOrDemo;
});

constexpr Entry LocalUltimateHero(std::string_view script) {
    Entry e;
    e.script = script;
    e.attack = AttackOrLocal(Gate::RoomAndOwner, Point::AttackPivot, TargetName::Target);
    e.attack.flySlot = Slot::Attack1;
    e.magic2 = Magic2AtDemo();
    e.ultimate = Volleys(&kLocalCurves);
    e.ultimate.before = {LogStep("tuyet chieu ")};
    return e;
}

// ---- Rotating-volley heroes ----

// Ten orbiting shots 0.1 s apart; reactions at the demo target after shots 0 and 9.
constexpr Volley Rotating(float y, float flag) {
    Volley v;
    v.slot = Slot::RBullet;
    v.kind = Kind::RotateBullet;
    v.count = 10;
    v.interval = 0.1f;
    v.aim = VolleyAim::None;
    v.effect = Slot::DamageEffect1;
    v.yAfter = y;
    v.flagAfter = flag;
    v.reactEvery = 9;
    v.reactAt = At::Demo;
    v.reactionEffect = Slot::DamageEffect2;
    v.effectCopy = 0;
    return v;
}
constexpr Volley kRotatingLow = Rotating(0.35f, kUnset);
constexpr Volley kRotatingHigh = Rotating(0.7f, -1.0f);

constexpr Entry RotatingHero(std::string_view script, std::string_view log) {
    Entry e;
    e.script = script;
    e.attack = AttackOrLocal(Gate::RoomAndOwner, Point::OwnPosition, TargetName::Target, log);
    e.magic = Volleys(&kRotatingLow, &kRotatingHigh);
    e.magic.local = ShotStep(Slot::Magic, Kind::NormalBullet, At::Demo, Slot::DamageEffect1);
    e.magic2 = Volleys(&kRotatingLow, &kRotatingHigh);
    e.magic2.local = ShotStep(Slot::Magic2, Kind::NormalBullet, At::Demo, Slot::DamageEffect2);
    e.ultimate = Net(Rule::UltimateFloat, Gate::OwnerOrOffline, Slot::Ultimate, Point::TargetPosition,
                     Point::OwnPosition, TargetName::Target);
    e.ultimate.log = log;
    e.ultimate.roomOnly = true;
    e.ultimate.offline = {ShotStep(Slot::Ultimate, Kind::LightBullet, At::Demo, Slot::DamageEffect3)};
    return e;
}

// ---- Local-only hero ----

// Fixed-point shots fanning out along the hero's facing, 0.015 s apart; reactions on i mod 6.
constexpr Volley Fan(Slot slot, int count, float base) {
    Volley v;
    v.slot = slot;
    v.kind = Kind::PosBullet;
    v.count = count;
    v.interval = 0.015f;
    v.aim = VolleyAim::Fan;
    v.fanBase = base;
    v.effect = Slot::DamageEffect1;
    v.reactEvery = 6;
    v.reactAt = At::Demo;
    v.reactionEffect = Slot::DamageEffect2;
    v.effectCopy = 1;
    return v;
}
constexpr Volley kSmallFan = Fan(Slot::Attack, 5, 0.0f);
constexpr Volley kWideFan = Fan(Slot::Magic, 10, -25.0f);
constexpr Volley kTwentyCurves = With(kLocalCurves, [](Volley& v) {
    v.countFrom = VolleyCount::Fixed;
    v.count = 20;
});

constexpr Entry dianweiDemo() {
    Entry e;
    e.script = "dianweiDemo";
    e.demoOnly = true;
    e.skillEnd = "";
    e.attack = Volleys(&kSmallFan);
    e.magic = Volleys(&kWideFan);
    e.ultimate = Volleys(&kTwentyCurves);
    e.ultimate.before = {LogStep("tuyet chieu ")};
    return e;
}

constexpr std::array kVolleyEntries = {
    Heroes1(),
    huanyueyingDemo(),
    heroes2(),
    heroes12(),
    heroes56(),
    DoubleVolleyHero("heroes42", &kHeroes42First, &kHeroes42Second, ""),
    DoubleVolleyHero("caopiDemo1", &kCaopiFirst, &kCaopiSecond, "skill net "),
    heroes11(),
    Leaper("caorenDemo1", true),
    Ungated("heroes1001"),
    With(Ungated("heroes1006"), [](Entry& e) { e.ultimate.name = TargetName::Empty; }),
    With(Ungated("Heroes1007"),
         [](Entry& e) {
             e.attack.spawn = Point::PosAttackTrans;
             e.magic.slot = Slot::Attack;
             e.magic.spawn = Point::PosAttackTrans;
         }),
    With(Ungated("heroes1008"),
         [](Entry& e) {
             e.attack.spawn = Point::PosAttackTrans;
             e.ultimate = Net(Rule::UltimateInt, Gate::Owner, Slot::Ultimate, Point::SkillPoint, Point::SkillPoint,
                              TargetName::TargetOrNoTarget);
         }),
    heroes18(),
    LocalUltimateHero("Heroes3Lusu"),
    With(LocalUltimateHero("heroes16"), [](Entry& e) { e.folder = "Skills/"; }),
    With(LocalUltimateHero("lusuDemo"),
         [](Entry& e) {
             e.attack.flySlot = Slot::None;
             e.attack.spawn = Point::OwnPosition;
             e.attack.log = "skill net ";
         }),
    RotatingHero("heroes6", ""),
    RotatingHero("zhangjiaoDemo", "skill net "),
    dianweiDemo(),
};

}  // namespace

std::span<const Entry> VolleyEntries() { return kVolleyEntries; }

}  // namespace hero
