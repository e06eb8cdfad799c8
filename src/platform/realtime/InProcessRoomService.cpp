#include "platform/realtime/InProcessRoomService.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace engine::realtime {

struct InProcessRoomService::Link {
    bool Connected = true;
    std::string RoomName;  // empty when in no room
    int Actor = 0;
    std::deque<RoomEvent> Inbox;
    const RoomBackend* Owner = nullptr;

    void Report(RoomEvent::Kind kind, std::string reason = {}) {
        RoomEvent event;
        event.EventKind = kind;
        event.Reason = std::move(reason);
        Inbox.push_back(std::move(event));
    }
};

struct InProcessRoomService::Room {
    std::string Name;
    RoomListing Listing;
    int NextActor = 1;
    int Master = 0;
    std::map<int, std::shared_ptr<Link>> Members;  // by actor number
    std::vector<RoomEntry> Kept;
};

class InProcessRoomService::Connection final : public RoomBackend {
public:
    Connection(std::shared_ptr<InProcessRoomService> service, std::shared_ptr<Link> link)
        : service_(std::move(service)), link_(std::move(link)) {
        link_->Owner = this;
    }
    ~Connection() override {
        std::lock_guard lock(service_->mutex_);
        link_->Owner = nullptr;
        if (link_->Connected) {
            service_->Exit(*link_);
            link_->Connected = false;
        }
    }

    std::vector<RoomEvent> Poll() override {
        std::lock_guard lock(service_->mutex_);
        std::vector<RoomEvent> out(std::make_move_iterator(link_->Inbox.begin()),
                                   std::make_move_iterator(link_->Inbox.end()));
        link_->Inbox.clear();
        return out;
    }
    void JoinLobby() override {
        std::lock_guard lock(service_->mutex_);
        if (link_->Connected && link_->RoomName.empty()) link_->Report(RoomEvent::Kind::JoinedLobby);
    }
    void CreateRoom(const RoomCreation& creation, const RoomBytes& joinData) override {
        std::lock_guard lock(service_->mutex_);
        if (link_->Connected) service_->Create(link_, creation, joinData);
    }
    void JoinRoom(const std::string& name, const RoomBytes& joinData) override {
        std::lock_guard lock(service_->mutex_);
        if (link_->Connected) service_->Join(link_, name, joinData);
    }
    void JoinRandomRoom(const RoomProperties& expected, int expectedMax, const RoomBytes& joinData) override {
        std::lock_guard lock(service_->mutex_);
        if (link_->Connected) service_->JoinRandom(link_, expected, expectedMax, joinData);
    }
    void JoinOrCreateRoom(const RoomCreation& creation, const RoomBytes& joinData) override {
        std::lock_guard lock(service_->mutex_);
        if (link_->Connected) service_->JoinOrCreate(link_, creation, joinData);
    }
    void LeaveRoom() override {
        std::lock_guard lock(service_->mutex_);
        if (!link_->Connected || link_->RoomName.empty()) return;
        service_->Exit(*link_);
        link_->Report(RoomEvent::Kind::LeftRoom);
        link_->Report(RoomEvent::Kind::ConnectedToMaster);
    }
    void UpdateListing(const RoomListing& listing) override {
        std::lock_guard lock(service_->mutex_);
        if (!link_->Connected) return;
        if (Room* room = service_->FindRoom(link_->RoomName)) room->Listing = listing;
    }
    void Send(RoomBytes message, bool keep) override {
        std::lock_guard lock(service_->mutex_);
        if (!link_->Connected) return;
        if (Room* room = service_->FindRoom(link_->RoomName)) {
            service_->Append(*room, {RoomEntry::Kind::Data, link_->Actor, std::move(message)}, keep, nullptr);
        }
    }
    void Disconnect() override {
        std::lock_guard lock(service_->mutex_);
        if (link_->Connected) service_->Drop(link_, "the client disconnected");
    }

private:
    std::shared_ptr<InProcessRoomService> service_;
    std::shared_ptr<Link> link_;
};

std::shared_ptr<InProcessRoomService> InProcessRoomService::Make(std::string address) {
    return std::shared_ptr<InProcessRoomService>(new InProcessRoomService(std::move(address)));
}

InProcessRoomService::InProcessRoomService(std::string address) : address_(std::move(address)) {}

std::unique_ptr<RoomBackend> InProcessRoomService::Connect(std::string_view address) {
    if (address != address_) return nullptr;
    auto link = std::make_shared<Link>();
    link->Report(RoomEvent::Kind::ConnectedToMaster);
    std::lock_guard lock(mutex_);
    std::erase_if(links_, [](const std::weak_ptr<Link>& l) { return l.expired(); });
    links_.push_back(link);
    return std::make_unique<Connection>(shared_from_this(), std::move(link));
}

