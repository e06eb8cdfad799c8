#include "platform/realtime/Frames.h"
#include "platform/realtime/ParameterCodec.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine::realtime;

namespace {

ParameterDictionary EveryType() {
    ParameterDictionary p;
    p.Set(9, Value{});
    p.Set(0, std::uint8_t{72});
    p.Set(200, std::int16_t{-2});
    p.Set(3, std::int32_t{-123456});
    p.Set(4, std::int64_t{1} << 40);
    p.Set(5, 1.5f);
    p.Set(6, -0.25);
    p.Set(7, true);
    p.Set(8, std::string("héllo"));
    p.Set(10, ByteArray{0, 255, 7});
    p.Set(11, IntArray{1, -1, 2147483647});
    p.Set(12, StringArray{"a", "", "c"});
    p.Set(13, ObjectArray{Value(std::int32_t{1}), Value("two"), Value(ObjectArray{Value(false)})});
    // Keys out of any sorted order: the order must survive the trip.
    p.Set(14, Dictionary{{Value("zeta"), Value("1")}, {Value("alpha"), Value("2")}, {Value("mid"), Value{}}});
    return p;
}

}  // namespace

TEST(ParameterCodec, RequestHasTheDocumentedBytes) {
    OperationRequest request;
    request.OperationCode = 13;
    request.Parameters.Set(0, std::uint8_t{72});
    request.Parameters.Set(1, std::int32_t{5});
    request.Parameters.Set(2, std::string("ab"));
    const std::vector<std::uint8_t> expected{
        13, 0, 3,                     // operation code, three parameters
        0, 1, 72,                     // key 0: byte 72
        1, 3, 0, 0, 0, 5,             // key 1: int 5
        2, 8, 0, 0, 0, 2, 'a', 'b',   // key 2: string "ab"
    };
    EXPECT_EQ(EncodeRequest(request), expected);

    OperationResponse response;
    response.OperationCode = 4;
    response.ReturnCode = -1;
    response.DebugMessage = "x";
    response.Parameters.Set(7, 1.0f);
    const std::vector<std::uint8_t> expectedResponse{4, 0xFF, 0xFF, 0, 0, 0, 1, 'x', 0, 1, 7, 5, 0x3F, 0x80, 0, 0};
    EXPECT_EQ(EncodeResponse(response), expectedResponse);

    EXPECT_EQ(MakeFrame(FrameType::Ping, std::vector<std::uint8_t>{9}), (std::vector<std::uint8_t>{0, 0, 0, 2, 0x40, 9}));
}

TEST(ParameterCodec, EveryTypeRoundTripsInOrder) {
    OperationResponse response;
    response.OperationCode = 250;
    response.ReturnCode = 12;
    response.DebugMessage = "debug";
    response.Parameters = EveryType();
    auto decoded = DecodeResponse(EncodeResponse(response));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->OperationCode, 250);
    EXPECT_EQ(decoded->ReturnCode, 12);
    EXPECT_EQ(decoded->DebugMessage, "debug");
    EXPECT_EQ(decoded->Parameters, response.Parameters);
    std::vector<std::uint8_t> keys;
    for (auto& [key, value] : decoded->Parameters.Entries()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::uint8_t>{9, 0, 200, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}));
    auto* map = decoded->Parameters.Get<Dictionary>(14);
    ASSERT_TRUE(map);
    EXPECT_EQ(*(*map)[0].first.As<std::string>(), "zeta");
    EXPECT_EQ(*(*map)[1].first.As<std::string>(), "alpha");

    EventData e{3, EveryType()};
    auto event = DecodeEvent(EncodeEvent(e));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->Code, 3);
    EXPECT_EQ(event->Parameters, e.Parameters);

    ParameterDictionary nan;
    nan.Set(1, std::nan(""));
    auto withNan = DecodeRequest(EncodeRequest({1, nan}));
    ASSERT_TRUE(withNan);
    EXPECT_TRUE(std::isnan(*withNan->Parameters.Get<double>(1)));
}

