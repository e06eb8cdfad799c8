// The room layer's decoding of what other participants send: room messages and join information.
// Whatever decodes must encode back to the same bytes (one encoding per message).
#include "platform/realtime/RoomMessages.h"

#include <algorithm>
#include <cstdlib>

using namespace engine::realtime;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    if (auto message = DecodeRoomMessage(bytes)) {
        auto again = EncodeRoomMessage(*message);
        if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
    }
    if (auto info = DecodeJoinInfo(bytes)) {
        auto again = EncodeJoinInfo(*info);
        if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
    }
    return 0;
}