RoomBackendConnector InProcessRoomService::Connector() {
    std::weak_ptr<InProcessRoomService> weak = weak_from_this();
    return [weak](std::string_view address) -> std::unique_ptr<RoomBackend> {
        auto service = weak.lock();
        return service ? service->Connect(address) : nullptr;
    };
}

bool InProcessRoomService::CutOff(const RoomBackend& connection) {
    std::lock_guard lock(mutex_);
    for (auto& weak : links_) {
        auto link = weak.lock();
        if (link && link->Owner == &connection && link->Connected) {
            Drop(link, "the connection was cut off");
            return true;
        }
    }
    return false;
}

std::vector<std::string> InProcessRoomService::RoomNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (auto& room : rooms_) names.push_back(room->Name);
    return names;
}

int InProcessRoomService::PlayerCount(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const Room* room = FindRoom(name);
    return room ? static_cast<int>(room->Members.size()) : -1;
}

std::size_t InProcessRoomService::KeptEntryCount(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const Room* room = FindRoom(name);
    return room ? room->Kept.size() : 0;
}

InProcessRoomService::Room* InProcessRoomService::FindRoom(std::string_view name) {
    if (name.empty()) return nullptr;
    for (auto& room : rooms_) {
        if (room->Name == name) return room.get();
    }
    return nullptr;
}

const InProcessRoomService::Room* InProcessRoomService::FindRoom(std::string_view name) const {
    return const_cast<InProcessRoomService*>(this)->FindRoom(name);
}

bool InProcessRoomService::Joinable(const Room& room) const {
    if (!room.Listing.Open) return false;
    return room.Listing.MaxPlayers <= 0 || static_cast<int>(room.Members.size()) < room.Listing.MaxPlayers;
}

void InProcessRoomService::Append(Room& room, RoomEntry entry, bool keep, const Link* skip) {
    for (auto& [actor, member] : room.Members) {
        if (member.get() == skip) continue;
        RoomEvent event;
        event.EventKind = RoomEvent::Kind::Entry;
        event.Live = entry;
        member->Inbox.push_back(std::move(event));
    }
    if (keep || entry.EntryKind != RoomEntry::Kind::Data) room.Kept.push_back(std::move(entry));
}

InProcessRoomService::Room& InProcessRoomService::NewRoom(const RoomCreation& creation) {
    auto room = std::make_unique<Room>();
    if (creation.Name && !creation.Name->empty()) {
        room->Name = *creation.Name;
    } else {
        do {
            room->Name = fmt::format("room-{}", nextRoomNumber_++);
        } while (FindRoom(room->Name) != nullptr);
    }
    room->Listing = creation.Listing;
    rooms_.push_back(std::move(room));
    return *rooms_.back();
}

void InProcessRoomService::Enter(Room& room, const std::shared_ptr<Link>& link, const RoomBytes& joinData,
                                 bool created, const RoomBytes* initialData) {
    int actor = room.NextActor++;
    room.Members[actor] = link;
    link->RoomName = room.Name;
    link->Actor = actor;
    Append(room, {RoomEntry::Kind::Joined, actor, joinData}, true, link.get());
    if (room.Master == 0) {
        room.Master = actor;
        Append(room, {RoomEntry::Kind::Master, actor, {}}, true, link.get());
    }
    if (initialData != nullptr && !initialData->empty()) {
        Append(room, {RoomEntry::Kind::Data, actor, *initialData}, true, link.get());
    }
    RoomEvent joined;
    joined.EventKind = RoomEvent::Kind::JoinedRoom;
    joined.Name = room.Name;
    joined.LocalActor = actor;
    joined.Created = created;
    joined.Listing = room.Listing;
    joined.History = room.Kept;
    link->Inbox.push_back(std::move(joined));
}

void InProcessRoomService::Exit(Link& link) {
    Room* room = FindRoom(link.RoomName);
    link.RoomName.clear();
    if (room == nullptr) return;
    int actor = link.Actor;
    room->Members.erase(actor);
    link.Actor = 0;
    if (room->Members.empty()) {
        std::erase_if(rooms_, [room](const std::unique_ptr<Room>& r) { return r.get() == room; });
        return;
    }
    Append(*room, {RoomEntry::Kind::Left, actor, {}}, true, nullptr);
    if (room->Master == actor) {
        room->Master = room->Members.begin()->first;
        Append(*room, {RoomEntry::Kind::Master, room->Master, {}}, true, nullptr);
    }
}

