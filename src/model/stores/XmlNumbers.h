#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Numbers and flags in the XML number syntax of the stores (white space around, '.' as decimal
// point, "INF", "-INF" and "NaN" for floats, "true"/"false"/"1"/"0" for flags). Anything else gives
// nullopt.
namespace xmltext {

std::optional<std::int32_t> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);

}  // namespace xmltext
