#include "platform/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

// A number as decimal digits: value = 0.d1 d2 d3 ... x 10^scale, no trailing zeros; zero is "".
struct Digits {
    std::string digits;
    int scale = 0;
    bool negative = false;
};

Digits FromInteger(std::uint64_t magnitude, bool negative) {
    Digits d;
    d.negative = negative;
    if (magnitude == 0) return d;
    d.digits = std::to_string(magnitude);
    d.scale = static_cast<int>(d.digits.size());
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// The value's decimal digits at `precision` significant digits (rounded to nearest).
Digits FromFloating(double value, int precision) {
    Digits d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
    std::string_view text(buffer);
    const std::size_t e = text.find('e');
    for (char ch : text.substr(0, e)) {
        if (ch != '.') d.digits += ch;
    }
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    d.scale = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps `decimals` digits after the point, halves away from zero. A result of zero loses its sign.
void RoundAt(Digits& d, int decimals) {
    const int keep = d.scale + decimals;
    if (keep < 0 || d.digits.empty()) {
        d = Digits{};
        return;
    }
    if (static_cast<std::size_t>(keep) >= d.digits.size()) return;
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') --i;
        if (i == 0) {
            d.digits.assign(1, '1');  // not = "1": GCC 12 at -O3 warns falsely (-Wrestrict)
            ++d.scale;
        } else {
            d.digits.resize(i);
            ++d.digits[i - 1];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d = Digits{};
}

char DigitAt(const Digits& d, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < d.digits.size() ? d.digits[static_cast<std::size_t>(index)] : '0';
}

std::string Group(std::string integer) {
    for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3) integer.insert(static_cast<std::size_t>(i), 1, ',');
    return integer;
}

// Integer part with at least minDigits digits, fraction with minFraction..maxFraction digits.
std::string Fixed(const Digits& d, int minDigits, int minFraction, int maxFraction, bool grouping) {
    std::string integer;
    for (int i = 0; i < d.scale; ++i) integer += DigitAt(d, i);
    if (static_cast<int>(integer.size()) < minDigits) integer.insert(0, static_cast<std::size_t>(minDigits) - integer.size(), '0');
    if (grouping) integer = Group(std::move(integer));
    std::string fraction;
    for (int i = 0; i < maxFraction; ++i) fraction += DigitAt(d, d.scale + i);
    while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') fraction.pop_back();
    std::string out = d.negative && !d.digits.empty() ? "-" : "";
    out += integer;
    if (!fraction.empty()) out += '.' + fraction;
    return out;
}

std::string General(const Digits& d, int precision) {
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    if (d.scale > precision || d.scale < -3) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
        const int exponent = d.scale - 1;
        out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        return out;
    }
    return out + Fixed(Digits{d.digits, d.scale, false}, 1, 0, std::max(0, static_cast<int>(d.digits.size()) - d.scale), false);
}

// Standard format letter and precision ("F2" -> 'F', 2); nullopt for a custom pattern.
struct Standard {
    char letter;
    int precision;  // -1: default
};

std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty() || !((format[0] >= 'A' && format[0] <= 'Z') || (format[0] >= 'a' && format[0] <= 'z'))) return std::nullopt;
    if (format.size() > 3) return std::nullopt;
    int precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (char ch : format.substr(1)) {
            if (ch < '0' || ch > '9') return std::nullopt;
            precision = precision * 10 + (ch - '0');
        }
    }
    char letter = format[0];
    if (letter >= 'a') letter = static_cast<char>(letter - 'a' + 'A');
    return Standard{letter, precision};
}

