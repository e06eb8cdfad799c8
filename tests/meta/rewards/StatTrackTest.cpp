/*
 * Runs the loading of achievement definitions and saved progress against the static registry that
 * Journal holds. LoadDefinitions fills that registry from JSON, and the tests read it back through
 * GetAchievement. Adding a StatTrack to an entity and stepping the world takes the same path and
 * adds the progress stored in the data manager. Since the registry is shared, a failed or repeated
 * load shows in what it holds afterwards.
 */
#include "model/state/ClientStateFixture.h"

#include "meta/rewards/StatTrack.h"

using Plaudo::Journal;
using Plaudo::StatTrack;

class StatTrackTest : public ClientStateTest {};

// The definitions shipped with the client: ids 1 to 11, achievement 1 the daily video one, every
// icon a picture of the sprite list (by file name, as the rows load them).
TEST(StatTrackShipped, DefinitionsHoldTheCountedIds) {
    engine::World world;
    engine::World::Scope scope(world);
    ASSERT_TRUE(StatTrack::LoadDefinitions());
    auto& registry = Journal::achievementMaster();
    ASSERT_EQ(registry.size(), 11u);
    for (int id = 1; id <= 11; ++id) {
        SCOPED_TRACE(id);
        auto a = Journal::GetAchievement(id);
        ASSERT_NE(a, nullptr);
        EXPECT_GT(a->neededValue, 0);
        EXPECT_TRUE(a->goldRewardValue > 0 || a->gemRewardValue > 0);
        // A path "a/b/coin.png" becomes "coin". Without a slash the whole path is kept, because
        // npos + 1 wraps to 0.
        for (const std::string& path : {a->iconPath, a->iconGoldPath, a->iconGemPath}) {
            std::string name = path.substr(path.rfind('/') + 1);
            name = name.substr(0, name.rfind('.'));
            EXPECT_TRUE(engine::Resources::HasSprite(name)) << path;
        }
    }
    EXPECT_TRUE(Journal::GetAchievement(1)->daily);
}

TEST_F(StatTrackTest, DefinitionsComeFromTheDemoWhenTheMainOneIsMissingAndBadOnesLoadNothing) {
    WriteResource("JSON/Demo-Achievements.json",
                  R"({"AchievementList": [{"id": 4, "title": "Four", "neededValue": 2, "daily": true}, {"id": 5}]})");
    ASSERT_TRUE(StatTrack::LoadDefinitions());
    ASSERT_EQ(Journal::achievementMaster().size(), 2u);
    EXPECT_EQ(Journal::GetAchievement(4)->title, "Four");
    EXPECT_TRUE(Journal::GetAchievement(4)->daily);
    EXPECT_EQ(Journal::GetAchievement(5)->neededValue, 25);  // absent fields keep their defaults

    // The demo file is still there, so a main file that is present but bad must not fall back to
    // it. The first bad text also has to clear the two entries loaded above. One bad entry rejects
    // the whole list, and 1e12 is beyond a 32-bit int.
    for (const char* text : {R"({"AchievementList": [{"id": 1}, {"id": "2"}]})", R"({"AchievementList": {}})",
                             R"([1, 2])", R"({"AchievementList": [{"id": 1}, 7]})",
                             R"({"AchievementList": [{"id": 1, "neededValue": 1e12}]})", "{"}) {
        SCOPED_TRACE(text);
        WriteResource("JSON/Achievements.json", text);
        EXPECT_FALSE(StatTrack::LoadDefinitions());
        EXPECT_TRUE(Journal::achievementMaster().empty());
    }
    EXPECT_TRUE(Logged("do not read", engine::LogLevel::Error));
}

// The journal's start loads the definitions and the saved progress once a run.
TEST_F(StatTrackTest, StartLoadsOnceARun) {
    auto& data = StartedDataManager();
    WriteResource("JSON/Achievements.json", R"({"AchievementList": [{"id": 1, "neededValue": 3}]})");
    data.xmlAchivement = "<AchievementCollection><Achievements><Achievement name=\"1\"><value>2</value>"
                         "</Achievement></Achievements></AchievementCollection>";
    auto& journal = world_->CreateEntity("JournalCanvas");
    journal.AddComponent<StatTrack>();
    world_->Step(0.016f);
    EXPECT_EQ(Journal::GetAchievement(1)->value, 2);
    EXPECT_TRUE(Journal::Loaded());

    // Progress goes from 2 to 3. A second load would bring back the saved 2.
    Journal::Increment(1, 1);
    world_->CreateEntity("Again").AddComponent<StatTrack>();
    world_->Step(0.016f);
    EXPECT_EQ(Journal::GetAchievement(1)->value, 3);
}
