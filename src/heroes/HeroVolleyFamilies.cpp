#include "heroes/HeroVolleyFamilies.h"

#include "heroes/HeroScript.h"
#include "heroes/HeroVolleys.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "skills/MissingObject.h"
#include "skills/projectiles/MathUtil.h"
#include "skills/projectiles/PosBullet.h"
#include "skills/projectiles/RotateBullet.h"

#include <array>
#include <span>
#include <vector>

namespace hero::families {

Flight Burst(const glm::vec3& own, const glm::vec3& demo, float rx, float rz) {
    const glm::vec3 middle = (own + demo) * 0.5f;
    Flight f;
    f.start = {middle.x, middle.y - kBurstDepth, middle.z};
    f.end = f.start + glm::vec3(rx, kBurstRise, rz);
    return f;
}

Flight DrawBurst(const glm::vec3& own, const glm::vec3& demo) {
    const float rx = engine::Random::Range(-kBurstSpread, kBurstSpread);
    const float rz = engine::Random::Range(-kBurstSpread, kBurstSpread);
    return Burst(own, demo, rx, rz);
}

float FanAngle(int i) { return kFanFirstAngle + kFanStep * static_cast<float>(i); }

glm::vec3 Fan(const glm::vec3& own, const glm::quat& facing, int i) {
    return MathUtil::calcTargetPosByRotation(own, facing, FanAngle(i), kFanReach);
}

glm::vec3 FanTowards(const glm::vec3& own, const glm::vec3& demo, float height, int i) {
    const glm::quat look = engine::rotation::LookRotation(demo + glm::vec3(0.0f, height, 0.0f) - own);
    return MathUtil::calcTargetPosByRotation(own, look, FanAngle(i), kFanReach);
}

Flight Pierce(const glm::vec3& pivot, const glm::vec3& offset) {
    Flight f;
    f.start = MathUtil::calcTargetPosByRotation(pivot, engine::rotation::LookRotation(offset), 0.0f, kCrossReach);
    f.end = pivot + (pivot - f.start);
    return f;
}

glm::vec3 DrawPierceOffset() {
    const float rx = engine::Random::Range(-5.0f, 5.0f);
    const float ry = engine::Random::Range(2.0f, 5.0f);
    const float rz = engine::Random::Range(-5.0f, 5.0f);
    return {rx, ry, rz};
}

Flight Fall(const glm::vec3& pivot, const glm::vec3& offset) {
    Flight f;
    f.start = MathUtil1::calcTargetPosByRotation(pivot, engine::rotation::LookRotation(offset), 0.0f, kCrossReach);
    f.end = f.start - glm::vec3(0.0f, 2.0f * kCrossReach, 0.0f);
    return f;
}

glm::vec3 DrawFallOffset() {
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(5.0f, 10.0f);
    const float z = engine::Random::Range(-1.0f, 1.0f);
    return {x, y, z};
}

glm::vec3 RingRelease(const glm::vec3& hero, const glm::vec3& shot) {
    return MathUtil1::calcTargetPosByDis({hero.x, shot.y, hero.z}, shot, kRingReach);
}

}  // namespace hero::families

// ---- The burst, fan, piercing, orbiting, falling, radial, curve, effect-magic and twin-spiral
// heroes ----