std::string Custom(Digits d, std::string_view format) {
    // First pass: find the digit placeholders.
    std::string prefix, suffix;
    int minDigits = 0, minFraction = 0, maxFraction = 0;
    bool grouping = false, inFraction = false, seenDigit = false, seenZero = false, afterDigits = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        std::string* literal = seenDigit ? &suffix : &prefix;
        switch (ch) {
            case '0':
            case '#':
                if (afterDigits) throw std::invalid_argument(fmt::format("unsupported number format \"{}\"", format));
                seenDigit = true;
                if (inFraction) {
                    ++maxFraction;
                    if (ch == '0') minFraction = maxFraction;
                } else if (ch == '0' || seenZero) {
                    seenZero = true;
                    ++minDigits;
                }
                break;
            case '.':
                if (inFraction || afterDigits) throw std::invalid_argument(fmt::format("unsupported number format \"{}\"", format));
                inFraction = true;
                seenDigit = true;
                break;
            case ',':
                if (seenDigit && !inFraction && !afterDigits) {
                    grouping = true;
                } else {
                    *literal += ch;
                }
                break;
            case '\'':
            case '"': {
                const std::size_t end = format.find(ch, i + 1);
                if (end == std::string_view::npos) throw std::invalid_argument("number format has an open quote");
                *literal += format.substr(i + 1, end - i - 1);
                if (seenDigit) afterDigits = true;
                i = end;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) throw std::invalid_argument("number format ends with a backslash");
                *literal += format[++i];
                if (seenDigit) afterDigits = true;
                break;
            case ';':
            case '%':
            case 'E':
            case 'e':
                throw std::invalid_argument(fmt::format("unsupported number format \"{}\"", format));
            default:
                *literal += ch;
                if (seenDigit) afterDigits = true;
                break;
        }
    }
    RoundAt(d, maxFraction);
    const bool negative = d.negative && !d.digits.empty();
    d.negative = false;
    std::string out = negative ? "-" : "";
    return out + prefix + Fixed(d, minDigits, minFraction, maxFraction, grouping) + suffix;
}

std::string FormatDigits(Digits d, std::string_view format, int precision, bool integral) {
    if (format.empty()) format = "G";
    if (const auto standard = ParseStandard(format)) {
        switch (standard->letter) {
            case 'G':
                if (standard->precision > 0) {
                    RoundAt(d, standard->precision - d.scale);
                    return General(d, standard->precision);
                }
                return General(d, integral ? 20 : precision);
            case 'F':
            case 'N': {
                const int decimals = standard->precision < 0 ? 2 : standard->precision;
                RoundAt(d, decimals);
                return Fixed(d, 1, decimals, decimals, standard->letter == 'N');
            }
            case 'D':
                if (!integral) throw std::invalid_argument("format \"D\" is for integers only");
                return Fixed(d, std::max(1, standard->precision), 0, 0, false);
            default: throw std::invalid_argument(fmt::format("unsupported number format \"{}\"", format));
        }
    }
    return Custom(std::move(d), format);
}

