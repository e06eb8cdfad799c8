#include "platform/core/TimeSpan.h"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

// Whole milliseconds, halves away from zero, then ticks.
TimeSpan Interval(double value, double millisecondsPerUnit) {
    double millis = value * millisecondsPerUnit;
    if (!std::isfinite(millis)) throw std::out_of_range("TimeSpan value is not a finite number");
    millis = millis >= 0 ? std::floor(millis + 0.5) : std::ceil(millis - 0.5);
    constexpr double limit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / TimeSpan::TicksPerMillisecond);
    if (millis > limit || millis < -limit) throw std::out_of_range("TimeSpan overflowed");
    return TimeSpan(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return Interval(days, 86'400'000.0); }
TimeSpan TimeSpan::FromHours(double hours) { return Interval(hours, 3'600'000.0); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return Interval(minutes, 60'000.0); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return Interval(seconds, 1000.0); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return Interval(milliseconds, 1.0); }

std::string TimeSpan::ToString() const {
    std::string out;
    // Work on the magnitude in unsigned form so the most negative span prints too.
    std::uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    if (ticks_ < 0) out += '-';
    std::uint64_t days = magnitude / TicksPerDay;
    std::uint64_t rest = magnitude % TicksPerDay;
    if (days != 0) out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", rest / TicksPerHour, rest / TicksPerMinute % 60, rest / TicksPerSecond % 60);
    if (std::uint64_t fraction = rest % TicksPerSecond; fraction != 0) out += fmt::format(".{:07}", fraction);
    return out;
}

}  // namespace engine
