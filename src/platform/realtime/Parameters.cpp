#include "platform/realtime/Parameters.h"

#include <algorithm>

namespace engine::realtime {

void ParameterDictionary::Set(std::uint8_t key, Value value) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(key, std::move(value));
}

const Value* ParameterDictionary::Find(std::uint8_t key) const {
    for (auto& entry : entries_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

bool ParameterDictionary::Remove(std::uint8_t key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [key](const auto& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

}  // namespace engine::realtime
