#include "platform/storage/Preferences.h"

#include "support/TempFolder.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;
using engine::Preferences;

// A World whose data folder is a fresh temporary folder, with its error lines collected.
class PreferencesFixture : public ::testing::Test {
protected:
    std::unique_ptr<engine::World> MakeWorld() {
        engine::Settings settings;
        settings.Set(std::string(engine::setting::DataFolder), folder_.Path().string());
        auto world = std::make_unique<engine::World>(settings);
        world->GetLog().AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors_.emplace_back(text);
        });
        return world;
    }
    TempFolder folder_;
    std::vector<std::string> errors_;
};

TEST_F(PreferencesFixture, MissingKeysReadDefaultsAndTypesStayApart) {
    auto world = MakeWorld();
    engine::World::Scope scope(*world);
    EXPECT_EQ(PlayerPrefs::GetInt("KillTowers"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("User"), "");
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("KillTowers", 7), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("User"));

    PlayerPrefs::SetInt("Language", 1);
    PlayerPrefs::SetString("User", "khoa");
    PlayerPrefs::SetFloat("Volume", 0.75f);
    EXPECT_EQ(PlayerPrefs::GetInt("Language"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("User"), "khoa");
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.75f);
    EXPECT_TRUE(PlayerPrefs::HasKey("User"));
    // Another type under a key reads as the default; setting replaces the type.
    EXPECT_EQ(PlayerPrefs::GetInt("User", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("Language", "none"), "none");
    PlayerPrefs::SetString("Language", "vi");
    EXPECT_EQ(PlayerPrefs::GetInt("Language"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "vi");

    PlayerPrefs::DeleteKey("User");
    EXPECT_FALSE(PlayerPrefs::HasKey("User"));
    PlayerPrefs::DeleteKey("never set");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Volume"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PreferencesFixture, ValuesSurviveARestart) {
    {
        auto world = MakeWorld();
        auto& prefs = Preferences::Of(*world);
        prefs.SetInt("victory", 899);
        prefs.SetInt("min", std::numeric_limits<int>::min());
        prefs.SetFloat("third", 1.0f / 3.0f);
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetFloat("inf", -std::numeric_limits<float>::infinity());
        prefs.SetString("CardNewShop", "03/07/2026 09:05:00");
        prefs.SetString("nick", "Nguyễn \"q\"\n\t");
        prefs.SetString("", "empty key");
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("unsaved", 5);  // written when the World goes away
    }
    auto world = MakeWorld();
    auto& prefs = Preferences::Of(*world);
    EXPECT_EQ(prefs.GetInt("victory"), 899);
    EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
    EXPECT_EQ(prefs.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetString("CardNewShop"), "03/07/2026 09:05:00");
    EXPECT_EQ(prefs.GetString("nick"), "Nguyễn \"q\"\n\t");
    EXPECT_EQ(prefs.GetString(""), "empty key");
    EXPECT_EQ(prefs.GetInt("unsaved"), 5);
    EXPECT_EQ(prefs.FilePath(), folder_.Path() / "preferences.json");
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PreferencesFixture, DamagedFileIsReportedOnceAndSetAsideBeforeTheNextSave) {
    // A valid file cut in half stands for a write that crashed without the atomic replace.
    const std::string valid = R"({"version": 1, "values": {"a": {"int": 1}, "b": {"string": "x"}}})";
    const std::string cases[] = {
        "",
        "{",
        valid.substr(0, valid.size() / 2),
        "[1, 2]",
        R"({"values": []})",
        std::string(100'000, '[') + std::string(100'000, ']'),
        std::string("\xFF\xFE\x00garbage", 10),
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 40));
        folder_.Write("preferences.json", bytes);
        std::filesystem::remove(folder_.Path() / "preferences.json.damaged");
        errors_.clear();
        {
            auto world = MakeWorld();
            auto& prefs = Preferences::Of(*world);
            EXPECT_FALSE(prefs.HasKey("a"));
            EXPECT_EQ(prefs.GetInt("a"), 0);
            Preferences::Of(*world).GetString("b");  // no second report
            EXPECT_EQ(errors_.size(), 1u);
            // The next save keeps the damaged file aside and writes a sound one.
            prefs.SetInt("a", 3);
        }
        EXPECT_EQ(folder_.Read("preferences.json.damaged"), bytes);
        errors_.clear();
        auto world = MakeWorld();
        EXPECT_EQ(Preferences::Of(*world).GetInt("a"), 3);
        EXPECT_TRUE(errors_.empty());
    }
}

TEST_F(PreferencesFixture, AMalformedEntryLosesOnlyItself) {
    const std::string badEntries[] = {
        R"(5)",
        R"({"int": 1.5})",
        R"({"int": 99999999999})",
        R"({"int": 2147483648})",
        R"({"int": -2147483649})",
        R"({"int": 9223372036854775807})",
        R"({"int": -9223372036854775808})",
        R"({"int": 9223372036854775808})",
        R"({"int": 18446744073709551516})",
        R"({"int": 18446744073709551615})",
        R"({"int": 18446744073709551616})",
        R"({"float": "fast"})",
        R"({"float": 1e300})",
        R"({"int": 1, "string": "x"})",
        R"({"bool": true})",
    };
    for (const auto& bad : badEntries) {
        SCOPED_TRACE(bad);
        const std::string bytes = R"({"version": 1, "values": {"Name": {"string": "kai"}, "a": )" + bad +
                                  R"(, "Volume": {"float": 0.5}}})";
        folder_.Write("preferences.json", bytes);
        errors_.clear();
        {
            auto world = MakeWorld();
            auto& prefs = Preferences::Of(*world);
            EXPECT_EQ(prefs.GetString("Name"), "kai");
            EXPECT_EQ(prefs.GetFloat("Volume"), 0.5f);
            EXPECT_FALSE(prefs.HasKey("a"));
            ASSERT_EQ(errors_.size(), 1u);
            EXPECT_NE(errors_[0].find("1 malformed entries (the first is \"a\")"), std::string::npos) << errors_[0];
            prefs.SetInt("Level", 2);
        }
        EXPECT_EQ(folder_.Read("preferences.json.damaged"), bytes);
        auto world = MakeWorld();
        EXPECT_EQ(Preferences::Of(*world).GetString("Name"), "kai");
        EXPECT_EQ(Preferences::Of(*world).GetInt("Level"), 2);
    }
}

TEST_F(PreferencesFixture, CrashMidWriteLeavesTheOldFileWhole) {
    {
        auto world = MakeWorld();
        Preferences::Of(*world).SetString("User", "old");
    }
    // What a crash during Save leaves behind: a half-written temporary beside the real file.
    folder_.Write(".preferences.json.Ab12Cd", R"({"version": 1, "values": {"User": {"str)");
    folder_.Write(".preferences.json.keep", "not a temporary of ours");
    auto world = MakeWorld();
    EXPECT_EQ(Preferences::Of(*world).GetString("User"), "old");
    EXPECT_TRUE(errors_.empty());
    // The next load removes the stray temporary, and nothing else.
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / ".preferences.json.Ab12Cd"));
    EXPECT_TRUE(std::filesystem::exists(folder_.Path() / ".preferences.json.keep"));
}

