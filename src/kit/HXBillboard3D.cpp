/*
 * Finds the main camera once at start, then sets the object's rotation from it on each update; an
 * empty camera handle leaves the object untouched.
 */
#include "kit/HXBillboard3D.h"

#include "platform/core/Camera.h"
#include "platform/core/World.h"

#include <glm/geometric.hpp>

namespace HX {

void HXBillboard3D::Start() { cam = engine::Camera::Main(GetWorld()); }

void HXBillboard3D::Update() {
    auto* camera = cam.Get();
    if (camera == nullptr) return;
    auto& tr = GetTransform();
    if (UsePosition) {
        glm::vec3 toCamera = camera->GetTransform().Position() - tr.Position();
        // At zero distance there is no direction to normalise, so the rotation stays as it was.
        if (glm::length(toCamera) > 0.0f) tr.SetRotation(engine::rotation::LookRotation(-glm::normalize(toCamera)));
    } else {
        tr.SetRotation(camera->GetTransform().Rotation());
    }
}

}  // namespace HX
