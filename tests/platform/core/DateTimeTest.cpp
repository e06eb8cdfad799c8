#include "platform/core/DateTime.h"

#include "platform/core/WallClock.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::DateTimeStyles;
using engine::TimeSpan;

// A World whose wall clock is 2026-03-07 09:05:00 UTC in a zone of UTC+07:00.
class DateTimeFixture : public ::testing::Test {
protected:
    DateTimeFixture() : scope_(world_) {
        auto& clock = world_.Slot<engine::WallClock>();
        clock.SetUtcNowTicks(DateTime(2026, 3, 7, 9, 5, 0).Ticks());
        clock.SetZoneOffsetMinutes(7 * 60);
    }
    engine::World world_;
    engine::World::Scope scope_;
};

TEST(TimeSpan, ComponentsTruncateTowardZero) {
    struct Case {
        std::int64_t seconds;
        int days, hours, minutes, secs;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {59, 0, 0, 0, 59},
        {-90, 0, 0, -1, -30},
        {-59, 0, 0, 0, -59},
        {3 * 86400 + 2 * 3600 + 5 * 60 + 1, 3, 2, 5, 1},
        {-(86400 + 3600 + 60 + 1), -1, -1, -1, -1},
        {-86399, 0, -23, -59, -59},
    };
    for (const auto& c : cases) {
        const TimeSpan span(c.seconds * TimeSpan::TicksPerSecond);
        EXPECT_EQ(span.Days(), c.days) << c.seconds;
        EXPECT_EQ(span.Hours(), c.hours) << c.seconds;
        EXPECT_EQ(span.Minutes(), c.minutes) << c.seconds;
        EXPECT_EQ(span.Seconds(), c.secs) << c.seconds;
        EXPECT_DOUBLE_EQ(span.TotalSeconds(), static_cast<double>(c.seconds));
    }
    // Half a tick of a second under a minute is still 0 minutes.
    EXPECT_EQ(TimeSpan(TimeSpan::TicksPerMinute - 1).Minutes(), 0);
    EXPECT_EQ(TimeSpan(-TimeSpan::TicksPerMinute + 1).Minutes(), 0);
    EXPECT_EQ(TimeSpan(-TimeSpan::TicksPerMinute + 1).Seconds(), -59);
}

TEST(TimeSpan, FromUnitsRoundsToMillisecondsAndRejectsOverflow) {
    EXPECT_EQ(TimeSpan::FromMinutes(180).Ticks(), 180 * TimeSpan::TicksPerMinute);
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005).Ticks(), 1001 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TimeSpan::FromSeconds(-1.0005).Ticks(), -1001 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TimeSpan::FromDays(1.5), TimeSpan(1, 12, 0, 0));
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), std::out_of_range);
}

TEST(TimeSpan, TextForm) {
    EXPECT_EQ(TimeSpan(1, 30, 0).ToString(), "01:30:00");
    EXPECT_EQ(TimeSpan(-1, -2, -3, -4).ToString(), "-1.02:03:04");
    EXPECT_EQ(TimeSpan::FromMilliseconds(500).ToString(), "00:00:00.5000000");
    EXPECT_EQ(TimeSpan(std::numeric_limits<std::int64_t>::min()).ToString(), "-10675199.02:48:05.4775808");
}

TEST(DateTime, CalendarComponents) {
    const DateTime d(2024, 2, 29, 23, 59, 58, 123, DateTimeKind::Utc);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 23);
    EXPECT_EQ(d.Minute(), 59);
    EXPECT_EQ(d.Second(), 58);
    EXPECT_EQ(d.Millisecond(), 123);
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(d.DayOfWeek(), engine::DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(2000, 1, 1).DayOfWeek(), engine::DayOfWeek::Saturday);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), engine::DayOfWeek::Monday);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(1601, 1, 1).Ticks(), DateTime::FileTimeEpochTicks);
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
    const DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.Year(), 9999);
    EXPECT_EQ(max.Month(), 12);
    EXPECT_EQ(max.Day(), 31);
    // Round trip of the calendar across leap rules.
    for (int year : {1, 4, 100, 400, 1600, 1900, 2000, 2023, 2024, 9999}) {
        for (int month = 1; month <= 12; ++month) {
            const int last = DateTime::DaysInMonth(year, month);
            const DateTime d2(year, month, last);
            EXPECT_EQ(d2.Year(), year);
            EXPECT_EQ(d2.Month(), month);
            EXPECT_EQ(d2.Day(), last);
        }
    }
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
}

