/*
 * Takes one reading of the system clock as UTC ticks plus a zone offset, and sets a World's clock
 * from it or from the start date in the settings. The zone is set before any text is parsed or
 * printed, because both conversions go through it.
 */
#include "app/Calendar.h"

#include "platform/core/DateTime.h"
#include "platform/core/Settings.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"

#include <chrono>
#include <ctime>
#include <string>

namespace app {

MachineTime ReadMachineTime() {
    using namespace std::chrono;
    const auto machineNow = system_clock::now();
    MachineTime now;
    // A tick is 100 ns, so one second past the Unix epoch adds 1,000,000,000 / 100 = 10,000,000.
    now.UtcTicks =
        engine::DateTime::UnixEpochTicks + duration_cast<nanoseconds>(machineNow.time_since_epoch()).count() / 100;
    const std::time_t seconds = system_clock::to_time_t(machineNow);
    std::tm local{};
    // tm_gmtoff is in seconds: +07:00 is 25200 / 60 = 420. If the conversion fails, the offset
    // stays 0.
    if (localtime_r(&seconds, &local) != nullptr) now.ZoneOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return now;
}

void SetCalendar(engine::World& world, const MachineTime& now) {
    engine::WallClock& clock = world.GetWallClock();
    clock.SetZoneOffsetMinutes(now.ZoneOffsetMinutes);
    clock.SetUtcNowTicks(now.UtcTicks);
    // A text naming a zone is read through the World's zone, so the scope is needed.
    engine::World::Scope scope(world);
    const std::string start = world.GetSettings().Get(setting::CalendarStart);
    if (!start.empty()) {
        if (auto pinned = engine::DateTime::TryParse(start, engine::DateTimeStyles::AssumeUniversal)) {
            clock.SetUtcNowTicks(pinned->ToUniversalTime(clock).Ticks());
        } else {
            world.GetLog().Error("setting \"{}\": \"{}\" is not a date and time (e.g. \"2026-03-01 12:00:00\"); "
                                 "the calendar keeps the machine's clock",
                                 setting::CalendarStart, start);
        }
    }
    // The sign is printed apart from the digits, so the magnitude is split: -210 gives 3 and 30,
    // shown as UTC-03:30.
    const int offset = clock.ZoneOffsetMinutes();
    const int hours = (offset < 0 ? -offset : offset) / 60;
    const int minutes = (offset < 0 ? -offset : offset) % 60;
    world.GetLog().Info("calendar: {} local, UTC{}{:02}:{:02}", engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss"),
                        offset < 0 ? '-' : '+', hours, minutes);
}

}  // namespace app
