#pragma once

#include "platform/core/Component.h"
#include "platform/nav/Navigation.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

// A unit's walker on the navigation mesh. Given a destination (or a ready path) it plans a path and,
// each frame after the updates, walks its object along the corners at `Speed`, reaching it after
// accelerating at `Acceleration`. Paths are planned at once (never pending). Asking for a
// destination within RepathDistance of the current one keeps the path that is being walked, so a
// unit that chases a target each frame plans again only when the target has moved noticeably.
// On a client that does not own the object (Navigation::SetOwnerTest) the agent plans but never
// moves the object. Disabling the agent drops its path.
class NavAgent : public Component {
public:
    NavAgent() = default;
    NavAgent(const NavAgent&) = default;

    float Speed = 3.5f;
    float Acceleration = 8.0f;
    float AngularSpeed = 120.0f;  // degrees per second, when UpdateRotation
    float StoppingDistance = 0.0f;
    bool UpdateRotation = true;
    float RepathDistance = 0.25f;
    std::uint32_t AreaMask = NavArea::AllAreas;

    // Plans a path to `destination` and walks it unless stopped; false (and no path) when no path
    // can start or end there. A disabled agent (or one on an inactive object) takes no orders.
    bool SetDestination(const glm::vec3& destination);
    const glm::vec3& Destination() const { return destination_; }
    // Walks a path planned elsewhere (Navigation::CalculatePath). Giving the path being walked
    // again keeps the progress along it; another path is joined at its segment nearest the agent.
    // False for an invalid path.
    bool SetPath(const NavPath& path);
    // The rest of the path being walked, from the agent's position, with its status.
    NavPath Path() const;
    NavPathStatus PathStatus() const { return path_.Status; }
    bool HasPath() const { return hasPath_; }
    void ResetPath();
    // Sum of the lengths of the rest of the path (0 without one).
    float RemainingDistance() const;

    // Stopping keeps the path; the agent stands until it resumes.
    void Stop() { stopped_ = true; }
    void Resume() { stopped_ = false; }
    bool IsStopped() const { return stopped_; }

    // The velocity of the last step (zero while standing, stopped or not owned).
    glm::vec3 Velocity() const { return velocity_; }

    // One step of `dt` seconds; Navigation::StepAgents runs it for every enabled agent.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    Navigation& Nav() const;
    void Follow(const NavPath& path);

    NavPath path_;          // the path as planned or given
    std::size_t next_ = 0;  // the corner walked to
    bool hasPath_ = false;
    bool stopped_ = false;
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    float currentSpeed_ = 0.0f;
};

}  // namespace engine
