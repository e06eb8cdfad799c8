#pragma once

#include "platform/core/World.h"
#include "platform/realtime/InProcessRoomService.h"
#include "platform/realtime/RoomClient.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

// Several Worlds side by side, each with its own room layer, all on one in-process room service:
// the clients of one battle in one test. Worlds step in index order, one frame each per round.
class RoomHarness {
public:
    static constexpr const char* kAddress = "in-process-master:5055";
    static constexpr float kFrame = 0.02f;

    explicit RoomHarness(int worlds = 0);
    // The Worlds on the room server at roomServerUrl instead: frames then leave the network a
    // moment, and StepUntil waits longer.
    RoomHarness(int worlds, std::string roomServerUrl);
    bool OnRoomServer() const { return !roomServerUrl_.empty(); }

    // Adds a World wired to the service (a late joiner, say); returns its index.
    int AddWorld();
    int Size() const { return static_cast<int>(worlds_.size()); }
    engine::World& World(int i) { return *worlds_.at(static_cast<std::size_t>(i)); }
    engine::realtime::RoomClient& Client(int i) { return engine::realtime::RoomClient::Of(World(i)); }
    engine::realtime::InProcessRoomService& Service() { return *service_; }

    // One frame of every World.
    void StepAll(float dt = kFrame);
    // Rounds of frames until `done` holds; false when it does not within `maxRounds`.
    bool StepUntil(const std::function<bool()>& done, int maxRounds = 200);

    // Connects World i to the master server and steps until it is there.
    bool Connect(int i);
    // World 0 creates the room (joining the others in index order by name) and steps until all are
    // in it. Every World must be connected.
    bool CreateAndJoinAll(const std::string& room, const engine::realtime::RoomOptions& options);
    // World i joins the room by name and steps until it is in.
    bool Join(int i, const std::string& room);

    // Cuts World i off as a failing network would.
    bool CutOff(int i);

    // Log lines of World i ("warning: ..."), collected from its creation.
    const std::vector<std::string>& Log(int i) const { return logs_.at(static_cast<std::size_t>(i)); }
    bool Logged(int i, std::string_view part) const;

private:
    std::shared_ptr<engine::realtime::InProcessRoomService> service_;
    std::string roomServerUrl_;
    std::vector<std::unique_ptr<engine::World>> worlds_;
    std::deque<std::vector<std::string>> logs_;  // a deque: the log sinks hold their lines' addresses
    std::vector<const engine::realtime::RoomBackend*> connections_;  // the latest of each World
};

}  // namespace test_support
