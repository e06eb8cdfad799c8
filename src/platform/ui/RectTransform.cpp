#include "platform/ui/RectTransform.h"

#include "platform/core/Camera.h"
#include "platform/core/Entity.h"
#include "platform/ui/EventSystem.h"

#include <limits>

namespace engine::ui {

glm::vec2 RectTransform::AnchoredPosition() const {
    glm::vec3 p = GetTransform().LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    glm::vec3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({position.x, position.y, p.z});
}

void RectTransform::Awake() { EventSystem::Of(GetWorld()); }

Rect RectTransform::LocalRect() const {
    glm::vec2 min = -size_ * pivot_;
    return {min, min + size_};
}

Rect RectTransform::ScreenRect() const {
    if (worldSpace_) {
        Camera* camera = Camera::Main(GetWorld());
        if (camera == nullptr) return {};
        const Rect local = LocalRect();
        glm::vec2 min(std::numeric_limits<float>::max());
        glm::vec2 max(std::numeric_limits<float>::lowest());
        for (glm::vec2 corner : {local.Min, local.Max, glm::vec2(local.Min.x, local.Max.y), glm::vec2(local.Max.x, local.Min.y)}) {
            const glm::vec3 screen = camera->WorldToScreenPoint(GetTransform().TransformPoint({corner.x, corner.y, 0.0f}));
            if (!(screen.z > 0.0f)) return {};
            min = glm::min(min, glm::vec2(screen));
            max = glm::max(max, glm::vec2(screen));
        }
        return {min, max};
    }
    glm::vec3 p = GetTransform().Position();
    glm::vec3 s = GetTransform().LossyScale();
    glm::vec2 size = size_ * glm::abs(glm::vec2(s.x, s.y));
    glm::vec2 min = glm::vec2(p.x, p.y) - size * pivot_;
    return {min, min + size};
}

RectTransform& RectOf(Entity& entity) {
    if (auto* rect = entity.GetComponent<RectTransform>()) return *rect;
    return entity.AddComponent<RectTransform>();
}

}  // namespace engine::ui
