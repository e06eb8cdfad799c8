/*
 * Links a World to a room service: requests leave through the current backend, and a frame hook
 * polls it, queues what came back and works the queue off in order. Players, properties and view
 * ownership follow the entries as the room's order returns them, the client's own included; Fold
 * updates that shared record and yields at most one local effect, which Apply carries out on
 * entities and components. On joining, the history runs through the same Fold, and its surviving
 * effects go to the front of the queue. Two tables share the view ids: views_ has the objects
 * present here, the room state's Views has who created an id and whether it is gone.
 */
#include "platform/realtime/RoomClient.h"

#include "platform/core/World.h"
#include "platform/realtime/InProcessRoomService.h"
#include "platform/realtime/RoomPolicy.h"
#include "platform/realtime/RoomServerBackend.h"
#include "platform/realtime/RoomView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <variant>

namespace engine::realtime {

namespace {

// The World's slot for this layer. The client inside is made on the first RoomClient::Of, because
// its constructor needs the World.
struct RoomClientSlot {
    std::unique_ptr<RoomClient> Client;
};

// Streams per second while the setting gives no usable rate: 10 means one round every 0.1 s.
constexpr float kDefaultSendRate = 10.0f;
constexpr std::size_t kMaxTemplateNameLength = 256;
// Actor numbers whose view ranges fit a 32-bit identity.
constexpr int kMaxActorForViews = std::numeric_limits<std::int32_t>::max() / kViewIdRange - 1;

// These two give the getters that return references something to refer to while there is no room.
const std::string kNoName;
const RoomProperties kNoProperties;

// A template is named by a cache key or a resource path ("Heroes/p1_hero12"): relative, with
// plain parts, never a file path that could reach outside the templates.
bool IsTemplateName(std::string_view path) {
    if (path.empty() || path.size() > kMaxTemplateNameLength) return false;
    if (path.front() == '/' || path.back() == '/') return false;
    for (char c : path) {
        // The cast matters where char is signed: without it the bytes of UTF-8 text above 0x7F
        // would be negative and count as control characters.
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    std::size_t start = 0;
    // Walks the parts between slashes. "Heroes/p1_hero12" has 16 characters and the parts 0 to 6
    // and 7 to 16; start then becomes 17 and the loop ends. "a//b" fails on its empty part,
    // "a/../b" on its "..".
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Ids below the range belong to views placed in scenes. Ids that Create hands out start above it,
// since they are actor * range + count with actors from 1 on; 0 means no identity.
bool IsSceneViewId(std::int32_t id) { return id > 0 && id < kViewIdRange; }

// Where int is another type than the room's 32-bit integer the build stops here, so a call from
// the network passes the same argument type as a local call by name.
static_assert(std::is_same_v<std::int32_t, int>, "room ints are the ints of calls by name");

// A call's values as the arguments of a call by name: every kind the room carries is a kind a
// call by name takes, so nothing is lost; the method's parameters decide whether they fit.
CallArgs ToCallArgs(const RoomValues& values) {
    CallArgs args;
    args.reserve(values.size());
    for (const RoomValue& value : values) {
        // The explicit return type makes each alternative convert to CallArg, as std::visit needs
        // one result type for all of them. Order is kept, so the nth room value is the nth
        // argument.
        args.push_back(std::visit([](const auto& v) -> CallArg { return v; }, value));
    }
    return args;
}

}  // namespace

// Exists only while the client is in a room: EnterRoom makes it, LeaveRoomState drops it, and a
// null room_ is how the other methods know there is no room.
struct RoomClient::RoomState {
    std::string Name;
    int LocalActor = 0;
    // Stays 0 until a Master entry is folded, normally out of the history.
    int Master = 0;
    RoomListing Listing;      // as the room's order has it
    RoomListing ListingSent;  // as this client last told the backend
    RoomProperties Properties;
    std::map<int, RoomPlayer> Players;  // present, by actor number
    std::map<int, RoomPlayer> Known;    // everyone seen, for the senders of messages who have left
    // Records outlive their objects: a destroyed view keeps its entry, marked Destroyed, so its id
    // can't be taken again and late messages for it are dropped.
    std::unordered_map<std::int32_t, ViewRecord> Views;  // looked up per view and frame, never walked
    // Identities handed out during this stay. It only grows, so destroying an object does not give
    // its id back.
    std::int32_t NextView = 0;
    float SendRate = kDefaultSendRate;
};

// One client per World, made on first use. Before that call the World has no pump hook and nothing
// of this layer runs.
RoomClient& RoomClient::Of(World& world) {
    auto& slot = world.Slot<RoomClientSlot>();
    if (!slot.Client) slot.Client = std::make_unique<RoomClient>(world);
    return *slot.Client;
}

RoomClient::RoomClient(World& world) : world_(&world) {
    // The hook captures this, so the client must stay at one address while the World runs its
    // hooks; the slot's unique_ptr keeps it there.
    hookId_ = world.AddFrameHook(FrameSlot::RoomPump, "room pump", [this] { Pump(); });
}

// The World's frame hooks are gone by the time its slots go, so the hook is not removed here.
RoomClient::~RoomClient() = default;

// ---- connection ----

bool RoomClient::ConnectToMaster() {
    // The room server's URL can stand in for the address, because the overload below connects to
    // that URL whenever it is set and hands the address only to the connector.
    std::string address = world_->GetSettings().Get(setting::RoomMasterServerAddress);
    if (address.empty()) address = world_->GetSettings().Get(setting::RoomServerUrl);
    if (address.empty()) {
        // Offline mode ends even when there is nothing to connect to, as it does in the overload,
        // so a failed connect leaves no offline room running.
        if (offline_) SetOfflineMode(false);
        world_->GetLog().Error("room layer: setting {} is not set; not connected", setting::RoomMasterServerAddress);
        return false;
    }
    // The overload takes its strings by value, so it moves copies into appId_ and appVersion_, not
    // the members into themselves.
    return ConnectToMaster(std::move(address), appId_, appVersion_);
}

bool RoomClient::ConnectToMaster(std::string address, std::string appId, std::string appVersion) {
    // Must come before the test of backend_: offline mode has a backend too, and leaving it drops
    // that backend. The other way round, connecting out of offline mode would be refused as
    // already connected.
    if (offline_) SetOfflineMode(false);
    if (backend_) {
        world_->GetLog().Warning("room layer: already connected; connect again after a disconnect");
        return false;
    }
    // Stored before the connection is tried, so these values stay even when the attempt below
    // fails.
    masterAddress_ = address;
    appId_ = std::move(appId);
    appVersion_ = std::move(appVersion);
    std::unique_ptr<RoomBackend> backend;
    // A set URL wins over the connector. When it is malformed the connect fails right here; the
    // connector is not tried instead.
    if (std::string url = world_->GetSettings().Get(setting::RoomServerUrl); !url.empty()) {
        backend = ConnectToRoomServer(url);
        if (!backend) {
            world_->GetLog().Error("room layer: setting {} '{}' is not an http://host:port address; not connected",
                                   setting::RoomServerUrl, url);
            return false;
        }
    } else if (connector_) {
        backend = connector_(address);
    }
    // Reached with null both when no connector is set and when the connector does not serve this
    // address.
    if (!backend) {
        world_->GetLog().Error("room layer: no room service answers at '{}'; not connected", address);
        return false;
    }
    SwitchBackend(std::move(backend));
    // True means the attempt has begun. Matchmaking requests are still refused until the
    // ConnectedToMaster event has been pumped.
    return true;
}

void RoomClient::Disconnect() {
    // Only asks. The room, its objects and the backend stay until the Disconnected event comes
    // through the queue and ProcessEvent clears them.
    if (backend_) backend_->Disconnect();
}

void RoomClient::JoinLobby() {
    if (Ready("joining the lobby")) backend_->JoinLobby();
}

void RoomClient::SetOfflineMode(bool offline) {
    // Setting the current mode again must do nothing, since a switch drops the connection and the
    // room.
    if (offline == offline_) return;
    Drop();
    offline_ = offline;
    // The offline backend is polled like the others, so here too requests wait for its
    // ConnectedToMaster event.
    if (offline) backend_ = MakeOfflineRoomBackend();
}

// Ends room and connection at once and without a notification, unlike the LeftRoom and
// Disconnected events. Clearing the queue keeps events of the old backend from being applied to
// the next one. offline_ is left to the caller.
void RoomClient::Drop() {
    LeaveRoomState();
    backend_.reset();
    queue_.clear();
    ready_ = false;
    inLobby_ = false;
}

void RoomClient::SwitchBackend(std::unique_ptr<RoomBackend> backend) {
    Drop();
    backend_ = std::move(backend);
}

// Guards the matchmaking requests. Each of them clears ready_ once sent, so a second request is
// refused while the first is unanswered.
bool RoomClient::Ready(std::string_view what) const {
    if (room_) {
        world_->GetLog().Warning("room layer: {} refused: already in room '{}'", what, room_->Name);
        return false;
    }
    if (!backend_ || !ready_) {
        world_->GetLog().Warning("room layer: {} refused: not ready on the master server", what);
        return false;
    }
    return true;
}

// SendMessage uses backend_ without a test, so whoever sends a room message must pass this check
// or make the same one.
bool RoomClient::InRoomFor(std::string_view what) const {
    if (room_ && backend_) return true;
    world_->GetLog().Warning("room layer: {} refused: not in a room", what);
    return false;
}

// ---- matchmaking ----

RoomBytes RoomClient::JoinData() const { return EncodeJoinInfo({nickName_, localProperties_}); }

RoomCreation RoomClient::CreationOf(std::optional<std::string> name, const RoomOptions& options) const {
    RoomCreation creation;
    creation.Name = std::move(name);
    creation.Listing.Visible = options.IsVisible;
    creation.Listing.Open = options.IsOpen;
    // A negative limit becomes 0, which means no limit.
    creation.Listing.MaxPlayers = std::max(0, options.MaxPlayers);
    // A lobby key without a custom property is skipped: with the keys "map" and "mode" and only
    // "map" = 3 among the properties, the lobby sees just "map" = 3.
    for (auto& key : options.LobbyProperties) {
        if (auto it = options.CustomProperties.find(key); it != options.CustomProperties.end()) {
            creation.Listing.LobbyValues.insert_or_assign(key, it->second);
        }
    }
    if (!options.CustomProperties.empty()) {
        // Open and Visible stay unset in this first message, because the listing already carries
        // them. With no custom properties there is no first message at all.
        creation.InitialData = EncodeRoomMessage(RoomPropertiesChange{options.CustomProperties, {}, {}});
    }
    return creation;
}

bool RoomClient::CreateRoom(std::optional<std::string> name, const RoomOptions& options) {
    if (!Ready("creating a room")) return false;
    // An empty name counts as no name, so the backend picks one.
    if (name && name->empty()) name.reset();
    backend_->CreateRoom(CreationOf(std::move(name), options), JoinData());
    // A failure event sets it again. After a successful join it stays false, and the next request
    // has to wait for a new ConnectedToMaster event.
    ready_ = false;
    return true;
}

bool RoomClient::JoinRoom(const std::string& name) {
    if (!Ready("joining a room")) return false;
    backend_->JoinRoom(name, JoinData());
    ready_ = false;
    return true;
}

bool RoomClient::JoinRandomRoom(const RoomProperties& expected, int expectedMaxPlayers) {
    if (!Ready("joining a random room")) return false;
    // A negative maximum becomes 0, which matches rooms of every size.
    backend_->JoinRandomRoom(expected, std::max(0, expectedMaxPlayers), JoinData());
    ready_ = false;
    return true;
}

bool RoomClient::JoinOrCreateRoom(const std::string& name, const RoomOptions& options) {
    if (!Ready("joining or creating a room")) return false;
    backend_->JoinOrCreateRoom(CreationOf(name, options), JoinData());
    ready_ = false;
    return true;
}

bool RoomClient::LeaveRoom() {
    if (!InRoomFor("leaving the room")) return false;
    // The client stays in the room until the LeftRoom event is processed; messages sent in the
    // meantime still go to the backend.
    backend_->LeaveRoom();
    return true;
}

// ---- the room ----

const std::string& RoomClient::RoomName() const { return room_ ? room_->Name : kNoName; }

std::optional<std::string> RoomClient::CurrentRoomName() const {
    return room_ ? std::optional<std::string>(room_->Name) : std::nullopt;
}

const RoomProperties& RoomClient::RoomCustomProperties() const { return room_ ? room_->Properties : kNoProperties; }
// Counts those present now, the local client included.
int RoomClient::PlayerCount() const { return room_ ? static_cast<int>(room_->Players.size()) : 0; }
int RoomClient::MaxPlayers() const { return room_ ? room_->Listing.MaxPlayers : 0; }
// Read from the listing the room's order has built, so after SetOpen(false) this stays true until
// that message has come back.
bool RoomClient::IsOpen() const { return room_ && room_->Listing.Open; }
bool RoomClient::IsVisible() const { return room_ && room_->Listing.Visible; }

void RoomClient::SetRoomProperties(const RoomProperties& changes) {
    if (!InRoomFor("setting room properties")) return;
    RoomListing& listing = room_->ListingSent;
    bool lobbyChanged = false;
    for (auto& [key, value] : changes) {
        auto it = listing.LobbyValues.find(key);
        // Only keys the lobby already shows are updated; a new key does not become visible there.
        // With "map" = 1 in the listing, the changes "map" = 2 and "score" = 5 alter the listing's
        // "map" alone, while the message carries both.
        if (it == listing.LobbyValues.end()) continue;
        it->second = value;
        lobbyChanged = true;
    }
    // Kept, so clients that join later get the change in their history. This client's own
    // Properties change when the message comes back.
    SendMessage(RoomPropertiesChange{changes, {}, {}}, true);
    if (lobbyChanged) backend_->UpdateListing(listing);
}

void RoomClient::SetOpen(bool open) {
    if (!InRoomFor("opening or closing the room")) return;
    // Edited in ListingSent because Listing lags until the message returns. After SetOpen(false)
    // and SetVisible(false) in one frame the second update has both false; built from Listing it
    // would open the room again.
    room_->ListingSent.Open = open;
    SendMessage(RoomPropertiesChange{{}, open, {}}, true);
    backend_->UpdateListing(room_->ListingSent);
}

void RoomClient::SetVisible(bool visible) {
    if (!InRoomFor("showing or hiding the room")) return;
    room_->ListingSent.Visible = visible;
    SendMessage(RoomPropertiesChange{{}, {}, visible}, true);
    backend_->UpdateListing(room_->ListingSent);
}

std::vector<RoomPlayer> RoomClient::Players() const {
    std::vector<RoomPlayer> out;
    if (!room_) return out;
    // The map is ordered, so players come out by rising actor number. PlayerInfo adds the local
    // and master flags.
    for (auto& [actor, player] : room_->Players) out.push_back(PlayerInfo(actor));
    return out;
}

std::optional<RoomPlayer> RoomClient::FindPlayer(int actorNumber) const {
    if (!room_ || !room_->Players.contains(actorNumber)) return std::nullopt;
    return PlayerInfo(actorNumber);
}

// Looks first among those present, then among those seen before, and otherwise returns a record
// with only the number, so a message from someone who has left can still show a name.
RoomPlayer RoomClient::PlayerInfo(int actor) const {
    RoomPlayer player;
    if (!room_) return player;
    if (auto it = room_->Players.find(actor); it != room_->Players.end()) {
        player = it->second;
    } else if (auto known = room_->Known.find(actor); known != room_->Known.end()) {
        player = known->second;
    } else {
        player.ActorNumber = actor;
    }
    // Both flags are worked out on each call; stored in the records they would go stale when the
    // master changes.
    player.IsLocal = actor == room_->LocalActor;
    player.IsMasterClient = actor == room_->Master;
    return player;
}

// Offline this is true even without a room, so code meant for the master runs there too.
bool RoomClient::IsMasterClient() const { return offline_ || (room_ && room_->Master == room_->LocalActor); }
int RoomClient::MasterActor() const { return room_ ? room_->Master : 0; }
int RoomClient::LocalActor() const { return room_ ? room_->LocalActor : 0; }

void RoomClient::SetNickName(std::string nickName) {
    nickName_ = std::move(nickName);
    // Outside a room the name is only stored; JoinData sends it with the next join.
    if (room_ && backend_) SendMessage(PlayerPropertiesChange{nickName_, {}}, true);
}

void RoomClient::SetLocalProperties(const RoomProperties& changes) {
    // The local copy changes at once. The player record in the room changes when the message
    // returns, which is why only the changes are sent and merged again there.
    MergeProperties(localProperties_, changes);
    if (room_ && backend_) SendMessage(PlayerPropertiesChange{std::nullopt, changes}, true);
}

// Every room message leaves here. With `keep` the backend puts it in the history of later joiners;
// without it only those present get it.
void RoomClient::SendMessage(const RoomMessage& message, bool keep) { backend_->Send(EncodeRoomMessage(message), keep); }

// ---- remote calls ----

bool RoomClient::Rpc(std::int32_t viewId, std::string method, RpcTarget target, RoomValues args) {
    // True means the call was sent, not that it ran. The caller's own copy runs too only once it
    // has come back through the pump.
    if (!InRoomFor(fmt::format("remote call '{}'", method))) return false;
    if (viewId == 0) {
        world_->GetLog().Error("room layer: remote call '{}' refused: the view has no identity", method);
        return false;
    }
    const RemoteCallRule* rule = FindCallRule(method);
    // A method without a rule passes with any target and arguments, unless the policy closes the
    // room to such calls.
    if (rule == nullptr && RoomPolicy::Of(*world_).CallsClosed) {
        world_->GetLog().Error("room layer: remote call '{}' refused: no call of that name is carried", method);
        return false;
    }
    if (rule != nullptr) {
        // FoldMessage checks the same again on arrival; refusing here gives the caller an error in
        // place of a drop at each receiver. Who may send is left to the receivers, since only the
        // room's order settles who is master at that entry.
        if (rule->Target != target || !HasKinds(args, rule->Args)) {
            world_->GetLog().Error("room layer: remote call '{}' {} to {} refused: it takes {} to {}", method,
                                   DescribeKinds(args), RpcTargetName(target), DescribeKinds(rule->Args),
                                   RpcTargetName(rule->Target));
            return false;
        }
    }
    // Only buffered calls are kept, so a client that joins later runs them and no others.
    // FoldMessage holds to the same rule when it reads history.
    SendMessage(RemoteCallMessage{viewId, target, std::move(method), std::move(args)}, target == RpcTarget::AllBuffered);
    return true;
}

void RoomClient::AddCallRules(std::span<const RemoteCallRule> rules) {
    // A later rule for the same method replaces the earlier one.
    for (auto& rule : rules) rules_.insert_or_assign(rule.Method, rule);
}

const RemoteCallRule* RoomClient::FindCallRule(std::string_view method) const {
    auto it = rules_.find(method);
    // The result points into the rule table, so use it before the rules change.
    return it == rules_.end() ? nullptr : &it->second;
}


// ---- networked objects ----

bool RoomClient::RegisterTemplate(std::string key, Entity& prototype) {
    auto it = templateCache_.find(key);
    // A key is taken only while its prototype lives; once the handle is empty the key can be
    // registered again.
    if (it != templateCache_.end() && it->second) return false;
    templateCache_.insert_or_assign(std::move(key), Handle<Entity>(prototype));
    return true;
}

Entity* RoomClient::FindTemplate(std::string_view path) const {
    // Registered prototypes come before the World's own templates of the same name. A dead handle
    // falls through to those.
    if (auto it = templateCache_.find(path); it != templateCache_.end() && it->second) return it->second.Get();
    Templates& templates = world_->GetTemplates();
    return templates.Has(path) ? templates.Load(path) : nullptr;
}

bool RoomClient::HasTemplate(std::string_view path) const {
    // Same order as FindTemplate, but it loads nothing.
    if (auto it = templateCache_.find(path); it != templateCache_.end() && it->second) return true;
    return world_->GetTemplates().Has(path);
}

std::int32_t RoomClient::Instantiate(std::string_view path, const glm::vec3& position, const glm::quat& rotation,
                                     std::uint8_t group, RoomValues data) {
    return Create(path, position, rotation, group, std::move(data), false);
}

std::int32_t RoomClient::InstantiateRoomObject(std::string_view path, const glm::vec3& position,
                                               const glm::quat& rotation, std::uint8_t group, RoomValues data) {
    return Create(path, position, rotation, group, std::move(data), true);
}

std::int32_t RoomClient::Create(std::string_view path, const glm::vec3& position, const glm::quat& rotation,
                                std::uint8_t group, RoomValues data, bool roomObject) {
    Log& log = world_->GetLog();
    // Create only checks and sends. The object appears when the creation comes back through Fold
    // and ApplyCreation, so FindView of the returned id gives null until then; calls sent to that
    // id meanwhile arrive behind the creation. A result of 0 means refused.
    if (!InRoomFor(fmt::format("creating '{}'", path))) return 0;
    // Spares a message that the others would refuse. FoldMessage checks again, against whoever is
    // master when the creation's turn comes.
    if (roomObject && !IsMasterClient()) {
        log.Error("room layer: room object '{}' refused: only the master client creates room objects", path);
        return 0;
    }
    if (RoomPolicy::Of(*world_).MasterOnly(path) && !IsMasterClient()) {
        log.Error("room layer: creating '{}' refused: only the master client creates it", path);
        return 0;
    }
    if (!IsTemplateName(path) || !HasTemplate(path)) {
        log.Error("room layer: creating '{}' refused: no such template", path);
        return 0;
    }
    // The count stops at range - 1 so that an id never runs into the next actor's block, and the
    // actor limit keeps the whole block within 32 bits.
    if (room_->LocalActor > kMaxActorForViews || room_->NextView >= kViewIdRange - 1) {
        log.Error("room layer: creating '{}' refused: no view identity left", path);
        return 0;
    }
    // If the range were 1000, actor 3 would get 3001, 3002 and so on up to 3999. FoldMessage
    // divides by the range to find the actor again and refuses a remainder of 0, hence the
    // increment before use.
    std::int32_t id = room_->LocalActor * kViewIdRange + ++room_->NextView;
    SendMessage(CreationMessage{id, roomObject, std::string(path), position, rotation, group, std::move(data)}, true);
    return id;
}

bool RoomClient::Destroy(std::int32_t viewId) {
    if (!InRoomFor(fmt::format("destroying view {}", viewId))) return false;
    if (!IsMine(viewId)) {
        world_->GetLog().Error("room layer: destroying view {} refused: actor {} owns it", viewId, OwnerOf(viewId));
        return false;
    }
    // The object stays here as well until the message has come back in the room's order.
    SendMessage(DestroyMessage{viewId}, true);
    return true;
}

RoomView* RoomClient::FindView(std::int32_t viewId) const {
    auto it = views_.find(viewId);
    // Null both for an id not registered here and for a view whose object is gone.
    return it == views_.end() ? nullptr : it->second.Get();
}

// Objects a player created stay with that player, while room objects pass to each new master
// without a message, since the owner is looked up and not stored.
int RoomClient::OwnerIn(const RoomState& state, std::int32_t viewId) const {
    if (auto it = state.Views.find(viewId); it != state.Views.end()) {
        return it->second.RoomObject ? state.Master : it->second.Creator;
    }
    // A scene view without a record belongs to the master; any other unknown id gives 0.
    return IsSceneViewId(viewId) ? state.Master : 0;
}

int RoomClient::OwnerOf(std::int32_t viewId) const { return room_ ? OwnerIn(*room_, viewId) : 0; }

bool RoomClient::IsMine(std::int32_t viewId) const {
    // Offline everything is the client's own, even ids no view has and even outside a room.
    if (offline_) return true;
    return room_ && viewId != 0 && OwnerIn(*room_, viewId) == room_->LocalActor;
}

void RoomClient::Register(RoomView& view) {
    auto it = views_.find(view.viewId_);
    // The first live view keeps the id. A dead handle gives way, and registering the same view
    // twice changes nothing.
    if (it != views_.end() && it->second && it->second.Get() != &view) {
        world_->GetLog().Error("room layer: view id {} of '{}' is taken by '{}'; the view is not registered",
                               view.viewId_, view.Name(), it->second->Name());
        return;
    }
    views_.insert_or_assign(view.viewId_, Handle<RoomView>(view));
    view.registered_ = true;
}

void RoomClient::Unregister(RoomView& view) {
    auto it = views_.find(view.viewId_);
    // Erases only this view's entry or a dead one. A view that was refused for a taken id must not
    // remove the view that holds it.
    if (it != views_.end() && (it->second.Get() == &view || !it->second)) views_.erase(it);
    view.registered_ = false;
}

// ---- the pump ----

void RoomClient::Pump() {
    World::Scope scope(*world_);
    if (backend_) {
        // Polling only fills the queue. No component code runs in this loop, so nothing can
        // replace the backend while its events are being read.
        for (RoomEvent& event : backend_->Poll()) Enqueue(std::move(event));
    }
    SceneManager& scenes = world_->GetScenes();
    // IsLoading is asked again for each item, because a call that has just run may have started a
    // scene load.
    while (!queue_.empty()) {
        // Creations and buffered calls wait out a scene load, and with them all that follows.
        if (queue_.front().HoldsForLoad && scenes.IsLoading()) break;
        // Taken off the queue before it is processed, because processing may clear the queue (a
        // disconnect) or insert at its front (EnterRoom).
        Pending item = std::move(queue_.front());
        queue_.pop_front();
        Process(item);
    }
    // Runs after the queue, so the values written include what was just applied, and also while
    // items wait for a load.
    SendStreams();
}

void RoomClient::Enqueue(RoomEvent event) {
    Pending item;
    if (event.EventKind == RoomEvent::Kind::Entry) {
        item.PendingKind = Pending::Kind::Entry;
        if (event.Live.EntryKind == RoomEntry::Kind::Data) {
            // Decoded on arrival because the message kind decides whether the item waits for a
            // load. A decode error is only stored; Fold reports it when the entry's turn comes.
            item.Decoded = DecodeRoomMessage(event.Live.Data, &item.DecodeError);
            if (item.Decoded) {
                auto* call = std::get_if<RemoteCallMessage>(&*item.Decoded);
                // A stream or an unbuffered call has no hold of its own, so it runs during a load
                // as long as nothing ahead of it waits.
                item.HoldsForLoad = std::holds_alternative<CreationMessage>(*item.Decoded) ||
                                    (call != nullptr && call->Target == RpcTarget::AllBuffered);
            }
        }
    }
    item.Event = std::move(event);
    queue_.push_back(std::move(item));
}

void RoomClient::Process(Pending& item) {
    switch (item.PendingKind) {
        case Pending::Kind::Event: return ProcessEvent(item.Event);
        case Pending::Kind::Entry:
            // Entries are folded when their turn comes, not on arrival, so each meets the state
            // its predecessors left. Entries still queued after the room has ended are dropped.
            if (room_) {
                if (auto action = Fold(item.Event.Live, item.Decoded, item.DecodeError, false)) Apply(*action);
            }
            return;
        // Made by EnterRoom and already folded; only the local effect is left to do.
        case Pending::Kind::Action: return Apply(item.Prepared);
    }
}

void RoomClient::ProcessEvent(RoomEvent& event) {
    Log& log = world_->GetLog();
    RoomMessageInfo none;
    switch (event.EventKind) {
        case RoomEvent::Kind::ConnectedToMaster:
            ready_ = true;
            return Notify(room_notification::ConnectedToMaster, none);
        case RoomEvent::Kind::JoinedLobby:
            inLobby_ = true;
            return Notify(room_notification::JoinedLobby, none);
        case RoomEvent::Kind::JoinedRoom: return EnterRoom(event);
        case RoomEvent::Kind::CreateRoomFailed:
            ready_ = true;
            log.Warning("room layer: creating the room failed: {}", event.Reason);
            return Notify(room_notification::CreateRoomFailed, none);
        case RoomEvent::Kind::JoinRoomFailed:
            ready_ = true;
            log.Warning("room layer: joining the room failed: {}", event.Reason);
            return Notify(room_notification::JoinRoomFailed, none);
        case RoomEvent::Kind::JoinRandomFailed:
            // Set before the notification, as with the other failures, so a listener can send its
            // next request from inside its handler, such as creating a room after a failed random
            // join.
            ready_ = true;
            log.Info("room layer: random join failed: {}", event.Reason);
            return Notify(room_notification::RandomJoinFailed, none);
        case RoomEvent::Kind::LeftRoom:
            // The room is gone before listeners hear of it, so during the notification they see no
            // room and no room objects. ready_ stays false until the backend reports the master
            // server again.
            LeaveRoomState();
            return Notify(room_notification::LeftRoom, none);
        case RoomEvent::Kind::Disconnected:
            log.Info("room layer: disconnected: {}", event.Reason);
            LeaveRoomState();
            // Does what Drop does and also ends offline mode. The notification comes last, so a
            // listener may connect again at once. Clearing the queue does not touch `event`, which
            // lives in the pump's local item.
            backend_.reset();
            queue_.clear();
            ready_ = false;
            inLobby_ = false;
            offline_ = false;
            return Notify(room_notification::Disconnected, none);
        case RoomEvent::Kind::Entry: return;
    }
}

void RoomClient::EnterRoom(RoomEvent& event) {
    LeaveRoomState();
    room_ = std::make_unique<RoomState>();
    room_->Name = event.Name;
    room_->LocalActor = event.LocalActor;
    room_->Listing = event.Listing;
    // Both listings start out equal; the setters change ListingSent first, and Listing follows as
    // the messages return.
    room_->ListingSent = event.Listing;
    std::string rate = world_->GetSettings().Get(setting::RoomSendRate);
    if (!rate.empty()) {
        // The rate must be above 0, since SendStreams divides by it.
        if (!ParseSendRate(rate, room_->SendRate)) {
            world_->GetLog().Warning("room layer: setting {} '{}' is not a rate above 0; {} a second", setting::RoomSendRate,
                                     rate, kDefaultSendRate);
        }
    }
    inLobby_ = false;
    ready_ = false;

    // The room as it stands: properties and participants at once; the objects and buffered calls
    // in their order, without those of objects destroyed since.
    std::vector<Action> actions;
    for (const RoomEntry& entry : event.History) {
        std::optional<RoomMessage> decoded;
        std::string error;
        // History arrives inside the event and so has not passed through Enqueue; it is decoded
        // here.
        if (entry.EntryKind == RoomEntry::Kind::Data) decoded = DecodeRoomMessage(entry.Data, &error);
        auto action = Fold(entry, decoded, error, true);
        if (!action) continue;
        if (action->ActionKind == Action::Kind::Destroy) {
            std::int32_t id = std::get<DestroyMessage>(action->Message).ViewId;
            // Removes the creation and the buffered calls collected for this id, so a joiner does
            // not build an object only to destroy it. Calls that come after the destroy were
            // already dropped by the fold.
            std::erase_if(actions, [id](const Action& a) { return a.Info.ViewId == id; });
            // A scene object is different: this client's own copy of the scene has it, so the
            // destroy must still be carried out.
            if (IsSceneViewId(id)) actions.push_back(std::move(*action));
            continue;
        }
        actions.push_back(std::move(*action));
    }

    std::vector<Pending> items;
    // Built after the history is folded, because the client's own name and the master flag come
    // from there.
    RoomMessageInfo self{PlayerInfo(room_->LocalActor), 0};
    auto notification = [&](std::string_view name) {
        Pending p;
        p.PendingKind = Pending::Kind::Action;
        p.Prepared.ActionKind = Action::Kind::Notify;
        p.Prepared.Notification = name;
        p.Prepared.Info = self;
        items.push_back(std::move(p));
    };
    if (event.Created) notification(room_notification::CreatedRoom);
    // Listeners hear of the join before any object of the history is created. These notifications
    // do not wait for a scene load, while the creations and calls behind them do.
    notification(room_notification::JoinedRoom);
    for (Action& action : actions) {
        Pending p;
        p.PendingKind = Pending::Kind::Action;
        p.HoldsForLoad = action.ActionKind == Action::Kind::Create || action.ActionKind == Action::Kind::Call;
        p.Prepared = std::move(action);
        items.push_back(std::move(p));
    }
    // At the front, not the back: live entries polled together with JoinedRoom are already queued
    // and must follow the history they build on.
    queue_.insert(queue_.begin(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
}

void RoomClient::LeaveRoomState() {
    if (!room_) return;
    // The room's networked objects go with it; scene objects stay.
    std::vector<Handle<RoomView>> created;
    for (auto& [id, view] : views_) {
        // Handles are gathered first, since Unregister erases from views_ and would upset a walk
        // over it.
        if (!IsSceneViewId(id) && view) created.push_back(view);
    }
    for (auto& view : created) {
        // Asked again for each one, because destroying one object may have taken another with it,
        // such as a child.
        if (RoomView* v = view.Get()) {
            Unregister(*v);
            world_->Destroy(v->GetEntity());
        }
    }
    room_.reset();
    // Negative means nothing sent yet, so the first stream of the next room does not wait for an
    // interval.
    lastStreamSend_ = -1.0;
}

// ---- folding the room's order ----

std::optional<RoomClient::Action> RoomClient::Fold(const RoomEntry& entry, const std::optional<RoomMessage>& decoded,
                                                   const std::string& decodeError, bool history) {
    // Needs a room. With `history` set the record changes in the same way, but joins, departures
    // and master changes yield no notification.
    RoomState& s = *room_;
    Log& log = world_->GetLog();
    auto notify = [](std::string_view name, RoomPlayer who) {
        Action a;
        a.ActionKind = Action::Kind::Notify;
        a.Notification = name;
        a.Info.Sender = std::move(who);
        return a;
    };
    switch (entry.EntryKind) {
        case RoomEntry::Kind::Joined: {
            RoomPlayer player;
            player.ActorNumber = entry.Actor;
            player.InRoom = true;
            std::string error;
            if (auto info = DecodeJoinInfo(entry.Data, &error)) {
                player.NickName = std::move(info->NickName);
                player.Properties = std::move(info->Properties);
            } else {
                log.Warning("room layer: join information of actor {} is malformed ({}); it joins without a name",
                            entry.Actor, error);
            }
            // A malformed join still adds the player, only without a name; left out, the player's
            // later messages would be dropped here and the player count would be off.
            s.Players[entry.Actor] = player;
            s.Known[entry.Actor] = player;
            // The client's own arrival is announced by JoinedRoom instead.
            if (history || entry.Actor == s.LocalActor) return std::nullopt;
            return notify(room_notification::PlayerEnteredRoom, PlayerInfo(entry.Actor));
        }
        case RoomEntry::Kind::Left: {
            auto it = s.Players.find(entry.Actor);
            if (it == s.Players.end()) return std::nullopt;
            it->second.InRoom = false;
            // Saved to Known before the erase, so the notification below still finds the name and
            // properties, now with InRoom false.
            s.Known[entry.Actor] = it->second;
            s.Players.erase(it);
            if (history) return std::nullopt;
            return notify(room_notification::PlayerLeftRoom, PlayerInfo(entry.Actor));
        }
        case RoomEntry::Kind::Master: {
            s.Master = entry.Actor;
            if (history) return std::nullopt;
            return notify(room_notification::MasterClientSwitched, PlayerInfo(entry.Actor));
        }
        case RoomEntry::Kind::Data: break;
    }
    if (!decoded) {
        log.Error("room layer: message from actor {} dropped: {}", entry.Actor, decodeError);
        return std::nullopt;
    }
    // FoldMessage relies on this test: it indexes Players by sender and would otherwise add an
    // absent one.
    if (!s.Players.contains(entry.Actor)) {
        log.Warning("room layer: message from actor {}, who is not in the room, dropped", entry.Actor);
        return std::nullopt;
    }
    return FoldMessage(PlayerInfo(entry.Actor), *decoded, history);
}

std::optional<RoomClient::Action> RoomClient::FoldMessage(const RoomPlayer& sender, const RoomMessage& message,
                                                          bool history) {
    // Each participant folds the same order and should reach the same record, so the refusals here
    // rest on the sender, the master and the views as of this entry, plus the policy and call
    // rules, which have to agree between clients. Tests against LocalActor only suppress the
    // effect on this client.
    RoomState& s = *room_;
    Log& log = world_->GetLog();
    const int from = sender.ActorNumber;
    auto effect = [&](Action::Kind kind, std::int32_t viewId) {
        Action a;
        a.ActionKind = kind;
        a.Info = {sender, viewId};
        a.Message = message;
        return std::optional<Action>(std::move(a));
    };
    auto destroyed = [&](std::int32_t viewId) {
        auto it = s.Views.find(viewId);
        return it != s.Views.end() && it->second.Destroyed;
    };

    if (auto* m = std::get_if<RoomPropertiesChange>(&message)) {
        MergeProperties(s.Properties, m->Changes);
        for (auto& [key, value] : m->Changes) {
            // Only keys the lobby already shows are updated, the same rule SetRoomProperties
            // applies to ListingSent.
            if (auto it = s.Listing.LobbyValues.find(key); it != s.Listing.LobbyValues.end()) it->second = value;
        }
        if (m->Open) s.Listing.Open = *m->Open;
        if (m->Visible) s.Listing.Visible = *m->Visible;
        return std::nullopt;
    }
    if (auto* m = std::get_if<PlayerPropertiesChange>(&message)) {
        RoomPlayer& player = s.Players[from];
        if (m->NickName) player.NickName = *m->NickName;
        MergeProperties(player.Properties, m->Changes);
        // Known is refreshed too, so its copy does not lag behind the one in Players.
        s.Known[from] = player;
        return std::nullopt;
    }
    if (auto* m = std::get_if<RemoteCallMessage>(&message)) {
        const RemoteCallRule* rule = FindCallRule(m->Method);
        if (rule == nullptr && RoomPolicy::Of(*world_).CallsClosed) {
            log.Error("room layer: remote call '{}' from actor {} dropped: no call of that name is carried", m->Method,
                      from);
            return std::nullopt;
        }
        if (rule != nullptr) {
            if (rule->Target != m->Target) {
                log.Error("room layer: remote call '{}' from actor {} dropped: sent to {}, it goes to {}", m->Method,
                          from, RpcTargetName(m->Target), RpcTargetName(rule->Target));
                return std::nullopt;
            }
            if (!HasKinds(m->Args, rule->Args)) {
                log.Error("room layer: remote call '{}' from actor {} dropped: arguments {} where it takes {}",
                          m->Method, from, DescribeKinds(m->Args), DescribeKinds(rule->Args));
                return std::nullopt;
            }
            // Compared with the master at this point of the order. A call sent by a master who was
            // replaced before its turn is dropped.
            if (rule->From == RemoteCallRule::Senders::MasterClient && from != s.Master) {
                log.Error("room layer: remote call '{}' from actor {} dropped: only the master client sends it",
                          m->Method, from);
                return std::nullopt;
            }
        }
        if (history && m->Target != RpcTarget::AllBuffered) return std::nullopt;
        if (destroyed(m->ViewId)) return std::nullopt;
        // The sender gets its own messages back. When actor 2 calls Others in a room of 1, 2 and
        // 3, the call runs on 1 and 3 and is dropped here on 2.
        if (m->Target == RpcTarget::Others && from == s.LocalActor) return std::nullopt;
        // Goes to whoever is master when the call's turn comes, which may not be the one who was
        // master when it was sent.
        if (m->Target == RpcTarget::MasterClient && s.Master != s.LocalActor) return std::nullopt;
        return effect(Action::Kind::Call, m->ViewId);
    }
    if (auto* m = std::get_if<CreationMessage>(&message)) {
        if (!IsTemplateName(m->Path)) {
            log.Error("room layer: creation from actor {} refused: '{}' is not a template name", from, m->Path);
            return std::nullopt;
        }
        // Ids must lie in the sender's own block. If the range were 1000, actor 3 could use 3002
        // (3002 / 1000 = 3, remainder 2), but not 4001, which is actor 4's, nor 3000, whose
        // remainder is 0.
        if (m->ViewId <= 0 || m->ViewId / kViewIdRange != from || m->ViewId % kViewIdRange == 0) {
            log.Error("room layer: creation of '{}' from actor {} refused: view id {} is not the sender's", m->Path,
                      from, m->ViewId);
            return std::nullopt;
        }
        // Destroyed ids count as taken as well.
        if (s.Views.contains(m->ViewId)) {
            log.Error("room layer: creation of '{}' from actor {} refused: view id {} is taken", m->Path, from,
                      m->ViewId);
            return std::nullopt;
        }
        if (m->RoomObject && from != s.Master) {
            log.Error("room layer: room object '{}' from actor {} refused: only the master client creates room objects",
                      m->Path, from);
            return std::nullopt;
        }
        if (RoomPolicy::Of(*world_).MasterOnly(m->Path) && from != s.Master) {
            log.Error("room layer: creation of '{}' from actor {} refused: only the master client creates it", m->Path,
                      from);
            // Its view stays taken and gone: what the sender sends for it later finds nothing.
            s.Views[m->ViewId] = {from, m->RoomObject, true};
            return std::nullopt;
        }
        s.Views[m->ViewId] = {from, m->RoomObject, false};
        return effect(Action::Kind::Create, m->ViewId);
    }
    if (auto* m = std::get_if<DestroyMessage>(&message)) {
        // A second destroy is dropped quietly: the owner may have asked twice before the first
        // request came back.
        if (destroyed(m->ViewId)) return std::nullopt;
        if (!s.Views.contains(m->ViewId) && !IsSceneViewId(m->ViewId)) {
            log.Warning("room layer: destroy of unknown view {} from actor {} dropped", m->ViewId, from);
            return std::nullopt;
        }
        int owner = OwnerIn(s, m->ViewId);
        if (from != owner) {
            log.Error("room layer: destroy of view {} from actor {} refused: actor {} owns it", m->ViewId, from, owner);
            return std::nullopt;
        }
        // For a scene view this makes its first record, and from then on calls and streams for it
        // are dropped.
        ViewRecord& record = s.Views[m->ViewId];
        record.Destroyed = true;
        return effect(Action::Kind::Destroy, m->ViewId);
    }
    if (auto* m = std::get_if<StreamMessage>(&message)) {
        // Old streams have no use for a joiner; the owner's next one brings current values.
        if (history || destroyed(m->ViewId)) return std::nullopt;
        int owner = OwnerIn(s, m->ViewId);
        // Ownership as of this entry, so streams of a former master that are still under way when
        // the master changes end here.
        if (from != owner) {
            log.Warning("room layer: stream of view {} from actor {} dropped: actor {} owns it", m->ViewId, from, owner);
            return std::nullopt;
        }
        // The owner's own object is where the values came from.
        if (from == s.LocalActor) return std::nullopt;
        return effect(Action::Kind::Stream, m->ViewId);
    }
    return std::nullopt;
}

// ---- applying effects here ----

void RoomClient::Apply(Action& action) {
    switch (action.ActionKind) {
        case Action::Kind::Notify: return Notify(action.Notification, action.Info);
        case Action::Kind::Create: return ApplyCreation(std::get<CreationMessage>(action.Message), action.Info);
        case Action::Kind::Call: return ApplyCall(std::get<RemoteCallMessage>(action.Message), action.Info);
        case Action::Kind::Stream: return ApplyStream(std::get<StreamMessage>(action.Message), action.Info);
        case Action::Kind::Destroy:
            if (RoomView* view = FindView(action.Info.ViewId)) {
                // Unregistered first, so FindView no longer returns the view while its object is
                // being destroyed.
                Unregister(*view);
                world_->Destroy(view->GetEntity());
            }
            return;
    }
}

void RoomClient::Notify(std::string_view method, const RoomMessageInfo& info) {
    // Saved and put back at the end because a handler may set off another notification. current_
    // points at the caller's info and is valid only during the calls.
    const RoomMessageInfo* previous = current_;
    current_ = &info;
    std::vector<Handle<Component>> listeners;
    for (Component* c : world_->FindComponents<Component>()) {
        const CallTable* table = c->Callables();
        // Listeners are collected before the first call, and as handles, because a handler may add
        // or destroy components.
        if (table != nullptr && table->Find(method) != nullptr) listeners.emplace_back(c);
    }
    for (auto& listener : listeners) {
        if (Component* c = listener.Get()) c->CallMethod(method);
    }
    current_ = previous;
}

void RoomClient::ApplyCreation(const CreationMessage& creation, const RoomMessageInfo& info) {
    Log& log = world_->GetLog();
    Entity* source = FindTemplate(creation.Path);
    // The room's record of the view stays even when the object can't be made here; later calls to
    // it end in ApplyCall's warning.
    if (source == nullptr) {
        log.Error("room layer: creation of '{}' from actor {} refused: no such template", creation.Path,
                  info.Sender.ActorNumber);
        return;
    }
    if (FindView(creation.ViewId) != nullptr) {
        log.Error("room layer: creation of '{}' refused: view {} exists here", creation.Path, creation.ViewId);
        return;
    }
    Entity* object = nullptr;
    {
        // The view carries its identity and data before anything on the object wakes.
        World::BuildScope build(*world_);
        object = world_->Instantiate(*source, creation.Position, creation.Rotation);
        if (object == nullptr) return;
        RoomView* view = object->GetComponent<RoomView>();
        // A template without a view gets one, so each networked object can be found by its id.
        if (view == nullptr) view = &object->AddComponent<RoomView>();
        view->viewId_ = creation.ViewId;
        view->creator_ = info.Sender.ActorNumber;
        view->roomObject_ = creation.RoomObject;
        view->path_ = creation.Path;
        view->data_ = creation.Data;
    }
    Handle<Entity> created(object);
    if (!created) return;
    const RoomMessageInfo* previous = current_;
    current_ = &info;
    // The message has no argument of its own; during the call current_ tells who created the
    // object.
    object->SendMessage(room_notification::Instantiated, CallArg{}, false);
    current_ = previous;
}

void RoomClient::ApplyCall(const RemoteCallMessage& call, const RoomMessageInfo& info) {
    Log& log = world_->GetLog();
    RoomView* view = FindView(call.ViewId);
    if (view == nullptr) {
        log.Warning("room layer: remote call '{}' for view {} dropped: no such view here", call.Method, call.ViewId);
        return;
    }
    // Each component that has the method checks the arguments against its parameters; one that
    // takes others logs and drops the call.
    const CallArgs args = ToCallArgs(call.Args);
    const RoomMessageInfo* previous = current_;
    current_ = &info;
    int called = view->GetEntity().SendMessage(call.Method, args, false);
    current_ = previous;
    if (called == 0) {
        log.Warning("room layer: remote call '{}': no component of '{}' has it", call.Method, view->Name());
    }
}

void RoomClient::ApplyStream(const StreamMessage& stream, const RoomMessageInfo& info) {
    RoomView* view = FindView(stream.ViewId);
    // No warning here, unlike for calls: streams repeat many times a second and can easily miss an
    // object this client lacks.
    if (view == nullptr) return;
    Log& log = world_->GetLog();
    // Parts have no names and are matched by position, so with unequal counts the values could
    // reach the wrong component.
    if (stream.Components.size() != view->observed_.size()) {
        log.Warning("room layer: stream of view {} dropped: {} parts for {} observed components", stream.ViewId,
                    stream.Components.size(), view->observed_.size());
        return;
    }
    for (std::size_t i = 0; i < stream.Components.size(); ++i) {
        auto* observed = dynamic_cast<RoomObserved*>(view->observed_[i].Get());
        if (observed == nullptr) continue;
        RoomStream reader;
        reader.writing_ = false;
        reader.values_ = stream.Components[i];
        // An exception from one component is reported, and the remaining parts are still read.
        try {
            observed->OnRoomSerialize(reader, info);
        } catch (...) {
            world_->ReportException(fmt::format("reading the stream of view {}", stream.ViewId));
        }
        if (reader.Failed()) {
            log.Warning("room layer: stream of view {} part {} has values {} that do not fit", stream.ViewId, i,
                        DescribeKinds(stream.Components[i]));
        }
    }
}

void RoomClient::SendStreams() {
    // Alone in the room there is nobody to receive a stream.
    if (!room_ || !backend_ || room_->Players.size() < 2) return;
    double now = world_->GetTime().UnscaledSecondsAsDouble();
    double interval = 1.0 / static_cast<double>(room_->SendRate);
    // At 10 a second the interval is 0.1: after a send at 5.00 a frame at 5.05 returns here and
    // one at 5.10 sends. The small addend keeps rounding, such as a difference of 0.0999999999,
    // from delaying the send by a frame.
    if (lastStreamSend_ >= 0.0 && now - lastStreamSend_ + 1e-9 < interval) return;
    // Counts from now and not from when the send was due, so a long frame is followed by one send
    // and not by several to catch up.
    lastStreamSend_ = now;
    std::vector<Handle<RoomView>> views;
    for (auto& [id, view] : views_) {
        // Gathered as handles first, because OnRoomSerialize runs component code that may add or
        // remove views.
        if (view && !view->observed_.empty() && IsMine(id) && view->GetEntity().ActiveInHierarchy()) views.push_back(view);
    }
    RoomMessageInfo self{PlayerInfo(room_->LocalActor), 0};
    for (auto& handle : views) {
        RoomView* view = handle.Get();
        if (view == nullptr || !room_) continue;
        StreamMessage message{view->viewId_, {}};
        self.ViewId = view->viewId_;
        for (auto& component : view->observed_) {
            RoomStream writer;
            if (auto* observed = dynamic_cast<RoomObserved*>(component.Get())) {
                try {
                    observed->OnRoomSerialize(writer, self);
                } catch (...) {
                    world_->ReportException(fmt::format("writing the stream of view {}", view->viewId_));
                }
            }
            // Each observed component adds a part, an empty one if it is gone or can't be
            // serialized, since ApplyStream matches parts by position and compares the counts.
            message.Components.push_back(std::move(writer.values_));
        }
        // Not kept: the next round replaces these values, and a joiner's history would only grow
        // with them.
        SendMessage(message, false);
    }
}

}  // namespace engine::realtime
