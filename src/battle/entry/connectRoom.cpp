/*
 * Asks the room client once, at start, for a fixed room limited to two.
 */
#include "battle/entry/connectRoom.h"

#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"

void connectRoom::Start() {
    engine::realtime::RoomOptions options;
    options.MaxPlayers = 2;
    engine::realtime::RoomClient::Of(GetWorld()).JoinOrCreateRoom(std::string(kRoomName), options);
}
