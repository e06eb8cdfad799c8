/*
 * Round-trips room messages and join info through their encoders and decoders, then feeds the
 * message decoder damaged input. One shared list of sample messages drives both the round trip and
 * the truncation test, while hand-written byte rows cover input the encoder isn't used to produce.
 */
#include "platform/realtime/RoomMessages.h"

#include <gtest/gtest.h>

using namespace engine::realtime;

namespace {

RoomValues EveryKind() {
    // In UTF-8 the accented letter takes two bytes, so this five-letter text has a length of six.
    return {RoomValue{}, std::int32_t{-7}, 2.5f, true, std::string("héllo"), glm::vec3(1.0f, -2.0f, 3.5f),
            glm::quat(0.5f, 0.1f, 0.2f, 0.3f)};
}

// A message type added here is covered by both the round-trip and the truncation test.
std::vector<RoomMessage> EveryMessage() {
    return {
        RoomPropertiesChange{{{"map", std::int32_t{3}}, {"gone", RoomValue{}}}, false, std::nullopt},
        PlayerPropertiesChange{std::string("Nick"), {{"Team", std::string("Enemy")}}},
        PlayerPropertiesChange{std::nullopt, {}},
        RemoteCallMessage{7, RpcTarget::AllBuffered, "InitTeamInfo", EveryKind()},
        CreationMessage{2000001, true, "Heroes/p1_hero12", glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), 0, EveryKind()},
        DestroyMessage{-5},
        StreamMessage{3000002, {EveryKind(), {}, {std::int32_t{1}}}},
    };
}

}  // namespace

TEST(RoomMessages, EveryMessageAndValueKindSurvivesTheTrip) {
    for (const RoomMessage& message : EveryMessage()) {
        SCOPED_TRACE(message.index());
        std::string error;
        auto decoded = DecodeRoomMessage(EncodeRoomMessage(message), &error);
        ASSERT_TRUE(decoded) << error;
        // Compares encoded bytes, so one check serves whichever message type the variant holds.
        EXPECT_EQ(EncodeRoomMessage(*decoded), EncodeRoomMessage(message));
        if (auto* call = std::get_if<RemoteCallMessage>(&*decoded)) {
            EXPECT_EQ(call->Args, EveryKind());
        }
    }
    JoinInfo info{"Ann", {{"Team", std::string("Player")}, {"lvl", std::int32_t{4}}}};
    auto back = DecodeJoinInfo(EncodeJoinInfo(info));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->NickName, "Ann");
    EXPECT_EQ(back->Properties, info.Properties);
}

TEST(RoomMessages, EveryTruncationAndAnExtraByteAreRejected) {
    for (const RoomMessage& message : EveryMessage()) {
        auto bytes = EncodeRoomMessage(message);
        // Starts at size 0, so empty input must be refused too, and no proper prefix may pass as a
        // complete message.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            std::string error;
            EXPECT_FALSE(DecodeRoomMessage(std::span(bytes.data(), size), &error)) << "size " << size;
            EXPECT_FALSE(error.empty());
        }
        bytes.push_back(0);
        EXPECT_FALSE(DecodeRoomMessage(bytes));
    }
}

TEST(RoomMessages, HostileBytesFailCleanly) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Multi-byte numbers are big-endian. In the unknown value tag row, 3 selects a call, 0 0 0 7
    // is its first field, 0 the target, 0 0 0 1 'x' the name, 0 0 0 1 one argument, and 42 that
    // argument's tag.
    const Case cases[] = {
        {"unknown message tag", {99}},
        // A call whose argument count claims four billion values.
        {"huge argument count", {3, 0, 0, 0, 7, 0, 0, 0, 0, 1, 'x', 0xff, 0xff, 0xff, 0xff}},
        {"unknown value tag", {3, 0, 0, 0, 7, 0, 0, 0, 0, 1, 'x', 0, 0, 0, 1, 42}},
        {"string longer than the message", {3, 0, 0, 0, 7, 0, 0xff, 0xff, 0xff, 0xf0}},
        {"call target out of range", {3, 0, 0, 0, 7, 9, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"bool that is not 0 or 1", {2, 2}},
        {"huge stream part count", {6, 0, 0, 0, 1, 0x7f, 0xff, 0xff, 0xff}},
        {"huge property count", {1, 0x10, 0, 0, 0, 0, 0}},
        {"a property key twice", {1, 0, 0, 0, 2, 0, 0, 0, 1, 'k', 0, 0, 0, 0, 1, 'k', 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so text left by an earlier failure can't satisfy the check below.
        std::string error;
        EXPECT_FALSE(DecodeRoomMessage(c.bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}
