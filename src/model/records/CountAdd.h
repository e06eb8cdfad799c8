#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace Zentrik::Common {

// Logs that an amount from outside was not added to a count (`why`: "is negative", "overflows").
void LogRefusedCount(std::string_view what, long long held, long long added, std::string_view why);

// A count the client holds plus an amount from outside (a server reply, a saved file): nullopt,
// with a log line naming `what`, when the amount is negative or the sum leaves the count's range.
template <std::signed_integral T>
std::optional<T> AddCount(T held, T added, std::string_view what) {
    if (added < 0) {
        LogRefusedCount(what, held, added, "is negative");
        return std::nullopt;
    }
    if (held > std::numeric_limits<T>::max() - added) {
        LogRefusedCount(what, held, added, "overflows");
        return std::nullopt;
    }
    return static_cast<T>(held + added);
}

}  // namespace Zentrik::Common
