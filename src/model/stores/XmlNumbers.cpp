/*
 * Converts element text to integers, floats and flags without regard to the locale. Each parser
 * trims XML white space, then must account for the whole remaining text, so trailing characters
 * give nullopt instead of a partial value.
 */
#include "model/stores/XmlNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace xmltext {

namespace {
// Only narrows the view; the characters still belong to the caller.
std::string_view TrimXmlSpace(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}
}  // namespace

std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = TrimXmlSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Without the empty check, "" or a lone "-" would pass the digit loop and read as 0.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Lets the magnitude reach 2147483648, one above the largest int32, so that -2147483648
        // can be read; the range check after the sign rejects the positive case. Stopping here
        // also keeps the 64-bit value from overflowing on long digit strings.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<float> ParseFloat(std::string_view text) {
    text = TrimXmlSpace(text);
    if (text == "INF") return std::numeric_limits<float>::infinity();
    if (text == "-INF") return -std::numeric_limits<float>::infinity();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    // Only the plain decimal form with an optional exponent; from_chars would also take "inf".
    for (char c : text) {
        bool ok = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+';
        if (!ok) return std::nullopt;
    }
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // "1.5-2" passes the character filter, but conversion stops after "1.5", so the end check
    // rejects it. A value too large for float, such as "1e99", fails through ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The words are case-sensitive: "True" gives nullopt.
std::optional<bool> ParseBool(std::string_view text) {
    text = TrimXmlSpace(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

}  // namespace xmltext
