#include "platform/realtime/RoomServerReplies.h"

#include "platform/realtime/RoomMessages.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace engine::realtime::room_server {

namespace {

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

}  // namespace

std::optional<Seat> ReadMatchmakeAnswer(std::string_view body, const RoomServerAddress& asked, bool quietNotFound,
                                        std::string* error) {
    nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object()) {
        *error = "the room server's answer is not JSON";
        return std::nullopt;
    }
    if (answer.contains("error")) {
        // The code is read only as a whole number: any other kind of value is no code at all.
        const auto code = answer.find("code");
        const bool missingCode = code != answer.end() && code->is_number_integer() && *code == 4212;
        // An empty text is a refusal all the same: an empty reason would read as "no such room".
        const auto& given = answer["error"];
        std::string text = given.is_string() && !given.get_ref<const std::string&>().empty() ? given.get<std::string>() : "refused";
        // 4212: no room by that id (the text tells a missing room from a locked one).
        bool notFound = missingCode && text.find("not found") != std::string::npos;
        if (!(quietNotFound && notFound)) *error = notFound ? "no such room" : text;
        else error->clear();
        return std::nullopt;
    }
    const auto session = answer.find("sessionId");
    const auto room = answer.find("room");
    if (session == answer.end() || !session->is_string() || room == answer.end() || !room->is_object() ||
        !room->contains("roomId") || !(*room)["roomId"].is_string() || !room->contains("processId") ||
        !(*room)["processId"].is_string()) {
        *error = "the room server's answer has no seat";
        return std::nullopt;
    }
    auto plain = [](const std::string& s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        });
    };
    Seat seat{*session, (*room)["roomId"], (*room)["processId"], asked.Host, asked.Port};
    if (!plain(seat.SessionId) || !plain(seat.RoomId) || !plain(seat.ProcessId)) {
        *error = "the room server's seat is not plain text";
        return std::nullopt;
    }
    // A room made in another process of the server's matchmaking is reached at that process.
    if (auto at = room->find("publicAddress"); at != room->end() && at->is_string()) {
        auto there = ParseRoomServerUrl("http://" + at->get<std::string>());
        if (!there) {
            *error = "the room server's seat is at an address that is not host:port";
            return std::nullopt;
        }
        seat.Host = there->Host;
        seat.Port = there->Port;
    }
    return seat;
}

std::string ReadErrorText(std::string_view frame) {
    FrameReader reader{frame};
    reader.Number();
    return reader.String().value_or("an error the client cannot read");
}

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

std::optional<RoomEntry> EntryOf(const msgpack::object& o) {
    if (o.type != msgpack::type::ARRAY || o.via.array.size != 3) return std::nullopt;
    auto kind = IntField(o, 0);
    auto actor = IntField(o, 1);
    auto data = BytesField(o, 2);
    if (!kind || *kind > static_cast<int>(RoomEntry::Kind::Data) || !actor || *actor < 1 || !data) return std::nullopt;
    return RoomEntry{static_cast<RoomEntry::Kind>(*kind), static_cast<int>(*actor), std::move(*data)};
}

std::optional<RoomEvent> JoinedOf(const msgpack::object& o, std::string* what) {
    const auto* name = Field(o, 0, msgpack::type::STR);
    auto actor = IntField(o, 1);
    const auto* created = Field(o, 2, msgpack::type::BOOLEAN);
    const auto* visible = Field(o, 3, msgpack::type::BOOLEAN);
    const auto* open = Field(o, 4, msgpack::type::BOOLEAN);
    auto max = IntField(o, 5);
    auto lobby = BytesField(o, 6);
    const auto* history = Field(o, 7, msgpack::type::ARRAY);
    if (o.type != msgpack::type::ARRAY || o.via.array.size != 8 || !name || !actor || *actor < 1 || !created || !visible || !open || !max || !lobby || !history) {
        *what = "a joined message that is not what the room server sends";
        return std::nullopt;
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
    if (change == nullptr) {
        *what = "a joined message whose lobby values do not decode";
        return std::nullopt;
    }
    event.Listing.LobbyValues = change->Changes;
    for (std::uint32_t i = 0; i < history->via.array.size; ++i) {
        auto entry = EntryOf(history->via.array.ptr[i]);
        if (!entry) {
            *what = "a history entry that is not [kind, actor, bytes]";
            return std::nullopt;
        }
        event.History.push_back(std::move(*entry));
    }
    return event;
}

}  // namespace engine::realtime::room_server
