#include "app/TrainingCommand.h"

#include "app/BattlePicture.h"
#include "app/ReplayCommand.h"
#include "app/Runner.h"
#include "app/TrainingBattle.h"

#include "battle/match/BattleHash.h"
#include "battle/replay/ReplayRecorder.h"
#include "client/InstallClient.h"
#include "locale/CountryDetection.h"
#include "model/state/GameServerClient.h"

#include "platform/core/Entity.h"
#include "platform/core/Handle.h"
#include "platform/core/ScriptedInput.h"
#include "platform/core/World.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace app {

namespace {

// An input script is a few lines a touch; a file this large is not one.
constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;
// A battle with its overtime is over within five minutes of game time; a run that is still going
// after ten (a scene that never loaded, say) stops rather than spin for ever.
constexpr long kDefaultFrames = 60L * 60 * 10;

}  // namespace

std::optional<std::string> ReadScriptFile(const std::string& path, std::string* error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        if (error != nullptr) *error = fmt::format("cannot read {}: {}", path, ec.message());
        return std::nullopt;
    }
    if (size > kMaxScriptBytes) {
        if (error != nullptr) *error = fmt::format("{} is {} bytes, above the {} a script may have", path, size, kMaxScriptBytes);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        if (error != nullptr) *error = fmt::format("cannot read {}", path);
        return std::nullopt;
    }
    return text.str();
}

void PrepareOfflineWorld(engine::World& world) {
    // The battle plays offline: no game server, and no web lookups that could land on any frame.
    auto& settings = world.GetSettings();
    for (std::string_view key : {setting::GameServerHost, setting::GeoIpServiceUrl, setting::ReverseGeocodingServiceUrl}) {
        settings.Set(std::string(key), "");
    }
    InstallClient(world);
}

int PlayToResult(engine::World& world, const engine::Handle<training::TrainingDriver>& driver,
                 std::optional<long> frames, bool fast, std::ostream& out) {
    const long ran = RunFrames(world, frames.value_or(kDefaultFrames), fast,
                               [&driver] { return driver.Get() == nullptr || driver->Finished(); });
    if (driver.Get() != nullptr && driver->Finished()) return 0;
    out << StopSignals::UnfinishedLine("battle", ran) << "\n";
    return 1;
}

int RunTraining(engine::World& world, const TrainingOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<std::vector<engine::ScriptedInput::Step>> script;
    if (!options.script.empty()) {
        std::string error;
        auto text = ReadScriptFile(options.script, &error);
        if (text) script = engine::ScriptedInput::Parse(*text, &error);
        if (!script) {
            err << "error: the input script: " << error << "\n";
            return 2;
        }
    }
    if (!options.pictures.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.pictures, ec);
        if (ec) {
            err << "error: cannot make the picture folder " << options.pictures << ": " << ec.message() << "\n";
            return 2;
        }
        // A folder that is there but takes no file fails here, before the battle, not at its first picture.
        const std::filesystem::path probe = std::filesystem::path(options.pictures) / ".write-test";
        if (!std::ofstream(probe).good()) {
            err << "error: cannot write into the picture folder " << options.pictures << "\n";
            return 2;
        }
        std::filesystem::remove(probe, ec);
    }
    world.GetLog().Info("game-client training");
    PrepareOfflineWorld(world);

    engine::Handle<training::TrainingDriver> driver;
    {
        engine::World::Scope scope(world);
        engine::Entity& holder = world.CreateEntity("TrainingDriver");
        world.DontDestroyOnLoad(holder);
        auto& component = holder.AddComponent<training::TrainingDriver>();
        if (script) component.SetScript(*script);
        component.OnLine = [&out](const std::string& line) { out << line << "\n" << std::flush; };
        if (!options.pictures.empty()) {
            component.OnMoment = [&world, &err, folder = options.pictures](const std::string& name,
                                                                          const std::string& caption) {
                const auto path = std::filesystem::path(folder) / (name + ".png");
                std::string error;
                if (!WriteBattlePicture(world, path, caption, &error)) {
                    err << "warning: the picture " << path.string() << ": " << error << "\n";
                }
            };
        }
        driver = &component;
    }
    // The battle's spawns and removals, as the game server keeps them for a replay.
    if (!options.replayOut.empty()) ReplayRecorder::Install(world);
    if (!training::SetUp(world, options.participants)) {
        err << "error: the training battle could not be set up (the log says why)\n";
        return 1;
    }
    int status = PlayToResult(world, driver, options.frames, options.fast, out);
    if (!options.replayOut.empty()) {
        std::string error;
        if (!WriteRecordedReplay(world, options.replayOut, &error)) {
            err << "error: the replay " << options.replayOut << ": " << error << "\n";
            if (status == 0) status = 1;
        }
    }
    // A run stopped by a signal has no state to compare.
    if (StopSignals::Received() == 0) out << fmt::format("hash {:016x}\n", battle_hash::StateHash(world)) << std::flush;
    return status;
}

}  // namespace app
