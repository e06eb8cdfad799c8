#pragma once

#include <pugixml.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
struct TextAsset;
}

// One text of the table: its id and its text in the table's current language, both exactly as the
// text resource has them (a screen that shows several lines turns the two characters "\n" into a
// line break itself).
struct ReadItemText {
    std::string IDText;
    std::string content;
};

// A load of the text table that could not finish, or a lookup of an id the table does not hold.
// It ends the calling operation; the table keeps what the failed load left in it.
class TextTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class MissingTextError : public TextTableError {
public:
    explicit MissingTextError(std::string_view id);
    const std::string& Id() const { return id_; }

private:
    std::string id_;
};

// The localised text table: every user-visible text of the client by text id, in English or
// Vietnamese. The whole table is reloaded from the text resource "Config/localization9" at every
// language change. Each line of the resource is a row "id<TAB>English<TAB>Vietnamese"; lines with
// fewer than three cells are skipped, further cells are ignored, cells are taken as they stand (a
// carriage return before a line feed stays in the last cell).
//
// Main thread only. Screens copy texts when they set themselves up; a language change reaches them
// only when they look their texts up again.
class DictionaryText {
public:
    static constexpr std::string_view ResourcePath = "Config/localization9";
    static constexpr std::string_view English = "English";
    static constexpr std::string_view Vietnam = "Vietnam";
    // The saved language choice: 1 for Vietnamese, 0 (or anything else) for English.
    static constexpr std::string_view LanguagePreference = "Language";

    DictionaryText();

    // Sets CurLanguage and reloads the table (LoadLocalization). Throws TextTableError when the
    // resource is missing or not UTF-8 text (the table keeps its previous texts), when an id occurs
    // twice (the rows above it stay loaded), or for a language other than "English" and "Vietnam"
    // (the table is left empty).
    void SetLanguage(std::string_view lang);
    // Rebuilds the table from the resource in the current language; throws as SetLanguage does.
    void LoadLocalization();

    // The text of `id` in the current language. Throws MissingTextError when the table does not
    // hold `id` (exact, case-sensitive match); there is no fallback text.
    const std::string& Text(std::string_view id) const;
    // The same, or null when the table does not hold `id`.
    const std::string* Find(std::string_view id) const;
    bool Contains(std::string_view id) const { return Find(id) != nullptr; }

    // Parses a text resource as an XML document with the client's strict XML reader (no document
    // type kept, nothing expanded). When it is not a well-formed document, logs
    // "Error loading <name>:\n<error>" and returns the document all the same (then empty); either
    // way it then logs "<name> loaded". Nothing in the client calls it.
    static pugi::xml_document loadXml(const engine::TextAsset& resource);

    // The language for a saved "Language" value, and the value for a language.
    static std::string_view LanguageOfPreference(int value) { return value == 1 ? Vietnam : English; }
    static int PreferenceOfLanguage(std::string_view lang) { return lang == Vietnam ? 1 : 0; }

    // Text id -> text; each id once.
    std::map<std::string, ReadItemText, std::less<>> TextXmlInfoDict;
    // Language name -> resource column.
    std::map<std::string, int, std::less<>> keyLanguage;
    // The language of the texts now in the table; empty until the first SetLanguage.
    std::string CurLanguage;
};
