#include "locale/CountryData.h"

#include "LocaleTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

using localetest::TestWorld;

struct ShippedTable {
    ShippedTable() : table(test.world->CreateEntity("countries").AddComponent<CountryData>()) {}
    TestWorld test;
    CountryData& table;
};

TEST(CountryData, LookupsByNameCodeAndRow) {
    ShippedTable t;
    const CountryData& table = t.table;
    ASSERT_EQ(table.countryInfo().size(), 251u);

    EXPECT_EQ(table.GetCountryCode("Unknown"), "XX");
    EXPECT_EQ(table.GetCountryCode(""), "XX");
    EXPECT_EQ(table.GetCountryCode("Vietnam"), "VN");
    EXPECT_EQ(table.GetCountryCode("vietnam"), "XX");
    EXPECT_EQ(table.GetCountryCode("Åland"), "AX");
    EXPECT_EQ(table.GetCountryCode("São Tomé and Príncipe"), "ST");
    EXPECT_EQ(table.GetCountryCode("Myanmar [Burma]"), "MM");

    EXPECT_EQ(table.GetCountryID("AD"), 0);
    EXPECT_EQ(table.GetCountryID("ZW"), 249);
    EXPECT_EQ(table.GetCountryID("XX"), 250);
    EXPECT_EQ(table.GetCountryID("vn"), -1);
    EXPECT_EQ(table.GetCountryName("XX"), "Unknown");
    EXPECT_EQ(table.GetContinentName("XX"), "Unknown");
    EXPECT_EQ(table.GetCountryName("UK"), "Unknown");
    EXPECT_EQ(table.GetCountryName("GB"), "United Kingdom");
    EXPECT_EQ(table.GetContinentName("VN"), "Asia");
    EXPECT_EQ(table.GetCountryName(-1), "Unknown");
    EXPECT_EQ(table.GetCountryName(251), "Unknown");
    EXPECT_EQ(table.GetContinentName(251), "Unknown");
    EXPECT_EQ(table.GetCountryName(250), "Unknown");
    EXPECT_EQ(table.GetCountryName(240), "Vietnam");

    // Withdrawn and successor codes stand side by side.
    for (const char* code : {"AN", "BQ", "CW", "SX", "SS", "SD"}) EXPECT_GE(table.GetCountryID(code), 0) << code;
    EXPECT_EQ(table.GetCountryName("AN"), "Netherlands Antilles");
    EXPECT_EQ(table.countryInfo().back().countryName, "Unknown");
}

TEST(CountryData, RowsAreOrderedAndEveryContinentHasItsCountries) {
    ShippedTable t;
    const auto& rows = t.table.countryInfo();
    ASSERT_EQ(rows.size(), 251u);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end() - 1,
                               [](const CountryInfo& a, const CountryInfo& b) { return a.countryCode < b.countryCode; }));
    std::map<std::string, int> perContinent;
    for (const auto& row : rows) ++perContinent[row.continentName];
    EXPECT_EQ(perContinent, (std::map<std::string, int>{{"Africa", 58}, {"Antarctica", 5}, {"Asia", 52},
                                                         {"Europe", 53}, {"North America", 41}, {"Oceania", 27},
                                                         {"South America", 14}, {"Unknown", 1}}));

    auto row = [&](const char* code) { return rows[static_cast<std::size_t>(t.table.GetCountryID(code))]; };
    EXPECT_FLOAT_EQ(row("GB").lng, -2.0f);
    EXPECT_FLOAT_EQ(row("GB").lat, 54.0f);
    EXPECT_FLOAT_EQ(row("HM").lng, 72.5167f);
    EXPECT_FLOAT_EQ(row("BV").lat, -54.4333f);
    EXPECT_FLOAT_EQ(row("CD").lat, 0.0f);
    for (const char* code : {"AX", "BQ", "CW", "XK", "XX"}) {
        EXPECT_EQ(row(code).lng, 0.0f) << code;
        EXPECT_EQ(row(code).lat, 0.0f) << code;
    }
    EXPECT_EQ(row("VN").languages, (std::vector<std::string>{"vi", "en", "fr", "zh", "km"}));
    EXPECT_EQ(row("IL").languages, (std::vector<std::string>{"he", "ar-IL", "en-IL", ""}));
    EXPECT_EQ(row("AQ").languages, std::vector<std::string>{""});
    const auto& ru = row("RU").languages;
    ASSERT_EQ(ru.size(), 24u);
    EXPECT_EQ(std::vector<std::string>(ru.begin(), ru.begin() + 3), (std::vector<std::string>{"ru", "tt", "xal"}));
    EXPECT_EQ(std::count(ru.begin(), ru.end(), "tut"), 2);
}

TEST(CountryData, DamagedTableIsRefusedAndEveryCountryIsUnknown) {
    struct Case {
        const char* what;
        std::string json;
    };
    const std::string row = R"({"code": "VN", "name": "Vietnam", "continent": "Asia", "lng": 106, "lat": 16, "languages": []})";
    auto rows = [&](int n, const std::string& r) {
        std::string out = R"({"countries": [)";
        for (int i = 0; i < n; ++i) out += (i ? "," : "") + r;
        return out + "]}";
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"countries\": ["},
        {"no list", R"({"rows": []})"},
        {"too few rows", rows(250, row)},
        {"too many rows", rows(252, row)},
        {"duplicate codes", rows(251, row)},
        {"a row without a name", rows(251, R"({"code": "VN", "continent": "Asia", "lng": 1, "lat": 1, "languages": []})")},
        {"a number as a code", rows(251, R"({"code": 12, "name": "x", "continent": "Asia", "lng": 1, "lat": 1, "languages": []})")},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(CountryData::ParseTable(c.json, &error).empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }

    TestWorld test(true);
    test.WriteResource("Config/countries.json", rows(250, row));
    auto& table = test.world->CreateEntity("countries").AddComponent<CountryData>();
    EXPECT_TRUE(test.Logged("could not be read"));
    EXPECT_TRUE(table.countryInfo().empty());
    EXPECT_EQ(table.GetCountryCode("Vietnam"), "XX");
    EXPECT_EQ(table.GetCountryID("VN"), -1);
    EXPECT_EQ(table.GetCountryName(0), "Unknown");
    EXPECT_EQ(table.GetContinentName("VN"), "Unknown");
}

}  // namespace
