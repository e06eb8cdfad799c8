/*
 * Stateless helpers that turn a chest's time text and kind number into what the slots and the
 * popup show. The same time text is read in two ways, as a duration by LockedMinutes or as an end
 * time by UnlockEnd, so the caller must pick by the chest's status.
 */
#include "meta/chests/ChestSlots.h"

#include <fmt/format.h>

#include <charconv>

namespace chest_slots {

std::string TimeLeftText(int days, int hours, int minutes) {
    std::string text;
    if (days != 0) text += fmt::format("{} d ", days);
    if (hours != 0) text += fmt::format("{} h ", hours);
    if (minutes != 0) text += fmt::format("{} m", minutes);
    return text;
}

std::string TimeLeftText(const engine::TimeSpan& left) { return TimeLeftText(left.Days(), left.Hours(), left.Minutes()); }

std::optional<int> LockedMinutes(std::string_view timeOpen) {
    std::string rest(timeOpen);
    constexpr std::string_view kWords = "time minute";
    for (auto at = rest.find(kWords); at != std::string::npos; at = rest.find(kWords)) rest.erase(at, kWords.size());
    // from_chars does not skip leading spaces, and a trailing one would fail the end check, so
    // both sides are trimmed.
    std::string_view digits(rest);
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    int minutes = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), minutes);
    // The whole text must be used up: "180 time minute" shrinks to "180" and gives 180, while
    // "12x" stops early and gives nothing.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || minutes < 0) return std::nullopt;
    return minutes;
}

std::optional<engine::DateTime> UnlockEnd(std::string_view timeOpen) {
    return engine::DateTime::TryParse(timeOpen, engine::DateTimeStyles::AssumeUniversal);
}

int SlotPicture(int kind) {
    switch (kind) {
        case 1: return 2;
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        case 5: return 4;
        default: return 0;
    }
}

std::optional<PopupLook> PopupLookOf(int kind) {
    switch (kind) {
        case 1:
        case 2: return PopupLook{"IDSilverChest", false, "chestSilver"};
        case 3: return PopupLook{"IDPureChest", false, "chestPure"};
        case 4: return PopupLook{"IDGoldChest", false, "chestGold"};
        // The one literal title; the others are text ids to be looked up.
        case 5: return PopupLook{"SpecialChest", true, "chestGold"};
        default: return std::nullopt;
    }
}

}  // namespace chest_slots
