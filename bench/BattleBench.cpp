// The battle simulation on the room's master: `units` heroes, half a side, spawned directly in rows
// on each side's half (the area grows with the count), then ten seconds of their fight at a fixed
// step of 1/60 s with no log sink. The counter `sim_x` is simulated seconds per wall-clock second.
// BM_BattleStreams is the same battle in an in-process room with a second participant, so that the
// master writes its units' streams as in a real battle.

#include "battle/BattleScenes.h"
#include "battle/match/MainController.h"
#include "battle/entry/SpawnEnemyTest.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/units/AICard.h"
#include "heroes/HeroesInstall.h"
#include "model/records/CardBase.h"
#include "model/records/UserGameKV.h"
#include "model/state/DataManager.h"
#include "model/stores/SaveData.h"
#include "model/ui/GuiSetup.h"
#include "platform/core/World.h"
#include "platform/realtime/InProcessRoomService.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomMessages.h"
#include "platform/storage/Resources.h"
#include "skills/SkillsInstall.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Zentrik::Common::GameLogic::UserGameKV;

constexpr float kStep = 1.0f / 60.0f;
constexpr float kFightSeconds = 10.0f;
// Ground cards of both kinds, melee and ranged, in turn.
constexpr int kCards[] = {1, 2, 3, 4, 6, 7, 8, 9};

// The card container must be filled before this runs: each of its actors becomes one test role of
// the user.
std::shared_ptr<UserGameKV> Participant(int id, const std::string& team) {
    auto user = std::make_shared<UserGameKV>();
    user->SetId(id);
    user->Base.NickName = "P" + std::to_string(id);
    user->Base.Team = team;
    user->Base.Level = 1;
    user->Base.Online = 1;
    user->UserRoles = Zentrik::Common::NewList<Zentrik::Common::GameLogic::UserRoleKV>();
    for (const auto& card : SaveData::actorBaseContainer()->actors) user->UserRoles->push_back(SpawnEnemyTest::TestRole(*card));
    return user;
}

// The service, the world's settings and the observer all take this one string; they have to agree
// for the two participants to meet.
constexpr const char* kRoomAddress = "bench-master:5055";

// One client as the master of a room, with the arena loaded and the units awake: an offline room,
// or with `streams` an in-process room that a silent second participant has joined.
struct Battle {
    // Members are destroyed from last to first, so the world goes before the observer and the
    // service, and its data folder outlives it. Keep this order when adding one.
    TempFolder folder;
    std::shared_ptr<engine::realtime::InProcessRoomService> service;
    std::unique_ptr<engine::realtime::RoomBackend> observer;
    std::unique_ptr<engine::World> world;

    // Each stage needs the one before it: connection, room, second participant, scene, units. A
    // stage that does not come about throws, so no half-built battle is timed.
    explicit Battle(int units, bool streams = false) {
        engine::Settings settings;
        settings.Set(std::string(engine::setting::DataFolder), folder.Path().string());
        if (streams) {
            service = engine::realtime::InProcessRoomService::Make(kRoomAddress);
            settings.Set(std::string(engine::setting::RoomMasterServerAddress), kRoomAddress);
        }
        world = std::make_unique<engine::World>(std::move(settings));
        engine::World& w = *world;
        {
            engine::World::Scope scope(w);
            auto text = engine::Resources::LoadText(w, "Config/cardbase");
            if (!text) throw std::runtime_error("no card database in the resources");
            // Has to come before the Participant calls below, which read this container for their
            // roles.
            SaveData::actorBaseContainer() = SaveData::LoadActorBaseXML(text->text);
            InstallSkills(w);
            InstallHeroes(w);
            BattleScenes::Register(w);
            GuiSetup::CreateGuiManager(w);
            auto& holder = w.CreateEntity("DataManager");
            auto& data = holder.AddComponent<DataManager>();
            w.DontDestroyOnLoad(holder);
            // Ids 1 and 2 are the ones Spawn passes to SpawnPlayer and SpawnEnemy.
            data.mListPlayerinBattle = std::make_shared<std::vector<std::shared_ptr<UserGameKV>>>(
                std::vector{Participant(1, "Player"), Participant(2, "Enemy")});
            data.User = (*data.mListPlayerinBattle)[0];
            data.MyTeam = "Player";
            auto& room = engine::realtime::RoomClient::Of(w);
            if (streams) {
                room.SetConnector(service->Connector());
                room.ConnectToMaster();
            } else {
                room.SetOfflineMode(true);
            }
        }
        auto& room = engine::realtime::RoomClient::Of(w);
        w.Step(kStep);
        StepUntil([&] { return room.IsConnectedAndReady(); }, "the room layer did not connect");
        {
            engine::World::Scope scope(w);
            room.CreateRoom("bench", {});
        }
        w.Step(kStep);
        StepUntil([&] { return room.InRoom(); }, "the room was not made");
        if (streams) {
            // Held in a member so that the second participant stays for the whole fight. `service`
            // is set only with `streams`.
            observer = service->Connect(kRoomAddress);
            observer->JoinRoom("bench", engine::realtime::EncodeJoinInfo({"observer", {}}));
            StepUntil([&] { return room.PlayerCount() == 2; }, "the second participant did not join");
        }
        w.GetScenes().LoadScene("gameplay1PVP");
        // These steps run between loading the scene and Spawn, which looks up the scene's
        // MainController and throws if there is none.
        w.Step(kStep);
        w.Step(kStep);
        Spawn(units);
        // Every unit wakes after its spawn delay.
        for (int i = 0; i < 240; ++i) w.Step(kStep);
    }

