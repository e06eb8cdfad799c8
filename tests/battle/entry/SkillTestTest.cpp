/*
 * Runs the skill test scene, in which a chosen card is shown against dummies, and checks what is
 * placed, where and when. SkillScene builds the world for one card, and the tests then advance
 * time: the dummies appear about 5 s in, the tested hero and its possible ally about 2 s later.
 * RuleFor decides from the card whether an ally comes and which locks stay on after the placing.
 * Both locks start on for the card whose start is checked.
 */
#include "battle/MatchTestWorld.h"
#include "battle/units/UnitBattle.h"

#include "battle/entry/SpawnEnemyTest.h"
#include "battle/units/CharacterStats.h"

namespace {

using Rule = SpawnEnemyTest::Rule;

TEST(SpawnEnemyTest, TheTestedCardDecidesTheAllyAndTheLocks) {
    struct Case {
        int card;
        Rule rule;
    };
    // The three flags are, in order, the ally, the AI lock and the health lock. Card 17 with
    // {false, false, true} comes without an ally, its AI runs and its health stays locked.
    const Case cases[] = {
        {9, {true, true, true}},    {40, {true, true, true}},   {17, {false, false, true}},
        {48, {false, false, true}}, {45, {false, false, false}}, {54, {false, false, false}},
        {26, {false, true, true}},  {10, {false, true, true}},  {1, {false, true, true}},
    };
    for (const auto& c : cases) EXPECT_EQ(SpawnEnemyTest::RuleFor(c.card), c.rule) << "card " << c.card;
}

// The skill test scene in an offline room of one, with the card database, the own user 1 and the
// other participant 2, neither owning any card yet.
struct SkillScene {
    explicit SkillScene(int card) {
        EnterSkillTestScene(world, match, card, users);
    }
    // The order of these members counts: the world is built from the folder's settings and the
    // match from the world, and they are destroyed in reverse. The constructor body, which fills
    // `users`, runs after all of them.
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld match{world, "gameplaySkill"};
    std::vector<std::shared_ptr<Zentrik::Common::GameLogic::UserGameKV>> users;

    SpawnEnemyTest& Test() { return *world.FindComponents<SpawnEnemyTest>().at(0); }
    engine::Entity* Unit(const std::string& name) { return world.Find(name); }
    // Index 0 is the own user and 1 the opponent. A user without a role list yields an empty
    // result, the same as one with an empty list.
    std::vector<std::int32_t> RoleIds(int user) {
        std::vector<std::int32_t> ids;
        if (users[user]->UserRoles) {
            for (const auto& role : *users[user]->UserRoles) ids.push_back(role->Base.RoleId);
        }
        return ids;
    }
};

TEST(SpawnEnemyTest, DummiesComeAtEveryMarkOfTheCardAndTheHeroWithItsAllyTwoSecondsLater) {
    SkillScene scene(9);
    auto& match = scene.match.Match();
    EXPECT_TRUE(match.bIsLockAI);
    EXPECT_TRUE(match.bLockHealth);
    EXPECT_FALSE(match.name_aitx2->ActiveSelf());
    // 4.8 s is just before the dummies are due and the next 0.4 s just after, which pins their
    // arrival between 4.8 s and 5.2 s.
    scene.match.StepFor(4.8f);
    EXPECT_EQ(scene.Unit("Enemy_p1_hero10_eindex0"), nullptr);
    scene.match.StepFor(0.4f);
    EXPECT_FALSE(match.HeroesPanel->ActiveSelf());
    engine::Entity* marks = scene.world.Find("DemoCard9");
    ASSERT_NE(marks, nullptr);
    auto children = marks->GetTransform().Children();
    ASSERT_FALSE(children.empty());
    // Dummy i belongs to child i of the card's marks; the half unit of tolerance allows for a
    // small shift when a unit is placed.
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::Entity* dummy = scene.Unit("Enemy_p1_hero10_eindex" + std::to_string(i));
        ASSERT_NE(dummy, nullptr) << i;
        EXPECT_EQ(dummy->GetComponent<CharacterStats>()->MyTeam, "Enemy");
        EXPECT_LT(glm::length(dummy->GetTransform().Position() - children[i]->Position()), 0.5f) << i;
    }
    // The cards are given to the users as they are needed: the opponent gets role 10 for the
    // dummies, the own user gets 9 now and the ally's 26 with the placing.
    EXPECT_EQ(scene.RoleIds(1), std::vector<std::int32_t>{10});
    EXPECT_EQ(scene.users[1]->UserRoles->at(0)->Attrib.MaxHP, 300);
    EXPECT_EQ(scene.RoleIds(0), std::vector<std::int32_t>{9});
    EXPECT_EQ(scene.Unit("Player_p1_hero26_pindex0"), nullptr);

