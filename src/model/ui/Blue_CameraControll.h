#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

namespace engine {
class Entity;
}  // namespace engine

// Each frame moves its object the fraction smooth_speed of the way toward the target plus offset.
class Blue_CameraControll : public engine::Component {
public:
    Blue_CameraControll() = default;
    Blue_CameraControll(const Blue_CameraControll&) = default;
    engine::Handle<engine::Entity> new_Position;
    glm::vec3 offset_Vector{0.0f};
    float smooth_speed = 0.125f;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override { new_Position = map.Map(new_Position); }
};
