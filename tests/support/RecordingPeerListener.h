#pragma once

#include "platform/realtime/Peer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// A peer listener that keeps every callback, in order, for tests to read.
struct RecordingPeerListener : engine::realtime::IPeerListener {
    using StatusCode = engine::realtime::StatusCode;

    std::vector<StatusCode> Statuses;
    std::vector<engine::realtime::OperationResponse> Responses;
    std::vector<engine::realtime::EventData> Events;
    std::vector<std::pair<engine::realtime::DebugLevel, std::string>> DebugLines;
    // Called after a status is recorded (a test can react the way a connection layer would).
    std::function<void(StatusCode)> OnStatus;

    void DebugReturn(engine::realtime::DebugLevel level, const std::string& message) override {
        DebugLines.emplace_back(level, message);
    }
    void OnOperationResponse(const engine::realtime::OperationResponse& response) override { Responses.push_back(response); }
    void OnStatusChanged(StatusCode status) override {
        Statuses.push_back(status);
        if (OnStatus) OnStatus(status);
    }
    void OnEvent(const engine::realtime::EventData& eventData) override { Events.push_back(eventData); }

    bool Has(StatusCode status) const { return std::find(Statuses.begin(), Statuses.end(), status) != Statuses.end(); }
    std::size_t Count() const { return Statuses.size() + Responses.size() + Events.size(); }
};

}  // namespace test_support
