/*
 * Pins the binary format byte by byte and checks that bad input ends in a SerializationError with
 * a telling message. Most tests go through two helpers: Write encodes one value into a byte
 * vector, and Read creates a fresh value and decodes into it, while ErrorOf turns a failure into
 * text that can be compared. Small group types declared here cover the collection and composite
 * rules that the game records alone would not isolate. Tests about object identity, modes or
 * replaced streams build their serializer by hand instead, since Read hides the target object.
 */
#include "model/records/BinSerializer.h"
#include "model/records/ChestItem.h"
#include "model/records/UserRoleKV.h"

#include "platform/core/WallClock.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <cstring>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace Zentrik::Common;
using Bytes = std::vector<std::uint8_t>;
using GameLogic::ChestItem;
using GameLogic::UserRoleKV;

// Groups made for the tests: every collection and composite rule of the walker.
struct Inner {
    // The type name appears in error messages, which the tests compare literally.
    static constexpr std::string_view TypeName = "Tests.Inner";
    std::int32_t A = 0;
    static constexpr auto Fields() { return std::tuple{ZENTRIK_FIELD(Inner, A)}; }
};

// Holds one field of each supported kind. The vectors and the quaternion come last so that a test
// can find them in the final 36 bytes.
struct Everything {
    static constexpr std::string_view TypeName = "Tests.Everything";
    bool Flag = false;
    char16_t Letter = 0;
    std::int8_t S8 = 0;
    std::uint8_t U8 = 0;
    std::int16_t S16 = 0;
    std::uint16_t U16 = 0;
    std::int32_t S32 = 0;
    std::uint32_t U32 = 0;
    std::int64_t S64 = 0;
    std::uint64_t U64 = 0;
    float F32 = 0;
    double F64 = 0;
    Decimal Money;
    NullableString Text;
    Ptr<std::vector<std::int32_t>> Numbers;
    Ptr<std::vector<NullableString>> Words;
    Ptr<std::map<NullableString, std::int32_t>> Scores;
    Ptr<std::vector<Ptr<ChestItem>>> Chests;
    Ptr<UserRoleKV> Card;
    glm::vec2 V2{};
    glm::vec3 V3{};
    // The first argument is w, so this is the identity rotation.
    glm::quat Q{1, 0, 0, 0};

    // The tuple's order is the order on the wire; moving an entry changes the encoding even when
    // the members stay where they are.
    static constexpr auto Fields() {
        return std::tuple{ZENTRIK_FIELD(Everything, Flag),   ZENTRIK_FIELD(Everything, Letter),
                          ZENTRIK_FIELD(Everything, S8),     ZENTRIK_FIELD(Everything, U8),
                          ZENTRIK_FIELD(Everything, S16),    ZENTRIK_FIELD(Everything, U16),
                          ZENTRIK_FIELD(Everything, S32),    ZENTRIK_FIELD(Everything, U32),
                          ZENTRIK_FIELD(Everything, S64),    ZENTRIK_FIELD(Everything, U64),
                          ZENTRIK_FIELD(Everything, F32),    ZENTRIK_FIELD(Everything, F64),
                          ZENTRIK_FIELD(Everything, Money),  ZENTRIK_FIELD(Everything, Text),
                          ZENTRIK_FIELD(Everything, Numbers), ZENTRIK_FIELD(Everything, Words),
                          ZENTRIK_FIELD(Everything, Scores), ZENTRIK_FIELD(Everything, Chests),
                          ZENTRIK_FIELD(Everything, Card),   ZENTRIK_FIELD(Everything, V2),
                          ZENTRIK_FIELD(Everything, V3),     ZENTRIK_FIELD(Everything, Q)};
    }
};

struct WithList {
    static constexpr std::string_view TypeName = "Tests.WithList";
    Ptr<std::vector<std::int32_t>> Items;
    static constexpr auto Fields() { return std::tuple{ZENTRIK_FIELD(WithList, Items)}; }
};

