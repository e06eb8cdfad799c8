#pragma once

#include "platform/realtime/Parameters.h"

#include <cstdint>
#include <string_view>

namespace engine::realtime {
class Peer;
}

namespace Zentrik {

// One state of the game-server connection. The connection component makes a new state object at
// every transition and drops the old one. Each state holds the component's peer.
class NetworkState {
public:
    explicit NetworkState(engine::realtime::Peer* peer) : peer_(peer) {}
    virtual ~NetworkState() = default;
    NetworkState(const NetworkState&) = delete;
    NetworkState& operator=(const NetworkState&) = delete;

    // Each frame.
    virtual void OnUpdate() {}
    virtual void SendOperation(const engine::realtime::OperationRequest& /*request*/, bool /*sendReliable*/,
                               std::uint8_t /*channelId*/, bool /*encrypt*/) {}
    // "Connecting", "Connected", "Disconnected".
    virtual std::string_view Name() const { return "NetworkState"; }

    engine::realtime::Peer* Peer() const { return peer_; }

protected:
    engine::realtime::Peer* peer_;
};

// Connecting, encryption not yet up: the peer is serviced, and requests go to it (encrypted ones
// wait in its queue until the handshake completes).
class Connecting final : public NetworkState {
public:
    using NetworkState::NetworkState;
    void OnUpdate() override;
    void SendOperation(const engine::realtime::OperationRequest& request, bool sendReliable, std::uint8_t channelId,
                       bool encrypt) override;
    std::string_view Name() const override { return "Connecting"; }
};

class Connected final : public NetworkState {
public:
    using NetworkState::NetworkState;
    void OnUpdate() override;
    void SendOperation(const engine::realtime::OperationRequest& request, bool sendReliable, std::uint8_t channelId,
                       bool encrypt) override;
    std::string_view Name() const override { return "Connected"; }
};

// No connection: nothing is serviced, and a request is dropped without a word.
class Disconnected final : public NetworkState {
public:
    using NetworkState::NetworkState;
    std::string_view Name() const override { return "Disconnected"; }
};

}  // namespace Zentrik
