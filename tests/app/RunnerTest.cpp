/*
 * Calls app::RunClient in-process as a command line would, and checks its exit status and the text
 * on its two streams. RunGame builds the argument and environment arrays, and the tests search the
 * RunResult it returns for expected or unwanted text. Where a run needs files, the test makes or
 * names a temporary place and removes it after the run. The working directory, the environment
 * variables and a pending stop signal belong to the whole process, so ProcessState and StopSignals
 * hold them within a scope and later tests do not inherit them.
 */
#include "app/Runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// Takes both lists by value because the arrays point into these strings, which must stay alive and
// unmoved until RunClient returns. The program name therefore goes in before any pointer is taken,
// as inserting may move the strings.
RunResult RunGame(std::vector<std::string> args, std::vector<std::string> env = {}) {
    args.insert(args.begin(), "game-client");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    // The environment has no count, so a null pointer marks its end, even when the list is empty.
    envp.push_back(nullptr);
    std::ostringstream out, err;
    int status = app::RunClient(static_cast<int>(argv.size()), argv.data(), envp.data(), out, err);
    return {status, out.str(), err.str()};
}

TEST(Runner, HelpExplainsTheOptions) {
    auto r = RunGame({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"--frames", "--fast", "--settings", "--set", "GAME_CLIENT_", "record", "training", "replay"}) {
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
}

TEST(Runner, RunsTheGivenNumberOfFrames) {
    auto r = RunGame({"--frames", "5", "--fast"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("info: game-client started"), std::string::npos);
    EXPECT_NE(r.out.find("stopped after 5 frames"), std::string::npos) << r.out;
}

TEST(Runner, RejectsBadArguments) {
    EXPECT_NE(RunGame({"--frames", "-3"}).status, 0);
    EXPECT_NE(RunGame({"--frames", "many"}).status, 0);
    EXPECT_NE(RunGame({"--unknown"}).status, 0);
    // Has no `=`, so it cannot be split into a key and a value.
    auto r = RunGame({"--set", "novalue", "--frames", "1", "--fast"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("KEY=VALUE"), std::string::npos);
}

TEST(Runner, ReportsBadSettingsInOneLineEachAndStops) {
    auto path = std::filesystem::temp_directory_path() / "game-client-runner-test-settings.json";
    struct Case {
        const char* name;
        std::string file;  // written to `path`, unless empty
        std::string settingsPath;
        const char* error;
    };
    // `/dev/zero` can be opened but never ends, so that row depends on a size limit while reading.
    // In the last row 10^16 is far above the allowed 86400000.
    const Case cases[] = {
        {"malformed", "{ not json", path.string(), "not valid JSON"},
        {"missing", "", "/nonexistent/file.json", "error: cannot open settings file '/nonexistent/file.json'"},
        {"endless", "", "/dev/zero", "is larger than"},
        {"wrong type", R"({"GameServerHost": 5})", path.string(), "error: setting 'GameServerHost' must be a JSON string"},
        {"time-out far too large", R"({"GameServerSilenceTimeoutMs": 10000000000000000})", path.string(),
         "error: setting 'GameServerSilenceTimeoutMs' must be a whole number from 1 to 86400000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the run opens the file.
        if (!c.file.empty()) std::ofstream(path) << c.file;
        auto r = RunGame({"--settings", c.settingsPath, "--frames", "1", "--fast"});
        // Removes `path` and not `settingsPath`, so the device in the endless row is left alone.
        // For rows that wrote no file this does nothing.
        std::filesystem::remove(path);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        // Counting line ends proves that the expected error is the only line on the error stream.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out.find("game-client started"), std::string::npos);
    }
}

TEST(Runner, WarnsOfUnknownSettingsAndRuns) {
    auto r = RunGame({"--frames", "1", "--fast", "--set", "GameServerHots=typo", "--set", "DataFolder=/nonexistent/x"},
                     {"GAME_CLIENT_PingAdress=1.2.3.4"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: unknown setting 'GameServerHots' is ignored"), std::string::npos) << r.err;
    // The variable's `GAME_CLIENT_` prefix is gone in the warning: the setting's name is what
    // follows it.
    EXPECT_NE(r.err.find("warning: unknown setting 'PingAdress' is ignored"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("DataFolder"), std::string::npos) << r.err;
}

}  // namespace

// Keeps the process's working directory and one environment variable for a test, then restores them.
struct ProcessState {
    explicit ProcessState(const char* variable) : variable_(variable), cwd_(std::filesystem::current_path()) {
        // Copied into a string, because the pointer from getenv may stop being valid once the
        // variable is set again. An unset variable leaves `saved_` empty, which differs from one
        // set to an empty text, and the destructor then unsets it.
        if (const char* value = std::getenv(variable)) saved_ = value;
    }
    ~ProcessState() {
        std::filesystem::current_path(cwd_);
        if (saved_) {
            ::setenv(variable_, saved_->c_str(), 1);
        } else {
            ::unsetenv(variable_);
        }
    }
    // Not copied, so the name must outlive this object; a string literal does.
    const char* variable_;
    std::filesystem::path cwd_;
    std::optional<std::string> saved_;
};

TEST(Runner, StartedFromAnotherFolderFindsItsResourcesAndKeepsItsDataInTheDesktopsFolder) {
    // Must come before the directory and the variable are changed, as it records the values to go
    // back to.
    ProcessState keep("XDG_DATA_HOME");
    // The process id keeps test processes that run at the same time out of each other's folder.
    auto elsewhere = std::filesystem::temp_directory_path() / ("game-client-runner-elsewhere-" + std::to_string(::getpid()));
    std::filesystem::create_directories(elsewhere);
    std::filesystem::current_path(elsewhere);
    ::setenv("XDG_DATA_HOME", (elsewhere / "xdg").c_str(), 1);
    auto r = RunGame({"--frames", "2", "--fast", "--set", "NetworkReachability=ReachableViaCarrierDataNetwork"});
    // Done here and not left to `keep`, whose destructor runs only at the end of the test, after
    // the folder has been deleted.
    std::filesystem::current_path(keep.cwd_);
    std::filesystem::remove_all(elsewhere);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("Config/localization9' is missing"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("no resources folder"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("data folder: " + (elsewhere / "xdg" / "game-client").string()), std::string::npos) << r.out;
}

// A seed past a 64-bit signed number, and a picture folder that takes no file, stop the run
// before the battle.
TEST(Runner, ASeedPast64BitsOrAnUnwritablePictureFolderStopsTheRun) {
    // A writable array, because mkdtemp replaces the X's in place with the name it made.
    char folder[] = "/tmp/runner-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string data = std::string("DataFolder=") + folder;
    // The first seed is above the largest 64-bit signed value, the second is one below the
    // smallest, -9223372036854775808, and the third has a letter after valid digits. `/proc` takes
    // no new files, whatever the user's rights.
    for (const auto& [args, error] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"training", "--seed", "99999999999999999999"}, "is not a 64-bit signed number"},
             {{"training", "--seed", "-9223372036854775809"}, "is not a 64-bit signed number"},
             {{"training", "--seed", "12x"}, "is not a 64-bit signed number"},
             {{"training", "--pictures", "/proc"}, "cannot write into the picture folder"}}) {
        std::vector<std::string> full = args;
        full.insert(full.end(), {"--fast", "--set", data});
        RunResult run = RunGame(full);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_NE(run.err.find(error), std::string::npos) << args.back() << ": " << run.err;
        EXPECT_EQ(run.out.find("winner"), std::string::npos) << args.back();
    }
    std::filesystem::remove_all(folder);
}

TEST(Runner, AStopSignalEndsTheRunLikeAQuit) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        auto folder = std::filesystem::temp_directory_path() / "game-client-runner-test-signal";
        RunResult r{};
        {
            // Came before the run's own handlers: still pending when its first frame starts.
            app::StopSignals held;
            // raise returns after the handler has run, so Received can be checked at once. Without
            // `held` in place the signal's default action would end the test process.
            std::raise(signal);
            EXPECT_EQ(app::StopSignals::Received(), signal);
            // The frame count is only a ceiling: the pending signal stops the run after one frame.
            r = RunGame({"--frames", "1000000", "--fast", "--set", "DataFolder=" + folder.string()});
            EXPECT_EQ(app::StopSignals::Received(), 0) << "a run's end clears the signal";
        }
        std::filesystem::remove_all(folder);
        // The shell's convention for a process ended by a signal: 130 for SIGINT (2) and 143 for
        // SIGTERM (15).
        EXPECT_EQ(r.status, 128 + signal);
        EXPECT_NE(r.out.find("stopping on signal " + std::to_string(signal)), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("stopped after 1 frames"), std::string::npos) << r.out;
    }
}

TEST(Runner, StartsWithTheConnectivityCheckOfTheFirstScene) {
    auto folder = std::filesystem::temp_directory_path() / "game-client-runner-test-data";
    auto r = RunGame({"--frames", "3", "--fast", "--set", "NetworkReachability=ReachableViaCarrierDataNetwork", "--set",
                      "DataFolder=" + folder.string()});
    std::filesystem::remove_all(folder);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("checarnet: no internet connection"), std::string::npos) << r.out;
}
