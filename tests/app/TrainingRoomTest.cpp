// Two clients of one battle in one room, on the in-process room service and on the room server
// (each World with its own WebSocket to it, so every card, stream and result crosses the server as
// it does between two devices).

#include "app/TrainingBattle.h"

#include "battle/match/gerenciar_jogo1.h"
#include "battle/units/CharacterStats.h"
#include "client/InstallClient.h"
#include "model/state/DataManager.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomView.h"
#include "platform/storage/DataFolder.h"
#include "support/RoomHarness.h"
#include "support/RoomServerProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The lines of a battle without their match times, which the two clocks may read a frame apart,
// and without where a card went, which only the master knows to the point.
std::vector<std::string> Untimed(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        if (line.find(part) == std::string::npos) continue;
        std::string rest = line.substr(line.find(' ') + 1);
        out.push_back(rest.substr(0, rest.find(" at (")));
    }
    return out;
}

struct Backend {
    const char* Name;
    bool RoomServer;
    int Seeds[2];  // of the master's World and the other's
};

void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.Name; }

class TrainingRoom : public ::testing::TestWithParam<Backend> {};

// World 0 is the master of team "Player", played by the autoplay driver, with the bot seated for
// the other participant; World 1 is that participant's client of team "Enemy", which only follows
// what the master streams.
TEST_P(TrainingRoom, TheOtherClientFollowsTheMasterToTheSameResult) {
    const Backend& backend = GetParam();
    std::unique_ptr<test_support::RoomServerProcess> server;
    if (backend.RoomServer) {
        server = std::make_unique<test_support::RoomServerProcess>();
        ASSERT_TRUE(server->Started()) << server->Error();
    }
    std::unique_ptr<test_support::RoomHarness> harness =
        server ? std::make_unique<test_support::RoomHarness>(2, server->Url()) : std::make_unique<test_support::RoomHarness>(2);
    test_support::RoomHarness& rooms = *harness;
    TempFolder folders[2];
    std::vector<std::string> lines[2];
    engine::Handle<training::TrainingDriver> drivers[2];
    ASSERT_TRUE(rooms.Connect(0));
    ASSERT_TRUE(rooms.Connect(1));
    ASSERT_TRUE(rooms.CreateAndJoinAll("training-room", {}));
    for (int i = 0; i < 2; ++i) {
        engine::World& world = rooms.World(i);
        world.GetSettings().Set(std::string(engine::setting::DataFolder), folders[i].Path().string());
        world.GetSettings().Set(std::string(engine::setting::Seed), std::to_string(backend.Seeds[i]));
        InstallClient(world);
        ASSERT_TRUE(training::Prepare(world));
        engine::World::Scope scope(world);
        DataManager& data = *DataManager::Instance();
        data.TranningMode = true;
        if (i == 1) {
            // The second participant's own client: its user is the entry the bot plays for.
            data.User = data.mListPlayerinBattle->at(1);
            data.MyTeam = "Enemy";
        }
        auto& holder = world.CreateEntity("TrainingDriver");
        world.DontDestroyOnLoad(holder);
        auto& driver = holder.AddComponent<training::TrainingDriver>();
        if (i == 1) driver.SetScript({});  // plays nothing
        driver.OnLine = [&lines, i](const std::string& line) { lines[i].push_back(line); };
        drivers[i] = &driver;
        world.GetScenes().LoadScene("gameplay1PVP");
    }
    ASSERT_TRUE(rooms.StepUntil([&] { return drivers[0]->Finished() && drivers[1]->Finished(); }, 50 * 300))
        << "master: " << (lines[0].empty() ? "" : lines[0].back())
        << "\nother: " << (lines[1].empty() ? "" : lines[1].back());

    EXPECT_EQ(drivers[0]->Winner(), drivers[1]->Winner());
    EXPECT_GT(drivers[0]->CardsPlayed(), 2);
    EXPECT_FALSE(Untimed(lines[0], "tower fallen").empty());
    // The follower saw every card and every tower the master's battle had.
    EXPECT_EQ(Untimed(lines[1], " plays "), Untimed(lines[0], " plays "));
    EXPECT_EQ(Untimed(lines[1], "tower fallen"), Untimed(lines[0], "tower fallen"));
    EXPECT_EQ(Untimed(lines[1], "result: "), Untimed(lines[0], "result: "));
    // Every unit that both clients still hold has the same health on both.
    {
        rooms.StepAll();
        rooms.StepAll();
        engine::World::Scope scope(rooms.World(0));
        int compared = 0;
        for (auto* stats : rooms.World(0).FindComponents<CharacterStats>()) {
            auto* view = stats->GetComponent<engine::realtime::RoomView>();
            if (view == nullptr || view->ViewId() == 0) continue;
            auto* other = rooms.Client(1).FindView(view->ViewId());
            auto* otherStats = other != nullptr ? other->GetComponent<CharacterStats>() : nullptr;
            if (otherStats == nullptr) continue;
            EXPECT_EQ(otherStats->HP, stats->HP) << stats->GetEntity().Name();
            ++compared;
        }
        EXPECT_GT(compared, 0);
    }
    for (int i = 0; i < 2; ++i) {
        engine::World::Scope scope(rooms.World(i));
        gerenciar_jogo1& match = *gerenciar_jogo1::GamePlay(rooms.World(i));
        EXPECT_EQ(match.ListCardAI.size(), i == 0 ? 1u : 0u) << "the bot plays on the master only";
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, TrainingRoom,
                         ::testing::Values(Backend{"InProcess", false, {5, 5}}, Backend{"RoomServer", true, {11, 12}}),
                         [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.Name); });

}  // namespace