struct WithString {
    static constexpr std::string_view TypeName = "Tests.WithString";
    // A default that is neither absent nor empty, so a read that skipped the field would be
    // noticed.
    NullableString Text = std::string("constructor default");
    static constexpr auto Fields() { return std::tuple{ZENTRIK_FIELD(WithString, Text)}; }
};

struct WithAbsentString {
    static constexpr std::string_view TypeName = "Tests.WithAbsentString";
    // Stays absent by default, which makes this group impossible to write.
    NullableString Text;
    static constexpr auto Fields() { return std::tuple{ZENTRIK_FIELD(WithAbsentString, Text)}; }
};

struct WithGroupItems {
    static constexpr std::string_view TypeName = "Tests.WithGroupItems";
    // Holds groups by value rather than records by pointer; the serializer refuses such items.
    Ptr<std::vector<Inner>> Items;
    static constexpr auto Fields() { return std::tuple{ZENTRIK_FIELD(WithGroupItems, Items)}; }
};

struct NoFields {
    static constexpr std::string_view TypeName = "Tests.NoFields";
    // An empty field list counts as an unsupported type, not as a value of zero bytes.
    static constexpr auto Fields() { return std::tuple<>{}; }
};

// A record that nests itself, for the depth cap.
struct Node final : IDataSerializable {
    static constexpr std::string_view ClassName = "Node";
    ListRef<Node> Children = NewList<Node>();
    // The child list is all a node puts on the wire, so each level costs just a four-byte count:
    // 1, 0, 0, 0 opens one child, and 0, 0, 0, 0 ends the chain.
    void Serialize(BinSerializer& s) override { s.Serialize(Children); }
};

// Takes its argument by value because SerializeEx works on an lvalue in both directions; callers
// can then pass temporaries.
template <typename T>
Bytes Write(T value) {
    MemoryStream stream;
    BinSerializer s(stream, SerializerMode::Write);
    s.SerializeEx(value);
    return stream.ToArray();
}

// Decodes from the start of the bytes and does not insist that they are used up. The position
// reached goes to consumed, which stays untouched if decoding throws.
template <typename T>
T Read(const Bytes& bytes, std::size_t* consumed = nullptr) {
    MemoryStream stream(bytes);
    BinSerializer s(stream, SerializerMode::Read);
    T value = BinSerializer::CreateObject<T>();
    s.SerializeEx(value);
    if (consumed) *consumed = stream.Position();
    return value;
}

