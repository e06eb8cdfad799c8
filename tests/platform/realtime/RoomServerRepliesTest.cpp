#include "platform/realtime/RoomServerReplies.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace engine::realtime;

// Matchmaking answers as the room server (or something in its place) may send them.
TEST(RoomServerReplies, AMatchmakingAnswerGivesASeatOrAReasonWhateverItsValues) {
    struct Case {
        const char* what;
        const char* body;
        bool quiet;
        const char* error;  // null: a seat
        const char* host;
        int port;
    };
    const Case cases[] = {
        {"a seat in the process asked", R"({"sessionId":"s1","room":{"roomId":"r1","processId":"p1"}})", false, nullptr,
         "127.0.0.1", 2567},
        {"a seat in another process", R"({"sessionId":"s1","room":{"roomId":"r1","processId":"p1","publicAddress":"h-2:2600"}})",
         false, nullptr, "h-2", 2600},
        {"a missing room, told", R"({"code":4212,"error":"room \"r1\" not found"})", false, "no such room", nullptr, 0},
        {"a missing room, quiet", R"({"code":4212,"error":"room \"r1\" not found"})", true, "", nullptr, 0},
        {"a locked room", R"({"code":4212,"error":"room \"r1\" is locked"})", true, "room \"r1\" is locked", nullptr, 0},
        // Codes that are not whole numbers once threw out of the reader, or overflowed an int.
        {"a code as text", R"({"code":"4212","error":"room not found"})", true, "room not found", nullptr, 0},
        {"a code past every int", R"({"code":1e300,"error":"room not found"})", true, "room not found", nullptr, 0},
        {"a code of another kind", R"({"code":[4212],"error":7})", false, "refused", nullptr, 0},
        // An empty reason once failed a join with no reason, and let a named join create the room.
        {"a refusal without a text", R"({"code":4212,"error":""})", true, "refused", nullptr, 0},
        {"a seat with a path in its name", R"({"sessionId":"../x","room":{"roomId":"r1","processId":"p1"}})", false,
         "the room server's seat is not plain text", nullptr, 0},
        {"not JSON", "<html>", false, "the room server's answer is not JSON", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error = "unset";
        auto seat = room_server::ReadMatchmakeAnswer(c.body, RoomServerAddress{"127.0.0.1", 2567}, c.quiet, &error);
        if (c.error == nullptr) {
            ASSERT_TRUE(seat.has_value()) << error;
            EXPECT_EQ(seat->SessionId, "s1");
            EXPECT_EQ(seat->Host, c.host);
            EXPECT_EQ(seat->Port, c.port);
        } else {
            EXPECT_FALSE(seat.has_value());
            EXPECT_EQ(error, c.error);
        }
    }
}

}  // namespace
