#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Entity;
struct Lifeline;

enum class Space { Self, World };

// Rotation helpers in the game's conventions: left-handed, Y up, Z forward, angles in degrees,
// Euler angles applied Z first, then X, then Y.
namespace rotation {
// The rotation of Euler angles (x, y, z) in degrees.
glm::quat Euler(const glm::vec3& degrees);
// Euler angles of a rotation, each in [0, 360).
glm::vec3 ToEuler(const glm::quat& q);
// The rotation that turns +Z to `forward` with +Y as near `up` as it can be. A zero forward gives
// the identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// Angle between two rotations in degrees.
float Angle(const glm::quat& a, const glm::quat& b);
}  // namespace rotation

// Position, rotation and scale of an Entity, relative to its parent, with the ordered children.
// World values are computed from the chain of parents when first asked and kept until this
// transform or one above it changes (a change marks the ones below as changed too).
class Transform {
public:
    Entity& GetEntity() const { return *entity_; }
    const std::shared_ptr<Lifeline>& GetLifeline() const;

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Moved();
    }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        Moved();
    }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Moved();
    }
    glm::vec3 LocalEulerAngles() const { return rotation::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) {
        localRotation_ = rotation::Euler(degrees);
        Moved();
    }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const { return rotation::ToEuler(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(rotation::Euler(degrees)); }
    // Product of the scales up the chain (exact without rotated, non-uniform parents).
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    // Turns the rotation so that +Z points along `forward`.
    void SetForward(const glm::vec3& forward) { SetRotation(rotation::LookRotation(forward)); }

    const glm::mat4& LocalToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(Rotation()) * world; }

    // Turns +Z toward the target point, keeping +Y as near `worldUp` as it can be.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0}) { LookAt(target.Position(), worldUp); }
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void Translate(const glm::vec3& offset, Space space = Space::Self);

    Transform* Parent() const { return parent_; }
    Transform& Root();
    // Moves this object under `parent` (null: to the top). With `worldPositionStays` the world
    // position, rotation and scale are kept; otherwise the local values are. A parent that is this
    // object or below it is refused.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Null when out of range.
    Transform* GetChild(int index) const;
    // A copy, so the caller may change the tree while walking it.
    std::vector<Transform*> Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // The descendant at "a/b/c" (names of children, then their children), inactive ones included;
    // null when there is none.
    Transform* Find(std::string_view path) const;

private:
    friend class Entity;
    friend class World;
    explicit Transform(Entity& entity) : entity_(&entity) {}
    void Detach();
    // Forgets the kept world values of this transform and of every one below it. A transform whose
    // values are already forgotten has forgotten those below it too, so the walk stops there.
    void Moved() {
        if (matrixStale_ && rotationStale_) return;
        matrixStale_ = true;
        rotationStale_ = true;
        for (Transform* child : children_) child->Moved();
    }

    Entity* entity_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool matrixStale_ = true;
    mutable bool rotationStale_ = true;
};

}  // namespace engine
