#include "net/NetController.h"

#include "net/NetManager.h"
#include "platform/core/World.h"

namespace Zentrik {

using engine::realtime::StatusCode;

NetController::NetController(engine::World& world) : world_(world) {
    netManager_ = NetManager::Initialize(world, this);
}

NetController::~NetController() {
    NetManager* manager = netManager_.Get();
    if (manager != nullptr && manager->Controller() == this) {
        // Nobody is left to hear this connection's replies.
        manager->SetController(nullptr);
        manager->Disconnect();
    }
}

NetManager* NetController::GetNetManager() const { return netManager_.Get(); }

void NetController::SetNetManager(NetManager* manager) { netManager_ = manager; }

engine::Log& NetController::GetLog() const { return world_.GetLog(); }

void NetController::Connect(const std::string& serverAddress, const std::string& applicationName) {
    if (NetManager* manager = netManager_.Get()) manager->Connect(serverAddress, applicationName);
}

void NetController::Disconnect() {
    if (NetManager* manager = netManager_.Get()) manager->Disconnect();
}

void NetController::SendOperation(std::uint8_t opCode, bool sendReliable) {
    SendOperation(opCode, engine::realtime::ParameterDictionary{}, sendReliable);
}

void NetController::SendOperation(std::uint8_t opCode, engine::realtime::ParameterDictionary parameters,
                                  bool sendReliable) {
    NetManager* manager = netManager_.Get();
    if (manager == nullptr) return;
    engine::realtime::OperationRequest request;
    request.OperationCode = opCode;
    request.Parameters = std::move(parameters);
    manager->SendOperation(request, sendReliable, 0, true);
}

void NetController::OnDebugReturn(engine::realtime::DebugLevel level, const std::string& message) {
    GetLog().Info("DebugReturn, Level = {}, Message = {}", engine::realtime::DebugLevelName(level), message);
}

void NetController::OnEvent(const engine::realtime::EventData& eventData) {
    if (!EventReceived) return;
    NetEventArgs args;
    args.EventData = eventData;
    EventReceived(args);
}

void NetController::OnResponse(const engine::realtime::OperationResponse& response) {
    if (!ResponseReceived) return;
    NetEventArgs args;
    args.Response = response;
    ResponseReceived(args);
}

void NetController::OnConnect() {
    if (Connected) Connected();
}

void NetController::OnDisconnect(StatusCode statusCode) {
    if (!Disconnected) return;
    NetEventArgs args;
    args.StatusCode = statusCode;
    Disconnected(args);
}

void NetController::OnStatusChanged(StatusCode statusCode) {
    GetLog().Warning("OnStatusChanged, StatusCode = {}", engine::realtime::StatusCodeName(statusCode));
    if (!StatusChanged) return;
    NetEventArgs args;
    args.StatusCode = statusCode;
    StatusChanged(args);
}

}  // namespace Zentrik