// Catches SerializationError only; another exception type escapes and fails the test. The fixed
// text for success lets a caller assert that something was thrown by comparing against it.
std::string ErrorOf(auto&& f) {
    try {
        f();
    } catch (const SerializationError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(BinSerializer, ValueKindsHaveTheirExactBytes) {
    EXPECT_EQ(Write(std::int32_t{1}), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(Write(true), (Bytes{1}));
    EXPECT_EQ(Write(false), (Bytes{0}));
    // A nonzero byte other than 1 also reads as true, although writing produces only 0 or 1.
    EXPECT_TRUE(Read<bool>(Bytes{2}));
    // Integers are little-endian two's complement: -2 is 0xFFFE, so the low byte FE goes first.
    EXPECT_EQ(Write(std::int16_t{-2}), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(Write(std::int64_t{0x0102030405060708}), (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(Write(1.0f), (Bytes{0, 0, 0x80, 0x3F}));
    // A char16_t is written as its UTF-8 form without a length, so it takes one, two or three
    // bytes depending on the character.
    EXPECT_EQ(Write(u'A'), (Bytes{0x41}));
    EXPECT_EQ(Write(u'\u00E9'), (Bytes{0xC3, 0xA9}));
    EXPECT_EQ(Write(u'\u20AC'), (Bytes{0xE2, 0x82, 0xAC}));
    EXPECT_EQ(Read<char16_t>(Bytes{0xE2, 0x82, 0xAC}), u'\u20AC');
    // 1.5 = 15 with scale 1.
    EXPECT_EQ(Write(Decimal{15, 0, 0, 1u << 16}), (Bytes{15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    // The scale sits in byte 14, the third byte of the last word. 28 is the largest scale a
    // decimal can have, so 29 must be rejected.
    EXPECT_NE(ErrorOf([] { Read<Decimal>(Bytes{15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 29, 0}); }), "(no error)");
}

TEST(BinSerializer, DateTimeIsUtcFileTimeOnTheWireAndLocalInMemory) {
    using engine::DateTime;
    using engine::DateTimeKind;
    engine::World world;
    engine::World::Scope scope(world);
    // Write and Read receive no world, so the one-hour offset reaches the conversion through the
    // scope opened above.
    world.Slot<engine::WallClock>().SetZoneOffsetMinutes(60);
    // One second after the file-time epoch, in UTC; the same moment written as local time.
    Bytes oneSecond{0x80, 0x96, 0x98, 0x00, 0, 0, 0, 0};
    // File time counts 100 ns units, so one second is 10,000,000 = 0x989680, stored low byte first
    // as 80 96 98.
    EXPECT_EQ(Write(DateTime(1601, 1, 1, 0, 0, 1, DateTimeKind::Utc)), oneSecond);
    EXPECT_EQ(Write(DateTime(1601, 1, 1, 1, 0, 1, DateTimeKind::Local)), oneSecond);
    // A time of unspecified kind is taken as local: 01:00:01 minus the 60-minute offset gives the
    // same UTC second.
    EXPECT_EQ(Write(DateTime(1601, 1, 1, 1, 0, 1, DateTimeKind::Unspecified)), oneSecond);
    DateTime back = Read<DateTime>(oneSecond);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back, DateTime(1601, 1, 1, 1, 0, 1));
    // Eight FF bytes are -1 as a signed number, which is no valid file time.
    EXPECT_NE(ErrorOf([] { Read<DateTime>(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}); }).find("out of range"),
              std::string::npos);
    // The year 1500 lies before the 1601 epoch and would need a negative count.
    EXPECT_NE(ErrorOf([] { Write(DateTime(1500, 1, 1, 0, 0, 0, DateTimeKind::Utc)); }).find("no file time"),
              std::string::npos);
}

TEST(BinSerializer, StringsCarryASevenBitLengthPrefix) {
    EXPECT_EQ(Write(NullableString("abc")), (Bytes{3, 'a', 'b', 'c'}));
    EXPECT_EQ(Write(NullableString("")), (Bytes{0}));
    Bytes long200 = Write(NullableString(std::string(200, 'x')));
    ASSERT_EQ(long200.size(), 202u);
    // 200 is split into groups of seven bits, lowest first: 200 & 0x7F = 0x48, plus the
    // continuation bit 0x80, gives 0xC8; the rest, 200 >> 7 = 1, follows as the last byte.
    EXPECT_EQ(long200[0], 0xC8);
    EXPECT_EQ(long200[1], 0x01);
    auto empty = Read<NullableString>(Bytes{0});
    // Length 0 means a present, empty string; the format has no encoding for an absent one.
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, "");
    EXPECT_EQ(*Read<NullableString>(long200), std::string(200, 'x'));
    // Invalid UTF-8 is replaced, so held strings are always valid.
    EXPECT_EQ(*Read<NullableString>(Bytes{3, 'a', 0xFF, 'b'}), "a\xEF\xBF\xBD" "b");
}

TEST(BinSerializer, MalformedInputFailsCleanly) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    // Five prefix bytes carry 4 * 7 = 28 bits plus 4 from the last byte, so that byte may not
    // exceed 0x0F: 0x10 would set bit 32. FF FF FF FF 0F is well formed but decodes to -1, hence
    // its separate message.
    const Case cases[] = {
        {"prefix of six bytes", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, "malformed length prefix"},
        {"prefix with bits past 32", {0x80, 0x80, 0x80, 0x80, 0x10}, "malformed length prefix"},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, "negative length"},
        {"prefix cut short", {0x80}, "unexpected end of data"},
        {"length beyond the data", {0x05, 'a', 'b'}, "runs past the end"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(ErrorOf([&] { Read<NullableString>(c.bytes); }).find(c.message), std::string::npos) << c.name;
    }
    EXPECT_NE(ErrorOf([] { Read<std::int32_t>(Bytes{1, 2, 3}); }).find("unexpected end of data"), std::string::npos);
}

TEST(BinSerializer, AbsentStringsCannotBeWritten) {
    EXPECT_NE(ErrorOf([] { Write(NullableString()); }).find("absent string"), std::string::npos);
    // Inside a group the message names type and field, so the failing member can be found without
    // a debugger.
    EXPECT_NE(ErrorOf([&] { Write(WithAbsentString{}); }).find("Tests.WithAbsentString.Text"), std::string::npos);
}

TEST(BinSerializer, UnsupportedKindsAndTypesFailWithTheirMessages) {
    MemoryStream stream;
    BinSerializer s(stream, SerializerMode::Write);
    EXPECT_EQ(ErrorOf([&] { s.ReadValue(TypeCode::Object); }), "ReadValue with unsupported TypeCode Object");
    EXPECT_EQ(ErrorOf([&] { s.ReadValue(TypeCode::Empty); }), "ReadValue with unsupported TypeCode Empty");
    EXPECT_EQ(ErrorOf([&] { s.ReadValue(TypeCode::DBNull); }), "ReadValue with unsupported TypeCode DBNull");
    // 17 has no name in the TypeCode enumeration, so the message falls back to the number.
    EXPECT_EQ(ErrorOf([&] { s.ReadValue(static_cast<TypeCode>(17)); }), "ReadValue with unsupported TypeCode 17");
    EXPECT_EQ(ErrorOf([&] { s.WriteValue(TypeCode::Object, Value{}); }), "WriteValue with unsupported TypeCode Object");
    EXPECT_EQ(ErrorOf([&] { s.WriteValue(static_cast<TypeCode>(17), Value{}); }),
              "WriteValue with unsupported TypeCode 17");
    EXPECT_EQ(ErrorOf([] { Write(NoFields{}); }), "Serialize with unsupported Type Tests.NoFields");
    // The input is empty, yet the error is about the type: the type is refused before a byte is
    // read.
    EXPECT_EQ(ErrorOf([] { Read<NoFields>(Bytes{}); }), "Serialize with unsupported Type Tests.NoFields");

    // A list item of plain-group type, in both directions.
    WithGroupItems g;
    g.Items = std::make_shared<std::vector<Inner>>(1);
    EXPECT_EQ(ErrorOf([&] { Write(g); }), "Serialize with unsupported Type Tests.Inner");
    // One item with a complete four-byte body, so running out of data cannot be the cause of the
    // failure.
    EXPECT_EQ(ErrorOf([] { Read<WithGroupItems>(Bytes{1, 0, 0, 0, 5, 0, 0, 0}); }),
              "Serialize with unsupported Type Tests.Inner");
}

TEST(BinSerializer, ReadValueAndWriteValueRoundTrip) {
    MemoryStream stream;
    BinSerializer s(stream, SerializerMode::Write);
    s.WriteValue(TypeCode::Int32, std::int32_t{-5});
    s.WriteValue(TypeCode::String, std::string("hé"));
    s.WriteValue(TypeCode::Double, 2.5);
    // Writing left the shared stream at its end, and switching modes does not rewind it; without
    // the reset to 0 the reads would find no data.
    s.SetMode(SerializerMode::Read);
    stream.SetPosition(0);
    EXPECT_EQ(std::get<std::int32_t>(s.ReadValue(TypeCode::Int32)), -5);
    EXPECT_EQ(std::get<std::string>(s.ReadValue(TypeCode::String)), "hé");
    EXPECT_EQ(std::get<double>(s.ReadValue(TypeCode::Double)), 2.5);
}

TEST(BinSerializer, CollectionsAbsentOrEmptyAreCountZeroAndReadBackAbsent) {
    WithList absent;
    WithList empty;
    empty.Items = std::make_shared<std::vector<std::int32_t>>();
    // Absent and empty lists share one encoding, so the difference is lost on a round trip and
    // both come back as null.
    EXPECT_EQ(Write(absent), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Write(empty), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Read<WithList>(Bytes{0, 0, 0, 0}).Items, nullptr);

    // A negative count leaves the field absent and consumes only the count.
    std::size_t consumed = 0;
    // The count is -1. The two 9 bytes behind it must stay unread, since a following field would
    // begin there.
    EXPECT_EQ(Read<WithList>(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 9, 9}, &consumed).Items, nullptr);
    EXPECT_EQ(consumed, 4u);

    WithList two;
    two.Items = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{7, 8});
    EXPECT_EQ(Write(two), (Bytes{2, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0}));
    EXPECT_EQ(*Read<WithList>(Write(two)).Items, (std::vector<std::int32_t>{7, 8}));
}

TEST(BinSerializer, CountsBeyondTheRemainingBytesFailBeforeAllocating) {
    // Two billion items claimed, eight bytes there.
    auto error = ErrorOf([] { Read<WithList>(Bytes{0x00, 0x94, 0x35, 0x77, 1, 0, 0, 0, 2, 0, 0, 0}); });
    // The bytes 00 94 35 77 are 0x77359400 = 2,000,000,000 in little-endian order. At four bytes
    // an item that would need 8 GB, so the count has to be checked against the remaining data
    // first.
    EXPECT_NE(error.find("count 2000000000"), std::string::npos) << error;
}

TEST(BinSerializer, StringFieldsReadBackPresentWhateverTheDefault) {
    auto g = Read<WithString>(Bytes{0});
    // The single byte 0 replaces the constructor's text with an empty string; the default does not
    // show through.
    ASSERT_TRUE(g.Text.has_value());
    EXPECT_EQ(*g.Text, "");
}

TEST(BinSerializer, EveryFieldKindRoundTrips) {
    Everything e;
    e.Flag = true;
    e.Letter = u'\u00E9';
    e.S8 = -3;
    // The unsigned values lie above the signed maximum of their width (250 > 127, 60000 > 32767),
    // so mixing up signed and unsigned reads would show.
    e.U8 = 250;
    e.S16 = -300;
    e.U16 = 60000;
    e.S32 = -70000;
    e.U32 = 4000000000u;
    e.S64 = -(std::int64_t{1} << 40);
    e.U64 = ~std::uint64_t{0};
    e.F32 = 0.1f;
    e.F64 = 1e300;
    // In the last word the top bit is the sign and the byte 0x02 is the scale, so the value is
    // negative with two decimals.
    e.Money = Decimal{1, 2, 3, 0x80020000u};
    e.Text = "text";
    e.Numbers = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, -1});
    e.Words = std::make_shared<std::vector<NullableString>>(std::vector<NullableString>{"a", ""});
    e.Scores = std::make_shared<std::map<NullableString, std::int32_t>>();
    (*e.Scores)[std::string("x")] = 4;
    e.Chests = std::make_shared<std::vector<Ptr<ChestItem>>>();
    e.Chests->push_back(std::make_shared<ChestItem>());
    e.Chests->back()->Base.TimeOpen = "now";
    e.Chests->back()->_id = 9;
    e.Card = std::make_shared<UserRoleKV>();
    e.Card->Base.RoleId = 42;
    e.V2 = {1, 2};
    e.V3 = {3, 4, 5};
    e.Q = glm::quat(9, 6, 7, 8);  // w first in glm's constructor
    Bytes bytes = Write(e);
    auto back = Read<Everything>(bytes);
    // Encoding the copy again compares the whole group at once, nested lists and records included,
    // without an equality operator for each type.
    EXPECT_EQ(Write(back), bytes);
    EXPECT_EQ(back.U64, e.U64);
    EXPECT_EQ(back.Letter, e.Letter);
    EXPECT_EQ((*back.Scores)[std::string("x")], 4);
    EXPECT_EQ(back.Chests->at(0)->_id, 9);
    EXPECT_EQ(back.Card->Base.RoleId, 42);
    EXPECT_EQ(back.Q.w, 9);
    // Vectors and the quaternion go x, y, z(, w) as Single.
    Bytes tail(bytes.end() - 36, bytes.end());
    // 2 + 3 + 4 components make nine floats, or 36 bytes. The quaternion built as (9, 6, 7, 8)
    // appears as 6, 7, 8, 9 because w goes last on the wire. Copying the bytes straight into
    // floats assumes a little-endian host.
    std::vector<float> floats(9);
    std::memcpy(floats.data(), tail.data(), 36);
    EXPECT_EQ(floats, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(BinSerializer, NestedRecordsOfAGroupAreFreshWhileADirectRecordIsFilledInPlace) {
    Everything e;
    // Text and TimeOpen must be set, or writing would stop at the absent string before reaching
    // the part under test.
    e.Text = "";
    e.Card = std::make_shared<UserRoleKV>();
    e.Card->Base.RoleId = 5;
    e.Chests = std::make_shared<std::vector<Ptr<ChestItem>>>();
    e.Chests->push_back(std::make_shared<ChestItem>());
    e.Chests->back()->Base.TimeOpen = "t";
    Bytes bytes = Write(e);

    // Reading into a group whose record field already holds an object replaces it.
    MemoryStream stream(bytes);
    BinSerializer s(stream, SerializerMode::Read);
    Everything target;
    auto before = std::make_shared<UserRoleKV>();
    // newvar is not transmitted, which makes it a marker for object identity: 0 afterwards means a
    // new object, 77 means the old one was kept.
    before->newvar = 77;
    target.Card = before;
    s.SerializeEx(target);
    EXPECT_NE(target.Card, before);
    EXPECT_EQ(target.Card->newvar, 0);
    EXPECT_EQ(target.Card->Base.RoleId, 5);
    EXPECT_EQ(target.Chests->at(0)->kk, 0);

    // A record handed straight to the generic entry is filled in place.
    auto card = std::make_shared<UserRoleKV>();
    card->Base.RoleId = 12;
    Bytes cardBytes = Write(card);
    auto held = std::make_shared<UserRoleKV>();
    held->newvar = 77;
    MemoryStream cardStream(cardBytes);
    BinSerializer cs(cardStream, SerializerMode::Read);
    auto same = held;
    cs.SerializeEx(held);
    // Both the pointer and the untransmitted marker survive; only wire fields such as RoleId
    // change. Code that holds a reference to the record therefore sees the new values.
    EXPECT_EQ(held, same);
    EXPECT_EQ(held->newvar, 77);
    EXPECT_EQ(held->Base.RoleId, 12);
}

TEST(BinSerializer, AbsentRecordsCannotBeSerialized) {
    Ptr<UserRoleKV> none;
    EXPECT_NE(ErrorOf([&] { Write(none); }).find("absent record"), std::string::npos);
    Everything e;
    // Text comes before Card in the field order, so it needs a value for the walk to get as far as
    // the null record.
    e.Text = "";
    EXPECT_NE(ErrorOf([&] { Write(e); }).find("absent record"), std::string::npos);  // Card is null
}

TEST(BinSerializer, TypedRecordListsFillTheListInPlace) {
    auto list = NewList<UserRoleKV>();
    list->push_back(std::make_shared<UserRoleKV>());
    list->push_back(std::make_shared<UserRoleKV>());
    (*list)[1]->Base.Level = 3;
    MemoryStream out;
    BinSerializer w(out, SerializerMode::Write);
    w.Serialize(list);
    Bytes bytes = out.ToArray();
    // The first byte is the low byte of the count, here two records.
    EXPECT_EQ(bytes[0], 2);

    auto target = NewList<UserRoleKV>();
    // The target starts with one record. Ending with two rather than three shows that old items
    // are dropped, while the list object itself stays the same.
    target->push_back(std::make_shared<UserRoleKV>());
    auto identity = target;
    MemoryStream in(bytes);
    BinSerializer r(in, SerializerMode::Read);
    r.Serialize(target);
    EXPECT_EQ(target, identity);
    ASSERT_EQ(target->size(), 2u);
    EXPECT_EQ((*target)[1]->Base.Level, 3);

    // Count 0 or negative leaves the list empty.
    Bytes negative{0xFF, 0xFF, 0xFF, 0xFF};
    MemoryStream neg(negative);
    BinSerializer rn(neg, SerializerMode::Read);
    // The count is -1, and the two records from the previous read are removed as well.
    rn.Serialize(target);
    EXPECT_TRUE(target->empty());
}

TEST(BinSerializer, NestingDeeperThanTheCapFails) {
    Bytes deep;
    // Forty nested counts and a closing zero form complete data, so the only thing that can stop
    // this read is the depth cap of 32.
    for (int i = 0; i < 40; ++i) deep.insert(deep.end(), {1, 0, 0, 0});
    deep.insert(deep.end(), {0, 0, 0, 0});
    MemoryStream stream(deep);
    BinSerializer s(stream, SerializerMode::Read);
    auto root = std::make_shared<Node>();
    EXPECT_NE(ErrorOf([&] { s.SerializeEx(root); }).find("nested deeper than 32"), std::string::npos);

    Bytes shallow;
    for (int i = 0; i < 20; ++i) shallow.insert(shallow.end(), {1, 0, 0, 0});
    shallow.insert(shallow.end(), {0, 0, 0, 0});
    MemoryStream ok(shallow);
    BinSerializer s2(ok, SerializerMode::Read);
    // Twenty levels stay below the cap. The same root is used again, so a failed read does not
    // spoil the object for a later one.
    EXPECT_NO_THROW(s2.SerializeEx(root));
}

TEST(BinSerializer, TheModeSwitchKeepsReaderAndWriter) {
    MemoryStream stream;
    BinSerializer s(stream, SerializerMode::Write);
    // No reader exists until the serializer is first switched to reading; the writer made at
    // construction outlives the switch.
    EXPECT_EQ(s.Reader(), nullptr);
    BinaryWriter* writer = s.Writer();
    s.SetMode(SerializerMode::Read);
    EXPECT_NE(s.Reader(), nullptr);
    EXPECT_EQ(s.Writer(), writer);
}

TEST(BinSerializer, ASetReaderOrWriterWorksOnItsOwnStream) {
    MemoryStream first, second;
    BinSerializer s(first, SerializerMode::Write);
    s.SetWriter(BinaryWriter(second));
    std::int32_t value = 7;
    s.Serialize(value);
    // Replacing the writer redirects the output completely: the stream given at construction
    // receives nothing.
    EXPECT_EQ(first.Length(), 0u);
    EXPECT_EQ(second.ToArray(), (Bytes{7, 0, 0, 0}));

    Bytes other{9, 0, 0, 0};
    MemoryStream source(other);
    s.SetMode(SerializerMode::Read);
    // Switching to reading provides a reader, so the replacement is set after the switch.
    s.SetReader(BinaryReader(source));
    s.Serialize(value);
    EXPECT_EQ(value, 9);
    // Stream still reports the stream from construction, even though both directions now work on
    // others.
    EXPECT_EQ(&s.Stream(), &first);
}

}  // namespace
