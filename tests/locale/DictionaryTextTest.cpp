#include "locale/DictionaryText.h"

#include "LocaleTestWorld.h"

#include "platform/storage/XmlText.h"
#include "platform/storage/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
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

TEST(DictionaryText, LoadXmlReadsAResourceAndLogsHowItWent) {
    struct Case {
        const char* what;
        const char* text;
        bool wellFormed;
        const char* root;
        const char* rootText;
    };
    const Case cases[] = {
        {"a document", "<?xml version=\"1.0\"?><Texts><Row id=\"a\">one &amp; two</Row></Texts>", true, "Texts",
         "one & two"},
        // A document type is skipped and its entity never expanded.
        {"an entity of its own", "<!DOCTYPE r [<!ENTITY e \"boom\">]><r>&e;</r>", true, "r", "&e;"},
        {"an unclosed element", "<Texts><Row></Texts>", false, "", ""},
        {"no document element", "", false, "", ""},
    };
    for (const Case& c : cases) {
        TestWorld test;
        engine::World::Scope scope(*test.world);
        pugi::xml_document doc = DictionaryText::loadXml(engine::TextAsset{"texts", c.text});
        EXPECT_STREQ(doc.document_element().name(), c.root) << c.what;
        EXPECT_EQ(xmltext::InnerText(doc.document_element()), c.rootText) << c.what;
        EXPECT_EQ(test.Logged("error: Error loading texts:\\n"), !c.wellFormed) << c.what;
        ASSERT_FALSE(test.log.empty()) << c.what;
        EXPECT_EQ(test.log.back(), "info: texts loaded") << c.what;
    }
}

TEST(DictionaryText, LanguagePreferenceValues) {
    EXPECT_EQ(DictionaryText::LanguageOfPreference(1), "Vietnam");
    EXPECT_EQ(DictionaryText::LanguageOfPreference(0), "English");
    EXPECT_EQ(DictionaryText::PreferenceOfLanguage("Vietnam"), 1);
    EXPECT_EQ(DictionaryText::PreferenceOfLanguage("English"), 0);
}

// The ids the client looks up, each with where it comes from: the ids below, every list file under
// tests/locale/ids/ (one per subsystem: one id a line, '#' lines head a screen's ids), and the ids
// that come from shipped data (the town database's type names, their "InfoBuilding" texts and the
// database's exchange packs; the card database's card names), whichever of them ships.
std::vector<std::pair<std::string, std::string>> ClientIds(engine::World& world) {
    std::vector<std::pair<std::string, std::string>> ids;
    for (const char* id : {
             // login and registration labels
             "IDUsername", "IDPassword", "IDLogin", "IDRegsster", "IDRepassword", "IDNick", "IDMail",
             "IDSocialLogin", "IDLanguage",
             // messages of the login, the connection and the server's refusals
             "Updateversion", "RegisterOk", "UserExist", "UserNotFound", "NickExist", "GiftCodeNotExist",
             "GiftCodeUsed", "ConnectLost",
             // battle entry and invitations, shared boxes, cards
             "MsgInvite", "AcceptBattle", "SearchOpponent", "TimeWait", "Prepare", "ContentOutofGold",
             "ContentOutofGem", "maxLvl", "AverageElixir", "ArenaName0", "ArenaName1", "ArenaName9",
             // menu labels
             "IDShopMain", "CardCanFound", "CardLegendShop", "Local", "Global", "lblJoinChallenge"}) {
        ids.emplace_back(id, "the test");
    }

    const char* source = std::getenv("GAME_SOURCE_DIR");
    const std::filesystem::path lists = source != nullptr
                                            ? std::filesystem::path(source) / "tests" / "locale" / "ids"
                                            : std::filesystem::path(__FILE__).parent_path() / "ids";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(lists)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    EXPECT_FALSE(files.empty()) << "no id lists in " << lists;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line[0] == '#') continue;
            ids.emplace_back(line, file.filename().string() + ":" + std::to_string(number));
        }
    }

    if (auto town = engine::Resources::LoadText(world, "Database")) {
        pugi::xml_document doc;
        auto error = xmltext::Parse(town->text, doc);
        EXPECT_FALSE(error) << "the town database: " << *error;
        for (pugi::xml_node building : doc.document_element().children("Building")) {
            for (pugi::xml_node type : building.children("BuildingType")) {
                ids.emplace_back(type.attribute("Name").value(), "the town database's type names");
                ids.emplace_back(std::string("InfoBuilding") + type.attribute("ID").value(),
                                 "the town database's type numbers");
            }
        }
        for (int pack = 1; pack <= 5; ++pack) {
            ids.emplace_back("ExilirPack" + std::to_string(pack), "the town database's packs");
            ids.emplace_back("GoldTPack" + std::to_string(pack), "the town database's packs");
        }
    }
    if (auto cards = engine::Resources::LoadText(world, "Config/cardbase")) {
        pugi::xml_document doc;
        auto error = xmltext::Parse(cards->text, doc);
        EXPECT_FALSE(error) << "the card database: " << *error;
        for (pugi::xml_node card : doc.document_element().child("DataSet").children("CardInfo")) {
            ids.emplace_back(xmltext::ChildText(card, "name").value_or(""),
                             "the card database's card " + xmltext::ChildText(card, "id").value_or("?"));
        }
    }
    return ids;
}

