/*
 * Geometry helpers for placing and aiming shots and for range tests. The flat tests drop height
 * and work on x and z through Foot, which projects a point onto a line. The placement helpers
 * rotate the forward axis and step along it from a position, and the offset overloads all end in
 * the one taking a quaternion and a position. Several results are squared distances, to be
 * compared with squared limits.
 */
#include "skills/projectiles/MathUtil.h"

#include "platform/core/Entity.h"
#include "platform/core/Format.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

constexpr glm::vec3 kForward{0, 0, 1};
constexpr glm::vec3 kRight{1, 0, 0};
constexpr glm::vec3 kUp{0, 1, 0};

// Intersects the line through p1 and p2, of slope k, with the perpendicular through p3, of slope
// -1 / k. For (0,0), (2,2) and (2,0): k = 1, a = -1, b1 = 0, b2 = 2, so the foot is (1,1).
glm::vec2 Foot(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3) {
    float k = (p2.y - p1.y) / (p2.x - p1.x);
    float a = -1.0f / k;
    float b1 = p1.y - p1.x * k;
    float b2 = p3.y - p3.x * a;
    return {(b2 - b1) / (k - a), (a * b1 - k * b2) / (a - k)};
}

glm::vec2 Ground(const glm::vec3& p) { return {p.x, p.z}; }

}  // namespace

// Each level is asked before its children are entered, then the first child's whole subtree is
// searched before the second's. With duplicate names this order decides which one is returned;
// null means no match.
engine::Transform* MathUtil::findChild(const engine::Transform& tr, std::string_view name) {
    if (engine::Transform* direct = tr.Find(name)) return direct;
    for (engine::Transform* child : tr.Children()) {
        if (engine::Transform* found = findChild(*child, name)) return found;
    }
    return nullptr;
}

glm::vec3 MathUtil::calcTargetPosByRotation(const engine::Transform& target, float angle, float Distance, bool isVer) {
    // The turn is multiplied on the left, so it is about a world axis, not the target's own. A
    // target at the origin facing +z, with angle 90 and Distance 15, gives (15,0,0); with isVer
    // the turn is about z and leaves that facing unchanged.
    glm::quat turn = engine::rotation::AngleAxis(angle, isVer ? glm::vec3(0, 0, 1) : kUp);
    return target.Position() + (turn * target.Rotation() * kForward) * Distance;
}

glm::vec3 MathUtil::calcTargetPosByRotation(const glm::vec3& pos, const glm::quat& rotation, float angle,
                                            float Distance) {
    return pos + (engine::rotation::AngleAxis(angle, kUp) * rotation * kForward) * Distance;
}

glm::vec3 MathUtil::calcTargetPosByRotation1(const glm::vec3& pos, const glm::quat& rotation, float angle,
                                             float Distance) {
    // About the world x axis a positive angle tilts a +z facing downwards.
    return pos + (engine::rotation::AngleAxis(angle, kRight) * rotation * kForward) * Distance;
}

// Measures from pos1 towards pos2, while calcTargetPosByDis1 continues beyond pos2: for z = 0 and
// z = 10 with dis = 3 they give z = 3 and z = 13.
glm::vec3 MathUtil::calcTargetPosByDis(const glm::vec3& pos1, const glm::vec3& pos2, float dis) {
    return pos1 + engine::rotation::LookRotation(pos2 - pos1) * kForward * dis;
}

glm::vec3 MathUtil::calcTargetPosByDis1(const glm::vec3& pos1, const glm::vec3& pos2, float dis) {
    return pos2 + engine::rotation::LookRotation(pos2 - pos1) * kForward * dis;
}

glm::vec3 MathUtil::calcTargetPosByOffset(const glm::quat& r, const glm::vec3& pos, float x, float y, float z) {
    // Here x runs along forward and z along right. With no rotation at the origin, x = 2, y = 1, z
    // = 3 lands on (3,1,2).
    return pos + (r * kRight) * z + (r * kForward) * x + (r * kUp) * y;
}

glm::vec3 MathUtil::calcTargetPosByOffset(const engine::Transform& target, const glm::vec3& off) {
    return calcTargetPosByOffset(target.Rotation(), target.Position(), off.x, off.y, off.z);
}

glm::vec3 MathUtil::calcTargetPosByOffset(const engine::Transform& target, float x, float y, float z) {
    return calcTargetPosByOffset(target.Rotation(), target.Position(), x, y, z);
}

glm::vec3 MathUtil::calcTargetPosByOffset(const glm::vec3& vector, const glm::vec3& pos, float x, float y, float z) {
    return calcTargetPosByOffset(engine::rotation::LookRotation(vector), pos, x, y, z);
}

