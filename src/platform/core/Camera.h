#pragma once

#include "platform/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class World;

// The device's screen in pixels, the same for every camera of a World.
struct ScreenSize {
    int Width = 1080;
    int Height = 1920;

    static ScreenSize& Of(World& world);
};

struct Ray {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};  // unit length

    glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

// A camera looking along its object's forward axis (+z), y up. Viewport points run from (0, 0) at
// the bottom left to (1, 1) at the top right, with z the depth in front of the camera; screen
// points are viewport points times the screen's pixel size.
class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera&) = default;

    float FieldOfView = 60.0f;  // vertical, degrees
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    bool Orthographic = false;
    float OrthographicSize = 5.0f;  // half the view's height in world units

    // The tagged main camera ("MainCamera") that is active and enabled; null when none is.
    static Camera* Main(World& world);
    static Camera* Main();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through the viewport or screen point.
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

private:
    glm::vec2 ToViewport(const glm::vec2& screen) const;
};

}  // namespace engine
