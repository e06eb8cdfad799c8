/*
 * Works out the launch speeds of a throw from its distance, angle and gravity, then moves an
 * object along that arc frame by frame. Start fixes the arc once, from where the object stands;
 * Advance then moves the object and adds to the elapsed time. A refused arc stays all zero, so the
 * first Advance already returns false.
 */
#include "skills/objects/Ballistic.h"

#include "platform/core/Transform.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {
constexpr float kDegToRad = 0.017453292f;
}  // namespace

BallisticArc BallisticArc::Of(float distance, float firingAngleDegrees, float gravity) {
    BallisticArc arc;
    const float a = firingAngleDegrees * kDegToRad;
    const float sin2a = std::sin(2.0f * a);
    // Tested in the open, not through comparisons that a NaN would pass or fail by accident.
    if (!std::isfinite(distance) || !std::isfinite(a) || !std::isfinite(gravity)) return arc;
    if (distance <= 0.0f || gravity <= 0.0f || sin2a <= 0.0f) return arc;
    const float v = distance / (sin2a / gravity);
    const float vx = std::sqrt(v) * std::cos(a);
    // Also catches angles such as 225°, where sin 2a is 1 but the cosine is negative and the throw
    // would go backward.
    if (!std::isfinite(v) || !(vx > 0.0f)) return arc;
    arc.Vx = vx;
    arc.Vy = std::sqrt(v) * std::sin(a);
    arc.Gravity = gravity;
    arc.T = distance / vx;
    if (!std::isfinite(arc.T)) arc = BallisticArc{};
    return arc;
}

BallisticFlight BallisticFlight::Start(engine::Transform& object, const glm::vec3& landing, float firingAngleDegrees,
                                       float gravity) {
    BallisticFlight flight;
    const glm::vec3 from = object.Position();
    flight.Arc = BallisticArc::Of(glm::distance(from, landing), firingAngleDegrees, gravity);
    if (flight.Arc.Moves()) object.LookAt(landing);
    return flight;
}

bool BallisticFlight::Advance(engine::Transform& object, float dt) {
    if (!Flying()) return false;
    // Uses the upward speed at the start of the frame, so Elapsed may grow only after the move.
    object.Translate(glm::vec3(0.0f, (Arc.Vy - Arc.Gravity * Elapsed) * dt, Arc.Vx * dt), engine::Space::Self);
    Elapsed += dt;
    return Flying();
}
