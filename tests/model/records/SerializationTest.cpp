/*
 * Checks how records become bytes and come back, plain or zlib-packed, and what a failed load does
 * to the caller's record. Load and LoadArray hand back their result, while TryLoad and
 * TryLoadArray return an optional error text, empty on success, and write the result through their
 * last argument. The flag beside the bytes says whether they are packed. The GameObjList tests put
 * their input together by hand: a four-byte little-endian count, one length byte, a type name,
 * then the items back to back with nothing between them.
 */
#include "model/records/GameObjList.h"
#include "model/records/RecordTypes.h"
#include "model/records/Serialization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Zentrik::Common;
using namespace Zentrik::Common::GameLogic;
using Bytes = std::vector<std::uint8_t>;

// Sets just the id and the text; the other fields keep their defaults and still go through the
// round trip.
Ptr<LogUser> Entry(std::int32_t id, const char* text) {
    auto log = std::make_shared<LogUser>();
    log->_id = id;
    log->Base.content = text;
    return log;
}

// A stored count of zero loads as a null list, not an empty one. TryLoadArray counts that as
// success and still overwrites the caller's list, so a caller must test for null even when no
// error comes back.
TEST(Serialization, LoadArrayOfCountZeroIsAbsent) {
    Bytes packed = Serialization::Deflate(Bytes{0, 0, 0, 0});
    EXPECT_EQ(Serialization::LoadArray<LogUser>(packed, true), nullptr);
    // Starts as a real list, so the null check below proves that the call wrote to it.
    ListRef<LogUser> held = NewList<LogUser>();
    EXPECT_EQ(Serialization::TryLoadArray<LogUser>(packed, true, held), std::nullopt);
    EXPECT_EQ(held, nullptr);
}

TEST(Serialization, LoadArrayReadsEveryRecord) {
    auto entries = NewList<LogUser>();
    entries->push_back(Entry(1, "hi"));
    entries->push_back(Entry(2, "there"));
    auto loaded = Serialization::LoadArray<LogUser>(Serialization::SaveArray(entries, true), true);
    // Stops the test before a null list is dereferenced.
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->size(), 2u);
    EXPECT_EQ(*(*loaded)[1]->Base.content, "there");
    EXPECT_EQ((*loaded)[1]->_id, 2);
}

// Four 0xFF bytes read as a signed 32-bit count of -1. Unlike a count of zero, this is an error,
// and the list the caller held stays.
TEST(Serialization, LoadArrayWithANegativeCountFails) {
    ListRef<LogUser> held = NewList<LogUser>();
    auto error = Serialization::TryLoadArray<LogUser>(Bytes{0xFF, 0xFF, 0xFF, 0xFF}, false, held);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("negative count"), std::string::npos);
    EXPECT_NE(held, nullptr);
}

TEST(Serialization, FailedLoadsLeaveTheHeldRecordInPlace) {
    auto user = std::make_shared<UserGameKV>();
    user->Base.NickName = "someone";
    Bytes full = Serialization::Save(user, false);
    Bytes packed = Serialization::Deflate(full);

    auto held = std::make_shared<UserGameKV>();
    held->Base.NickName = "held";
    // A second pointer to the same object. Comparing held with it in the loop shows that a failed
    // load did not swap in a new record.
    auto original = held;
    struct Case {
        const char* name;
        Bytes bytes;
        bool packed;
        const char* message;
    };
    // Losing three bytes makes the unpacked record run out before its last field is complete.
    Bytes truncated(full.begin(), full.end() - 3);
    Bytes damaged = packed;
    // XOR with a non-zero value changes the byte whatever it was. Working from the middle leaves
    // the stream's header alone, so the damage is met during inflation.
    damaged[damaged.size() / 2] ^= 0x55;
    damaged[damaged.size() / 2 + 1] ^= 0xAA;
    // A zlib stream ends with a four-byte checksum, so cutting six bytes also takes the last two
    // bytes of compressed data.
    Bytes cutStream(packed.begin(), packed.end() - 6);
    const Case cases[] = {
        {"record ends early", truncated, false, "unexpected end of data"},
        {"damaged zlib stream", damaged, true, "damaged packed payload"},
        {"zlib stream cut short", cutStream, true, "truncated"},
        {"not zlib at all", full, true, "damaged packed payload"},
        {"no data", Bytes{}, true, "no data"},
    };
    for (const auto& c : cases) {
        auto error = Serialization::TryLoad<UserGameKV>(c.bytes, c.packed, held);
        ASSERT_TRUE(error) << c.name;
        EXPECT_NE(error->find(c.message), std::string::npos) << c.name << ": " << *error;
        EXPECT_EQ(held, original) << c.name;
    }
    // The same packed bytes, undamaged, do load. This shows that the failures above came from the
    // changed input, and that success does replace the held record.
    EXPECT_EQ(Serialization::TryLoad<UserGameKV>(packed, true, held), std::nullopt);
    EXPECT_EQ(*held->Base.NickName, "someone");
}

TEST(Serialization, AnInflationBombFailsAtTheCap) {
    // One byte over the limit. Zeros compress so well that the packed form stays under 100,000
    // bytes, so only a check on the inflated size can catch it.
    Bytes zeros(Serialization::MaxInflatedBytes + 1, 0);
    Bytes bomb = Serialization::Deflate(zeros);
    ASSERT_LT(bomb.size(), 100'000u);
    Ptr<UserGameKV> held;
    auto error = Serialization::TryLoad<UserGameKV>(bomb, true, held);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("inflates to more than"), std::string::npos) << *error;
    // Exactly at the cap is still fine.
    Bytes atCap(Serialization::MaxInflatedBytes, 0);
    EXPECT_EQ(Serialization::Inflate(Serialization::Deflate(atCap)).size(), atCap.size());
}

