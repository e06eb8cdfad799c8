/*
 * Implements a room backend over HTTP matchmaking and a WebSocket to the room. Public calls other
 * than Poll post their work to the link's thread, where a phase decides whether a request or an
 * incoming frame fits; Poll takes the resulting events from a queue under a mutex. A join runs in
 * steps: an HTTP call gets a seat, the socket opens, the server's join frame is answered, and its
 * joined message puts the connection in the room. A failed match returns to the master phase for
 * another try, while a lost room or a malformed frame ends the connection for good.
 */
#include "platform/realtime/RoomServerBackend.h"

#include "platform/realtime/RoomMessages.h"
#include "platform/realtime/RoomServerReplies.h"
#include "platform/realtime/WebSocketLink.h"

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include <msgpack.hpp>

#include <algorithm>
#include <atomic>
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
// The second byte of a room data frame. The numbers are counted separately for each direction: 1
// is a send from here and the joined message from the server.
constexpr std::uint8_t kSendType = 1;
constexpr std::uint8_t kListingType = 2;
constexpr std::uint8_t kJoinedType = 1;
constexpr std::uint8_t kEntryType = 2;
// Close code that, like 1000, counts as the normal end of a leave in OnClosed.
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

// Hex keeps any name usable as a path segment of the matchmaking call, and equal names give equal
// ids: "ab" becomes "r6162".
std::string RoomIdOf(const std::string& name) { return "r" + Hex(RoomBytes(name.begin(), name.end())); }

class RoomServerConnection final : public RoomBackend {
public:
    RoomServerConnection(RoomServerAddress address)
        : address_(std::move(address)),
          link_(WebSocketLink::Handlers{[this] { OnOpened(); }, [this](std::string bytes) { OnMessage(bytes); },
                                        [this](std::string reason, int code) { OnClosed(reason, code); }},
                kMaxServerMessageBytes) {
        // Runs on the link's thread, so building a connection does not wait for the HTTP check;
        // its result arrives as an event.
        link_.Post([this] {
            link_.KeepAlive(kPingEvery, kSilentLimit);
            CheckServer();
        });
    }

    std::vector<RoomEvent> Poll() override {
        // A game polls every frame, mostly for nothing: that look leaves the link's thread free to
        // queue what comes in without waiting on the lock.
        if (!pending_.load(std::memory_order_acquire)) return {};
        std::lock_guard lock(mutex_);
        std::vector<RoomEvent> out(std::make_move_iterator(events_.begin()), std::make_move_iterator(events_.end()));
        events_.clear();
        pending_.store(false, std::memory_order_relaxed);
        return out;
    }

    void JoinLobby() override {
        link_.Post([this] {
            // Nothing goes to the server: the event alone answers the call, and in other phases
            // the call has no effect.
            if (phase_ == Phase::Master) Report(RoomEvent::Kind::JoinedLobby);
        });
    }