// What is wrong with the current World's text table, loaded in both languages: an id of `ids`
// that it lacks, a row with an empty text or a carriage return (a CR LF line end). Every fault at
// once, each with where its id comes from.
std::vector<std::string> TableFaults(const std::vector<std::pair<std::string, std::string>>& ids) {
    std::vector<std::string> faults;
    for (const char* lang : {"English", "Vietnam"}) {
        DictionaryText texts;
        try {
            texts.SetLanguage(lang);
        } catch (const TextTableError& e) {
            faults.push_back(std::string(lang) + ": " + e.what());
            continue;
        }
        for (const auto& [id, item] : texts.TextXmlInfoDict) {
            if (item.content.empty()) faults.push_back("'" + id + "' is empty in " + lang);
            if (item.content.find('\r') != std::string::npos) {
                faults.push_back("'" + id + "' holds a carriage return in " + lang);
            }
        }
        for (const auto& [id, where] : ids) {
            if (!texts.Contains(id)) faults.push_back("'" + id + "' (" + where + ") is missing in " + lang);
        }
    }
    return faults;
}

std::string Report(const std::vector<std::string>& faults) {
    std::string report = std::to_string(faults.size()) + " faults of the text table:";
    for (const auto& fault : faults) report += "\n  " + fault;
    return report;
}

TEST(DictionaryText, ShippedTableHoldsTheClientsIdsInBothLanguages) {
    TestWorld test;
    engine::World::Scope scope(*test.world);
    const auto faults = TableFaults(ClientIds(*test.world));
    EXPECT_TRUE(faults.empty()) << Report(faults);
}

// Every id the client's code passes as a literal to a text lookup (the table's Text, TextLogged, the
// data manager's TranslateText, a screen's own T) is one the table test above knows.
TEST(DictionaryText, TheIdListsHoldEveryLiteralIdTheCodeLooksUp) {
    TestWorld test;
    engine::World::Scope scope(*test.world);
    std::set<std::string> known;
    for (const auto& [id, where] : ClientIds(*test.world)) known.insert(id);
    const char* source = std::getenv("GAME_SOURCE_DIR");
    const std::filesystem::path src = source != nullptr ? std::filesystem::path(source) / "src"
                                                        : std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "src";
    const std::regex lookup(R"re(\b(?:T|Text|TextLogged|TranslateText)\("([^"]+)"\))re");
    std::vector<std::string> missing;
    bool anyLookup = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.find("(\"") == std::string::npos) continue;
            for (std::sregex_iterator m(line.begin(), line.end(), lookup), end; m != end; ++m) {
                anyLookup = true;
                if (!known.contains((*m)[1])) {
                    missing.push_back((*m)[1].str() + " (" + std::filesystem::relative(entry.path(), src).string() + ":" +
                                      std::to_string(number) + ")");
                }
            }
        }
    }
    EXPECT_TRUE(anyLookup) << "no text lookups found under " << src;
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(DictionaryText, TableFaultsAreReportedAllAtOnce) {
    Table t("A\tone\tmột\r\nB\t\tbe\nC\tc\tc\n");
    const auto faults = TableFaults({{"A", "here"}, {"C", "here"}, {"D", "list.txt:3"}});
    EXPECT_EQ(faults, (std::vector<std::string>{"'B' is empty in English", "'D' (list.txt:3) is missing in English",
                                                "'A' holds a carriage return in Vietnam",
                                                "'D' (list.txt:3) is missing in Vietnam"}))
        << Report(faults);
}

}  // namespace
