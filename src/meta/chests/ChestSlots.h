#pragma once

#include "platform/core/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

// Texts and lookups of the chest slots and the chest information popup.
namespace chest_slots {

// "{d} d {h} h {m} m" with each part left out when it is 0 (180 minutes give "3 h "; under a
// minute gives "").
std::string TimeLeftText(int days, int hours, int minutes);
std::string TimeLeftText(const engine::TimeSpan& left);

// A locked chest's unlock duration: whole minutes, optionally followed by the words "time minute".
// Nothing when the rest is not a whole number of minutes.
std::optional<int> LockedMinutes(std::string_view timeOpen);

// An unlocking chest's end: the server's universal time turned local. Nothing when unreadable.
std::optional<engine::DateTime> UnlockEnd(std::string_view timeOpen);

// The hub picture (1 to 4, ImageChest1 .. ImageChest4) a slot shows for a chest kind; 0 keeps the
// picture as it was.
int SlotPicture(int kind);

// The popup's title and picture controller by chest kind. The title is a text id unless Literal.
struct PopupLook {
    std::string_view Title;
    bool Literal = false;
    std::string_view Controller;
};
std::optional<PopupLook> PopupLookOf(int kind);

}  // namespace chest_slots
