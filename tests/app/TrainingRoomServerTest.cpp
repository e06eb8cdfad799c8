// The two clients of one battle on the room server: each World has its own WebSocket to it, so
// every card, stream and result crosses the server as it does between two devices.

#include "app/TrainingBattle.h"

#include "battle/BattleScenes.h"
#include "battle/gerenciar_jogo1.h"
#include "model/state/DataManager.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "skills/SkillsInstall.h"
#include "support/RoomHarness.h"
#include "support/RoomServerProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lines that both clients must print alike: who played which card, which tower fell, the result.
std::vector<std::string> Shared(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        if (line.find(" plays ") == std::string::npos && line.find("tower fallen") == std::string::npos &&
            line.find("result: ") == std::string::npos) {
            continue;
        }
        std::string rest = line.substr(line.find(' ') + 1);  // without the match time
        out.push_back(rest.substr(0, rest.find(" at (")));    // and without where the card went
    }
    return out;
}

TEST(TrainingRoomServer, TwoClientsOnTheRoomServerPlayOneBattleToTheSameResult) {
    test_support::RoomServerProcess server;
    ASSERT_TRUE(server.Started()) << server.Error();
    test_support::RoomHarness rooms{2, server.Url()};
    TempFolder folders[2];
    std::vector<std::string> lines[2];
    engine::Handle<training::TrainingDriver> drivers[2];
    ASSERT_TRUE(rooms.Connect(0) && rooms.Connect(1));
    ASSERT_TRUE(rooms.CreateAndJoinAll("battle-room", {}));
    for (int i = 0; i < 2; ++i) {
        engine::World& world = rooms.World(i);
        world.GetSettings().Set(std::string(engine::setting::DataFolder), folders[i].Path().string());
        world.GetSettings().Set(std::string(engine::setting::Seed), std::to_string(11 + i));
        InstallSkills(world);
        BattleScenes::Register(world);
        ASSERT_TRUE(training::Prepare(world));
        engine::World::Scope scope(world);
        DataManager& data = *DataManager::Instance();
        data.TranningMode = true;
        if (i == 1) {
            data.User = data.mListPlayerinBattle->at(1);
            data.MyTeam = "Enemy";
        }
        auto& holder = world.CreateEntity("TrainingDriver");
        world.DontDestroyOnLoad(holder);
        auto& driver = holder.AddComponent<training::TrainingDriver>();
        if (i == 1) driver.SetScript({});
        driver.OnLine = [&lines, i](const std::string& line) { lines[i].push_back(line); };
        drivers[i] = &driver;
        world.GetScenes().LoadScene("gameplay1PVP");
    }
    ASSERT_TRUE(rooms.StepUntil([&] { return drivers[0]->Finished() && drivers[1]->Finished(); }, 50 * 300))
        << "master: " << (lines[0].empty() ? "" : lines[0].back())
        << "\nother: " << (lines[1].empty() ? "" : lines[1].back());
    EXPECT_EQ(drivers[0]->Winner(), drivers[1]->Winner());
    EXPECT_GT(drivers[0]->CardsPlayed(), 2);
    EXPECT_EQ(Shared(lines[1]), Shared(lines[0]));
}

}  // namespace
