#pragma once

#include "platform/core/Handle.h"
#include "platform/realtime/RoomBackend.h"
#include "platform/realtime/RoomMessages.h"
#include "platform/realtime/RoomValue.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class Entity;
class World;

namespace setting {
// State streams per second (the room layer's send rate); 10 when not set.
inline constexpr std::string_view RoomSendRate = "RoomSendRate";
}  // namespace setting
}  // namespace engine

namespace engine::realtime {

class RoomView;

// The room layer's notifications: methods by these names, without arguments, on the components of
// every active object (those kept across scene loads too). RoomClient::CurrentMessage() names the
// participant concerned while one runs.
namespace room_notification {
inline constexpr std::string_view ConnectedToMaster = "OnConnectedToMaster";
inline constexpr std::string_view JoinedLobby = "OnJoinedLobby";
inline constexpr std::string_view CreatedRoom = "OnCreatedRoom";
inline constexpr std::string_view JoinedRoom = "OnJoinedRoom";
inline constexpr std::string_view CreateRoomFailed = "OnCreateRoomFailed";
inline constexpr std::string_view RandomJoinFailed = "OnRandomJoinFailed";
inline constexpr std::string_view JoinRoomFailed = "OnJoinRoomFailed";
inline constexpr std::string_view LeftRoom = "OnLeftRoom";
inline constexpr std::string_view PlayerEnteredRoom = "OnPlayerEnteredRoom";
inline constexpr std::string_view PlayerLeftRoom = "OnPlayerLeftRoom";
inline constexpr std::string_view MasterClientSwitched = "OnMasterClientSwitched";
inline constexpr std::string_view Disconnected = "OnDisconnected";
// On the components of a networked object, on every client, once it is created there (after it
// woke; its view already carries the instantiation data).
inline constexpr std::string_view Instantiated = "OnRoomInstantiate";
}  // namespace room_notification

// Instantiated views take identities from their creator's range: actor * kViewIdRange + n. Scene
// views take fixed identities below kViewIdRange, set by the scene's builder.
inline constexpr std::int32_t kViewIdRange = 1'000'000;

// A participant of the room, as known at one point of the room's order.
struct RoomPlayer {
    int ActorNumber = 0;
    std::string NickName;
    RoomProperties Properties;
    bool IsLocal = false;
    bool IsMasterClient = false;
    bool InRoom = false;  // false once it has left
};

// What a delivered call, creation, stream or notification came with.
struct RoomMessageInfo {
    RoomPlayer Sender;
    std::int32_t ViewId = 0;  // 0 for notifications
};

struct RoomOptions {
    bool IsVisible = true;
    bool IsOpen = true;
    int MaxPlayers = 0;  // 0: no limit
    RoomProperties CustomProperties;
    std::vector<std::string> LobbyProperties;  // keys of CustomProperties that random joins match on
};

// What a remote call must carry and who may send it. A call with a rule is dropped (and logged)
// when its target, its argument kinds or its sender do not fit.
struct RemoteCallRule {
    enum class Senders : std::uint8_t { Anyone, MasterClient };
    std::string Method;
    RpcTarget Target = RpcTarget::All;
    std::vector<RoomValueKind> Args;
    Senders From = Senders::Anyone;
};

// A component whose state a view streams: the owner writes, every other client reads, at the send rate.
class RoomObserved {
public:
    virtual ~RoomObserved() = default;
    virtual void OnRoomSerialize(class RoomStream& stream, const RoomMessageInfo& info) = 0;
};

class RoomStream {
public:
    bool IsWriting() const { return writing_; }
    bool IsReading() const { return !writing_; }
    void Send(RoomValue value) { values_.push_back(std::move(value)); }
    // The next value when it is a T; nullopt (and the stream marked failed) when it is not or none is left.
    template <typename T>
    std::optional<T> Receive() {
        if (next_ >= values_.size()) return Fail<T>();
        const T* v = std::get_if<T>(&values_[next_]);
        if (v == nullptr) return Fail<T>();
        ++next_;
        return *v;
    }
    std::size_t Remaining() const { return values_.size() - next_; }
    bool Failed() const { return failed_; }

private:
    friend class RoomClient;
    template <typename T>
    std::optional<T> Fail() {
        failed_ = true;
        return std::nullopt;
    }
    bool writing_ = true;
    RoomValues values_;
    std::size_t next_ = 0;
    bool failed_ = false;
};

// The room layer of one World: the connection to the master server, matchmaking, the room, its
// participants and properties, remote calls, networked objects and state streams. Everything a
// client sends goes through the backend into the room's one order and comes back to every client,
// the sender included, on that client's pump (a hook on the frame's room-pump slot): never inside the
// call that sent it.
class RoomClient {
public:
    // The World's room layer, made on first use.
    static RoomClient& Of(World& world);

