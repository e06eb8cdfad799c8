#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Number texts as the game's code writes and reads them: the neutral culture ('.' decimal point,
// ',' thousands separator, "NaN", "Infinity", "-Infinity").
//
// Formats understood by FormatNumber (an empty format is the general form):
//   ""      integers in plain decimal; floats in the general form with at most 7 significant digits
//           ("0.3333333", "7.5", "4", "1E+07", "1E-05"), doubles with at most 15
//   "G"     the same as ""
//   "Fn"    fixed, n decimals (default 2): 3.14159 "F2" -> "3.14"
//   "Nn"    fixed with thousands separators (default 2): 1234.5 "N0" -> "1,235"
//   "Dn"    integers only, at least n digits: 7 "D3" -> "007"
//   custom  '0' digit, '#' optional digit, one '.', ',' between integer digits for thousands, other
//           characters copied, '...'/"..." literals, \x escapes: "00", "0.0", "0.##", "#,##0"
// Halves round away from zero, on the value's decimal digits (7 significant digits for a float, 15
// for a double), so 0.125f "0.00" -> "0.13" and 59.5f "00" -> "60". A value that rounds to zero
// drops its sign: -0.4 "00" -> "00". Unknown formats throw std::invalid_argument.
std::string FormatNumber(std::int64_t value, std::string_view format = {});
std::string FormatNumber(std::uint64_t value, std::string_view format = {});
std::string FormatNumber(float value, std::string_view format = {});
std::string FormatNumber(double value, std::string_view format = {});
template <std::signed_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string FormatNumber(T value, std::string_view format = {}) {
    return FormatNumber(static_cast<std::int64_t>(value), format);
}
template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string FormatNumber(T value, std::string_view format = {}) {
    return FormatNumber(static_cast<std::uint64_t>(value), format);
}

// One argument of a composite format. Integers, floats, doubles, texts and bools ("True"/"False").
class FormatArg {
public:
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) {  // NOLINT(google-explicit-constructor): arguments convert implicitly
        if constexpr (std::is_signed_v<T>) value_ = static_cast<std::int64_t>(value);
        else value_ = static_cast<std::uint64_t>(value);
    }
    FormatArg(bool value) : value_(value) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(std::string_view value) : value_(value) {}
    FormatArg(const std::string& value) : value_(std::string_view(value)) {}
    FormatArg(const char* value) : value_(std::string_view(value)) {}

    // The argument's text under `format` (ignored for texts and bools).
    std::string ToString(std::string_view format) const;

private:
    std::variant<std::int64_t, std::uint64_t, float, double, std::string_view, bool> value_;
};

// Composite formats of the engine's language: "{0}", "{1:00}", "{0,5}", "{0,-5:F2}", with "{{" and
// "}}" for braces: FormatText("{0:00} : {1:00}", {0, 9}) -> "00 : 09". The arguments are borrowed
// for the call only. A malformed format or an index without an argument throws std::invalid_argument
// (formats often come from the text table, so callers of outside formats catch it).
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatText(format, {FormatArg(args)...});
}

// Integer texts: white space around, an optional leading '+' or '-', decimal digits. Anything
// else, an empty text or a value out of range gives nullopt.
std::optional<std::int32_t> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseInt64(std::string_view text);
// The same, throwing std::invalid_argument for a malformed text and std::out_of_range on overflow.
std::int32_t ParseInt(std::string_view text);

// Float texts: white space around, optional sign, digits with ',' thousands separators in the
// integer part, an optional fraction and exponent ("1,234.5", "-.5", "1e-3"), or "NaN", "Infinity",
// "-Infinity". A value beyond the type's range gives nullopt.
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
float ParseFloat(std::string_view text);

// Rounding to the nearest with halves to the even neighbour, at `decimals` decimal places (0 to 15):
// RoundHalfEven(6.125, 2) == 6.12, RoundHalfEven(2.5) == 2, RoundHalfEven(-3.5) == -4.
double RoundHalfEven(double value, int decimals = 0);
float RoundHalfEven(float value);

}  // namespace engine
