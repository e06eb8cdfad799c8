#pragma once

#include "heroes/HeroScript.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>
#include <string_view>

namespace engine {
class Entity;
class Transform;
class World;
}  // namespace engine

class Bullet;
class Bullet1;

// The hero scripts' local shots, effects and volleys. Everything here is made on this client only:
// the networked shots of a volley go through HeroScript::Shoot and its gate.
//
// How an entry uses them: an action's `local`, `before`, `offline` and `after` steps are
// hero::Local values (a log line, a local shot of a template at the demo target or the unit's
// target, a local effect at a point, a leap); its `volleys` point at static hero::Volley values,
// each a step sequence on the script's own component: per shot, in a room the networked `net`
// shot under its gate, otherwise (or always, without `net`) a local copy of `slot` through its
// `kind`, aimed as `aim` says; after each shot a wait (a frame, or `interval` seconds), then on
// the shots that match `reactEvery` the hit reaction and its effect. Hooks `place` and `launched`
// give a volley its own geometry (rings, falling draws, releases) without a class of its own.
namespace hero {

// The scene's demo target, or null.
engine::Entity* DemoTarget(engine::World& world);

// Whether a local copy of the kind can fly here: the kinds that launch from attack data stop short
// in a room when made locally (they have none).
bool FliesLocally(engine::World& world, Kind kind);

// A local copy of a shot template and its kind's component (every kind is a Bullet or a Bullet1).
class LocalShot {
public:
    // The copy of `shotTemplate`; one without the kind's component is removed again and this
    // throws MissingObject, so a shot that could never fly leaves nothing behind.
    static LocalShot Make(engine::World& world, const engine::Entity& shotTemplate, Kind kind);

    engine::Entity* Copy() const { return copy_.Get(); }
    // The kind's component as T, or null.
    template <typename T>
    T* As() const;

    void SetPlayer(engine::Transform* player);
    void SetTarget(engine::Transform* target);
    void SetEffect(engine::Entity* effect);
    void bulleting();

private:
    engine::Handle<engine::Entity> copy_;
    engine::Handle<Bullet> bullet_;
    engine::Handle<Bullet1> bullet1_;
};

// A local copy of an effect template with a one-shot player (ParticlesEffect for copy 0,
// ParticlesEffect1 for 1), moved to `at` and played; null when the template is unset.
engine::Entity* PlayLocalEffect(engine::World& world, const engine::Entity* effect, const glm::vec3& at, int copy);

// A hit reaction on a unit's model (AttackedController for copy 0, AttackedController1 for 1);
// MissingObject when the model has none.
void HitReaction(engine::Entity& model, int copy);

// The position of a unit's descendant "attackedPivot"; MissingObject when it has none.
glm::vec3 AttackedPivot(const engine::Entity& unit);

// Where a local step aims: the demo target or the unit's target (with a unit behaviour), or
// MissingObject. Looked up before any copy is made, so a missing one leaves no copy behind.
engine::Entity& AimedAt(HeroScript& script, At at);

// A step's target point: the entity's position, or its "attackedPivot" for the pivot forms.
glm::vec3 PointAt(HeroScript& script, At at);

// How a volley's networked shots read their damage.
enum class VolleyDamage {
    Held,            // the value of `rule` when the volley starts (0 without stats), for every shot
    FinalAdAtStart,  // finalAd = D, then the rule's value, at the start; each shot reads finalAd
    FinalAdPerShot,  // finalAd = the rule's value before each networked shot
    FinalAd,         // each shot reads finalAd as it stands
};

enum class VolleyCount { Fixed, NumBulletUltimate, NumSkill };

// Where the local shots of a volley fly.
enum class VolleyAim {
    None,               // nowhere set: the kind flies as its template says (orbits)
    UnitTargetOrDemo,   // the unit's target at each shot (the demo target without a unit behaviour)
    Demo,               // the demo target, looked up at each shot
    DemoOnce,           // the demo target and its hit reaction, looked up once before shot 0
    Fan,                // a point `fanDistance` out along the hero's facing turned by fanBase + fanStep * i
};

inline constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

struct Volley;

// A shot being made: hooks may change the copy before and after its launch.
struct VolleyShot {
    const Volley& volley;
    HeroScript& script;
    LocalShot& shot;
    int index;
    int count;
    // What the shot was aimed with (the demo target or the unit's target), or null.
    engine::Entity* aimed = nullptr;
};

using VolleyHook = void (*)(VolleyShot&);

struct Volley {
    Slot slot = Slot::Ultimate;       // the local shots' template (unset: the volley ends at once)
    Kind kind = Kind::CurvelBullet;
    int count = 10;
    VolleyCount countFrom = VolleyCount::Fixed;
    float interval = 0.0f;            // seconds after each shot; 0: one frame
    Rule rule = Rule::None;
    VolleyDamage damage = VolleyDamage::Held;
    // In a room each step is this networked shot instead of a local one (when `net.slot` is set;
    // `net.log` is written before each creation).
    Action net{};
    // Local shots, outside a room or where there is no `net`. Without them the steps outside a
    // room only take their time. A kind that launches from attack data cannot fly as a local
    // copy in a room: there the volley ends before its first copy.
    bool local = true;
    VolleyAim aim = VolleyAim::UnitTargetOrDemo;
    float fanBase = 0.0f, fanStep = 10.0f, fanDistance = 10.0f;
    Slot effect = Slot::None;         // each shot's hit effect, before its launch
    // Hit reactions after the wait of shot i when i % reactEvery == 0 (-1: count / 2, where a
    // divisor of 0 matches shot 0 only; 0: never).
    int reactEvery = 0;
    Slot matchEffect = Slot::None;    // the matching shot's hit effect, set after its wait
    bool reaction = true;             // a hit reaction on the reacting unit
    int reactionCopy = 0;             // AttackedController (0) or AttackedController1 (1)
    At reactAt = At::Demo;            // Demo: looked up afresh; UnitTargetOrDemo: the same way
    Slot reactionEffect = Slot::None; // a local effect at the reacting unit's "attackedPivot"
    int effectCopy = 0;               // its player: ParticlesEffect (0) or ParticlesEffect1 (1)
    // Values set on the kind after `bulleting` has returned (RotateBullet's y and flag), or before.
    float yAfter = kUnset, flagAfter = kUnset, flagBefore = kUnset;
    VolleyHook place = nullptr;       // before the launch
    VolleyHook launched = nullptr;    // after the launch and the values above
    // False: the aim is looked up for the hooks alone and the shot gets no target (fixed-point
    // shots, whose arrival would otherwise play the target's reaction).
    bool setTarget = true;
    // A step sequence of its own in place of the generator's (a ring released together, a
    // delayed hit reaction).
    engine::Sequence (*run)(HeroScript& script, const Volley* volley) = nullptr;
};

// Ten local corkscrews 0.1 s apart at the demo target looked up once, with its hit reaction after
// shots 0 and 9; the second set turns the other way.
extern const Volley kCorkscrews;
extern const Volley kCorkscrewsBack;

// Starts the volley on the script's component: its first step runs at once. A volley the unit's
// load check refused (its template is not of the volley's kind) is not started. `ultimate`: the
// volley's first networked shot is reported as the script's ultimate.
void StartVolley(HeroScript& script, const Volley& volley, bool ultimate = false);

// The volley's step sequence (StartVolley starts it).
engine::Sequence RunVolley(HeroScript& script, const Volley* volley, bool ultimate = false);

// Whether a template carries the kind's component, and the kind's name.
bool CarriesKind(const engine::Entity& shotTemplate, Kind kind);
const char* KindName(Kind kind);

}  // namespace hero
