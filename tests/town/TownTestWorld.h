#pragma once

#include "model/state/DataManager.h"
#include "platform/core/World.h"
#include "support/RecordingGameServerClient.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A World with its own data folder and a client state whose game-server client records what is
// sent, for the town's tests. Its log is kept.
struct TownTestWorld {
    static constexpr float kFrame = 0.02f;

    TownTestWorld() : world(MakeSettings(folder)) {
        world.GetLog().AddSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        engine::World::Scope scope(world);
        auto& holder = world.CreateEntity("DataManager");
        data = &holder.AddComponent<DataManager>();
        world.DontDestroyOnLoad(holder);
        data->NetControl = server;
        data->User = std::make_shared<Zentrik::Common::GameLogic::UserGameKV>();
    }

    static engine::Settings MakeSettings(const TempFolder& folder) {
        engine::Settings settings;
        settings.Set(std::string(engine::setting::DataFolder), folder.Path().string());
        return settings;
    }

    void Step(float dt = kFrame) { world.Step(dt); }
    void StepFor(float seconds, float dt = kFrame) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }
    bool Logged(std::string_view part) const {
        for (const auto& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<testing_support::SentRequest> Sent(const std::string& name) const { return server->Named(name); }

    TempFolder folder;
    engine::World world;
    std::vector<std::string> log;
    std::shared_ptr<testing_support::RecordingGameServerClient> server =
        std::make_shared<testing_support::RecordingGameServerClient>();
    DataManager* data = nullptr;
};
