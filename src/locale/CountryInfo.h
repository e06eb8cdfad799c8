#pragma once

#include <string>
#include <utility>
#include <vector>

// One country or territory the client knows.
struct CountryInfo {
    CountryInfo() = default;
    CountryInfo(std::string code, std::string name, std::string continent)
        : countryCode(std::move(code)), countryName(std::move(name)), continentName(std::move(continent)) {}
    CountryInfo(std::string code, std::string name, std::string continent, float lngValue, float latValue)
        : CountryInfo(std::move(code), std::move(name), std::move(continent)) {
        lng = lngValue;
        lat = latValue;
    }
    CountryInfo(std::string code, std::string name, std::string continent, float lngValue, float latValue,
                std::vector<std::string> languageTags)
        : CountryInfo(std::move(code), std::move(name), std::move(continent), lngValue, latValue) {
        languages = std::move(languageTags);
    }

    std::string countryCode;    // "VN"; "XX" for the unknown country
    std::string countryName;    // English short name, exactly as players' records carry it
    std::string continentName;  // "Europe", "Asia", ..., "Unknown"
    float lng = 0.0f;           // reference point, degrees east
    float lat = 0.0f;           // reference point, degrees north
    std::vector<std::string> languages;  // language tags ("vi", "en-GB"), a few rows hold ""
};
