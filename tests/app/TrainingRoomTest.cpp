// Two clients of one battle in one room, on the in-process room service and on the room server
// (each World with its own WebSocket to it, so every card, stream and result crosses the server as
// it does between two devices).

#include "app/TrainingBattle.h"

#include "battle/match/BattleHash.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/units/AICard.h"
#include "battle/units/CharacterStats.h"
#include "client/InstallClient.h"
#include "model/state/DataManager.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomView.h"
#include "platform/storage/DataFolder.h"
#include "support/RoomAnnouncer.h"
#include "support/RoomHarness.h"
#include "support/RoomServerProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The two clients of a battle in one room: World 0 the master of team "Player" with the autoplay
// driver and the bot seated for the other participant, World 1 that participant's client of team
// "Enemy", which plays nothing and follows what the master streams.
struct TwoClients {
    TempFolder folders[2];
    std::vector<std::string> lines[2];
    engine::Handle<training::TrainingDriver> drivers[2];

    ::testing::AssertionResult Start(test_support::RoomHarness& rooms, const int (&seeds)[2]) {
        if (!rooms.Connect(0) || !rooms.Connect(1)) return ::testing::AssertionFailure() << "not connected";
        if (!rooms.CreateAndJoinAll("training-room", {})) return ::testing::AssertionFailure() << "not in one room";
        for (int i = 0; i < 2; ++i) {
            engine::World& world = rooms.World(i);
            world.GetSettings().Set(std::string(engine::setting::DataFolder), folders[i].Path().string());
            world.GetSettings().Set(std::string(engine::setting::Seed), std::to_string(seeds[i]));
            InstallClient(world);
            if (!training::Prepare(world)) return ::testing::AssertionFailure() << "no set-up";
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
            driver.OnLine = [this, i](const std::string& line) { lines[i].push_back(line); };
            drivers[i] = &driver;
            world.GetScenes().LoadScene("gameplay1PVP");
        }
        return ::testing::AssertionSuccess();
    }
    bool Finished() const { return drivers[0]->Finished() && drivers[1]->Finished(); }
    std::string Last(int i) const { return lines[i].empty() ? "" : lines[i].back(); }
};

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
    TwoClients clients;
    ASSERT_TRUE(clients.Start(rooms, backend.Seeds));
    auto& lines = clients.lines;
    auto& drivers = clients.drivers;
    ASSERT_TRUE(rooms.StepUntil([&] { return clients.Finished(); }, 50 * 300))
        << "master: " << clients.Last(0) << "\nother: " << clients.Last(1);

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

// A client cut off from the room mid-battle loses every networked unit, the king towers' heroes
// among them: it shows the connection-loss box and ends without a result, counting none of them.
TEST(TrainingRoomLost, AClientCutOffMidBattleCountsNoVanishedTowerAndHasNoResult) {
    test_support::RoomHarness rooms(2);
    TwoClients battle;
    ASSERT_TRUE(battle.Start(rooms, {5, 5}));
    auto match = [&](int i) -> gerenciar_jogo1* { return gerenciar_jogo1::GamePlay(rooms.World(i)); };
    ASSERT_TRUE(rooms.StepUntil([&] { return match(1) != nullptr && match(1)->timeStartLoad > 15.0f; }, 50 * 60));
    ASSERT_TRUE(rooms.CutOff(1));
    // Long enough for every tower's fall to be counted and for regular time to end.
    for (int i = 0; i < 50 * 200; ++i) rooms.StepAll();
    gerenciar_jogo1& lost = *match(1);
    EXPECT_TRUE(lost.RoomLost);
    EXPECT_EQ(lost.Realscore_playerBlueTeam + lost.Realscore_PlayerRedTeam, 0);
    EXPECT_EQ(lost.EndSequencesStarted, 0);
    EXPECT_EQ(lost.WinTeam, 0);
    EXPECT_FALSE(battle.drivers[1]->Finished());
    EXPECT_TRUE(rooms.Logged(1, "battle: disconnected from the room service"));
    // The master plays on against the leaver's bot.
    EXPECT_FALSE(match(0)->RoomLost);
}

INSTANTIATE_TEST_SUITE_P(Backends, TrainingRoom,
                         ::testing::Values(Backend{"InProcess", false, {5, 5}}, Backend{"RoomServer", true, {11, 12}}),
                         [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.Name); });

// The two clients at different paces: each World steps `Steps` frames of `1 / Steps` of a round,
// and the master may stand still a while near the end of regular time (a paused process).
struct Pace {
    const char* Name;
    int Steps[2];
    float PauseAt;  // the master's clock at which it pauses (0: never)
    int Seed;       // of both Worlds: a pausing master needs a battle still in regular time at `PauseAt`
};

