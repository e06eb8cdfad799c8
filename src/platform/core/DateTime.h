#pragma once

#include "platform/core/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WallClock;

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// How Parse treats a text that names no time zone.
enum class DateTimeStyles {
    None,             // kept as written, kind Unspecified
    AssumeUniversal,  // read as UTC and turned into local time (kind Local)
    AssumeLocal,      // read as local time (kind Local)
};

// A calendar date and time as the game's code keeps it: ticks of 100 ns since 0001-01-01 00:00:00
// (proleptic Gregorian calendar) plus a kind saying whether the value is UTC, local or unspecified.
// Local time is the World's wall clock's zone (World::Current().Slot<WallClock>()); there is no
// daylight-saving rule, the zone is a fixed offset.
//
// Values outside 0001-01-01 .. 9999-12-31 23:59:59.9999999 cannot be made: constructors and
// arithmetic throw std::out_of_range. Conversions between UTC and local time clamp to the range.
// Comparisons and subtraction look at the ticks only, never at the kind.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    // Ticks at 1601-01-01 00:00:00, the start of file time.
    static constexpr std::int64_t FileTimeEpochTicks = 504'911'232'000'000'000;
    // Ticks at 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // 0001-01-01 00:00:00, Unspecified: the value of a date-time nobody has set.
    constexpr DateTime() = default;
    // Throws std::out_of_range for a component out of its range (month 13, February 30, ...).
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range when ticks is outside [0, MaxTicks].
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }

    // The current World's wall clock.
    static DateTime Now();     // kind Local
    static DateTime UtcNow();  // kind Utc
    static DateTime Today();   // Now() at midnight, kind Local

    static bool IsLeapYear(int year);
    // Throws std::out_of_range for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);

    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind, Unchecked{}); }

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    enum DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // The same day at 00:00:00, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Utc stays as it is; Local and Unspecified are taken as local time. Uses the current World's zone.
    DateTime ToUniversalTime() const;
    // Local stays as it is; Utc and Unspecified are taken as UTC. Uses the current World's zone.
    DateTime ToLocalTime() const;
    // The same conversions against a given clock, for code that holds no World scope.
    DateTime ToUniversalTime(const WallClock& clock) const;
    DateTime ToLocalTime(const WallClock& clock) const;

    // File time: 100 ns intervals since 1601-01-01 00:00:00 UTC.
    // ToFileTime converts to UTC first (Unspecified counts as local); ToFileTimeUtc takes a Local
    // value to UTC and an Unspecified one as UTC already. Both throw std::out_of_range for a time
    // before 1601.
    std::int64_t ToFileTime() const;
    std::int64_t ToFileTimeUtc() const;
    // FromFileTimeUtc gives kind Utc; FromFileTime gives the same moment in local time (kind Local).
    // Both throw std::out_of_range for a negative or too large file time; the Try forms return
    // nullopt instead (for values read from outside).
    static DateTime FromFileTimeUtc(std::int64_t fileTime);
    static DateTime FromFileTime(std::int64_t fileTime);
    static std::optional<DateTime> TryFromFileTimeUtc(std::int64_t fileTime);
    static std::optional<DateTime> TryFromFileTime(std::int64_t fileTime);

    // Arithmetic keeps the kind; a result outside the range throws std::out_of_range. Fractional
    // Add* values are rounded to the nearest millisecond.
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Keeps the time of day; the day is cut to the last of the target month (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // The default text form, which Parse reads back: "MM/dd/yyyy HH:mm:ss" (e.g. "03/07/2026 09:05:00").
    std::string ToString() const;
    // A custom pattern from the engine's language: yyyy yy MM M dd d HH H hh h mm m ss s f..fffffff
    // F..FFFFFFF tt t ddd dddd MMM MMMM K, '...' or "..." literals and \x escapes; any other
    // character is copied. One-letter standard forms: "G" (the default form), "d" (MM/dd/yyyy),
    // "T" (HH:mm:ss), "t" (HH:mm), "s" (yyyy-MM-ddTHH:mm:ss), "u" (yyyy-MM-dd HH:mm:ssZ),
    // "o"/"O" (yyyy-MM-ddTHH:mm:ss.fffffffK). For example "yyyy-MM-dd H:mm:ss".
    std::string ToString(std::string_view format) const;

    // Reads date-time texts in the neutral culture's forms, with white space around:
    //   dates    yyyy-MM-dd, yyyy/MM/dd, M/d/yyyy (month first), with one- or two-digit month and day
    //   times    H:mm, H:mm:ss, H:mm:ss.fffffff, optionally followed by AM or PM (any case)
    //   between  one or more spaces, or 'T'
    //   zones    Z, UTC, GMT, +hh:mm, -hh:mm, +hhmm, +hh after the time
    // A date alone is midnight. A text with a zone gives that moment in local time (kind Local); a
    // text without one is treated as `styles` says. Returns nullopt for anything else, including
    // impossible dates; Parse throws std::invalid_argument instead.
    static std::optional<DateTime> TryParse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);
    static DateTime Parse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);

private:
    struct Unchecked {};
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind, Unchecked) : ticks_(ticks), kind_(kind) {}

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
