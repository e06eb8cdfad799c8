#pragma once

#include "net/NetworkState.h"
#include "platform/core/Component.h"
#include "platform/realtime/Peer.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace Zentrik {

class NetController;

// The one connection to the game server: a component on the object "NetManager", kept across scene
// loads. It owns the peer and listens to it, pumps it once per frame through the current state, turns
// its status codes into state changes and calls on the bound controller, and disconnects when the
// application quits.
//
// Status mapping (in the peer's status callback):
//   1024 connected            state unchanged; encryption is requested
//   1023 1025 1026 1040-1043  Disconnected, then Controller.OnDisconnect(code)
//   1048 encrypted            Connected, then Controller.OnConnect()
//   anything else             Controller.OnStatusChanged(code)
// The state is replaced before the controller hears of it.
class NetManager final : public engine::Component, public engine::realtime::IPeerListener {
public:
    static constexpr std::string_view ObjectName = "NetManager";
    // The data folder's file of the game-server key trusted on first use (GameServerTrustFirstKey).
    static constexpr std::string_view TrustedKeyFileName = "trusted-server-key";
    // The key that the trusted-key file's bytes hold, as the handshake then compares it: the text
    // without trailing line ends and blanks. An empty file still counts as a key ("damaged"), which
    // matches no server, so a damaged file never lets another key be trusted silently. *damaged
    // tells whether the text is not 64 characters long.
    static std::string TrustedKeyOfFile(std::string_view bytes, bool* damaged);
    // Longest time-out the settings may give; far longer is a mistake, and would overflow the clock.
    static constexpr std::chrono::milliseconds MaxTimeout{24 * 60 * 60 * 1000};

    // Finds the object "NetManager" (creating it with the component when there is none), binds its
    // component to `controller` and returns it. Binding another controller while a connection is open
    // closes that connection first, so nothing of it reaches the new controller.
    static NetManager* Initialize(engine::World& world, NetController* controller);

    NetManager();
    ~NetManager() override;

    engine::realtime::Peer* GetPeer() const { return peer_.get(); }
    const std::shared_ptr<NetworkState>& State() const { return state_; }
    void SetState(std::shared_ptr<NetworkState> state);
    NetController* Controller() const { return controller_; }
    void SetController(NetController* controller) { controller_ = controller; }

    // Disconnect, then Connecting and the peer connects. An address the peer refuses ends in
    // Disconnected with OnDisconnect(ExceptionOnConnect).
    void Connect(const std::string& serverAddress, const std::string& applicationName);
    // Disconnected, then the peer disconnects. The controller hears nothing of it.
    void Disconnect();
    void SendOperation(const engine::realtime::OperationRequest& request, bool sendReliable, std::uint8_t channelId,
                       bool encrypt);

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // The peer's callbacks; delivered only from inside the per-frame pump.
    void DebugReturn(engine::realtime::DebugLevel level, const std::string& message) override;
    void OnOperationResponse(const engine::realtime::OperationResponse& response) override;
    void OnStatusChanged(engine::realtime::StatusCode status) override;
    void OnEvent(const engine::realtime::EventData& eventData) override;

private:
    void EnsurePeer();

    std::unique_ptr<engine::realtime::Peer> peer_;
    std::shared_ptr<NetworkState> state_;
    NetController* controller_ = nullptr;
};

}  // namespace Zentrik
