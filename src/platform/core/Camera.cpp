#include "platform/core/Camera.h"

#include "platform/core/Entity.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

ScreenSize& ScreenSize::Of(World& world) { return world.Slot<ScreenSize>(); }

Camera* Camera::Main(World& world) {
    for (Camera* camera : world.FindComponents<Camera>()) {
        if (camera->GetEntity().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

Camera* Camera::Main() { return Main(World::Current()); }

int Camera::PixelWidth() const { return ScreenSize::Of(GetWorld()).Width; }
int Camera::PixelHeight() const { return ScreenSize::Of(GetWorld()).Height; }

float Camera::Aspect() const {
    int h = PixelHeight();
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

namespace {
float TanHalf(float fovDegrees) { return std::tan(glm::radians(fovDegrees) * 0.5f); }
}  // namespace

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& t = GetTransform();
    glm::vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    float halfH = Orthographic ? OrthographicSize : local.z * TanHalf(FieldOfView);
    float halfW = halfH * Aspect();
    if (halfH == 0.0f || halfW == 0.0f) return {0.5f, 0.5f, local.z};
    return {0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform& t = GetTransform();
    float halfH = Orthographic ? OrthographicSize : viewport.z * TanHalf(FieldOfView);
    float halfW = halfH * Aspect();
    glm::vec3 local{(viewport.x * 2.0f - 1.0f) * halfW, (viewport.y * 2.0f - 1.0f) * halfH, viewport.z};
    return t.Position() + t.Rotation() * local;
}

glm::vec2 Camera::ToViewport(const glm::vec2& screen) const {
    float w = static_cast<float>(PixelWidth());
    float h = static_cast<float>(PixelHeight());
    return {w > 0 ? screen.x / w : 0.5f, h > 0 ? screen.y / h : 0.5f};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec2 v = ToViewport({screen.x, screen.y});
    return ViewportToWorldPoint({v.x, v.y, screen.z});
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const Transform& t = GetTransform();
    Ray ray;
    if (Orthographic) {
        ray.Origin = ViewportToWorldPoint({viewport.x, viewport.y, NearClipPlane});
        ray.Direction = t.Forward();
        return ray;
    }
    float halfH = TanHalf(FieldOfView);
    glm::vec3 local{(viewport.x * 2.0f - 1.0f) * halfH * Aspect(), (viewport.y * 2.0f - 1.0f) * halfH, 1.0f};
    ray.Direction = glm::normalize(t.Rotation() * local);
    ray.Origin = t.Position() + t.Rotation() * (local * NearClipPlane);
    return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const { return ViewportPointToRay(ToViewport(screen)); }

}  // namespace engine