    explicit RoomClient(World& world);
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    // How online connections are made (the in-process service, a room server).
    void SetConnector(RoomBackendConnector connector) { connector_ = std::move(connector); }

    // ---- connection ----
    // Connects to the master server of the setting RoomMasterServerAddress; leaves offline mode first.
    bool ConnectToMaster();
    // Connects to the master server at "host:port" with an application id and version (kept for
    // what the server asks of a client; empty is allowed); leaves offline mode first.
    bool ConnectToMaster(std::string address, std::string appId, std::string appVersion);
    const std::string& AppId() const { return appId_; }
    const std::string& AppVersion() const { return appVersion_; }
    // The address of the last connection asked for.
    const std::string& MasterAddress() const { return masterAddress_; }
    void Disconnect();
    bool IsConnected() const { return backend_ != nullptr; }
    bool IsConnectedAndReady() const { return backend_ != nullptr && ready_; }
    void JoinLobby();
    bool InLobby() const { return inLobby_; }
    // Offline: one local participant, always the master and owner of everything. Switching drops
    // the connection and room of the other mode without notifications.
    void SetOfflineMode(bool offline);
    bool OfflineMode() const { return offline_; }

    // ---- matchmaking (each answers with notifications) ----
    bool CreateRoom(std::optional<std::string> name, const RoomOptions& options);
    bool JoinRoom(const std::string& name);
    bool JoinRandomRoom(const RoomProperties& expected, int expectedMaxPlayers);
    bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options);
    bool LeaveRoom();
    bool InRoom() const { return room_ != nullptr; }

    // ---- the room ----
    // Empty in no room.
    const std::string& RoomName() const;
    std::optional<std::string> CurrentRoomName() const;
    const RoomProperties& RoomCustomProperties() const;
    int PlayerCount() const;
    int MaxPlayers() const;
    bool IsOpen() const;
    bool IsVisible() const;
    void SetRoomProperties(const RoomProperties& changes);
    void SetOpen(bool open);
    void SetVisible(bool visible);
    // In actor order.
    std::vector<RoomPlayer> Players() const;
    std::optional<RoomPlayer> FindPlayer(int actorNumber) const;
    // Master-client test: always true offline.
    bool IsMasterClient() const;
    int MasterActor() const;
    int LocalActor() const;

    // ---- the local participant ----
    const std::string& NickName() const { return nickName_; }
    void SetNickName(std::string nickName);
    const RoomProperties& LocalProperties() const { return localProperties_; }
    void SetLocalProperties(const RoomProperties& changes);

    // ---- remote calls ----
    bool Rpc(std::int32_t viewId, std::string method, RpcTarget target, RoomValues args = {});
    // Rules for calls by method name; a later rule for a name replaces the earlier one.
    void AddCallRules(std::span<const RemoteCallRule> rules);
    const RemoteCallRule* FindCallRule(std::string_view method) const;
    // The message being delivered; null outside a delivery.
    const RoomMessageInfo* CurrentMessage() const { return current_; }

