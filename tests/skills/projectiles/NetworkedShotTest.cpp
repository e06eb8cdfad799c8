/*
 * Follows the hero's basic attack from firing to the spark it leaves on every client, then covers
 * a target lost in flight, a local copy that cannot launch and a unit that fights a tower by
 * itself. Fire triggers one attack on the master, and Named finds shots, sparks and leftovers
 * among the root objects. The first two tests wait until the master's shot is gone and then step
 * 0.1 s more, so that the other clients have caught up before they are read.
 */
#include "ProjectileFixture.h"
#include "battle/units/UnitAttackFixture.h"

#include "platform/anim/Animator.h"
#include "skills/MissingObject.h"
#include "skills/projectiles/NormalBullet.h"

namespace {

// The pointers are plain ones, so ask again after stepping the world instead of keeping them.
std::vector<engine::Entity*> Named(engine::World& world, std::string_view name) {
    std::vector<engine::Entity*> out;
    for (engine::Entity* e : world.RootEntities()) {
        if (e->Name() == name) out.push_back(e);
    }
    return out;
}

// The hero's basic attack, fired by hand on the master.
void Fire(UnitAttackBattle& b) {
    // The shot is created during the attack, so the master's world must be the current one until
    // Attack returns.
    engine::World::Scope scope(b.Master());
    CharacterControl& hero = b.Control(b.hero);
    // Attack is given no target, so the target, the destination and the state have to be in place
    // before the call.
    hero.TargetObj = &b.Unit(b.foe);
    hero.AttackDestination = b.Unit(b.foe).GetTransform().Position();
    hero.StateCharacter = eState::AttackingBasic;
    hero.Attack(1);
}

TEST(NetworkedShot, AHitInARoomOfThreeDealsItsDamageOnceAndShowsEverywhere) {
    UnitAttackBattle b(3);
    b.Stats(b.hero).Damage = 80;
    b.Stats(b.foe).ShieldHitPoint = 0;
    // With the animator off, the attack clip cannot fire shots of its own, and the one fired by
    // hand is all that the counters see.
    b.Control(b.hero).bPauseAnim = true;
    b.Control(b.hero).animator->SetEnabled(false);
    std::vector<DamageCalls*> calls;
    for (int i = 0; i < 3; ++i) calls.push_back(&b.CountCalls(b.foe, i));
    const std::int32_t hp = b.Stats(b.foe).HP;
    Fire(b);
    b.battle.StepFor(0.1f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Named(b.battle.rooms.World(i), "hit(Clone)").size(), 1u) << i;
    ASSERT_TRUE(b.battle.StepUntil([&] { return Named(b.Master(), "hit(Clone)").empty(); }));
    b.battle.StepFor(0.1f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // One request, seen once by each client's copy of the foe.
        EXPECT_EQ(calls[static_cast<std::size_t>(i)]->Count, 1);
        EXPECT_TRUE(b.Unit(b.foe, i).GetComponent<engine::Animator>()->GetBool("Attacked"));
        EXPECT_EQ(Named(b.battle.rooms.World(i), "hit_spark(Clone)").size(), 1u);
    }
    // The damage of 80 comes off once. Three clients each dealing it would leave hp - 240.
    EXPECT_EQ(b.Stats(b.foe).HP, hp - 80);
}

TEST(NetworkedShot, ATargetDestroyedInFlightIsNotHurtAndTheHitShowsWhereItWas) {
    UnitAttackBattle b(2);
    b.Control(b.hero).bPauseAnim = true;
    b.Control(b.hero).animator->SetEnabled(false);
    Fire(b);
    b.battle.StepFor(0.2f);
    std::vector<glm::vec3> last;
    for (int i = 0; i < 2; ++i) {
        engine::Entity& unit = b.Unit(b.foe, i);
        // Saved before the unit is destroyed, since this is the only record of where the spark has
        // to appear.
        last.push_back(unit.GetTransform().Position());
        // The unit is destroyed in both worlds, so neither client's copy of the shot has a target
        // left to follow.
        b.battle.rooms.World(i).Destroy(unit);
    }
    ASSERT_TRUE(b.battle.StepUntil([&] { return Named(b.Master(), "hit(Clone)").empty(); }));
    b.battle.StepFor(0.1f);
    for (int i = 0; i < 2; ++i) {
        // No request went out: it would have met the gone unit's view and been logged as dropped.
        EXPECT_FALSE(b.battle.rooms.Logged(i, "ApplayDamage")) << i;
        auto sparks = Named(b.battle.rooms.World(i), "hit_spark(Clone)");
        ASSERT_EQ(sparks.size(), 1u) << i;
        // The follower's pivot keeps the offset of the target's "attackedPivot".
        ExpectNearVec(sparks[0]->GetTransform().Position(), last[static_cast<std::size_t>(i)] + glm::vec3(0, 1, 0));
        EXPECT_TRUE(Named(b.battle.rooms.World(i), "tmpTarget").empty());
    }
}

TEST(NetworkedShot, ALocalCopyOfANetworkedKindNeverLaunchesInARoom) {
    UnitAttackBattle b(1);
    engine::World& world = b.Master();
    engine::World::Scope scope(world);
    engine::Entity* copy = world.Instantiate("Bullet/hit");
    ASSERT_NE(copy, nullptr);
    auto* shot = copy->GetComponent<NormalBullet>();
    shot->player = &b.Unit(b.hero).GetTransform();
    shot->target = &b.Unit(b.foe).GetTransform();
    // There is no follower before a launch, even with a target set.
    EXPECT_EQ(shot->Follower(), nullptr);
    EXPECT_THROW(shot->bulleting(), MissingObject);
    const glm::vec3 placed = copy->GetTransform().Position();
    b.battle.StepFor(6.0f);  // nor does it go by itself
    ASSERT_FALSE(copy->IsDestroyed());
    EXPECT_EQ(shot->bulletState, BulletState1::none);
    // Compared exactly, without a tolerance, because nothing may have moved the copy at all.
    EXPECT_EQ(copy->GetTransform().Position(), placed);
}

// A unit left to its own AI next to an opposing side tower attacks it with its clip's shots until
// the tower falls.
TEST(NetworkedShot, AUnitDestroysATowerWithItsBasicAttacks) {
    UnitBattle battle(2);
    std::int32_t unit = battle.Spawn("Player", 1, 2, {-5, 0, 7});
    battle.Activate(unit);
    engine::Entity* tower = nullptr;
    {
        engine::World::Scope scope(battle.rooms.World(0));
        for (engine::Entity* t : battle.rooms.World(0).FindAllWithTag("torre_enemy")) {
            // Several towers may share the tag. The one wanted stands within 1 of (-5, 0, 11),
            // which is 4 ahead of the unit.
            if (glm::distance(t->GetTransform().Position(), glm::vec3(-5, 0, 11)) < 1.0f) tower = t;
        }
    }
    ASSERT_NE(tower, nullptr);
    // The tower may be destroyed while the battle steps. The handle then tests false, and the wait
    // below asks it first, so that towerStats is not read after its object is gone.
    engine::Handle<engine::Entity> towerHandle(tower);
    auto* towerStats = tower->GetComponent<CharacterStats>();
    ASSERT_NE(towerStats, nullptr);
    battle.StepFor(0.1f);
    towerStats->HP = 200;  // three hits of card 2's damage
    battle.Stats(0, unit)->MaxHP = battle.Stats(0, unit)->HP = 100000;  // outlasts the tower's shots
    EXPECT_TRUE(battle.StepUntil([&] { return !towerHandle || towerStats->HP <= 0; }, 1500));
    // The tower shot back through its own clip.
    EXPECT_LT(battle.Stats(0, unit)->HP, 100000);
}

}  // namespace
