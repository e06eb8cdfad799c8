/*
 * Checks the game records against the wire format and the rules of owned cards. Wire tests compare
 * saved bytes with a sequence built by hand or by separate serializer calls, or send a filled
 * record through Save and Load and compare again. The card tests share a fixture with its own
 * world, because levelling reads caps and costs from that world's role configuration.
 */
#include "RecordFill.h"

#include "model/records/RecordTypes.h"
#include "model/records/RoleConfig.h"
#include "model/records/Serialization.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Zentrik::Common;
using namespace Zentrik::Common::GameLogic;
using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first. The conversion to unsigned keeps the shifts free of sign extension
// for negative values.
void AppendInt(Bytes& b, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}
// Uses a single length byte, which matches the format only for strings shorter than 128 bytes.
void AppendString(Bytes& b, const std::string& s) {
    b.push_back(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}

TEST(WireRecords, EveryRecordTypeRoundTripsWithEveryFieldSet) {
    // The tag argument only carries the type, so a record type added to the list is covered here
    // without a new test.
    ForEachRecordType([]<typename T>(std::type_identity<T>) {
        auto record = testing_records::Filled<T>();
        Bytes bytes = Serialization::Save(record, true);
        auto back = Serialization::Load<T>(bytes, true);
        EXPECT_EQ(Serialization::Save(back, true), bytes) << T::ClassName;
        EXPECT_EQ(back->_id, record->_id) << T::ClassName;
        // Guards the comparison above it: two ids of 0 would be equal even if the field had been
        // neither filled nor sent.
        EXPECT_NE(back->_id, 0) << T::ClassName;
    });
}

TEST(WireRecords, ChestItemHasItsFieldsInWireOrder) {
    auto chest = std::make_shared<ChestItem>();
    chest->_id = 7;
    chest->_name = "c";
    auto& b = chest->Base;
    // Values follow the wire position, 1 for IdUser up to 13 for Slot, so the expected bytes can
    // be made by a counting loop and two swapped fields would show.
    b.IdUser = 1, b.Type = 2, b.GoldValueMin = 3, b.GoldValueMax = 4, b.CardValue = 5, b.CommonValue = 6;
    b.RareValue = 7, b.EpicValue = 8, b.LegendaryValue = 9, b.Price = 10, b.Arena = 11, b.Count = 12, b.Slot = 13;
    b.TimeOpen = "t";
    b.status = 15;
    chest->kk = 99;  // client only: not on the wire
    Bytes expected;
    AppendInt(expected, 7);
    AppendString(expected, "c");
    for (int i = 1; i <= 13; ++i) AppendInt(expected, i);
    AppendString(expected, "t");
    AppendInt(expected, 15);
    EXPECT_EQ(Serialization::Save(chest, false), expected);
}

TEST(WireRecords, UserGameKVCarriesBaseCardsClanAndChestsInOrder) {
    auto user = std::make_shared<UserGameKV>();
    user->_id = 3;
    user->UserRoles->push_back(std::make_shared<UserRoleKV>());
    auto chest = std::make_shared<ChestItem>();
    // A new chest has no TimeOpen, and an absent string cannot be written.
    chest->Base.TimeOpen = "";
    user->ListChest->push_back(chest);
    user->ListLog->push_back(std::make_shared<LogUser>());  // client only

    MemoryStream stream;
    BinSerializer s(stream, SerializerMode::Write);
    // Serialize needs lvalues, since the same call also reads; hence the locals for id and name.
    std::int32_t id = 3;
    NullableString name = "";
    s.Serialize(id);
    s.Serialize(name);
    s.SerializeEx(user->Base);
    s.Serialize(user->UserRoles);
    s.SerializeEx(user->clan);
    s.Serialize(user->ListChest);
    EXPECT_EQ(Serialization::Save(user, false), stream.ToArray());
}

TEST(WireRecords, APlayerReadFromTheWireHasTheSentValuesAndEmptyClientLists) {
    // Depth 3 is needed for the member list: the player is level 1 and the clan level 2, so with
    // the default limit of 2 MemberUsers would stay empty.
    auto sent = testing_records::Filled<UserGameKV>(3);
    // Differs from the constructor's "team", so the value can only have come from the wire.
    sent->Base.Team = "Enemy";
    sent->Base.ClanID = 0;
    // Present on the sending side but not transmitted; the reader ends up with the empty list of a
    // new player.
    sent->ListLog->push_back(std::make_shared<LogUser>());
    auto back = Serialization::Load<UserGameKV>(Serialization::Save(sent, true), true);
    EXPECT_EQ(*back->Base.Team, "Enemy");
    EXPECT_EQ(*back->clan->Base.Name, *sent->clan->Base.Name);
    EXPECT_TRUE(back->ListLog->empty());
    EXPECT_TRUE(back->ListBattleLog->empty());
    EXPECT_EQ(back->UserRoles->size(), 2u);
    ASSERT_EQ(back->clan->MemberUsers->size(), 2u);
    EXPECT_EQ(*(*back->clan->MemberUsers)[1]->Base.NickName, *(*sent->clan->MemberUsers)[1]->Base.NickName);
}

TEST(WireRecords, ConstructorsSetTheirDefaults) {
    UserGameKV user;
    EXPECT_EQ(*user.Base.Team, "team");
    EXPECT_EQ(user.Base.IDBattle, -1);
    EXPECT_EQ(*user.Base.NickName, "");
    EXPECT_EQ(*user.clan->Base.Name, "No Clan");
    EXPECT_EQ(*user.clan->Base.timeChest, "dateTime");
    EXPECT_TRUE(user.UserRoles->empty() && user.ListChest->empty() && user.RolesBattle->empty());
    EXPECT_FALSE(user.Acc.has_value());
    EXPECT_EQ(*UserRoleKV().Base.UnlockTime, "text");
    EXPECT_EQ(*LogUser().Base.Tittle, "text");
    EXPECT_EQ(*BattleLogNew().Base.totalTime, "minutesecond");
    EXPECT_EQ(*BattleLogNew().Base.dateTime, "date");
    // These strings start absent, unlike the placeholder texts above, so such a record cannot be
    // saved until they are set.
    EXPECT_FALSE(ChestItem().Base.TimeOpen.has_value());
    EXPECT_FALSE(BattleReplay().Base.ResourceSpawn.has_value());
    EXPECT_FALSE(GameBase().Base.UserExp.has_value());
    EXPECT_EQ(*GameBase()._name, "");
}

// A value group's strings take a fast path only when short and plain ASCII; long, non-ASCII, invalid
// and empty texts beside it must read the same, and a cut anywhere must fail cleanly.
TEST(WireRecords, GroupStringsOfEveryShapeReadBackAndCutPayloadsFail) {
    auto log = std::make_shared<LogUser>();
    log->_name = "";
    log->Base.nicksend = std::string(300, 'a');      // two-byte length prefix
    log->Base.content = "Nguy\xE1\xBB\x85n \xE2\x9C\x93";  // valid UTF-8
    log->Base.dateTime = "";
    log->Base.NickReceive = std::string(127, 'b');   // longest one-byte length
    log->Base.clanName = "bad \xFF byte";
    log->Base.Tittle = "x";
    log->Base.idLog = 7;
    log->Base.clanIcon = -3;
    Bytes bytes = Serialization::Save(log, false);

    auto back = Serialization::Load<LogUser>(bytes, false);
    EXPECT_EQ(*back->_name, "");
    EXPECT_EQ(*back->Base.nicksend, *log->Base.nicksend);
    EXPECT_EQ(*back->Base.content, *log->Base.content);
    EXPECT_EQ(*back->Base.dateTime, "");
    EXPECT_EQ(*back->Base.NickReceive, *log->Base.NickReceive);
    // The lone FF byte comes back as U+FFFD, three bytes in UTF-8, so this field is longer after
    // loading than before saving.
    EXPECT_EQ(*back->Base.clanName, "bad \xEF\xBF\xBD byte");
    EXPECT_EQ(*back->Base.Tittle, "x");
    EXPECT_EQ(back->Base.idLog, 7);
    EXPECT_EQ(back->Base.clanIcon, -3);

    Ptr<LogUser> held = log;
    // Tries every proper prefix, from no bytes to one short of the whole, so each cut must fail.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        auto error = Serialization::TryLoad<LogUser>(part, false, held);
        ASSERT_TRUE(error.has_value()) << cut;
        // Two messages are possible: a cut in a number or a length prefix hits the end of data,
        // while a cut in a string's text leaves a length that runs past it.
        bool endOfData = error->find("unexpected end of data") != std::string::npos ||
                         error->find("runs past the end of data") != std::string::npos;
        EXPECT_TRUE(endOfData) << cut << ": " << *error;
        // A failed load must leave the caller's pointer as it was, still on the old record.
        EXPECT_EQ(held, log);
    }
}

