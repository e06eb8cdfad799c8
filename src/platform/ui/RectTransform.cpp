#include "platform/ui/RectTransform.h"

#include "platform/core/Entity.h"
#include "platform/ui/EventSystem.h"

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