void PrintTo(const Pace& pace, std::ostream* out) { *out << pace.Name; }

class TrainingRoomPace : public ::testing::TestWithParam<Pace> {};

TEST_P(TrainingRoomPace, BothClientsEndWithTheSameWinnerCrownsAndHash) {
    const Pace& pace = GetParam();
    test_support::RoomHarness rooms(2);
    TwoClients clients;
    ASSERT_TRUE(clients.Start(rooms, {pace.Seed, pace.Seed}));
    constexpr float kRound = test_support::RoomHarness::kFrame;
    constexpr int kPauseRounds = 150;  // 3 s
    bool paused = false;
    float endedAt = -1.0f;
    auto match = [&](int i) { return gerenciar_jogo1::GamePlay(rooms.World(i)); };
    for (int round = 0; round < 50 * 330; ++round) {
        for (int i = 0; i < 2; ++i) {
            gerenciar_jogo1* game = match(0);
            if (i == 0 && pace.PauseAt > 0.0f && !paused && game != nullptr && game->timeStartLoad >= pace.PauseAt &&
                game->extra == 0) {
                paused = true;
                for (int r = 0; r < kPauseRounds; ++r) rooms.World(1).Step(kRound);
            }
            for (int s = 0; s < pace.Steps[i]; ++s) rooms.World(i).Step(kRound / static_cast<float>(pace.Steps[i]));
        }
        gerenciar_jogo1* master = match(0);
        gerenciar_jogo1* other = match(1);
        // Only a king tower the master removed ends the other's regular time before the master's.
        if (master != nullptr && other != nullptr && other->extra != 0 && master->extra == 0) {
            ASSERT_TRUE(other->block[2] == 2 || other->block[5] == 2)
                << "the other client ended regular time at " << other->timeStartLoad << " before the master, at "
                << master->timeStartLoad;
        }
        if (endedAt < 0.0f && clients.Finished()) endedAt = rooms.World(0).GetTime().Seconds();
        // What both hold is compared 3 s after the end, as the battle command does.
        if (endedAt >= 0.0f && rooms.World(0).GetTime().Seconds() - endedAt >= 3.0f) break;
    }
    ASSERT_TRUE(clients.Finished()) << "master: " << clients.Last(0) << "\nother: " << clients.Last(1);
    if (pace.PauseAt > 0.0f) {
        EXPECT_TRUE(paused);
    }
    EXPECT_EQ(clients.drivers[0]->Winner(), clients.drivers[1]->Winner());
    EXPECT_EQ(Untimed(clients.lines[1], "result: "), Untimed(clients.lines[0], "result: "));
    EXPECT_EQ(Untimed(clients.lines[1], "tower fallen"), Untimed(clients.lines[0], "tower fallen"));
    gerenciar_jogo1& master = *match(0);
    gerenciar_jogo1& other = *match(1);
    EXPECT_EQ(master.Realscore_playerBlueTeam, other.Realscore_playerBlueTeam);
    EXPECT_EQ(master.Realscore_PlayerRedTeam, other.Realscore_PlayerRedTeam);
    EXPECT_EQ(master.WinTeam, other.WinTeam);
    std::uint64_t hashes[2];
    for (int i = 0; i < 2; ++i) {
        engine::World::Scope scope(rooms.World(i));
        hashes[i] = battle_hash::OutcomeHash(rooms.World(i), clients.drivers[i]->Winner());
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

// The other client turns hostile early in the battle: for 4 s it asks, 50 times a second, for
// plausible hits of its own king-tower hero (at its back line) on each of the master's towers,
// then claims the master's side by its property and asks for units there. The master refuses
// all of it, logging each kind once, and the battle ends alike on both clients.
TEST(TrainingRoomHostile, AGuestsForgedHitsAndSpawnsChangeNothingAndTheBattleEndsAlike) {
    test_support::RoomHarness rooms(2);
    TwoClients clients;
    ASSERT_TRUE(clients.Start(rooms, {5, 5}));
    // Each client sits down with its participant's user id and side.
    std::int32_t ids[2] = {};
    for (int i = 0; i < 2; ++i) {
        engine::World::Scope scope(rooms.World(i));
        auto& board = rooms.World(i).CreateEntity("Board");
        board.AddComponent<engine::realtime::RoomView>().SetSceneViewId(50);
        board.AddComponent<test_support::Announcer>();
        rooms.World(i).DontDestroyOnLoad(board);
        ids[i] = DataManager::Instance()->User->Id();
    }
    rooms.StepAll();
    for (int i = 0; i < 2; ++i) {
        engine::World::Scope scope(rooms.World(i));
        rooms.Client(i).SetLocalProperties({{"Team", engine::realtime::RoomValue(std::string(i == 0 ? "Player" : "Enemy"))}});
        rooms.World(i).Find("Board")->GetComponent<engine::realtime::RoomView>()->Rpc(
            "Announce", engine::realtime::RpcTarget::AllBuffered, {engine::realtime::RoomValue(ids[i])});
    }
    auto match = [&](int i) { return gerenciar_jogo1::GamePlay(rooms.World(i)); };
    ASSERT_TRUE(rooms.StepUntil([&] { return match(1) != nullptr && match(1)->timeStartLoad > 3.0f; }, 50 * 60));
    // The towers and king-tower heroes of each side, as a client holds them.
    auto towers = [&](int i, const std::string& team) {
        std::vector<CharacterStats*> found;
        for (auto* stats : rooms.World(i).FindComponents<CharacterStats>()) {
            auto* ai = stats->GetComponent<AICard>();
            auto* view = stats->GetComponent<engine::realtime::RoomView>();
            if (ai != nullptr && (ai->isTower || ai->isHeroesTower) && stats->MyTeam == team && view != nullptr &&
                view->ViewId() != 0) {
                found.push_back(stats);
            }
        }
        return found;
    };
    std::string king;
    for (auto* stats : towers(1, "Enemy")) {
        if (stats->GetComponent<AICard>()->isHeroesTower) king = stats->GetEntity().Name();
    }
    ASSERT_FALSE(king.empty());
    std::vector<std::pair<std::int32_t, std::int32_t>> before;  // view id and HP on the master
    for (auto* stats : towers(0, "Player")) {
        before.emplace_back(stats->GetComponent<engine::realtime::RoomView>()->ViewId(), stats->HP);
    }
    ASSERT_FALSE(before.empty());
    for (int round = 0; round < 50 * 4; ++round) {
        engine::World::Scope scope(rooms.World(1));
        for (auto [view, hp] : before) {
            rooms.Client(1).Rpc(view, "ApplayDamage", engine::realtime::RpcTarget::All,
                                {std::int32_t{100}, glm::vec3(0.0f), king, false});
        }
        rooms.StepAll();
    }
    for (auto [view, hp] : before) {
        auto* master = rooms.Client(0).FindView(view);
        ASSERT_NE(master, nullptr);
        EXPECT_EQ(master->GetComponent<CharacterStats>()->HP, hp) << master->GetEntity().Name();
    }
    {
        engine::World::Scope scope(rooms.World(1));
        rooms.Client(1).SetLocalProperties({{"Team", engine::realtime::RoomValue(std::string("Player"))}});
        auto* controller = rooms.World(1).Find("MainController")->GetComponent<engine::realtime::RoomView>();
        for (const char* call : {"SpawnPlayer", "SpawnEnemy"}) {
            controller->Rpc(call, engine::realtime::RpcTarget::MasterClient,
                            {ids[1], std::string("p1_hero8"), glm::vec3(-1.5f, 0.0f, -6.5f)});
        }
    }
    ASSERT_TRUE(rooms.StepUntil([&] { return clients.Finished(); }, 50 * 300))
        << "master: " << clients.Last(0) << "\nother: " << clients.Last(1);
    const auto& log = rooms.Log(0);
    auto count = [&](const std::string& part) {
        return std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("ApplayDamage of participant 2 refused: '" + king + "' stands"), 1)
        << "one line for the refused hits of that unit";
    EXPECT_EQ(count("ApplayDamage of participant 2 refused"), 1);
    EXPECT_EQ(count("does not play for team Player"), 1);
    EXPECT_EQ(count("is not open to team Enemy"), 1);
    EXPECT_EQ(Untimed(clients.lines[0], " plays Hero 8 (card 8) at (-1.5"), std::vector<std::string>{});
    EXPECT_EQ(clients.drivers[0]->Winner(), clients.drivers[1]->Winner());
    EXPECT_EQ(Untimed(clients.lines[1], "result: "), Untimed(clients.lines[0], "result: "));
    EXPECT_EQ(Untimed(clients.lines[1], "tower fallen"), Untimed(clients.lines[0], "tower fallen"));
}

INSTANTIATE_TEST_SUITE_P(Paces, TrainingRoomPace,
                         ::testing::Values(Pace{"OtherStepsTwiceAsOften", {1, 2}, 0.0f, 5},
                                           Pace{"MasterStepsTwiceAsOften", {2, 1}, 0.0f, 5},
                                           // Seed 14's battle is still in regular time (180 s) at the pause.
                                           Pace{"MasterPausesBeforeTheEnd", {1, 1}, 178.5f, 14}),
                         [](const ::testing::TestParamInfo<Pace>& info) { return std::string(info.param.Name); });

}  // namespace
