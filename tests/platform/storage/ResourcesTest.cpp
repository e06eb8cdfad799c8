#include "platform/storage/Resources.h"

#include "support/TempFolder.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::Resources;

class ResourcesFixture : public ::testing::Test {
protected:
    ResourcesFixture() {
        engine::Settings settings;
        settings.Set(std::string(engine::setting::ResourcesFolder), folder_.Path().string());
        world_ = std::make_unique<engine::World>(settings);
        world_->GetLog().AddSink([this](engine::LogLevel level, std::string_view text) {
            lines_.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(text));
        });
    }
    TempFolder folder_;
    std::vector<std::string> lines_;
    std::unique_ptr<engine::World> world_;
};

TEST_F(ResourcesFixture, TextAssetsByPathWithoutExtension) {
    folder_.Write("Config/localization9.txt", "id\tEnglish\tViệt\n");
    folder_.Write("Data/both.txt", "from txt");
    folder_.Write("Data/both.xml", "<from-xml/>");
    folder_.Write("Data/only.xml", "<root/>");
    folder_.Write("Data/values.json", "{}");
    engine::World::Scope scope(*world_);

    const auto table = Resources::LoadText("Config/localization9");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->name, "localization9");
    EXPECT_EQ(table->text, "id\tEnglish\tViệt\n");
    EXPECT_EQ(Resources::LoadText("Data/both")->text, "from txt");  // .txt comes first
    EXPECT_EQ(Resources::LoadText("Data/only")->text, "<root/>");
    EXPECT_EQ(Resources::LoadText("Data/values")->text, "{}");
    EXPECT_FALSE(Resources::LoadText("Config/missing"));
    EXPECT_FALSE(Resources::LoadText("Config/localization9.txt"));  // paths carry no extension
    EXPECT_FALSE(Resources::LoadText("Config"));                     // a folder is no asset
    EXPECT_TRUE(lines_.empty());
}

TEST_F(ResourcesFixture, PathsThatCouldLeaveTheFolderAreRefused) {
    folder_.Write("inside.txt", "ok");
    TempFolder outside;
    outside.Write("secret.txt", "not yours");
    const std::string escape = "../" + outside.Path().filename().string() + "/secret";
    for (const std::string& bad : {escape, std::string("/etc/passwd"), outside.Path().string() + "/secret", std::string(""),
                                   std::string("a//b"), std::string("./inside"), std::string("a/../inside"),
                                   std::string("a\\b"), std::string("in\0side", 7), std::string("inside/")}) {
        lines_.clear();
        EXPECT_FALSE(Resources::LoadText(*world_, bad)) << bad;
        EXPECT_FALSE(Resources::LoadSprite(*world_, bad)) << bad;
        EXPECT_EQ(lines_.size(), 2u) << bad;
    }
    EXPECT_TRUE(Resources::LoadText(*world_, "inside"));
}

TEST_F(ResourcesFixture, SpritesFromTheManifest) {
    folder_.Write("sprites.json", R"({"sprites": ["cards/12", "100percent/flags/VN", "GoldIcon"]})");
    engine::World::Scope scope(*world_);
    const auto card = Resources::LoadSprite("cards/12");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->path, "cards/12");
    EXPECT_EQ(card->name, "12");
    EXPECT_TRUE(Resources::HasSprite("100percent/flags/VN"));
    EXPECT_TRUE(Resources::HasSprite("GoldIcon"));
    EXPECT_FALSE(Resources::HasSprite("cards/13"));
    EXPECT_FALSE(Resources::HasSprite("cards/12 "));
    EXPECT_FALSE(Resources::HasSprite("Cards/12"));  // names are exact
    EXPECT_TRUE(lines_.empty());
}

TEST_F(ResourcesFixture, DamagedOrMissingManifestMeansNoSprites) {
    for (const char* bad : {"{", R"({"sprites": "cards/1"})", R"({"sprites": ["ok", 5]})", R"({"sprites": ["../x"]})", "[]"}) {
        TempFolder folder;
        folder.Write("sprites.json", bad);
        engine::Settings settings;
        settings.Set(std::string(engine::setting::ResourcesFolder), folder.Path().string());
        engine::World world(settings);
        int errors = 0;
        world.GetLog().AddSink([&](engine::LogLevel level, std::string_view) { errors += level == engine::LogLevel::Error; });
        EXPECT_FALSE(Resources::LoadSprite(world, "ok")) << bad;
        EXPECT_FALSE(Resources::LoadSprite(world, "cards/1")) << bad;
        EXPECT_EQ(errors, 1) << bad;
    }
    // No manifest at all: quietly no sprites.
    EXPECT_FALSE(Resources::LoadSprite(*world_, "cards/1"));
    EXPECT_TRUE(lines_.empty());
}

TEST(Resources, TheFolderIsFoundBesideTheExecutablesBuildOrInstallTree) {
    TempFolder tree;
    tree.Write("source/resources/sprites.json", R"({"sprites": []})");
    tree.Write("prefix/share/game-client/resources/sprites.json", R"({"sprites": []})");
    tree.Write("bare/resources/readme.txt", "a folder without the manifest is not the resources");
    const auto root = tree.Path();
    EXPECT_EQ(Resources::BesideExecutable(root / "source/build/default/src/app/game-client"), root / "source/resources");
    EXPECT_EQ(Resources::BesideExecutable(root / "prefix/bin/game-client"), root / "prefix/share/game-client/resources");
    EXPECT_EQ(Resources::BesideExecutable(root / "bare/bin/game-client"), std::nullopt);
}

TEST(Resources, DefaultFolderIsTheRepositoryResources) {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    if (source == nullptr) GTEST_SKIP() << "GAME_SOURCE_DIR is set by CTest";
    engine::World world;
    EXPECT_EQ(Resources::Folder(world), std::filesystem::path(source) / "resources");
    EXPECT_TRUE(std::filesystem::exists(Resources::Folder(world) / "sprites.json"));
    int errors = 0;
    world.GetLog().AddSink([&](engine::LogLevel level, std::string_view) { errors += level == engine::LogLevel::Error; });
    EXPECT_FALSE(Resources::LoadSprite(world, "no/such/sprite"));
    EXPECT_EQ(errors, 0);
}

}  // namespace
