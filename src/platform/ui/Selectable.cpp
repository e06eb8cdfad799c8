#include "platform/ui/Selectable.h"

#include "platform/core/Entity.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetEntity());
}

void Selectable::Awake() { EventSystem::Of(GetWorld()); }

}  // namespace engine::ui
