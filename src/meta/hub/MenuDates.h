#pragma once

#include "platform/core/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

// The dates the menu keeps in the device's preferences ("CardNewShop", "TimeFreeChest",
// "TimeSpinDay", "TimeCardNewSpin", "DailyQuest"): local time in the default text form
// ("MM/dd/yyyy HH:mm:ss"), read back with the same parser. Preferences come from the device's disk,
// so a stored text that does not parse is logged and treated as a missing key.
namespace MenuDates {

std::string ToText(const engine::DateTime& date);
void Store(std::string_view key, const engine::DateTime& date);
// The stored date; none when the key is missing or its text does not parse (logged).
std::optional<engine::DateTime> Read(std::string_view key);
// The stored date, or, when there is none (missing or unreadable), now + `minutesAhead` minutes,
// stored under the key first. `text` receives the stored text.
engine::DateTime ReadOrCreate(std::string_view key, int minutesAhead, std::string& text);

}  // namespace MenuDates
