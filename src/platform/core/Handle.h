#pragma once

#include <cstddef>
#include <memory>

namespace engine {

// Shared between an object and every handle to it; cleared the moment the object is destroyed.
struct Lifeline {
    bool Alive = true;
};

// A reference to an Entity, a Component (or any type with GetLifeline()) that knows when its
// target is gone: Get() yields null once the target has been destroyed. Handles are what game code
// keeps across frames and in World slots (the `Instance` members), never raw pointers.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target != nullptr) {
            lifeline_ = target->GetLifeline();
            target_ = target;
        }
    }
    Handle(T& target) : Handle(&target) {}
    template <typename U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return lifeline_ && lifeline_->Alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True once the target was set and has since been destroyed.
    bool WasDestroyed() const { return lifeline_ && !lifeline_->Alive; }
    void Reset() {
        lifeline_.reset();
        target_ = nullptr;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<const Lifeline> lifeline_;
    T* target_ = nullptr;
};

}  // namespace engine
