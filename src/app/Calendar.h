#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
class World;
}  // namespace engine

namespace setting {
// Developer setting: the date and time a run starts at instead of the machine's clock, as
// "2026-03-01" or "2026-03-01 12:00:00" (UTC unless the text names a zone, e.g. "+07:00"). The
// time zone stays the machine's. The calendar runs on from it.
inline constexpr std::string_view CalendarStart = "CalendarStart";
}  // namespace setting

namespace app {

// What the machine believes the time is: UTC ticks (100 ns since 0001-01-01) and the local zone's
// offset from UTC in minutes.
struct MachineTime {
    std::int64_t UtcTicks = 0;
    int ZoneOffsetMinutes = 0;
};

MachineTime ReadMachineTime();

// Sets `world`'s calendar to `now`, or to the "CalendarStart" setting when it holds one; a
// malformed setting is logged as an error and the machine's time is used.
void SetCalendar(engine::World& world, const MachineTime& now);

// SetCalendar with the machine's clock: every command does this when it makes its World.
inline void SetCalendarFromMachine(engine::World& world) { SetCalendar(world, ReadMachineTime()); }

}  // namespace app