TEST(DateTime, InvalidValuesThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(std::int64_t{-1}), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(std::numeric_limits<std::int64_t>::min()), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddDays(std::numeric_limits<double>::infinity()), std::out_of_range);
}

TEST(DateTime, ArithmeticKeepsKindAndCutsMonthEnds) {
    const DateTime jan31(2024, 1, 31, 10, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(jan31.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(jan31.AddMonths(1).Kind(), DateTimeKind::Local);
    EXPECT_EQ(jan31.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(jan31.AddMinutes(180), DateTime(2024, 1, 31, 13, 0, 0));
    EXPECT_EQ(jan31.AddDays(-31), DateTime(2023, 12, 31, 10, 0, 0));
    EXPECT_EQ(jan31.AddSeconds(0.0015).Millisecond(), 2);
    // Subtraction ignores the kind, as the game's countdowns expect.
    const TimeSpan left = DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc) - DateTime(2024, 1, 2, 1, 1, 1);
    EXPECT_EQ(left.Days(), -1);
    EXPECT_EQ(left.Hours(), -1);
    EXPECT_EQ(left.Minutes(), -1);
    EXPECT_EQ(left.Seconds(), -1);
    EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Utc), DateTime(2024, 1, 1, DateTimeKind::Local));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
}

TEST_F(DateTimeFixture, NowAndConversionsFollowTheWallClock) {
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::Now();
    EXPECT_EQ(utc, DateTime(2026, 3, 7, 9, 5, 0));
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local, DateTime(2026, 3, 7, 16, 5, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 3, 7));

    EXPECT_EQ(utc.ToLocalTime(), local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToLocalTime(), local);  // already local
    EXPECT_EQ(utc.ToUniversalTime(), utc);  // already UTC
    // Unspecified counts as UTC when going local, and as local when going UTC.
    const DateTime plain(2026, 3, 7, 9, 5, 0);
    EXPECT_EQ(plain.ToLocalTime(), local);
    EXPECT_EQ(plain.ToUniversalTime(), DateTime(2026, 3, 7, 2, 5, 0));
    // Conversions clamp at the ends of the range.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime().Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime().Ticks(), 0);

    world_.Slot<engine::WallClock>().SetZoneOffsetMinutes(-150);
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 3, 7, 6, 35, 0));
}

