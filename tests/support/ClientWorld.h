#pragma once

#include "client/InstallClient.h"
#include "model/state/DataManager.h"
#include "platform/core/World.h"
#include "support/RecordingGameServerClient.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A client World on the manual clock whose game-server client records what is sent, with its log
// kept. The fixtures of the battle and the town build on it.
struct ClientWorld {
    static constexpr float kFrame = 0.02f;

    explicit ClientWorld(engine::World& world) : world(world) {
        world.GetLog().AddSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }

    // The whole client with the recording server as its game-server client.
    DataManager& Install(ClientOptions options = {}) {
        options.gameServer = server;
        InstallClient(world, options);
        data = DataManager::Instance(world);
        return *data;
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

    engine::World& world;
    std::vector<std::string> log;
    std::shared_ptr<testing_support::RecordingGameServerClient> server =
        std::make_shared<testing_support::RecordingGameServerClient>();
    DataManager* data = nullptr;
};
