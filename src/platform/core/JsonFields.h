#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {

// Readers of one field of a JSON object from outside: a missing field, or one of another type,
// gives the fallback (an empty string, false) and never throws.

inline std::string JsonString(const nlohmann::json& item, const char* key) {
    auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

inline bool JsonFlag(const nlohmann::json& item, const char* key) {
    auto it = item.find(key);
    return it != item.end() && it->is_boolean() && it->get<bool>();
}

inline float JsonNumber(const nlohmann::json& item, const char* key, float fallback) {
    auto it = item.find(key);
    return it != item.end() && it->is_number() ? it->get<float>() : fallback;
}

// An array of three numbers; none for anything else.
inline std::optional<glm::vec3> JsonVec3(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 3) return std::nullopt;
    for (const auto& v : value) {
        if (!v.is_number()) return std::nullopt;
    }
    return glm::vec3{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

inline glm::vec3 JsonVec3(const nlohmann::json& item, const char* key, glm::vec3 fallback) {
    auto it = item.find(key);
    return it != item.end() ? JsonVec3(*it).value_or(fallback) : fallback;
}

}  // namespace engine