void InProcessRoomService::Create(const std::shared_ptr<Link>& link, const RoomCreation& creation,
                                  const RoomBytes& joinData) {
    if (!link->RoomName.empty()) return link->Report(RoomEvent::Kind::CreateRoomFailed, "already in a room");
    if (creation.Name && FindRoom(*creation.Name) != nullptr) {
        return link->Report(RoomEvent::Kind::CreateRoomFailed, fmt::format("a room '{}' exists", *creation.Name));
    }
    Enter(NewRoom(creation), link, joinData, true, &creation.InitialData);
}

void InProcessRoomService::Join(const std::shared_ptr<Link>& link, const std::string& name, const RoomBytes& joinData) {
    if (!link->RoomName.empty()) return link->Report(RoomEvent::Kind::JoinRoomFailed, "already in a room");
    Room* room = FindRoom(name);
    if (room == nullptr) return link->Report(RoomEvent::Kind::JoinRoomFailed, fmt::format("no room '{}'", name));
    if (!Joinable(*room)) {
        return link->Report(RoomEvent::Kind::JoinRoomFailed, fmt::format("room '{}' is closed or full", name));
    }
    Enter(*room, link, joinData, false, nullptr);
}

void InProcessRoomService::JoinRandom(const std::shared_ptr<Link>& link, const RoomProperties& expected,
                                      int expectedMax, const RoomBytes& joinData) {
    if (!link->RoomName.empty()) return link->Report(RoomEvent::Kind::JoinRandomFailed, "already in a room");
    for (auto& room : rooms_) {
        if (!room->Listing.Visible || !Joinable(*room)) continue;
        if (expectedMax > 0 && room->Listing.MaxPlayers != expectedMax) continue;
        bool matches = std::all_of(expected.begin(), expected.end(), [&](const auto& wanted) {
            auto it = room->Listing.LobbyValues.find(wanted.first);
            return it != room->Listing.LobbyValues.end() && it->second == wanted.second;
        });
        if (matches) return Enter(*room, link, joinData, false, nullptr);
    }
    link->Report(RoomEvent::Kind::JoinRandomFailed, "no open room matches");
}

void InProcessRoomService::JoinOrCreate(const std::shared_ptr<Link>& link, const RoomCreation& creation,
                                        const RoomBytes& joinData) {
    if (!link->RoomName.empty()) return link->Report(RoomEvent::Kind::JoinRoomFailed, "already in a room");
    Room* room = creation.Name ? FindRoom(*creation.Name) : nullptr;
    if (room == nullptr) return Enter(NewRoom(creation), link, joinData, true, &creation.InitialData);
    if (!Joinable(*room)) {
        return link->Report(RoomEvent::Kind::JoinRoomFailed, fmt::format("room '{}' is closed or full", room->Name));
    }
    Enter(*room, link, joinData, false, nullptr);
}

void InProcessRoomService::Drop(const std::shared_ptr<Link>& link, std::string reason) {
    Exit(*link);
    link->Connected = false;
    link->Inbox.clear();
    link->Report(RoomEvent::Kind::Disconnected, std::move(reason));
}

namespace {

// Offline: a service of its own, where every join is "join or create" for one participant.
class OfflineRoomBackend final : public RoomBackend {
public:
    OfflineRoomBackend()
        : service_(InProcessRoomService::Make("offline")), connection_(service_->Connect("offline")) {}

    std::vector<RoomEvent> Poll() override { return connection_->Poll(); }
    void JoinLobby() override { connection_->JoinLobby(); }
    void CreateRoom(const RoomCreation& creation, const RoomBytes& joinData) override {
        connection_->CreateRoom(Alone(creation), joinData);
    }
    void JoinRoom(const std::string& name, const RoomBytes& joinData) override {
        RoomCreation creation;
        creation.Name = name;
        connection_->JoinOrCreateRoom(Alone(creation), joinData);
    }
    void JoinRandomRoom(const RoomProperties&, int, const RoomBytes& joinData) override {
        connection_->JoinOrCreateRoom(Alone({}), joinData);
    }
    void JoinOrCreateRoom(const RoomCreation& creation, const RoomBytes& joinData) override {
        connection_->JoinOrCreateRoom(Alone(creation), joinData);
    }
    void LeaveRoom() override { connection_->LeaveRoom(); }
    void UpdateListing(const RoomListing& listing) override { connection_->UpdateListing(listing); }
    void Send(RoomBytes message, bool keep) override { connection_->Send(std::move(message), keep); }
    void Disconnect() override { connection_->Disconnect(); }

private:
    static RoomCreation Alone(RoomCreation creation) {
        creation.Listing.MaxPlayers = 1;
        return creation;
    }

    std::shared_ptr<InProcessRoomService> service_;
    std::unique_ptr<RoomBackend> connection_;
};

}  // namespace

std::unique_ptr<RoomBackend> MakeOfflineRoomBackend() { return std::make_unique<OfflineRoomBackend>(); }

}  // namespace engine::realtime
