#include "platform/core/DateTime.h"

#include "platform/core/WallClock.h"
#include "platform/core/World.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <limits>
#include <fmt/format.h>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t MaxTicks = DateTime::MaxTicks;

constexpr std::array<const char*, 12> MonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> DayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Days from 0001-01-01 to y-m-d (proleptic Gregorian); components must be valid.
std::int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const int era = y / 400;  // y >= 0 here
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 0000-03-01 is day 0 of era 0; 0001-01-01 is 306 days later.
    return std::int64_t{era} * 146097 + doe - 306;
}

struct Civil {
    int year;
    int month;
    int day;
};

Civil CivilFromDays(std::int64_t days) {
    const std::int64_t z = days + 306;
    const std::int64_t era = z / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    const int y = static_cast<int>(yoe + era * 400) + (m <= 2 ? 1 : 0);
    return {y, m, d};
}

bool ValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month);
}

std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (!ValidDate(year, month, day)) throw std::out_of_range(fmt::format("invalid date {}-{}-{}", year, month, day));
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range(fmt::format("invalid time {}:{}:{}.{}", hour, minute, second, millisecond));
    }
    return DaysFromCivil(year, month, day) * TicksPerDay +
           ((hour * 3600LL + minute * 60LL + second) * 1000 + millisecond) * TimeSpan::TicksPerMillisecond;
}

std::int64_t ClampTicks(std::int64_t ticks) { return ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks); }

std::int64_t OffsetTicks(const WallClock& clock) {
    return std::int64_t{clock.ZoneOffsetMinutes()} * TimeSpan::TicksPerMinute;
}

// value in decimal, zero-padded to at least `width` digits.
std::string Digits(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

const WallClock& CurrentClock() { return World::Current().Slot<WallClock>(); }

std::int64_t MillisecondTicks(double value, double millisecondsPerUnit) {
    double millis = value * millisecondsPerUnit;
    if (!std::isfinite(millis)) throw std::out_of_range("DateTime offset is not a finite number");
    millis = millis >= 0 ? std::floor(millis + 0.5) : std::ceil(millis - 0.5);
    constexpr double limit = static_cast<double>(MaxTicks / TimeSpan::TicksPerMillisecond);
    if (millis > limit || millis < -limit) throw std::out_of_range("DateTime offset out of range");
    return static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : ticks_(TicksOf(year, month, day, hour, minute, second, millisecond)), kind_(kind) {}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range(fmt::format("DateTime ticks {} out of range", ticks));
}

DateTime DateTime::Now() { return DateTime(ClampTicks(CurrentClock().LocalNowTicks()), DateTimeKind::Local, Unchecked{}); }

DateTime DateTime::UtcNow() { return DateTime(ClampTicks(CurrentClock().UtcNowTicks()), DateTimeKind::Utc, Unchecked{}); }

DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        throw std::out_of_range(fmt::format("invalid year {} or month {}", year, month));
    }
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

int DateTime::Year() const { return CivilFromDays(ticks_ / TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TicksPerDay).day; }

enum DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<enum DayOfWeek>((ticks_ / TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const std::int64_t days = ticks_ / TicksPerDay;
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_, Unchecked{}); }

DateTime DateTime::ToUniversalTime() const { return ToUniversalTime(CurrentClock()); }
DateTime DateTime::ToLocalTime() const { return ToLocalTime(CurrentClock()); }

DateTime DateTime::ToUniversalTime(const WallClock& clock) const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ClampTicks(ticks_ - OffsetTicks(clock)), DateTimeKind::Utc, Unchecked{});
}

DateTime DateTime::ToLocalTime(const WallClock& clock) const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ClampTicks(ticks_ + OffsetTicks(clock)), DateTimeKind::Local, Unchecked{});
}

std::int64_t DateTime::ToFileTime() const { return ToUniversalTime().ToFileTimeUtc(); }

