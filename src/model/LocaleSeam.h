#pragma once

// SEAM: stand-ins for the text table (DictionaryText) and the country locator (CountryDetection)
// until the localisation subsystem provides them in locale/. They keep the names and behaviour the
// client state relies on, so swapping them means changing the two aliases in DataManager.h
// (DataManager::TextTable, DataManager::CountryLocator) and the includes here, nothing else.

#include "platform/core/Sequence.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace LocaleSeam {

struct TextXmlInfo {
    std::string IDText;
    std::string content;
};

// The localised text table: rows of text id and content in the current language, read from the
// text resource "Config/localization9" (lines at LF, cells at TAB: id, English, Vietnamese).
class TextTable {
public:
    static constexpr std::string_view ResourcePath = "Config/localization9";

    std::unordered_map<std::string, TextXmlInfo> TextXmlInfoDict;
    std::map<std::string, int, std::less<>> keyLanguage{{"English", 1}, {"Vietnam", 2}};
    std::string CurLanguage;

    // Reloads the table in `lang`. An unknown language is logged and changes nothing; a missing
    // resource is logged and leaves the table empty.
    void SetLanguage(std::string_view lang);
};

// The country locator. This stand-in asks no web service: the code is "XX" (unknown).
class CountryLocator {
public:
    std::string countryCode = "XX";
    std::string countryName;

    // A step sequence run by the client state: settles the country ("XX" here) and, when no
    // "Language" preference is saved, selects "English" in `texts`.
    engine::Sequence GetCountryCodeViaIP(TextTable& texts);
};

}  // namespace LocaleSeam
