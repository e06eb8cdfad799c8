#include "platform/core/CallTable.h"

namespace engine {

std::string_view CallArgTypeName(const CallArg& arg) {
    switch (arg.index()) {
        case 1: return "int";
        case 2: return "float";
        case 3: return "bool";
        case 4: return "string";
        default: return "none";
    }
}

const CallTable::Entry* CallTable::Find(std::string_view name) const {
    for (const CallTable* table = this; table != nullptr; table = table->parent_) {
        for (auto& entry : table->entries_) {
            if (entry.Name == name) return &entry;
        }
    }
    return nullptr;
}

bool CallTable::Accepts(const Entry& entry, const CallArg& arg) {
    if (entry.ArgIndex == 0) return true;
    if (static_cast<int>(arg.index()) == entry.ArgIndex) return true;
    // An int where a float is wanted.
    return entry.ArgIndex == 2 && arg.index() == 1;
}

}  // namespace engine
