/*
 * Checks DataManager's handling of rooms, clans, raids and achievements, mostly where server text
 * becomes records and back. The readers share one rule: text that cannot be read is logged or
 * refused and leaves the held data as it was, so a bad reply cannot half-fill a list. Other tests
 * cover time texts, the effects of a card donation, the field-by-field record copy and the offline
 * test profile. Those that need the client state use fixtures on ClientStateTest, while the pure
 * rules run without one.
 */
#include "model/state/ClientStateFixture.h"

#include "model/records/RoleConfig.h"
#include "model/state/ClanLogLoad.h"
#include "model/state/Journal.h"
#include "model/records/TestCompression.h"
#include "platform/core/DateTime.h"
#include "platform/core/WallClock.h"
#include "platform/storage/Preferences.h"

namespace {

using Zentrik::Common::GameLogic::LogUser;
using Zentrik::Common::GameLogic::UserRoleKV;

// Two value groups that share some field names, one of them with another type.
struct CopySource {
    // Its Level, Nick and Cards have the same name and type in CopyTarget; Speed has the same name
    // but is a float here and a double there.
    std::int32_t Level = 0;
    Zentrik::Common::NullableString Nick;
    std::shared_ptr<std::vector<std::int32_t>> Cards;
    float Speed = 0.0f;
    static constexpr auto Fields() {
        return std::tuple{ZENTRIK_FIELD(CopySource, Level), ZENTRIK_FIELD(CopySource, Nick),
                          ZENTRIK_FIELD(CopySource, Cards), ZENTRIK_FIELD(CopySource, Speed)};
    }
};
// The fields stand in another order than in CopySource, so a copy that went by position would
// fail. Other has no counterpart and must keep its 3.
struct CopyTarget {
    std::shared_ptr<std::vector<std::int32_t>> Cards;
    double Speed = 0.5;
    std::int32_t Level = 0;
    std::int32_t Other = 3;
    Zentrik::Common::NullableString Nick;
    static constexpr auto Fields() {
        return std::tuple{ZENTRIK_FIELD(CopyTarget, Cards), ZENTRIK_FIELD(CopyTarget, Speed),
                          ZENTRIK_FIELD(CopyTarget, Level), ZENTRIK_FIELD(CopyTarget, Other),
                          ZENTRIK_FIELD(CopyTarget, Nick)};
    }
};

// These fixtures add nothing to ClientStateTest; they only group the tests by name.
class RoomPlayers : public ClientStateTest {};
class ClanHelpers : public ClientStateTest {};
class TimeAgo : public ClientStateTest {};

TEST_F(RoomPlayers, EmptyListGivesTheDeclarationAndAnEmptyRootAndStillSaves) {
    auto& data = MakeDataManager();
    auto doc = data.AddPlayerToXML({});
    EXPECT_EQ(DataManager::AsString(*doc), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><RoomPlayers/>");
    std::string saved = ReadData("playerroom.xml");
    // Searching backwards from position 0 matches only at the start of the text, so this means the
    // file begins with the declaration.
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(saved.find("<RoomPlayers"), std::string::npos);
}

TEST_F(RoomPlayers, PlayersAreWrittenInOrderSavedAndReadBack) {
    auto& data = MakeDataManager();
    // Covers a nick that needs escaping, an empty nick and a negative id. Of the five values in a
    // TeamInfo, only the nick, the id and the team appear in the document.
    data.InfoPlayerTeamList = {TeamInfo{"Ann & <Bo>", 3, 120, "Player", 41}, TeamInfo{"", 1, 0, "Enemy", -7}};
    auto doc = data.AddPlayerToXML(data.InfoPlayerTeamList);
    std::string text = DataManager::AsString(*doc);
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><RoomPlayers>"
              "<Player><Nick>Ann &amp; &lt;Bo&gt;</Nick><IdUser>41</IdUser><Team>Player</Team></Player>"
              "<Player><Nick></Nick><IdUser>-7</IdUser><Team>Enemy</Team></Player></RoomPlayers>");
    std::string saved = ReadData("playerroom.xml");
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(saved.find("<IdUser>-7</IdUser>"), std::string::npos);

    // Each save replaces the file.
    data.AddPlayerToXML({TeamInfo{"Cy", 1, 0, "Player", 5}});
    EXPECT_EQ(ReadData("playerroom.xml").find("Ann"), std::string::npos);

    // Reading back what was just written shows the escapes undone: the log has the nick with its
    // plain & and < again.
    data.GetListPlayerXML(text);
    EXPECT_TRUE(Logged("nick room Ann & <Bo>"));
    EXPECT_TRUE(Logged("nick room "));

    // Earlier lines are cleared so that the errors below can only come from the two bad texts.
    lines_.clear();
    data.GetListPlayerXML("<RoomPlayers><Player><Nick>x</Nick><IdUser>one</IdUser></Player></RoomPlayers>");
    EXPECT_TRUE(Logged("without a numeric IdUser", engine::LogLevel::Error));
    data.GetListPlayerXML("<RoomPlayers>");
    EXPECT_TRUE(Logged("not well-formed", engine::LogLevel::Error));
}

TEST(DataManagerRules, MinionLimitIsLevelPlusNineUpTo24) {
    // The limit is the smaller of level + 9 and 24: level 14 gives 23, level 15 reaches 24, and
    // level 40 would give 49 but stays at 24.
    for (auto [level, minions] : std::initializer_list<std::pair<int, int>>{
             {1, 10}, {14, 23}, {15, 24}, {40, 24}, {0, 9}}) {
        EXPECT_EQ(DataManager::CheckLimitMinion(level), minions) << level;
    }
}

TEST_F(TimeAgo, SpanTextsFromUtcTimes) {
    auto& data = MakeDataManager();
    auto& clock = world_->Slot<engine::WallClock>();
    // The offset is deliberately not zero: if the times were read as local, the results would be
    // seven hours off.
    clock.SetZoneOffsetMinutes(420);  // the device is at UTC+7; the texts are UTC
    clock.SetUtcNowTicks(engine::DateTime(2026, 3, 10, 12, 0, 0).Ticks());
    struct Case {
        const char* when;
        const char* text;
    };
    // Now is 12:00 UTC on the 10th. 09:55 on the 9th is 26 h 5 min ago, so 1d 2 h 5 m; 30 seconds
    // round down to 0 m; 18:00+07:00 is 11:00 UTC, one hour ago. A time in the future comes out
    // with a minus sign instead of being raised to zero.
    for (const Case& c : {Case{"2026-03-09 09:55:00", "1d 2 h 5 m ago"}, Case{"2026-03-10 11:59:30", "0 m ago"},
                          Case{"2026-03-10 07:00:00", "5 h 0 m ago"}, Case{"2026-03-08 08:45:00", "2d 3 h 15 m ago"},
                          Case{"2026-03-10 18:00:00+07:00", "1 h 0 m ago"},
                          Case{"2026-03-10 12:30:00", "-30 m ago"}}) {
        EXPECT_EQ(data.ParseUTCTimeToLastTimeAgo(c.when), c.text) << c.when;
    }
    EXPECT_EQ(data.ParseUTCTimeToLastTimeAgo("yesterday"), "");
    EXPECT_TRUE(Logged("is not a date", engine::LogLevel::Warning));
}

// Builds a feed entry. The tests here use kind 8 for a card request, and the last two values are
// the copies asked for and those received so far.
Zentrik::Common::Ptr<LogUser> Entry(std::int32_t id, std::int32_t kind, std::int32_t user, std::int32_t card,
                                    std::int32_t requested, std::int32_t received) {
    auto entry = std::make_shared<LogUser>();
    entry->SetId(id);
    entry->Base.idLog = kind;
    entry->Base.idUser = user;
    entry->Base.idCardRequest = card;
    entry->Base.totalCardRequest = requested;
    entry->Base.totalCardReceive = received;
    return entry;
}

TEST_F(ClanHelpers, CardDonationUpdatesTheFeedAndTheOwnCard) {
    auto& data = MakeDataManager();
    // The level cap lives in a shared configuration object and is set here because the last part
    // of the test depends on it.
    Zentrik::Common::Config::RoleConfig::Instance().LEVEL_MAX = 13;
    data.User->SetId(500);
    auto& feed = *data.EventGuild;
    // Requests 2 and 4 belong to the own user 500 and are for the same card 7, one lacking a
    // single copy and the other all five. Request 3 is for the same card but belongs to user 600.
    feed = {Entry(1, 1, 9, 0, 0, 0), Entry(2, 8, 500, 7, 3, 2), Entry(3, 8, 600, 7, 3, 0), Entry(4, 8, 500, 7, 5, 0)};

    data.UpdateCardReceive(1, 500, 7, 0);  // the donation log goes; nothing completes with 0
    ASSERT_EQ(feed.size(), 3u);
    EXPECT_EQ(feed[0]->Base.totalCardReceive, 2);

    std::int32_t copies = (*data.User->UserRoles)[6]->Base.Exp;
    // No entry has the id 96, so nothing is removed by id. Request 2 goes from 2 to 3 of 3 and
    // leaves the feed, request 4 goes from 0 to 1 of 5. One copy counts towards both requests but
    // is added to the owned card once.
    data.UpdateCardReceive(96, 500, 7, 1);  // request 2 is now full and goes; request 4 counts on
    ASSERT_EQ(feed.size(), 2u);
    EXPECT_EQ(feed[0]->Id(), 3);
    EXPECT_EQ(feed[1]->Base.totalCardReceive, 1);
    EXPECT_EQ((*data.User->UserRoles)[6]->Base.Exp, copies + 1);

    // Request 3 goes from 0 to 2 of 3, so it stays in the feed.
    data.UpdateCardReceive(97, 600, 7, 2);  // another player's request: only the feed changes
    EXPECT_EQ(feed[0]->Base.totalCardReceive, 2);
    EXPECT_EQ((*data.User->UserRoles)[6]->Base.Exp, copies + 1);

    (*data.User->UserRoles)[6]->Base.Level = 13;  // at the cap no copies are added
    // Request 4 goes from 1 to 5 of 5 and leaves the feed although the card at the cap gains
    // nothing: the feed and the card are updated independently.
    data.UpdateCardReceive(98, 500, 7, 4);
    EXPECT_EQ((*data.User->UserRoles)[6]->Base.Exp, copies + 1);
    EXPECT_EQ(feed.size(), 1u);
    // Card 40 is not in the user's list, so the lookup finds nothing; the call only has to return
    // normally.
    data.UpdateCardReceive(99, 500, 40, 4);  // an unowned card changes nothing
}

// The mode element is not included and comes in through extra, so a caller can leave it out to get
// an entry that lacks one field.
std::string ClanLogEntry(int id, const char* kind, const char* extra = "") {
    return "<Log><ID>" + std::to_string(id) + "</ID><idEvent>" + kind +
           "</idEvent><idUserSendLog>3</idUserSendLog><nickSendEvent>Ann</nickSendEvent>"
           "<contentEvent>hi &amp; bye</contentEvent><dateTimeEvent>2026-03-01 10:00:00</dateTimeEvent>"
           "<idUserReceive>0</idUserReceive><nickReceive></nickReceive><idBattleLog>0</idBattleLog>"
           "<resultBattle>0</resultBattle><idCardRequest>7</idCardRequest><totalCardRequest>3</totalCardRequest>"
           "<totalCardReceive>1</totalCardReceive><quantityCardSend>0</quantityCardSend><arena>2</arena>" +
           std::string(extra) + "</Log>";
}

TEST_F(ClanHelpers, ClanLogReplacesTheFeedOrLeavesItOnBadText) {
    auto& data = MakeDataManager();
    std::string good = "<ClanLogs>" + ClanLogEntry(5, "4", "<mode>1</mode>") + ClanLogEntry(6, "8", "<mode>0</mode>") +
                       "</ClanLogs>";
    ASSERT_TRUE(ClanLogXml::Load(data, good));
    ASSERT_EQ(data.EventGuild->size(), 2u);
    const auto& first = *(*data.EventGuild)[0];
    EXPECT_EQ(first.Id(), 5);
    EXPECT_EQ(first.Base.idLog, 4);
    EXPECT_EQ(first.Base.content, "hi & bye");
    EXPECT_EQ(first.Base.NickReceive, "");
    EXPECT_EQ(first.Base.totalCardRequest, 3);
    EXPECT_EQ((*data.EventGuild)[1]->Base.idLog, 8);

    // The three texts are cut off, lack the mode field and have a word where the event number
    // belongs. Each is refused, and the two entries loaded before stay in place.
    for (const std::string& bad : {std::string("<ClanLogs><Log>"), "<ClanLogs>" + ClanLogEntry(9, "4") + "</ClanLogs>",
                                   "<ClanLogs>" + ClanLogEntry(9, "four", "<mode>1</mode>") + "</ClanLogs>"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ClanLogXml::Load(data, bad));
        EXPECT_EQ(data.EventGuild->size(), 2u);
    }
    EXPECT_TRUE(Logged("the clan feed is unchanged", engine::LogLevel::Error));
    // A readable document with another root counts as a success with no entries, so it empties the
    // feed, whereas a broken one leaves the feed alone.
    ASSERT_TRUE(ClanLogXml::Load(data, "<Other/>"));  // another root: no entries
    EXPECT_TRUE(data.EventGuild->empty());
    ASSERT_TRUE(ClanLogXml::Load(data, good));
    ASSERT_TRUE(ClanLogXml::Load(data, ""));  // the empty text empties the feed
    EXPECT_TRUE(data.EventGuild->empty());
}

TEST_F(ClanHelpers, ClanLogIsAskedForOnlyWithAClan) {
    auto& data = StartedDataManager();
    data.GetClanLog();
    EXPECT_TRUE(client_->Named("SendGetClanLog").empty());
    // The log line is written even though no request went out, so it does not prove that one was
    // sent.
    EXPECT_TRUE(Logged("get list log my clan"));
    // Any clan id would do here; what matters is that the user now has one, where the fresh
    // profile does not.
    data.User->Base.ClanID = 12;
    data.GetClanLog();
    EXPECT_EQ(client_->Named("SendGetClanLog").size(), 1u);
}

TEST_F(ClanHelpers, AchievementsCountAndUploadThroughTheJournal) {
    auto& data = StartedDataManager();
    // The test keeps its own pointer to the registered record, so it can read the journal's
    // changes directly from it.
    auto first = std::make_shared<Plaudo::Achievement>();
    first->id = 10;
    first->neededValue = 2;
    Plaudo::Journal::Create(first);
    int changes = 0;
    Plaudo::Journal::OnAchievementChange().push_back([&](Plaudo::Achievement&) { ++changes; });

    // The last argument asks for an upload: false only counts, true also sends the progress.
    data.AddAchivement(10, 1, false);
    EXPECT_EQ(first->value, 1);
    EXPECT_TRUE(client_->Named("SendUpdateAchive").empty());
    // 1 + 5 would be 6, but the value is held at the goal of 2.
    data.AddAchivement(10, 5, true);  // completes: held at the goal
    EXPECT_EQ(first->value, 2);
    EXPECT_TRUE(first->completed);
    data.AddAchivement(10, 1, false);  // past the goal nothing changes
    EXPECT_EQ(first->value, 2);
    EXPECT_GE(changes, 2);

    auto sent = client_->Named("SendUpdateAchive");
    ASSERT_EQ(sent.size(), 1u);
    const std::string& xml = sent[0].Args[0];
    EXPECT_NE(xml.find("<AchievementCollection"), std::string::npos);
    EXPECT_NE(xml.find("<Achievement name=\"10\">"), std::string::npos);
    EXPECT_NE(xml.find("<value>2</value>"), std::string::npos);
    EXPECT_NE(xml.find("<clamed>false</clamed>"), std::string::npos);
    EXPECT_NE(xml.find("<Level>0</Level>"), std::string::npos);

    data.AddAchivement(77, 1, false);
    EXPECT_TRUE(Logged("Achievement 77 could not be found. Double check your IDs in the Journal Manager.",
                       engine::LogLevel::Warning));
}

TEST_F(ClanHelpers, TownRaidLogIsReadWholeOrNotAtAll) {
    auto& data = MakeDataManager();
    // The empty text adds nothing, which the count of one after the next call confirms.
    data.LoadBattleTown("");
    data.LoadBattleTown(
        "<UsersAttack><DefeatInfo><ID>4</ID><UserAtk>Rex</UserAtk><Mode>defense</Mode><Result>Lose</Result>"
        "<TotalDamage>55</TotalDamage><Time>t</Time><GoldLost>10</GoldLost><exilirLost>2</exilirLost>"
        "<BuildingLost>3</BuildingLost><Checked>No</Checked><ReFight>Yes</ReFight></DefeatInfo></UsersAttack>");
    ASSERT_EQ(data.ListBattleTown.size(), 1u);
    const LogTown& entry = data.ListBattleTown[0];
    EXPECT_EQ(entry.ID, 4);
    EXPECT_EQ(entry.User, "Rex");
    // The rewards come from the GoldLost and exilirLost elements and the building id from
    // BuildingLost, so the field names do not match the element names.
    EXPECT_EQ(entry.GoldTownReward, 10);
    EXPECT_EQ(entry.ExilirTownReward, 2);
    EXPECT_EQ(entry.IDBuildingLost, 3);
    EXPECT_EQ(entry.Checked, "No");
    EXPECT_TRUE(Logged("item xml defense"));

    // An entry with only an id is dropped instead of being added with blank fields, and cut-off
    // text also leaves the list with its one entry.
    data.LoadBattleTown("<UsersAttack><DefeatInfo><ID>5</ID></DefeatInfo></UsersAttack>");
    data.LoadBattleTown("<UsersAttack");
    EXPECT_EQ(data.ListBattleTown.size(), 1u);
}

TEST_F(ClanHelpers, OfflineTestProfile) {
    auto& data = MakeDataManager();
    // Fills the user locally, with no server reply needed: fixed gold and points, a nick starting
    // with "Player", and eight cards.
    data.LoadData();
    EXPECT_EQ(data.User->Base.Gold, 5000);
    EXPECT_EQ(data.User->Base.VictoryPoint, 8000);
    EXPECT_EQ(data.User->Base.NickName->rfind("Player", 0), 0u);
    ASSERT_EQ(data.User->UserRoles->size(), 8u);
    std::vector<std::pair<int, int>> slots;
    for (auto& role : *data.User->UserRoles) slots.emplace_back(role->Base.RoleId, role->Base.Slot);
    // Pairs of card id and slot, in list order. Four cards fill slots 2 to 5, and the other four
    // are owned but in no deck.
    EXPECT_EQ(slots, (std::vector<std::pair<int, int>>{{1, 2}, {21, 3}, {22, 4}, {23, 5}, {5, 0}, {15, 0}, {7, 0}, {8, 0}}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("cardsummon"), 8);
    // The test flag is off after the load, so the profile does not leave the client marked as a
    // test.
    EXPECT_FALSE(data.IsTest);
}

TEST(DataManagerRules, DuckCopyShallowCopiesSameNamedFieldsAndSharesReferences) {
    CopySource source{12, "Kai", std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, 2}), 2.5f};
    CopyTarget target;
    // Fields are paired through the Fields() lists, and a pair is copied only if both name and
    // type agree.
    DataManager::DuckCopyShallow(target, source);
    EXPECT_EQ(target.Level, 12);
    EXPECT_EQ(target.Nick, "Kai");
    // Comparing the pointers proves the sharing: a change made through one record will be seen
    // through the other.
    EXPECT_EQ(target.Cards, source.Cards);  // the very list, not a copy
    EXPECT_EQ(target.Speed, 0.5);           // same name, another type
    EXPECT_EQ(target.Other, 3);

