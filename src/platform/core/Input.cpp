#include "platform/core/Input.h"

#include <algorithm>

namespace engine {

int Input::AddHandler(std::string name, int order, Handler handler) {
    int id = nextId_++;
    auto entry = std::make_shared<Entry>(Entry{id, std::move(name), order, std::move(handler)});
    auto at = std::upper_bound(handlers_.begin(), handlers_.end(), order,
                               [](int o, const std::shared_ptr<Entry>& e) { return o < e->Order; });
    handlers_.insert(at, std::move(entry));
    return id;
}

void Input::RemoveHandler(int id) {
    for (auto& h : handlers_) {
        if (h->Id == id) h->Removed = true;
    }
    std::erase_if(handlers_, [id](auto& h) { return h->Id == id; });
}

bool Input::PointerPressedThisFrame(int pointerId) const {
    return std::any_of(frame_.begin(), frame_.end(), [&](const InputEvent& e) {
        return e.Kind == InputEventKind::PointerDown && e.PointerId == pointerId;
    });
}

bool Input::PointerReleasedThisFrame(int pointerId) const {
    return std::any_of(frame_.begin(), frame_.end(), [&](const InputEvent& e) {
        return e.Kind == InputEventKind::PointerUp && e.PointerId == pointerId;
    });
}

glm::vec2 Input::PointerPosition(int pointerId) const {
    auto it = positions_.find(pointerId);
    return it == positions_.end() ? glm::vec2(0.0f) : it->second;
}

glm::vec2 Input::PointerDelta(int pointerId) const {
    auto start = frameStart_.find(pointerId);
    if (start == frameStart_.end() || PointerPressedThisFrame(pointerId)) return glm::vec2(0.0f);
    return PointerPosition(pointerId) - start->second;
}

std::optional<TouchPhase> Input::FirstTouchPhase() const {
    std::optional<int> first;
    if (!held_.empty()) {
        first = *held_.begin();
    } else {
        for (const InputEvent& e : frame_) {
            if (e.Kind == InputEventKind::PointerUp && (!first || e.PointerId < *first)) first = e.PointerId;
        }
    }
    if (!first) return std::nullopt;
    if (PointerPressedThisFrame(*first)) return TouchPhase::Began;
    if (PointerReleasedThisFrame(*first)) return TouchPhase::Ended;
    return PointerDelta(*first) != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
}

float Input::ScrollAxis() const {
    float sum = 0.0f;
    for (const InputEvent& e : frame_) {
        if (e.Kind == InputEventKind::Scroll) sum += e.Delta.y;
    }
    return sum;
}

bool Input::KeyPressedThisFrame(std::string_view key) const {
    return std::any_of(frame_.begin(), frame_.end(),
                       [&](const InputEvent& e) { return e.Kind == InputEventKind::KeyDown && e.Key == key; });
}

void Input::Track(const InputEvent& event) {
    switch (event.Kind) {
        case InputEventKind::PointerDown:
            held_.insert(event.PointerId);
            positions_[event.PointerId] = event.Position;
            break;
        case InputEventKind::PointerUp:
            held_.erase(event.PointerId);
            positions_[event.PointerId] = event.Position;
            break;
        case InputEventKind::PointerMove:
        case InputEventKind::DragBegin:
        case InputEventKind::Drag:
        case InputEventKind::DragEnd: positions_[event.PointerId] = event.Position; break;
        case InputEventKind::KeyDown: keys_.insert(event.Key); break;
        case InputEventKind::KeyUp: keys_.erase(event.Key); break;
        case InputEventKind::Scroll: break;
    }
}

void Input::Deliver(const std::function<void(const std::string&, const char*)>& onError) {
    frame_.clear();
    frame_.swap(queue_);
    frameStart_ = positions_;
    for (const InputEvent& event : frame_) {
        Track(event);
        // Handlers added while delivering see the next event; removed ones stop at once.
        auto handlers = handlers_;
        for (auto& handler : handlers) {
            if (handler->Removed) continue;
            bool taken = false;
            try {
                taken = handler->Call(event);
            } catch (...) {
                onError(handler->Name, "input");
            }
            if (taken) break;
        }
    }
}

}  // namespace engine