    scene.match.StepFor(2.0f);
    ASSERT_TRUE(scene.Test().Placed);
    EXPECT_EQ(scene.RoleIds(0), (std::vector<std::int32_t>{9, 26}));
    // The ally first, then the tested hero, both at the first player spawn point.
    const glm::vec3 spawn = scene.Test().PosSpawnPlayer.at(0)->GetTransform().Position();
    for (const char* name : {"Player_p1_hero26_pindex0", "Player_p1_hero9_pindex1"}) {
        engine::Entity* unit = scene.Unit(name);
        ASSERT_NE(unit, nullptr) << name;
        EXPECT_LT(glm::length(unit->GetTransform().Position() - spawn), 0.5f) << name;
    }
    EXPECT_TRUE(match.bIsLockAI);
    EXPECT_TRUE(match.bLockHealth);
}

TEST(SpawnEnemyTest, TheLocksFollowTheCardsRuleAfterThePlacing) {
    struct Case {
        int card;
        bool lockAI, lockHealth;
    };
    // The three cards cover health lock alone, no lock and both locks. None of them has an ally,
    // so the tested hero itself gets index 0.
    for (const Case& c : {Case{17, false, true}, Case{45, false, false}, Case{1, true, true}}) {
        SkillScene scene(c.card);
        // 7.2 s is the sum of the steps in the test above (4.8 + 0.4 + 2.0), by which time the
        // placing is done.
        scene.match.StepFor(7.2f);
        auto& match = scene.match.Match();
        ASSERT_TRUE(scene.Test().Placed) << c.card;
        EXPECT_EQ(match.bIsLockAI, c.lockAI) << c.card;
        EXPECT_EQ(match.bLockHealth, c.lockHealth) << c.card;
        EXPECT_NE(scene.Unit("Player_p1_hero" + std::to_string(c.card) + "_pindex0"), nullptr) << c.card;
    }
}

TEST(SpawnEnemyTest, EveryCardOfTheDatabaseHasItsDummyMarks) {
    SkillScene scene(1);
    engine::World::Scope scope(scene.world);
    // The scene was opened for card 1, yet the marks of all cards must be in it, so a card added
    // to the database needs a DemoCard object with at least one child.
    for (const auto& card : SaveData::actorBaseContainer()->actors) {
        engine::Entity* marks = scene.world.Find("DemoCard" + std::to_string(card->id));
        ASSERT_NE(marks, nullptr) << card->id;
        EXPECT_FALSE(marks->GetTransform().Children().empty()) << card->id;
    }
}

TEST(SpawnEnemyTest, AMissingOpponentOrCardIsLoggedAndPlacesNothing) {
    SkillScene alone(1);
    // The opponent is taken out before any time passes, so the list is already short when the
    // placing reads it.
    alone.match.data->mListPlayerinBattle->pop_back();
    alone.match.StepFor(7.2f);
    EXPECT_FALSE(alone.Test().Placed);
    EXPECT_TRUE(alone.match.Logged("the battle needs the own user and one other participant"));

    // 9999 is missing both as a card and as marks, and each lack is logged on its own.
    SkillScene unknown(9999);
    unknown.match.StepFor(7.2f);
    EXPECT_TRUE(unknown.match.Logged("card 9999 is not in the card database"));
    EXPECT_TRUE(unknown.match.Logged("the scene has no 'DemoCard9999'"));
    EXPECT_EQ(unknown.Unit("Player_p1_hero9999_pindex0"), nullptr);
}

}  // namespace