std::optional<std::string> NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\v\f";
    const std::size_t start = text.find_first_not_of(space);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(space) - start + 1);
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text[0] == '-' || text[0] == '+')) return std::nullopt;
    }
    if (text.empty() || (text[0] == '-' && text.size() == 1)) return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body == "NaN" && text.size() == 3) return std::numeric_limits<T>::quiet_NaN();
    if (body == "Infinity") return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    // Keep digits, point and exponent; thousands separators may stand between integer digits.
    std::string clean;
    bool digits = false, point = false, exponent = false;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char ch = body[i];
        if (ch >= '0' && ch <= '9') {
            digits = true;
            clean += ch;
        } else if (ch == ',' && digits && !point && !exponent) {
            continue;
        } else if (ch == '.' && !point && !exponent) {
            point = true;
            clean += ch;
        } else if ((ch == 'e' || ch == 'E') && digits && !exponent) {
            exponent = true;
            clean += 'e';
            if (i + 1 < body.size() && (body[i + 1] == '+' || body[i + 1] == '-')) clean += body[++i];
            if (i + 1 >= body.size()) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (!digits || clean.back() == 'e' || clean.back() == '+' || clean.back() == '-') return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (error != std::errc{} || end != clean.data() + clean.size()) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

std::string FormatNumber(std::int64_t value, std::string_view format) {
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FormatDigits(FromInteger(magnitude, value < 0), format, 20, true);
}

std::string FormatNumber(std::uint64_t value, std::string_view format) {
    return FormatDigits(FromInteger(value, false), format, 20, true);
}

std::string FormatNumber(float value, std::string_view format) {
    if (auto text = NonFinite(value)) return *text;
    return FormatDigits(FromFloating(value, 7), format, 7, false);
}

std::string FormatNumber(double value, std::string_view format) {
    if (auto text = NonFinite(value)) return *text;
    return FormatDigits(FromFloating(value, 15), format, 15, false);
}

std::string FormatArg::ToString(std::string_view format) const {
    return std::visit(
        [format](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string_view>) return std::string(v);
            else if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
            else return FormatNumber(v, format);
        },
        value_);
}

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    const auto bad = [format](const char* why) {
        return std::invalid_argument(fmt::format("format \"{}\": {}", format, why));
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        if (ch == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw bad("unmatched '}'");
        }
        if (ch != '{') {
            out += ch;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) throw bad("unclosed '{'");
        std::string_view item = format.substr(i + 1, close - i - 1);
        i = close;
        std::string_view itemFormat;
        if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) {
            itemFormat = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int width = 0;
        if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
            const auto parsed = TryParseInt(item.substr(comma + 1));
            if (!parsed || *parsed > 1000 || *parsed < -1000) throw bad("bad alignment");
            width = *parsed;
            item = item.substr(0, comma);
        }
        std::size_t index = 0;
        item = Trim(item);
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || error != std::errc{} || end != item.data() + item.size()) throw bad("bad argument index");
        if (index >= args.size()) throw bad("argument index out of range");
        std::string text = (args.begin() + index)->ToString(itemFormat);
        const std::size_t pad = static_cast<std::size_t>(width < 0 ? -width : width);
        if (text.size() < pad) {
            if (width > 0) text.insert(0, pad - text.size(), ' ');
            else text.append(pad - text.size(), ' ');
        }
        out += text;
    }
    return out;
}

std::optional<std::int32_t> TryParseInt(std::string_view text) { return ParseInteger<std::int32_t>(text); }

std::optional<std::int64_t> TryParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

std::int32_t ParseInt(std::string_view text) {
    if (auto value = TryParseInt(text)) return *value;
    // Well-formed digits that fail only for their size are an overflow.
    const std::string_view trimmed = Trim(text);
    bool digitsOnly = !trimmed.empty();
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        const char ch = trimmed[i];
        if (!((ch >= '0' && ch <= '9') || (i == 0 && (ch == '-' || ch == '+') && trimmed.size() > 1))) digitsOnly = false;
    }
    if (digitsOnly) throw std::out_of_range(fmt::format("\"{}\" is out of the range of an int", text));
    throw std::invalid_argument(fmt::format("\"{}\" is not an integer", text));
}

std::optional<float> TryParseFloat(std::string_view text) { return ParseFloating<float>(text); }

std::optional<double> TryParseDouble(std::string_view text) { return ParseFloating<double>(text); }

float ParseFloat(std::string_view text) {
    if (auto value = TryParseFloat(text)) return *value;
    throw std::invalid_argument(fmt::format("\"{}\" is not a number", text));
}

double RoundHalfEven(double value, int decimals) {
    if (decimals < 0 || decimals > 15) throw std::out_of_range("RoundHalfEven takes 0 to 15 decimals");
    if (!std::isfinite(value)) return value;
    if (decimals == 0) return std::nearbyint(value);
    const double power = std::pow(10.0, decimals);
    const double scaled = value * power;
    if (std::fabs(scaled) >= 1e16) return value;  // already exact at this precision
    return std::nearbyint(scaled) / power;
}

float RoundHalfEven(float value) { return std::nearbyint(value); }

}  // namespace engine