std::int64_t DateTime::ToFileTimeUtc() const {
    const std::int64_t utc = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
    if (utc < FileTimeEpochTicks) throw std::out_of_range("DateTime before 1601-01-01 has no file time");
    return utc - FileTimeEpochTicks;
}

std::optional<DateTime> DateTime::TryFromFileTimeUtc(std::int64_t fileTime) {
    if (fileTime < 0 || fileTime > MaxTicks - FileTimeEpochTicks) return std::nullopt;
    return DateTime(fileTime + FileTimeEpochTicks, DateTimeKind::Utc, Unchecked{});
}

std::optional<DateTime> DateTime::TryFromFileTime(std::int64_t fileTime) {
    auto utc = TryFromFileTimeUtc(fileTime);
    if (!utc) return std::nullopt;
    return utc->ToLocalTime();
}

DateTime DateTime::FromFileTimeUtc(std::int64_t fileTime) {
    auto value = TryFromFileTimeUtc(fileTime);
    if (!value) throw std::out_of_range(fmt::format("file time {} out of range", fileTime));
    return *value;
}

DateTime DateTime::FromFileTime(std::int64_t fileTime) { return FromFileTimeUtc(fileTime).ToLocalTime(); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // ticks_ is within [0, MaxTicks], so the check below cannot overflow.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_) throw std::out_of_range("DateTime arithmetic out of range");
    return DateTime(ticks_ + ticks, kind_, Unchecked{});
}

DateTime DateTime::operator-(TimeSpan span) const {
    if (span.Ticks() == std::numeric_limits<std::int64_t>::min()) throw std::out_of_range("DateTime arithmetic out of range");
    return AddTicks(-span.Ticks());
}

