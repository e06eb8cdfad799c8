/*
 * Checks how text from the server becomes configuration: separated lists are split and parsed,
 * sign-in values replace the level tables, and a zone description fills one GameZone. The tables
 * belong to the current world, so each table test opens its own world and scope. Failures are
 * reported in two ways, as an exception for absent input to the split helpers and as an optional
 * error text elsewhere.
 */
#include "model/records/GameBase.h"
#include "model/records/GameZone.h"
#include "model/records/RoleConfig.h"
#include "model/records/UserConfig.h"
#include "model/records/Utilities.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Zentrik::Common;
using namespace Zentrik::Common::Config;
using Ints = std::vector<std::int32_t>;
using Strings = std::vector<std::string>;

TEST(Utilities, GetArrayIntParsesEachPartOrGivesZero) {
    EXPECT_EQ(Utilities::GetArrayInt("80;240;480", ';'), (Ints{80, 240, 480}));
    // Three separators make four parts; the empty ones and x each give 0, so positions are kept
    // and indexes still match.
    EXPECT_EQ(Utilities::GetArrayInt("80;;x;", ';'), (Ints{80, 0, 0, 0}));
    EXPECT_EQ(Utilities::GetArrayInt("", ';'), (Ints{0}));
    // Spaces around a number and a single sign are accepted. 99999999999 does not fit 32 bits, and
    // "1 2" and "--1" are not numbers, so these give 0.
    EXPECT_EQ(Utilities::GetArrayInt(" -5 ;+7;99999999999;1 2;--1", ';'), (Ints{-5, 7, 0, 0, 0}));
    EXPECT_THROW(Utilities::GetArrayInt(NullableString(), ';'), std::invalid_argument);
}

TEST(Utilities, GetArrayStringKeepsEmptyParts) {
    EXPECT_EQ(Utilities::GetArrayString("a;b", ';'), (Strings{"a", "b"}));
    EXPECT_EQ(Utilities::GetArrayString("ab", ';'), (Strings{"ab"}));
    EXPECT_EQ(Utilities::GetArrayString(";a;", ';'), (Strings{"", "a", ""}));
    EXPECT_THROW(Utilities::GetArrayString(NullableString(), ';'), std::invalid_argument);
}

TEST(LevelTables, StartWithTheBuiltInValuesPerWorld) {
    engine::World world;
    engine::World::Scope scope(world);
    auto& role = RoleConfig::Instance();
    auto& user = UserConfig::Instance();
    EXPECT_EQ(role.LEVEL_MAX, 0);
    EXPECT_EQ(role.LEVELS_EXP.size(), 10u);
    // The index starts at 0: the role table runs 80, 240, 480 and the user table 40, 240, 720.
    // Both need at least ten entries, since one loop reads them.
    for (std::size_t n = 0; n < role.LEVELS_EXP.size(); ++n) {
        auto i = static_cast<std::int32_t>(n);
        EXPECT_EQ(role.LEVELS_EXP[n], 40 * (i + 1) * (i + 2));
        EXPECT_EQ(user.LEVELS_EXP[n], 20 * (i + 1) * (i + 1) * (i + 2));
    }
    EXPECT_EQ(user.LEVEL_MAX, 10);
    EXPECT_EQ(role.SHOP_RANK02.Grades, (std::array<std::int32_t, 2>{2, 3}));
    EXPECT_EQ(role.SHOP_RANK02.Rates[1], 50.0f);
    EXPECT_EQ(role.HIT_RATE, 85);
    // Changed only to show that the second world does not see it.
    role.LEVEL_MAX = 13;

    engine::World other;
    engine::World::Scope otherScope(other);
    EXPECT_EQ(RoleConfig::Instance().LEVEL_MAX, 0);
}

TEST(LevelTables, SignInReplacesCapsAndTablesWhole) {
    engine::World world;
    engine::World::Scope scope(world);
    GameLogic::_Base values;
    values.MaxLvlRole = 14;
    values.MaxLvlUser = 30;
    values.RoleExp = "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15";
    values.UserExp = "5;6";
    EXPECT_EQ(ApplySignInTables(values), std::nullopt);
    EXPECT_EQ(RoleConfig::Instance().LEVEL_MAX, 14);
    EXPECT_EQ(RoleConfig::Instance().LEVELS_EXP.size(), 15u);
    EXPECT_EQ(UserConfig::Instance().LEVEL_MAX, 30);
    // Two entries replace the built-in ten; nothing of the old table remains behind them.
    EXPECT_EQ(UserConfig::Instance().LEVELS_EXP, (Ints{5, 6}));

    GameLogic::_Base missing;
    // The experience lists are absent here. The cap of 99 must not get through either, so
    // everything is checked before the first value is applied.
    missing.MaxLvlRole = 99;
    EXPECT_NE(ApplySignInTables(missing), std::nullopt);
    EXPECT_EQ(RoleConfig::Instance().LEVEL_MAX, 14);
}

TEST(GameZone, InitDataTakesExactlyFiveLines) {
    GameLogic::GameZone zone;
    EXPECT_EQ(zone.InitData("A\nB\nC\n10\n3"), std::nullopt);
    EXPECT_EQ(zone.ZoneName(), "A");
    EXPECT_EQ(zone.TCPAddress(), "B");
    EXPECT_EQ(zone.UDPAddress(), "C");
    EXPECT_EQ(zone.ZoneMaxCCU(), 10);
    EXPECT_EQ(zone.ZoneCurCCU(), 3);

    // Four or six lines are ignored without an error, so a null result alone does not prove that
    // the zone was updated.
    for (const char* text : {"X\nY\nZ\n1", "X\nY\nZ\n1\n2\n3"}) {
        EXPECT_EQ(zone.InitData(text), std::nullopt);
        EXPECT_EQ(zone.ZoneName(), "A") << text;
    }

    // Lines are split at \n only. The \r stays in the text fields, while "10\r" still parses as
    // 10.
    EXPECT_EQ(zone.InitData("A\r\nB\r\nC\r\n10\r\n3"), std::nullopt);
    EXPECT_EQ(zone.ZoneName(), "A\r");
    EXPECT_EQ(zone.UDPAddress(), "C\r");
    EXPECT_EQ(zone.ZoneMaxCCU(), 10);

    auto error = zone.InitData("N\nT\nU\nmany\n3");
    ASSERT_TRUE(error);
    // The text fields are already replaced when the number fails to parse, so after an error the
    // zone holds a mix of new and old values.
    EXPECT_EQ(zone.ZoneName(), "N");
    EXPECT_EQ(zone.ZoneMaxCCU(), 10);
}

}  // namespace
