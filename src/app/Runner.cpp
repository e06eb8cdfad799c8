#include "app/Runner.h"

#include "app/Calendar.h"
#include "app/KnownSettings.h"
#include "app/RecordCommand.h"
#include "app/BattleCommand.h"
#include "app/ConquestCommand.h"
#include "app/ReplayCommand.h"
#include "app/TrainingCommand.h"

#include "client/InstallClient.h"
#include "net/LoginScenes.h"

#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <charconv>
#include <csignal>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace app {

namespace {

// Frames per second when the client has not asked for a target frame rate.
constexpr int kDefaultFrameRate = 60;

float FrameSeconds(const engine::World& world) {
    int fps = world.GetTime().TargetFrameRate();
    return 1.0f / static_cast<float>(fps > 0 ? fps : kDefaultFrameRate);
}

struct Options {
    std::optional<long> frames;
    bool fast = false;
    std::string settingsPath;
    std::vector<std::string> overrides;
};

// Settings: file, then environment, then --set, weakest first.
// `ownDataFolder`: without the setting DataFolder the run keeps its data in a temporary folder of its
// own (a seeded training battle, which must not read what earlier runs stored).
std::optional<std::string> BuildSettings(const Options& options, char** environ, engine::Settings& settings,
                                         bool ownDataFolder) {
    if (!options.settingsPath.empty()) {
        if (auto error = settings.LoadFile(options.settingsPath)) return error;
    } else {
        std::string path = engine::Settings::DefaultPath();
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            if (auto error = settings.LoadFile(path)) return error;
        }
    }
    settings.ApplyEnvironment(environ);
    for (auto& entry : options.overrides) {
        if (auto error = settings.ApplyOverride(entry)) return error;
    }
    // The device keeps its data where the desktop keeps an application's (a World without the
    // setting would get a temporary folder).
    if (!settings.IsSet(engine::setting::DataFolder) && !ownDataFolder) {
        settings.Set(std::string(engine::setting::DataFolder), engine::DataFolder::DeviceFolder().string());
    }
    return std::nullopt;
}

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void NoteStopSignal(int signal) { stopSignal = signal; }

}  // namespace

StopSignals::StopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
    stopSignal = 0;
}

int StopSignals::Received() { return stopSignal; }

std::string StopSignals::UnfinishedLine(std::string_view what, long frames) {
    const int signal = Received();
    if (signal == 0) return fmt::format("the {} did not end within {} frames", what, frames);
    const char* name = signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "a signal";
    return fmt::format("the {} was stopped by {} after {} frames", what, name, frames);
}

long RunFrames(engine::World& world, std::optional<long> frames, bool fast, const std::function<bool()>& done) {
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    long frame = 0;
    for (; !frames || frame < *frames; ++frame) {
        if (int signal = StopSignals::Received(); signal != 0 && !world.QuitRequested()) {
            world.GetLog().Info("game-client: stopping on signal {}", signal);
            world.RequestQuit();
        }
        float frameSeconds = FrameSeconds(world);
        world.Step(frameSeconds);
        if (world.QuitRequested() || (done && done())) {
            ++frame;
            break;
        }
        if (!fast) {
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(frameSeconds));
            std::this_thread::sleep_until(next);
        }
    }
    return frame;
}

