#pragma once

#include "platform/core/Handle.h"
#include "platform/core/World.h"

namespace engine {

// The one instance of a kind (a manager, a screen) in a World: what the game reaches as
// `T.Instance`. A handle in the World's Handle<T> slot holds it, so it reads null once that
// instance is destroyed, and each of two Worlds side by side has its own.
//
//     void ShopMgr::Awake() { engine::WorldInstance<ShopMgr>::Set(*this); }
//     ShopMgr* ShopMgr::Instance(engine::World& world) { return engine::WorldInstance<ShopMgr>::Of(world); }
template <typename T>
class WorldInstance {
public:
    // The World's instance, or null.
    static T* Of(World& world) { return world.Slot<Handle<T>>().Get(); }
    // The current World's instance, or null; with no World current it aborts, as World::Current().
    static T* Current() { return Of(World::Current()); }
    // The current World's instance; null also when no World is current.
    static T* TryCurrent() {
        World* world = World::TryCurrent();
        return world != nullptr ? Of(*world) : nullptr;
    }

    // `instance` becomes its World's instance: the latest set wins.
    static void Set(T& instance) { Held(instance) = Handle<T>(&instance); }
    // The same for a kind that is no component and names its World itself.
    static void Set(World& world, T& instance) { world.Slot<Handle<T>>() = Handle<T>(&instance); }
    // `instance` becomes its World's instance unless another live one is: the first stays. True
    // when `instance` is the World's instance afterwards.
    static bool SetIfEmpty(T& instance) {
        Handle<T>& held = Held(instance);
        if (held.Get() == nullptr) held = Handle<T>(&instance);
        return held.Get() == &instance;
    }
    // Forgets `instance` only while it is still its World's instance, so a newer one stays.
    static void Clear(T& instance) {
        Handle<T>& held = Held(instance);
        if (held.Get() == &instance) held.Reset();
    }

private:
    static Handle<T>& Held(T& instance) { return instance.GetWorld().template Slot<Handle<T>>(); }
};

}  // namespace engine
