/*
 * Flies shots whose path is a function of elapsed time: circles and spirals around the shooter,
 * and a corkscrew around a moving point. Each kind follows the same course: bulleting() puts the
 * shot at its start and stops its particles, Launch() waits a frame, sets the state to line,
 * places the shot again and starts the particles, and update() then moves it until its time runs
 * out. The shooter is looked up anew each time, since it may move or vanish in flight.
 */
#include "skills/projectiles/RotateBullet.h"

#include "platform/core/World.h"
#include "skills/MissingObject.h"
#include "skills/projectiles/MathUtil.h"

#include <glm/geometric.hpp>

#include <type_traits>

namespace {

constexpr glm::vec3 kUp{0, 1, 0};

// Turns the shot along its move and makes it.
void MoveTo(engine::Transform& self, const glm::vec3& next) {
    // The facing comes from the old position, so it must be set before the move; a zero step has
    // no direction and keeps the old facing.
    if (next != self.Position()) self.SetForward(next - self.Position());
    self.SetPosition(next);
}

}  // namespace

template <int Copy>
glm::vec3 RotateBulletOf<Copy>::LaunchPoint() const {
    return Require(player.Get(), "the shot has no shooter").Position() + glm::vec3(0.0f, h, 0.0f);
}

template <int Copy>
void RotateBulletOf<Copy>::bulleting() {
    Bullet1::bulleting();
    // LaunchPoint() reads h, not y, so this must come before the first placement.
    h = y;
    GetTransform().SetPosition(LaunchPoint());
    stopParticle();
    StartSequence(Launch());
}

template <int Copy>
engine::Sequence RotateBulletOf<Copy>::Launch() {
    co_await engine::NextFrame{};
    bulletState = BulletState1::line;
    // The point is computed when the lambda runs, so it takes in any step the shooter made during
    // the waited frame.
    PlaceAgain([this] { GetTransform().SetPosition(LaunchPoint()); });
    startParticle();
}

template <int Copy>
void RotateBulletOf<Copy>::update() {
    if (bulletState == BulletState1::none) return;
    float dt = GetWorld().GetTime().DeltaTime();
    engine::Transform& self = GetTransform();
    if (bulletState == BulletState1::wand) {
        // Replaces whatever speed the shot had. This branch returns before the orbit clock
        // advances, so the time limit below does not apply to it.
        speed = kReleasedSpeed;
        glm::vec3 toAim = tarPos - self.Position();
        // The squared distance against the unsquared step, as the released shots measure arrival.
        if (glm::dot(toAim, toAim) <= speed * dt) {
            // With dt = 0.02 the step is 0.1, so the shot arrives once the squared distance is 0.1
            // or less, about 0.32 units away.
            complete();
            return;
        }
        MoveTo(self, MathUtil1::calcTargetPosByDis(self.Position(), tarPos, speed * dt));
        return;
    }
    time += dt;
    if (time >= kOrbitSeconds) {
        complete();
        return;
    }
    engine::Transform* shooter = player.Get();
    // Without a shooter the shot hangs where it is, but its clock has already advanced, so it
    // still completes on time.
    if (shooter == nullptr) return;
    // With flag 1 the shot is at the shooter's right after 1 s (90 degrees) and behind it after 2
    // s; flag -1 mirrors this. The height is added along world y.
    glm::vec3 next = MathUtil1::calcTargetPosByRotation(*shooter, time * kDegreesPerSecond * flag, r, false) +
                     glm::vec3(0.0f, y, 0.0f);
    MoveTo(self, next);
}

// The member bodies live in this source file, so other files can link only against the copies
// instantiated here.
template class RotateBulletOf<0>;
template class RotateBulletOf<1>;

void RotateBullet2::bulleting() {
    Bullet::bulleting();
    engine::Transform& shooter = Require(player.Get(), "the shot has no shooter");
    GetTransform().SetPosition(
        Require(MathUtil::findChild(shooter, "attackPivot"), "the shooter has no attackPivot").Position());
    stopParticle();
    StartSequence(Launch());
}

engine::Sequence RotateBullet2::Launch() {
    co_await engine::NextFrame{};
    bulletState = BulletState::line;
    PlaceAgain([this] {
        engine::Transform& shooter = Require(player.Get(), "the shot has no shooter");
        GetTransform().SetPosition(
            Require(MathUtil::findChild(shooter, "attackPivot"), "the shooter has no attackPivot").Position());
    });
    startParticle();
}

