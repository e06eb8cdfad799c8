#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Where the shots of the visual volleys start and end: bursts rising between a hero and its
// demonstration target, fans around the hero, shots piercing or falling on the target, the
// orbiting ring's release and the full circle. Pure placement; the volleys make and time the
// shots. Random draws go through the current World's generator, in the order each volley reads
// them.
namespace hero::families {

// A shot's start and end points.
struct Flight {
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
};

// The burst: from 3 below the midpoint of the hero and the target to (rx, 10, rz) above that
// start, rx and rz drawn in -5..5.
inline constexpr float kBurstDepth = 3.0f;
inline constexpr float kBurstRise = 10.0f;
inline constexpr float kBurstSpread = 5.0f;
Flight Burst(const glm::vec3& own, const glm::vec3& demo, float rx, float rz);
// Draws rx, then rz.
Flight DrawBurst(const glm::vec3& own, const glm::vec3& demo);

// The fans: shot i ends 10 units out at -50 + 10 i degrees from a facing; the first fan uses the
// hero's own, the others look from the hero at a point `height` above the target.
inline constexpr float kFanFirstAngle = -50.0f;
inline constexpr float kFanStep = 10.0f;
inline constexpr float kFanReach = 10.0f;
float FanAngle(int i);
glm::vec3 Fan(const glm::vec3& own, const glm::quat& facing, int i);
glm::vec3 FanTowards(const glm::vec3& own, const glm::vec3& demo, float height, int i);

// Piercing and falling shots cross the target's hit point 5 units either side of it. The offset
// (from the target's position) gives the start's direction; a piercing shot ends mirrored
// through the hit point, a falling one 10 units straight below its start.
inline constexpr float kCrossReach = 5.0f;
Flight Pierce(const glm::vec3& pivot, const glm::vec3& offset);
// rx in -5..5, ry in 2..5, rz in -5..5, drawn in that order.
glm::vec3 DrawPierceOffset();
Flight Fall(const glm::vec3& pivot, const glm::vec3& offset);
// x in -1..1, y in 5..10, z in -1..1, drawn in that order.
glm::vec3 DrawFallOffset();

// The ring of twelve: each shot orbits at this radius and height once launched, and at release
// flies 10 units out from the hero's vertical axis at its own height.
inline constexpr int kRingShots = 12;
inline constexpr float kRingRadius = 0.7f;
inline constexpr float kRingHeight = 0.2f;
inline constexpr float kRingReach = 10.0f;
glm::vec3 RingRelease(const glm::vec3& hero, const glm::vec3& shot);

// The full circle: shot i flies 10 units out at i * 18 degrees from the hero's facing.
inline constexpr float kRadialStep = 18.0f;
inline constexpr float kRadialReach = 10.0f;

}  // namespace hero::families