int RunClient(int argc, const char* const* argv, char** environ, std::ostream& out, std::ostream& err) {
    CLI::App cli{
        "game-client: the headless client of the card-battle game.\n"
        "Runs the client's scenes frame by frame and prints the engine's log as plain lines\n"
        "(\"info: ...\", \"warning: ...\", \"error: ...\").\n"
        "Settings come from a JSON file (--settings, else the default file below), then from\n"
        "environment variables GAME_CLIENT_<key>, then from --set KEY=VALUE, each stronger than the\n"
        "one before. Default settings file: " +
            engine::Settings::DefaultPath(),
        "game-client"};
    cli.set_help_all_flag("--help-all", "Print help for every subcommand");

    Options options;
    long frames = 0;
    auto* framesOption = cli.add_option("--frames", frames, "Run N frames, then stop (default: until the client asks to quit)")
                             ->check(CLI::NonNegativeNumber);
    cli.add_flag("--fast", options.fast, "Do not pace frames to 60 per second; run as fast as possible");
    cli.add_option("--settings", options.settingsPath, "JSON settings file of key to value");
    cli.add_option("--set", options.overrides, "Override one setting, KEY=VALUE (repeatable)")->take_all();

    auto* record = cli.add_subcommand("record", "Decode a game-server record payload and print it as JSON");
    RecordOptions recordOptions;
    record->footer(
        "  record TYPE FILE                     print the packed payload in FILE as JSON\n"
        "  record --write TYPE JSON-FILE OUT    write the JSON record as a packed payload\n"
        "TYPE is a record's class name: UserGameKV, UserRoleKV, Clan, ChestItem, LogUser, BattleLogNew,\n"
        "BattleReplay, GameBase or GameObjList.");
    record->add_flag("--write", recordOptions.write, "Make a payload from JSON instead of printing one");
    record->add_flag("--unpacked", recordOptions.unpacked, "The payload is raw record data, not zlib-packed");
    record->add_flag("--array", recordOptions.array, "The payload is a counted array of records (null for none)");
    record->add_option("type", recordOptions.type, "Record class name")->required();
    record->add_option("files", recordOptions.files, "FILE, or JSON-FILE and OUT with --write")->required();
    auto* training = cli.add_subcommand("training", "Play a training battle headless");
    TrainingOptions trainingOptions;
    // Read as text: a number past 64 bits is refused, not clamped.
    std::string seed;
    std::string logFile;
    training->footer(
        "Plays an offline training battle against the bot from set-up to result. Standard output gets\n"
        "what a player follows (cards played, towers fallen, crowns, elixir each minute, the winner)\n"
        "and, as its last line, the hash of the final state; the engine's log goes to standard error\n"
        "(or --log FILE). Without --script an autoplay driver plays the player's cards. Status 0 once\n"
        "the result has been shown; 1 when the battle did not end within --frames (by default ten\n"
        "minutes of game time).\n"
        "A script line is \"TIME down|move|up X Y\": seconds from the battle scene's start and a screen\n"
        "point of the 1080 x 1920 screen (0, 0 at the bottom left).\n"
        "With --seed and no setting DataFolder the run keeps its data in a folder of its own, removed at\n"
        "the end, so a seed repeats the battle whatever earlier runs stored.\n"
        "The main command's --fast, --frames N, --settings and --set are taken after 'training' too.");
    training->add_option("--script", trainingOptions.script, "Input script of timed touches")
        ->type_name("FILE");
    auto* seedOption =
        training->add_option("--seed", seed, "Seed of the World's random generator (setting \"Seed\")")->type_name("N");
    training->add_option("--pictures", trainingOptions.pictures,
                         "Write a top-down PNG at each tower's fall and at the end into DIR")
        ->type_name("DIR");
    training->add_option("--participants", trainingOptions.participants,
                         "Read the player and the bot from FILE (the form of resources/Training/Participants.json)")
        ->type_name("FILE");
    training->add_option("--log", logFile, "Write the engine's log to FILE instead of standard error")->type_name("FILE");
    training->add_option("--write-replay", trainingOptions.replayOut,
                         "Developer option: write the battle's spawns and removals as a replay FILE")
        ->type_name("FILE");
    training->fallthrough();
    auto* battle = cli.add_subcommand("battle", "Play a ranked battle against another client through a room server");
    BattleOptions battleOptions;
    battle->footer(
        "Finds a one-on-one match in the lobby of the room server at --room-server, plays the battle\n"
        "with the training battle's autoplay driver and prints the training battle's lines; the last\n"
        "line is a hash of what the client holds 3 s after the end (the winner, both crown counts,\n"
        "every unit's name and health), alike on both clients of the battle. Start two, each with its\n"
        "own --seed (the seed also makes the player's id and name). A client alone in its room after\n"
        "the lobby's wait plays a bot. Status 0 once the result has been shown, 3 when the room\n"
        "connection was lost before it (the line 'disconnected'), 1 otherwise.\n"
        "The battle runs at the frame rate, in step with the other client: --fast is refused (status 2).\n"
        "The main command's --frames N, --settings and --set are taken after 'battle' too.");
    battle->add_option("--room-server", battleOptions.roomServer, "The room server, as http://host:port")
        ->type_name("URL")
        ->required();
    auto* battleSeed = battle->add_option("--seed", seed, "Seed of the World's random generator (setting \"Seed\")")
                           ->type_name("N");
    battle->add_option("--log", logFile, "Write the engine's log to FILE instead of standard error")->type_name("FILE");
    battle->fallthrough();
    auto* replay = cli.add_subcommand("replay", "Play back a recorded battle");
    ReplayOptions replayOptions;
    replay->footer(
        "Plays a replay file (the battle record, its participants and the timed steps) headless in the\n"
        "battle scene of its arena. Standard output gets the same lines as a training battle and, last,\n"
        "the hash of the final state; the engine's log goes to standard error (or --log FILE).");
    replay->add_option("file", replayOptions.file, "Replay file")->required();
    replay->add_option("--log", logFile, "Write the engine's log to FILE instead of standard error")->type_name("FILE");
    replay->fallthrough();
    auto* conquest = cli.add_subcommand("conquest", "Attack a stored town headless");
    ConquestOptions conquestOptions;
    conquest->footer(
        "Attacks a town offline as the training player with trained troops: the town comes in as the\n"
        "game server's answer to a conquest request (battle id 0), an autoplay driver deploys the hand\n"
        "card by card onto open ground, and after a win the reward comes in and a box is opened.\n"
        "Standard output gets the story (troops, buildings destroyed with the percentage, stars,\n"
        "defenders, the result, the boxes, the requests the attack would send) and, last, a hash over\n"
        "the units and buildings. Status 0 once a result panel shows, 1 otherwise. With --seed and no\n"
        "setting DataFolder the run keeps its data in a folder of its own, removed at the end.\n"
        "The main command's --fast, --frames N, --settings and --set are taken after 'conquest' too.");
    conquest->add_option("--town", conquestOptions.town, "A saved-town file to attack instead of the stored one")
        ->type_name("FILE");
    auto* conquestSeed = conquest->add_option("--seed", seed, "Seed of the World's random generator (setting \"Seed\")")
                             ->type_name("N");
    conquest->add_option("--log", logFile, "Write the engine's log to FILE instead of standard error")->type_name("FILE");
    conquest->fallthrough();
    cli.require_subcommand(0, 1);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e, out, err);
    }
    if (*framesOption) options.frames = frames;
    if (*record) {
        // Whatever goes wrong inside ends in one line, never an abort.
        try {
            return RunRecordCommand(recordOptions, out, err);
        } catch (const std::exception& e) {
            err << "error: " << e.what() << "\n";
            return 1;
        }
    }

    engine::Settings settings;
    if (auto error = BuildSettings(options, environ, settings,
                                   (*training && *seedOption) || (*conquest && *conquestSeed))) {
        err << "error: " << *error << "\n";
        return 2;
    }
    auto check = settings.Check(KnownSettings());
    for (const auto& warning : check.Warnings) err << "warning: " << warning << "\n";
    for (const auto& error : check.Errors) err << "error: " << error << "\n";
    if (!check.Errors.empty()) return 2;

    if (*training || *replay || *battle || *conquest) {
        if (*seedOption || *battleSeed || *conquestSeed) {
            std::int64_t value = 0;
            auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
            if (seed.empty() || ec != std::errc() || end != seed.data() + seed.size()) {
                err << "error: --seed '" << seed << "' is not a 64-bit signed number\n";
                return 2;
            }
            settings.Set(std::string(engine::setting::Seed), std::to_string(value));
        }
        trainingOptions.frames = replayOptions.frames = battleOptions.frames = options.frames;
        trainingOptions.fast = replayOptions.fast = battleOptions.fast = options.fast;
        conquestOptions.frames = options.frames;
        conquestOptions.fast = options.fast;
        std::ofstream logStream;
        if (!logFile.empty()) {
            logStream.open(logFile, std::ios::out | std::ios::trunc);
            if (!logStream) {
                err << "error: cannot write the log file " << logFile << "\n";
                return 2;
            }
        }
        std::ostream& log = logFile.empty() ? err : logStream;
        StopSignals stopSignals;
        engine::World world(std::move(settings));
        world.GetLog().AddSink([&log](engine::LogLevel level, std::string_view text) {
            log << engine::FormatLogLine(level, text) << "\n";
        });
        SetCalendarFromMachine(world);
        int status = *battle     ? RunBattle(world, battleOptions, out, err)
                     : *replay   ? RunReplay(world, replayOptions, out, err)
                     : *conquest ? RunConquest(world, conquestOptions, out, err)
                               : RunTraining(world, trainingOptions, out, err);
        log.flush();
        if (int signal = StopSignals::Received(); signal != 0) status = 128 + signal;
        return status;
    }

    StopSignals stopSignals;
    engine::World world(std::move(settings));
    world.GetLog().AddSink([&out](engine::LogLevel level, std::string_view text) {
        out << engine::FormatLogLine(level, text) << "\n";
        out.flush();
    });
    SetCalendarFromMachine(world);
    world.GetLog().Info("game-client started");
    world.GetLog().Info("resources: {}; data folder: {}", engine::Resources::Folder(world).string(),
                        engine::DataFolder::Path(world).string());
    // The whole client, beginning with its first scene.
    InstallClient(world);
    world.GetScenes().LoadScene(loginscenes::FirstScene);
    RunFrames(world, options.frames, options.fast);
    int status = 0;
    world.GetLog().Info("game-client stopped after {} frames", world.FrameCount());
    if (int signal = StopSignals::Received(); signal != 0) status = 128 + signal;
    return status;
}

}  // namespace app
