// `game-client battle` in two processes on one room server: they meet in the lobby, play one
// battle and end with the same result and the same hash of what they hold.

#include "app/Runner.h"

#include "platform/realtime/RoomMessages.h"
#include "platform/realtime/RoomServerBackend.h"

#include "support/RoomServerProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using test_support::ChildProcess;

// This test program again, as one `game-client battle` (the disabled test below).
std::unique_ptr<ChildProcess> Client(const std::string& url, int seed, const TempFolder& folder) {
    return std::make_unique<ChildProcess>(
        "/proc/self/exe",
        std::vector<std::string>{"--gtest_filter=BattleCommandChild.DISABLED_Client", "--gtest_also_run_disabled_tests"},
        std::vector<std::pair<std::string, std::string>>{
            {"BATTLE_CHILD_URL", url}, {"BATTLE_CHILD_SEED", std::to_string(seed)}, {"BATTLE_CHILD_DATA", folder.Path().string()}});
}

// The line that starts with `prefix`, or "" when there is none.
std::string LineOf(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const auto& line : lines) {
        if (line.rfind(prefix, 0) == 0) return line;
    }
    return "";
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

}  // namespace

// One client: `game-client battle` on the server of the environment, its lines on standard output.
TEST(BattleCommandChild, DISABLED_Client) {
    const char* url = std::getenv("BATTLE_CHILD_URL");
    if (url == nullptr) GTEST_SKIP() << "run by the battle command's test";
    const std::string seed = std::getenv("BATTLE_CHILD_SEED");
    const std::string data = std::string("DataFolder=") + std::getenv("BATTLE_CHILD_DATA");
    const char* argv[] = {"game-client", "battle", "--room-server", url, "--seed", seed.c_str(), "--set", data.c_str()};
    char* env[] = {nullptr};
    std::ostringstream log;
    int status = app::RunClient(static_cast<int>(std::size(argv)), argv, env, std::cout, log);
    std::cout << "status " << status << std::endl;
}

TEST(BattleCommand, TwoProcessesMeetInTheLobbyAndEndWithTheSameResultAndHash) {
    test_support::RoomServerProcess server;
    ASSERT_TRUE(server.Started()) << server.Error();
    TempFolder folders[2];
    // The second comes once the first waits in its room, as a player who searches a moment later.
    auto first = Client(server.Url(), 1, folders[0]);
    ASSERT_TRUE(first->WaitForLine("lobby: in room", 30s)) << Joined(first->Lines());
    auto second = Client(server.Url(), 2, folders[1]);
    ASSERT_TRUE(second->WaitForLine("lobby: in room", 30s)) << Joined(second->Lines());
    for (auto* client : {first.get(), second.get()}) {
        // A battle runs three minutes of real time, with overtime five.
        EXPECT_TRUE(client->WaitForLine("status ", 420s)) << Joined(client->Lines());
    }
    const auto& a = first->Lines();
    const auto& b = second->Lines();
    EXPECT_NE(LineOf(a, "lobby: 2 players in room"), "") << Joined(a);
    EXPECT_EQ(LineOf(a, "status "), "status 0") << Joined(a);
    EXPECT_EQ(LineOf(b, "status "), "status 0") << Joined(b);
    EXPECT_NE(LineOf(a, "winner: "), "");
    EXPECT_EQ(LineOf(a, "winner: "), LineOf(b, "winner: "));
    EXPECT_NE(LineOf(a, "hash "), "");
    EXPECT_EQ(LineOf(a, "hash "), LineOf(b, "hash "));
}

// A room server address that is not one stops the run before anything starts.
TEST(BattleCommand, AnAddressThatIsNotARoomServerStopsTheRun) {
    for (const char* url : {"nonsense", "ftp://127.0.0.1:1", "http://127.0.0.1"}) {
        TempFolder folder;
        const std::string data = "DataFolder=" + folder.Path().string();
        const char* argv[] = {"game-client", "battle", "--room-server", url, "--set", data.c_str()};
        char* env[] = {nullptr};
        std::ostringstream out, err;
        EXPECT_EQ(app::RunClient(static_cast<int>(std::size(argv)), argv, env, out, err), 2) << url;
        EXPECT_NE(err.str().find("is not an http://host:port address"), std::string::npos) << url << ": " << err.str();
    }
}

// A client at full speed would end a battle the other client has not seen: the run refuses it,
// whether --fast comes before the subcommand or after it.
TEST(BattleCommand, AFullSpeedClientIsRefusedBeforeItJoins) {
    const std::vector<std::vector<const char*>> lines = {
        {"game-client", "--fast", "battle", "--room-server", "http://127.0.0.1:1"},
        {"game-client", "battle", "--room-server", "http://127.0.0.1:1", "--fast"},
    };
    for (auto argv : lines) {
        TempFolder folder;
        const std::string data = "DataFolder=" + folder.Path().string();
        argv.push_back("--set");
        argv.push_back(data.c_str());
        char* env[] = {nullptr};
        std::ostringstream out, err;
        EXPECT_EQ(app::RunClient(static_cast<int>(argv.size()), argv.data(), env, out, err), 2) << argv[1];
        EXPECT_NE(err.str().find("--fast is refused for battle"), std::string::npos) << err.str();
        EXPECT_EQ(out.str().find("lobby:"), std::string::npos) << out.str();
    }
}

