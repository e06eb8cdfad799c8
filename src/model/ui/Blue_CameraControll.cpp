/*
 * Eases an object toward its target; clamping the factor prevents overshoot above 1 and drifting
 * away below 0.
 */
#include "model/ui/Blue_CameraControll.h"

#include "platform/core/World.h"

#include <algorithm>

void Blue_CameraControll::Update() {
    auto* target = new_Position.Get();
    if (target == nullptr) return;
    glm::vec3 desired = target->GetTransform().Position() + offset_Vector;
    glm::vec3 from = GetTransform().Position();
    GetTransform().SetPosition(from + (desired - from) * std::clamp(smooth_speed, 0.0f, 1.0f));
}
