#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using engine::Format;
using engine::FormatNumber;

TEST(FormatNumber, FloatGeneralFormHasSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {7.5f, "7.5"},
        {4.0f, "4"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {-2.25f, "-2.25"},
        {0.1f, "0.1"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-1.5e-7f, "-1.5E-07"},
        {123.456789f, "123.4568"},
        {9999999.5f, "1E+07"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.text;
    EXPECT_EQ(FormatNumber(0.1 + 0.2), "0.3");  // doubles: 15 digits
    EXPECT_EQ(FormatNumber(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(FormatNumber(-42), "-42");
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST(FormatNumber, PatternsRoundHalvesAwayFromZero) {
    struct Case {
        double value;
        bool asFloat;
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {9, true, "00", "09"},
        {0, true, "00", "00"},
        {59.5, true, "00", "60"},
        {60, true, "00", "60"},
        {0.5, true, "00", "01"},
        {-0.4, true, "00", "00"},  // rounds to zero: no sign
        {-0.5, true, "00", "-01"},
        {123, true, "00", "123"},
        {3.14159, true, "F2", "3.14"},
        {2.675, true, "F2", "2.68"},   // a float's 7 digits are 2.675000
        {2.675, false, "F2", "2.68"},  // and a double's 15 are 2.67500000000000
        {0.125, true, "F2", "0.13"},
        {-0.001, true, "F2", "0.00"},
        {1e9, true, "F2", "1000000000.00"},
        {123456789, true, "F2", "123456800.00"},
        {5, true, "F0", "5"},
        {2.5, true, "F0", "3"},
        {1.005, false, "F", "1.01"},
        {12.5, true, "0.##", "12.5"},
        {3, true, "0.##", "3"},
        {3.14159, true, "0.##", "3.14"},
        {0.995, true, "0.##", "1"},
        {0.005, true, "0.##", "0.01"},
        {0.004, true, "0.##", "0"},
        {7, true, "0.0", "7.0"},
        {7.25, true, "0.0", "7.3"},
        {-7.25, true, "0.0", "-7.3"},
        {0.25, true, "#.##", ".25"},
        {1234.6, true, "#,##0", "1,235"},
        {5000, true, "#,##0", "5,000"},
        {999.5, true, "#,##0", "1,000"},
        {0, true, "#,##0", "0"},
        {-1234567, true, "#,##0", "-1,234,567"},
        {1234.5, false, "N0", "1,235"},
        {1234.5, false, "N", "1,234.50"},
        {45, true, "0' %'", "45 %"},
        {5, true, "~0", "~5"},
    };
    for (const auto& c : cases) {
        const std::string text = c.asFloat ? FormatNumber(static_cast<float>(c.value), c.format) : FormatNumber(c.value, c.format);
        EXPECT_EQ(text, c.text) << c.value << " " << c.format;
    }
    EXPECT_EQ(FormatNumber(1234567, "#,##0"), "1,234,567");
    EXPECT_EQ(FormatNumber(-9, "00"), "-09");
    EXPECT_EQ(FormatNumber(7, "D3"), "007");
    EXPECT_EQ(FormatNumber(7, "F2"), "7.00");
    EXPECT_EQ(FormatNumber(std::numeric_limits<float>::quiet_NaN(), "F2"), "NaN");
    for (const char* bad : {"0;0", "0%", "0.0.0", "0E0", "X", "'open", "D2"}) {
        EXPECT_THROW(FormatNumber(1.5, bad), std::invalid_argument) << bad;
    }
}

TEST(FormatText, CompositeFormats) {
    EXPECT_EQ(Format("{0:00} : {1:00}", 0, 9), "00 : 09");
    EXPECT_EQ(Format("{0:00} : {1:00}", 0, 59.5f), "00 : 60");
    EXPECT_EQ(Format("{0:F2} FPS", 59.996f), "60.00 FPS");
    EXPECT_EQ(Format("{0}{1:0.##}", "+", 12.5f), "+12.5");
    EXPECT_EQ(Format("{0} : {1}d {2}h {3}m", "Ends in", 2, -3, 0), "Ends in : 2d -3h 0m");
    EXPECT_EQ(Format("{1}{0}{1}", "a", std::string("b")), "bab");
    EXPECT_EQ(Format("{{{0}}}", true), "{True}");
    EXPECT_EQ(Format("[{0,4}|{0,-4}]", 7), "[   7|7   ]");
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(Format("plain"), "plain");
    for (const char* bad : {"{0", "{1}", "{x}", "}", "{-1}", "{}", "{0,abc}"}) {
        EXPECT_THROW(Format(bad, 1), std::invalid_argument) << bad;
    }
}

TEST(ParseNumbers, IntegersInTheNeutralCulture) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"42", 42},
        {"  -17 ", -17},
        {"+5", 5},
        {"\t8\n", 8},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"- 5", std::nullopt},
        {"1,000", std::nullopt},
        {"1.0", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::TryParseInt(c.text), c.value) << c.text;
    EXPECT_EQ(engine::TryParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(engine::ParseInt(" 12 "), 12);
    EXPECT_THROW(engine::ParseInt("99999999999"), std::out_of_range);
    EXPECT_THROW(engine::ParseInt("abc"), std::invalid_argument);
    EXPECT_THROW(engine::ParseInt(""), std::invalid_argument);
}

TEST(ParseNumbers, FloatsInTheNeutralCulture) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"1.5", 1.5f},      {" -0.25 ", -0.25f}, {"+3", 3.0f},         {".5", 0.5f},         {"5.", 5.0f},
        {"1e3", 1000.0f},   {"1.5E-2", 0.015f},  {"1,234.5", 1234.5f}, {"Infinity", INFINITY}, {"-Infinity", -INFINITY},
        {"", std::nullopt}, {"1,5", 15.0f},  // a thousands separator
        {"1.2.3", std::nullopt}, {"e5", std::nullopt}, {"1e", std::nullopt}, {"1e+", std::nullopt},
        {"abc", std::nullopt}, {"1e39", std::nullopt}, {".", std::nullopt}, {",5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::TryParseFloat(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isnan(*engine::TryParseFloat("NaN")));
    EXPECT_EQ(engine::TryParseDouble("0.1"), 0.1);
    EXPECT_THROW(engine::ParseFloat("x"), std::invalid_argument);
    // Texts the general form writes read back to the same float.
    for (float f : {1.0f / 3.0f, 7.5f, 1e-5f, 12345678.0f, -0.1f}) EXPECT_NEAR(*engine::TryParseFloat(FormatNumber(f)), f, std::fabs(f) * 1e-6f);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    EXPECT_DOUBLE_EQ(engine::RoundHalfEven(49 * 0.125, 2), 6.12);
    EXPECT_DOUBLE_EQ(engine::RoundHalfEven(51 * 0.125, 2), 6.38);
    EXPECT_DOUBLE_EQ(engine::RoundHalfEven(2.5), 2.0);
    EXPECT_DOUBLE_EQ(engine::RoundHalfEven(3.5), 4.0);
    EXPECT_DOUBLE_EQ(engine::RoundHalfEven(-3.5), -4.0);
    EXPECT_DOUBLE_EQ(engine::RoundHalfEven(-2.6), -3.0);
    EXPECT_DOUBLE_EQ(engine::RoundHalfEven(0.5004, 3), 0.5);
    EXPECT_FLOAT_EQ(engine::RoundHalfEven(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(engine::RoundHalfEven(1.5f), 2.0f);
    EXPECT_THROW(engine::RoundHalfEven(1.0, 16), std::out_of_range);
}

}  // namespace
