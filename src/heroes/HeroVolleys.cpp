/*
 * Plays volleys, timed series of shots described by Volley records, as sequences on a hero's
 * script, and supplies the local shots, effects and hit reactions they use. StartVolley hands the
 * record to its own run function or to RunVolley, which decides shot by shot whether to send a
 * networked shot, make a local copy or only let the time pass. A local shot goes through
 * MakeVolleyShot, one wait, then React if Matches picks it. LocalShot hides which root, Bullet or
 * Bullet1, the copy carries. A required object that is absent surfaces as MissingObject, which
 * RunVolley logs before ending the volley.
 */
#include "heroes/HeroVolleys.h"

#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "skills/MissingObject.h"
#include "skills/effects/AttackedController.h"
#include "skills/effects/ParticlesEffect.h"
#include "skills/projectiles/CurvelBullet.h"
#include "skills/projectiles/LightBullet.h"
#include "skills/projectiles/MathUtil.h"
#include "skills/projectiles/NormalBullet.h"
#include "skills/projectiles/PosBullet.h"
#include "skills/projectiles/RotateBullet.h"

#include <cmath>

namespace hero {
namespace {

// The kind's component on the copy, as the root it derives from.
template <typename T>
bool Take(engine::Entity& copy, engine::Handle<Bullet>& bullet, engine::Handle<Bullet1>& bullet1) {
    T* shot = copy.GetComponent<T>();
    if (shot == nullptr) return false;
    // The root is chosen at compile time, so one handle is filled and the other stays as passed.
    // LocalShot's setters rely on this: they test both and act on the one that is set.
    if constexpr (std::is_base_of_v<Bullet, T>) {
        bullet = shot;
    } else {
        bullet1 = shot;
    }
    return true;
}

// A Kind without a case here returns false, which LocalShot::Make reports as a missing component,
// so a new kind needs a case here and in KindName.
bool TakeKind(Kind kind, engine::Entity& copy, engine::Handle<Bullet>& b, engine::Handle<Bullet1>& b1) {
    switch (kind) {
        case Kind::NormalBullet: return Take<NormalBullet>(copy, b, b1);
        case Kind::NormalBullet1: return Take<NormalBullet1>(copy, b, b1);
        case Kind::CurvelBullet: return Take<CurvelBullet>(copy, b, b1);
        case Kind::CurvelBullet1: return Take<CurvelBullet1>(copy, b, b1);
        case Kind::LightBullet: return Take<LightBullet>(copy, b, b1);
        case Kind::LightBullet1: return Take<LightBullet1>(copy, b, b1);
        case Kind::LightBullet3: return Take<LightBullet3>(copy, b, b1);
        case Kind::PosBullet: return Take<PosBullet>(copy, b, b1);
        case Kind::PosBullet1: return Take<PosBullet1>(copy, b, b1);
        case Kind::RotateBullet: return Take<RotateBullet>(copy, b, b1);
        case Kind::RotateBullet1: return Take<RotateBullet1>(copy, b, b1);
        case Kind::RotateBullet2: return Take<RotateBullet2>(copy, b, b1);
        case Kind::xuanzhuanBullet: return Take<xuanzhuanBullet>(copy, b, b1);
    }
    return false;
}

}  // namespace

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::NormalBullet: return "NormalBullet";
        case Kind::NormalBullet1: return "NormalBullet1";
        case Kind::CurvelBullet: return "CurvelBullet";
        case Kind::CurvelBullet1: return "CurvelBullet1";
        case Kind::LightBullet: return "LightBullet";
        case Kind::LightBullet1: return "LightBullet1";
        case Kind::LightBullet3: return "LightBullet3";
        case Kind::PosBullet: return "PosBullet";
        case Kind::PosBullet1: return "PosBullet1";
        case Kind::RotateBullet: return "RotateBullet";
        case Kind::RotateBullet1: return "RotateBullet1";
        case Kind::RotateBullet2: return "RotateBullet2";
        case Kind::xuanzhuanBullet: return "xuanzhuanBullet";
    }
    return "shot";
}

// Does the lookup of LocalShot::Make on the template itself, without making a copy, and drops both
// handles. The const_cast is needed because TakeKind takes a mutable entity.
bool CarriesKind(const engine::Entity& shotTemplate, Kind kind) {
    engine::Handle<Bullet> b;
    engine::Handle<Bullet1> b1;
    return TakeKind(kind, const_cast<engine::Entity&>(shotTemplate), b, b1);
}

