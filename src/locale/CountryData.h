#pragma once

#include "locale/CountryInfo.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The fixed table of the 251 countries and territories the client knows, in a fixed order (rows 0
// to 249 by code, row 250 "XX" "Unknown"), with lookups between code, name, row and continent.
// Players' records and clans carry their country as a NAME, so the names are shared between
// clients and must match exactly.
//
// The rows are data: the resource "Config/countries" ({"countries": [{"code", "name", "continent",
// "lng", "lat", "languages"}, ...]}), read once per World and shared by every table component. A
// missing or damaged resource is logged and gives an empty table, whose lookups answer like those of
// an unknown country. Lookups never fail.
class CountryData : public engine::Component {
public:
    static constexpr std::string_view ResourcePath = "Config/countries";
    static constexpr int CountryCount = 251;

    CountryData() = default;
    CountryData(const CountryData&) = default;

    void Awake() override;

    // The rows, in table order (empty only when the resource could not be read).
    const std::vector<CountryInfo>& countryInfo() const;

    // Row of the first country whose code is `cc` (exact, case-sensitive), or -1.
    int GetCountryID(std::string_view cc) const;
    // Code of the first country named exactly `countryName`, or "XX".
    std::string GetCountryCode(std::string_view countryName) const;
    // Name of row `id`, or "Unknown" outside 0..250.
    std::string GetCountryName(int id) const;
    std::string GetCountryName(std::string_view cc) const { return GetCountryName(GetCountryID(cc)); }
    std::string GetContinentName(int id) const;
    std::string GetContinentName(std::string_view cc) const { return GetContinentName(GetCountryID(cc)); }
    // Disambiguates string literals from the row overloads.
    std::string GetCountryName(const char* cc) const { return GetCountryName(std::string_view(cc)); }
    std::string GetContinentName(const char* cc) const { return GetContinentName(std::string_view(cc)); }

    // Reads a table in the resource's form. Anything but exactly CountryCount well-formed rows with
    // unique codes and names, "XX" last, gives an empty table and sets `error`.
    static std::vector<CountryInfo> ParseTable(std::string_view json, std::string* error);

private:
    const std::vector<CountryInfo>& Rows() const;

    mutable std::shared_ptr<const std::vector<CountryInfo>> rows_;
};
