/*
 * Carries a shot from its shooter to its aim point. The launch places the shot and starts a
 * sequence that, a frame later, leaves the waiting state, places it again and shows its particles.
 * From then on each update steps towards the aim point until the shot completes. Derived shots
 * supply the aim point and may replace the launch point.
 */
#include "skills/projectiles/StraightBullet.h"

#include "platform/core/World.h"
#include "skills/MissingObject.h"
#include "skills/projectiles/MathUtil.h"

#include <glm/geometric.hpp>

template <typename Root>
glm::vec3 StraightBullet<Root>::ShooterPivot() const {
    engine::Transform& shooter = Require(this->player.Get(), "the shot has no shooter");
    return Require(MathUtil1::findChild(shooter, "attackPivot"), "the shooter has no attackPivot").Position();
}

template <typename Root>
glm::vec3 StraightBullet<Root>::RequiredTargetPivot() const {
    return Require(this->TargetPivot(), "the shot's target has no attackedPivot").Position();
}

template <typename Root>
glm::vec3 StraightBullet<Root>::LaunchPoint() const {
    return ShooterPivot();
}

template <typename Root>
void StraightBullet<Root>::bulleting() {
    Root::bulleting();
    engine::Transform& self = this->GetTransform();
    // The position comes first because the turn below is measured from it.
    self.SetPosition(LaunchPoint());
    if (TurnsAtLaunch()) self.SetForward(AimPoint() - self.Position());
    if (HidesParticlesAtLaunch()) this->stopParticle();
    this->StartSequence(Launch());
}

template <typename Root>
engine::Sequence StraightBullet<Root>::Launch() {
    // The state changes only after this wait, and update skips a shot whose state is none.
    co_await engine::NextFrame{};
    this->bulletState = decltype(this->bulletState)::line;
    this->PlaceAgain([this] { this->GetTransform().SetPosition(LaunchPoint()); });
    this->startParticle();
}

template <typename Root>
void StraightBullet<Root>::update() {
    if (this->bulletState == decltype(this->bulletState)::none) return;
    glm::vec3 aim = AimPoint();
    engine::Transform& self = this->GetTransform();
    glm::vec3 p = self.Position();
    // At speed 10 and a 0.02 second frame the step is 0.2, so the shot arrives within about 0.45
    // units.
    float step = this->speed * this->GetWorld().GetTime().DeltaTime();
    glm::vec3 toAim = aim - p;
    // The squared distance against the unsquared step, as the shots have always measured arrival.
    if (glm::dot(toAim, toAim) <= step) {
        this->complete();
        return;
    }
    glm::vec3 q = MathUtil::calcTargetPosByDis(p, aim, step);
    // A step that moves nothing gives no direction to face.
    if (q != p) self.SetForward(q - p);
    self.SetPosition(q);
}

template <typename Root>
glm::vec3 FixedPointBullet<Root>::LaunchPoint() const {
    return startPos != glm::vec3(0.0f) ? startPos : this->ShooterPivot();
}

// The template bodies live in this source file, so other files can link only the roots
// instantiated here.
template class StraightBullet<Bullet>;
template class StraightBullet<Bullet1>;
template class FixedPointBullet<Bullet>;
template class FixedPointBullet<Bullet1>;
