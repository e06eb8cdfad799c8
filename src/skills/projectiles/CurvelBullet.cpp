#include "skills/projectiles/CurvelBullet.h"

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "skills/MissingObject.h"
#include "skills/projectiles/MathUtil.h"

#include <glm/geometric.hpp>

template <int Copy>
void beisaierOf<Copy>::SetConstant() {
    C = 3.0f * ((p0 + p1) - p0);
    B = 3.0f * ((p3 + p2) - (p0 + p1)) - C;
    A = p3 - p0 - C - B;
}

template <int Copy>
void beisaierOf<Copy>::CheckConstant() {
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
    if (time >= 1.0f) {
        this->complete();
        return;
    }
    glm::vec3 p = b.GetPointAtTime(time);
    engine::Transform& self = this->GetTransform();
    if (p != self.Position()) self.SetForward(p - self.Position());
    self.SetPosition(p);
}

template class CurveFlight<Bullet, beisaier>;
template class CurveFlight<Bullet1, beisaier1>;

namespace {

// The bend of a curve shot: draws in the order ry1, rx1, rz1, ry2, rx2, rz2.
struct Bend {
    float ry1Min, ry1Max, r1;  // r1: the sideways bound of the first point
    float ry2Min, ry2Max, r2;
};

std::pair<glm::vec3, glm::vec3> Draw(engine::World& world, const Bend& bend) {
    engine::RandomGenerator& random = engine::Random::Of(world);
    float ry1 = random.Range(bend.ry1Min, bend.ry1Max);
    float rx1 = random.Range(-bend.r1, bend.r1);
    float rz1 = random.Range(-bend.r1, bend.r1);
    float ry2 = random.Range(bend.ry2Min, bend.ry2Max);
    float rx2 = random.Range(-bend.r2, bend.r2);
    float rz2 = random.Range(-bend.r2, bend.r2);
    return {{rx1, ry1, rz1}, {rx2, ry2, rz2}};
}

constexpr Bend kCurvelBend{1.0f, 3.0f, 2.0f, 0.0f, 1.0f, 1.0f};
constexpr Bend kCurvel2Bend{-1.0f, 2.0f, 4.0f, 0.0f, 1.0f, 2.0f};

}  // namespace

void CurvelBullet::init() { NetworkedInit(dmg); }

void CurvelBullet::bulleting() {
    Bullet::bulleting();
    glm::vec3 s = ShooterPivot();
    GetTransform().SetPosition(s);
    stopParticle();
    glm::vec3 e = RequiredTargetPivot();
    auto [shift1, shift2] = Draw(GetWorld(), kCurvelBend);
    MakeCurve(s, e, shift1, shift2);
    StartSequence(Launch());
}

engine::Sequence CurvelBullet::Launch() {
    co_await engine::NextFrame{};
    bulletState = BulletState::line;
    PlaceAgain([this] { GetTransform().SetPosition(ShooterPivot()); });
    startParticle();
}

void CurvelBullet::complete() {
    Bullet::complete();
    RequestDamage(dmg);
}

void CurvelBullet2::init() {
    engine::Log& log = GetWorld().GetLog();
    if (engine::realtime::RoomClient::Of(GetWorld()).InRoom()) log.Info("Get data curver");
    log.Info("init ");
    NetworkedInit(dmg);
}

void CurvelBullet2::bulleting() {
    GetWorld().GetLog().Info("bulleting");
    Bullet1::bulleting();
    glm::vec3 s = ShooterPivot();
    GetTransform().SetPosition(s);
    stopParticle();
    glm::vec3 e = RequiredTargetPivot();
    auto [shift1, shift2] = Draw(GetWorld(), kCurvel2Bend);
    MakeCurve(s, e, shift1, shift2);
    StartSequence(Launch());
}

engine::Sequence CurvelBullet2::Launch() {
    co_await engine::NextFrame{};
    bulletState = BulletState1::line;
    PlaceAgain([this] { GetTransform().SetPosition(ShooterPivot()); });
    startParticle();
}

void CurvelBullet2::complete() {
    Bullet1::complete();
    engine::Transform* aimed = target.Get();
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
    s.y = kStartHeight;
    GetTransform().SetPosition(s);
    stopParticle();
    glm::vec3 e = RequiredTargetPivot();
    float ry1 = random.Range(1.0f, 5.0f);
    float ry2 = random.Range(0.0f, 1.0f);
    MakeCurve(s, e, {0.0f, ry1, 0.0f}, {0.0f, ry2, 0.0f});
    StartSequence(Launch());
}

engine::Sequence CurvelBullet1::Launch() {
    co_await engine::NextFrame{};
    bulletState = BulletState1::line;
    startParticle();
}
