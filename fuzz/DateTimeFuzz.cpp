// Date-time texts of any bytes, as the server's and the stores' dates are read. What parses must
// print in the default form and parse back to the same moment (to the second, which that form keeps).

#include "platform/core/DateTime.h"
#include "platform/core/World.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Local time is the World's wall clock's.
    static engine::World world;
    static engine::World::Scope scope(world);
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    for (auto styles : {engine::DateTimeStyles::None, engine::DateTimeStyles::AssumeUniversal,
                        engine::DateTimeStyles::AssumeLocal}) {
        auto parsed = engine::DateTime::TryParse(text, styles);
        if (!parsed) continue;
        auto again = engine::DateTime::TryParse(parsed->ToString(), engine::DateTimeStyles::None);
        if (!again || again->Ticks() / engine::TimeSpan::TicksPerSecond != parsed->Ticks() / engine::TimeSpan::TicksPerSecond) {
            std::abort();
        }
        (void)parsed->ToString("o");
    }
    return 0;
}