TEST(ParameterCodec, RejectsMalformedInput) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> body;
    };
    std::vector<std::uint8_t> deep{1, 0, 1, 0};
    for (int i = 0; i < 40; ++i) deep.insert(deep.end(), {12, 0, 0, 0, 1});
    deep.push_back(0);
    const Case cases[] = {
        {"empty", {}},
        {"no parameter count", {1}},
        {"parameters promised, none there", {1, 0, 2}},
        {"unknown type tag", {1, 0, 1, 0, 99}},
        {"bool of 2", {1, 0, 1, 0, 7, 2}},
        {"string longer than the rest", {1, 0, 1, 0, 8, 0, 0, 0, 9, 'a'}},
        {"huge int array count", {1, 0, 1, 0, 10, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        {"huge object array count", {1, 0, 1, 0, 12, 0x7F, 0xFF, 0xFF, 0xFF, 0}},
        {"huge dictionary count", {1, 0, 1, 0, 13, 0x10, 0, 0, 0, 0, 0}},
        {"huge string array count", {1, 0, 1, 0, 11, 0x10, 0, 0, 0, 0, 0, 0, 0}},
        {"duplicate key", {1, 0, 2, 5, 0, 5, 0}},
        {"more than 256 keys", {1, 0x01, 0x01}},
        {"trailing bytes", {1, 0, 0, 0}},
        {"nested too deep", deep},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeRequest(c.body, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_FALSE(DecodeEvent(c.body)) << c.name;
    }
    // A response needs its return code and debug message too.
    EXPECT_FALSE(DecodeResponse(std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 5, 'a', 0, 0}));
}

TEST(FrameAssembler, SplitsAStreamFedByteByByte) {
    std::vector<std::uint8_t> stream = MakeFrame(FrameType::Welcome);
    auto second = MakeFrame(FrameType::Event, EncodeEvent({7, {}}));
    stream.insert(stream.end(), second.begin(), second.end());

    FrameAssembler assembler(64);
    std::vector<std::vector<std::uint8_t>> frames;
    for (auto byte : stream) {
        assembler.Append(std::span(&byte, 1));
        while (auto frame = assembler.Next()) frames.push_back(*frame);
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], std::vector<std::uint8_t>{0x02});
    EXPECT_EQ(frames[1][0], 0x22);
    EXPECT_TRUE(DecodeEvent(std::span(frames[1]).subspan(1)));
    EXPECT_FALSE(assembler.Failed());
}

TEST(FrameAssembler, FailsOnOversizedOrEmptyFramesBeforeBuffering) {
    for (std::vector<std::uint8_t> header : {std::vector<std::uint8_t>{0, 0, 0, 65}, std::vector<std::uint8_t>{0, 0, 0, 0}}) {
        FrameAssembler assembler(64);
        assembler.Append(header);
        EXPECT_FALSE(assembler.Next());
        EXPECT_TRUE(assembler.Failed());
        EXPECT_FALSE(assembler.Error().empty());
        assembler.Append(std::vector<std::uint8_t>(100, 1));
        EXPECT_FALSE(assembler.Next());
    }
    FrameAssembler atCap(64);
    atCap.Append(MakeFrame(FrameType::Event, std::vector<std::uint8_t>(63, 0)));
    EXPECT_TRUE(atCap.Next());
}

TEST(Hello, RoundTripsAndRejectsJunk) {
    auto hello = DecodeHello(EncodeHello("DOVidav"));
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->Version, kProtocolVersion);
    EXPECT_EQ(hello->ApplicationName, "DOVidav");
    EXPECT_FALSE(DecodeHello(std::vector<std::uint8_t>{1, 0, 0, 0, 3, 'a'}));
    EXPECT_FALSE(DecodeHello(EncodeHello(std::string(300, 'a'))));
}

TEST(Hex, RoundTripsAndRejectsJunk) {
    std::vector<std::uint8_t> bytes{0x00, 0xAB, 0xFF};
    EXPECT_EQ(ToHex(bytes), "00abff");
    EXPECT_EQ(*FromHex("00ABff"), bytes);
    EXPECT_FALSE(FromHex("abc"));
    EXPECT_FALSE(FromHex("zz"));
}
