#include "platform/realtime/RoomServerBackend.h"

#include "platform/realtime/RoomMessages.h"
#include "platform/realtime/WebSocketLink.h"

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include <msgpack.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <deque>
#include <mutex>
#include <random>

namespace engine::realtime {

namespace {

// The room server's framing codes and our message types inside its room data (ROOM_SERVER.md).
constexpr std::uint8_t kJoinRoom = 10;
constexpr std::uint8_t kError = 11;
constexpr std::uint8_t kLeaveRoom = 12;
constexpr std::uint8_t kRoomData = 13;
constexpr std::uint8_t kSendType = 1;
constexpr std::uint8_t kListingType = 2;
constexpr std::uint8_t kJoinedType = 1;
constexpr std::uint8_t kEntryType = 2;
constexpr int kCloseConsented = 4000;
constexpr const char* kRoomType = "battle";
constexpr std::size_t kMaxServerMessageBytes = 64 * 1024 * 1024;
// A room's connection pings the server every second; one silent for five (no message, no pong)
// is lost, even though its socket never closed.
constexpr std::chrono::milliseconds kPingEvery{1000};
constexpr std::chrono::milliseconds kSilentLimit{5000};

std::string Base64(const RoomBytes& bytes) {
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating NUL
    return out;
}

std::string Hex(const RoomBytes& bytes) {
    std::string out(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes.data(), bytes.size());
    out.pop_back();
    return out;
}

// The lobby values as the room's creation and listing carry them: the properties in the room
// layer's own encoding, and one "lobby.<key>" filter for each, its value the hex of that one
// value's encoding, so that a match is the exact kind and value.
void PutLobby(nlohmann::json& options, const RoomProperties& lobby) {
    options["lobby"] = Base64(EncodeRoomMessage(RoomPropertiesChange{lobby, {}, {}}));
    for (const auto& [key, value] : lobby) options["lobby." + key] = Hex(EncodeRoomMessage(RoomPropertiesChange{{{key, value}}, {}, {}}));
}

std::string NewToken() {
    std::uint8_t raw[16];
    randombytes_buf(raw, sizeof raw);
    return Hex(RoomBytes(raw, raw + sizeof raw));
}

std::string RoomIdOf(const std::string& name) { return "r" + Hex(RoomBytes(name.begin(), name.end())); }

// Colyseus' own numbers and strings in its error frame (little-endian); nullopt when cut short.
struct FrameReader {
    std::string_view bytes;
    std::size_t at = 1;
    std::optional<std::uint64_t> Uint(std::size_t width) {
        if (bytes.size() - at < width) return std::nullopt;
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < width; ++i) v |= std::uint64_t(std::uint8_t(bytes[at + i])) << (8 * i);
        at += width;
        return v;
    }
    std::optional<std::uint64_t> Number() {
        auto lead = Uint(1);
        if (!lead) return std::nullopt;
        if (*lead < 0x80) return lead;
        if (*lead == 0xcc) return Uint(1);
        if (*lead == 0xcd) return Uint(2);
        if (*lead == 0xce) return Uint(4);
        return std::nullopt;
    }
    std::optional<std::string> String() {
        auto lead = Uint(1);
        if (!lead) return std::nullopt;
        std::optional<std::uint64_t> length;
        if ((*lead & 0xe0) == 0xa0) length = *lead & 0x1f;
        else if (*lead == 0xd9) length = Uint(1);
        else if (*lead == 0xda) length = Uint(2);
        else if (*lead == 0xdb) length = Uint(4);
        if (!length || *length > bytes.size() - at) return std::nullopt;
        std::string s(bytes.substr(at, *length));
        at += *length;
        return s;
    }
};

// Unpacks one msgpack value whose counts are bounded by the bytes that carry it.
std::optional<msgpack::object_handle> Unpack(std::string_view bytes) {
    std::size_t n = bytes.size();
    msgpack::unpack_limit limit(n, n, n, n, n, 32);
    try {
        std::size_t offset = 0;
        msgpack::object_handle handle = msgpack::unpack(bytes.data(), bytes.size(), offset, nullptr, nullptr, limit);
        if (offset != bytes.size()) return std::nullopt;
        return handle;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const msgpack::object* Field(const msgpack::object& array, std::uint32_t i, msgpack::type::object_type type) {
    if (array.type != msgpack::type::ARRAY || i >= array.via.array.size) return nullptr;
    const msgpack::object& o = array.via.array.ptr[i];
    return o.type == type ? &o : nullptr;
}

std::optional<std::int64_t> IntField(const msgpack::object& array, std::uint32_t i) {
    if (const auto* o = Field(array, i, msgpack::type::POSITIVE_INTEGER)) {
        if (o->via.u64 <= static_cast<std::uint64_t>(INT32_MAX)) return static_cast<std::int64_t>(o->via.u64);
    }
    return std::nullopt;
}

std::optional<RoomBytes> BytesField(const msgpack::object& array, std::uint32_t i) {
    const auto* o = Field(array, i, msgpack::type::BIN);
    if (o == nullptr) return std::nullopt;
    const auto* p = reinterpret_cast<const std::uint8_t*>(o->via.bin.ptr);
    return RoomBytes(p, p + o->via.bin.size);
}

// One [kind, actor, bytes] entry of the room's order.
std::optional<RoomEntry> EntryOf(const msgpack::object& o) {
    if (o.type != msgpack::type::ARRAY || o.via.array.size != 3) return std::nullopt;
    auto kind = IntField(o, 0);
    auto actor = IntField(o, 1);
    auto data = BytesField(o, 2);
    if (!kind || *kind > static_cast<int>(RoomEntry::Kind::Data) || !actor || *actor < 1 || !data) return std::nullopt;
    return RoomEntry{static_cast<RoomEntry::Kind>(*kind), static_cast<int>(*actor), std::move(*data)};
}

class RoomServerConnection final : public RoomBackend {
public:
    RoomServerConnection(RoomServerAddress address)
        : address_(std::move(address)),
          link_(WebSocketLink::Handlers{[this] { OnOpened(); }, [this](std::string bytes) { OnMessage(bytes); },
                                        [this](std::string reason, int code) { OnClosed(reason, code); }},
                kMaxServerMessageBytes) {
        link_.Post([this] {
            link_.KeepAlive(kPingEvery, kSilentLimit);
            CheckServer();
        });
    }

    std::vector<RoomEvent> Poll() override {
        std::lock_guard lock(mutex_);
        std::vector<RoomEvent> out(std::make_move_iterator(events_.begin()), std::make_move_iterator(events_.end()));
        events_.clear();
        return out;
    }

    void JoinLobby() override {
        link_.Post([this] {
            if (phase_ == Phase::Master) Report(RoomEvent::Kind::JoinedLobby);
        });
    }

    void CreateRoom(const RoomCreation& creation, const RoomBytes& joinData) override {
        link_.Post([this, creation, joinData] {
            if (!StartMatching(RoomEvent::Kind::CreateRoomFailed)) return;
            Create(creation, joinData, RoomEvent::Kind::CreateRoomFailed);
        });
    }

    void JoinRoom(const std::string& name, const RoomBytes& joinData) override {
        link_.Post([this, name, joinData] {
            if (!StartMatching(RoomEvent::Kind::JoinRoomFailed)) return;
            nlohmann::json options{{"join", Base64(joinData)}};
            std::string error;
            if (!Matchmake("joinById", RoomIdOf(name), options, &error)) Fail(RoomEvent::Kind::JoinRoomFailed, error);
        });
    }

    void JoinRandomRoom(const RoomProperties& expected, int expectedMax, const RoomBytes& joinData) override {
        link_.Post([this, expected, expectedMax, joinData] {
            if (!StartMatching(RoomEvent::Kind::JoinRandomFailed)) return;
            nlohmann::json options{{"join", Base64(joinData)}};
            for (const auto& [key, value] : expected) {
                options["lobby." + key] = Hex(EncodeRoomMessage(RoomPropertiesChange{{{key, value}}, {}, {}}));
            }
            if (expectedMax > 0) options["maxPlayers"] = expectedMax;
            std::string error;
            if (!Matchmake("join", kRoomType, options, &error)) Fail(RoomEvent::Kind::JoinRandomFailed, error);
        });
    }

    void JoinOrCreateRoom(const RoomCreation& creation, const RoomBytes& joinData) override {
        link_.Post([this, creation, joinData] {
            if (!StartMatching(RoomEvent::Kind::JoinRoomFailed)) return;
            if (!creation.Name || creation.Name->empty()) return Create(creation, joinData, RoomEvent::Kind::JoinRoomFailed);
            // By name: the room if it is there, else a new one; a room made meanwhile is joined.
            nlohmann::json options{{"join", Base64(joinData)}};
            std::string error;
            if (Matchmake("joinById", RoomIdOf(*creation.Name), options, &error, /*quietNotFound=*/true)) return;
            if (error.empty()) {
                if (CreateNamed(creation, joinData, &error)) return;
                if (Matchmake("joinById", RoomIdOf(*creation.Name), options, &error)) return;
            }
            Fail(RoomEvent::Kind::JoinRoomFailed, error);
        });
    }

    void LeaveRoom() override {
        link_.Post([this] {
            if (phase_ != Phase::InRoom) return;
            phase_ = Phase::Leaving;
            link_.Send(std::string(1, static_cast<char>(kLeaveRoom)));
        });
    }

    void UpdateListing(const RoomListing& listing) override {
        link_.Post([this, listing] {
            if (phase_ != Phase::InRoom) return;
            msgpack::sbuffer buffer;
            msgpack::packer<msgpack::sbuffer> pack(buffer);
            RoomBytes lobby = EncodeRoomMessage(RoomPropertiesChange{listing.LobbyValues, {}, {}});
            pack.pack_map(4 + static_cast<std::uint32_t>(listing.LobbyValues.size()));
            pack.pack(std::string("visible"));
            pack.pack(listing.Visible);
            pack.pack(std::string("open"));
            pack.pack(listing.Open);
            pack.pack(std::string("maxPlayers"));
            pack.pack(std::max(0, listing.MaxPlayers));
            pack.pack(std::string("lobby"));
            pack.pack_bin(static_cast<std::uint32_t>(lobby.size()));
            pack.pack_bin_body(reinterpret_cast<const char*>(lobby.data()), static_cast<std::uint32_t>(lobby.size()));
            for (const auto& [key, value] : listing.LobbyValues) {
                pack.pack("lobby." + key);
                pack.pack(Hex(EncodeRoomMessage(RoomPropertiesChange{{{key, value}}, {}, {}})));
            }
            SendRoomData(kListingType, buffer);
        });
    }

    void Send(RoomBytes message, bool keep) override {
        link_.Post([this, message = std::move(message), keep] {
            if (phase_ != Phase::InRoom) return;
            msgpack::sbuffer buffer;
            msgpack::packer<msgpack::sbuffer> pack(buffer);
            pack.pack_array(2);
            pack.pack(keep);
            pack.pack_bin(static_cast<std::uint32_t>(message.size()));
            pack.pack_bin_body(reinterpret_cast<const char*>(message.data()), static_cast<std::uint32_t>(message.size()));
            SendRoomData(kSendType, buffer);
        });
    }

    void Disconnect() override {
        link_.Post([this] { Lose("the client disconnected"); });
    }

private:
    enum class Phase { Checking, Master, Matching, Joining, InRoom, Leaving, Gone };

    void Report(RoomEvent event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    void Report(RoomEvent::Kind kind, std::string reason = {}) {
        RoomEvent event;
        event.EventKind = kind;
        event.Reason = std::move(reason);
        Report(std::move(event));
    }

    // Whether the server answers at all: the first thing a connection reports.
    void CheckServer() {
        httplib::Client http(address_.Host, address_.Port);
        http.set_connection_timeout(5);
        http.set_read_timeout(5);
        auto reply = http.Get("/");
        if (!reply) return Lose(fmt::format("no room server answers at {}:{}", address_.Host, address_.Port));
        phase_ = Phase::Master;
        Report(RoomEvent::Kind::ConnectedToMaster);
    }

    bool StartMatching(RoomEvent::Kind failure) {
        if (phase_ == Phase::Master) {
            phase_ = Phase::Matching;
            return true;
        }
        if (phase_ != Phase::Gone) Report(failure, phase_ == Phase::InRoom ? "already in a room" : "not ready on the room server");
        return false;
    }

    void Fail(RoomEvent::Kind failure, const std::string& reason) {
        if (phase_ == Phase::Gone) return;
        phase_ = Phase::Master;
        Report(failure, reason);
    }

    nlohmann::json CreationOptions(const RoomCreation& creation, const RoomBytes& joinData) {
        nlohmann::json options{{"join", Base64(joinData)},
                               {"initial", Base64(creation.InitialData)},
                               {"visible", creation.Listing.Visible},
                               {"open", creation.Listing.Open},
                               {"maxPlayers", std::max(0, creation.Listing.MaxPlayers)}};
        PutLobby(options, creation.Listing.LobbyValues);
        if (creation.Name && !creation.Name->empty()) options["name"] = *creation.Name;
        return options;
    }

    bool CreateNamed(const RoomCreation& creation, const RoomBytes& joinData, std::string* error) {
        nlohmann::json options = CreationOptions(creation, joinData);
        creator_ = NewToken();
        options["creator"] = creator_;
        return Matchmake("create", kRoomType, options, error);
    }

    void Create(const RoomCreation& creation, const RoomBytes& joinData, RoomEvent::Kind failure) {
        std::string error;
        if (!CreateNamed(creation, joinData, &error)) Fail(failure, error);
    }

    // One matchmaking call; on success the room's WebSocket opens. With quietNotFound, a room that
    // is not there leaves *error empty.
    bool Matchmake(const std::string& method, const std::string& target, const nlohmann::json& options, std::string* error,
                   bool quietNotFound = false) {
        httplib::Client http(address_.Host, address_.Port);
        http.set_connection_timeout(5);
        http.set_read_timeout(10);
        auto reply = http.Post(fmt::format("/matchmake/{}/{}", method, target), options.dump(), "application/json");
        if (!reply) {
            *error = fmt::format("the room server did not answer ({})", httplib::to_string(reply.error()));
            return false;
        }
        nlohmann::json answer = nlohmann::json::parse(reply->body, nullptr, false);
        if (!answer.is_object()) {
            *error = "the room server's answer is not JSON";
            return false;
        }
        if (answer.contains("error")) {
            int code = answer.value("code", 0);
            std::string text = answer["error"].is_string() ? answer["error"].get<std::string>() : "refused";
            // 4212: no room by that id (the text tells a missing room from a locked one).
            bool notFound = code == 4212 && text.find("not found") != std::string::npos;
            if (!(quietNotFound && notFound)) *error = notFound ? "no such room" : text;
            else error->clear();
            return false;
        }
        const auto session = answer.find("sessionId");
        const auto room = answer.find("room");
        if (session == answer.end() || !session->is_string() || room == answer.end() || !room->is_object() ||
            !room->contains("roomId") || !(*room)["roomId"].is_string() || !room->contains("processId") ||
            !(*room)["processId"].is_string()) {
            *error = "the room server's answer has no seat";
            return false;
        }
        auto plain = [](const std::string& s) {
            return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
            });
        };
        std::string sessionId = *session, roomId = (*room)["roomId"], processId = (*room)["processId"];
        if (!plain(sessionId) || !plain(roomId) || !plain(processId)) {
            *error = "the room server's seat is not plain text";
            return false;
        }
        // A room made in another process of the server's matchmaking is reached at that process.
        std::string host = address_.Host;
        int port = address_.Port;
        if (auto at = room->find("publicAddress"); at != room->end() && at->is_string()) {
            auto there = ParseRoomServerUrl("http://" + at->get<std::string>());
            if (!there) {
                *error = "the room server's seat is at an address that is not host:port";
                return false;
            }
            host = there->Host;
            port = there->Port;
        }
        phase_ = Phase::Joining;
        joinFailure_ = method == "join" ? RoomEvent::Kind::JoinRandomFailed
                       : method == "create" ? RoomEvent::Kind::CreateRoomFailed
                                            : RoomEvent::Kind::JoinRoomFailed;
        link_.Open(fmt::format("ws://{}:{}/{}/{}?sessionId={}", host, port, processId, roomId, sessionId));
        return true;
    }

    void SendRoomData(std::uint8_t type, const msgpack::sbuffer& payload) {
        std::string frame;
        frame.reserve(payload.size() + 2);
        frame.push_back(static_cast<char>(kRoomData));
        frame.push_back(static_cast<char>(type));
        frame.append(payload.data(), payload.size());
        link_.Send(frame);
    }

    void OnOpened() {}

    void OnMessage(std::string_view bytes) {
        if (phase_ == Phase::Gone || bytes.empty()) return;
        std::uint8_t code = static_cast<std::uint8_t>(bytes[0]);
        if (code == kJoinRoom) {
            // The seat is taken: the server holds our messages until we answer.
            link_.Send(std::string(1, static_cast<char>(kJoinRoom)));
            return;
        }
        if (code == kError) {
            FrameReader reader{bytes};
            reader.Number();
            lastError_ = reader.String().value_or("an error the client cannot read");
            return;
        }
        if (code != kRoomData) return;  // no state is kept on the server's side
        if (bytes.size() < 2) return Malformed("a room message without a type");
        auto handle = Unpack(bytes.substr(2));
        if (!handle) return Malformed("a room message that is not msgpack");
        const msgpack::object& o = handle->get();
        std::uint8_t type = static_cast<std::uint8_t>(bytes[1]);
        if (type == kJoinedType && phase_ == Phase::Joining) return OnJoined(o);
        if (type == kEntryType && (phase_ == Phase::InRoom || phase_ == Phase::Leaving)) {
            auto entry = EntryOf(o);
            if (!entry) return Malformed("an entry that is not [kind, actor, bytes]");
            if (phase_ == Phase::Leaving) return;
            RoomEvent event;
            event.EventKind = RoomEvent::Kind::Entry;
            event.Live = std::move(*entry);
            return Report(std::move(event));
        }
        Malformed(fmt::format("a room message of type {} out of place", type));
    }

    // [name, actor, created, visible, open, maxPlayers, lobby, history]
    void OnJoined(const msgpack::object& o) {
        const auto* name = Field(o, 0, msgpack::type::STR);
        auto actor = IntField(o, 1);
        const auto* created = Field(o, 2, msgpack::type::BOOLEAN);
        const auto* visible = Field(o, 3, msgpack::type::BOOLEAN);
        const auto* open = Field(o, 4, msgpack::type::BOOLEAN);
        auto max = IntField(o, 5);
        auto lobby = BytesField(o, 6);
        const auto* history = Field(o, 7, msgpack::type::ARRAY);
        if (o.type != msgpack::type::ARRAY || o.via.array.size != 8 || !name || !actor || *actor < 1 || !created || !visible || !open || !max || !lobby || !history) {
            return Malformed("a joined message that is not what the room server sends");
        }
        RoomEvent event;
        event.EventKind = RoomEvent::Kind::JoinedRoom;
        event.Name.assign(name->via.str.ptr, name->via.str.size);
        event.LocalActor = static_cast<int>(*actor);
        event.Created = created->via.boolean;
        event.Listing.Visible = visible->via.boolean;
        event.Listing.Open = open->via.boolean;
        event.Listing.MaxPlayers = static_cast<int>(*max);
        std::string error;
        auto values = DecodeRoomMessage(*lobby, &error);
        auto* change = values ? std::get_if<RoomPropertiesChange>(&*values) : nullptr;
        if (change == nullptr) return Malformed("a joined message whose lobby values do not decode");
        event.Listing.LobbyValues = change->Changes;
        for (std::uint32_t i = 0; i < history->via.array.size; ++i) {
            auto entry = EntryOf(history->via.array.ptr[i]);
            if (!entry) return Malformed("a history entry that is not [kind, actor, bytes]");
            event.History.push_back(std::move(*entry));
        }
        phase_ = Phase::InRoom;
        Report(std::move(event));
    }

    void Malformed(const std::string& what) { Lose(fmt::format("the room server sent {}", what)); }

    void OnClosed(const std::string& reason, int code) {
        std::string why = lastError_.empty() ? reason : lastError_;
        lastError_.clear();
        switch (phase_) {
            case Phase::Joining:
                return Fail(joinFailure_, fmt::format("the room's connection ended: {}", why));
            case Phase::Leaving:
                if (code == kCloseConsented || code == 1000) {
                    phase_ = Phase::Master;
                    Report(RoomEvent::Kind::LeftRoom);
                    return Report(RoomEvent::Kind::ConnectedToMaster);
                }
                [[fallthrough]];
            case Phase::InRoom:
                return Lose(fmt::format("the room's connection ended ({}): {}", code, why));
            default:
                return;
        }
    }

    // The connection is over for good: one Disconnected, nothing after.
    void Lose(std::string reason) {
        if (phase_ == Phase::Gone) return;
        phase_ = Phase::Gone;
        {
            std::lock_guard lock(mutex_);
            events_.clear();
        }
        link_.Close(1000, "the client disconnected");
        Report(RoomEvent::Kind::Disconnected, std::move(reason));
    }

    RoomServerAddress address_;
    // On the link's thread only.
    Phase phase_ = Phase::Checking;
    RoomEvent::Kind joinFailure_ = RoomEvent::Kind::JoinRoomFailed;
    std::string creator_;
    std::string lastError_;
    std::mutex mutex_;
    std::deque<RoomEvent> events_;
    // Last: it goes first, and with it the thread that runs the handlers above.
    WebSocketLink link_;
};

}  // namespace

std::optional<RoomServerAddress> ParseRoomServerUrl(std::string_view url) {
    constexpr std::string_view scheme = "http://";
    if (!url.starts_with(scheme)) return std::nullopt;
    url.remove_prefix(scheme.size());
    if (url.ends_with('/')) url.remove_suffix(1);
    auto colon = url.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string_view host = url.substr(0, colon), port = url.substr(colon + 1);
    if (!std::all_of(host.begin(), host.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
        })) {
        return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) return std::nullopt;
    return RoomServerAddress{std::string(host), value};
}

std::unique_ptr<RoomBackend> ConnectToRoomServer(std::string_view url) {
    auto address = ParseRoomServerUrl(url);
    if (!address) return nullptr;
    return std::make_unique<RoomServerConnection>(std::move(*address));
}

RoomBackendConnector RoomServerConnector(std::string url) {
    return [url = std::move(url)](std::string_view) { return ConnectToRoomServer(url); };
}

}  // namespace engine::realtime
