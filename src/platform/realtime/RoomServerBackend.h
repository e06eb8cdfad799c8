#pragma once

#include "platform/realtime/RoomBackend.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::realtime {

// Where a room server listens, from its URL ("http://host:port", a trailing "/" allowed).
struct RoomServerAddress {
    std::string Host;
    int Port = 0;
};
std::optional<RoomServerAddress> ParseRoomServerUrl(std::string_view url);

// A connection to the room server (server/ of this project): matchmaking by its HTTP calls, then
// one WebSocket for the room. The envelope is in ROOM_SERVER.md beside this file. Null when the
// URL is not "http://host:port".
std::unique_ptr<RoomBackend> ConnectToRoomServer(std::string_view url);

// A connector that ignores the master-server address and connects to the room server at url.
RoomBackendConnector RoomServerConnector(std::string url);

}  // namespace engine::realtime
