/*
 * Runs skill objects that mostly stay in place and act over time, such as ground areas, waves and
 * bombs, in a simulated room. A test casts by template path, steps to just before and just after
 * an expected moment, and compares damage calls, buffs and leftovers on the clients. Damage and
 * the timed removal normally come from the owner, while buffs and effects play on every copy. Some
 * tests change a template or the room before the cast, since a copy takes its values when it is
 * made.
 */
#include "SkillRoomFixture.h"

#include "battle/units/CharacterControl.h"
#include "battle/units/UnitServices.h"
#include "skills/objects/MovementSkills.h"
#include "skills/objects/SkillInFloor.h"
#include "skills/objects/SpawnWave.h"
#include "skills/objects/TimedSkills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const glm::vec3 kFoeAt{8, 0, 3};

// The times at which the foe's master copy received damage calls, over `seconds`.
std::vector<float> HitTimes(SkillRoom& room, float seconds) {
    std::vector<float> times;
    // Starts from the calls already counted, so earlier hits are not listed. The inner loop gives
    // a time to each new call, and two hits in one step get the same time.
    int seen = room.foeCalls->Count;
    for (float t = 0; t < seconds - 1e-4f; t += test_support::RoomHarness::kFrame) {
        room.b.battle.Step();
        for (; seen < room.foeCalls->Count; ++seen) times.push_back(room.Now());
    }
    return times;
}

TEST(RepeatContact, CountsTheFirstContactAndThenOnlyAfterMoreThanTheRepeat) {
    std::vector<CollObj> list;
    // A unit staying in a 0.5 s area, seen every 0.02 s physics step for 1.2 s.
    std::vector<float> counted;
    // The comparison is strict: after the count at step 0, step 25 is exactly 0.5 s later and does
    // not count, step 26 does at 0.52. The clock restarts from there, so the next is step 52 at
    // 1.04.
    for (int step = 0; step <= 60; ++step) {
        const float now = 10.0f + 0.02f * static_cast<float>(step);
        if (CountRepeatContact(list, "unit", 0.5f, now)) counted.push_back(now - 10.0f);
    }
    ASSERT_EQ(counted.size(), 3u);
    EXPECT_NEAR(counted[0], 0.0f, 1e-4f);
    EXPECT_NEAR(counted[1], 0.52f, 1e-4f);
    EXPECT_NEAR(counted[2], 1.04f, 1e-4f);
    // Exactly the repeat later is not more than it; objects of one name share the entry.
    std::vector<CollObj> exact{{"a", 1.0f}};
    // 1.0, 0.5 and 1.5 are exact in binary, so this really meets the equal case and not a rounded
    // one.
    EXPECT_FALSE(CountRepeatContact(exact, "a", 0.5f, 1.5f));
    EXPECT_TRUE(CountRepeatContact(exact, "b", 0.5f, 1.5f));
    EXPECT_EQ(exact.size(), 2u);
}

TEST(GroundArea, ARepeatingAreaHitsAStayingFoeEveryHalfSecondAndBuffsItOnEveryClient) {
    SkillRoom room;
    const std::int32_t id = room.Cast("Bullet/quake", kFoeAt);
    // Hits come at 0, 0.52 and 1.04 s after the first contact and the next would be at 1.56, so
    // 1.3 s holds three and leaves time for the object to arrive.
    const std::vector<float> hits = HitTimes(room, 1.3f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[1] - hits[0], 0.52f, 1e-3f);
    EXPECT_NEAR(hits[2] - hits[0], 1.04f, 1e-3f);
    for (int i = 0; i < 2; ++i) {
        // The template's buff halves the hit speed, on the master and on the other client alike.
        EXPECT_FLOAT_EQ(room.b.Stats(room.b.foe, i).HitSpeedAdd, 0.5f) << i;
    }
    EXPECT_EQ(room.heroCalls->Count, 0);
    // 2.5 s after it arrived the owner removes it everywhere.
    EXPECT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id); }, 100));
}

