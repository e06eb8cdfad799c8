#include "locale/DictionaryText.h"

#include "LocaleTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using localetest::TestWorld;

constexpr const char* Resource = "Config/localization9.txt";

struct Table {
    explicit Table(std::string_view resource) : scope(*test.world) { test.WriteResource(Resource, resource); }
    TestWorld test{true};
    engine::World::Scope scope;
    DictionaryText texts;
};

TEST(DictionaryText, ConstructorHoldsTheTwoLanguageColumnsAndNoTexts) {
    DictionaryText texts;
    EXPECT_TRUE(texts.TextXmlInfoDict.empty());
    EXPECT_EQ(texts.CurLanguage, "");
    EXPECT_EQ(texts.keyLanguage, (std::map<std::string, int, std::less<>>{{"English", 1}, {"Vietnam", 2}}));
}

TEST(DictionaryText, CellsAreTakenAsTheyStand) {
    // CR LF ends, a two-cell line, a four-cell line, an id with two empty cells, blank lines, a
    // final line feed, and ids that differ only by a blank or by case.
    Table t("IDLogin\tLogin\tĐăng nhập\r\n"
            "OnlyEnglish\tHello\r\n"
            "\n"
            "Four\tone\ttwo\tthree\n"
            "Empty\t\t\n"
            "IDLogin \tLogin with blank\tĐăng nhập trắng\n"
            "Lines\tFirst\\nSecond\tMột\\nHai\n");
    auto& texts = t.texts;

    texts.SetLanguage("English");
    EXPECT_EQ(texts.CurLanguage, "English");
    EXPECT_EQ(texts.Text("IDLogin"), "Login");
    EXPECT_EQ(texts.TextXmlInfoDict.at("IDLogin").IDText, "IDLogin");
    EXPECT_EQ(texts.Text("IDLogin "), "Login with blank");
    EXPECT_EQ(texts.Text("Four"), "one");
    EXPECT_EQ(texts.Text("Empty"), "");
    EXPECT_EQ(texts.Text("Lines"), "First\\nSecond");  // the screen makes the line break
    EXPECT_FALSE(texts.Contains("OnlyEnglish"));
    EXPECT_FALSE(texts.Contains("idlogin"));
    EXPECT_EQ(texts.TextXmlInfoDict.size(), 5u);

    texts.SetLanguage("Vietnam");
    EXPECT_EQ(texts.Text("IDLogin"), "Đăng nhập\r");  // the CR stays in the last cell
    EXPECT_EQ(texts.Text("Four"), "two");
    EXPECT_EQ(texts.Text("Empty"), "");
    EXPECT_EQ(texts.Text("Lines"), "Một\\nHai");
    EXPECT_FALSE(texts.Contains("OnlyEnglish"));
    EXPECT_THROW(texts.Text("OnlyEnglish"), MissingTextError);
}

TEST(DictionaryText, SwitchingBackGivesAFreshLoad) {
    Table t("A\tone\tmột\nB\ttwo\thai\n");
    t.texts.SetLanguage("English");
    const auto fresh = t.texts.TextXmlInfoDict;
    t.texts.SetLanguage("Vietnam");
    EXPECT_EQ(t.texts.Text("B"), "hai");
    t.texts.SetLanguage("English");
    ASSERT_EQ(t.texts.TextXmlInfoDict.size(), fresh.size());
    for (const auto& [id, item] : fresh) EXPECT_EQ(t.texts.Text(id), item.content) << id;
}

TEST(DictionaryText, MissingIdFailsTheLookupWithoutAnotherText) {
    Table t("A\tone\tmột\n");
    t.texts.SetLanguage("English");
    EXPECT_EQ(t.texts.Find("B"), nullptr);
    try {
        (void)t.texts.Text("B");
        FAIL() << "no error";
    } catch (const MissingTextError& e) {
        EXPECT_EQ(e.Id(), "B");
    }
}

TEST(DictionaryText, DuplicateIdStopsTheLoadAtThatRow) {
    Table t("A\tone\tmột\nB\ttwo\thai\nA\tagain\tlại\nC\tthree\tba\n");
    EXPECT_THROW(t.texts.SetLanguage("English"), TextTableError);
    EXPECT_EQ(t.texts.Text("A"), "one");
    EXPECT_EQ(t.texts.Text("B"), "two");
    EXPECT_FALSE(t.texts.Contains("C"));
}

TEST(DictionaryText, FailedLoadsKeepOrClearTheTableAsTheyShould) {
    Table t("A\tone\tmột\n");
    t.texts.SetLanguage("English");

    // A resource that is not UTF-8 text fails before the table is cleared.
    t.test.WriteResource(Resource, "A\t\xff\xfe\tx\n");
    EXPECT_THROW(t.texts.SetLanguage("Vietnam"), TextTableError);
    EXPECT_EQ(t.texts.Text("A"), "one");

    // A missing resource likewise.
    std::filesystem::remove(t.test.folder.Path() / "resources" / Resource);
    EXPECT_THROW(t.texts.SetLanguage("English"), TextTableError);
    EXPECT_EQ(t.texts.Text("A"), "one");

    // An unknown language fails at the first row, after the table was cleared.
    t.test.WriteResource(Resource, "A\tone\tmột\n");
    EXPECT_THROW(t.texts.SetLanguage("French"), TextTableError);
    EXPECT_TRUE(t.texts.TextXmlInfoDict.empty());
    EXPECT_EQ(t.texts.CurLanguage, "French");
}

TEST(DictionaryText, LanguagePreferenceValues) {
    EXPECT_EQ(DictionaryText::LanguageOfPreference(1), "Vietnam");
    EXPECT_EQ(DictionaryText::LanguageOfPreference(0), "English");
    EXPECT_EQ(DictionaryText::PreferenceOfLanguage("Vietnam"), 1);
    EXPECT_EQ(DictionaryText::PreferenceOfLanguage("English"), 0);
}

TEST(DictionaryText, ShippedTableHoldsTheClientsIdsInBothLanguages) {
    TestWorld test;
    engine::World::Scope scope(*test.world);
    const std::vector<std::string> ids = {
        // login and registration labels
        "IDUsername", "IDPassword", "IDLogin", "IDRegsster", "IDRepassword", "IDNick", "IDMail", "IDSocialLogin",
        "IDLanguage",
        // messages of the login, the connection and the server's refusals
        "Updateversion", "RegisterOk", "UserExist", "UserNotFound", "NickExist", "GiftCodeNotExist", "GiftCodeUsed",
        "ConnectLost",
        // battle entry and invitations, shared boxes, cards
        "MsgInvite", "AcceptBattle", "SearchOpponent", "TimeWait", "Prepare", "ContentOutofGold", "ContentOutofGem",
        "maxLvl", "AverageElixir", "ArenaName0", "ArenaName1", "ArenaName9",
        // menu labels
        "IDShopMain", "CardCanFound", "CardLegendShop", "Local", "Global", "lblJoinChallenge"};
    for (const char* lang : {"English", "Vietnam"}) {
        DictionaryText texts;
        ASSERT_NO_THROW(texts.SetLanguage(lang));
        for (const auto& id : ids) {
            const std::string* text = texts.Find(id);
            ASSERT_NE(text, nullptr) << id << " in " << lang;
            EXPECT_FALSE(text->empty()) << id << " in " << lang;
            EXPECT_EQ(text->find('\r'), std::string::npos) << id;
        }
    }
}

}  // namespace