namespace hero {

constexpr Volley kCorkscrews = With(Volley{}, [](Volley& v) {
    v.slot = Slot::Ultimate;
    v.kind = Kind::xuanzhuanBullet;
    v.count = 10;
    v.interval = 0.1f;
    v.aim = VolleyAim::DemoOnce;
    v.effect = Slot::DamageEffect1;
    v.reactEvery = 9;
});
constexpr Volley kCorkscrewsBack = With(kCorkscrews, [](Volley& v) { v.flagBefore = -1.0f; });

namespace {

// The networked shot with the line written after its data, before its creation.
constexpr Action Logged(Action a, std::string_view log) {
    a.log = log;
    return a;
}

// In a room only (outside one nothing, or what the caller adds).
constexpr Action InRoom(Action a) {
    a.roomOnly = true;
    return a;
}

constexpr Action Locally(Local first, Local second = {}) {
    Action a;
    a.before = {first, second};
    return a;
}

// The fixed-point copy of a volley shot.
PosBullet& Fixed(VolleyShot& s) { return Require(s.shot.As<PosBullet>(), "the shot's PosBullet"); }
const engine::Entity& Aimed(const VolleyShot& s) { return Require(s.aimed, "the demo target"); }

void PlaceFlight(VolleyShot& s, const families::Flight& f) {
    PosBullet& shot = Fixed(s);
    shot.startPos = f.start;
    shot.tarPos = f.end;
}

void PlaceBurst(VolleyShot& s) {
    PlaceFlight(s, families::DrawBurst(s.script.GetTransform().Position(), Aimed(s).GetTransform().Position()));
}

// The start stays unset: the fan shots leave from the hero's "attackPivot".
void PlaceFan(VolleyShot& s) {
    const engine::Transform& own = s.script.GetTransform();
    Fixed(s).tarPos = families::Fan(own.Position(), own.Rotation(), s.index);
}

template <int Height>
void PlaceFanTowards(VolleyShot& s) {
    Fixed(s).tarPos = families::FanTowards(s.script.GetTransform().Position(), Aimed(s).GetTransform().Position(),
                                           static_cast<float>(Height), s.index);
}

void PlacePierce(VolleyShot& s) {
    const glm::vec3 offset = families::DrawPierceOffset();
    PlaceFlight(s, families::Pierce(AttackedPivot(Aimed(s)), offset));
}

void PlaceFall(VolleyShot& s) {
    const glm::vec3 offset = families::DrawFallOffset();
    PlaceFlight(s, families::Fall(AttackedPivot(Aimed(s)), offset));
}

// Fixed-point shots that rise, fan out, pierce or fall: no target of their own, a hit effect each.
constexpr Volley PosVolley(Slot slot, int count, float interval, VolleyAim aim, VolleyHook place, int reactEvery) {
    Volley v;
    v.slot = slot;
    v.kind = Kind::PosBullet;
    v.count = count;
    v.interval = interval;
    v.aim = aim;
    v.setTarget = false;
    v.place = place;
    v.effect = Slot::DamageEffect1;
    v.reactEvery = reactEvery;
    return v;
}

// 30 shots a frame rising between the hero and the demo target, looked up at each shot; a hit
// reaction and an effect at its pivot every nine.
constexpr Volley kBurst = With(PosVolley(Slot::Ultimate, 30, 0.0f, VolleyAim::Demo, &PlaceBurst, 9),
                               [](Volley& v) { v.reactionEffect = Slot::DamageEffect2; });
// Fans of 20, one each 0.1 s: the first along the hero's facing (the demo target looked up at each
// reaction), the others toward a point above the demo target looked up once.
constexpr Volley kFan = With(PosVolley(Slot::Ultimate, 20, 0.1f, VolleyAim::None, &PlaceFan, 9),
                             [](Volley& v) { v.reactionEffect = Slot::DamageEffect2; });
constexpr Volley kFanLow = With(kFan, [](Volley& v) {
    v.aim = VolleyAim::DemoOnce;
    v.place = &PlaceFanTowards<1>;
});
constexpr Volley kFanHigh = With(kFanLow, [](Volley& v) { v.place = &PlaceFanTowards<2>; });
// Ten shots a frame through the demo target's hit point.
constexpr Volley kPierce = With(PosVolley(Slot::Attack, 10, 0.0f, VolleyAim::DemoOnce, &PlacePierce, 9),
                                [](Volley& v) { v.reactionEffect = Slot::DamageEffect2; });
// Twenty shots 0.05 s apart falling past the demo target's hit point; a reaction every three.
constexpr Volley kFall = PosVolley(Slot::Attack, 20, 0.05f, VolleyAim::DemoOnce, &PlaceFall, 3);
// Twenty shots 0.01 s apart round the full circle from just above the hero; a reaction and an
// effect every six.
constexpr Volley kRadial = With(PosVolley(Slot::Ultimate, 20, 0.01f, VolleyAim::Fan, nullptr, 6), [](Volley& v) {
    v.fanStep = families::kRadialStep;
    v.fanDistance = families::kRadialReach;
    v.reactionEffect = Slot::DamageEffect2;
    v.effectCopy = 1;
});
// Eight curves 0.5 s apart at the demo target, looked up at each shot; only shot 0 reacts.
constexpr Volley kCurves = With(Volley{}, [](Volley& v) {
    v.slot = Slot::Attack;
    v.kind = Kind::CurvelBullet1;
    v.count = 8;
    v.interval = 0.5f;
    v.aim = VolleyAim::Demo;
    v.effect = Slot::DamageEffect4;
    v.reactEvery = 9;
    v.reactionEffect = Slot::DamageEffect2;
    v.effectCopy = 1;
});

// The ring of twelve orbiting the hero, one each 0.25 s, released together after the last wait.
engine::Sequence Ring(HeroScript& script, const Volley* volley) {
    engine::World& world = script.GetWorld();
    std::vector<engine::Handle<RotateBullet>> ring;
    for (int i = 0; i < families::kRingShots; ++i) {
        try {
            LocalShot shot = LocalShot::Make(world, Require(script.TemplateOf(volley->slot), "the ring's template"),
                                             Kind::RotateBullet);
            RotateBullet& orbit = *shot.As<RotateBullet>();
            shot.SetPlayer(&script.GetTransform());
            shot.SetEffect(script.TemplateOf(volley->effect));
            shot.Copy()->GetTransform().SetParent(&script.GetTransform());
            shot.bulleting();
            // Set after the launch: they change the orbit, not where it starts.
            orbit.r = families::kRingRadius;
            orbit.y = families::kRingHeight;
            ring.emplace_back(&orbit);
            if (i == 0) {
                world.GetLog().Info("{} of '{}' made a volley of RotateBullet '{}'", script.ScriptName(),
                                    script.GetEntity().Name(), shot.Copy()->Name());
            }
        } catch (const MissingObject& missing) {
            world.GetLog().Info("{} of '{}': the ring ended: {} is missing", script.ScriptName(),
                                script.GetEntity().Name(), missing.what());
            co_return;
        }
        co_await engine::Seconds{volley->interval};
    }
    const glm::vec3 hero = script.GetTransform().Position();
    for (const auto& handle : ring) {
        RotateBullet* shot = handle.Get();
        if (shot == nullptr) continue;
        shot->bulletState = BulletState1::wand;
        shot->tarPos = families::RingRelease(hero, shot->GetTransform().Position());
    }
}

constexpr Volley kRing = With(Volley{}, [](Volley& v) {
    v.slot = Slot::Attack;
    v.kind = Kind::RotateBullet;
    v.interval = 0.25f;
    v.effect = Slot::DamageEffect1;
    v.run = &Ring;
});

// The hit reaction of the demo target, 1.5 s after an effect there.
engine::Sequence DelayedReaction(HeroScript& script, const Volley* volley) {
    co_await engine::Seconds{volley->interval};
    try {
        HitReaction(Require(DemoTarget(script.GetWorld()), "the demo target"), 0);
    } catch (const MissingObject& missing) {
        script.GetWorld().GetLog().Info("{} of '{}': no delayed hit reaction: {} is missing", script.ScriptName(),
                                        script.GetEntity().Name(), missing.what());
    }
}

constexpr Volley kDelayedReaction = With(Volley{}, [](Volley& v) {
    v.slot = Slot::None;  // it copies no template
    v.interval = 1.5f;
    v.run = &DelayedReaction;
});

// An effect at the demo target followed by its delayed hit reaction.
constexpr Local EffectThenReaction(Slot slot) {
    return With(EffectStep(slot, At::Demo, 1), [](Local& l) { l.then = &kDelayedReaction; });
}

constexpr Local HomingAtDemo(Slot slot, Slot effect) { return ShotStep(slot, Kind::NormalBullet, At::Demo, effect); }

constexpr Entry Named(std::string_view script) {
    Entry e;
    e.script = script;
    e.localDamage = true;
    return e;
}

// "Attack" in a room at the target, outside one a homing shot at the demo target; "Magic" and
// "Magic2" the burst; `simayiDemo` adds the four volleys of its offline ultimate.
constexpr Entry BurstHero(std::string_view script, Point attackSpawn, std::string_view log) {
    Entry e = Named(script);
    e.attack = InRoom(Logged(
        Net(Rule::Full, Gate::RoomAndOwner, Slot::Attack, Point::TargetPosition, attackSpawn, TargetName::Target),
        log));
    e.attack.offline = {HomingAtDemo(Slot::Attack, Slot::DamageEffect1)};
    e.magic.volleys = {&kBurst};
    e.magic2 = e.magic;
    e.ultimate = Net(Rule::UltimateInt, Gate::Owner, Slot::Ultimate, Point::SkillPoint, Point::SkillPoint,
                     TargetName::TargetOrNoTarget);
    return e;
}

constexpr Entry simayiDemo() {
    Entry e = BurstHero("simayiDemo", Point::TargetPosition, "skill net ");
    e.ultimate = InRoom(Logged(Net(Rule::UltimateFloat, Gate::RoomAndOwner, Slot::Ultimate, Point::OwnPosition,
                                   Point::OwnPosition, TargetName::Target),
                               "skill net "));
    e.ultimate.offlineVolleys = {&kBurst, &kFan, &kFanLow, &kFanHigh};
    e.ultimate.volleysNeed = Slot::Ultimate;
    return e;
}

// The second and third attacks at the demo target: a homing shot, then an effect.
constexpr Action DemoMagic2(Slot shotEffect, Local effect) {
    return Locally(HomingAtDemo(Slot::Magic2, shotEffect), effect);
}

// Piercing volleys: networked basic attack and ultimate in a room, local attacks at the demo target.
constexpr Entry zhaoyunDemo() {
    Entry e = Named("zhaoyunDemo");
    e.attack = Logged(Net(Rule::Full, Gate::RoomAndOwner, Slot::Attack, Point::TargetPosition, Point::OwnPosition,
                          TargetName::Target),
                      "skill net ");
    e.magic =
        Locally(HomingAtDemo(Slot::Magic, Slot::DamageEffect1), EffectStep(Slot::DamageEffect2, At::DemoPivot, 0));
    e.magic.volleys = {&kPierce};
    e.magic2 = DemoMagic2(Slot::DamageEffect2, EffectStep(Slot::DamageEffect2, At::Demo, 0));
    e.ultimate = Logged(Net(Rule::UltimateFloat, Gate::RoomAndOwner, Slot::Ultimate, Point::TargetPosition,
                            Point::OwnPosition, TargetName::Target),
                        "skill net ");
    return e;
}

constexpr Entry Heroes41() {
    Entry e = zhaoyunDemo();
    e.script = "Heroes41";
    e.attack.log = {};
    e.magic = Net(Rule::Float120, Gate::RoomAndOwner, Slot::Magic, Point::TargetPosition, Point::OwnPosition,
                  TargetName::Target);
    e.ultimate = Net(Rule::UltimateFloat, Gate::RoomAndOwner, Slot::Ultimate, Point::OwnPosition, Point::OwnPosition,
                     TargetName::NoTarget);
    return e;
}

constexpr Entry caohongDemo() {
    Entry e = zhaoyunDemo();
    e.script = "caohongDemo";
    e.attack.spawn = Point::TargetPosition;
    e.magic = Locally(EffectStep(Slot::DamageEffect2, At::DemoPivot, 0));
    e.magic2 = e.magic;
    return e;
}

// The ring of twelve on "Magic" after a homing shot and an effect at the demo target; every event
// logged.
constexpr Entry RingHero(std::string_view script, Rule later, std::string_view log) {
    Entry e;
    e.script = script;
    e.eventLog = "skill huaxxiong ";
    e.attack = Logged(Net(Rule::Full, Gate::RoomAndOwner, Slot::Attack, Point::TargetPosition, Point::OwnPosition,
                          TargetName::Target),
                      log);
    e.magic =
        Locally(HomingAtDemo(Slot::Magic, Slot::DamageEffect2), EffectStep(Slot::DamageEffect2, At::DemoPivot, 1));
    e.magic.volleys = {&kRing};
    e.magic2 = InRoom(Logged(
        Net(later, Gate::Owner, Slot::Magic2, Point::TargetPosition, Point::TargetPosition, TargetName::Target), log));
    // The effect follows the shot on every client, in a room or not.
    e.ultimate =
        Logged(Net(later, Gate::Owner, Slot::Ultimate, Point::OwnPosition, Point::OwnPosition, TargetName::Own), log);
    e.ultimate.after = EffectStep(Slot::DamageEffect3, At::DemoPivot, 1);
    return e;
}

// The falling volley's heroes.
constexpr Action FallingMagic(Slot shotEffect) {
    Action a = Locally(HomingAtDemo(Slot::Magic, shotEffect), EffectStep(Slot::DamageEffect2, At::DemoPivot, 1));
    a.volleys = {&kFall};
    return a;
}

constexpr Entry vaviziDemo1() {
    Entry e;
    e.script = "vaviziDemo1";
    e.attack = Logged(Net(Rule::Full, Gate::RoomAndOwner, Slot::Attack, Point::TargetPosition, Point::TargetPosition,
                          TargetName::Target),
                      "skill net ");
    e.attack.after = EffectStep(Slot::DamageEffect1, At::DemoPivot, 1);
    e.magic = FallingMagic(Slot::DamageEffect1);
    e.magic2 = DemoMagic2(Slot::DamageEffect2, EffectStep(Slot::DamageEffect3, At::Demo, 1));
    e.ultimate = Logged(Net(Rule::Full, Gate::RoomAndOwner, Slot::Ultimate, Point::TargetPosition, Point::OwnPosition,
                            TargetName::Target),
                        "skill net ");
    return e;
}

constexpr Entry Heroes47() {
    Entry e = vaviziDemo1();
    e.script = "Heroes47";
    e.attack.log = {};
    e.magic = Net(Rule::Float120, Gate::RoomAndOwner, Slot::Magic, Point::TargetPosition, Point::TargetPosition,
                  TargetName::Target);
    e.ultimate = InRoom(Net(Rule::UltimateFloat, Gate::RoomAndOwner, Slot::Ultimate, Point::OwnPosition,
                            Point::OwnPosition, TargetName::NoTarget));
    return e;
}

// The skill ends on "Magic"; the ultimate is local: a line at the demo target, an effect and the
// falling volley.
constexpr Entry vaviziDemo() {
    Entry e = vaviziDemo1();
    e.script = "vaviziDemo";
    e.localDamage = true;
    e.skillEnd = "Magic";
    e.eventLog = " skill ";
    e.attack.after = {};
    e.attack.spawn = Point::OwnPosition;
    e.attack.before = {EffectStep(Slot::DamageEffect1, At::DemoPivot, 1)};
    e.ultimate = Locally(LogStep("zhaozun ultime "),
                         ShotStep(Slot::Ultimate, Kind::LightBullet1, At::Demo, Slot::DamageEffect3));
    e.ultimate.local = EffectStep(Slot::DamageEffect3, At::Demo, 1);
    e.ultimate.volleys = {&kFall};
    return e;
}

// The radial volley's heroes.
constexpr Entry guanyuDemo1() {
    Entry e = Named("guanyuDemo1");
    e.eventLog = "preAction ";
    e.attack = Logged(Net(Rule::Full, Gate::RoomAndOwner, Slot::Attack, Point::TargetPosition, Point::TargetPosition,
                          TargetName::Target),
                      "skill net ");
    e.magic = Locally(EffectStep(Slot::DamageEffect2, At::DemoPivot, 1));
    e.magic.volleys = {&kRadial};
    e.magic.volleysNeed = Slot::Magic;
    e.magic2 = DemoMagic2(Slot::DamageEffect2, EffectStep(Slot::DamageEffect2, At::DemoPivot, 1));
    e.ultimate = InRoom(Logged(Net(Rule::UltimateFloat, Gate::RoomAndOwner, Slot::Ultimate, Point::TargetPosition,
                                   Point::OwnPosition, TargetName::Target),
                               "skill net "));
    return e;
}

constexpr Entry heroes4QuanVu() {
    Entry e = guanyuDemo1();
    e.script = "heroes4QuanVu";
    e.eventLog = {};
    e.attack.log = {};
    e.ultimate.log = {};
    e.magic = InRoom(Net(Rule::Int120, Gate::RoomAndOwner, Slot::Magic, Point::TargetPosition, Point::TargetPosition,
                         TargetName::Target));
    return e;
}

// The curve volley's heroes: the skill ends on "Magic", which carries the ultimate's damage; the
// ultimate is local.
constexpr Entry CurveHero(std::string_view script, std::string_view log) {
    Entry e = Named(script);
    e.skillEnd = "Magic";
    e.attack = InRoom(Logged(Net(Rule::Full, Gate::RoomAndOwner, Slot::Attack, Point::TargetPosition,
                                 Point::OwnPosition, TargetName::Target),
                             log));
    e.attack.before = {EffectThenReaction(Slot::DamageEffect1)};
    e.magic = InRoom(Logged(Net(Rule::UltimateFloat, Gate::RoomAndOwner, Slot::Magic, Point::TargetPosition,
                                Point::OwnPosition, TargetName::Target),
                            log));
    e.magic.before = {EffectThenReaction(Slot::DamageEffect2)};
    e.magic2 = InRoom(Logged(Net(Rule::Float120, Gate::RoomAndOwner, Slot::Magic2, Point::TargetPosition,
                                 Point::OwnPosition, TargetName::Target),
                             log));
    e.ultimate = Locally(ShotStep(Slot::Ultimate, Kind::LightBullet1, At::Demo, Slot::DamageEffect3),
                         EffectThenReaction(Slot::DamageEffect3));
    e.ultimate.volleys = {&kCurves};
    return e;
}

constexpr Entry huanggaiDemo1() {
    Entry e = CurveHero("huanggaiDemo1", "skill net ");
    e.magic2 = Locally(HomingAtDemo(Slot::Magic2, Slot::DamageEffect2), EffectThenReaction(Slot::DamageEffect2));
    e.magic2.volleys = {&kCurves};
    return e;
}

// Effects alone on "Magic" and "Magic2".
constexpr Entry Heroes50() {
    Entry e = Named("Heroes50");
    e.attack = Net(Rule::Full, Gate::RoomAndOwner, Slot::Attack, Point::TargetPosition, Point::OwnPosition,
                   TargetName::Target);
    e.magic = Locally(EffectStep(Slot::DamageEffect3, At::DemoPivot, 1));
    e.magic2 = Locally(EffectStep(Slot::DamageEffect2, At::Demo, 1));
    e.ultimate = InRoom(Net(Rule::UltimateInt, Gate::RoomAndOwner, Slot::Ultimate, Point::PosAtt, Point::PosAtt,
                            TargetName::TargetOrNoTarget));
    return e;
}

// The twin spiral on "Magic"; in a room every shot starts and aims at the hero itself.
constexpr Entry zhugeliangDemo() {
    Entry e = Named("zhugeliangDemo");
    e.attack = InRoom(Logged(
        Net(Rule::Full, Gate::Owner, Slot::Attack, Point::OwnPosition, Point::OwnPosition, TargetName::TargetOrEmpty),
        "skill net "));
    e.attack.offline = {HomingAtDemo(Slot::Attack, Slot::DamageEffect1)};
    e.magic = Locally(HomingAtDemo(Slot::Magic, Slot::DamageEffect2));
    e.magic.volleys = {&kCorkscrews, &kCorkscrewsBack};
    e.magic2 = Locally(HomingAtDemo(Slot::Magic2, Slot::DamageEffect2));
    e.ultimate = InRoom(
        Logged(Net(Rule::Full, Gate::Owner, Slot::Ultimate, Point::OwnPosition, Point::OwnPosition, TargetName::Empty),
               "skill net "));
    e.ultimate.offline = {EffectStep(Slot::DamageEffect3, At::DemoPivot, 0)};
    return e;
}

constexpr std::array kFamilyEntries = {
    BurstHero("Heroes17", Point::AttackPivot, {}),
    simayiDemo(),
    Heroes41(),
    caohongDemo(),
    zhaoyunDemo(),
    RingHero("Heroes45", Rule::UltimateFloat, {}),
    RingHero("huaxiongDemo1", Rule::Full, "skill net "),
    Heroes47(),
    vaviziDemo1(),
    vaviziDemo(),
    guanyuDemo1(),
    heroes4QuanVu(),
    CurveHero("heroes5", {}),
    huanggaiDemo1(),
    Heroes50(),
    zhugeliangDemo(),
};

}  // namespace

std::span<const Entry> FamilyEntries() { return kFamilyEntries; }

}  // namespace hero