TEST(WireRecords, RecordsWithAbsentStringsCannotBeWritten) {
    Ptr<GameObj> records[] = {std::make_shared<ChestItem>(), std::make_shared<BattleReplay>(),
                              std::make_shared<GameBase>()};
    for (auto& record : records) {
        MemoryStream stream;
        // The records are passed as base pointers, so the fields to write are found from the
        // object's real type.
        BinSerializer s(stream, SerializerMode::Write);
        EXPECT_THROW(s.SerializeEx(record), SerializationError) << record->FullTypeName();
    }
}

TEST(WireRecords, APlayerWithoutAClanRecordCanBeNeitherWrittenNorRead) {
    auto user = std::make_shared<UserGameKV>();
    // Saved while the clan still exists, so the bytes are complete and the later read can fail
    // only because of the missing clan.
    Bytes bytes = Serialization::Save(user, false);
    user->clan.reset();
    EXPECT_THROW(Serialization::Save(user, false), SerializationError);
    MemoryStream stream(bytes);
    BinSerializer s(stream, SerializerMode::Read);
    // The player is filled in place and its null clan is not created on the way, unlike a record
    // field of a value group.
    EXPECT_THROW(s.SerializeEx(user), SerializationError);
}

TEST(WireRecords, CloneIsShallow) {
    auto user = std::make_shared<UserGameKV>();
    user->Base.Gold = 10;
    auto copy = user->Clone();
    copy->UserRoles->push_back(std::make_shared<UserRoleKV>());
    // The card was added through the copy, yet the original's list grew: both point to the same
    // list, as with the clan. Base is held by value, so changing Gold in one does not affect the
    // other.
    EXPECT_EQ(user->UserRoles->size(), 1u);
    EXPECT_EQ(copy->clan, user->clan);
    copy->Base.Gold = 20;
    EXPECT_EQ(user->Base.Gold, 10);

    auto card = std::make_shared<UserRoleKV>();
    auto cardCopy = card->Clone();
    cardCopy->Base.Level = 4;
    EXPECT_EQ(card->Base.Level, 0);
}

