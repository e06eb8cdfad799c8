#pragma once

#include "platform/realtime/Parameters.h"
#include "platform/realtime/Peer.h"

#include <optional>

namespace Zentrik {

// The argument of the connection notifications; each notification fills exactly one member.
struct NetEventArgs {
    std::optional<engine::realtime::StatusCode> StatusCode;
    std::optional<engine::realtime::EventData> EventData;
    std::optional<engine::realtime::OperationResponse> Response;
};

}  // namespace Zentrik
