#include "support/RoomHarness.h"

#include "platform/realtime/RoomBackend.h"

#include <chrono>
#include <thread>

namespace test_support {

RoomHarness::RoomHarness(int worlds) : service_(engine::realtime::InProcessRoomService::Make(kAddress)) {
    for (int i = 0; i < worlds; ++i) AddWorld();
}

RoomHarness::RoomHarness(int worlds, std::string roomServerUrl)
    : service_(engine::realtime::InProcessRoomService::Make(kAddress)), roomServerUrl_(std::move(roomServerUrl)) {
    for (int i = 0; i < worlds; ++i) AddWorld();
}

int RoomHarness::AddWorld() {
    engine::Settings settings;
    settings.Set(std::string(engine::setting::RoomMasterServerAddress), kAddress);
    if (OnRoomServer()) settings.Set(std::string(engine::setting::RoomServerUrl), roomServerUrl_);
    worlds_.push_back(std::make_unique<engine::World>(std::move(settings)));
    int index = Size() - 1;
    logs_.emplace_back();
    connections_.push_back(nullptr);
    auto* lines = &logs_.back();
    engine::World& world = *worlds_.back();
    world.GetLog().AddSink([lines](engine::LogLevel level, std::string_view text) {
        lines->push_back(engine::FormatLogLine(level, text));
    });
    engine::World::Scope scope(world);
    engine::realtime::RoomClient::Of(world).SetConnector(
        [this, index](std::string_view address) -> std::unique_ptr<engine::realtime::RoomBackend> {
            auto connection = service_->Connect(address);
            connections_[static_cast<std::size_t>(index)] = connection.get();
            return connection;
        });
    return index;
}

void RoomHarness::StepAll(float dt) {
    for (auto& world : worlds_) world->Step(dt);
    if (OnRoomServer()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

bool RoomHarness::StepUntil(const std::function<bool()>& done, int maxRounds) {
    if (OnRoomServer()) maxRounds *= 20;
    for (int round = 0; round < maxRounds; ++round) {
        if (done()) return true;
        StepAll();
    }
    return done();
}

bool RoomHarness::Connect(int i) {
    if (!Client(i).ConnectToMaster()) return false;
    return StepUntil([&] { return Client(i).IsConnectedAndReady(); });
}

bool RoomHarness::CreateAndJoinAll(const std::string& room, const engine::realtime::RoomOptions& options) {
    if (!Client(0).CreateRoom(room, options)) return false;
    if (!StepUntil([&] { return Client(0).InRoom(); })) return false;
    for (int i = 1; i < Size(); ++i) {
        if (!Join(i, room)) return false;
    }
    return StepUntil([&] {
        for (int i = 0; i < Size(); ++i) {
            if (Client(i).PlayerCount() != Size()) return false;
        }
        return true;
    });
}

bool RoomHarness::Join(int i, const std::string& room) {
    if (!Client(i).JoinRoom(room)) return false;
    return StepUntil([&] { return Client(i).InRoom(); });
}

bool RoomHarness::CutOff(int i) {
    const engine::realtime::RoomBackend* connection = connections_.at(static_cast<std::size_t>(i));
    return connection != nullptr && service_->CutOff(*connection);
}

bool RoomHarness::Logged(int i, std::string_view part) const {
    for (auto& line : Log(i)) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

}  // namespace test_support
