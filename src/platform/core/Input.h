#pragma once

#include "platform/core/Handle.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Entity;

// Scroll is a turn of the mouse wheel: Delta.y is its amount (positive away from the user).
enum class InputEventKind { PointerDown, PointerMove, PointerUp, DragBegin, Drag, DragEnd, KeyDown, KeyUp, Scroll };

// Where a touch stands in the current frame: it went down, moved, stayed, or was lifted.
enum class TouchPhase { Began, Moved, Stationary, Ended };

// One pointer, touch, drag or key event. Pointer 0 is the mouse or first finger. `Target` names
// the object under the pointer when the sender knows it (a test pressing a button); when empty,
// handlers find what lies under `Position` themselves.
struct InputEvent {
    InputEventKind Kind = InputEventKind::PointerDown;
    int PointerId = 0;
    glm::vec2 Position{0.0f};
    glm::vec2 Delta{0.0f};
    std::string Key;
    Handle<Entity> Target;

    static InputEvent Pointer(InputEventKind kind, glm::vec2 position, int pointerId = 0,
                              Handle<Entity> target = {}) {
        InputEvent e;
        e.Kind = kind;
        e.PointerId = pointerId;
        e.Position = position;
        e.Target = std::move(target);
        return e;
    }
    static InputEvent Wheel(float amount) {
        InputEvent e;
        e.Kind = InputEventKind::Scroll;
        e.Delta = {0.0f, amount};
        return e;
    }
    static InputEvent KeyEvent(InputEventKind kind, std::string key) {
        InputEvent e;
        e.Kind = kind;
        e.Key = std::move(key);
        return e;
    }
};

// The input of a World. Tests and the runner Push events at any time; the World delivers them at
// the input step of the next frame to the handlers in their order (the UI first, then 3D objects):
// a handler that returns true takes the event and the later ones don't see it. The pointer and key
// state below reflects every event delivered so far.
class Input {
public:
    using Handler = std::function<bool(const InputEvent&)>;

    void Push(InputEvent event) { queue_.push_back(std::move(event)); }
    std::size_t Pending() const { return queue_.size(); }

    // Lower `order` goes first; equal orders in the order added. Returns an id for RemoveHandler.
    int AddHandler(std::string name, int order, Handler handler);
    void RemoveHandler(int id);

    // Events delivered in the current frame.
    const std::vector<InputEvent>& FrameEvents() const { return frame_; }
    bool PointerHeld(int pointerId = 0) const { return held_.count(pointerId) != 0; }
    bool PointerPressedThisFrame(int pointerId = 0) const;
    bool PointerReleasedThisFrame(int pointerId = 0) const;
    glm::vec2 PointerPosition(int pointerId = 0) const;
    int PointerCount() const { return static_cast<int>(held_.size()); }
    // The ids of the pointers held down, lowest first.
    std::vector<int> HeldPointers() const { return {held_.begin(), held_.end()}; }
    // How far a pointer moved in the current frame: 0 for one that went down this frame.
    glm::vec2 PointerDelta(int pointerId = 0) const;
    // The phase of the first touch (the lowest pointer held, else the one lifted this frame) in the
    // current frame; none while no finger is on the screen or has just left it.
    std::optional<TouchPhase> FirstTouchPhase() const;
    // The mouse wheel's turn in the current frame (the sum of its Scroll events).
    float ScrollAxis() const;
    bool KeyHeld(std::string_view key) const { return keys_.count(std::string(key)) != 0; }
    bool KeyPressedThisFrame(std::string_view key) const;

    // The World's input step: takes the queued events as this frame's and hands each to the
    // handlers. A handler that throws is logged by `onError` and the event goes on to the next.
    void Deliver(const std::function<void(const std::string&, const char*)>& onError);

private:
    struct Entry {
        int Id;
        std::string Name;
        int Order;
        Handler Call;
        bool Removed = false;
    };
    void Track(const InputEvent& event);

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> frame_;
    std::vector<std::shared_ptr<Entry>> handlers_;
    std::set<int> held_;
    std::map<int, glm::vec2> positions_;
    std::map<int, glm::vec2> frameStart_;
    std::set<std::string> keys_;
    int nextId_ = 1;
};

}  // namespace engine
