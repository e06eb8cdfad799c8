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
    // The curve from s to e, bent through the points one and two thirds along, each raised and
    // shifted by the given draws. The bends enter where the curve takes handles, so the control
    // points are s + c1 and e + c2: shots far from the scene origin bend far out.
    void MakeCurve(const glm::vec3& s, const glm::vec3& e, const glm::vec3& shift1, const glm::vec3& shift2);
    glm::vec3 ShooterPivot() const;
    glm::vec3 RequiredTargetPivot() const;

    Curve b;
    float time = 0.0f;
};

// The networked curve shot from the shooter's "attackPivot" to the target's "attackedPivot"; its
// hit asks for the damage.
class CurvelBullet : public CurveFlight<Bullet, beisaier> {
public:
    CurvelBullet() = default;
    CurvelBullet(const CurvelBullet&) = default;

    std::int32_t Damage() const { return dmg; }

    void init() override;
    void bulleting() override;
    void complete() override;

private:
    engine::Sequence Launch();

    std::int32_t dmg = 0;
};

// The networked curve shot with a wider bend; its hit asks for the damage only when the shot ends
// within 0.5 of the target's own position (its feet, not its pivot).
class CurvelBullet2 : public CurveFlight<Bullet1, beisaier1> {
public:
    CurvelBullet2() = default;
    CurvelBullet2(const CurvelBullet2&) = default;

    static constexpr float kHitDistance = 0.5f;

    std::int32_t Damage() const { return dmg; }

    void init() override;
    void bulleting() override;
    void complete() override;

private:
    engine::Sequence Launch();

    std::int32_t dmg = 0;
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

private:
    engine::Sequence Launch();
};