    // Records of one type copy whole, client-only fields too; of two types, the parts that match
    // by name and type, and the record's id and name.
    using Zentrik::Common::GameLogic::Clan;
    using Zentrik::Common::GameLogic::UserGameKV;
    UserGameKV from;
    from.SetId(40);
    from._name = "p40";
    from.Base.Gold = 900;
    // This list is replaced by one of the test's own, so equal pointers below mean it was copied
    // and not merely left at a default.
    from.ListBattleLog = Zentrik::Common::NewList<Zentrik::Common::GameLogic::BattleLogNew>();
    UserGameKV same;
    DataManager::DuckCopyShallow(same, from);
    EXPECT_EQ(same.Id(), 40);
    EXPECT_EQ(same.Base.Gold, 900);
    EXPECT_EQ(same.UserRoles, from.UserRoles);
    EXPECT_EQ(same.ListBattleLog, from.ListBattleLog);
    Clan clan;
    clan.Base.VictoryPoint = 7;
    // The clan's own list is remembered because the user record has no matching field, and the
    // copy must not reset what it cannot match.
    auto members = clan.MemberUsers;
    DataManager::DuckCopyShallow(clan, from);
    EXPECT_EQ(clan.Id(), 40);
    EXPECT_EQ(clan._name, "p40");
    EXPECT_EQ(clan.Base.VictoryPoint, 7);  // Base is a ClanBase here, a UserBase there
    EXPECT_EQ(clan.MemberUsers, members);
}

TEST(TestCompression, IsAMarkerThatDoesNothing) {
    engine::World world;
    engine::World::Scope scope(world);
    auto& entity = world.CreateEntity("marker");
    entity.AddComponent<TestCompression>();
    // Two frames give the component the chance to start and update; it must still be attached
    // afterwards.
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_NE(entity.GetComponent<TestCompression>(), nullptr);
}

}  // namespace