    // ---- networked objects ----
    // The template cache: a key, a prototype object; the first registration of a key wins. Creation
    // looks here before the resource templates.
    bool RegisterTemplate(std::string key, Entity& prototype);
    bool HasTemplate(std::string_view path) const;
    // Creates the object on every client of the room; returns its view id (0 when refused, logged).
    // The object exists here, as everywhere, once the creation comes back on the pump.
    std::int32_t Instantiate(std::string_view path, const glm::vec3& position, const glm::quat& rotation,
                             std::uint8_t group = 0, RoomValues data = {});
    // The same as a room object, which belongs to whoever is master; only the master creates them.
    std::int32_t InstantiateRoomObject(std::string_view path, const glm::vec3& position, const glm::quat& rotation,
                                       std::uint8_t group = 0, RoomValues data = {});
    // Destroys a networked object on every client; only its owner may.
    bool Destroy(std::int32_t viewId);
    RoomView* FindView(std::int32_t viewId) const;
    // The owner's actor number (0 when the view is unknown or there is no room).
    int OwnerOf(std::int32_t viewId) const;
    bool IsMine(std::int32_t viewId) const;

    // ---- the frame ----
    void Pump();

private:
    friend class RoomView;
    struct ViewRecord {
        int Creator = 0;
        bool RoomObject = false;
        bool Destroyed = false;
    };
    struct RoomState;
    struct Action {
        enum class Kind : std::uint8_t { Notify, Create, Call, Destroy, Stream };
        Kind ActionKind = Kind::Notify;
        std::string_view Notification;
        RoomMessageInfo Info;
        RoomMessage Message;
    };
    struct Pending {
        enum class Kind : std::uint8_t { Event, Entry, Action };
        Kind PendingKind = Kind::Event;
        RoomEvent Event;       // Event and Entry (Event.Live)
        std::optional<RoomMessage> Decoded;  // an Entry's message, when it decoded
        std::string DecodeError;
        Action Prepared;       // Action
        bool HoldsForLoad = false;
    };

    void Register(RoomView& view);
    void Unregister(RoomView& view);

    bool Ready(std::string_view what) const;
    bool InRoomFor(std::string_view what) const;
    void Drop();
    void SwitchBackend(std::unique_ptr<RoomBackend> backend);
    RoomBytes JoinData() const;
    RoomCreation CreationOf(std::optional<std::string> name, const RoomOptions& options) const;
    void SendMessage(const RoomMessage& message, bool keep);
    std::int32_t Create(std::string_view path, const glm::vec3& position, const glm::quat& rotation,
                        std::uint8_t group, RoomValues data, bool roomObject);
    Entity* FindTemplate(std::string_view path) const;

    void Enqueue(RoomEvent event);
    void Process(Pending& item);
    void ProcessEvent(RoomEvent& event);
    void EnterRoom(RoomEvent& event);
    void LeaveRoomState();
    // Folds one entry into the room's state; the effect to apply here, if any.
    std::optional<Action> Fold(const RoomEntry& entry, const std::optional<RoomMessage>& decoded,
                               const std::string& decodeError, bool history);
    std::optional<Action> FoldMessage(const RoomPlayer& sender, const RoomMessage& message, bool history);
    void Apply(Action& action);
    void Notify(std::string_view method, const RoomMessageInfo& info);
    void ApplyCreation(const CreationMessage& creation, const RoomMessageInfo& info);
    void ApplyCall(const RemoteCallMessage& call, const RoomMessageInfo& info);
    void ApplyStream(const StreamMessage& stream, const RoomMessageInfo& info);
    void SendStreams();
    RoomPlayer PlayerInfo(int actor) const;
    int OwnerIn(const RoomState& state, std::int32_t viewId) const;

    World* world_;
    RoomBackendConnector connector_;
    std::string masterAddress_, appId_, appVersion_;
    std::unique_ptr<RoomBackend> backend_;
    bool offline_ = false;
    bool ready_ = false;
    bool inLobby_ = false;
    std::unique_ptr<RoomState> room_;
    std::deque<Pending> queue_;
    std::string nickName_;
    RoomProperties localProperties_;
    std::map<std::string, RemoteCallRule, std::less<>> rules_;
    std::map<std::string, Handle<Entity>, std::less<>> templateCache_;
    std::map<std::int32_t, Handle<RoomView>> views_;
    const RoomMessageInfo* current_ = nullptr;
    double lastStreamSend_ = -1.0;
    int hookId_ = 0;
};

}  // namespace engine::realtime
