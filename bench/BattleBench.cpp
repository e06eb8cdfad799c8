// The battle simulation on the room's master: `units` heroes, half a side, spawned directly in rows
// on each side's half (the area grows with the count), then ten seconds of their fight at a fixed
// step of 1/60 s with no log sink. The counter `sim_x` is simulated seconds per wall-clock second.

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
#include "platform/realtime/RoomClient.h"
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

// One client as the master of an offline room, with the arena loaded and the units awake.
struct Battle {
    TempFolder folder;
    std::unique_ptr<engine::World> world;

    explicit Battle(int units) {
        engine::Settings settings;
        settings.Set(std::string(engine::setting::DataFolder), folder.Path().string());
        world = std::make_unique<engine::World>(std::move(settings));
        engine::World& w = *world;
        {
            engine::World::Scope scope(w);
            auto text = engine::Resources::LoadText(w, "Config/cardbase");
            if (!text) throw std::runtime_error("no card database in the resources");
            SaveData::actorBaseContainer() = SaveData::LoadActorBaseXML(text->text);
            InstallSkills(w);
            InstallHeroes(w);
            BattleScenes::Register(w);
            GuiSetup::CreateGuiManager(w);
            auto& holder = w.CreateEntity("DataManager");
            auto& data = holder.AddComponent<DataManager>();
            w.DontDestroyOnLoad(holder);
            data.mListPlayerinBattle = std::make_shared<std::vector<std::shared_ptr<UserGameKV>>>(
                std::vector{Participant(1, "Player"), Participant(2, "Enemy")});
            data.User = (*data.mListPlayerinBattle)[0];
            data.MyTeam = "Player";
            auto& room = engine::realtime::RoomClient::Of(w);
            room.SetOfflineMode(true);
        }
        w.Step(kStep);
        {
            engine::World::Scope scope(w);
            engine::realtime::RoomClient::Of(w).CreateRoom("bench", {});
        }
        w.Step(kStep);
        w.GetScenes().LoadScene("gameplay1PVP");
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
        const int perSide = units / 2;
        const int columns = std::min(12, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(perSide)))));
        const float spacing = 1.5f;
        for (int side = 0; side < 2; ++side) {
            const float toward = side == 0 ? -1.0f : 1.0f;
            for (int i = 0; i < perSide; ++i) {
                const int column = i % columns, row = i / columns;
                const glm::vec3 at((static_cast<float>(column) - static_cast<float>(columns - 1) / 2.0f) * spacing,
                                   0.0f, toward * (3.0f + static_cast<float>(row) * spacing));
                const std::string card = "p1_hero" + std::to_string(kCards[(i + side) % std::size(kCards)]);
                if (side == 0) {
                    controller->SpawnPlayer(1, card, at);
                } else {
                    controller->SpawnEnemy(2, card, at);
                }
            }
        }
    }

    int LiveUnits() {
        int n = 0;
        for (auto* ai : world->FindComponents<AICard>()) n += !ai->GetEntity().IsDestroyed();
        return n;
    }
};

void BM_Battle(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(kFightSeconds / kStep);
    double simulated = 0.0;
    int alive = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Battle>(units);
        state.ResumeTiming();
        for (int i = 0; i < frames; ++i) battle->world->Step(kStep);
        simulated += kFightSeconds;
        state.PauseTiming();
        alive = battle->LiveUnits();
        battle.reset();
        state.ResumeTiming();
    }
    state.counters["sim_x"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["units_left"] = alive;
}

}  // namespace

BENCHMARK(BM_Battle)->Arg(20)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
