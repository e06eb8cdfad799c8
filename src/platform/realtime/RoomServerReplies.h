#pragma once

// What the room server sends a connection, read as RoomServerBackend reads it (ROOM_SERVER.md):
// the matchmaking call's JSON answer, Colyseus' error frame and the msgpack inside room data.
// Every reader takes bytes from the network and fails cleanly on anything else.

#include "platform/realtime/RoomBackend.h"
#include "platform/realtime/RoomServerBackend.h"

#include <msgpack.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine::realtime::room_server {

// The seat a matchmaking call gave: the room's WebSocket is at Host:Port.
struct Seat {
    std::string SessionId;
    std::string RoomId;
    std::string ProcessId;
    std::string Host;
    int Port = 0;
};

// The answer of a matchmaking call made to `asked`. Nullopt with *error set when the server refused
// or answered something else; with quietNotFound, a room that is not there leaves *error empty.
std::optional<Seat> ReadMatchmakeAnswer(std::string_view body, const RoomServerAddress& asked, bool quietNotFound,
                                        std::string* error);

// The text of an error frame (its first byte the frame code), or a fallback when it cannot be read.
std::string ReadErrorText(std::string_view frame);

// One msgpack value filling exactly these bytes, its counts bounded by the bytes that carry it.
std::optional<msgpack::object_handle> Unpack(std::string_view bytes);

// One [kind, actor, bytes] entry of the room's order.
std::optional<RoomEntry> EntryOf(const msgpack::object& o);

// The joined message [name, actor, created, visible, open, maxPlayers, lobby, history] as the
// JoinedRoom event; nullopt with *what saying what was wrong.
std::optional<RoomEvent> JoinedOf(const msgpack::object& o, std::string* what);

}  // namespace engine::realtime::room_server