void RotateBullet2::update() {
    if (bulletState == BulletState::none) return;
    float dt = GetWorld().GetTime().DeltaTime();
    time += dt;
    // Starting from r = 0 with speed 2, the radius is 2 after half a turn at 1 s and nears 10
    // after two and a half turns at 5 s.
    r += speed * dt;
    if (time >= kSpiralSeconds) {
        complete();
        return;
    }
    engine::Transform* shooter = player.Get();
    if (shooter == nullptr) return;
    glm::vec3 next =
        MathUtil::calcTargetPosByRotation(*shooter, time * kDegreesPerSecond * flag, r, false) + glm::vec3(0.0f, y, 0.0f);
    MoveTo(GetTransform(), next);
}

template <typename Root>
glm::vec3 Corkscrew<Root>::ShooterPivot() const {
    engine::Transform& shooter = Require(this->player.Get(), "the shot has no shooter");
    engine::Transform* pivot = std::is_same_v<Root, Bullet> ? MathUtil::findChild(shooter, "attackPivot")
                                                            : MathUtil1::findChild(shooter, "attackPivot");
    return Require(pivot, "the shooter has no attackPivot").Position();
}

template <typename Root>
void Corkscrew<Root>::bulleting() {
    Root::bulleting();
    glm::vec3 start = ShooterPivot();
    this->GetTransform().SetPosition(start);
    this->stopParticle();
    // basePos is the centre of the circle and advances apart from the shot's own position, which
    // is derived from it.
    basePos = start;
    this->StartSequence(Launch());
}

template <typename Root>
engine::Sequence Corkscrew<Root>::Launch() {
    co_await engine::NextFrame{};
    this->bulletState = decltype(this->bulletState)::line;
    this->PlaceAgain([this] { this->GetTransform().SetPosition(ShooterPivot()); });
    this->startParticle();
}

template <typename Root>
void Corkscrew<Root>::update() {
    if (this->bulletState == decltype(this->bulletState)::none) return;
    engine::Transform* aimed = this->target.Get();
    engine::Transform* shooter = this->player.Get();
    // A lost target or shooter ends the flight without complete(), so no arrival step runs.
    if (aimed == nullptr || shooter == nullptr) {
        this->GetWorld().Destroy(this->GetEntity());
        return;
    }
    engine::Transform& pivot = Require(this->TargetPivot(), "the shot's target has no attackedPivot");
    // Recomputed each frame, so the line follows both units. With the shooter at (0,0,0), the
    // target at (0,0,5) and its pivot at (0,1,5), the far point is (0,1,50005).
    glm::vec3 far = pivot.Position() + (aimed->Position() - shooter->Position()) * kFarFactor;
    float dt = this->GetWorld().GetTime().DeltaTime();
    time += dt;
    if (time > kFlightSeconds) {
        this->complete();
        return;
    }
    // Only the centre moves at speed; the shot is then set 0.2 from it. At time 0.5 with flag 1
    // the angle is 180 degrees, which puts the shot straight below the centre.
    basePos = MathUtil::calcTargetPosByDis(basePos, far, this->speed * dt);
    engine::Transform& self = this->GetTransform();
    if (basePos != self.Position()) self.SetForward(basePos - self.Position());
    // Only the forward axis of this look rotation counts: the circle lies in the plane of world up
    // and forward.
    self.SetPosition(MathUtil::calcTargetPosByRotation1(basePos, engine::rotation::LookRotation(kUp),
                                                        time * kDegreesPerSecond * flag, kRadius));
    // Called after the position is set, so an override measures from where the shot now is.
    Moved();
}

template class Corkscrew<Bullet>;
template class Corkscrew<Bullet1>;

void xuanzhuanBullet1::Moved() {
    engine::Transform* aimed = target.Get();
    if (bHit || aimed == nullptr) return;
    // Exactly 0.5 does not count. A hit only sets bHit, which blocks further requests while the
    // shot flies on to its time limit.
    if (glm::distance(GetTransform().Position(), aimed->Position()) < kHitDistance) {
        RequestDamage(dmg);
        bHit = true;
    }
}
