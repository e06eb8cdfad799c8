// The room server's answer to a matchmaking call, of any bytes: it gives a seat whose names are
// plain text and whose address a URL can carry, or it fails with a reason.

#include "platform/realtime/RoomServerReplies.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace engine::realtime;

namespace {

bool Plain(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view body(reinterpret_cast<const char*>(bytes), size);
    const RoomServerAddress asked{"127.0.0.1", 2567};
    for (bool quiet : {false, true}) {
        std::string error;
        auto seat = room_server::ReadMatchmakeAnswer(body, asked, quiet, &error);
        if (seat) {
            if (!error.empty() || !Plain(seat->SessionId) || !Plain(seat->RoomId) || !Plain(seat->ProcessId)) std::abort();
            if (seat->Host.empty() || seat->Port < 1 || seat->Port > 65535) std::abort();
        } else if (error.empty() && !quiet) {
            std::abort();  // only a quiet "not found" may fail without a reason
        }
    }
    return 0;
}
