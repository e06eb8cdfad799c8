/*
 * Carries a shot from its setup to its arrival, for both root templates. init collects the visuals
 * and creates the follower; NetworkedInit fills in target, shooter and damage first, then runs
 * init and launches. Each frame Update keeps target usable before the kind's own update() moves
 * the shot, and complete() plays the hit and removes the shot. The follower is a separate object,
 * so both complete() and OnDestroy have to remove it.
 */
#include "skills/projectiles/Bullet.h"

#include "battle/BattleRemoteCalls.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "skills/MissingObject.h"
#include "skills/effects/AttackedController.h"
#include "skills/projectiles/AttackData.h"
#include "skills/projectiles/MathUtil.h"

#include <exception>
#include <variant>

namespace {

// Used both to name the follower's child and to search a target, so TargetPivot still finds a
// pivot once the follower has become the target.
constexpr std::string_view kPivot = "attackedPivot";

}  // namespace

// Particles, trails, follower and initialised_ are not copied: they refer to the source's own
// objects. The copy gathers its own in init, and a shared follower would vanish with whichever
// shot went first.
template <typename State, typename Effect>
BulletRoot<State, Effect>::BulletRoot(const BulletRoot& other)
    : engine::Component(other),
      speed(other.speed),
      bulletState(other.bulletState),
      player(other.player),
      target(other.target),
      effectObj(other.effectObj),
      bShowDmg(other.bShowDmg),
      effectPos(other.effectPos) {}

template <typename State, typename Effect>
void BulletRoot<State, Effect>::init() {
    engine::Entity& self = GetEntity();
    particles.clear();
    for (auto* p : self.GetComponentsInChildren<engine::ParticleSystem>(true)) particles.emplace_back(p);
    trails.clear();
    for (auto* t : self.GetComponentsInChildren<engine::TrailRenderer>(true)) {
        // A trail time of zero leaves no visible trail until ShowParticles sets kTrailSeconds.
        t->time = 0.0f;
        trails.emplace_back(t);
    }
    engine::World& world = GetWorld();
    engine::Entity& follower = world.CreateEntity("tmpTarget");
    engine::Entity& pivot = world.CreateEntity(std::string(kPivot), &follower.GetTransform());
    tmpTarget = &follower;
    // The offset is taken once, at setup: a pivot 1.2 above its target stays 1.2 above the
    // follower after that target is gone. Without a target pivot the offset is left as created.
    if (engine::Transform* aimed = TargetPivot()) pivot.GetTransform().SetLocalPosition(aimed->LocalPosition());
    initialised_ = true;
}

// Outside a room the data step is skipped and dmg keeps the caller's value. On a failure target
// and dmg may already be set, for instance when only the shooter is missing, so callers must go by
// the result.
template <typename State, typename Effect>
bool BulletRoot<State, Effect>::NetworkedInit(std::int32_t& dmg) {
    engine::World& world = GetWorld();
    auto& room = engine::realtime::RoomClient::Of(world);
    if (room.InRoom()) {
        // Static because data below is a reference. A local copy in a room reads this empty list,
        // fails the first check and returns false without being removed.
        static const engine::realtime::RoomValues kNoData;
        auto* view = GetComponent<engine::realtime::RoomView>();
        const bool networked = view != nullptr && view->ViewId() != 0;
        const engine::realtime::RoomValues& data = networked ? view->InstantiationData() : kNoData;
        // A name that finds no object is the game's own course (no target, a caster that died before
        // its shot arrived); data of the wrong shape is not.
        auto fail = [&](engine::LogLevel level, std::string_view why) {
            if (networked) {
                world.GetLog().Write(level, fmt::format("shot '{}' (view {}): {}; it is removed", GetEntity().Name(),
                                                        view->ViewId(), why));
                world.Destroy(GetEntity());
            }
            return false;
        };
        constexpr auto kMalformed = engine::LogLevel::Error;
        constexpr auto kGone = engine::LogLevel::Info;
        const auto* shooter = AttackDataItem<std::string>(data, 1);
        // The aim point in item 2 is checked for its type only; its value is not used here.
        if (shooter == nullptr || AttackDataItem<glm::vec3>(data, 2) == nullptr) return fail(kMalformed, "malformed attack data");
        const auto* targetName = AttackDataItem<std::string>(data, 3);
        if (targetName == nullptr) return fail(kMalformed, "malformed attack data");
        engine::Entity* aimed = world.Find(*targetName);
        if (aimed == nullptr) return fail(kGone, "no target named '" + *targetName + "'");
        target = &aimed->GetTransform();
        const auto* damage = AttackDataItem<std::int32_t>(data, 4);
        if (damage == nullptr) return fail(kMalformed, "malformed attack data");
        dmg = *damage;
        engine::Entity* from = world.Find(*shooter);
        if (from == nullptr) return fail(kGone, "no shooter named '" + *shooter + "'");
        player = &from->GetTransform();
    }
    // The qualified name bypasses virtual dispatch, so a kind whose init() override calls
    // NetworkedInit does not recurse. It has to come after target is set, since init reads the
    // target's pivot.
    BulletRoot::init();
    if (room.InRoom()) bulleting();
    return true;
}

