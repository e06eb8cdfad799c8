#pragma once

#include "platform/realtime/RoomValue.h"

#include <cstddef>
#include <variant>

// Item i of an object's attack data as the wanted type, or null when the data is shorter or the
// item is of another type (the data comes from other clients: it is read, never trusted).
template <typename T>
const T* AttackDataItem(const engine::realtime::RoomValues& data, std::size_t i) {
    return i < data.size() ? std::get_if<T>(&data[i]) : nullptr;
}