TEST(GroundArea, AFriendlyUnitInARepeatingAreaIsRecordedButNotHit) {
    SkillRoom room;
    const std::int32_t id = room.Cast("Bullet/quake", room.b.Unit(room.b.hero).GetTransform().Position());
    room.b.battle.StepFor(0.3f);
    auto* area = room.Copy(id)->GetComponent<Skill_in_floor>();
    ASSERT_NE(area, nullptr);
    const std::string& hero = room.b.Unit(room.b.hero).Name();
    // One entry although the hero stays inside: later contacts must find the entry by name and not
    // add another.
    EXPECT_EQ(std::count_if(area->ListColl.begin(), area->ListColl.end(),
                            [&](const CollObj& c) { return c.NameObject == hero; }),
              1);
    room.b.battle.StepFor(1.0f);
    EXPECT_EQ(room.heroCalls->Count, 0);
    EXPECT_FLOAT_EQ(room.b.Stats(room.b.hero).HitSpeedAdd, 1.0f);
}

TEST(GroundArea, DelayedCollidersHitOnEntryOnlyWithStartCollFromTheTemplate) {
    struct Case {
        bool startColl;
        int hits;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.startColl);
        SkillRoom room;
        {
            engine::World::Scope scope(room.b.Master());
            for (int i = 0; i < 2; ++i) {
                // The flag is set on the template in both worlds before the cast, as the copies
                // are made from it.
                auto* area = room.b.battle.rooms.World(i).GetTemplates().Load("Bullet/meteor")->GetComponent<Skill_in_floor>();
                area->StartColl = c.startColl;
            }
        }
        const std::int32_t id = room.Cast("Bullet/meteor", kFoeAt);
        room.b.battle.StepFor(0.2f);
        EXPECT_EQ(room.foeCalls->Count, 0) << "the colliders wait 0.3 s";
        ASSERT_NE(room.Copy(id), nullptr);
        EXPECT_FALSE(room.Copy(id)->GetComponent<engine::SphereCollider>()->Enabled());
        // The colliders come on at 0.3 s, between the checks at 0.2 and 0.5 s. The foe is already
        // inside, so their coming on counts as its entry, and StartColl decides whether that hits.
        room.b.battle.StepFor(0.3f);
        EXPECT_TRUE(room.Copy(id)->GetComponent<engine::SphereCollider>()->Enabled());
        EXPECT_EQ(room.foeCalls->Count, c.hits);
    }
}

// The single-target strike on a town building: a fixture building with hit points.
class FixtureBuilding : public engine::Component, public TownBuildingDamage {
public:
    FixtureBuilding() = default;
    FixtureBuilding(const FixtureBuilding&) = default;
    int Health = 300;
    void DealDamage(int damage) override { Health -= damage; }
};

TEST(GroundArea, TheSingleTargetStrikeHitsItsTargetOnceUnitOrBuilding) {
    SkillRoom room;
    room.Cast("Bullet/strike", kFoeAt, room.b.Unit(room.b.foe).Name());
    room.b.battle.StepFor(0.5f);
    EXPECT_EQ(room.foeCalls->Count, 1);

    FixtureBuilding* building = nullptr;
    // Both clients get a building of the same name for the strike to find, but only the master's
    // is kept for the check.
    for (int i = 0; i < 2; ++i) {
        engine::World::Scope scope(room.b.battle.rooms.World(i));
        auto& object = room.b.battle.rooms.World(i).CreateEntity("TownHall");
        auto& made = object.AddComponent<FixtureBuilding>();
        if (i == 0) building = &made;
    }
    // Cast by client 0 with a damage of 70: one strike leaves 300 - 70 = 230, a second would leave
    // 160.
    room.Cast("Bullet/strike", {0, 0, 0}, "TownHall", 0, 70);
    room.b.battle.StepFor(0.5f);
    // The owning copy only: the other client's building is left to its own owner.
    EXPECT_EQ(building->Health, 230);
}