DateTime DateTime::AddMilliseconds(double value) const { return AddTicks(MillisecondTicks(value, 1.0)); }
DateTime DateTime::AddSeconds(double value) const { return AddTicks(MillisecondTicks(value, 1000.0)); }
DateTime DateTime::AddMinutes(double value) const { return AddTicks(MillisecondTicks(value, 60'000.0)); }
DateTime DateTime::AddHours(double value) const { return AddTicks(MillisecondTicks(value, 3'600'000.0)); }
DateTime DateTime::AddDays(double value) const { return AddTicks(MillisecondTicks(value, 86'400'000.0)); }

DateTime DateTime::AddMonths(int months) const {
    if (months < -120'000 || months > 120'000) throw std::out_of_range("DateTime months out of range");
    const Civil c = CivilFromDays(ticks_ / TicksPerDay);
    const int total = c.year * 12 + (c.month - 1) + months;
    const int year = total / 12;
    const int month = total % 12 + 1;
    if (total < 0 || year < 1 || year > 9999) throw std::out_of_range("DateTime arithmetic out of range");
    const int day = std::min(c.day, DaysInMonth(year, month));
    return DateTime(DaysFromCivil(year, month, day) * TicksPerDay + ticks_ % TicksPerDay, kind_, Unchecked{});
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10'000 || years > 10'000) throw std::out_of_range("DateTime years out of range");
    return AddMonths(years * 12);
}

std::string DateTime::ToString() const { return ToString("G"); }

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) format = "G";
    if (format.size() == 1) {
        switch (format[0]) {
            case 'G': format = "MM/dd/yyyy HH:mm:ss"; break;
            case 'd': format = "MM/dd/yyyy"; break;
            case 'T': format = "HH:mm:ss"; break;
            case 't': format = "HH:mm"; break;
            case 's': format = "yyyy-MM-ddTHH:mm:ss"; break;
            case 'u': format = "yyyy-MM-dd HH:mm:ssZ"; break;
            case 'o':
            case 'O': format = "yyyy-MM-ddTHH:mm:ss.fffffffK"; break;
            default: throw std::invalid_argument(fmt::format("unknown date-time format \"{}\"", format));
        }
    }
    const Civil c = CivilFromDays(ticks_ / TicksPerDay);
    const int hour = Hour();
    const std::int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;  // 7 digits
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        std::size_t n = 1;
        while (i + n < format.size() && format[i + n] == ch) ++n;
        switch (ch) {
            case 'y':
                if (n <= 2) {
                    out += Digits(c.year % 100, n == 1 ? 1 : 2);
                } else {
                    out += Digits(c.year, n);
                }
                break;
            case 'M':
                if (n <= 2) out += Digits(c.month, n == 1 ? 1 : 2);
                else if (n == 3) out += std::string_view(MonthNames[static_cast<std::size_t>(c.month - 1)]).substr(0, 3);
                else out += MonthNames[static_cast<std::size_t>(c.month - 1)];
                break;
            case 'd':
                if (n <= 2) out += Digits(c.day, n == 1 ? 1 : 2);
                else if (n == 3) out += std::string_view(DayNames[static_cast<std::size_t>(DayOfWeek())]).substr(0, 3);
                else out += DayNames[static_cast<std::size_t>(DayOfWeek())];
                break;
            case 'H': out += Digits(hour, n == 1 ? 1 : 2); break;
            case 'h': out += Digits(hour % 12 == 0 ? 12 : hour % 12, n == 1 ? 1 : 2); break;
            case 'm': out += Digits(Minute(), n == 1 ? 1 : 2); break;
            case 's': out += Digits(Second(), n == 1 ? 1 : 2); break;
            case 't':
                out += n == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
                break;
            case 'f':
            case 'F': {
                if (n > 7) throw std::invalid_argument("date-time format has more than 7 fraction digits");
                std::string digits = fmt::format("{:07}", fraction).substr(0, n);
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // An empty fraction takes its leading dot with it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 'K':
                n = 1;
                if (kind_ == DateTimeKind::Utc) {
                    out += 'Z';
                } else if (kind_ == DateTimeKind::Local) {
                    const int offset = CurrentClock().ZoneOffsetMinutes();
                    const int magnitude = offset < 0 ? -offset : offset;
                    out += fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
                }
                break;
            case '\'':
            case '"': {
                const std::size_t end = format.find(ch, i + 1);
                if (end == std::string_view::npos) throw std::invalid_argument("date-time format has an open quote");
                out += format.substr(i + 1, end - i - 1);
                n = end - i + 1;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) throw std::invalid_argument("date-time format ends with a backslash");
                out += format[i + 1];
                n = 2;
                break;
            case '%':
                n = 1;
                break;
            default: out.append(n, ch); break;
        }
        i += n;
    }
    return out;
}

