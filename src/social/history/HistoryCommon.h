#pragma once

#include "model/records/BinSerializer.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"

#include <cstddef>

// What the log window's lists share.
namespace battle_history {

// The one instance of a window component, kept in its World.
template <typename T>
T* InstanceOf() {
    return engine::World::Current().Slot<engine::Handle<T>>().Get();
}

template <typename T>
void SetInstance(T& self) {
    self.GetWorld().template Slot<engine::Handle<T>>() = engine::Handle<T>(&self);
}

// The record at `index` of a held list; null outside the list, for a missing list or record.
template <typename T>
Zentrik::Common::Ptr<T> EntryAt(const Zentrik::Common::ListRef<T>& list, int index) {
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return nullptr;
    return (*list)[static_cast<std::size_t>(index)];
}

}  // namespace battle_history
