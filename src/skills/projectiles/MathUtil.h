#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace engine {
class Transform;
}  // namespace engine

// Placing shots in the battle scene: named children of a model, points at a distance and turn from
// a unit, points along a line and a few tests in the ground plane. Scene conventions: y up, z
// forward, x right, angles in degrees, a positive turn about y carries +z towards +x.
class MathUtil {
public:
    // The named descendant of `tr` (never `tr` itself): each level tests its direct children first
    // ("a/b" paths included), then searches the first child's subtree completely before the
    // second's. Inactive objects count.
    static engine::Transform* findChild(const engine::Transform& tr, std::string_view name);

    // target position + (T × target rotation × forward) × Distance, T turning by `angle` about the
    // world y axis, or about the z axis when `isVer`.
    static glm::vec3 calcTargetPosByRotation(const engine::Transform& target, float angle, float Distance, bool isVer);
    // pos + (Ty(angle) × rotation × forward) × Distance.
    static glm::vec3 calcTargetPosByRotation(const glm::vec3& pos, const glm::quat& rotation, float angle, float Distance);
    // The same with a turn about the x axis (a pitch).
    static glm::vec3 calcTargetPosByRotation1(const glm::vec3& pos, const glm::quat& rotation, float angle, float Distance);
    // `dis` units from pos1 towards pos2; straight ahead (+z) when the two points coincide.
    static glm::vec3 calcTargetPosByDis(const glm::vec3& pos1, const glm::vec3& pos2, float dis);
    // `dis` units beyond pos2 on the line from pos1.
    static glm::vec3 calcTargetPosByDis1(const glm::vec3& pos1, const glm::vec3& pos2, float dis);

    // pos + (r × right) × z + (r × forward) × x + (r × up) × y: x runs along the facing, y up, z
    // to the right.
    static glm::vec3 calcTargetPosByOffset(const glm::quat& r, const glm::vec3& pos, float x, float y, float z);
    static glm::vec3 calcTargetPosByOffset(const engine::Transform& target, const glm::vec3& off);
    static glm::vec3 calcTargetPosByOffset(const engine::Transform& target, float x, float y, float z);
    // With the look rotation of `vector`.
    static glm::vec3 calcTargetPosByOffset(const glm::vec3& vector, const glm::vec3& pos, float x, float y, float z);

    // The foot of the perpendicular from point3 onto the line point1–point2, in slope form: lines
    // parallel to either axis give "not a number".
    static glm::vec2 getVerticalPoint(const glm::vec2& point1, const glm::vec2& point2, const glm::vec2& point3);
    static glm::vec2 getVerticalPos(const glm::vec2& point1, const glm::vec2& point2, const glm::vec2& point3);
    // Squared distance from point3 to that foot.
    static float getVerticalDisSqrt(const glm::vec2& point1, const glm::vec2& point2, const glm::vec2& point3);

    // Whether targetPos lies, in the ground plane, in the rectangle 2 × haflen long along the yaw of
    // myRotation and 2 × hafwidth wide across it, centred on center. A facing along a world axis
    // gives false.
    static bool checkPointIsInRect(const glm::vec3& center, const glm::quat& myRotation, const glm::vec3& targetPos,
                                   float haflen, float hafwidth);
    // Whether the foot of the perpendicular from point3 onto the line point1–point2 lies within the
    // box the two points span, all in the ground plane (x, z).
    static bool checkIsInPointRange(const glm::vec3& point1, const glm::vec3& point2, const glm::vec3& point3);

    // From r1 towards r2 by at most `speed` degrees per second of this frame.
    static glm::quat getSlerpQuaternion(const glm::quat& r1, const glm::quat& r2, float speed);
    static glm::quat getSlerpQuaternion(const glm::vec3& vec1, const glm::vec3& vec2, float speed);

    // "(1,2.5,0)".
    static std::string getVector3Str(const glm::vec3& pos);
    // Squared distance in the ground plane.
    static float getXZSqr(const glm::vec3& pos1, const glm::vec3& pos2);
    // Distance from point to the segment ep0–ep1 (to ep0 when the segment has no length).
    static float PointToSegmentDistance(const glm::vec3& point, const glm::vec3& ep0, const glm::vec3& ep1);
};

// The second copy of the same helpers, used by other shots and hero scripts; the results are the
// same.
class MathUtil1 : public MathUtil {};
