/*
 * Checks skill objects that move units: the ballistic arc as plain arithmetic, then dash,
 * knock-back, leap and swap on a hero and a foe in a simulated room. While a skill moves a unit,
 * control is taken from its navigation agent or controller, so the tests look at that hand-over
 * during the move and at its return afterwards. Where a place or a body is compared later, it is
 * recorded before the move.
 */
#include "SkillRoomFixture.h"

#include "battle/units/CharacterControl.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "skills/objects/Ballistic.h"
#include "skills/objects/MovementSkills.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Ballistic, TheArcOfTenUnitsAtFortyFiveDegreesTakesAboutOnePointFourThreeSeconds) {
    // A range d at angle a needs v * v = d * g / sin(2a). Here that is 98, so v = 9.9, which is 7
    // along and 7 up at 45 degrees, and the flight lasts 10 / 7 = 1.4286 s.
    const BallisticArc arc = BallisticArc::Of(10.0f, 45.0f, 9.8f);
    EXPECT_NEAR(arc.Vx, 7.0f, 1e-3f);
    EXPECT_NEAR(arc.Vy, 7.0f, 1e-3f);
    EXPECT_NEAR(arc.T, 1.4286f, 1e-3f);
    // Arcs that cannot be flown move nothing: no distance, a flat or upside-down angle, no gravity,
    // values that are not numbers.
    for (const auto& [d, a, g] : {std::tuple{0.0f, 45.0f, 9.8f}, std::tuple{10.0f, 0.0f, 9.8f},
                                  std::tuple{10.0f, 120.0f, 9.8f}, std::tuple{10.0f, 45.0f, 0.0f},
                                  std::tuple{NAN, 45.0f, 9.8f}, std::tuple{10.0f, INFINITY, 9.8f}}) {
        // NaN makes every ordered comparison false, so a guard that only rejects values at or
        // below zero would let it through. 120 degrees fails because sin(240) is negative and
        // gives no real speed.
        EXPECT_FALSE(BallisticArc::Of(d, a, g).Moves()) << d << " " << a << " " << g;
    }
}

TEST(Ballistic, AFlightToItsOwnPlaceMovesNothing) {
    engine::World world;
    engine::World::Scope scope(world);
    auto& object = world.CreateEntity("thrown");
    object.GetTransform().SetPosition({1, 2, 3});
    // Start and goal coincide, so there is no direction to turn to. The rotation is kept to show
    // that the flight leaves it alone and does not derive one from a zero vector.
    const glm::quat before = object.GetTransform().Rotation();
    BallisticFlight flight = BallisticFlight::Start(object.GetTransform(), {1, 2, 3}, 45.0f, 9.8f);
    EXPECT_FALSE(flight.Advance(object.GetTransform(), 0.02f));
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(object.GetTransform().Rotation(), before);
}

struct Dash {
    glm::vec3 facing;
    glm::vec3 foeAt;
    float maxSeconds;  // by when the dash is over
    bool hitsFoe;
};

// The hero at (-8, 0, -3) dashes: into the left "walllock" (x = -10), for its full second toward
// the middle, through the foe.
TEST(Dash, StopsAtTheWallOrAfterOneSecondAndKnocksBackWhatItHits) {
    for (const Dash& c : {Dash{{-1, 0, 0}, {8, 0, 3}, 0.3f, false}, Dash{{1, 0, 0}, {8, 0, 3}, 1.2f, false},
                          Dash{{1, 0, 0}, {-5, 0, -3}, 1.2f, true}}) {
        SCOPED_TRACE(c.facing.x);
        SkillRoom room;
        room.Place(room.b.foe, c.foeAt);
        engine::Entity& hero = room.b.Unit(room.b.hero);
        hero.GetTransform().SetForward(c.facing);
        const std::int32_t id = room.Cast("Bullet/dash", hero.GetTransform().Position());
        ASSERT_TRUE(room.b.battle.StepUntil([&] { return room.Copy(id) != nullptr; }, 5));
        // maxSeconds also picks the cases: above one second the dash is not cut short by the wall,
        // and its state can be checked while it is under way. The wall dash has only 2 units to go
        // and is over within 0.3 s, too early for that.
        if (c.maxSeconds > 1.0f) {
            room.b.battle.StepFor(0.1f);
            ASSERT_NE(hero.GetComponent<engine::Rigidbody>(), nullptr);
            EXPECT_TRUE(room.b.Control(room.b.hero).bKnockBack);
            EXPECT_FALSE(hero.GetComponent<engine::NavAgent>()->Enabled());
            room.b.battle.StepFor(0.7f);
            EXPECT_NE(room.Copy(id), nullptr) << "still dashing";
        }
        EXPECT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id); }, static_cast<int>(c.maxSeconds / 0.02f)));
        room.b.battle.Step();
        EXPECT_EQ(hero.GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_FALSE(room.b.Control(room.b.hero).bKnockBack);
        EXPECT_TRUE(hero.GetComponent<engine::NavAgent>()->Enabled());
        EXPECT_EQ(room.foeCalls->Count, c.hitsFoe ? 1 : 0);
    }
}

TEST(Dash, ACasterThatComesToRestEndsTheDashOnTheNextFrame) {
    SkillRoom room;
    engine::Entity& hero = room.b.Unit(room.b.hero);
    hero.GetTransform().SetForward({1, 0, 0});
    const std::int32_t id = room.Cast("Bullet/dash", hero.GetTransform().Position());
    room.b.battle.StepFor(0.1f);
    // The dash takes a stopped body as blocked. Five steps are 0.1 s, far short of the full
    // second, so only the velocity can have ended it.
    hero.GetComponent<engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));  // an obstacle
    EXPECT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id); }, 5));
}

