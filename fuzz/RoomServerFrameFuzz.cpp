// A frame of any bytes from the room server's WebSocket, read as a room connection reads it: the
// error frame's text, and the msgpack of room data as a joined message or an entry of the room's
// order. What decodes carries no more bytes than came in and encodes back to an entry that decodes
// to the same.

#include "platform/realtime/RoomServerReplies.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace engine::realtime;

namespace {

constexpr std::uint8_t kError = 11;
constexpr std::uint8_t kRoomData = 13;
constexpr std::uint8_t kJoinedType = 1;
constexpr std::uint8_t kEntryType = 2;

void CheckEntry(const RoomEntry& entry, std::size_t size) {
    if (entry.Actor < 1 || entry.Data.size() > size || static_cast<int>(entry.EntryKind) > static_cast<int>(RoomEntry::Kind::Data)) {
        std::abort();
    }
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pack(buffer);
    pack.pack_array(3);
    pack.pack(static_cast<int>(entry.EntryKind));
    pack.pack(entry.Actor);
    pack.pack_bin(static_cast<std::uint32_t>(entry.Data.size()));
    pack.pack_bin_body(reinterpret_cast<const char*>(entry.Data.data()), static_cast<std::uint32_t>(entry.Data.size()));
    auto handle = room_server::Unpack(std::string_view(buffer.data(), buffer.size()));
    if (!handle) std::abort();
    auto again = room_server::EntryOf(handle->get());
    if (!again || again->EntryKind != entry.EntryKind || again->Actor != entry.Actor || again->Data != entry.Data) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view frame(reinterpret_cast<const char*>(bytes), size);
    if (frame.empty()) return 0;
    const auto code = static_cast<std::uint8_t>(frame[0]);
    if (code == kError) {
        const std::string text = room_server::ReadErrorText(frame);
        if (text.size() > size && text != "an error the client cannot read") std::abort();
        return 0;
    }
    // Every other frame is also tried as room data, whatever its first byte.
    if (frame.size() < 2) return 0;
    auto handle = room_server::Unpack(frame.substr(2));
    if (!handle) return 0;
    const msgpack::object& o = handle->get();
    const auto type = static_cast<std::uint8_t>(frame[1]);
    if (type == kJoinedType || code != kRoomData) {
        std::string what;
        auto joined = room_server::JoinedOf(o, &what);
        if (joined) {
            if (!what.empty() || joined->LocalActor < 1 || joined->Listing.MaxPlayers < 0 || joined->Name.size() > size ||
                joined->History.size() > size) {
                std::abort();
            }
            for (const auto& entry : joined->History) CheckEntry(entry, size);
        } else if (what.empty()) {
            std::abort();
        }
    }
    if (type == kEntryType || code != kRoomData) {
        if (auto entry = room_server::EntryOf(o)) CheckEntry(*entry, size);
    }
    return 0;
}
