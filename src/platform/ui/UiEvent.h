#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::ui {

namespace detail {
// Runs one listener; a throw is logged in the current World and the next listener still runs.
void RunGuarded(const char* what, const std::function<void()>& call);
}  // namespace detail

// A widget's event (a button's click, a slider's change, ...). Two kinds of listeners:
//   AddListener(fn)            code listeners, added at run time; a copy of the widget has none;
//   AddCall(component, "Name") a call by name on a component, as a screen template binds it; a copy
//                              of the widget keeps it, pointed at the copied component when that
//                              component was copied along.
// Invoke runs the calls by name first, then the code listeners, each in the order added. A
// listener that throws is logged and the others still run. Listeners added or removed while the
// event runs take effect on the next Invoke.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : calls_(other.calls_) {}
    Event& operator=(const Event& other) {
        calls_ = other.calls_;
        listeners_.clear();
        return *this;
    }

    int AddListener(Listener listener) {
        int id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.Id == id; });
    }
    // Removes the code listeners; the calls by name stay (as in a screen template).
    void RemoveAllListeners() { listeners_.clear(); }
    // The method receives the event's values when it takes them (kinds a call by name carries).
    void AddCall(Component& target, std::string method) { calls_.push_back({Handle<Component>(target), std::move(method)}); }
    void RemoveAllCalls() { calls_.clear(); }

    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    int CallCount() const { return static_cast<int>(calls_.size()); }

    void Invoke(Args... args) const {
        auto calls = calls_;
        auto listeners = listeners_;
        for (auto& call : calls) {
            Component* target = call.Target.Get();
            if (target == nullptr) continue;  // the bound object is gone: skipped
            if constexpr (sizeof...(Args) > 0 && (IsCallArgKind<std::remove_cvref_t<Args>> && ...)) {
                const CallArg values[] = {CallArg(args)...};
                target->CallMethod(call.Method, std::span<const CallArg>(values));
            } else {
                target->CallMethod(call.Method);
            }
        }
        for (auto& entry : listeners) {
            detail::RunGuarded("event listener", [&] { entry.Call(args...); });
        }
    }

    // Points calls by name at the copies (for a widget's OnCopied).
    void Remap(const CopyMap& map) {
        for (auto& call : calls_) call.Target = map.Map(call.Target);
    }

private:
    struct Entry {
        int Id;
        Listener Call;
    };
    struct NamedCall {
        Handle<Component> Target;
        std::string Method;
    };
    std::vector<NamedCall> calls_;
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine::ui
