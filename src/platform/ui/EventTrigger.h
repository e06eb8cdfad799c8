#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

// Pointer events of an object as events with listeners, for screens that react to a press, a
// hover or a drag without a widget of their own. Copies keep the calls by name.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using PointerEvent = Event<const PointerEventData&>;

    EventTrigger() = default;
    EventTrigger(const EventTrigger&) = default;

    PointerEvent Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag;

    void Awake() override;
    void OnPointerDown(const PointerEventData& d) override { Down.Invoke(d); }
    void OnPointerUp(const PointerEventData& d) override { Up.Invoke(d); }
    void OnPointerClick(const PointerEventData& d) override { Click.Invoke(d); }
    void OnPointerEnter(const PointerEventData& d) override { Enter.Invoke(d); }
    void OnPointerExit(const PointerEventData& d) override { Exit.Invoke(d); }
    void OnBeginDrag(const PointerEventData& d) override { BeginDrag.Invoke(d); }
    void OnDrag(const PointerEventData& d) override { Drag.Invoke(d); }
    void OnEndDrag(const PointerEventData& d) override { EndDrag.Invoke(d); }
    void OnCopied(const CopyMap& map) override;
};

}  // namespace engine::ui
