#pragma once

#include "platform/realtime/RoomBackend.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::realtime {

// A room service inside the process, which several Worlds join through their own connections:
// battle tests run the master client and the other clients side by side on it. It answers one
// master-server address. Safe to use from several threads.
class InProcessRoomService : public std::enable_shared_from_this<InProcessRoomService> {
public:
    static std::shared_ptr<InProcessRoomService> Make(std::string address);

    const std::string& Address() const { return address_; }
    // A connection for `address`; null when it is not this service's address.
    std::unique_ptr<RoomBackend> Connect(std::string_view address);
    // A connector for the room layer that connects to this service.
    RoomBackendConnector Connector();

    // Cuts a connection off as a failing network would: its participant leaves its room and the
    // connection reports Disconnected. False when `connection` is not a live connection of this service.
    bool CutOff(const RoomBackend& connection);

    // What the service holds, for tests.
    std::vector<std::string> RoomNames() const;
    // Participants of a room, -1 when there is no such room.
    int PlayerCount(std::string_view room) const;
    std::size_t KeptEntryCount(std::string_view room) const;

private:
    class Connection;
    struct Link;
    struct Room;

    explicit InProcessRoomService(std::string address);

    Room* FindRoom(std::string_view name);
    const Room* FindRoom(std::string_view name) const;
    bool Joinable(const Room& room) const;
    // Adds the link to the room and reports JoinedRoom to it.
    void Enter(Room& room, const std::shared_ptr<Link>& link, const RoomBytes& joinData, bool created,
               const RoomBytes* initialData);
    // Removes the link's participant from its room (and the room once empty).
    void Exit(Link& link);
    void Append(Room& room, RoomEntry entry, bool keep, const Link* skip);
    Room& NewRoom(const RoomCreation& creation);

    // Requests of a connection, under the lock.
    void Create(const std::shared_ptr<Link>& link, const RoomCreation& creation, const RoomBytes& joinData);
    void Join(const std::shared_ptr<Link>& link, const std::string& name, const RoomBytes& joinData);
    void JoinRandom(const std::shared_ptr<Link>& link, const RoomProperties& expected, int expectedMax,
                    const RoomBytes& joinData);
    void JoinOrCreate(const std::shared_ptr<Link>& link, const RoomCreation& creation, const RoomBytes& joinData);
    void Drop(const std::shared_ptr<Link>& link, std::string reason);

    std::string address_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Room>> rooms_;  // in creation order: random joins take the oldest match
    std::vector<std::weak_ptr<Link>> links_;
    int nextRoomNumber_ = 1;
};

// The offline backend: one local participant in a room of its own, which every kind of join
// creates. It is connected from the start.
std::unique_ptr<RoomBackend> MakeOfflineRoomBackend();

}  // namespace engine::realtime