    void Spawn(int units) {
        engine::World::Scope scope(*world);
        MainController* controller = MainController::instance(*world);
        if (controller == nullptr) throw std::runtime_error("no battle scene");
        // Rounds down: 21 units give 10 a side. For 0 or 1 `columns` is 0 as well, but the loop
        // that divides by it does not run.
        const int perSide = units / 2;
        // A nearly square block, at most 12 wide: 10 a side stand in 4 columns (the root is 3.16),
        // while 250 a side would need 16 and so get 12 columns and 21 rows.
        const int columns = std::min(12, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(perSide)))));
        const float spacing = 1.5f;
        for (int side = 0; side < 2; ++side) {
            const float toward = side == 0 ? -1.0f : 1.0f;
            for (int i = 0; i < perSide; ++i) {
                const int column = i % columns, row = i / columns;
                // Columns are centred on x = 0: four of them stand at -2.25, -0.75, 0.75 and 2.25.
                // Rows run back from z = -3 on one side and z = 3 on the other.
                const glm::vec3 at((static_cast<float>(column) - static_cast<float>(columns - 1) / 2.0f) * spacing,
                                   0.0f, toward * (3.0f + static_cast<float>(row) * spacing));
                // The second side starts one card later, so units of equal index differ: at i = 0
                // card 1 faces card 2, at i = 7 card 9 faces card 1.
                const std::string card = "p1_hero" + std::to_string(kCards[(i + side) % std::size(kCards)]);
                if (side == 0) {
                    controller->SpawnPlayer(1, card, at);
                } else {
                    controller->SpawnEnemy(2, card, at);
                }
            }
        }
    }

    template <typename F>
    void StepUntil(F&& done, const char* failure) {
        // The condition is tested before each step and once more after the loop, so it must bear
        // repeating. One that already holds costs no step; the limit is 600 steps, about ten
        // simulated seconds.
        for (int i = 0; i < 600 && !done(); ++i) world->Step(kStep);
        if (!done()) throw std::runtime_error(failure);
    }

    int LiveUnits() {
        int n = 0;
        for (auto* ai : world->FindComponents<AICard>()) n += !ai->GetEntity().IsDestroyed();
        return n;
    }
};

void RunBattle(benchmark::State& state, bool streams) {
    const int units = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(kFightSeconds / kStep);
    double simulated = 0.0;
    int alive = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Battle>(units, streams);
        state.ResumeTiming();
        for (int i = 0; i < frames; ++i) battle->world->Step(kStep);
        simulated += kFightSeconds;
        state.PauseTiming();
        // Overwritten by each iteration, so `units_left` tells of the last battle only.
        alive = battle->LiveUnits();
        // Destroyed while the timer is paused, since tearing down a large world would otherwise
        // count as fight time.
        battle.reset();
        state.ResumeTiming();
    }
    // The library divides a rate counter by the elapsed time, which UseRealTime makes wall-clock
    // time: 30 simulated seconds in 1.5 real ones show as 20.
    state.counters["sim_x"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["units_left"] = alive;
}

void BM_Battle(benchmark::State& state) { RunBattle(state, false); }
void BM_BattleStreams(benchmark::State& state) { RunBattle(state, true); }

}  // namespace

BENCHMARK(BM_Battle)->Arg(20)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BattleStreams)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
