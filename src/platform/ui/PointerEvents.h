#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Input.h"

#include <string>

#include <glm/glm.hpp>

namespace engine {
class Entity;
}

namespace engine::ui {

// One pointer event as a UI element receives it. The data is transient: don't keep it.
struct PointerEventData {
    int PointerId = 0;
    glm::vec2 Position{0.0f};
    glm::vec2 Delta{0.0f};
    glm::vec2 PressPosition{0.0f};
    // The object under the pointer (null when the pointer is over nothing of the UI).
    Entity* Current = nullptr;
    // The object that took the press, while the pointer is held.
    Entity* Press = nullptr;
    bool Dragging = false;
};

// A component becomes a receiver by also deriving from one of these. The event goes to the first
// object from the one under the pointer upward that has a receiver of its kind, and there to every
// such receiver of that object (enter and exit go to each object entered or left).
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// The selected element (see EventSystem::SetSelected) receives the key events; true takes one.
struct IKeyHandler {
    virtual ~IKeyHandler() = default;
    virtual bool OnKey(InputEventKind kind, const std::string& key) = 0;
};

// Told when it stops being the selected element (another element took the focus, or a press
// landed elsewhere).
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
