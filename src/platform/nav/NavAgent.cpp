/*
 * Moves an object along the corners of a navigation path. SetDestination plans a path through the
 * World's Navigation and SetPath takes a ready one; both hand it to Follow, which copies it and
 * picks the corner to head for. Step then spends each frame's distance along the corners, and
 * next_ marks how far it has come. Arriving clears hasPath_ but leaves path_ in place, so
 * PathStatus still answers.
 */
#include "platform/nav/NavAgent.h"

#include "platform/core/Entity.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Projects p onto the line and clamps to the ends: for p (5,0,3), a (0,0,0), b (10,0,0), t is 50 /
// 100 = 0.5 and the result 3. A segment of no length gives t = 0, the distance to a.
float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

}  // namespace

Navigation& NavAgent::Nav() const { return GetWorld().Service<Navigation>(); }

void NavAgent::OnEnable() { Nav().Add(*this); }

void NavAgent::OnDisable() {
    Nav().Remove(*this);
    ResetPath();
    velocity_ = glm::vec3(0.0f);
    currentSpeed_ = 0.0f;
}

bool NavAgent::SetDestination(const glm::vec3& destination) {
    if (!IsActiveAndEnabled()) return false;
    // destination_ stays at the planned point here, so small moves add up: with 0.25, shifts of
    // 0.1 and 0.2 keep the path and 0.3 plans anew.
    if (hasPath_ && glm::distance(destination, destination_) < RepathDistance) return true;
    NavPath path;
    if (!Nav().CalculatePath(GetTransform().Position(), destination, AreaMask, path)) {
        ResetPath();
        return false;
    }
    destination_ = destination;
    Follow(path);
    return true;
}

bool NavAgent::SetPath(const NavPath& path) {
    if (!IsActiveAndEnabled()) return false;
    if (path.Status == NavPathStatus::Invalid || path.Corners.empty()) {
        ResetPath();
        return false;
    }
    // Compares with the whole stored path, so next_ survives only when the same full list of
    // corners comes back.
    bool same = hasPath_ && path.Status == path_.Status && path.Corners == path_.Corners;
    if (!same) Follow(path);
    destination_ = path.Corners.back();
    return true;
}

void NavAgent::Follow(const NavPath& path) {
    path_ = path;
    hasPath_ = true;
    // Join the path after its segment nearest the agent (a path planned from here starts at the
    // agent, so that is its second corner).
    next_ = 0;
    glm::vec3 at = GetTransform().Position();
    float best = std::numeric_limits<float>::infinity();
    // A single corner makes no segment, so next_ stays 0 and that corner is walked to.
    for (std::size_t i = 0; i + 1 < path_.Corners.size(); ++i) {
        float d = DistanceToSegment(at, path_.Corners[i], path_.Corners[i + 1]);
        if (d < best) {
            best = d;
            next_ = i + 1;
        }
    }
}

void NavAgent::ResetPath() {
    path_.Clear();
    hasPath_ = false;
    next_ = 0;
}

NavPath NavAgent::Path() const {
    NavPath rest;
    rest.Status = path_.Status;
    if (!hasPath_) return rest;
    rest.Corners.push_back(GetTransform().Position());
    rest.Corners.insert(rest.Corners.end(), path_.Corners.begin() + static_cast<std::ptrdiff_t>(next_), path_.Corners.end());
    return rest;
}

float NavAgent::RemainingDistance() const {
    if (!hasPath_) return 0.0f;
    float total = 0.0f;
    glm::vec3 from = GetTransform().Position();
    for (std::size_t i = next_; i < path_.Corners.size(); ++i) {
        total += glm::distance(from, path_.Corners[i]);
        from = path_.Corners[i];
    }
    return total;
}

void NavAgent::Step(float dt) {
    velocity_ = glm::vec3(0.0f);
    if (!Nav().Owns(GetEntity())) {
        currentSpeed_ = 0.0f;
        return;
    }
    if (!hasPath_ || stopped_) {
        currentSpeed_ = 0.0f;
        return;
    }
    // Also turns away NaN, and keeps the division by dt below valid.
    if (!(dt > 0.0f)) return;
    float speed = std::max(Speed, 0.0f);
    currentSpeed_ = Acceleration > 0.0f ? std::min(speed, currentSpeed_ + Acceleration * dt) : speed;

    Transform& transform = GetTransform();
    glm::vec3 from = transform.Position();
    glm::vec3 at = from;
    float budget = currentSpeed_ * dt;
    // One step may pass several corners: with a budget of 1.0, a corner 0.4 away leaves 0.6, which
    // covers 0.3 of a following leg of 2.0.
    while (budget > 0.0f && next_ < path_.Corners.size()) {
        glm::vec3 corner = path_.Corners[next_];
        float d = glm::distance(at, corner);
        if (d <= budget) {
            at = corner;
            budget -= d;
            ++next_;
        } else {
            at += (corner - at) * (budget / d);
            budget = 0.0f;
        }
    }
    transform.SetPosition(at);
    velocity_ = (at - from) / dt;

    if (UpdateRotation) {
        glm::vec3 flat{velocity_.x, 0.0f, velocity_.z};
        // A purely vertical or tiny move has no heading to turn to.
        if (glm::dot(flat, flat) > 1e-8f) {
            glm::quat want = rotation::LookRotation(flat);
            glm::quat now = transform.Rotation();
            float angle = rotation::Angle(now, want);
            float turn = AngularSpeed * dt;
            // At 120 degrees per second and dt 0.1 the turn is 12, so an angle of 90 is slerped by
            // 12 / 90.
            transform.SetRotation(angle <= turn || angle <= 0.0f ? want : glm::slerp(now, want, turn / angle));
        }
    }
    // Measured after SetPosition, since RemainingDistance starts from the transform.
    if (next_ >= path_.Corners.size() || (StoppingDistance > 0.0f && RemainingDistance() <= StoppingDistance)) {
        // Arrived: the agent stands where it is.
        hasPath_ = false;
        next_ = path_.Corners.size();
        currentSpeed_ = 0.0f;
    }
}

}  // namespace engine
