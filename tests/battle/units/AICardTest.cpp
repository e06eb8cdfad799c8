/*
 * Checks how AICard chooses targets, leads units over the bridges, turns idle towers back and sets
 * off a bot's ultimate. The Targets fixture calls the searches directly on hand-made entities and
 * never steps its world, so nothing moves or changes between calls. The other tests run a match
 * through UnitBattle, where a unit is spawned, then activated, and the outcome is read from its
 * components after stepping.
 */
#include "UnitBattle.h"

#include "battle/match/controledetorre.h"
#include "battle/deploy/gerenciar_mobs.h"

#include <glm/geometric.hpp>

namespace {

// Hand-made units around a searcher: each active (StartAI) with a tag, at a place.
struct Targets : ::testing::Test {
    engine::World world;
    // Declared after world so that it closes first, and it stays open for the whole test.
    engine::World::Scope scope{world};
    AICard* searcher = nullptr;

    void SetUp() override {
        engine::Entity& self = world.CreateEntity("searcher");
        auto& stats = self.AddComponent<CharacterStats>();
        searcher = &self.AddComponent<AICard>();
        // Targeting writes the tag list through this pointer, so it has to be set before a test
        // body runs.
        searcher->PlayerStats = &stats;
    }
    engine::Entity& Other(const char* name, const char* tag, glm::vec3 at, bool started = true, bool preview = false) {
        engine::Entity& e = world.CreateEntity(name);
        e.SetTag(tag);
        e.GetTransform().SetPosition(at);
        auto& ai = e.AddComponent<AICard>();
        ai.StartAI = started;
        ai.isDrag = preview;
        return e;
    }
    // The order of the tags matters: it decides between targets at equal distance.
    void Targeting(std::vector<std::string> tags) { searcher->PlayerStats->ListTagTarget = std::move(tags); }
};

TEST_F(Targets, TiesGoToTheTagListedFirstThenToTheFirstFound) {
    // All three stand exactly 3 away, so distance decides nothing. "fly" is created first, which
    // shows that tag order outranks creation order; ground1 beats ground2 only by being found
    // earlier.
    Other("fly", "FlyEnemy", {3, 0, 0});
    Other("ground1", "Enemy", {0, 0, 3});
    Other("ground2", "Enemy", {-3, 0, 0});
    Targeting({"Enemy", "FlyEnemy"});
    EXPECT_EQ(searcher->FindEnemy(5.0f)->Name(), "ground1");
    Targeting({"FlyEnemy", "Enemy"});
    EXPECT_EQ(searcher->FindEnemy(5.0f)->Name(), "fly");
}

TEST_F(Targets, OnlyStartedUnitsStrictlyInsideTheRadiusCount) {
    Other("sleeping", "Enemy", {0, 0, 1}, false);
    Other("preview", "Enemy", {0, 0, 1.5f}, true, true);
    Other("edge", "Enemy", {0, 0, 4});
    Other("tower", "torre_enemy", {0, 0, 30});
    // Despite its name, this one's tag is in the list below. It is started and nearest of all at
    // 0.5, and the search is still expected to pass it over.
    Other("unlisted", "Wall", {0, 0, 0.5f});
    Targeting({"Enemy", "torre_enemy", "Wall"});
    EXPECT_EQ(searcher->FindEnemy(4.0f), nullptr);  // "edge" lies at exactly 4
    EXPECT_EQ(searcher->FindEnemy(4.01f)->Name(), "edge");
    EXPECT_EQ(searcher->FindTowers()->Name(), "tower");  // at any distance
}

struct Walking : ::testing::Test {
    UnitBattle battle{1};
};

TEST_F(Walking, AUnitCrossesTheNearerBridgeAndTakesTheOpposingSideTower) {
    std::int32_t unit = battle.Spawn("Player", 1, 1, {-3, 0, -8});
    battle.Activate(unit);
    engine::Entity* self = battle.Unit(0, unit);
    auto* control = self->GetComponent<CharacterControl>();
    engine::Entity* bridge = battle.Match().Bridge1Trans.Get();
    float nearestBridge = 1e9f;
    bool crossedBesideABridge = false;
    // The condition also samples the path after each step, so both measurements cover the whole
    // walk up to the moment a tower is targeted.
    ASSERT_TRUE(battle.StepUntil(
        [&] {
            glm::vec3 at = self->GetTransform().Position();
            nearestBridge = std::min(nearestBridge, glm::distance(at, bridge->GetTransform().Position()));
            // Within 1 of the middle line the unit must be between x = -6.5 and -3.5. Walking
            // straight ahead from x = -3 would give |-3 + 5| = 2 and set the flag.
            if (std::abs(at.z) < 1.0f && std::abs(at.x + 5.0f) > 1.5f) crossedBesideABridge = true;
            return control->TargetObj && control->TargetObj->CompareTag("torre_enemy");
        },
        2500));
    EXPECT_LT(nearestBridge, 1.0f);
    EXPECT_FALSE(crossedBesideABridge);
    // The target is the arqueiro held by the tower's controledetorre, not the EnemyLeft object
    // itself.
    EXPECT_EQ(control->TargetObj.Get(), battle.Match().EnemyLeft->GetComponent<controledetorre>()->arqueiro.Get());
    EXPECT_TRUE(self->GetComponent<AICard>()->bReachBridgeNearest);
}

TEST_F(Walking, ATargetIsSearchedOnceASecond) {
    std::int32_t unit = battle.Spawn("Player", 1, 1, {-3, 0, -8});
    battle.Activate(unit);
    battle.Step();
    engine::Entity* self = battle.Unit(0, unit);
    auto* ai = self->GetComponent<AICard>();
    auto* control = self->GetComponent<CharacterControl>();
    ASSERT_EQ(control->TargetObj.Get(), nullptr);
    // A search has just run; an opponent that turns up now waits for the next one.
    const float searched = ai->TimeOld;
    engine::World& world = battle.rooms.World(0);
    engine::Entity* enemy = nullptr;
    {
        engine::World::Scope scope(world);
        enemy = &world.CreateEntity("intruder");
        enemy->SetTag("Enemy");
        // One unit away and already started, so only the wait between searches can keep it from
        // being targeted.
        enemy->GetTransform().SetPosition(self->GetTransform().Position() + glm::vec3(0, 0, 1));
        enemy->AddComponent<AICard>().StartAI = true;
    }
    // Stops just over 0.95 s after the last search, when the next is not yet due; the 0.1 s that
    // follows carries the time past the full second.
    battle.StepUntil([&] { return world.GetTime().Seconds() - searched > 0.95f; });
    EXPECT_EQ(control->TargetObj.Get(), nullptr);
    battle.StepFor(0.1f);
    EXPECT_EQ(control->TargetObj.Get(), enemy);
}

TEST_F(Walking, AUnitEquallyFarFromBothBridgesTakesTheSecond) {
    // x = 0 lies midway between the bridges, so the choice rests on the tie rule alone.
    std::int32_t unit = battle.Spawn("Player", 1, 1, {0, 0, -8});
    battle.Activate(unit);
    battle.Step();
    auto* control = battle.Unit(0, unit)->GetComponent<CharacterControl>();
    EXPECT_EQ(control->StateCharacter, eState::WalkTo);
    EXPECT_EQ(control->PosMoveTo, battle.Match().Bridge2Trans->GetTransform().Position());
}

TEST_F(Walking, ATowerWithoutTargetTurnsBackToItsStartingRotation) {
    engine::Entity* tower = battle.Unit(0, 2);
    ASSERT_NE(tower, nullptr);
    const glm::quat start = tower->GetTransform().Rotation();
    tower->GetTransform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    battle.Step();
    const float afterOne = engine::rotation::Angle(tower->GetTransform().Rotation(), start);
    EXPECT_LT(afterOne, 90.0f);
    EXPECT_GT(afterOne, 80.0f);  // smoothly: a tenth of the way per frame
    // At a tenth per frame the angle after n frames is 90 * 0.9^n: 81 after the first, and below 1
    // from the 43rd on.
    battle.StepFor(2.0f);
    EXPECT_LT(engine::rotation::Angle(tower->GetTransform().Rotation(), start), 1.0f);
}

TEST(BotUltimate, ABotsSelfTargetedUltimateGoesOutOnceItsUnitIsHurtAndAHumansNever) {
    // Both runs are identical except for the owner's Online value, so any difference in the
    // outcome comes from it.
    for (bool bot : {true, false}) {
        SCOPED_TRACE(bot ? "a bot's unit" : "a human's unit");
        UnitBattle battle{1};
        engine::World& world = battle.rooms.World(0);
        gerenciar_mobs* mobs = nullptr;
        {
            engine::World::Scope scope(world);
            auto& owner = *(*battle.datas[0]->mListPlayerinBattle)[0];
            owner.Base.Online = bot ? 0 : 1;
            engine::Entity& holder = world.CreateEntity("bot");
            mobs = &holder.AddComponent<gerenciar_mobs>();
            // The same participant record whose Online was just set, which ties this mana to the
            // unit's owner.
            mobs->UserOwner = (*battle.datas[0]->mListPlayerinBattle)[0];
            mobs->manaSkill = 1.0f;
            battle.Match().ListCardAI.emplace_back(mobs);
        }
        std::int32_t unit = battle.Spawn("Player", 1, 3, {-3, 0, -8});
        battle.Activate(unit);
        engine::Entity* self = battle.Unit(0, unit);
        auto* stats = self->GetComponent<CharacterStats>();
        auto* control = self->GetComponent<CharacterControl>();
        auto* ai = self->GetComponent<AICard>();
        // Overrides the spawned unit's own setting, so the test does not depend on that unit's
        // data.
        stats->Targetdes2 = targetDes::_MySelf;
        {
            engine::World::Scope scope(world);
            engine::Entity& enemy = world.CreateEntity("enemy");
            enemy.SetTag("Enemy");
            enemy.GetTransform().SetPosition(self->GetTransform().Position() + glm::vec3(0, 0, 3));
            enemy.AddComponent<AICard>().isTower = true;  // active at once
        }
        ASSERT_TRUE(battle.StepUntil([&] { return static_cast<bool>(control->TargetObj); }, 100));
        // The unit now has a target and mana but full HP, which must not be enough to set off the
        // ultimate.
        battle.StepFor(0.2f);
        EXPECT_FALSE(control->bActiveTuyetKy);  // unhurt
        // A single point is enough to count as hurt, and the very next frame must react.
        stats->HP -= 1;
        battle.Step();
        EXPECT_EQ(control->bActiveTuyetKy, bot);
        EXPECT_EQ(ai->DaDungTuyetKy, bot);
        // The cost is taken once from the bot's mana, while the human's run leaves it at 1.
        EXPECT_FLOAT_EQ(mobs->manaSkill, bot ? 1.0f - stats->manaRequire : 1.0f);
    }
}

}  // namespace
