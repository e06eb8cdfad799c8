#pragma once

#include <glm/glm.hpp>

#include <limits>

namespace engine::ui {

// Linear interpolation with t clamped to [0, 1].
float Lerp(float a, float b, float t);
glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t);
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);
// Equal within a small relative tolerance (about 1e-6 of the larger magnitude, at least 1e-45
// scaled by 8).
bool Approximately(float a, float b);
// Critically damped smoothing toward `target`: `velocity` is kept by the caller between frames;
// `smoothTime` is about the time to reach the target; the speed may be capped. A zero or negative
// dt leaves everything as it is.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = std::numeric_limits<float>::infinity());
glm::vec2 SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime, float dt,
                     float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine::ui
