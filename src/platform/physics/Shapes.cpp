#include "platform/physics/Shapes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kEpsilon = 1e-6f;

// Spheres and capsules are a segment (a point for a sphere) grown by a radius; boxes have no radius.
bool IsRound(const WorldShape& s) { return s.Type != WorldShape::Kind::Box; }
glm::vec3 SegA(const WorldShape& s) { return s.Type == WorldShape::Kind::Sphere ? s.Center : s.A; }
glm::vec3 SegB(const WorldShape& s) { return s.Type == WorldShape::Kind::Sphere ? s.Center : s.B; }

// Closest points of two segments (Ericson, Real-Time Collision Detection, 5.1.9).
void ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                           glm::vec3& c1, glm::vec3& c2) {
    glm::vec3 d1 = q1 - p1;
    glm::vec3 d2 = q2 - p2;
    glm::vec3 r = p1 - p2;
    float a = glm::dot(d1, d1);
    float e = glm::dot(d2, d2);
    float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) {
        // both points
    } else if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// The point of segment a-b nearest the box, and that nearest point of the box. The distance from
// a point of the segment to the box is convex along the segment, so a ternary search finds it.
void ClosestSegmentBox(const glm::vec3& a, const glm::vec3& b, const WorldShape& box, glm::vec3& onSegment,
                       glm::vec3& onBox) {
    auto distance2 = [&](float t) {
        glm::vec3 p = a + (b - a) * t;
        glm::vec3 q = shapes::ClosestPointOnBox(p, box);
        return glm::dot(p - q, p - q);
    };
    float lo = 0.0f;
    float hi = 1.0f;
    if (glm::dot(b - a, b - a) > kEpsilon) {
        for (int i = 0; i < 40; ++i) {
            float m1 = lo + (hi - lo) / 3.0f;
            float m2 = hi - (hi - lo) / 3.0f;
            if (distance2(m1) <= distance2(m2)) {
                hi = m2;
            } else {
                lo = m1;
            }
        }
    }
    onSegment = a + (b - a) * ((lo + hi) * 0.5f);
    onBox = shapes::ClosestPointOnBox(onSegment, box);
}

// Separating-axis test of two oriented boxes (Ericson, 4.4.1).
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    glm::mat3 ra = glm::mat3_cast(a.Rotation);
    glm::mat3 rb = glm::mat3_cast(b.Rotation);
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(glm::column(ra, i), glm::column(rb, j));
            absR[i][j] = std::abs(r[i][j]) + kEpsilon;
        }
    }
    glm::vec3 d = b.Center - a.Center;
    float t[3] = {glm::dot(d, glm::column(ra, 0)), glm::dot(d, glm::column(ra, 1)), glm::dot(d, glm::column(ra, 2))};
    const glm::vec3& ea = a.HalfSize;
    const glm::vec3& eb = b.HalfSize;
    for (int i = 0; i < 3; ++i) {
        float rA = ea[i];
        float rB = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > rA + rB) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float rA = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float rB = eb[j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > rA + rB) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            float rA = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rB = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > rA + rB) return false;
        }
    }
    return true;
}

glm::vec3 Between(const glm::vec3& pa, float ra, const glm::vec3& pb, float rb) {
    glm::vec3 d = pb - pa;
    float len = glm::length(d);
    if (len <= kEpsilon) return pa;
    glm::vec3 n = d / len;
    return ((pa + n * ra) + (pb - n * rb)) * 0.5f;
}

std::optional<RayShapeHit> RaySphere(const glm::vec3& c, float radius, const glm::vec3& o, const glm::vec3& d, float maxDistance) {
    glm::vec3 m = o - c;
    float cc = glm::dot(m, m) - radius * radius;
    if (cc <= 0.0f) return std::nullopt;  // starts inside
    float b = glm::dot(m, d);
    float disc = b * b - cc;
    if (b > 0.0f || disc < 0.0f) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t > maxDistance) return std::nullopt;
    return RayShapeHit{t, glm::normalize(o + d * t - c)};
}