glm::vec2 MathUtil::getVerticalPoint(const glm::vec2& point1, const glm::vec2& point2, const glm::vec2& point3) {
    return Foot(point1, point2, point3);
}

glm::vec2 MathUtil::getVerticalPos(const glm::vec2& point1, const glm::vec2& point2, const glm::vec2& point3) {
    return Foot(point1, point2, point3);
}

// The result is the squared distance, with no root taken: for the points (0,0), (2,2) and (2,0) it
// is 2.
float MathUtil::getVerticalDisSqrt(const glm::vec2& point1, const glm::vec2& point2, const glm::vec2& point3) {
    glm::vec2 foot = Foot(point1, point2, point3);
    return (point3.x - foot.x) * (point3.x - foot.x) + (point3.y - foot.y) * (point3.y - foot.y);
}

bool MathUtil::checkPointIsInRect(const glm::vec3& center, const glm::quat& myRotation, const glm::vec3& targetPos,
                                  float haflen, float hafwidth) {
    glm::vec2 c = Ground(center);
    glm::vec2 t = Ground(targetPos);
    // The yaw part of the rotation, as it stands (not normalised).
    glm::quat q(myRotation.w, 0.0f, myRotation.y, 0.0f);
    glm::vec3 f = q * kForward;
    // Distance from the forward line is the sideways offset, so it is held against hafwidth;
    // distance from the right line, tested below, is the offset ahead or behind and is held
    // against haflen.
    if (getVerticalDisSqrt(c, c + glm::vec2(f.x, f.z), t) > hafwidth * hafwidth) return false;
    glm::vec3 r = q * kRight;
    return getVerticalDisSqrt(c, c + glm::vec2(r.x, r.z), t) <= haflen * haflen;
}

bool MathUtil::checkIsInPointRange(const glm::vec3& point1, const glm::vec3& point2, const glm::vec3& point3) {
    glm::vec2 a = Ground(point1);
    glm::vec2 b = Ground(point2);
    glm::vec2 foot = Foot(a, b, Ground(point3));
    // Min and max let the ends come in either order, and the ends count as inside. Only the foot's
    // place matters, not how far point3 is: for (0,0) to (4,4), the point (4,0) has its foot at
    // (2,2) and passes.
    return foot.x >= std::min(a.x, b.x) && foot.x <= std::max(a.x, b.x) && foot.y >= std::min(a.y, b.y) &&
           foot.y <= std::max(a.y, b.y);
}

glm::quat MathUtil::getSlerpQuaternion(const glm::quat& r1, const glm::quat& r2, float speed) {
    float angle = engine::rotation::Angle(r1, r2);
    float t = 1.0f;
    // Turns at a steady rate: 90 degrees apart at speed 180 with a 0.1 s frame gives t = 0.2, a
    // step of 18 degrees. The clamp prevents overshoot, and equal rotations skip the division and
    // return r2.
    if (angle > 0.0f) t = std::clamp(speed / angle * engine::World::Current().GetTime().DeltaTime(), 0.0f, 1.0f);
    return glm::slerp(r1, r2, t);
}

glm::quat MathUtil::getSlerpQuaternion(const glm::vec3& vec1, const glm::vec3& vec2, float speed) {
    return getSlerpQuaternion(engine::rotation::LookRotation(vec1), engine::rotation::LookRotation(vec2), speed);
}

std::string MathUtil::getVector3Str(const glm::vec3& pos) {
    return "(" + engine::FormatNumber(pos.x) + "," + engine::FormatNumber(pos.y) + "," + engine::FormatNumber(pos.z) +
           ")";
}

float MathUtil::getXZSqr(const glm::vec3& pos1, const glm::vec3& pos2) {
    float dx = pos1.x - pos2.x;
    float dz = pos1.z - pos2.z;
    return dx * dx + dz * dz;
}

float MathUtil::PointToSegmentDistance(const glm::vec3& point, const glm::vec3& ep0, const glm::vec3& ep1) {
    glm::vec3 v = ep1 - ep0;
    float length = glm::length(v);
    // A segment of no length is treated as a point, which also avoids dividing by zero below.
    if (length <= 0.0f) return glm::length(point - ep0);
    glm::vec3 u = v / length;
    // As u has unit length, s is the distance along the segment from ep0. For a segment from x = 0
    // to x = 10, a point at x = 12 has s = 12 and is measured from ep1, giving 2.
    float s = glm::dot(u, point - ep0);
    if (s < 0.0f) return glm::length(point - ep0);
    if (s > length) return glm::length(point - ep1);
    return glm::length(point - (ep0 + u * s));
}
