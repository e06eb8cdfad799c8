#pragma once

#include <functional>

// What the client state asks of the battle room layer before that layer exists: leaving the room
// when the app goes to the background in a player-versus-player battle. The room layer sets it in
// the World (world.Slot<RoomLayerSeam>().LeaveRoom = ...); unset, leaving is skipped.
struct RoomLayerSeam {
    std::function<void()> LeaveRoom;
};
