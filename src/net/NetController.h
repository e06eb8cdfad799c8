#pragma once

#include "net/NetEventArgs.h"
#include "platform/core/Handle.h"
#include "platform/realtime/Parameters.h"
#include "platform/realtime/Peer.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Log;
class World;
}  // namespace engine

namespace Zentrik {

class NetManager;

// The receiving end of the game-server connection and the way to send on it. Constructing one
// binds the World's connection component to it (creating the component when there is none); from
// then on every callback of the connection reaches the newest controller only.
//
// A controller must not outlive its World. Destroying the bound controller unbinds it and closes
// the connection.
class NetController {
public:
    explicit NetController(engine::World& world);
    virtual ~NetController();
    NetController(const NetController&) = delete;
    NetController& operator=(const NetController&) = delete;

    // The connection component bound to this controller; null once it is gone.
    NetManager* GetNetManager() const;
    void SetNetManager(NetManager* manager);

    // "host:port" and the server application's name. Closes any open connection first.
    void Connect(const std::string& serverAddress, const std::string& applicationName);
    void Disconnect();

    // Reliable as asked, channel 0, encrypted. Dropped without a word while disconnected.
    void SendOperation(std::uint8_t opCode, bool sendReliable);
    void SendOperation(std::uint8_t opCode, engine::realtime::ParameterDictionary parameters, bool sendReliable);

    // Called by the connection component, inside its per-frame pump. Overrides call the base first.
    virtual void OnDebugReturn(engine::realtime::DebugLevel level, const std::string& message);
    virtual void OnEvent(const engine::realtime::EventData& eventData);
    virtual void OnResponse(const engine::realtime::OperationResponse& response);
    virtual void OnConnect();
    virtual void OnDisconnect(engine::realtime::StatusCode statusCode);
    virtual void OnStatusChanged(engine::realtime::StatusCode statusCode);

    // Notifications, raised by the operations above when a handler is attached.
    std::function<void()> Connected;
    std::function<void(const NetEventArgs&)> Disconnected;
    std::function<void(const NetEventArgs&)> StatusChanged;
    std::function<void(const NetEventArgs&)> EventReceived;
    std::function<void(const NetEventArgs&)> ResponseReceived;

protected:
    engine::World& GetWorld() const { return world_; }
    engine::Log& GetLog() const;

private:
    engine::World& world_;
    engine::Handle<NetManager> netManager_;
};

}  // namespace Zentrik
