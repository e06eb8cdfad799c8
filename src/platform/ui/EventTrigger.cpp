#include "platform/ui/EventTrigger.h"

#include "platform/ui/EventSystem.h"

namespace engine::ui {

void EventTrigger::Awake() { EventSystem::Of(GetWorld()); }

void EventTrigger::OnCopied(const CopyMap& map) {
    for (PointerEvent* e : {&Down, &Up, &Click, &Enter, &Exit, &BeginDrag, &Drag, &EndDrag}) e->Remap(map);
}

}  // namespace engine::ui