TEST(KnockBackTest, ATowerStandsAndASecondPushOnlyChangesTheAttacker) {
    SkillRoom room;
    engine::World::Scope scope(room.b.Master());
    engine::Entity& foe = room.b.Unit(room.b.foe);
    engine::Entity& hero = room.b.Unit(room.b.hero);
    auto& own = foe.AddComponent<engine::Rigidbody>();  // its own body goes with the push
    // The body is destroyed during the test. The handle then turns false, where the reference must
    // no longer be used.
    engine::Handle<engine::Rigidbody> ownBody(&own);
    auto& push = foe.AddComponent<KnockBack>();
    push.Attacker = &hero;
    room.b.battle.Step();
    const glm::vec3 v = own.Velocity();
    EXPECT_NEAR(glm::length(v), 5.0f, 1e-3f);
    EXPECT_GT(v.x, 0.0f) << "away from the hero";
    // A second hit takes the same component: the attacker changes, the push does not.
    engine::Entity& other = room.b.Master().CreateEntity("other");
    foe.GetComponent<KnockBack>()->Attacker = &other;
    room.b.battle.Step();
    EXPECT_EQ(foe.GetComponents<KnockBack>().size(), 1u);
    EXPECT_EQ(own.Velocity(), v);
    room.b.battle.StepFor(1.1f);
    EXPECT_EQ(foe.GetComponent<KnockBack>(), nullptr);
    EXPECT_FALSE(ownBody);
    EXPECT_FALSE(room.b.Control(room.b.foe).bKnockBack);

    engine::Entity* tower = room.b.Master().FindWithTag("torre_enemy");
    ASSERT_NE(tower, nullptr);
    // No Attacker is set: the component has to notice the tower and remove itself within one step,
    // with no body left behind.
    tower->AddComponent<KnockBack>();
    room.b.battle.Step();
    EXPECT_EQ(tower->GetComponent<KnockBack>(), nullptr);
    EXPECT_EQ(tower->GetComponent<engine::Rigidbody>(), nullptr);
}

TEST(Leap, TheHeroFliesTenUnitsInAboutOnePointFourThreeSecondsAndALongerLeapIsCutAtTwo) {
    struct Case {
        float distance;
        float seconds;
    };
    // At 45 degrees and gravity 9.8 a leap of 30 would take 30 / 12.12 = 2.47 s, over the limit of
    // 2, while one of 10 ends by itself after 1.43 s.
    for (const Case c : {Case{10.0f, 1.4286f}, Case{30.0f, 2.0f}}) {
        SCOPED_TRACE(c.distance);
        SkillRoom room(1);
        engine::World::Scope scope(room.b.Master());
        CharacterControl& hero = room.b.Control(room.b.hero);
        const glm::vec3 from = room.b.Unit(room.b.hero).GetTransform().Position();
        room.b.Stats(room.b.hero).EffectActive = room.b.Master().GetTemplates().Load("Effects/leap_dust");
        // The goal has to be in place before ActivePrepareEff, which starts the leap toward it.
        hero.posActiveSkill = from + glm::vec3(c.distance, 0, 0);
        hero.ActivePrepareEff();
        room.b.battle.Step();
        EXPECT_TRUE(hero.bPauseAnim);
        const float start = room.Now();
        // bPauseAnim is held for the length of the flight and serves here as its clock.
        ASSERT_TRUE(room.b.battle.StepUntil([&] { return !hero.bPauseAnim; }, 200));
        EXPECT_NEAR(room.Now() - start, c.seconds, 0.05f);
        // A cut leap ends short of its goal, so the landing place is checked for the shorter one
        // only.
        if (c.distance == 10.0f) {
            EXPECT_NEAR(room.b.Unit(room.b.hero).GetTransform().Position().x, from.x + 10.0f, 0.2f);
        }
        EXPECT_TRUE(room.b.Unit(room.b.hero).GetComponent<engine::NavAgent>()->Enabled());
    }
}

TEST(Swap, ExchangesPlacesWithAUnitAndOnlyBuffsATower) {
    SkillRoom room;
    const glm::vec3 heroAt = room.b.Unit(room.b.hero).GetTransform().Position();
    const glm::vec3 foeAt = room.b.Unit(room.b.foe).GetTransform().Position();
    room.Cast("Bullet/swap", heroAt, room.b.Unit(room.b.foe).Name());
    room.b.battle.StepFor(0.1f);
    EXPECT_NEAR(glm::distance(room.b.Unit(room.b.hero).GetTransform().Position(), foeAt), 0.0f, 0.3f);
    EXPECT_NEAR(glm::distance(room.b.Unit(room.b.foe).GetTransform().Position(), heroAt), 0.0f, 0.3f);
    EXPECT_TRUE(room.b.Control(room.b.foe).IsStun());

    engine::Entity* tower = room.b.Master().FindWithTag("torre_enemy");
    ASSERT_NE(tower, nullptr);
    const glm::vec3 towerAt = tower->GetTransform().Position();
    // The hero now stands where the foe was, so this place and not heroAt is the one it must keep.
    const glm::vec3 before = room.b.Unit(room.b.hero).GetTransform().Position();
    const std::int32_t id = room.Cast("Bullet/swap", before, tower->Name());
    room.b.battle.StepFor(0.1f);
    EXPECT_EQ(tower->GetTransform().Position(), towerAt);
    EXPECT_NEAR(glm::distance(room.b.Unit(room.b.hero).GetTransform().Position(), before), 0.0f, 0.3f);
    // Its owner removes it after its time.
    EXPECT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id); }, 100));
}

}  // namespace
