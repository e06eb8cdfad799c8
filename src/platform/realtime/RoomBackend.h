#pragma once

#include "platform/realtime/RoomValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::realtime {

using RoomBytes = std::vector<std::uint8_t>;

// How a room shows in matchmaking.
struct RoomListing {
    bool Visible = true;
    bool Open = true;
    int MaxPlayers = 0;  // 0: no limit
    // The lobby-visible keys and their values, which random joins match on.
    RoomProperties LobbyValues;
};

// One entry of a room's order. Every participant receives the same entries in the same order.
struct RoomEntry {
    enum class Kind : std::uint8_t {
        Joined,  // Actor joined; Data is its join information
        Left,    // Actor left (or was cut off)
        Master,  // Actor is the master client from here on
        Data,    // a message from Actor
    };
    Kind EntryKind = Kind::Data;
    int Actor = 0;
    RoomBytes Data;
};

// What a backend reports to the room layer, in the order it happened.
struct RoomEvent {
    enum class Kind : std::uint8_t {
        ConnectedToMaster,
        JoinedLobby,
        // The client is in the room: Name, LocalActor, Listing, Created, and History, the entries a
        // participant must know (ending with the client's own Joined entry).
        JoinedRoom,
        CreateRoomFailed,
        JoinRoomFailed,
        JoinRandomFailed,
        LeftRoom,
        Entry,         // a live entry of the room's order
        Disconnected,  // Reason says why
    };
    Kind EventKind = Kind::Entry;
    std::string Name;
    int LocalActor = 0;
    bool Created = false;
    RoomListing Listing;
    std::vector<RoomEntry> History;
    RoomEntry Live;
    std::string Reason;
};

// A request for a new room.
struct RoomCreation {
    std::optional<std::string> Name;  // none: the backend names the room
    RoomListing Listing;
    RoomBytes InitialData;  // the creator's first message (the initial custom properties)
};

// One client's connection to a room service. A backend carries the room's ordered entries,
// matchmaking, joining and leaving and the choice of master; it neither reads messages nor checks
// them (the room layer above does both, the same for every backend). Every request answers with
// events from Poll, never from inside the call.
//
// The order: entries of a room reach every participant, the sender included, in the order the
// backend took them. The backend keeps every Joined, Left and Master entry and every Data entry
// sent with `keep`, and gives them to a joining client as its history. When the master leaves,
// the participant with the lowest actor number becomes master (a Master entry right after Left).
class RoomBackend {
public:
    virtual ~RoomBackend() = default;

    // Everything that happened for this client since the last call.
    virtual std::vector<RoomEvent> Poll() = 0;

    virtual void JoinLobby() = 0;
    virtual void CreateRoom(const RoomCreation& creation, const RoomBytes& joinData) = 0;
    virtual void JoinRoom(const std::string& name, const RoomBytes& joinData) = 0;
    // A visible, open, non-full room whose lobby values hold every expected value (and whose
    // maximum equals expectedMax unless that is 0).
    virtual void JoinRandomRoom(const RoomProperties& expected, int expectedMax, const RoomBytes& joinData) = 0;
    virtual void JoinOrCreateRoom(const RoomCreation& creation, const RoomBytes& joinData) = 0;
    virtual void LeaveRoom() = 0;
    // The current room's matchmaking state.
    virtual void UpdateListing(const RoomListing& listing) = 0;
    virtual void Send(RoomBytes message, bool keep) = 0;
    virtual void Disconnect() = 0;
};

// Makes a connection for a master-server address; null when the address is not one it serves.
// The connection reports ConnectedToMaster or Disconnected on its first polls.
using RoomBackendConnector = std::function<std::unique_ptr<RoomBackend>(std::string_view address)>;

}  // namespace engine::realtime
