#pragma once

#include "net/NetController.h"
#include "net/NetManager.h"
#include "net/NetSettings.h"
#include "platform/core/World.h"
#include "platform/web/WebClient.h"
#include "platform/web/WorldWeb.h"
#include "support/PumpUntil.h"
#include "support/ScriptedGameServer.h"

#include <fmt/format.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace nettest {

inline constexpr const char* kApplication = "DOVidav";
inline constexpr const char* kIdPassword = "qz";

inline test_support::ScriptedGameServer::Options Hosting() {
    test_support::ScriptedGameServer::Options options;
    options.ApplicationName = kApplication;
    return options;
}

// A scripted game server and a client World whose settings pin the server's key.
struct NetRig {
    explicit NetRig(test_support::ScriptedGameServer::Options options = Hosting())
        : server(std::move(options)), world(MakeSettings(server)) {
        world.GetLog().AddSink([this](engine::LogLevel level, std::string_view text) {
            log.push_back(engine::FormatLogLine(level, text));
        });
    }

    static engine::Settings MakeSettings(const test_support::ScriptedGameServer& server) {
        engine::Settings settings;
        settings.Set(std::string(setting::GameServerPublicKey), server.PublicKeyHex());
        settings.Set(std::string(setting::IdSignInPassword), kIdPassword);
        return settings;
    }

    // A frame of 1/60 s of game time. With `clockStandsDuringWebRequests` the game clock stands
    // still while one of the World's web requests (a ping, a download) is in flight, so a game-clock
    // time-out on it cannot run out however slowly this machine answers: frames are pumped far
    // faster than 60 a second, and a time-out of two game seconds would otherwise be a few
    // milliseconds of real time.
    void Frame() {
        const bool waiting = clockStandsDuringWebRequests && engine::WorldWebClient(world).ActiveCount() > 0;
        world.Step(waiting ? 0.0f : 1.0f / 60.0f);
    }
    bool Until(const std::function<bool()>& done, std::chrono::milliseconds cap = std::chrono::seconds(5)) {
        return test_support::PumpUntil([this] { Frame(); }, done, cap);
    }
    void For(std::chrono::milliseconds span) { test_support::PumpFor([this] { Frame(); }, span); }

    int LogCount(std::string_view part) const {
        int n = 0;
        for (auto& line : log) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    test_support::ScriptedGameServer server;
    engine::World world;
    std::vector<std::string> log;
    bool clockStandsDuringWebRequests = false;
};

// The state's name: "Connecting", "Connected" or "Disconnected".
inline std::string StateOf(const Zentrik::NetController& controller) {
    auto* manager = controller.GetNetManager();
    return manager ? std::string(manager->State()->Name()) : "no manager";
}

// A controller that writes each callback as "<call> in <state>" (the state when it was called).
struct RecordingController : Zentrik::NetController {
    using StatusCode = engine::realtime::StatusCode;
    explicit RecordingController(engine::World& world) : NetController(world) {}

    std::vector<std::string> Calls;
    std::vector<engine::realtime::OperationResponse> Responses;
    std::vector<engine::realtime::EventData> Events;

    void Note(const std::string& call) { Calls.push_back(call + " in " + StateOf(*this)); }
    void OnEvent(const engine::realtime::EventData& eventData) override {
        NetController::OnEvent(eventData);
        Events.push_back(eventData);
        Note(fmt::format("OnEvent {}", eventData.Code));
    }
    void OnResponse(const engine::realtime::OperationResponse& response) override {
        NetController::OnResponse(response);
        Responses.push_back(response);
        Note(fmt::format("OnResponse {}", response.OperationCode));
    }
    void OnConnect() override {
        NetController::OnConnect();
        Note("OnConnect");
    }
    void OnDisconnect(StatusCode code) override {
        NetController::OnDisconnect(code);
        Note(fmt::format("OnDisconnect {}", static_cast<int>(code)));
    }
    void OnStatusChanged(StatusCode code) override {
        NetController::OnStatusChanged(code);
        Note(fmt::format("OnStatusChanged {}", static_cast<int>(code)));
    }
    bool Has(std::string_view prefix) const {
        for (auto& c : Calls)
            if (c.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

}  // namespace nettest
