#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Input.h"
#include "platform/ui/PointerEvents.h"

#include <map>
#include <string_view>

namespace engine {
class World;
class Entity;
class Component;
}  // namespace engine

namespace engine::ui {

// Hands the World's queued pointer and key events to UI elements, at the input step of the frame.
// It installs itself as the World's first input handler (order -100) the first time a widget
// wakes or a test calls Of(); it takes an event that reaches a UI element, so the 3D handlers
// after it don't see a press on a button.
//
// Which element: the event's Target when the sender names one (a test pressing a button), else
// the topmost active object under the position whose rectangle holds it and that has a graphic
// that is a raycast target (later in the hierarchy is on top), skipping objects under a canvas
// group that doesn't block raycasts.
//
// Per pointer: down goes to the first press receiver (down, else click) upward; up goes to that
// object; a click follows when the up lands on the same click receiver and no drag began. Moves
// and downs send exit and enter as the object under the pointer changes. DragBegin starts a drag
// on the first drag receiver upward from the target (or from what the pointer pressed); Drag and
// DragEnd go to it; an up during a drag ends it. Key events go to the focused input field.
class EventSystem {
public:
    // The World's event system, installed on first use.
    static EventSystem& Of(World& world);

    // The element that receives key input (an input field), or none.
    Component* Selected() const { return selected_.Get(); }
    void SetSelected(Component* component);

    // The object under a screen point, as the pointer would find it.
    Entity* Raycast(glm::vec2 position) const;
    // The object the pointer is over, the object it pressed; null when none.
    Entity* Hovered(int pointerId = 0) const;
    bool IsDragging(int pointerId = 0) const;
    // Whether a UI element lies under the pointer's last position.
    bool IsPointerOverGameObject(int pointerId = 0) const;

    World& GetWorld() const { return *world_; }

private:
    struct PointerState {
        Handle<Entity> Hover;
        Handle<Entity> Press;
        Handle<Entity> RawPress;
        Handle<Entity> Drag;
        glm::vec2 PressPosition{0.0f};
        bool EligibleForClick = false;
        bool Dragging = false;
    };

    bool Process(const InputEvent& event);
    Entity* Resolve(const InputEvent& event) const;
    void UpdateHover(PointerState& state, Entity* over, PointerEventData& data);
    void EndDrag(PointerState& state, PointerEventData& data);

    World* world_ = nullptr;
    int handlerId_ = 0;
    Handle<Component> selected_;
    std::map<int, PointerState> pointers_;
};

// Queues a click (down, then up) on an object, for the next frame's input step.
void PushClick(World& world, Entity& target, int pointerId = 0);
// The same for the object at a path (World::Find); false when there is none.
bool PushClick(World& world, std::string_view path, int pointerId = 0);
// Queues pointer moves onto an object (enter) or off everything (exit).
void PushEnter(World& world, Entity& target, int pointerId = 0);
void PushExit(World& world, int pointerId = 0);
// Queues a drag on an object: begin, one drag of `delta` per step, end.
void PushDrag(World& world, Entity& target, glm::vec2 delta, int steps = 1, int pointerId = 0);

}  // namespace engine::ui
