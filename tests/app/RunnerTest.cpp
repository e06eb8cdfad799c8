#include "app/Runner.h"

#include <gtest/gtest.h>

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

RunResult RunGame(std::vector<std::string> args, std::vector<std::string> env = {}) {
    args.insert(args.begin(), "game-client");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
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
    EXPECT_NE(RunGame({"--settings", "/nonexistent/file.json", "--frames", "1"}).status, 0);
    auto r = RunGame({"--set", "novalue", "--frames", "1", "--fast"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("KEY=VALUE"), std::string::npos);
}

TEST(Runner, ReportsAMalformedSettingsFile) {
    auto path = std::filesystem::temp_directory_path() / "game-client-runner-test-bad.json";
    std::ofstream(path) << "{ not json";
    auto r = RunGame({"--settings", path.string(), "--frames", "1", "--fast"});
    std::filesystem::remove(path);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("not valid JSON"), std::string::npos) << r.err;
}

}  // namespace

// Keeps the process's working directory and one environment variable for a test, then restores them.
struct ProcessState {
    explicit ProcessState(const char* variable) : variable_(variable), cwd_(std::filesystem::current_path()) {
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
    const char* variable_;
    std::filesystem::path cwd_;
    std::optional<std::string> saved_;
};

TEST(Runner, StartedFromAnotherFolderFindsItsResourcesAndKeepsItsDataInTheDesktopsFolder) {
    ProcessState keep("XDG_DATA_HOME");
    auto elsewhere = std::filesystem::temp_directory_path() / ("game-client-runner-elsewhere-" + std::to_string(::getpid()));
    std::filesystem::create_directories(elsewhere);
    std::filesystem::current_path(elsewhere);
    ::setenv("XDG_DATA_HOME", (elsewhere / "xdg").c_str(), 1);
    auto r = RunGame({"--frames", "2", "--fast", "--set", "NetworkReachability=ReachableViaCarrierDataNetwork"});
    std::filesystem::current_path(keep.cwd_);
    std::filesystem::remove_all(elsewhere);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("Config/localization9' is missing"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("no resources folder"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("data folder: " + (elsewhere / "xdg" / "game-client").string()), std::string::npos) << r.out;
}

TEST(Runner, StartsWithTheConnectivityCheckOfTheFirstScene) {
    auto folder = std::filesystem::temp_directory_path() / "game-client-runner-test-data";
    auto r = RunGame({"--frames", "3", "--fast", "--set", "NetworkReachability=ReachableViaCarrierDataNetwork", "--set",
                      "DataFolder=" + folder.string()});
    std::filesystem::remove_all(folder);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("checarnet: no internet connection"), std::string::npos) << r.out;
}
