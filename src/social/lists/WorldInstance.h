#pragma once

#include "platform/core/Handle.h"
#include "platform/core/World.h"

// The one instance of a screen component (a list, a window), kept in its World.
namespace social {

template <typename T>
T* InstanceOf() {
    return engine::World::Current().Slot<engine::Handle<T>>().Get();
}

template <typename T>
void SetInstance(T& self) {
    self.GetWorld().template Slot<engine::Handle<T>>() = engine::Handle<T>(&self);
}

}  // namespace social
