#include "platform/realtime/RoomValue.h"

namespace engine::realtime {

std::string_view RoomValueKindName(RoomValueKind kind) {
    switch (kind) {
        case RoomValueKind::None: return "none";
        case RoomValueKind::Int: return "int";
        case RoomValueKind::Float: return "float";
        case RoomValueKind::Bool: return "bool";
        case RoomValueKind::String: return "string";
        case RoomValueKind::Vector3: return "vector3";
        case RoomValueKind::Quaternion: return "quaternion";
    }
    return "unknown";
}

std::string DescribeKinds(const std::vector<RoomValueKind>& kinds) {
    std::string out = "(";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) out += ", ";
        out += RoomValueKindName(kinds[i]);
    }
    return out + ")";
}

std::string DescribeKinds(const RoomValues& values) {
    std::vector<RoomValueKind> kinds;
    kinds.reserve(values.size());
    for (auto& value : values) kinds.push_back(KindOf(value));
    return DescribeKinds(kinds);
}

bool HasKinds(const RoomValues& values, const std::vector<RoomValueKind>& kinds) {
    if (values.size() != kinds.size()) return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (KindOf(values[i]) != kinds[i]) return false;
    }
    return true;
}

void MergeProperties(RoomProperties& into, const RoomProperties& changes) {
    for (auto& [key, value] : changes) {
        if (std::holds_alternative<std::monostate>(value)) {
            into.erase(key);
        } else {
            into.insert_or_assign(key, value);
        }
    }
}

}  // namespace engine::realtime
