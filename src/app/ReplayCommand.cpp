#include "app/ReplayCommand.h"

#include "app/Runner.h"
#include "app/TrainingBattle.h"
#include "app/TrainingCommand.h"

#include "battle/match/BattleHash.h"
#include "battle/replay/LoadBattleReplay.h"
#include "battle/replay/ReplayFile.h"
#include "battle/replay/ReplayRecorder.h"
#include "battle/replay/ReplayScreen.h"
#include "model/records/UserRoleKV.h"
#include "model/state/DataManager.h"
#include "model/stores/SaveData.h"
#include "model/ui/ClientState.h"
#include "platform/core/Entity.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"

#include <fmt/format.h>

#include <ostream>

namespace app {

namespace {

// Training plays on the first arena's field; its replay is shown there.
constexpr int kTrainingArena = 1;

// A deep copy of a participant, so that the viewer's own record and its entry in the battle's
// list stay two records, as the replay event makes them.
Zentrik::Common::Ptr<Zentrik::Common::GameLogic::UserGameKV> Copy(const Zentrik::Common::GameLogic::UserGameKV& user) {
    auto copy = std::make_shared<Zentrik::Common::GameLogic::UserGameKV>(user);
    copy->UserRoles = Zentrik::Common::NewList<Zentrik::Common::GameLogic::UserRoleKV>();
    if (user.UserRoles) {
        for (const auto& role : *user.UserRoles) {
            if (role) copy->UserRoles->push_back(std::make_shared<Zentrik::Common::GameLogic::UserRoleKV>(*role));
        }
    }
    return copy;
}

}  // namespace

bool WriteRecordedReplay(engine::World& world, const std::string& path, std::string* error) {
    ReplayRecorder* recorder = ReplayRecorder::Of(world);
    DataManager* data = nullptr;
    {
        engine::World::Scope scope(world);
        data = DataManager::Instance(world);
    }
    if (recorder == nullptr || data == nullptr || !data->mListPlayerinBattle) {
        if (error != nullptr) *error = "no battle was recorded";
        return false;
    }
    ReplayFile file;
    file.Battle = std::make_shared<Zentrik::Common::GameLogic::BattleLogNew>();
    file.Battle->SetId(1);
    file.Battle->Base.Arena = kTrainingArena;
    file.Battle->Base.Mode = 1;
    file.Participants = data->mListPlayerinBattle;
    file.Steps = recorder->Recorded();
    std::string why;
    if (!file.Write(path, why)) {
        if (error != nullptr) *error = why;
        return false;
    }
    return true;
}

int RunReplay(engine::World& world, const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    auto file = ReplayFile::Read(options.file, error);
    if (!file) {
        err << "error: the replay " << options.file << ": " << error << "\n";
        return 2;
    }
    // A replay that could only play an empty battle is refused before it starts.
    const int arena = file->Battle ? file->Battle->Base.Arena : 0;
    if (!LoadBattleReplay::BattleScene(arena)) {
        err << "error: the replay " << options.file << ": arena " << arena << " has no battle scene\n";
        return 2;
    }
    world.GetLog().Info("game-client replay {}", options.file);
    PrepareOfflineWorld(world);

    engine::Handle<training::TrainingDriver> driver;
    {
        engine::World::Scope scope(world);
        engine::Log& log = world.GetLog();
        clientstate::EnsureClientState(world);
        DataManager* data = DataManager::Instance(world);
        auto cards = engine::Resources::LoadText(world, "Config/cardbase");
        auto database = cards ? SaveData::LoadActorBaseXML(cards->text) : nullptr;
        if (data == nullptr || !database || database->actors.empty()) {
            log.Error("replay: no client state, or the card database 'Config/cardbase' is missing");
            err << "error: the replay could not be set up (the log says why)\n";
            return 1;
        }
        SaveData::actorBaseContainer() = database;
        data->LoadRarityList();
        // A replay none of whose spawns a battle could play would only show an empty battle.
        const ReplayScreening screening = ScreenReplay(world, file->Steps, file->Participants);
        if (screening.Playable() == 0) {
            err << "error: the replay " << options.file << ": "
                << (screening.Spawns == 0 ? std::string("it holds no spawn")
                                          : "none of its " + std::to_string(screening.Spawns) +
                                                " spawns can play: " + screening.Reasons())
                << "\n";
            return 2;
        }
        // The viewer is the first participant of the blue side, as the battle history's owner.
        Zentrik::Common::Ptr<Zentrik::Common::GameLogic::UserGameKV> viewer;
        for (const auto& user : *file->Participants) {
            if (!viewer && user->Base.Team == "Player") viewer = user;
        }
        data->User = viewer ? Copy(*viewer) : std::make_shared<Zentrik::Common::GameLogic::UserGameKV>();
        data->mListPlayerinBattle = file->Participants;
        data->BattleReplay = file->Steps;
        data->BattleLogReplay = file->Battle;
        data->MyTeam = "Player";

        engine::Entity& holder = world.CreateEntity("TrainingDriver");
        world.DontDestroyOnLoad(holder);
        auto& component = holder.AddComponent<training::TrainingDriver>();
        component.Title = "replay";
        component.OnLine = [&out](const std::string& line) { out << line << "\n" << std::flush; };
        driver = &component;
        world.GetScenes().LoadScene(std::string(LoadBattleReplay::SceneName));
    }
    const int status = PlayToResult(world, driver, options.frames, options.fast, out);
    if (StopSignals::Received() == 0) out << fmt::format("hash {:016x}\n", battle_hash::StateHash(world)) << std::flush;
    return status;
}

}  // namespace app