// A load ends with the record's last field. The three extra bytes are neither read nor treated as
// an error.
TEST(Serialization, BytesAfterTheRecordAreNotRead) {
    auto chest = std::make_shared<ChestItem>();
    chest->Base.TimeOpen = "soon";
    Bytes bytes = Serialization::Save(chest, false);
    bytes.insert(bytes.end(), {1, 2, 3});
    EXPECT_EQ(*Serialization::Load<ChestItem>(bytes, false)->Base.TimeOpen, "soon");
}

// With no first item there is no type name to write, so the count is the whole output. Loading it
// gives an empty list object, where LoadArray would give null.
TEST(GameObjList, CountZeroIsJustTheFourCountBytes) {
    auto list = std::make_shared<GameObjList>();
    EXPECT_EQ(Serialization::Save(list, false), (Bytes{0, 0, 0, 0}));
    auto back = Serialization::Load<GameObjList>(Bytes{0, 0, 0, 0}, false);
    EXPECT_EQ(back->Count(), 0);
}

TEST(GameObjList, CarriesTheFirstItemsTypeNameAndReadsItemsAsThatType) {
    auto list = std::make_shared<GameObjList>();
    auto clan = std::make_shared<Clan>();
    clan->_id = 5;
    list->Add(clan);
    list->Add(std::make_shared<Clan>());
    Bytes bytes = Serialization::Save(list, false);
    const std::string name = "Zentrik.Common.GameLogic.Clan";
    // The count 2 is stored low byte first as 2, 0, 0, 0. The name has 29 characters, so its
    // length fits the single byte that follows.
    Bytes expected{2, 0, 0, 0, static_cast<std::uint8_t>(name.size())};
    expected.insert(expected.end(), name.begin(), name.end());
    for (const auto& item : *list) {
        // The cast is valid because both items added above are Clan records. Each item is written
        // exactly as it would be on its own, with no name or length before it.
        Bytes one = Serialization::Save(std::static_pointer_cast<Clan>(item), false);
        expected.insert(expected.end(), one.begin(), one.end());
    }
    EXPECT_EQ(bytes, expected);

    auto back = Serialization::Load<GameObjList>(Serialization::Deflate(bytes), true);
    ASSERT_EQ(back->Count(), 2);
    auto first = std::dynamic_pointer_cast<Clan>((*back)[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_id, 5);
    // Indexes outside 0 to Count() - 1 give null instead of throwing; with two items, both 2 and
    // -1 are outside.
    EXPECT_EQ((*back)[2], nullptr);
    EXPECT_EQ((*back)[-1], nullptr);
}

TEST(GameObjList, NamesOnlyTheFirstTypeWhenItemsDiffer) {
    auto list = std::make_shared<GameObjList>();
    auto card = std::make_shared<UserRoleKV>();
    list->Add(card);
    auto chest = std::make_shared<ChestItem>();
    chest->Base.TimeOpen = "t";
    list->Add(chest);
    Bytes bytes = Serialization::Save(list, false);
    // Built from iterators, the string keeps zero bytes, so find searches the whole buffer and not
    // just the part before the first zero.
    std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("Zentrik.Common.GameLogic.UserRoleKV"), std::string::npos);
    EXPECT_EQ(text.find("ChestItem"), std::string::npos);
}

TEST(GameObjList, RejectsTypeNamesThatAreNotWireRecords) {
    // In turn: a name that matches nothing, the list type itself, the GameObj type, and a real
    // record without its namespace prefix. The name must match in full.
    for (std::string name : {"Zentrik.Common.GameLogic.Nope", "Zentrik.Common.GameLogic.GameObjList",
                             "Zentrik.Common.GameLogic.GameObj", "UserGameKV"}) {
        Bytes bytes{1, 0, 0, 0, static_cast<std::uint8_t>(name.size())};
        bytes.insert(bytes.end(), name.begin(), name.end());
        // Plenty of bytes follow the name, so the load cannot fail merely because the data ran
        // out.
        bytes.insert(bytes.end(), 64, 0);
        Ptr<GameObjList> held;
        auto error = Serialization::TryLoad<GameObjList>(bytes, false, held);
        ASSERT_TRUE(error) << name;
        EXPECT_NE(error->find("unknown record type"), std::string::npos) << *error;
    }
}

// The bytes FE FF FF FF are a count of -2. The list loads empty, but the name is still consumed,
// so whatever follows it in a stream is read from the right place.
TEST(GameObjList, ANegativeCountReadsTheNameAndNoItem) {
    const std::string name = "Zentrik.Common.GameLogic.Clan";
    Bytes bytes{0xFE, 0xFF, 0xFF, 0xFF, static_cast<std::uint8_t>(name.size())};
    bytes.insert(bytes.end(), name.begin(), name.end());
    // Uses the stream directly because the final position is part of what is checked.
    MemoryStream stream(bytes);
    BinSerializer s(stream, SerializerMode::Read);
    auto list = s.Load<GameObjList>();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(stream.Position(), bytes.size());
}

TEST(GameObjList, AnItemCountTheDataCannotHoldFails) {
    const std::string name = "Zentrik.Common.GameLogic.LogUser";
    // Low byte first, this is 0x7FFFFFFF, or 2147483647, the largest signed 32-bit count. The type
    // name is valid and no item bytes follow, so the error has to be about the count.
    Bytes bytes{0xFF, 0xFF, 0xFF, 0x7F, static_cast<std::uint8_t>(name.size())};
    bytes.insert(bytes.end(), name.begin(), name.end());
    Ptr<GameObjList> held;
    auto error = Serialization::TryLoad<GameObjList>(bytes, false, held);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("count 2147483647"), std::string::npos) << *error;
}

}  // namespace
