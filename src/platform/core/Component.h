#pragma once

#include "platform/core/CallTable.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Entity;
class Transform;
class World;
class Component;

// Original to copy, filled while an object is instantiated. A component's OnCopied uses it to point
// its references into the copied hierarchy at the copies (references elsewhere stay as they are).
class CopyMap {
public:
    template <typename T>
    T* Map(T* original) const;
    template <typename T>
    Handle<T> Map(const Handle<T>& original) const {
        return Handle<T>(Map(original.Get()));
    }

private:
    friend class World;
    std::unordered_map<const Entity*, Entity*> entities_;
    std::unordered_map<const Component*, Component*> components_;
};

// The base of every behaviour attached to an Entity. Lifecycle, in this order:
//   Awake       once, when the object is first active (builders' values are already set);
//   OnEnable    each time the component becomes enabled on an active object;
//   Start       once, before its first Update (the frame after it was added);
//   FixedUpdate, Update, LateUpdate   while enabled on an active object;
//   OnDisable   each time it stops being enabled and active, and before OnDestroy;
//   OnDestroy   once, when destroyed (only if it woke).
// A batch of new objects (a scene, a template copy, a BuildScope) wakes all, then enables all.
// Deactivating the object stops its sequences; disabling the component does not.
// Copying: the component's copy constructor says what a copy keeps (the base copies only the
// enabled flag); a component without one is left out of copies with a warning.
class Component {
public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    Entity& GetEntity() const { return *entity_; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& Name() const;
    const std::shared_ptr<Lifeline>& GetLifeline() const { return lifeline_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Step sequences. Start runs the first step at once. Starting on an inactive object is refused
    // with a warning. Stopping by name stops those started under that name.
    SequenceHandle StartSequence(Sequence sequence);
    SequenceHandle StartSequence(std::string name, Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopSequence(std::string_view name);
    void StopAllSequences();

    // Calls by name, through Callables(). Delays and rates are in game-clock seconds. An unknown
    // name is logged and nothing is scheduled.
    bool Invoke(std::string_view method, float delay);
    bool InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;
    // Calls one of this component's callables now, with no argument or one, or with a list that
    // must match its parameters (see CallTable). Errors are logged and the call is dropped.
    CallResult CallMethod(std::string_view method, const CallArg& arg = {});
    CallResult CallMethod(std::string_view method, std::span<const CallArg> args);

    virtual const CallTable* Callables() const { return nullptr; }

    // Lifecycle hooks, called by the World.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // After every scene load, with the loaded scene's build index.
    virtual void OnSceneLoaded(int /*buildIndex*/) {}
    // On the copy, once the whole hierarchy is copied and before it wakes.
    virtual void OnCopied(const CopyMap& /*map*/) {}

protected:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}

private:
    friend class World;
    friend class Entity;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    // Which of FixedUpdate, Update and LateUpdate the component's class overrides: the World keeps
    // a list per callback and leaves out the classes that have nothing to do there.
    enum FrameCallback : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllCallbacks = 7 };
    template <typename T>
    static constexpr std::uint8_t CallbacksOf();

    Entity* entity_ = nullptr;
    std::shared_ptr<Lifeline> lifeline_ = std::make_shared<Lifeline>();
    Cloner cloner_ = nullptr;
    std::uint64_t seq_ = 0;  // the order in which the World registered it
    std::size_t bucket_ = static_cast<std::size_t>(-1);  // the World's list of its exact type, once registered
    std::uint8_t callbacks_ = kAllCallbacks;
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;  // OnEnable delivered, OnDisable not yet
    bool started_ = false;
    bool destroyed_ = false;
    bool pendingBuild_ = false;
};

// A class that does not override a callback names Component's own through T; one that overrides it
// (or hides it, or keeps it out of reach) counts as using it.
template <typename T>
constexpr std::uint8_t Component::CallbacksOf() {
    using Base = void (Component::*)();
    std::uint8_t used = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Base>) used |= kFixedUpdate;
    } else {
        used |= kFixedUpdate;
    }
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), Base>) used |= kUpdate;
    } else {
        used |= kUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Base>) used |= kLateUpdate;
    } else {
        used |= kLateUpdate;
    }
    return used;
}

template <typename C, typename F>
void CallTable::Finish(Component& target, F&& call) {
    using R = decltype(call());
    if constexpr (std::is_same_v<R, Sequence>) {
        target.StartSequence(call());
    } else {
        call();
    }
}

}  // namespace engine
