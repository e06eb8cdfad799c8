#include "UnitBattle.h"

#include <glm/geometric.hpp>

namespace {

using engine::realtime::RpcTarget;

// A king-tower hero of participant 1 on its spawn point, started and on defence, and still "Enemy"
// units of participant 2 to order it against. The shipped king-tower heroes have no walking speed
// in the card database; this one walks, so that its orders show.
struct KingOrders : ::testing::Test {
    UnitBattle battle{1};
    std::int32_t king = 0;
    engine::Entity* self = nullptr;
    AICard* ai = nullptr;
    CharacterControl* control = nullptr;

    void SetUp() override {
        king = battle.Spawn("Player", 1, 1001, {0, 0, -14.5f});
        battle.Activate(king);
        self = battle.Unit(0, king);
        ai = self->GetComponent<AICard>();
        control = self->GetComponent<CharacterControl>();
        ASSERT_TRUE(ai->isHeroesTower);
        ASSERT_EQ(ai->LevelAction, elevelAction::eDefense);
        battle.Stats(0, king)->MoveSpeed = 3.0f;
        battle.Match().EffectMovePoint->SetActive(true);
    }
    // A still unit that neither hurts nor falls to the towers' shots.
    std::int32_t Foe(glm::vec3 at) {
        std::int32_t id = battle.Spawn("Enemy", 2, 1, at);
        battle.Activate(id);
        auto* stats = battle.Stats(0, id);
        stats->isMover = false;
        stats->Damage = 0;
        stats->HP = stats->MaxHP = 1000000;
        return id;
    }
    float FromHome() const { return glm::distance(self->GetTransform().Position(), ai->posInit); }
    float To(const glm::vec3& p) const { return glm::distance(self->GetTransform().Position(), p); }
    bool MarkerShown() { return battle.Match().EffectMovePoint->ActiveSelf(); }
};

TEST_F(KingOrders, SentToAPointItPassesEnemiesByThenDefendsThere) {
    // 5 from the point, 10.9 from home: out of the hero's sight until it stands at the point.
    std::int32_t foe = Foe({-3, 0, -4});
    const glm::vec3 point{-3, 0, -9};
    battle.StepFor(1.0f);
    ASSERT_EQ(control->TargetObj.Get(), nullptr);
    ai->OrderMoveTo(point);
    bool targetedOnTheWay = false;
    ASSERT_TRUE(battle.StepUntil(
        [&] {
            if (ai->LevelAction == elevelAction::eToPoint && control->TargetObj) targetedOnTheWay = true;
            return ai->LevelAction == elevelAction::eDefense;
        },
        600));
    EXPECT_FALSE(targetedOnTheWay);
    EXPECT_LE(To(point), 1.0f);
    EXPECT_FALSE(MarkerShown());
    // On defence at the point: the enemy within 7 is taken.
    battle.Step();
    EXPECT_EQ(control->TargetObj.Get(), battle.Unit(0, foe));
}

TEST_F(KingOrders, SentToAttackItTakesTheTargetThenDefendsAndGoesHome) {
    // 9.4 from home: farther than a defending hero looks.
    std::int32_t foe = Foe({4, 0, -6});
    engine::Entity* target = battle.Unit(0, foe);
    battle.StepFor(1.5f);
    ASSERT_EQ(control->TargetObj.Get(), nullptr);
    ai->OrderAttack(*target);
    EXPECT_EQ(ai->LevelAction, elevelAction::eAttack);
    const float range = battle.Stats(0, king)->Range;
    ASSERT_TRUE(battle.StepUntil([&] { return control->StateCharacter == eState::AttackingBasic; }, 600));
    EXPECT_EQ(control->TargetObj.Get(), target);
    EXPECT_LE(glm::distance(self->GetTransform().Position(), target->GetTransform().Position()), range + 0.2f);
    EXPECT_GT(FromHome(), 1.0f);
    battle.Call(0, foe, "ApplayDamage", RpcTarget::All, {std::int32_t{2000000}, glm::vec3(0.0f), std::string("x"), false});
    ASSERT_TRUE(battle.StepUntil([&] { return ai->LevelAction == elevelAction::eDefense; }, 300));
    EXPECT_TRUE(battle.StepUntil([&] { return FromHome() <= 1.0f; }, 600));
}

// Whatever the order, the hero never strays more than 10 from home: past that it drops its target,
// hides the move marker and turns back.
TEST_F(KingOrders, NoOrderTakesTheHeroMoreThanTenFromHome) {
    for (bool attack : {false, true}) {
        SCOPED_TRACE(attack ? "an attack on a far enemy" : "a far point");
        const glm::vec3 far{0, 0, -2};  // 12.5 from home
        std::int32_t foe = attack ? Foe(far) : 0;
        battle.Stats(0, king)->Range = 1.0f;
        battle.Match().EffectMovePoint->SetActive(true);
        if (attack) {
            ai->OrderAttack(*battle.Unit(0, foe));
        } else {
            ai->OrderMoveTo(far);
        }
        float farthest = 0.0f;
        battle.StepUntil(
            [&] {
                farthest = std::max(farthest, FromHome());
                return false;
            },
            240);
        EXPECT_GT(farthest, 9.5f);
        EXPECT_LE(farthest, 10.3f);
        EXPECT_FALSE(MarkerShown());
        // The point is never reached; the attack order ends once its target was dropped.
        EXPECT_EQ(ai->LevelAction, attack ? elevelAction::eDefense : elevelAction::eToPoint);
        EXPECT_NE(control->StateCharacter, eState::AttackingBasic);
        if (attack) {
            battle.Call(0, foe, "ApplayDamage", RpcTarget::All,
                        {std::int32_t{2000000}, glm::vec3(0.0f), std::string("x"), false});
            ASSERT_TRUE(battle.StepUntil([&] { return battle.Unit(0, foe) == nullptr; }, 300));
        }
        ai->OrderMoveTo(ai->posInit);
        ASSERT_TRUE(battle.StepUntil([&] { return ai->LevelAction == elevelAction::eDefense; }, 600));
    }
}

}  // namespace