namespace {

// Values a volley sets on the kinds that have them.
template <typename T>
void SetOn(LocalShot& shot, float y, float flag) {
    if (T* kind = shot.As<T>()) {
        // Members are tested by name at compile time, so a kind without y or flag skips that part.
        // NaN leaves the component's own value alone; -1 could not serve for that, as
        // kRotatingHigh sets it as a flag.
        if constexpr (requires { kind->y; }) {
            if (!std::isnan(y)) kind->y = y;
        }
        if constexpr (requires { kind->flag; }) {
            if (!std::isnan(flag)) kind->flag = flag;
        }
    }
}

void SetValues(LocalShot& shot, float y, float flag) {
    SetOn<RotateBullet>(shot, y, flag);
    SetOn<RotateBullet1>(shot, y, flag);
    SetOn<RotateBullet2>(shot, y, flag);
    SetOn<xuanzhuanBullet>(shot, y, flag);
}

// Picks the shots that get a reaction: 0 turns reactions off, a positive value is the divisor, a
// negative one means half the count. With 10 shots, 9 picks shots 0 and 9, while -1 gives a
// divisor of 5 and picks 0 and 5.
bool Matches(const Volley& v, int i, int count) {
    int every = v.reactEvery < 0 ? count / 2 : v.reactEvery;
    if (v.reactEvery == 0) return false;
    // A divisor of 0 matches the first shot only.
    return every == 0 ? i == 0 : i % every == 0;
}

// RunVolley asks once at its start, so a change to the script's numbers during a volley does not
// alter its length. A count of 0 or less makes no shots.
int CountOf(const HeroScript& script, const Volley& v) {
    switch (v.countFrom) {
        case VolleyCount::Fixed: return v.count;
        case VolleyCount::NumBulletUltimate: return script.numBulletUltimate;
        case VolleyCount::NumSkill: return script.numSkill;
    }
    return v.count;
}

// One local shot of a volley: aimed, copied, set up and launched.
LocalShot MakeVolleyShot(HeroScript& script, const Volley& v, int i, int count, engine::Entity* once) {
    engine::World& world = script.GetWorld();
    engine::Transform* target = nullptr;
    glm::vec3 fanPoint{0.0f};
    // The aim is settled before the copy is made, so a missing target throws with nothing to clean
    // up. Except for DemoOnce, the target is looked up again for each shot.
    switch (v.aim) {
        case VolleyAim::None: break;
        case VolleyAim::UnitTargetOrDemo: target = &AimedAt(script, At::UnitTargetOrDemo).GetTransform(); break;
        case VolleyAim::Demo: target = &AimedAt(script, At::Demo).GetTransform(); break;
        case VolleyAim::DemoOnce: target = &Require(once, "the demo target").GetTransform(); break;
        case VolleyAim::Fan:
            fanPoint = MathUtil1::calcTargetPosByRotation(script.GetTransform(), v.fanBase + v.fanStep * static_cast<float>(i),
                                                          v.fanDistance, false);
            break;
    }
    const engine::Entity& shotTemplate = Require(script.TemplateOf(v.slot), "the volley's template");
    LocalShot shot = LocalShot::Make(world, shotTemplate, v.kind);
    shot.SetPlayer(&script.GetTransform());
    if (target != nullptr && v.setTarget) shot.SetTarget(target);
    // A fan shot gets two fixed points instead of a target transform, starting 0.01 above the
    // hero's position. Only these two kinds receive them.
    if (v.aim == VolleyAim::Fan) {
        auto setFan = [&](auto* fixed) {
            if (fixed == nullptr) return;
            fixed->startPos = script.GetTransform().Position() + glm::vec3(0.0f, 0.01f, 0.0f);
            fixed->tarPos = fanPoint;
        };
        setFan(shot.As<PosBullet>());
        setFan(shot.As<PosBullet1>());
    }
    if (v.effect != Slot::None) shot.SetEffect(script.TemplateOf(v.effect));
    // Only the flag is set before launch. The after-values wait until bulleting() has run, so they
    // replace whatever the launch left there.
    SetValues(shot, kUnset, v.flagBefore);
    VolleyShot making{v, script, shot, i, count, target != nullptr ? &target->GetEntity() : nullptr};
    try {
        // The place hook runs before launch, and the launched hook once the after-values are in. A
        // MissingObject from either destroys the copy below.
        if (v.place != nullptr) v.place(making);
        shot.bulleting();
        SetValues(shot, v.yAfter, v.flagAfter);
        if (v.launched != nullptr) v.launched(making);
    } catch (const MissingObject&) {
        // A shot whose setup ended could never fly: it leaves nothing behind.
        if (engine::Entity* copy = shot.Copy()) world.Destroy(*copy);
        // Passed on so that RunVolley can log what was missing and stop the volley.
        throw;
    }
    return shot;
}

// What follows the wait of a matching shot: its hit effect, the hit reaction and its effect.
void React(HeroScript& script, const Volley& v, LocalShot* shot, engine::Entity* once) {
    // This happens one wait after launch, so until then the shot keeps the effect it was launched
    // with, if it had one.
    if (v.matchEffect != Slot::None && shot != nullptr) shot->SetEffect(script.TemplateOf(v.matchEffect));
    const engine::Entity* effect = script.TemplateOf(v.reactionEffect);
    // The reacting unit is looked up only when something happens to it.
    if (!v.reaction && effect == nullptr) return;
    // A DemoOnce volley reuses the target found at its start; with an empty handle, reactAt
    // decides. The reaction comes before the effect, so if its component is missing the effect is
    // not played either.
    engine::Entity& reacting = once != nullptr ? *once : AimedAt(script, v.reactAt);
    if (v.reaction) HitReaction(reacting, v.reactionCopy);
    if (effect != nullptr) PlayLocalEffect(script.GetWorld(), effect, AttackedPivot(reacting), v.effectCopy);
}

// Looks for the component HitReaction will use without triggering it, so a volley can end before
// its first shot. Both functions must read `copy` the same way.
void RequireReaction(engine::Entity& model, int copy) {
    if (copy == 0) {
        Require(model.GetComponent<AttackedController>(), "the hit reaction");
    } else {
        Require(model.GetComponent<AttackedController1>(), "the hit reaction");
    }
}

void LogEnd(HeroScript& script, const MissingObject& missing) {
    script.GetWorld().GetLog().Info("{} of '{}': a volley ended: {} is missing", script.ScriptName(),
                                    script.GetEntity().Name(), missing.what());
}

}  // namespace