TEST(GroundArea, ChildTriggersRelayEntriesOnceAndAChildWithoutABridgeIsSkipped) {
    SkillRoom room;
    room.Cast("Bullet/cross", kFoeAt);
    room.b.battle.StepFor(0.3f);
    // Inside both arms: one entry each, each relayed once.
    EXPECT_EQ(room.foeCalls->Count, 2);
    EXPECT_TRUE(room.b.battle.rooms.Logged(0, "gameobj coll arm_x"));

    engine::World& world = room.b.Master();
    engine::World::Scope scope(world);
    auto& root = world.CreateEntity("bare");
    auto& child = world.CreateEntity("arm", &root.GetTransform());
    child.AddComponent<engine::SphereCollider>().IsTrigger = true;
    // Added last: the log line is expected without a step in between, so the child and its
    // collider must be there when the listener is added.
    root.AddComponent<ColliderListener>();
    EXPECT_TRUE(room.b.battle.rooms.Logged(0, "the collider on 'arm' has no bridge"));
}

TEST(SkillObject, DataThatIsNotTheSixItemsIsLoggedAndTheOwnerStillRemovesIt) {
    SkillRoom room;
    const std::int32_t id = room.CastRaw("Bullet/quake", kFoeAt, {std::string("Player"), 3});
    room.Cast("Bullet/quake", kFoeAt);  // a well-formed one beside them
    // All six items are there, but "Neutral" is neither side, so it is refused like the short one
    // above.
    const std::int32_t odd = room.CastRaw(
        "Bullet/quake", kFoeAt,
        AttackInstantiationData{"Neutral", room.b.Unit(room.b.hero).Name(), kFoeAt, "", 50, 1}.ToValues());
    room.b.battle.StepFor(0.2f);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(room.b.battle.rooms.Logged(i, "its data is not a team")) << i;
    EXPECT_EQ(room.foeCalls->Count, 1) << "only the well-formed area hits";
    EXPECT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id) && room.GoneEverywhere(odd); }, 150));
}

TEST(SkillObject, OneWhoseCasterIsNotFoundStillGoesAtItsTimedEnd) {
    SkillRoom room;
    for (const char* path : {"Bullet/quake", "Bullet/dash", "Bullet/swap"}) {
        SCOPED_TRACE(path);
        // The last argument names a caster that no client has. The timer still has to run without
        // one, or the object would stay in the room for good.
        const std::int32_t id = room.Cast(path, kFoeAt, "", 0, 50, "Player_nobody");
        ASSERT_TRUE(room.b.battle.StepUntil([&] { return room.Copy(id, 1) != nullptr; }, 5));
        EXPECT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id); }, 200));
    }
}

TEST(SkillObject, ACopyWhoseOwnerLeftRemovesItselfAtItsTimedEnd) {
    SkillRoom room(3);
    // Client 1 of three owns the object and then leaves, so no owner is left to remove it. The
    // place is away from the hero and the foe, so they play no part.
    const std::int32_t id = room.Cast("Bullet/quake", {0, 0, 10}, "", 1);
    ASSERT_TRUE(room.b.battle.StepUntil([&] { return room.Copy(id, 0) && room.Copy(id, 2); }));
    {
        engine::World::Scope scope(room.b.battle.rooms.World(1));
        ASSERT_TRUE(room.b.battle.rooms.Client(1).LeaveRoom());
    }
    // 2.4 and 2.7 s enclose the area's life of 2.5 s: the copies must neither go when the owner
    // leaves nor stay after the time.
    room.b.battle.StepFor(2.4f);
    EXPECT_NE(room.Copy(id, 0), nullptr) << "not before its time";
    room.b.battle.StepFor(0.3f);
    EXPECT_EQ(room.Copy(id, 0), nullptr);
    EXPECT_EQ(room.Copy(id, 2), nullptr);
}