template <typename State, typename Effect>
void BulletRoot<State, Effect>::PlaceAgain(const std::function<void()>& place) {
    try {
        place();
    } catch (const std::exception&) {
        if (!HasLifeTime()) GetWorld().Destroy(GetEntity());
        // Rethrown so that the calling launch sequence stops here instead of going on with an
        // unplaced shot.
        throw;
    }
}

template <typename State, typename Effect>
engine::Transform* BulletRoot<State, Effect>::TargetPivot() const {
    engine::Transform* aimed = target.Get();
    return aimed != nullptr ? MathUtil1::findChild(*aimed, kPivot) : nullptr;
}

template <typename State, typename Effect>
void BulletRoot<State, Effect>::Update() {
    engine::Entity* follower = tmpTarget.Get();
    // While the target lives, the follower copies its position. Once the handle is empty, the
    // follower takes its place at the last position copied, and later frames simply set it to
    // where it already is.
    if (!target) {
        target = follower != nullptr ? &follower->GetTransform() : nullptr;
    } else if (follower != nullptr) {
        follower->GetTransform().SetPosition(target->Position());
    }
    update();
}

template <typename State, typename Effect>
void BulletRoot<State, Effect>::bulleting() {
    GetEntity().SetActive(true);
}

template <typename State, typename Effect>
void BulletRoot<State, Effect>::stopParticle() {
    // init must have run before an arrival at a target, because complete() calls this method and
    // the exception would leave it before the shot is destroyed.
    if (!initialised_) throw MissingObject("the shot's particles were never collected");
    for (auto& p : particles) {
        // A particle system on the shot's own object is skipped: deactivating that object would
        // switch off the whole shot, not just its visuals.
        if (p && &p->GetEntity() != &GetEntity()) p->GetEntity().SetActive(false);
    }
    for (auto& t : trails) {
        if (t) t->time = 0.0f;
    }
}

template <typename State, typename Effect>
void BulletRoot<State, Effect>::startParticle() {
    StartSequence(ShowParticles());
}

template <typename State, typename Effect>
engine::Sequence BulletRoot<State, Effect>::ShowParticles() {
    // Changes the caller makes to the shot's position in the same frame are done before the trails
    // get their length back.
    co_await engine::NextFrame{};
    for (auto& p : particles) {
        if (p) p->GetEntity().SetActive(true);
    }
    for (auto& t : trails) {
        if (t) t->time = kTrailSeconds;
    }
}

template <typename State, typename Effect>
void BulletRoot<State, Effect>::complete() {
    engine::World& world = GetWorld();
    if (engine::Entity* follower = tmpTarget.Get()) world.Destroy(*follower);
    if (engine::Transform* aimed = target.Get()) {
        if (auto* reaction = aimed->GetEntity().GetComponent<AttackedController>()) reaction->attacked();
        stopParticle();
        if (engine::Entity* effect = effectObj.Get()) {
            engine::Entity* copy = world.Instantiate(*effect);
            if (copy != nullptr) {
                auto& shown = copy->AddComponent<Effect>();
                // With effectPos 0 and no pivot on the target, the effect falls back to the
                // target's own position.
                engine::Transform* pivot = effectPos != 0 ? nullptr : TargetPivot();
                copy->GetTransform().SetPosition(pivot != nullptr ? pivot->Position() : aimed->Position());
                shown.play();
            }
        }
    }
    // Also reached when target is empty: the shot then goes without a reaction or an effect.
    world.Destroy(GetEntity());
}

template <typename State, typename Effect>
void BulletRoot<State, Effect>::OnDestroy() {
    // A shot that goes without arriving (its life ran out) takes its follower with it.
    if (engine::Entity* follower = tmpTarget.Get()) GetWorld().Destroy(*follower);
}

// The template bodies live in this source file, so other files can link only against the pairs
// instantiated here. A new State and Effect pair needs its own line.
template class BulletRoot<BulletState, ParticlesEffect>;
template class BulletRoot<BulletState1, ParticlesEffect1>;

void Bullet1::StartSelfRemoval() {
    if (timeLife > 0.0f) StartSequence(RemoveAfter(timeLife));
}

engine::Sequence Bullet1::RemoveAfter(float seconds) {
    co_await engine::Seconds{seconds};
    // Bypasses complete(), so no reaction or effect plays; OnDestroy removes the follower.
    GetWorld().Destroy(GetEntity());
}