engine::Entity* DemoTarget(engine::World& world) { return world.Find(kDemoTarget); }

// Outside a room every kind flies locally. Inside one the four listed kinds do not, while others
// such as PosBullet and RotateBullet still do.
bool FliesLocally(engine::World& world, Kind kind) {
    if (!engine::realtime::RoomClient::Of(world).InRoom()) return true;
    switch (kind) {
        case Kind::NormalBullet:
        case Kind::CurvelBullet:
        case Kind::LightBullet:
        case Kind::LightBullet1: return false;
        default: return true;
    }
}

LocalShot LocalShot::Make(engine::World& world, const engine::Entity& shotTemplate, Kind kind) {
    LocalShot shot;
    engine::Entity* copy = world.Instantiate(shotTemplate);
    if (copy == nullptr) throw MissingObject("a copy of the shot");
    // The copy is already in the world when its component is checked, so a failure must destroy it
    // here: the caller gets no LocalShot through which to reach it.
    if (!TakeKind(kind, *copy, shot.bullet_, shot.bullet1_)) {
        world.Destroy(*copy);
        throw MissingObject(std::string("the ") + KindName(kind) + " of '" + shotTemplate.Name() + "'");
    }
    shot.copy_ = copy;
    return shot;
}

template <typename T>
T* LocalShot::As() const {
    // T's root is compared at compile time, then dynamic_cast checks the kind. An empty handle, or
    // a T from the other root, ends in null.
    if (Bullet* b = bullet_.Get()) {
        if constexpr (std::is_base_of_v<Bullet, T>) return dynamic_cast<T*>(b);
    }
    if (Bullet1* b = bullet1_.Get()) {
        if constexpr (std::is_base_of_v<Bullet1, T>) return dynamic_cast<T*>(b);
    }
    return nullptr;
}

