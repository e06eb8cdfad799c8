/*
 * Applies buffs, stuns, slows and dots straight to one unit of a battle and checks what they
 * change and when the change is undone. The fixture's helpers enter the world's scope, load a
 * template by name and pass it on with its time and value; the tests then step the battle and read
 * the unit's control and stats. Most waits stop just before or just after an expected end.
 */
#include "UnitAttackFixture.h"

#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"

namespace {

// Registers a path once, on its first use. The template builds nothing, so the differences between
// effects come from the name and the numbers passed with it.
engine::Entity* EffectTemplate(engine::World& world, const std::string& name) {
    std::string path = "Buffs/" + name;
    if (!world.GetTemplates().Has(path)) world.GetTemplates().Register(path, [](engine::Entity&) {});
    return world.GetTemplates().Load(path);
}

struct UnitEffects : ::testing::Test {
    UnitAttackBattle b{1};
    engine::World& world = b.Master();
    CharacterControl& foe = b.Control(b.foe);
    CharacterStats& stats = b.Stats(b.foe);

    void Buff(const std::string& name, float seconds, float value, float ad = 0.0f) {
        engine::World::Scope scope(world);
        foe.SetBuff_Effect(EffectTemplate(world, name), seconds, value, ad);
    }
    void Stun(float seconds) {
        engine::World::Scope scope(world);
        foe.SetStun_Effect(EffectTemplate(world, "stun"), seconds, 0.0f);
    }
    void StepFor(float seconds) { b.battle.StepFor(seconds); }
};

TEST_F(UnitEffects, ASpeedBuffLastsItsTimeAndTheNextReplacesItAtOnce) {
    Buff("x2SpeedAtk", 5.0f, 0.0f);
    ASSERT_TRUE(foe.BuffEffect);
    // The control's own field moves on to the next buff's effect, so this separate handle is what
    // tells that the first entity has gone.
    engine::Handle<engine::Entity> first(foe.BuffEffect.Get());
    EXPECT_EQ(first->Name(), "x2SpeedAtk");
    EXPECT_EQ(first->GetTransform().Parent(), &foe.BuffPos->GetTransform());
    EXPECT_EQ(stats.HitSpeedAdd, 2.0f);
    StepFor(2.0f);
    EXPECT_EQ(stats.HitSpeedAdd, 2.0f);
    Buff("downSpeedx2", 3.0f, 0.0f);
    EXPECT_EQ(stats.HitSpeedAdd, 0.5f);
    StepFor(0.04f);
    EXPECT_FALSE(first);  // the replaced buff's effect goes at once
    // 0.04 + 2.9 s is still short of the second buff's 3 s; the 0.2 s after it goes past.
    StepFor(2.9f);
    EXPECT_EQ(stats.HitSpeedAdd, 0.5f);
    StepFor(0.2f);
    EXPECT_EQ(stats.HitSpeedAdd, 1.0f);
    EXPECT_EQ(foe.TimeStartBuff, 0.0f);
    EXPECT_FALSE(foe.BuffEffect);
}

TEST_F(UnitEffects, AHealthLossBuffCostsItsShareOfTheDamageEverySecond) {
    stats.ShieldHitPoint = 0;
    // Value 0.5 from a skill of damage 40: 20 a second.
    Buff("downhealth", 3.5f, 0.5f, 40.0f);
    StepFor(0.1f);  // the first tick comes at once: no tick before it this battle
    const std::int32_t afterFirst = stats.HP;
    StepFor(1.0f);
    EXPECT_EQ(afterFirst - stats.HP, 20);
    // Ticks at about 0, 1, 2 and 3 s fit into 3.5 s. This runs to 4.1 s, where one tick too many
    // would read 80.
    StepFor(3.0f);
    EXPECT_EQ(afterFirst - stats.HP, 60);  // three more ticks end with the buff
    EXPECT_FALSE(foe.DownHealth);
}

TEST_F(UnitEffects, AStunFreezesTheUnitAndDropsItsUltimate) {
    Stun(1.0f);
    StepFor(0.1f);
    ASSERT_TRUE(foe.IsStun());
    EXPECT_FALSE(foe.animator->Enabled());
    EXPECT_TRUE(b.Unit(b.foe).GetComponent<engine::NavAgent>()->IsStopped());
    {
        engine::World::Scope scope(world);
        foe.AnimKichHoatTuyetKy({4, 0, 4}, {0, 0, 0});
    }
    EXPECT_EQ(foe.posActiveSkill, glm::vec3(0.0f));
    EXPECT_NE(foe.StateCharacter, eState::AttackingSkill);
    StepFor(1.0f);
    EXPECT_FALSE(foe.IsStun());
    StepFor(0.1f);
    EXPECT_TRUE(foe.animator->Enabled());
}

TEST_F(UnitEffects, WithoutABuffAnchorOnlyStunsTakeAndSlowsDoNothing) {
    engine::Entity* anchor = foe.BuffPos.Get();
    foe.BuffPos = nullptr;
    const std::int32_t hp = stats.HP;
    Buff("x2SpeedAtk", 5.0f, 0.0f);
    Buff("BuffHealthOneTime", 0.0f, 25.0f);
    EXPECT_EQ(stats.HitSpeedAdd, 1.0f);
    EXPECT_EQ(stats.HP, hp);
    EXPECT_FALSE(foe.BuffEffect);
    Stun(1.0f);
    EXPECT_TRUE(foe.IsStun());
    // The anchor is back before the slow and the dot, so their lack of effect cannot come from its
    // absence.
    foe.BuffPos = anchor;
    {
        engine::World::Scope scope(world);
        foe.SetSlow_Effect(EffectTemplate(world, "slow"), 5.0f, 0.5f);
        foe.SetDot_Effect(EffectTemplate(world, "dot"), 5.0f, 10.0f);
    }
    StepFor(1.5f);
    EXPECT_EQ(stats.HitSpeedAdd, 1.0f);
    EXPECT_EQ(stats.HP, hp);
    EXPECT_FALSE(foe.BuffEffect);
}

}  // namespace