// Members are initialised in declaration order, and this order matters: the scope must make the
// world current before Instance looks up its configuration.
class OwnedCard : public ::testing::Test {
protected:
    engine::World world;
    engine::World::Scope scope{world};
    Config::RoleConfig& config = Config::RoleConfig::Instance();
};

TEST_F(OwnedCard, AddExpAddsCopiesOnlyBelowTheCap) {
    UserRoleKV card;
    card.Base.Level = 1;
    card.AddExp(5);  // LEVEL_MAX is still 0 before sign-in
    EXPECT_EQ(card.Base.Exp, 0);
    config.LEVEL_MAX = 3;
    card.AddExp(5);
    card.AddExp(100000);
    // Far more than a level costs, but adding copies does not raise the level; only UpLvl does
    // that.
    EXPECT_EQ(card.Base.Exp, 100005);
    card.Base.Level = 3;
    card.AddExp(5);
    EXPECT_EQ(card.Base.Exp, 100005);
}

TEST_F(OwnedCard, AddExpRefusesANegativeOrOverflowingCount) {
    std::vector<std::string> log;
    // Collects the log lines, since a refusal is reported there and not through a return value.
    world.GetLog().AddSink([&](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    config.LEVEL_MAX = 3;
    UserRoleKV card;
    card.Base.RoleId = 12;
    card.Base.Level = 1;
    card.Base.Exp = 7;
    card.AddExp(-3);
    EXPECT_EQ(card.Base.Exp, 7);
    card.Base.Exp = std::numeric_limits<std::int32_t>::max() - 1;
    card.AddExp(2);
    // An amount that would overflow is refused whole, not cut to what still fits; the next call
    // shows that reaching the maximum exactly is allowed.
    EXPECT_EQ(card.Base.Exp, std::numeric_limits<std::int32_t>::max() - 1);
    card.AddExp(1);
    EXPECT_EQ(card.Base.Exp, std::numeric_limits<std::int32_t>::max());
    // One line for each refusal; the successful addition logs nothing.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("copies of card 12"), std::string::npos);
    EXPECT_NE(log[1].find("overflows"), std::string::npos);
}

TEST_F(OwnedCard, UpLvlSpendsTheLevelsCopies) {
    config.LEVEL_MAX = 4;
    config.ENERGY_MAX = 6;
    UserRoleKV card;
    card.Base.Level = 2;
    card.Base.Exp = 500;
    card.UpLvl();
    EXPECT_EQ(card.Base.Level, 3);
    // The cost is the table entry at the current level: for level 2 that is 40 * 3 * 4 = 480,
    // which leaves 20 copies.
    EXPECT_EQ(card.Base.Exp, 500 - 480);
    EXPECT_EQ(card.Base.Energy, 6);
    card.UpLvl();  // reaches the cap: copies reset
    EXPECT_EQ(card.Base.Level, 4);
    EXPECT_EQ(card.Base.Exp, 0);
    // At the cap a further call has no effect.
    card.UpLvl();
    EXPECT_EQ(card.Base.Level, 4);
}

TEST_F(OwnedCard, UpLvlBeyondTheCopiesTableChangesNothing) {
    // The cap lies far above level 10, so it is not what stops the upgrade. The built-in table has
    // ten entries, index 0 to 9, and none for level 10; without a cost neither level nor copies
    // may change.
    config.LEVEL_MAX = 50;
    UserRoleKV card;
    card.Base.Level = 10;
    card.Base.Exp = 7;
    card.UpLvl();
    EXPECT_EQ(card.Base.Level, 10);
    EXPECT_EQ(card.Base.Exp, 7);
}

}  // namespace
