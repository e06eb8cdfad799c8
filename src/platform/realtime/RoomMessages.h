#pragma once

#include "platform/realtime/RoomValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine::realtime {

// Who runs a remote call, by the number the room layer gives each target.
enum class RpcTarget : std::uint8_t {
    All = 0,          // every client of the room, the sender included
    Others = 1,       // every client but the sender
    MasterClient = 2, // only the room's master client
    AllBuffered = 3,  // every client; the room keeps the call for clients that join later
};
inline constexpr std::uint8_t kRpcTargetCount = 4;
std::string_view RpcTargetName(RpcTarget target);

// The messages participants put into a room's order. A backend carries them as opaque bytes; the
// room layer encodes and checks them.

// Custom room properties (any participant), and the room's open and visible flags.
struct RoomPropertiesChange {
    RoomProperties Changes;
    std::optional<bool> Open;
    std::optional<bool> Visible;
};

// The sender's own name and properties; a participant changes only its own.
struct PlayerPropertiesChange {
    std::optional<std::string> NickName;
    RoomProperties Changes;
};

struct RemoteCallMessage {
    std::int32_t ViewId = 0;
    RpcTarget Target = RpcTarget::All;
    std::string Method;
    RoomValues Args;
};

struct CreationMessage {
    std::int32_t ViewId = 0;
    bool RoomObject = false;
    std::string Path;  // a template-cache key or a resource template path
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint8_t Group = 0;
    RoomValues Data;
};

struct DestroyMessage {
    std::int32_t ViewId = 0;
};

// One list of values for each observed component of the view, in the view's order.
struct StreamMessage {
    std::int32_t ViewId = 0;
    std::vector<RoomValues> Components;
};

using RoomMessage = std::variant<RoomPropertiesChange, PlayerPropertiesChange, RemoteCallMessage, CreationMessage,
                                 DestroyMessage, StreamMessage>;

// What a client says about itself when it joins a room.
struct JoinInfo {
    std::string NickName;
    RoomProperties Properties;
};

std::vector<std::uint8_t> EncodeRoomMessage(const RoomMessage& message);
// Nullopt (with the reason in *error) unless the bytes are exactly one well-formed message.
std::optional<RoomMessage> DecodeRoomMessage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

std::vector<std::uint8_t> EncodeJoinInfo(const JoinInfo& info);
std::optional<JoinInfo> DecodeJoinInfo(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine::realtime
