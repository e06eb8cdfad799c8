#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Text helpers with the engine's language's rules. Texts are UTF-8 throughout.
namespace text {

// Splits at every occurrence of the separator and keeps empty pieces: "a;;b;" -> {"a", "", "b", ""};
// an empty text gives one empty piece; a text without the separator gives itself.
std::vector<std::string> Split(std::string_view text, char separator);
// Splits at any of the separator characters (ASCII), keeping empty pieces.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators);
// Splits at every occurrence of a separator text (not empty), keeping empty pieces.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

std::string Join(std::string_view separator, const std::vector<std::string>& pieces);

// White space at either end removed: ASCII space, tab, line feed, carriage return, vertical tab,
// form feed, and the Unicode spaces U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029,
// U+202F, U+205F, U+3000.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
// True for an empty text or one of white space only.
bool IsNullOrWhiteSpace(std::string_view text);

// Ordinal comparisons that ignore case: code point by code point after the simple upper-case
// mapping of ASCII, Latin-1, Latin Extended-A, the Vietnamese letters (U+01A0/U+01A1, U+01AF/U+01B0,
// U+1EA0..U+1EFF), basic Greek and Cyrillic. Other code points compare as they are. Bytes that are
// not valid UTF-8 compare as themselves.
bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithOrdinalIgnoreCase(std::string_view text, std::string_view prefix);
// Negative, zero or positive, like the engine's language's String.Compare with OrdinalIgnoreCase.
int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b);

// The same simple case mapping applied to a whole text (the engine's ToUpperInvariant/ToLowerInvariant).
std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);
// The length the engine's language gives a text: UTF-16 code units (a character outside the Basic
// Multilingual Plane counts 2). Invalid bytes count 1 each.
std::size_t Utf16Length(std::string_view text);

}  // namespace text
}  // namespace engine
