#pragma once

#include <cstdint>

namespace engine {

// The calendar clock of a World: what the device believes the date and time are. Logic reads it
// instead of the machine's clock, so tests set it by hand. Time is kept as UTC ticks (100 ns units
// since 0001-01-01 00:00:00) with the device's time-zone offset from UTC in minutes.
class WallClock {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    std::int64_t UtcNowTicks() const { return utcTicks_; }
    std::int64_t LocalNowTicks() const { return utcTicks_ + std::int64_t{zoneOffsetMinutes_} * 60 * TicksPerSecond; }
    int ZoneOffsetMinutes() const { return zoneOffsetMinutes_; }

    void SetUtcNowTicks(std::int64_t ticks) { utcTicks_ = ticks; }
    void SetZoneOffsetMinutes(int minutes) { zoneOffsetMinutes_ = minutes; }
    // Moves the clock on by real (unscaled) seconds; the World does this each frame.
    void Advance(double seconds) { utcTicks_ += static_cast<std::int64_t>(seconds * TicksPerSecond); }

private:
    // 2026-01-01 00:00:00 UTC until someone sets it.
    std::int64_t utcTicks_ = 639'028'224'000'000'000;
    int zoneOffsetMinutes_ = 0;
};

}  // namespace engine
