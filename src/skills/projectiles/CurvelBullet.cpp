/*
 * Flies shots along a cubic curve drawn once at launch. A shot's bulleting() places it, hides its
 * particles, builds the curve and starts StartMoving, which a frame later sets the state that lets
 * update() move it. From then on update() advances the curve parameter until it reaches 1 and
 * complete() runs. Ends are read only at launch, so a target that moves afterwards is not
 * followed.
 */
#include "skills/projectiles/CurvelBullet.h"

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "skills/MissingObject.h"
#include "skills/projectiles/MathUtil.h"

#include <glm/geometric.hpp>

// The coefficients satisfy A + B + C + p0 = p3, so the curve ends exactly on p3. On one axis, p0 =
// 0, p1 = 1, p2 = 1 and p3 = 10 give C = 3, B = 27 and A = -20, which sum to 10.
template <int Copy>
void beisaierOf<Copy>::SetConstant() {
    C = 3.0f * ((p0 + p1) - p0);
    B = 3.0f * ((p3 + p2) - (p0 + p1)) - C;
    A = p3 - p0 - C - B;
}

template <int Copy>
void beisaierOf<Copy>::CheckConstant() {
    // The points are public, so they are compared with the last ones used and a changed point
    // takes effect at the next evaluation. All start at zero, as do the coefficients, so an
    // untouched curve is already consistent.
    if (p0 != b0 || p1 != b1 || p2 != b2 || p3 != b3) {
        SetConstant();
        b0 = p0;
        b1 = p1;
        b2 = p2;
        b3 = p3;
    }
}

template <int Copy>
glm::vec3 beisaierOf<Copy>::GetPointAtTime(float t) {
    CheckConstant();
    float t2 = t * t;
    float t3 = t2 * t;
    return A * t3 + B * t2 + C * t + p0;
}

template class beisaierOf<0>;
template class beisaierOf<1>;

template <typename Root, typename Curve>
glm::vec3 CurveFlight<Root, Curve>::ShooterPivot() const {
    engine::Transform& shooter = Require(this->player.Get(), "the shot has no shooter");
    return Require(MathUtil::findChild(shooter, "attackPivot"), "the shooter has no attackPivot").Position();
}

template <typename Root, typename Curve>
glm::vec3 CurveFlight<Root, Curve>::RequiredTargetPivot() const {
    return Require(this->TargetPivot(), "the shot's target has no attackedPivot").Position();
}

template <typename Root, typename Curve>
void CurveFlight<Root, Curve>::MakeCurve(const glm::vec3& s, const glm::vec3& e, const glm::vec3& shift1,
                                         const glm::vec3& shift2) {
    glm::vec3 c1 = s + (e - s) / 3.0f + shift1;
    glm::vec3 c2 = s + 2.0f * (e - s) / 3.0f + shift2;
    b = Curve(s, c1, c2, e);
}

template <typename Root, typename Curve>
void CurveFlight<Root, Curve>::update() {
    if (this->bulletState == decltype(this->bulletState)::none) return;
    time += this->GetWorld().GetTime().DeltaTime() * this->speed;
    // Arrival is decided before the move, so the final point is not visited. At speed 3 with
    // frames of 0.1 s the parameter goes 0.3, 0.6, 0.9, 1.2, and the shot completes while still at
    // the point for 0.9.
    if (time >= 1.0f) {
        this->complete();
        return;
    }
    glm::vec3 p = b.GetPointAtTime(time);
    engine::Transform& self = this->GetTransform();
    // The facing comes from the step about to be made, so it must be set before the position; a
    // zero step has no direction and keeps the old facing.
    if (p != self.Position()) self.SetForward(p - self.Position());
    self.SetPosition(p);
}

template <typename Root, typename Curve>
void CurveFlight<Root, Curve>::LaunchFromShooter(const Bend& bend) {
    glm::vec3 s = ShooterPivot();
    this->GetTransform().SetPosition(s);
    this->stopParticle();
    glm::vec3 e = RequiredTargetPivot();
    engine::RandomGenerator& random = engine::Random::Of(this->GetWorld());
    float ry1 = random.Range(bend.ry1Min, bend.ry1Max);
    float rx1 = random.Range(-bend.r1, bend.r1);
    float rz1 = random.Range(-bend.r1, bend.r1);
    float ry2 = random.Range(bend.ry2Min, bend.ry2Max);
    float rx2 = random.Range(-bend.r2, bend.r2);
    float rz2 = random.Range(-bend.r2, bend.r2);
    MakeCurve(s, e, {rx1, ry1, rz1}, {rx2, ry2, rz2});
    this->StartSequence(StartMoving(true));
}

template <typename Root, typename Curve>
engine::Sequence CurveFlight<Root, Curve>::StartMoving(bool placeAgain) {
    co_await engine::NextFrame{};
    this->bulletState = decltype(this->bulletState)::line;
    // The callback looks the pivot up when it is run, so it uses the shooter's position at that
    // moment; the curve itself keeps the start it was built with.
    if (placeAgain) this->PlaceAgain([this] { this->GetTransform().SetPosition(ShooterPivot()); });
    this->startParticle();
}

template class CurveFlight<Bullet, beisaier>;
template class CurveFlight<Bullet1, beisaier1>;

void CurvelBullet::bulleting() {
    Bullet::bulleting();
    // First handle: raised 1 to 3, shifted up to 2 either way on x and z. Second: raised 0 to 1,
    // shifted up to 1.
    LaunchFromShooter({1.0f, 3.0f, 2.0f, 0.0f, 1.0f, 1.0f});
}

void CurvelBullet::complete() {
    Bullet::complete();
    RequestDamage(dmg);
}

void CurvelBullet2::init() {
    engine::Log& log = GetWorld().GetLog();
    if (engine::realtime::RoomClient::Of(GetWorld()).InRoom()) log.Info("Get data curver");
    log.Info("init ");
    NetworkedCurve::init();
}

void CurvelBullet2::bulleting() {
    GetWorld().GetLog().Info("bulleting");
    Bullet1::bulleting();
    LaunchFromShooter({-1.0f, 2.0f, 4.0f, 0.0f, 1.0f, 2.0f});
}

void CurvelBullet2::complete() {
    Bullet1::complete();
    engine::Transform* aimed = target.Get();
    // Height counts in this distance and the limit is exclusive: ending 0.4 above and 0.2 beside
    // the position is about 0.45 and hits, exactly 0.5 does not.
    if (aimed != nullptr && glm::distance(aimed->Position(), GetTransform().Position()) < kHitDistance) {
        RequestDamage(dmg);
    }
}

void CurvelBullet1::bulleting() {
    Bullet1::bulleting();
    engine::Transform& aimed = Require(target.Get(), "the shot has no target");
    engine::RandomGenerator& random = engine::Random::Of(GetWorld());
    float angle = random.Range(-kMaxTurn, kMaxTurn);
    glm::vec3 s = MathUtil::calcTargetPosByRotation(aimed, angle, kStartDistance, false);
    // Replaces the computed height with a world height, so a target standing at y = 2 still gets a
    // start at y = 5.
    s.y = kStartHeight;
    GetTransform().SetPosition(s);
    stopParticle();
    glm::vec3 e = RequiredTargetPivot();
    float ry1 = random.Range(1.0f, 5.0f);
    float ry2 = random.Range(0.0f, 1.0f);
    // With no x or z shift, the random draws only change how high the curve bends.
    MakeCurve(s, e, {0.0f, ry1, 0.0f}, {0.0f, ry2, 0.0f});
    // It falls from the sky, so its shooter's moves do not place it again.
    StartSequence(StartMoving(false));
}