TEST(Wave, ShardsPlayOnEveryClientAndTheDelayedTriggerHitsAnEnteredFoeOnce) {
    SkillRoom room;
    const std::int32_t id = room.Cast("Bullet/rune_wave", kFoeAt);
    room.b.battle.StepFor(0.4f);
    EXPECT_EQ(room.foeCalls->Count, 0) << "contact hits wait 0.5 s";
    for (int i = 0; i < 2; ++i) {
        auto waves = room.Named(i, "wave");
        ASSERT_FALSE(waves.empty()) << i;
        // Shards stand around the centre at the start height, raised by at most 1.5.
        for (engine::Transform* shard : waves[0]->GetTransform().Children()) {
            const glm::vec3 at = shard->Position();
            EXPECT_LE(std::abs(at.x - kFoeAt.x), 2.5f + 1e-3f);
            EXPECT_LE(std::abs(at.z - kFoeAt.z), 2.5f + 1e-3f);
            // Start height 1 plus a rise of up to 1.5 gives the range 1 to 2.5; the 1e-3 is for
            // rounding.
            EXPECT_GE(at.y, 1.0f - 1e-3f);
            EXPECT_LE(at.y, 2.5f + 1e-3f);
        }
    }
    room.b.battle.StepFor(0.4f);
    EXPECT_EQ(room.foeCalls->Count, 1);
    room.b.battle.StepFor(1.0f);
    EXPECT_EQ(room.foeCalls->Count, 1) << "an entry area hits once";
    // The object goes after 3 s and no wave stays behind.
    ASSERT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id); }, 100));
    room.b.battle.StepFor(1.0f);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(room.Named(i, "wave").empty()) << i;
}

TEST(Wave, AWaveStillBeingFilledGoesWithItsObject) {
    SkillRoom room;
    for (int i = 0; i < 2; ++i) {
        engine::World::Scope scope(room.b.battle.rooms.World(i));
        auto* wave = room.b.battle.rooms.World(i).GetTemplates().Load("Bullet/rune_wave")->GetComponent<SpawnWave>();
        // The object goes after 0.3 s while shards are still added every 0.2 s, so the wave is
        // caught half filled and has to go with it.
        wave->expireTime = 0.3f;
        wave->delayBetweenShards = 0.2f;
    }
    const std::int32_t id = room.Cast("Bullet/rune_wave", {0, 0, 10});
    ASSERT_TRUE(room.b.battle.StepUntil([&] { return room.Copy(id, 1) != nullptr; }, 5));
    ASSERT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id); }, 50));
    room.b.battle.StepFor(0.1f);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(room.Named(i, "wave").empty()) << i;
}

TEST(TimedBomb, TheExplosionRequestsOnceFromTheCreatorAndBuffsAndPushesOnEveryCopy) {
    SkillRoom room;
    const std::int32_t id = room.Cast("Bullet/time_bomb", kFoeAt + glm::vec3(1, 0, 0));
    room.b.battle.StepFor(1.8f);
    EXPECT_EQ(room.foeCalls->Count, 0);
    ASSERT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id); }, 50));
    bool pushed[2] = {false, false};
    // The push sits on each client's own copy of the foe, although only one damage call is made
    // for the room.
    for (int i = 0; i < 2; ++i) pushed[i] = room.b.Unit(room.b.foe, i).GetComponent<KnockBack>() != nullptr;
    room.b.battle.StepFor(0.2f);
    EXPECT_EQ(room.foeCalls->Count, 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(pushed[i]) << i;
        EXPECT_EQ(room.Named(i, "bomb_blast(Clone)").size(), 1u) << i;
    }
}

