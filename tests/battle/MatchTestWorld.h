#pragma once

#include "battle/match/MainController.h"
#include "battle/match/gerenciar_jogo1.h"
#include "client/InstallClient.h"
#include "model/state/GameServerClientFactory.h"
#include "model/state/DataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "support/RecordingGameServerClient.h"
#include "support/TempFolder.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// A data folder of the test's own, removed afterwards, so preferences never reach the machine's.
struct TempDataFolder : TempFolder {
    engine::Settings Settings() const {
        engine::Settings settings;
        settings.Set(std::string(engine::setting::DataFolder), Path().string());
        return settings;
    }
};

// One client with a battle scene loaded, on the manual clock.
struct MatchTestWorld {
    static constexpr float kFrame = 0.02f;

    explicit MatchTestWorld(engine::World& world, const char* scene = "gameplayAI") : world(world) {
        world.GetLog().AddSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        {
            engine::World::Scope scope(world);
            auto& holder = world.CreateEntity("DataManager");
            data = &holder.AddComponent<DataManager>();
            world.DontDestroyOnLoad(holder);
            data->NetControl = server;
            data->User = std::make_shared<Zentrik::Common::GameLogic::UserGameKV>();
            data->MyTeam = "Player";
        }
        InstallClient(world);
        // The recording server stays the client state's: no factory replaces it at its start.
        GameServerClientFactory::Install(world, nullptr);
        world.GetScenes().LoadScene(scene);
        world.Step(kFrame);  // the scene loads
    }

    gerenciar_jogo1& Match() { return *gerenciar_jogo1::GamePlay(world); }
    // An offline room of one, as training plays in: this client is its master.
    void EnterOfflineRoom() {
        auto& room = engine::realtime::RoomClient::Of(world);
        room.SetOfflineMode(true);
        Step();
        room.CreateRoom("training", {});
        Step();
    }
    void Step(float dt = kFrame) { world.Step(dt); }
    void StepFor(float seconds, float dt = kFrame) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }
    // One frame of `dt` that ends with the match clock at `clock`.
    void FrameEndingAt(float clock, float dt = kFrame) {
        Match().timeStartLoad = clock - dt;
        world.Step(dt);
    }
    static std::string Text(const gerenciar_jogo1::ObjectRef& object) {
        auto* label = object ? object->GetComponent<engine::ui::Label>() : nullptr;
        return label != nullptr ? label->Text() : std::string("<no label>");
    }
    static bool Shown(const gerenciar_jogo1::ObjectRef& object) { return object && object->ActiveSelf(); }
    bool Logged(std::string_view part) const {
        for (const auto& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<testing_support::SentRequest> Sent(const std::string& name) const { return server->Named(name); }

    engine::World& world;
    std::vector<std::string> log;
    std::shared_ptr<testing_support::RecordingGameServerClient> server =
        std::make_shared<testing_support::RecordingGameServerClient>();
    DataManager* data = nullptr;
};