TEST_F(DateTimeFixture, FileTime) {
    const DateTime utc(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToFileTimeUtc(), 134'116'992'000'000'000);
    EXPECT_EQ(utc.ToFileTime(), 134'116'992'000'000'000);
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToFileTimeUtc(), 116'444'736'000'000'000);
    // A local value is converted first; an unspecified one is UTC for ToFileTimeUtc, local for ToFileTime.
    const DateTime local(2026, 1, 1, 7, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToFileTimeUtc(), utc.ToFileTimeUtc());
    EXPECT_EQ(local.ToFileTime(), utc.ToFileTimeUtc());
    const DateTime plain(2026, 1, 1, 7, 0, 0);
    EXPECT_EQ(plain.ToFileTime(), utc.ToFileTimeUtc());
    EXPECT_EQ(plain.ToFileTimeUtc(), utc.ToFileTimeUtc() + 7 * 3600 * TimeSpan::TicksPerSecond);

    const DateTime back = DateTime::FromFileTimeUtc(134'116'992'000'000'000);
    EXPECT_EQ(back, utc);
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    const DateTime backLocal = DateTime::FromFileTime(134'116'992'000'000'000);
    EXPECT_EQ(backLocal, local);
    EXPECT_EQ(backLocal.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::FromFileTimeUtc(0), DateTime(1601, 1, 1));

    EXPECT_THROW(DateTime(1600, 12, 31, 23, 59, 59, DateTimeKind::Utc).ToFileTimeUtc(), std::out_of_range);
    EXPECT_THROW(DateTime::FromFileTimeUtc(-1), std::out_of_range);
    const std::int64_t maxFileTime = DateTime::MaxTicks - DateTime::FileTimeEpochTicks;
    EXPECT_EQ(DateTime::FromFileTimeUtc(maxFileTime), DateTime::MaxValue());
    EXPECT_THROW(DateTime::FromFileTimeUtc(maxFileTime + 1), std::out_of_range);
    EXPECT_FALSE(DateTime::TryFromFileTimeUtc(std::numeric_limits<std::int64_t>::min()));
    EXPECT_FALSE(DateTime::TryFromFileTime(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(DateTime::TryFromFileTime(0)->Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeFixture, Formats) {
    const DateTime d(2026, 3, 7, 9, 5, 4, 120, DateTimeKind::Local);
    const DateTime afternoon(2026, 11, 17, 13, 45, 0, DateTimeKind::Utc);
    struct Case {
        DateTime value;
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {d, "yyyy-MM-dd H:mm:ss", "2026-03-07 9:05:04"},
        {afternoon, "yyyy-MM-dd H:mm:ss", "2026-11-17 13:45:00"},
        {d, "MM/dd/yyyy HH:mm:ss", "03/07/2026 09:05:04"},
        {d, "G", "03/07/2026 09:05:04"},
        {d, "", "03/07/2026 09:05:04"},
        {d, "d", "03/07/2026"},
        {d, "T", "09:05:04"},
        {d, "s", "2026-03-07T09:05:04"},
        {afternoon, "u", "2026-11-17 13:45:00Z"},
        {d, "o", "2026-03-07T09:05:04.1200000+07:00"},
        {afternoon, "o", "2026-11-17T13:45:00.0000000Z"},
        {DateTime(2026, 3, 7), "o", "2026-03-07T00:00:00.0000000"},
        {afternoon, "h:mm tt", "1:45 PM"},
        {d, "hh:mm t", "09:05 A"},
        {DateTime(2026, 1, 1, 0, 30, 0), "h:mm tt", "12:30 AM"},
        {d, "ddd, dd MMM yy", "Sat, 07 Mar 26"},
        {d, "dddd d MMMM", "Saturday 7 March"},
        {d, "s.fff", "4.120"},
        {d, "ss.FFF", "04.12"},
        {afternoon, "ss.FFF", "00"},
        {d, "'at' H\\h 'y'", "at 9h y"},
        {d, "%d", "7"},
        {d, "M/d/yyyy", "3/7/2026"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.text) << c.format;
    EXPECT_EQ(d.ToString(), "03/07/2026 09:05:04");
    EXPECT_THROW(d.ToString("Q"), std::invalid_argument);
    EXPECT_THROW(d.ToString("'open"), std::invalid_argument);
    EXPECT_THROW(d.ToString("ffffffff"), std::invalid_argument);
}

TEST_F(DateTimeFixture, ParseReadsNeutralFormsAndZones) {
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    const Case cases[] = {
        {"03/07/2026 09:05:04", DateTime(2026, 3, 7, 9, 5, 4), DateTimeKind::Unspecified},
        {"3/7/2026 9:05:04 PM", DateTime(2026, 3, 7, 21, 5, 4), DateTimeKind::Unspecified},
        {"3/7/2026 12:05:04 am", DateTime(2026, 3, 7, 0, 5, 4), DateTimeKind::Unspecified},
        {"3/7/2026 12:05 PM", DateTime(2026, 3, 7, 12, 5, 0), DateTimeKind::Unspecified},
        {"2026-03-07 9:05:04", DateTime(2026, 3, 7, 9, 5, 4), DateTimeKind::Unspecified},
        {"  2026-03-07T09:05:04.25  ", DateTime(2026, 3, 7, 9, 5, 4, 250), DateTimeKind::Unspecified},
        {"2026/3/7", DateTime(2026, 3, 7), DateTimeKind::Unspecified},
        {"2026-03-07 09:05", DateTime(2026, 3, 7, 9, 5, 0), DateTimeKind::Unspecified},
        // With a zone: that moment in local time (UTC+7 here).
        {"2026-03-07T09:05:04Z", DateTime(2026, 3, 7, 16, 5, 4), DateTimeKind::Local},
        {"2026-03-07 09:05:04 UTC", DateTime(2026, 3, 7, 16, 5, 4), DateTimeKind::Local},
        {"2026-03-07T09:05:04+07:00", DateTime(2026, 3, 7, 9, 5, 4), DateTimeKind::Local},
        {"2026-03-07T09:05:04-0130", DateTime(2026, 3, 7, 17, 35, 4), DateTimeKind::Local},
        {"3/7/2026 9:05:04 AM +02", DateTime(2026, 3, 7, 14, 5, 4), DateTimeKind::Local},
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::TryParse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
    }
    EXPECT_EQ(DateTime::TryParse("2026-03-07T09:05:04.12345678")->Ticks(),
              DateTime(2026, 3, 7, 9, 5, 4).Ticks() + 1'234'567);

    for (const char* bad : {"", "   ", "2026", "2026-13-01", "2023-02-29", "2026-03-07 24:00:00", "2026-03-07 9:60",
                            "2026-03-07 13:00 PM", "2026-03-07 0:30 AM", "07.03.2026", "2026-03-07 9:05:04 +15:00",
                            "2026-03-07T", "2026-03-07 9:05:04 junk", "20260-03-07", "3/7/26", "2026-03/07",
                            "9:05:04", "0001-01-01T00:00:00+01:00", "9999-12-31T23:59:59-01:00"}) {
        EXPECT_FALSE(DateTime::TryParse(bad)) << bad;
    }
    EXPECT_THROW(DateTime::Parse("not a date"), std::invalid_argument);
}

TEST_F(DateTimeFixture, ParseAssumptionsForZonelessTexts) {
    // The game reads server dates without a zone as UTC and shows them in local time.
    const DateTime fromUtc = DateTime::Parse("2026-03-07 09:05:04", DateTimeStyles::AssumeUniversal);
    EXPECT_EQ(fromUtc, DateTime(2026, 3, 7, 16, 5, 4));
    EXPECT_EQ(fromUtc.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Parse("2026-03-07 09:05:04").ToLocalTime(), fromUtc);
    const DateTime asLocal = DateTime::Parse("2026-03-07 09:05:04", DateTimeStyles::AssumeLocal);
    EXPECT_EQ(asLocal, DateTime(2026, 3, 7, 9, 5, 4));
    EXPECT_EQ(asLocal.Kind(), DateTimeKind::Local);
    // A zone in the text wins over the assumption.
    EXPECT_EQ(DateTime::Parse("2026-03-07T09:05:04Z", DateTimeStyles::AssumeLocal), fromUtc);
}

TEST_F(DateTimeFixture, DefaultFormReadsBack) {
    const DateTime stored = DateTime::Now().AddMinutes(180);
    const DateTime back = DateTime::Parse(stored.ToString());
    EXPECT_EQ(back, stored);
    for (const DateTime d : {DateTime::MinValue(), DateTime(9999, 12, 31, 23, 59, 59), DateTime(2024, 2, 29, 0, 0, 1)}) {
        EXPECT_EQ(DateTime::Parse(d.ToString()), d) << d.ToString();
        EXPECT_EQ(DateTime::Parse(d.ToString("yyyy-MM-dd H:mm:ss")), d);
    }
    // The round-trip form keeps ticks.
    const DateTime fine(DateTime(2026, 3, 7).Ticks() + 1234567);
    EXPECT_EQ(DateTime::Parse(fine.ToString("o")).Ticks(), fine.Ticks());
}

}  // namespace