// The room server gone mid-battle: both clients say so and show no result, whatever their towers
// did when the room's units went with it.
TEST(BattleCommand, ALostRoomServerEndsBothClientsWithDisconnectedAndNoResult) {
    test_support::RoomServerProcess server;
    ASSERT_TRUE(server.Started()) << server.Error();
    TempFolder folders[2];
    auto first = Client(server.Url(), 3, folders[0]);
    ASSERT_TRUE(first->WaitForLine("lobby: in room", 30s)) << Joined(first->Lines());
    auto second = Client(server.Url(), 4, folders[1]);
    ASSERT_TRUE(first->WaitForLine(" plays ", 90s)) << Joined(first->Lines());
    server.Stop();
    for (auto* client : {first.get(), second.get()}) {
        ASSERT_TRUE(client->WaitForLine("status ", 60s)) << Joined(client->Lines());
        const auto& lines = client->Lines();
        EXPECT_EQ(LineOf(lines, "status "), "status 3") << Joined(lines);
        EXPECT_NE(LineOf(lines, "disconnected"), "") << Joined(lines);
        EXPECT_EQ(LineOf(lines, "winner: "), "") << Joined(lines);
    }
}

// The opponent killed mid-battle: the survivor's story says it left, at the match time, and plays
// on; a SIGTERM then stops the survivor, which says so instead of a result, prints no hash and
// ends with 128 + the signal.
TEST(BattleCommand, AnOpponentWhoLeavesIsToldAndASignalStopsTheRunSayingSo) {
    test_support::RoomServerProcess server;
    ASSERT_TRUE(server.Started()) << server.Error();
    TempFolder folders[2];
    auto first = Client(server.Url(), 5, folders[0]);
    ASSERT_TRUE(first->WaitForLine("lobby: in room", 30s)) << Joined(first->Lines());
    auto second = Client(server.Url(), 6, folders[1]);
    ASSERT_TRUE(first->WaitForLine(" plays ", 90s)) << Joined(first->Lines());
    second->Kill();
    ASSERT_TRUE(first->WaitForLine("opponent left: ", 20s)) << Joined(first->Lines());
    first->Signal(SIGTERM);
    ASSERT_TRUE(first->WaitForLine("status ", 30s)) << Joined(first->Lines());
    const auto& lines = first->Lines();
    bool toldAtATime = false;
    for (const auto& line : lines) {
        if (line.find(" opponent left: ") != std::string::npos) toldAtATime = line.find(':') < line.find(' ');
    }
    EXPECT_TRUE(toldAtATime) << Joined(lines);
    EXPECT_NE(LineOf(lines, "the battle was stopped by SIGTERM after "), "") << Joined(lines);
    EXPECT_EQ(LineOf(lines, "the battle did not end"), "") << Joined(lines);
    EXPECT_EQ(LineOf(lines, "hash "), "") << Joined(lines);
    EXPECT_EQ(LineOf(lines, "status "), "status 143") << Joined(lines);
}

// A guest that takes the seat and never announces itself: the master's lobby records no opponent,
// and the master plays the bot rather than a battle against nobody.
TEST(BattleCommand, ASeatThatNeverAnnouncesItselfLeavesTheMasterABot) {
    using engine::realtime::RoomEvent;
    test_support::RoomServerProcess server;
    ASSERT_TRUE(server.Started()) << server.Error();
    TempFolder folder;
    auto master = Client(server.Url(), 7, folder);
    ASSERT_TRUE(master->WaitForLine("lobby: in room", 30s)) << Joined(master->Lines());
    std::string name = LineOf(master->Lines(), "lobby: in room ").substr(std::string("lobby: in room ").size());
    name = name.substr(0, name.rfind(" as "));
    auto silent = engine::realtime::ConnectToRoomServer(server.Url());
    auto pollUntil = [&](RoomEvent::Kind kind) {
        for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
            for (const RoomEvent& e : silent->Poll()) {
                if (e.EventKind == kind) return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    };
    ASSERT_TRUE(pollUntil(RoomEvent::Kind::ConnectedToMaster));
    silent->JoinRoom(name, engine::realtime::EncodeJoinInfo({"silent", {}}));
    ASSERT_TRUE(pollUntil(RoomEvent::Kind::JoinedRoom));
    bool bot = false;
    for (auto end = std::chrono::steady_clock::now() + 40s; !bot && std::chrono::steady_clock::now() < end;) {
        silent->Poll();
        bot = master->WaitForLine("a bot takes the other side", 100ms);
    }
    EXPECT_TRUE(bot) << Joined(master->Lines());
    EXPECT_EQ(LineOf(master->Lines(), "lobby: 1 players"), "") << Joined(master->Lines());
    master->Signal(SIGTERM);
    ASSERT_TRUE(master->WaitForLine("status ", 30s)) << Joined(master->Lines());
    EXPECT_EQ(LineOf(master->Lines(), "status "), "status 143") << Joined(master->Lines());
}