// Ray against a capsule: the side of the cylinder, then the caps.
std::optional<RayShapeHit> RayCapsule(const WorldShape& s, const glm::vec3& o, const glm::vec3& d, float maxDistance) {
    glm::vec3 a = s.A;
    glm::vec3 b = s.B;
    float r = s.Radius;
    glm::vec3 ba = b - a;
    float baba = glm::dot(ba, ba);
    if (baba <= kEpsilon) return RaySphere(a, r, o, d, maxDistance);
    glm::vec3 inside = shapes::ClosestPointOnSegment(o, a, b);
    if (glm::dot(o - inside, o - inside) <= r * r) return std::nullopt;
    glm::vec3 oa = o - a;
    float bard = glm::dot(ba, d);
    float baoa = glm::dot(ba, oa);
    float rdoa = glm::dot(d, oa);
    float oaoa = glm::dot(oa, oa);
    float qa = baba - bard * bard;
    float qb = baba * rdoa - baoa * bard;
    float qc = baba * oaoa - baoa * baoa - r * r * baba;
    std::optional<RayShapeHit> best;
    if (qa > kEpsilon) {
        float h = qb * qb - qa * qc;
        if (h >= 0.0f) {
            float t = (-qb - std::sqrt(h)) / qa;
            float y = baoa + t * bard;
            if (t >= 0.0f && y > 0.0f && y < baba && t <= maxDistance) {
                glm::vec3 p = o + d * t;
                return RayShapeHit{t, glm::normalize(p - shapes::ClosestPointOnSegment(p, a, b))};
            }
        }
    }
    for (const glm::vec3& cap : {a, b}) {
        auto hit = RaySphere(cap, r, o, d, maxDistance);
        if (hit && (!best || hit->Distance < best->Distance)) best = hit;
    }
    return best;
}

std::optional<RayShapeHit> RayBox(const WorldShape& box, const glm::vec3& o, const glm::vec3& d, float maxDistance) {
    glm::quat inv = glm::inverse(box.Rotation);
    glm::vec3 lo = inv * (o - box.Center);
    glm::vec3 ld = inv * d;
    float tmin = 0.0f;
    float tmax = maxDistance;
    int axis = -1;
    float sign = 0.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(lo[i]) > box.HalfSize[i]) inside = false;
        if (std::abs(ld[i]) < kEpsilon) {
            if (std::abs(lo[i]) > box.HalfSize[i]) return std::nullopt;
            continue;
        }
        float t1 = (-box.HalfSize[i] - lo[i]) / ld[i];
        float t2 = (box.HalfSize[i] - lo[i]) / ld[i];
        float s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    if (inside || axis < 0) return std::nullopt;
    glm::vec3 n(0.0f);
    n[axis] = sign;
    return RayShapeHit{tmin, box.Rotation * n};
}

}  // namespace

Bounds WorldShape::Box() const {
    if (Type == Kind::Box) {
        glm::mat3 m = glm::mat3_cast(Rotation);
        glm::vec3 e(0.0f);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * HalfSize[j];
        }
        return {Center - e, Center + e};
    }
    glm::vec3 a = SegA(*this);
    glm::vec3 b = SegB(*this);
    glm::vec3 r(Radius);
    return {glm::min(a, b) - r, glm::max(a, b) + r};
}

namespace shapes {

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    if (len2 <= kEpsilon) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

glm::vec3 ClosestPointOnBox(const glm::vec3& p, const WorldShape& box) {
    glm::vec3 local = glm::inverse(box.Rotation) * (p - box.Center);
    local = glm::clamp(local, -box.HalfSize, box.HalfSize);
    return box.Center + box.Rotation * local;
}

bool Overlap(const WorldShape& a, const WorldShape& b, glm::vec3* contact) {
    glm::vec3 pa;
    glm::vec3 pb;
    float ra = IsRound(a) ? a.Radius : 0.0f;
    float rb = IsRound(b) ? b.Radius : 0.0f;
    if (IsRound(a) && IsRound(b)) {
        ClosestSegmentSegment(SegA(a), SegB(a), SegA(b), SegB(b), pa, pb);
    } else if (IsRound(a)) {
        ClosestSegmentBox(SegA(a), SegB(a), b, pa, pb);
    } else if (IsRound(b)) {
        ClosestSegmentBox(SegA(b), SegB(b), a, pb, pa);
    } else {
        if (!BoxesOverlap(a, b)) return false;
        if (contact != nullptr) *contact = (ClosestPointOnBox(b.Center, a) + ClosestPointOnBox(a.Center, b)) * 0.5f;
        return true;
    }
    float reach = ra + rb;
    if (glm::dot(pb - pa, pb - pa) > reach * reach) return false;
    if (contact != nullptr) *contact = Between(pa, ra, pb, rb);
    return true;
}

std::optional<RayShapeHit> Raycast(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance) {
    switch (shape.Type) {
        case WorldShape::Kind::Sphere:
            return RaySphere(shape.Center, shape.Radius, origin, direction, maxDistance);
        case WorldShape::Kind::Capsule:
            return RayCapsule(shape, origin, direction, maxDistance);
        case WorldShape::Kind::Box:
            return RayBox(shape, origin, direction, maxDistance);
    }
    return std::nullopt;
}

}  // namespace shapes

}  // namespace engine