TEST_F(PreferencesFixture, LoadsLazilyAndReportsAFailedSave) {
    auto world = MakeWorld();
    // The file is read on first use, not when the World is made.
    folder_.Write("preferences.json", R"({"version": 1, "values": {"late": {"int": 4}}})");
    EXPECT_EQ(Preferences::Of(*world).GetInt("late"), 4);

    // A data folder that cannot be written: Save fails, logs, and keeps the change in memory.
    folder_.Write("blocker", "a file, not a folder");
    engine::Settings settings;
    settings.Set(std::string(engine::setting::DataFolder), (folder_.Path() / "blocker" / "sub").string());
    std::vector<std::string> lines;  // outlives the World, whose end logs one more failed save
    engine::World blocked(settings);
    blocked.GetLog().AddSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    auto& prefs = Preferences::Of(blocked);
    prefs.SetInt("k", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("k"), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot save preferences"), std::string::npos);
}

TEST(DataFolder, SettingWinsAndFileNamesStayInside) {
    engine::Settings settings;
    settings.Set(std::string(engine::setting::DataFolder), "/tmp/some-folder");
    engine::World world(settings);
    EXPECT_EQ(engine::DataFolder::Path(world), "/tmp/some-folder");
    EXPECT_EQ(engine::DataFolder::FilePath(world, "Config.dat"), std::filesystem::path("/tmp/some-folder/Config.dat"));
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b"}) EXPECT_FALSE(engine::DataFolder::FilePath(world, bad)) << bad;
}

TEST(DataFolder, WorldsWithoutTheSettingEachGetATemporaryFolderThatGoesWithThem) {
    std::filesystem::path first;
    std::filesystem::path second;
    {
        engine::World a;
        engine::World b;
        first = engine::DataFolder::Path(a);
        second = engine::DataFolder::Path(b);
        EXPECT_NE(first, second);
        EXPECT_EQ(engine::DataFolder::Path(a), first);  // the same folder for the World's whole life
        ASSERT_TRUE(std::filesystem::is_directory(first));
        EXPECT_EQ(std::filesystem::status(first).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
        Preferences::Of(a).SetString("user", "alice");
        ASSERT_TRUE(Preferences::Of(a).Save());
        Preferences::Of(b).SetString("user", "bob");  // written when its World goes
        EXPECT_EQ(Preferences::Of(a).GetString("user"), "alice");
        EXPECT_TRUE(std::filesystem::exists(first / "preferences.json"));
        EXPECT_FALSE(std::filesystem::exists(second / "preferences.json"));
    }
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second)) << "the save at the World's end left the folder behind";
}

TEST(DataFolder, AtomicWriteReplacesWholeFiles) {
    TempFolder folder;
    const auto file = folder.Path() / "new" / "Config.dat";
    ASSERT_FALSE(engine::WriteFileAtomically(file, "first"));
    ASSERT_FALSE(engine::WriteFileAtomically(file, std::string("se\0cond", 7)));
    EXPECT_EQ(folder.Read("new/Config.dat"), std::string("se\0cond", 7));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // No temporary is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() / "new"), {}), 1);

    const auto big = folder.Path() / "big";
    folder.Write("big", std::string(100, 'x'));
    EXPECT_EQ(engine::ReadFileLimited(big, 99).status, engine::FileReadResult::Status::TooLarge);
    EXPECT_EQ(engine::ReadFileLimited(big, 100).bytes.size(), 100u);
    EXPECT_EQ(engine::ReadFileLimited(folder.Path() / "none", 10).status, engine::FileReadResult::Status::Missing);
    EXPECT_EQ(engine::ReadFileLimited(folder.Path(), 10).status, engine::FileReadResult::Status::Failed);
}

}  // namespace
