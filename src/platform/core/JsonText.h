#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Deepest nesting of arrays and objects that JSON from outside may have. Walks over JSON values
// (dump, comparison, conversion) recurse once a level, so a cap on read keeps them off the stack's end.
inline constexpr std::size_t MaxJsonDepth = 64;

// Parses JSON from outside (web replies, files, settings). Text that is not valid JSON, or that
// nests arrays and objects deeper than `maxDepth`, gives a discarded value and, when `error` is
// given, the reason.
nlohmann::json ParseJson(std::string_view text, std::string* error = nullptr, std::size_t maxDepth = MaxJsonDepth);

}  // namespace engine
