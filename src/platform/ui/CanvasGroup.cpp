#include "platform/ui/CanvasGroup.h"

#include "platform/core/Entity.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

namespace {
template <typename F>
void WalkGroups(const Entity& entity, F&& visit) {
    for (const Transform* t = &entity.GetTransform(); t != nullptr; t = t->Parent()) {
        bool stop = false;
        for (auto* group : t->GetEntity().GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            visit(*group);
            if (group->IgnoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Entity& entity) {
    float alpha = 1.0f;
    WalkGroups(entity, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Entity& entity) {
    bool allowed = true;
    WalkGroups(entity, [&](const CanvasGroup& g) { allowed = allowed && g.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const Entity& entity) {
    bool allowed = true;
    WalkGroups(entity, [&](const CanvasGroup& g) { allowed = allowed && g.BlocksRaycasts(); });
    return allowed;
}

}  // namespace engine::ui