// As is defined in this source file, so other files can link only to the types instantiated here.
// Using a further type elsewhere needs another line.
template NormalBullet* LocalShot::As<NormalBullet>() const;
template CurvelBullet* LocalShot::As<CurvelBullet>() const;
template CurvelBullet1* LocalShot::As<CurvelBullet1>() const;
template LightBullet* LocalShot::As<LightBullet>() const;
template PosBullet* LocalShot::As<PosBullet>() const;
template PosBullet1* LocalShot::As<PosBullet1>() const;
template RotateBullet* LocalShot::As<RotateBullet>() const;
template RotateBullet1* LocalShot::As<RotateBullet1>() const;
template RotateBullet2* LocalShot::As<RotateBullet2>() const;
template xuanzhuanBullet* LocalShot::As<xuanzhuanBullet>() const;
template Bullet* LocalShot::As<Bullet>() const;
template Bullet1* LocalShot::As<Bullet1>() const;

// At most one branch acts, since Take fills a single handle. When both handles give null the call
// does nothing, which also holds for the setters and the launch below.
void LocalShot::SetPlayer(engine::Transform* player) {
    if (Bullet* b = bullet_.Get()) b->player = player;
    if (Bullet1* b = bullet1_.Get()) b->player = player;
}

void LocalShot::SetTarget(engine::Transform* target) {
    if (Bullet* b = bullet_.Get()) b->target = target;
    if (Bullet1* b = bullet1_.Get()) b->target = target;
}

void LocalShot::SetEffect(engine::Entity* effect) {
    if (Bullet* b = bullet_.Get()) b->effectObj = effect;
    if (Bullet1* b = bullet1_.Get()) b->effectObj = effect;
}

// MakeVolleyShot calls this after the player, target, effect and first flag are set, so the launch
// can read them.
void LocalShot::bulleting() {
    if (Bullet* b = bullet_.Get()) b->bulleting();
    if (Bullet1* b = bullet1_.Get()) b->bulleting();
}

// Returns null for an unset effect or a failed copy, so callers may pass an optional effect
// unchecked. The position is set before play() so that the effect starts in place.
engine::Entity* PlayLocalEffect(engine::World& world, const engine::Entity* effect, const glm::vec3& at, int copy) {
    if (effect == nullptr) return nullptr;
    engine::Entity* made = world.Instantiate(*effect);
    if (made == nullptr) return nullptr;
    made->GetTransform().SetPosition(at);
    if (copy == 0) {
        made->AddComponent<ParticlesEffect>().play();
    } else {
        made->AddComponent<ParticlesEffect1>().play();
    }
    return made;
}

void HitReaction(engine::Entity& model, int copy) {
    if (copy == 0) {
        Require(model.GetComponent<AttackedController>(), "the hit reaction").attacked();
    } else {
        Require(model.GetComponent<AttackedController1>(), "the hit reaction").attacked();
    }
}

// React reads the pivot when it plays the effect, so the effect appears where the unit stands
// then, not where it stood at launch.
glm::vec3 AttackedPivot(const engine::Entity& unit) {
    return Require(MathUtil1::findChild(unit.GetTransform(), "attackedPivot"), "the child 'attackedPivot'").Position();
}

engine::Entity& AimedAt(HeroScript& script, At at) {
    switch (at) {
        case At::UnitTargetOrDemo:
        case At::UnitTargetOrDemoPivot:
            // A hero with a CharacterControl must have a live target: there is no fallback to the
            // demo target. Only a hero without that component falls through to it.
            if (script.GetComponent<CharacterControl>() != nullptr) return Require(script.Target(), "a live target");
            [[fallthrough]];
        case At::Demo:
        case At::DemoPivot:
        case At::TemplatePosition:
        case At::None: break;
    }
    return Require(DemoTarget(script.GetWorld()), "the demo target");
}

// The two Pivot values give the aimed unit's attackedPivot child; the others give the unit's own
// position, including TemplatePosition, which resolves to the demo target here.
glm::vec3 PointAt(HeroScript& script, At at) {
    engine::Entity& aimed = AimedAt(script, at);
    if (at == At::DemoPivot || at == At::UnitTargetOrDemoPivot) return AttackedPivot(aimed);
    return aimed.GetTransform().Position();
}

void StartVolley(HeroScript& script, const Volley& volley, bool ultimate) {
    if (script.Refuses(volley)) return;
    // The record travels as a pointer and is read again after each wait, so it must outlive the
    // sequence, as a namespace-scope constant does. A custom run function is not told whether this
    // is the ultimate.
    script.StartSequence(volley.run != nullptr ? volley.run(script, &volley) : RunVolley(script, &volley, ultimate));
}

