/*
 * Keeps menu dates as text in the preferences and turns them back into dates. Writing and reading
 * must agree on one text form, so ToText does the formatting for both Store and ReadOrCreate, and
 * both parses assume local time.
 */
#include "meta/hub/MenuDates.h"

#include "platform/core/World.h"
#include "platform/storage/Preferences.h"

namespace MenuDates {

std::string ToText(const engine::DateTime& date) { return date.ToString(); }

void Store(std::string_view key, const engine::DateTime& date) { engine::PlayerPrefs::SetString(key, ToText(date)); }

std::optional<engine::DateTime> Read(std::string_view key) {
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    std::string text = engine::PlayerPrefs::GetString(key);
    auto date = engine::DateTime::TryParse(text, engine::DateTimeStyles::AssumeLocal);
    if (!date) {
        engine::World::Current().GetLog().Warning("menu: the stored date '{}' of '{}' does not parse; set anew", text,
                                                  key);
    }
    return date;
}

engine::DateTime ReadOrCreate(std::string_view key, int minutesAhead, std::string& text) {
    if (auto stored = Read(key)) {
        // Hands out the text exactly as stored instead of formatting the date again.
        text = engine::PlayerPrefs::GetString(key);
        return *stored;
    }
    // Written and read back, so the value held is the one the next start reads (to the second).
    text = ToText(engine::DateTime::Now().AddMinutes(minutesAhead));
    engine::PlayerPrefs::SetString(key, text);
    // With 30 minutes ahead at 10:00:00.7, the text and the returned date both say 10:30:00. The
    // current time is only the fallback for a text that fails to parse.
    return engine::DateTime::TryParse(text, engine::DateTimeStyles::AssumeLocal).value_or(engine::DateTime::Now());
}

}  // namespace MenuDates