TEST(TimedBomb, ABombThatGoesWithTheRoomOrTheSceneHitsNothing) {
    for (bool leave : {true, false}) {
        SCOPED_TRACE(leave);
        SkillRoom room;
        const std::int32_t id = room.Cast("Bullet/time_bomb", kFoeAt);
        ASSERT_TRUE(room.b.battle.StepUntil([&] { return room.Copy(id, 0) && room.Copy(id, 1); }, 5));
        // A unit that came after the bomb, so that it is still standing when the bomb goes.
        const std::int32_t late = room.b.battle.Spawn("Enemy", 2, 1, kFoeAt + glm::vec3(0, 0, 1));
        room.b.battle.Activate(late);
        ASSERT_NE(room.Copy(id, 0), nullptr) << "the bomb is still waiting";
        {
            engine::World::Scope scope(room.b.Master());
            // Both ways take the bomb away before its time, which must not set off the explosion
            // that its own timer would.
            if (leave) {
                ASSERT_TRUE(room.b.battle.rooms.Client(0).LeaveRoom());
            } else {
                room.b.Master().GetScenes().LoadScene("gameplay1PVP");
            }
        }
        room.b.battle.StepFor(0.2f);
        if (leave) {
            EXPECT_EQ(room.Copy(id, 0), nullptr);
        }
        EXPECT_FALSE(room.b.battle.rooms.Logged(0, "obj hit bomb"));
    }
}

TEST(TimedBomb, AUnitWithTwoCollidersInTheSphereIsHitOncePerExplosion) {
    SkillRoom room;
    {
        engine::World::Scope scope(room.b.Master());
        // The collider is added on the master alone, where the caster's copy looks for units to
        // hit.
        auto& second = room.b.Unit(room.b.foe).AddComponent<engine::BoxCollider>();
        second.Size = glm::vec3(1.0f);
    }
    room.Cast("Bullet/time_bomb", kFoeAt);
    room.Cast("Bullet/time_bomb", kFoeAt);
    room.b.battle.StepFor(2.5f);
    // Four would mean that each bomb counted both colliders.
    EXPECT_EQ(room.foeCalls->Count, 2) << "two explosions, one hit each";
}

TEST(GroupAndBuff, AGroupMakesItsThreeObjectsOnceWithItsOwnData) {
    SkillRoom room;
    room.Cast("Bullet/meteor_rain", {0, 0, 10}, "", 0, 77);
    room.b.battle.StepFor(0.2f);
    for (int i = 0; i < 2; ++i) {
        auto meteors = room.Named(i, "meteor(Clone)");
        // Three on each client, not six: if both copies of the group made their own, each client
        // would see both sets.
        ASSERT_EQ(meteors.size(), 3u) << i;
        for (engine::Entity* m : meteors) {
            auto data = AttackInstantiationData::Read(m->GetComponent<engine::realtime::RoomView>()->InstantiationData());
            ASSERT_TRUE(data.has_value());
            EXPECT_EQ(data->Damage, 77);
            EXPECT_EQ(data->CasterName, room.b.Unit(room.b.hero).Name());
        }
    }
}

TEST(GroupAndBuff, ADrainHitsOnceInARoomAndFeedsTheCasterOnEveryCopy) {
    SkillRoom room;
    // Set on both clients, as each copy heals its own client's hero: 40 damage at 0.5 gives 20,
    // and 100 becomes 120.
    for (int i = 0; i < 2; ++i) room.b.Stats(room.b.hero, i).HP = 100;
    room.Cast("Bullet/drain", kFoeAt, "", 0, 40);
    room.b.battle.StepFor(0.3f);
    EXPECT_EQ(room.foeCalls->Count, 1);
    // "dmgtohp" with 0.5: half the damage back to the caster, on each copy's own unit.
    EXPECT_EQ(room.b.Stats(room.b.hero, 1).HP, 120);
}

TEST(GroupAndBuff, AHealAuraBuffsAlliesThatEnter) {
    SkillRoom room;
    CharacterStats& hero = room.b.Stats(room.b.hero);
    // Set low so that a heal of a fifth of the maximum is not cut off at the maximum.
    hero.HP = 10;
    room.Cast("Bullet/heal_aura", room.b.Unit(room.b.hero).GetTransform().Position());
    // A second aura on the foe shows that a heal aura deals no damage to an enemy inside it.
    room.Cast("Bullet/heal_aura", kFoeAt);
    room.b.battle.StepFor(0.3f);
    EXPECT_EQ(hero.HP, 10 + hero.MaxHP / 5);
    EXPECT_EQ(room.foeCalls->Count, 0);
}

}  // namespace