engine::Sequence RunVolley(HeroScript& script, const Volley* volley, bool ultimate) {
    const Volley& v = *volley;
    auto& room = engine::realtime::RoomClient::Of(script.GetWorld());
    const int count = CountOf(script, v);
    std::int32_t held = 0;
    // Held fixes one damage value for all networked shots of the volley; without PlayerStats it
    // stays 0.
    if (v.damage == VolleyDamage::Held && script.PlayerStats) held = script.DamageBy(v.rule);
    // finalAd lives on the script, not in the volley, so a write from elsewhere between two shots
    // changes what the later ones carry.
    if (v.damage == VolleyDamage::FinalAdAtStart && script.PlayerStats) {
        script.finalAd = script.PlayerStats->Damage;
        script.finalAd = script.DamageBy(v.rule);
    }
    // This follows the damage step, so a volley without a template makes no shot but may still
    // have changed finalAd.
    if (script.TemplateOf(v.slot) == nullptr) co_return;
    engine::Handle<engine::Entity> once;
    // Finds the demo target once and checks its reaction component before any shot exists. The
    // handle is read again for every local shot, and an empty one ends the volley there.
    if (v.aim == VolleyAim::DemoOnce && v.local && FliesLocally(script.GetWorld(), v.kind)) {
        try {
            engine::Entity& demo = Require(DemoTarget(script.GetWorld()), "the demo target");
            if (v.reaction && v.reactEvery != 0) RequireReaction(demo, v.reactionCopy);
            once = &demo;
        } catch (const MissingObject& missing) {
            LogEnd(script, missing);
            co_return;
        }
    }
    for (int i = 0; i < count; ++i) {
        // Read anew for each shot, so entering or leaving a room mid-volley switches the remaining
        // shots to the other branch.
        const bool inRoom = room.InRoom();
        if (inRoom && v.net.slot != Slot::None) {
            try {
                // FinalAdPerShot recomputes finalAd before each shot. Every mode but Held then
                // sends finalAd as it stands at that moment.
                if (v.damage == VolleyDamage::FinalAdPerShot && script.PlayerStats) script.finalAd = script.DamageBy(v.rule);
                const std::int32_t damage = v.damage == VolleyDamage::Held ? held : script.finalAd;
                // The last argument is true only for the first shot of an ultimate, so what it
                // controls is requested once per volley, not once per shot.
                script.Shoot(v.net, damage, std::nullopt, ultimate && i == 0);
            } catch (const MissingObject& missing) {
                LogEnd(script, missing);
                co_return;
            }
        } else if (!v.local) {
            // Nothing to make here; the steps still take their time.
        } else if (!FliesLocally(script.GetWorld(), v.kind)) {
            // In a room, with no networked shot to send and a kind that may not fly locally, the
            // whole volley ends instead of waiting out its steps.
            co_return;
        } else {
            LocalShot shot;
            try {
                shot = MakeVolleyShot(script, v, i, count, once.Get());
            } catch (const MissingObject& missing) {
                LogEnd(script, missing);
                co_return;
            }
            // Logged with the first shot only. The template is known to be set, because
            // MakeVolleyShot has just required it and no wait lies between.
            if (i == 0) {
                script.GetWorld().GetLog().Info("{} of '{}' made a volley of {} '{}'", script.ScriptName(),
                                                script.GetEntity().Name(), KindName(v.kind),
                                                script.TemplateOf(v.slot)->Name());
            }
            // The wait sits between launch and reaction. With 10 shots 0.1 s apart, shots 0 and 9
            // launch at about 0 and 0.9 s and their reactions come at about 0.1 and 1.0 s.
            if (v.interval > 0.0f) {
                co_await engine::Seconds{v.interval};
            } else {
                co_await engine::NextFrame{};
            }
            if (Matches(v, i, count)) {
                try {
                    React(script, v, &shot, once.Get());
                } catch (const MissingObject& missing) {
                    LogEnd(script, missing);
                    co_return;
                }
            }
            // The local branch has already waited; without this it would also take the wait below
            // and double the interval.
            continue;
        }
        // Shared by networked shots and steps that make nothing. It also follows the last shot, so
        // two shots 0.1 s apart keep the sequence running for about 0.2 s.
        if (v.interval > 0.0f) {
            co_await engine::Seconds{v.interval};
        } else {
            co_await engine::NextFrame{};
        }
    }
}

}  // namespace hero
