#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}  // namespace engine

// A throw on a ballistic arc, as leaps and thrown skills fly it. The object first turns to look at
// its landing point; then, in its own frame, it moves forward at Vx and upward at Vy − g·t each
// frame until T seconds have passed: a parabola in the tilted plane of its look direction that comes
// back to the start height of that frame at the landing point.
//
// For a distance d, a firing angle a and gravity g: v = d / (sin 2a / g), Vx = √v·cos a,
// Vy = √v·sin a, T = d / Vx (d = 10, 45°, g = 9.8: Vx = Vy = 7, T ≈ 1.4286 s). An arc that cannot be
// flown (d = 0, an angle with sin 2a ≤ 0, g ≤ 0, values that are not finite) has T = 0: nothing moves.
struct BallisticArc {
    float Vx = 0.0f;
    float Vy = 0.0f;
    float Gravity = 0.0f;
    float T = 0.0f;

    static BallisticArc Of(float distance, float firingAngleDegrees, float gravity);
    bool Moves() const { return T > 0.0f; }
};

// One object's flight along an arc: call Advance once a frame while it returns true.
struct BallisticFlight {
    BallisticArc Arc;
    float Elapsed = 0.0f;

    // Turns `object` to look at `landing` (the full direction, its vertical part included) and
    // starts the clock; the arc is measured from the object's position.
    static BallisticFlight Start(engine::Transform& object, const glm::vec3& landing, float firingAngleDegrees,
                                 float gravity);
    bool Flying() const { return Elapsed < Arc.T; }
    // While flying: one frame's move by (0, (Vy − g·t)·dt, Vx·dt) in the object's own frame, then
    // t += dt. False once the flight is over (also when it never started).
    bool Advance(engine::Transform& object, float dt);
};