    void CreateRoom(const RoomCreation& creation, const RoomBytes& joinData) override {
        // Captures copies, since the caller's references may be gone by the time the link's thread
        // gets here.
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
            // On success nothing is reported yet: the outcome comes later from OnJoined or
            // OnClosed.
            if (!Matchmake("joinById", RoomIdOf(name), options, &error)) Fail(RoomEvent::Kind::JoinRoomFailed, error);
        });
    }

    void JoinRandomRoom(const RoomProperties& expected, int expectedMax, const RoomBytes& joinData) override {
        link_.Post([this, expected, expectedMax, joinData] {
            if (!StartMatching(RoomEvent::Kind::JoinRandomFailed)) return;
            nlohmann::json options{{"join", Base64(joinData)}};
            for (const auto& [key, value] : expected) {
                // The same encoding PutLobby gives each value, so the filter strings match only
                // for an equal kind and value: the int 1 and the float 1 differ in their tag.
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
            // Without a name there is no room to look for, so this goes straight to creation.
            if (!creation.Name || creation.Name->empty()) return Create(creation, joinData, RoomEvent::Kind::JoinRoomFailed);
            // By name: the room if it is there, else a new one; a room made meanwhile is joined.
            nlohmann::json options{{"join", Base64(joinData)}};
            std::string error;
            if (Matchmake("joinById", RoomIdOf(*creation.Name), options, &error, /*quietNotFound=*/true)) return;
            // An empty error is the sign that the room is not there; any other failure, such as no
            // answer, skips creation and is reported as it is. If creation fails because another
            // client took the name in between, the second joinById finds that client's room.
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
            // Only asks to leave: LeftRoom is reported when the server closes the socket, and
            // entries that arrive until then are dropped.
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
            // The count must equal the pairs packed below: four fixed ones and one for each lobby
            // value, so two lobby values give 6. A new field needs a higher count, or the receiver
            // reads a broken map.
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
            // Outside a room the message is dropped without an event.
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
    // The usual path is Checking, Master, Matching, Joining, InRoom, Leaving and back to Master. A
    // failed match returns to Master; Gone can follow any of them and is never left.
    enum class Phase { Checking, Master, Matching, Joining, InRoom, Leaving, Gone };

    void Report(RoomEvent event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        // Set under the lock that Poll also holds while it empties the queue and clears the flag,
        // so no event is left waiting behind a false flag.
        pending_.store(true, std::memory_order_release);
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
        // Any HTTP reply counts, whatever its status; only a missing one loses the connection.
        if (!reply) return Lose(fmt::format("no room server answers at {}:{}", address_.Host, address_.Port));
        phase_ = Phase::Master;
        Report(RoomEvent::Kind::ConnectedToMaster);
    }

    // Claims the connection for one match at a time. Any other phase answers with the caller's own
    // failure event, except Gone, whose Disconnected was the last word.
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
        // Back to Master, so the caller can try again on the same connection.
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
        // Blocks the link's thread until the answer or the timeout, so other posted work waits
        // behind it.
        httplib::Client http(address_.Host, address_.Port);
        http.set_connection_timeout(5);
        http.set_read_timeout(10);
        auto reply = http.Post(fmt::format("/matchmake/{}/{}", method, target), options.dump(), "application/json");
        if (!reply) {
            *error = fmt::format("the room server did not answer ({})", httplib::to_string(reply.error()));
            return false;
        }
        auto seat = room_server::ReadMatchmakeAnswer(reply->body, address_, quietNotFound, error);
        if (!seat) return false;
        // Set before the socket opens, because OnMessage and OnClosed judge what arrives by the
        // phase.
        phase_ = Phase::Joining;
        // Remembered for OnClosed: once the seat is given, a failure shows only as a closed
        // socket, which no longer tells which call began it.
        joinFailure_ = method == "join" ? RoomEvent::Kind::JoinRandomFailed
                       : method == "create" ? RoomEvent::Kind::CreateRoomFailed
                                            : RoomEvent::Kind::JoinRoomFailed;
        link_.Open(fmt::format("ws://{}:{}/{}/{}?sessionId={}", seat->Host, seat->Port, seat->ProcessId, seat->RoomId,
                               seat->SessionId));
        return true;
    }

    // A frame is the code 13, the type and the msgpack payload, so 10 payload bytes go out as 12.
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
            // An error frame changes no phase; its text waits here for the close, where OnClosed
            // prefers it to the socket's own reason.
            lastError_ = room_server::ReadErrorText(bytes);
            return;
        }
        if (code != kRoomData) return;  // no state is kept on the server's side
        if (bytes.size() < 2) return Malformed("a room message without a type");
        // Skips the code and the type. The handle owns the memory that o points into, so it has to
        // outlive each use of o below.
        auto handle = room_server::Unpack(bytes.substr(2));
        if (!handle) return Malformed("a room message that is not msgpack");
        const msgpack::object& o = handle->get();
        std::uint8_t type = static_cast<std::uint8_t>(bytes[1]);
        if (type == kJoinedType && phase_ == Phase::Joining) return OnJoined(o);
        if (type == kEntryType && (phase_ == Phase::InRoom || phase_ == Phase::Leaving)) {
            auto entry = room_server::EntryOf(o);
            if (!entry) return Malformed("an entry that is not [kind, actor, bytes]");
            // Entries still on their way after a leave are checked for form but not handed on.
            if (phase_ == Phase::Leaving) return;
            RoomEvent event;
            event.EventKind = RoomEvent::Kind::Entry;
            event.Live = std::move(*entry);
            return Report(std::move(event));
        }
        // Reached by an unknown type or a known one in the wrong phase, such as an entry before
        // the joined message; either ends the connection.
        Malformed(fmt::format("a room message of type {} out of place", type));
    }

    void OnJoined(const msgpack::object& o) {
        std::string what;
        auto event = room_server::JoinedOf(o, &what);
        if (!event) return Malformed(what);
        phase_ = Phase::InRoom;
        Report(std::move(*event));
    }

    void Malformed(const std::string& what) { Lose(fmt::format("the room server sent {}", what)); }

    void OnClosed(const std::string& reason, int code) {
        std::string why = lastError_.empty() ? reason : lastError_;
        lastError_.clear();
        // A close while Joining is only a failed match. After a leave, codes 4000 and 1000 give
        // LeftRoom and then ConnectedToMaster, and other codes count as a lost connection, as any
        // close in a room does.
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
            // Events not yet polled are thrown away, so the next Poll after this sees Disconnected
            // and nothing older.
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
    std::atomic<bool> pending_{false};  // events_ may hold something
    // Last: it goes first, and with it the thread that runs the handlers above.
    WebSocketLink link_;
};

}  // namespace

std::optional<RoomServerAddress> ParseRoomServerUrl(std::string_view url) {
    constexpr std::string_view scheme = "http://";
    if (!url.starts_with(scheme)) return std::nullopt;
    url.remove_prefix(scheme.size());
    if (url.ends_with('/')) url.remove_suffix(1);
    // The last colon splits host and port. Any earlier one stays in the host and fails the
    // character test, so bracketed IPv6 hosts are refused.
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
    // The digits must reach the end of the text and lie in 1 to 65535: "80" passes, while an empty
    // port, "80/x" and "70000" give nullopt.
    if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) return std::nullopt;
    return RoomServerAddress{std::string(host), value};
}

std::unique_ptr<RoomBackend> ConnectToRoomServer(std::string_view url) {
    auto address = ParseRoomServerUrl(url);
    // Null means the text did not parse. A server that does not answer still gives a backend,
    // which reports Disconnected through Poll.
    if (!address) return nullptr;
    return std::make_unique<RoomServerConnection>(std::move(*address));
}

RoomBackendConnector RoomServerConnector(std::string url) {
    // The lambda owns its copy of the url and ignores its argument, so each call opens a new
    // connection to the same server.
    return [url = std::move(url)](std::string_view) { return ConnectToRoomServer(url); };
}

}  // namespace engine::realtime
