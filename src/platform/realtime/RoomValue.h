#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::realtime {

// One value the room layer carries between participants: remote-call arguments, instantiation
// data, state streams and properties. std::monostate is "no value" (a property set to it is removed).
using RoomValue = std::variant<std::monostate, std::int32_t, float, bool, std::string, glm::vec3, glm::quat>;
using RoomValues = std::vector<RoomValue>;

// The kinds of RoomValue, in variant order.
enum class RoomValueKind : std::uint8_t { None = 0, Int = 1, Float = 2, Bool = 3, String = 4, Vector3 = 5, Quaternion = 6 };

inline RoomValueKind KindOf(const RoomValue& value) { return static_cast<RoomValueKind>(value.index()); }
// "none", "int", "float", "bool", "string", "vector3" or "quaternion".
std::string_view RoomValueKindName(RoomValueKind kind);
// "(int, string)" for a list of values or kinds, for the log.
std::string DescribeKinds(const RoomValues& values);
std::string DescribeKinds(const std::vector<RoomValueKind>& kinds);
// Whether the values are exactly of these kinds, in this order.
bool HasKinds(const RoomValues& values, const std::vector<RoomValueKind>& kinds);

// Room and participant properties by key, kept in key order.
using RoomProperties = std::map<std::string, RoomValue, std::less<>>;

// The value under key when it holds a T; null when absent or of another kind.
template <typename T>
const T* FindProperty(const RoomProperties& properties, std::string_view key) {
    auto it = properties.find(key);
    return it == properties.end() ? nullptr : std::get_if<T>(&it->second);
}

// Applies changes: a value replaces, a std::monostate removes the key.
void MergeProperties(RoomProperties& into, const RoomProperties& changes);

}  // namespace engine::realtime
