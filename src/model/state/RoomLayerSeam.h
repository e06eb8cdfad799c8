#pragma once

#include <functional>
#include <optional>
#include <string>

// What the client state and the game-server client ask of the battle room layer before that layer
// exists. The room layer sets them in the World (world.Slot<RoomLayerSeam>().LeaveRoom = ...).
struct RoomLayerSeam {
    // Leaves the battle room (the app went to the background in a player-versus-player battle);
    // unset, leaving is skipped.
    std::function<void()> LeaveRoom;
    // The name of the battle room the client is in, or nullopt when it is in none; unset reads as
    // "in no room" (the server's room event then starts no battle).
    std::function<std::optional<std::string>()> CurrentRoomName;
};
