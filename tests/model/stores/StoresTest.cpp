/*
 * Checks the XML stores for cards and challenges, and the rules that DataManager computes from the
 * card database. Text is parsed into a fresh object, and the test puts that object into the shared
 * SaveData holder, from which DataManager reads. A failed parse returns nothing, so the previously
 * held object has to survive it. The attribute tests then feed role records through CalcAttribCard
 * and compare the grown values.
 */
#include "model/state/ClientStateFixture.h"

#include "model/stores/SaveData.h"

#include <cstdlib>
#include <fstream>

namespace {

using Zentrik::Common::GameLogic::UserRoleKV;

// Reads the file as raw bytes, relative to GAME_SOURCE_DIR or to the working directory when that
// is not set. A file that cannot be opened gives an empty string, which the card loader rejects,
// so a wrong directory shows up as a failed load.
std::string Fixture(const std::string& name) {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    std::ifstream in(std::string(source != nullptr ? source : ".") + "/tests/model/stores/fixtures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CardDatabase : public ClientStateTest {};
class ChallengeStore : public ClientStateTest {};

TEST_F(CardDatabase, ParsesEveryFieldAndDefaultsMissingChildren) {
    auto container = SaveData::LoadActorBaseXML(Fixture("cardbase.xml"));
    ASSERT_TRUE(container);
    ASSERT_EQ(container->actors.size(), 7u);
    const CardBase& card = *container->actors[0];
    EXPECT_EQ(card.id, 5);
    EXPECT_EQ(card.name, "NameHero5");
    EXPECT_EQ(card.timeRequest, 4);
    EXPECT_EQ(card.hitPoint, 1000);
    EXPECT_EQ(card.targetDesc, "");  // empty element: empty text, not absent
    EXPECT_EQ(card.RarityDesc, "Rare");
    EXPECT_FLOAT_EQ(card.range, 5.5f);
    EXPECT_FLOAT_EQ(card.moveSpeed, 1.25f);
    EXPECT_EQ(card.count, 3);
    EXPECT_FLOAT_EQ(card.delayAttack, 0.4f);
    EXPECT_FLOAT_EQ(card.price, 25.0f);
    EXPECT_EQ(card.AreaDamage, 12);
    EXPECT_EQ(card.CrowTowerDamage, 30);
    EXPECT_FLOAT_EQ(card.ManaRequire, 1.5f);
    EXPECT_EQ(card.PercentUp, "0.1;0.07;0.05;1");

    // A missing number reads as 0, but a missing text stays without a value. That differs from
    // targetDesc above, whose empty element gives a present, empty text.
    const CardBase& sparse = *container->actors[1];
    EXPECT_EQ(sparse.id, 26);
    EXPECT_EQ(sparse.timeRequest, 0);
    EXPECT_FLOAT_EQ(sparse.range, 0.0f);
    EXPECT_FALSE(sparse.name.has_value());
    EXPECT_FALSE(sparse.IndexLvlUp.has_value());

    // Lookups find the first definition of an id.
    SaveData::actorBaseContainer() = container;
    auto& data = MakeDataManager();
    EXPECT_EQ(data.GetCardBase(5)->name, "NameHero5");
    EXPECT_FALSE(data.GetCardBase(999));
}

// Error is expected for text that breaks while being read: a cut-off document, a word or a decimal
// comma where a number belongs, 3000000000 (above the 32-bit maximum of 2147483647) and empty
// text. Warning is expected for the document with a DOCTYPE and for the one with another root
// element.
TEST_F(CardDatabase, BadTextIsReportedAndTheHeldDatabaseStays) {
    auto held = SaveData::LoadActorBaseXML(Fixture("cardbase.xml"));
    ASSERT_TRUE(held);
    SaveData::actorBaseContainer() = held;
    struct Case {
        const char* text;
        engine::LogLevel level;
    };
    for (const Case& c : {
             Case{"<ActorCollection><DataSet><CardInfo><id>1</id>", engine::LogLevel::Error},
             Case{"<ActorCollection><DataSet><CardInfo><id>one</id></CardInfo></DataSet></ActorCollection>",
                  engine::LogLevel::Error},
             Case{"<ActorCollection><DataSet><CardInfo><range>1,5</range></CardInfo></DataSet></ActorCollection>",
                  engine::LogLevel::Error},
             Case{"<ActorCollection><DataSet><CardInfo><id>3000000000</id></CardInfo></DataSet></ActorCollection>",
                  engine::LogLevel::Error},
             Case{"", engine::LogLevel::Error},
             Case{"<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a>&xxe;</a>", engine::LogLevel::Warning},
             Case{"<ChallengeCollection/>", engine::LogLevel::Warning},
         }) {
        SCOPED_TRACE(c.text);
        lines_.clear();
        auto parsed = SaveData::LoadActorBaseXML(c.text);
        EXPECT_FALSE(parsed);
        EXPECT_TRUE(Logged("card database", c.level));
        // The holder is replaced only by a successful parse. The comparison after it is by
        // pointer, so it proves that the very same database object is still held.
        if (parsed) SaveData::actorBaseContainer() = parsed;
        EXPECT_EQ(SaveData::actorBaseContainer(), held);
    }
    // A well-formed database with no cards is a database with no cards.
    auto empty = SaveData::LoadActorBaseXML("<ActorCollection><DataSet/></ActorCollection>");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->actors.empty());
}

TEST_F(CardDatabase, RarityListsTakeExactNamesOfTheGamesCards) {
    SaveData::actorBaseContainer() = SaveData::LoadActorBaseXML(Fixture("cardbase.xml"));
    auto& data = MakeDataManager();
    data.LoadRarityList();
    // 26 is "Common" and 1 is "common": neither is listed; 30 is not a card of the game.
    EXPECT_EQ(*data.ListHeroRares, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(*data.ListHeroEpics, (std::vector<std::int32_t>{12}));
    EXPECT_EQ(*data.ListHeroLegends, (std::vector<std::int32_t>{47}));
}

// Growth is applied once per level above 1, and each step's gain is cut to a whole number for hit
// points and damage. Damage 100 at 0.07 goes 107, then 114 (gain 7.49), then 121 (gain 7.98),
// where compounding without cutting would give 122 at level 4. Levels below 1 act as level 1.
TEST_F(CardDatabase, AttributeRuleCompoundsGrowthPerLevel) {
    SaveData::actorBaseContainer() = SaveData::LoadActorBaseXML(Fixture("cardbase.xml"));
    auto& data = MakeDataManager();
    struct Case {
        std::int32_t level;
        std::int32_t hp, damage;
        float hitSpeed, count;
    };
    // Level 2000000000 checks that each attribute stops at its own limit: hit points after five
    // steps (1331, 1464, 1610), damage after three, and count, which adds 1 a level, after two.
    // Its hitSpeed of 0 means that the value is not compared in that row.
    for (const Case& c : {Case{4, 1331, 121, 4.6305f, 5}, Case{1, 1000, 100, 4.0f, 3}, Case{-3, 1000, 100, 4.0f, 3},
                          Case{2, 1100, 107, 4.2f, 4}, Case{2000000000, 1610, 121, 0, 5}}) {
        SCOPED_TRACE(c.level);
        UserRoleKV role;
        role.Base.RoleId = 5;
        role.Base.Level = c.level;
        data.CalcAttribCard(role);
        EXPECT_EQ(role.Attrib.MaxHP, c.hp);
        EXPECT_EQ(role.Attrib.Damage, c.damage);
        if (c.hitSpeed > 0) {
            EXPECT_NEAR(role.Attrib.HitSpeed, c.hitSpeed, 1e-4);
        }
        EXPECT_FLOAT_EQ(role.Attrib.Count, c.count);
        EXPECT_FLOAT_EQ(role.Attrib.Range, 5.5f);
        EXPECT_FLOAT_EQ(role.Attrib.TimeRequest, 4.0f);
        EXPECT_EQ(role.Attrib.AreaDamage, 12);
    }

    // Single-precision truncation, and a negative growth truncating toward zero.
    auto container = std::make_shared<ActorBaseContainer>();
    auto card = std::make_shared<CardBase>();
    card->id = 7;
    card->hitPoint = 300;
    card->damage = 105;
    card->IndexLvlUp = "hitPoint;damage;speed;";
    // The limits are levels, not numbers of steps: a limit of 2 allows one step from level 1, even
    // though the role is at level 5.
    card->LimitLvlUp = "2;2;9;0";
    // The third growth is not a number, yet the first calculation succeeds, so an entry whose name
    // is not a known attribute must not have its growth read.
    card->PercentUp = "0.21;-0.1;x;";
    container->actors.push_back(card);
    SaveData::actorBaseContainer() = container;
    UserRoleKV role;
    role.Base.RoleId = 7;
    role.Base.Level = 5;
    data.CalcAttribCard(role);
    // 300 * 0.21 is 63 on paper but falls just under it in single precision, so the gain is 62.
    // Doing this sum in double precision could change the result.
    EXPECT_EQ(role.Attrib.MaxHP, 362);
    // The gain of -10.5 is cut to -10, giving 95. Cutting the final 94.5 instead would give 94.
    EXPECT_EQ(role.Attrib.Damage, 95);

    // A growth value that does not read leaves the record as it was, and is logged.
    card->PercentUp = "0.21;bad;x;";
    UserRoleKV untouched;
    untouched.Base.RoleId = 7;
    untouched.Base.Level = 5;
    // A marker value: the hitPoint growth comes first and reads well, so a calculation that wrote
    // results as it went would overwrite it before reaching the bad damage entry.
    untouched.Attrib.MaxHP = 1;
    data.CalcAttribCard(untouched);
    EXPECT_EQ(untouched.Attrib.MaxHP, 1);
    EXPECT_TRUE(Logged("is not a number", engine::LogLevel::Error));
    // Now the limit list is also shorter than the list of names, and the record must again stay as
    // it was.
    card->LimitLvlUp = "2";
    data.CalcAttribCard(untouched);
    EXPECT_EQ(untouched.Attrib.MaxHP, 1);

    // An id that is not in the database leaves the record alone rather than resetting it.
    UserRoleKV unknown;
    unknown.Base.RoleId = 999;
    unknown.Attrib.MaxHP = 5;
    data.CalcAttribCard(unknown);
    EXPECT_EQ(unknown.Attrib.MaxHP, 5);
}

// Writes a record, reads it back, and then tries texts that must not replace the held one. Empty
// and absent dateTimeNext are kept apart in both directions.
TEST_F(ChallengeStore, ReadsWritesAndKeepsTheHeldRecordOnBadText) {
    ChallengeXml record;
    record.totalWin = 4;
    record.totalLosses = 1;
    record.Joined = true;
    record.IDChallenge = 1;
    record.dateTimeNext = "";
    std::string text = record.ToXml();
    // rfind with position 0 can match only at the start, so this is a prefix check. The exact
    // declaration and line break are part of what is written.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<ChallengeCollection xmlns:xsi=", 0), 0u);
    EXPECT_NE(text.find("\n  <totalWin>4</totalWin>\n"), std::string::npos);
    EXPECT_NE(text.find("<dateTimeNext />"), std::string::npos);
    auto back = SaveData::LoadChallenge(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);

    ChallengeXml fresh;
    EXPECT_EQ(fresh.ToXml().find("dateTimeNext"), std::string::npos);  // absent writes no element
    // An element that the record does not know is skipped, and fields without an element keep
    // their defaults.
    auto partial = SaveData::LoadChallenge("<ChallengeCollection><totalGold>50</totalGold><x>1</x></ChallengeCollection>");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->totalGold, 50);
    EXPECT_FALSE(partial->dateTimeNext.has_value());

    auto& data = MakeDataManager();
    // Making the data manager has left a challenge record in the holder, with an empty but present
    // dateTimeNext. Keeping the pointer lets the loop below check that the same object remains.
    auto held = SaveData::challengeData();
    EXPECT_EQ(held->dateTimeNext, "");
    (void)data;
    // Besides malformed text and a foreign root, this covers values that parse as XML but are
    // refused: a Joined that is no boolean, negative totals, and 2147483648, one above the 32-bit
    // maximum.
    for (const char* bad : {"<ChallengeCollection><Joined>maybe</Joined></ChallengeCollection>",
                            "<ChallengeCollection>", "<Other/>",
                            "<ChallengeCollection><totalGold>-500</totalGold></ChallengeCollection>",
                            "<ChallengeCollection><totalGem>-1</totalGem></ChallengeCollection>",
                            "<ChallengeCollection><totalCard>-2147483648</totalCard></ChallengeCollection>",
                            "<ChallengeCollection><totalGold>2147483648</totalGold></ChallengeCollection>"}) {
        SCOPED_TRACE(bad);
        auto parsed = SaveData::LoadChallenge(bad);
        EXPECT_FALSE(parsed);
        if (parsed) SaveData::challengeData() = parsed;
        EXPECT_EQ(SaveData::challengeData(), held);
    }
}

}  // namespace
