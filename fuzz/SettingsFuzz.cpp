// A settings file of any bytes, read and checked as the runner does. A file that reads must leave
// every value a text the checks can judge; one that does not must leave the settings as they were.

#include "app/KnownSettings.h"
#include "platform/core/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    engine::Settings settings;
    settings.Set("Before", "kept");
    if (settings.LoadJsonText(text)) {
        if (settings.All().size() != 1 || settings.Get("Before") != "kept") std::abort();
        return 0;
    }
    (void)settings.Check(app::KnownSettings());
    return 0;
}
