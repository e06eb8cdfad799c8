// A preferences file of any bytes in the data folder: it loads (keeping what reads), and the next
// save sets a damaged file aside and writes one that reads back whole, with nothing reported.

#include "platform/core/World.h"
#include "platform/storage/Preferences.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The run's own data folder, removed when the run ends.
struct RunFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("fuzz-preferences-" + std::to_string(::getpid()));
    RunFolder() { std::filesystem::create_directories(path); }
    ~RunFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& Folder() {
    static const RunFolder folder;
    return folder.path;
}

std::unique_ptr<engine::World> MakeWorld(int& errors) {
    engine::Settings settings;
    settings.Set(std::string(engine::setting::DataFolder), Folder().string());
    auto world = std::make_unique<engine::World>(std::move(settings));
    world->GetLog().AddSink([&errors](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Error) ++errors;
    });
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto file = Folder() / std::string(engine::Preferences::FileName);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes),
                                                                  static_cast<std::streamsize>(size));
    std::size_t kept = 0;
    {
        int errors = 0;
        auto world = MakeWorld(errors);
        auto& prefs = engine::Preferences::Of(*world);
        (void)prefs.GetInt("Level");
        (void)prefs.GetFloat("Volume");
        (void)prefs.GetString("Name");
        prefs.SetInt("FuzzMarker", 1);
        if (!prefs.Save()) std::abort();
        kept = prefs.HasKey("FuzzMarker") ? 1 : 0;
    }
    int errors = 0;
    auto world = MakeWorld(errors);
    if (engine::Preferences::Of(*world).GetInt("FuzzMarker") != 1 || errors != 0 || kept != 1) std::abort();
    return 0;
}
