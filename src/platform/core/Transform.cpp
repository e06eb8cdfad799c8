#include "platform/core/Transform.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace rotation {

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat Euler(const glm::vec3& degrees) {
    // Z first, then X, then Y: the rightmost factor acts first.
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod of a value just below 0 can round back up to 360.
    if (d >= 360.0f) d = 0.0f;
    // Keep values that are zero within rounding exactly zero, so tables read cleanly.
    if (std::abs(d) < 1e-4f || std::abs(d - 360.0f) < 1e-4f) d = 0.0f;
    return d;
}
}  // namespace

glm::vec3 ToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; all goes into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / length;
    glm::vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Forward along `up`: keep +X as the right-hand side.
        glm::vec3 fallbackUp = std::abs(f.y) >= std::abs(f.x) && std::abs(f.y) >= std::abs(f.z)
                                   ? glm::vec3(0, 0, f.y > 0 ? -1.0f : 1.0f)
                                   : glm::vec3(0, 1, 0);
        right = glm::cross(fallbackUp, f);
    }
    right = glm::normalize(right);
    glm::vec3 newUp = glm::cross(f, right);
    glm::mat3 m(right, newUp, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace rotation

const std::shared_ptr<Lifeline>& Transform::GetLifeline() const { return entity_->GetLifeline(); }

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (matrixStale_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        worldMatrix_ = parent_ != nullptr ? parent_->LocalToWorldMatrix() * local : local;
        matrixStale_ = false;
    }
    return worldMatrix_;
}

glm::vec3 Transform::Position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& p) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(p) : p;
    Moved();
}

glm::quat Transform::Rotation() const {
    if (parent_ == nullptr) return localRotation_;
    if (rotationStale_) {
        worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
        rotationStale_ = false;
    }
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    localRotation_ = parent_ != nullptr ? glm::normalize(glm::inverse(parent_->Rotation()) * q) : glm::normalize(q);
    Moved();
}

glm::vec3 Transform::LossyScale() const {
    return parent_ != nullptr ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 direction = target - Position();
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(rotation::LookRotation(direction, worldUp));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat r = rotation::Euler(eulerDegrees);
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * r);
        Moved();
    } else {
        SetRotation(r * Rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    if (glm::length(axis) < 1e-6f) return;
    glm::quat r = rotation::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * r);
        Moved();
    } else {
        SetRotation(r * Rotation());
    }
}

void Transform::Translate(const glm::vec3& offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? Rotation() * offset : offset));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::Detach() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Moved();
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    if (parent != nullptr) {
        if (parent->IsChildOf(*this)) return false;
        if (&parent->GetEntity().GetWorld() != &entity_->GetWorld()) return false;
        if (parent->GetEntity().IsDestroyed()) return false;
        // Templates and scene objects don't mix.
        if (parent->GetEntity().IsTemplate() != entity_->IsTemplate()) return false;
    }
    glm::vec3 position = Position();
    glm::quat rot = Rotation();
    glm::vec3 scale = LossyScale();
    bool wasActive = entity_->ActiveInHierarchy();

    Detach();
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(this);
        Moved();
    }
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rot);
        if (parent_ != nullptr) {
            glm::vec3 parentScale = parent_->LossyScale();
            for (int i = 0; i < 3; ++i) {
                localScale_[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
            }
        } else {
            localScale_ = scale;
        }
        Moved();
    }
    entity_->GetWorld().OnActivationMaybeChanged(*entity_, wasActive);
    return true;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::SiblingIndex() const {
    if (parent_ == nullptr) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_ == nullptr) return;
    SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->GetEntity().Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
