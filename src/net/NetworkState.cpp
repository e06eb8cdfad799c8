#include "net/NetworkState.h"

#include "platform/realtime/Peer.h"

namespace Zentrik {

void Connecting::OnUpdate() {
    if (peer_ != nullptr) peer_->Service();
}

void Connecting::SendOperation(const engine::realtime::OperationRequest& request, bool sendReliable,
                               std::uint8_t channelId, bool encrypt) {
    if (peer_ != nullptr) peer_->OpCustom(request.OperationCode, request.Parameters, sendReliable, channelId, encrypt);
}

void Connected::OnUpdate() {
    if (peer_ != nullptr) peer_->Service();
}

void Connected::SendOperation(const engine::realtime::OperationRequest& request, bool sendReliable,
                              std::uint8_t channelId, bool encrypt) {
    if (peer_ != nullptr) peer_->OpCustom(request.OperationCode, request.Parameters, sendReliable, channelId, encrypt);
}

}  // namespace Zentrik
