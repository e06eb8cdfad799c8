#include "UnitBattle.h"

namespace {

struct States : ::testing::Test {
    UnitBattle battle{1};
    std::int32_t unit = 0;
    engine::Entity* self = nullptr;
    CharacterControl* control = nullptr;

    void Make(int card) {
        unit = battle.Spawn("Player", 1, card, {-3, 0, -8});
        battle.Activate(unit);
        self = battle.Unit(0, unit);
        control = self->GetComponent<CharacterControl>();
    }
    // An opponent standing `distance` in front of the unit, with `hp` hit points.
    engine::Entity& Opponent(float distance, std::int32_t hp) {
        engine::World& world = battle.rooms.World(0);
        engine::World::Scope scope(world);
        engine::Entity& e = world.CreateEntity("opponent");
        e.GetTransform().SetPosition(self->GetTransform().Position() + glm::vec3(0, 0, distance));
        e.AddComponent<CharacterStats>().HP = hp;
        return e;
    }
};

TEST_F(States, ABasicAttackEndsWhenItsTargetDiesOrGoesExceptForTheHeroThatKeepsAttacking) {
    struct Case {
        const char* what;
        int card;
        bool targetGone;  // no target at all, else a dead one
        eState after;
    };
    const Case cases[] = {
        {"a dead target", 3, false, eState::Idle},
        {"no target", 3, true, eState::Idle},
        {"no target, hero 21", 21, true, eState::AttackingBasic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.card);
        self->GetComponent<CharacterStats>()->isMover = false;  // stays where the test puts it
        control->TargetObj = &Opponent(0.5f, c.targetGone ? 100 : 0);
        {
            engine::World::Scope scope(battle.rooms.World(0));
            control->AttackSkill();
        }
        if (c.targetGone) control->TargetObj = nullptr;
        battle.Step();
        EXPECT_EQ(control->StateCharacter, c.after);
        EXPECT_EQ(control->bLockFindTarget, c.after == eState::AttackingBasic);
    }
}

// A swing with nothing to strike and no fixed point would leave the unit in an attack that plays no
// clip and never ends: it walks on and strikes once it has a target again.
TEST_F(States, AnAttackWithNoTargetAndNoFixedPointWalksOn) {
    Make(3);
    engine::World::Scope scope(battle.rooms.World(0));
    control->TargetObj = nullptr;
    control->FixPosFromObject = false;
    control->AttackSkill();
    EXPECT_EQ(control->StateCharacter, eState::Walk);
    control->TargetObj = &Opponent(0.5f, 100);
    control->AttackSkill();
    EXPECT_EQ(control->StateCharacter, eState::AttackingBasic);
}

TEST_F(States, MoveToTargetLeavesAnAttackOnATargetInRange) {
    Make(3);
    engine::Entity& near = Opponent(0.5f, 100);
    control->TargetObj = &near;
    engine::World::Scope scope(battle.rooms.World(0));
    control->AttackSkill();
    control->MoveToTarget(&near, true);
    EXPECT_EQ(control->StateCharacter, eState::AttackingBasic);
    near.GetTransform().SetPosition(self->GetTransform().Position() + glm::vec3(0, 0, 4));
    control->MoveToTarget(&near, true);
    EXPECT_EQ(control->StateCharacter, eState::Walk);
}

TEST_F(States, ADoubleMoveTemplateWalksFourTimesAsFastFromItsDelayOn) {
    Make(57);  // timeDoubleMove 3
    auto* stats = self->GetComponent<CharacterStats>();
    const float speed = stats->MoveSpeed;
    // The delay counts from the unit's first frame, a spawn delay (1 s) before its AI starts.
    battle.StepFor(1.8f);
    EXPECT_FLOAT_EQ(stats->MoveSpeed, speed);
    battle.StepFor(0.4f);
    EXPECT_FLOAT_EQ(stats->MoveSpeed, speed * 4.0f);
}

TEST_F(States, WhileTheMatchIsDecidedUnitsStandIdle) {
    Make(3);
    battle.StepFor(0.5f);
    ASSERT_EQ(control->StateCharacter, eState::WalkTo);
    const glm::vec3 at = self->GetTransform().Position();
    battle.Match().WinTeam = 1;
    battle.StepFor(0.5f);
    EXPECT_LT(glm::distance(self->GetTransform().Position(), at), 0.2f);  // the agent only brakes
    auto* animator = self->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->GetInteger(kAnimType), 0);
}

}  // namespace