namespace {

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Take(char ch) {
        if (Peek() != ch) return false;
        ++pos_;
        return true;
    }
    bool TakeWord(std::string_view word) {
        if (text_.size() - pos_ < word.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k) {
            char a = text_[pos_ + k];
            if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
            if (a != word[k]) return false;
        }
        pos_ += word.size();
        return true;
    }
    std::size_t SkipSpaces() {
        const std::size_t start = pos_;
        while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n')) ++pos_;
        return pos_ - start;
    }
    // Up to maxDigits decimal digits; count says how many were read (0: none).
    int Number(std::size_t maxDigits, std::size_t& count) {
        int value = 0;
        count = 0;
        while (count < maxDigits && !AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
            ++count;
        }
        return value;
    }
    bool DigitNext() const { return Peek() >= '0' && Peek() <= '9'; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

struct ParsedText {
    std::int64_t ticks = 0;
    bool hasZone = false;
    int zoneMinutes = 0;
};

std::optional<ParsedText> ParseText(std::string_view text) {
    Scanner s(text);
    s.SkipSpaces();
    std::size_t count = 0;
    const int first = s.Number(5, count);
    if (count == 0) return std::nullopt;
    int year = 0, month = 0, day = 0;
    if (count == 4) {
        const char sep = s.Peek();
        if (sep != '-' && sep != '/') return std::nullopt;
        s.Take(sep);
        year = first;
        month = s.Number(2, count);
        if (count == 0 || !s.Take(sep)) return std::nullopt;
        day = s.Number(2, count);
        if (count == 0) return std::nullopt;
    } else if (count <= 2) {
        if (!s.Take('/')) return std::nullopt;
        month = first;
        day = s.Number(2, count);
        if (count == 0 || !s.Take('/')) return std::nullopt;
        year = s.Number(4, count);
        if (count != 4) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (s.DigitNext()) return std::nullopt;
    if (!ValidDate(year, month, day)) return std::nullopt;

    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    ParsedText result;
    const bool tSeparator = s.Take('T');
    const std::size_t spaces = tSeparator ? 0 : s.SkipSpaces();
    if (tSeparator || (spaces > 0 && s.DigitNext())) {
        hour = s.Number(2, count);
        if (count == 0 || !s.Take(':')) return std::nullopt;
        minute = s.Number(2, count);
        if (count == 0) return std::nullopt;
        if (s.Take(':')) {
            second = s.Number(2, count);
            if (count == 0) return std::nullopt;
            if (s.Take('.') || s.Take(',')) {
                if (!s.DigitNext()) return std::nullopt;
                std::int64_t scale = TimeSpan::TicksPerSecond;
                while (s.DigitNext()) {
                    const int digit = s.Number(1, count);
                    if (scale > 1) {
                        scale /= 10;
                        fraction += digit * scale;
                    }
                }
            }
        }
        if (s.DigitNext()) return std::nullopt;
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
        s.SkipSpaces();
        const bool am = s.TakeWord("AM");
        const bool pm = !am && s.TakeWord("PM");
        if (am || pm) {
            if (hour < 1 || hour > 12) return std::nullopt;
            hour = hour % 12 + (pm ? 12 : 0);
            s.SkipSpaces();
        }
        const char sign = s.Peek();
        if (s.TakeWord("Z") || s.TakeWord("UTC") || s.TakeWord("GMT")) {
            result.hasZone = true;
        } else if (sign == '+' || sign == '-') {
            s.Take(sign);
            const int zoneHours = s.Number(2, count);
            if (count != 2 && count != 1) return std::nullopt;
            int zoneMinutes = 0;
            if (s.Take(':') || s.DigitNext()) {
                zoneMinutes = s.Number(2, count);
                if (count != 2) return std::nullopt;
            }
            if (zoneHours > 14 || zoneMinutes > 59 || zoneHours * 60 + zoneMinutes > 14 * 60) return std::nullopt;
            result.hasZone = true;
            result.zoneMinutes = (sign == '-' ? -1 : 1) * (zoneHours * 60 + zoneMinutes);
        }
        s.SkipSpaces();
    }
    if (!s.AtEnd()) return std::nullopt;
    result.ticks = TicksOf(year, month, day, hour, minute, second, 0) + fraction;
    return result;
}

}  // namespace

std::optional<DateTime> DateTime::TryParse(std::string_view text, DateTimeStyles styles) {
    const auto parsed = ParseText(text);
    if (!parsed) return std::nullopt;
    if (parsed->hasZone) {
        const std::int64_t utc = parsed->ticks - std::int64_t{parsed->zoneMinutes} * TimeSpan::TicksPerMinute;
        if (utc < 0 || utc > MaxTicks) return std::nullopt;
        return DateTime(utc, DateTimeKind::Utc, Unchecked{}).ToLocalTime();
    }
    switch (styles) {
        case DateTimeStyles::AssumeUniversal: return DateTime(parsed->ticks, DateTimeKind::Utc, Unchecked{}).ToLocalTime();
        case DateTimeStyles::AssumeLocal: return DateTime(parsed->ticks, DateTimeKind::Local, Unchecked{});
        case DateTimeStyles::None: break;
    }
    return DateTime(parsed->ticks, DateTimeKind::Unspecified, Unchecked{});
}

DateTime DateTime::Parse(std::string_view text, DateTimeStyles styles) {
    auto value = TryParse(text, styles);
    if (!value) throw std::invalid_argument(fmt::format("\"{}\" is not a date and time", text));
    return *value;
}

}  // namespace engine
