#pragma once

#include "skills/projectiles/Bullet.h"

#include <glm/vec3.hpp>

#include <cstdint>

// A cubic Bezier curve from p0 to p3 with the control points p0 + p1 and p3 + p2, evaluated in its
// polynomial form; the coefficients are worked out at the first point asked for. Two copies of
// separate types exist (one per shot root); they behave the same.
template <int Copy>
class beisaierOf {
public:
    beisaierOf() = default;
    beisaierOf(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3)
        : p0(p0), p1(p1), p2(p2), p3(p3) {}

    glm::vec3 p0{0.0f};
    glm::vec3 p1{0.0f};
    glm::vec3 p2{0.0f};
    glm::vec3 p3{0.0f};

    glm::vec3 GetPointAtTime(float t);
    void CheckConstant();
    void SetConstant();

private:
    glm::vec3 b0{0.0f}, b1{0.0f}, b2{0.0f}, b3{0.0f};
    glm::vec3 A{0.0f}, B{0.0f}, C{0.0f};
};

using beisaier = beisaierOf<0>;
using beisaier1 = beisaierOf<1>;

// What the curve shots share: a curve fixed at launch, run through at `speed` (curve per second);
// once the parameter reaches 1 the shot arrives where its last move left it.
template <typename Root, typename Curve>
class CurveFlight : public Root {
public:
    CurveFlight() = default;
    CurveFlight(const CurveFlight&) = default;

    float Progress() const { return time; }
    const Curve& Path() const { return b; }

    void update() override;

protected:
    // The bounds of a curve's random bend: the first point is raised by ry1 and shifted by up to r1
    // across, the second by ry2 and r2; drawn in the order ry1, rx1, rz1, ry2, rx2, rz2.
    struct Bend {
        float ry1Min, ry1Max, r1;
        float ry2Min, ry2Max, r2;
    };

    // The curve from s to e, bent through the points one and two thirds along, each raised and
    // shifted by the given draws. The bends enter where the curve takes handles, so the control
    // points are s + c1 and e + c2: shots far from the scene origin bend far out.
    void MakeCurve(const glm::vec3& s, const glm::vec3& e, const glm::vec3& shift1, const glm::vec3& shift2);
    // The launch from the shooter's "attackPivot": placed, particles hidden, the curve drawn; the
    // next frame it starts moving, placed at the pivot again.
    void LaunchFromShooter(const Bend& bend);
    // Its next frame: moving, placed again at the shooter's pivot when asked, particles shown.
    engine::Sequence StartMoving(bool placeAgain);
    glm::vec3 ShooterPivot() const;
    glm::vec3 RequiredTargetPivot() const;

    Curve b;
    float time = 0.0f;
};

// The networked curves: made on every client from the attack data, they launch themselves.
template <typename Root, typename Curve>
class NetworkedCurve : public CurveFlight<Root, Curve> {
public:
    NetworkedCurve() = default;
    NetworkedCurve(const NetworkedCurve&) = default;

    std::int32_t Damage() const { return dmg; }

    void init() override { this->NetworkedInit(dmg); }

protected:
    std::int32_t dmg = 0;
};

// The curve shot from the shooter's "attackPivot" to the target's "attackedPivot"; its hit asks for
// the damage.
class CurvelBullet : public NetworkedCurve<Bullet, beisaier> {
public:
    CurvelBullet() = default;
    CurvelBullet(const CurvelBullet&) = default;

    void bulleting() override;
    void complete() override;
};

// The curve shot with a wider bend; its hit asks for the damage only when the shot ends within 0.5
// of the target's own position (its feet, not its pivot).
class CurvelBullet2 : public NetworkedCurve<Bullet1, beisaier1> {
public:
    CurvelBullet2() = default;
    CurvelBullet2(const CurvelBullet2&) = default;

    static constexpr float kHitDistance = 0.5f;

    void init() override;
    void bulleting() override;
    void complete() override;
};

// The visual curve of hero volleys: it falls from a point 15 units from the target, 5 up, at a
// random turn of up to 60 degrees off the target's facing.
class CurvelBullet1 : public CurveFlight<Bullet1, beisaier1> {
public:
    CurvelBullet1() = default;
    CurvelBullet1(const CurvelBullet1&) = default;

    static constexpr float kStartDistance = 15.0f;
    static constexpr float kStartHeight = 5.0f;
    static constexpr float kMaxTurn = 60.0f;

    void bulleting() override;
};
