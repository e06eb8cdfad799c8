/*
 * Casts thrown, homing and chained skill objects in a simulated room and checks what each client
 * ends up with. A cast is a request made by one client, so a test steps the battle until the
 * copies exist, lets them play, and then reads the damage counters, the log lines and the
 * components left on units. A hit must show once for the whole room, while buffs, markers and
 * removal must show on both clients. The last tests drive the emitter and the single hop directly,
 * without casting anything.
 */
#include "SkillRoomFixture.h"

#include "battle/units/CharacterControl.h"
#include "battle/units/UnitServices.h"
#include "platform/anim/SpellEffects.h"
#include "platform/physics/Collider.h"
#include "skills/objects/ChainSkills.h"
#include "skills/objects/FlyingSkills.h"
#include "skills/objects/LightningBolts.h"

#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const glm::vec3 kFoeAt{8, 0, 3};

// Every line a World logs, from now on.
struct LogLines {
    // The sink keeps a pointer to this object, so an instance has to stay where it was built: a
    // copy or a move would leave the sink writing into the old one.
    explicit LogLines(engine::World& world) : world(world) {
        sink = world.GetLog().AddSink([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    // Without this the log would call into a destroyed object. The tests declare their LogLines
    // after the room, so they are destroyed first and the world is still there to take the sink
    // back.
    ~LogLines() { world.GetLog().RemoveSink(sink); }
    int Count(std::string_view part) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    engine::World& world;
    int sink = 0;
    std::vector<std::string> lines;
};

// Client `from` creates `path` at `at` with the aim point `aim`, cast by `caster` of `team`.
std::int32_t Throw(SkillRoom& room, const std::string& path, const glm::vec3& at, const glm::vec3& aim,
                   const std::string& target = "", std::string team = "Player", std::string caster = {}) {
    if (caster.empty()) caster = room.b.Unit(team == "Player" ? room.b.hero : room.b.foe).Name();
    AttackInstantiationData data{team, caster, aim, target, 50, 1};
    return room.CastRaw(path, at, data.ToValues());
}

// A standing unit of `team` at `at`, on every client.
std::int32_t Stand(SkillRoom& room, const std::string& team, const glm::vec3& at) {
    const std::int32_t id = room.b.battle.Spawn(team, team == "Player" ? 1 : 2, 1, at);
    room.b.battle.Activate(id);
    // Spawning pushes it off its neighbours: put it back.
    room.Place(id, at);
    for (int i = 0; i < room.b.battle.rooms.Size(); ++i) {
        engine::World::Scope scope(room.b.battle.rooms.World(i));
        room.b.Control(id, i).bPauseAnim = true;
        // Held as a knock-back holds it: the controller does not move it.
        room.b.Control(id, i).bKnockBack = true;
        if (room.b.Control(id, i).animator) room.b.Control(id, i).animator->SetEnabled(false);
    }
    return id;
}

// A second collider on the foe, on every client.
void SecondCollider(SkillRoom& room) {
    // A search that returns colliders finds such a unit twice, so damage code that counts
    // colliders instead of units would give two hits where these tests expect one. Only clients 0
    // and 1 are handled, so the room must have two.
    for (int i = 0; i < 2; ++i) {
        engine::World::Scope scope(room.b.battle.rooms.World(i));
        room.b.Unit(room.b.foe, i).AddComponent<engine::BoxCollider>().Size = glm::vec3(0.6f, 2.0f, 0.6f);
    }
}

// Steps until every client has the object; false when it never arrived.
bool Arrived(SkillRoom& room, std::int32_t id) {
    // Five steps of 0.02 s, so a copy has 0.1 s to reach both clients. Callers assert on the
    // result before they time or inspect the object.
    return room.b.battle.StepUntil([&] { return room.Copy(id, 0) != nullptr && room.Copy(id, 1) != nullptr; }, 5);
}

int Markers(SkillRoom& room, std::int32_t unit, int client = 0) {
    return static_cast<int>(room.b.Unit(unit, client).GetComponents<engine::LightningTargetHit>().size());
}

}  // namespace

// ---- the throw ----

TEST(Throw, TheArcOfTenUnitsLandsOnTheGroundAndHitsATwoColliderUnitOnceInARoom) {
    SkillRoom room;
    SecondCollider(room);
    LogLines master(room.b.Master());
    LogLines other(room.b.battle.rooms.World(1));
    // Ten units from the aim point at the foe's feet, two above the ground.
    const glm::vec3 from = kFoeAt - glm::vec3(std::sqrt(96.0f), -2.0f, 0.0f);
    // The start is sqrt(96) = 9.8 to the side and 2 up, so the straight distance is sqrt(96 + 4) =
    // 10. The arc takes that slanted length as its range, which is why the figures below are those
    // of a ten unit throw.
    const std::int32_t id = Throw(room, "Bullet/boulder", from, kFoeAt);
    const float cast = room.Now();
    ASSERT_TRUE(room.b.battle.StepUntil([&] { return room.Copy(id, 1) != nullptr; }, 5));
    room.b.battle.Step();
    const BallisticArc& arc = room.Copy(id)->GetComponent<ProjectTile>()->Flight().Arc;
    EXPECT_NEAR(arc.Vx, 7.0f, 1e-3f);
    EXPECT_NEAR(arc.Vy, 7.0f, 1e-3f);
    EXPECT_NEAR(arc.T, 1.4286f, 1e-3f);
    ASSERT_TRUE(room.b.battle.StepUntil([&] { return room.foeCalls->Count > 0; }, 120));
    // Both bounds are needed: a hit at the cast or early on the way would come before 1.2 s, and
    // one at the object's expire time, near 3 s for this boulder, after 1.5 s.
    EXPECT_GT(room.Now() - cast, 1.2f);
    EXPECT_LT(room.Now() - cast, 1.5f);
    EXPECT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id); }, 30));
    room.b.battle.StepFor(0.3f);
    EXPECT_EQ(room.foeCalls->Count, 1);
    // The damage line belongs to the master's log alone. One on the other client would mean that
    // both copies had asked for the same hit.
    EXPECT_EQ(master.Count("dmg " + room.b.Unit(room.b.foe).Name() + " dmg50"), 1);
    EXPECT_EQ(other.Count(" dmg50"), 0);
    // The owner leaves the crater, which reads its one item everywhere.
    EXPECT_EQ(master.Count("spawn card fly"), 1);
    EXPECT_EQ(other.Count("spawn card fly"), 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(room.b.battle.rooms.World(i).FindComponents<SkillRemnant>().size(), 1u) << i;
        EXPECT_EQ(room.b.battle.rooms.World(i).FindComponents<SkillRemnant>().front()->team, "Player") << i;
    }
    // Both copies asked for the removal; the room refused the other client's.
    EXPECT_EQ(other.Count("destroying view"), 1);
    EXPECT_EQ(master.Count("refused"), 0);
    EXPECT_EQ(room.heroCalls->Count, 0);
}

TEST(Throw, AFlightHitStrikesTheFirstUnitOnceAndTheOwnerRemovesIt) {
    SkillRoom room;
    LogLines master(room.b.Master());
    // A throw coming down through the foe's body before the ground beyond it.
    const std::int32_t id = Throw(room, "Bullet/spear", kFoeAt + glm::vec3(-4, 1, 0), kFoeAt + glm::vec3(1, 0, 0));
    ASSERT_TRUE(Arrived(room, id));
    EXPECT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id); }, 120));
    room.b.battle.StepFor(0.2f);
    EXPECT_EQ(room.foeCalls->Count, 1);
    EXPECT_EQ(master.Count("dmg " + room.b.Unit(room.b.foe).Name() + " dmg50"), 1);
    // The buff is applied by each copy to its own client's unit, unlike the damage, which is asked
    // for once; both clients therefore read 0.5.
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(room.b.Stats(room.b.foe, i).HitSpeedAdd, 0.5f) << i;
}

// The flight covers 10 and starts and ends at height 3, so it stops above the foe with no ground
// under it. Reaching the aim point in the air must not count as a landing.
TEST(Throw, AFlightEndingAboveTheGroundHitsNothingAndGoesAtItsExpireTime) {
    SkillRoom room;
    const std::int32_t id = Throw(room, "Bullet/boulder", kFoeAt + glm::vec3(-10, 3, 0), kFoeAt + glm::vec3(0, 3, 0));
    const float cast = room.Now();
    ASSERT_TRUE(Arrived(room, id));
    EXPECT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id); }, 300));
    // The arc itself is over after about 1.43 s. Lasting past 2.9 s shows that the end of the
    // flight did not remove the object and that its timer did.
    EXPECT_GT(room.Now() - cast, 2.9f);
    EXPECT_EQ(room.foeCalls->Count, 0);
    // The follower went with it.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(room.Named(i, "ObjLookAt").empty()) << i;
}

// ---- the missile ----

class MissileBuilding : public engine::Component, public TownBuildingDamage {
public:
    MissileBuilding() = default;
    MissileBuilding(const MissileBuilding&) = default;
    void DealDamage(int damage) override { taken.push_back(damage); }
    std::vector<int> taken;
};

TEST(Missile, AnAreaHitCountsATwoColliderUnitOnceAndTheMissileGoes) {
    SkillRoom room;
    SecondCollider(room);
    const std::int32_t id = Throw(room, "Bullet/rocket", kFoeAt + glm::vec3(-6, 1, 0), kFoeAt,
                                  room.b.Unit(room.b.foe).Name());
    ASSERT_TRUE(Arrived(room, id));
    EXPECT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id); }, 120));
    room.b.battle.StepFor(0.2f);
    EXPECT_EQ(room.foeCalls->Count, 1);
    EXPECT_EQ(room.heroCalls->Count, 0);
}

TEST(Missile, OneThatFliesOnHitsEveryUnitItEntersAndEachBuildingColliderItPasses) {
    SkillRoom room;
    const std::int32_t second = Stand(room, "Enemy", kFoeAt + glm::vec3(3, 0, 0));
    DamageCalls& secondCalls = room.b.CountCalls(second, 0);
    // A building of two child colliders on the way, on the master.
    MissileBuilding* building = nullptr;
    {
        // The missile starts at x = 2 and flies along +x. It meets the parts at x = 4.4 and 5.6,
        // then the foe at 8 and the second enemy at 11, all at z = 3.
        engine::World& world = room.b.Master();
        engine::World::Scope scope(world);
        engine::Entity& hall = world.CreateEntity("Hall");
        hall.SetTag("Building");
        hall.GetTransform().SetPosition(kFoeAt + glm::vec3(-3, 0, 0));
        // The damage receiver sits on the parent while the colliders sit on its children, so a hit
        // has to find it by going up from the collider it touched.
        building = &hall.AddComponent<MissileBuilding>();
        for (float dx : {-0.6f, 0.6f}) {
            engine::Entity& part = world.CreateEntity("part", &hall.GetTransform());
            part.GetTransform().SetLocalPosition(glm::vec3(dx, 1, 0));
            part.AddComponent<engine::BoxCollider>().Size = glm::vec3(0.4f, 2.0f, 2.0f);
        }
    }
    // Without a target it keeps its creation rotation: straight along +x.
    AttackInstantiationData data{"Player", room.b.Unit(room.b.hero).Name(), kFoeAt, "", 50, 1};
    const std::int32_t id = room.b.battle.rooms.Client(0).Instantiate(
        "Bullet/piercer", kFoeAt + glm::vec3(-6, 1, 0), engine::rotation::LookRotation({1, 0, 0}), 0, data.ToValues());
    room.b.battle.StepFor(2.0f);
    EXPECT_EQ(room.foeCalls->Count, 1);
    EXPECT_EQ(secondCalls.Count, 1);
    // Buildings are counted per collider and units per unit: the two parts give two hits of 50,
    // where a foe gives one.
    EXPECT_EQ(building->taken, (std::vector<int>{50, 50}));
    EXPECT_NE(room.Copy(id), nullptr) << "it flies on";
}

// A ring of six on a skill object: its own child shows the first direction, and the owner sends a
// networked missile along each of the other five, which, without a target, keeps its creation
// rotation; the other client shows local copies of the child for those five.
TEST(Missile, ARingSendsAMissileAlongEachFurtherDirectionAndOneHitsTheFoeOnce) {
    SkillRoom room;
    LogLines master(room.b.Master());
    LogLines other(room.b.battle.rooms.World(1));
    // Five from the foe along the ring's direction of 60 degrees.
    const glm::vec3 along(std::sin(glm::radians(60.0f)), 0.0f, std::cos(glm::radians(60.0f)));
    const glm::vec3 at = kFoeAt + glm::vec3(0, 1, 0) - 5.0f * along;
    // With the start at (3.67, 1, 0.5) and the direction (0.87, 0, 0.5), five units along lead to
    // (8, 1, 3), inside the foe. The aim is the start itself, so it favours no direction of the
    // ring.
    const std::int32_t id = Throw(room, "Bullet/rocket_ring", at, at);
    ASSERT_TRUE(Arrived(room, id));
    room.b.battle.Step();
    EXPECT_EQ(master.Count("skill net khong minh Player"), 5);
    EXPECT_EQ(other.Count("skill net khong minh"), 0);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        std::vector<int> yaws;
        for (const Missile* missile : room.b.battle.rooms.World(i).FindComponents<Missile>()) {
            const glm::vec3 f = missile->GetTransform().Forward();
            // atan2 of x over z gives the yaw from +z, between -180 and 180. Adding 360 before the
            // remainder makes it positive: -120 becomes 240, and both -180 and 180 become 180.
            yaws.push_back((static_cast<int>(std::lround(glm::degrees(std::atan2(f.x, f.z)))) + 360) % 360);
        }
        // The order in which the world returns its missiles is not part of the test, and 0 is
        // missing from the list because the ring's own child shows that direction.
        std::sort(yaws.begin(), yaws.end());
        EXPECT_EQ(yaws, (std::vector<int>{60, 120, 180, 240, 300}));
        engine::Entity* spawner = room.Copy(id, i);
        ASSERT_NE(spawner, nullptr);
        engine::Entity* copies = spawner->Find("effectRoot(clone)");
        ASSERT_NE(copies, nullptr);
        // The owner sees its networked missiles and needs no local copies. The other client also
        // has the networked ones, as the yaws show, next to its five copies.
        EXPECT_EQ(copies->GetTransform().Children().size(), i == 0 ? 0u : 5u);
        EXPECT_TRUE(spawner->Find("rocket")->ActiveSelf());
    }
    room.b.battle.StepFor(2.0f);
    EXPECT_EQ(room.foeCalls->Count, 1);
    EXPECT_EQ(room.heroCalls->Count, 0);
    EXPECT_EQ(master.Count("refused"), 0);
    EXPECT_EQ(other.Count("its data is not"), 0);
    // The spawner goes at its expire time, and the missiles at theirs.
    EXPECT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id); }, 60));
    room.b.battle.StepFor(2.5f);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(room.b.battle.rooms.World(i).FindComponents<Missile>().empty()) << i;
}

// ---- chain lightning ----

TEST(Chain, EachBoltComesTimeBetweenBouncesAfterTheOneBeforeAndTheMarkersGoAtTheEnd) {
    SkillRoom room;
    // Each 2.2 from the next: within a bolt's sphere of 2 with their colliders of 0.5.
    const std::int32_t second = Stand(room, "Enemy", kFoeAt + glm::vec3(2.2f, 0, 0));
    const std::int32_t third = Stand(room, "Enemy", kFoeAt + glm::vec3(4.4f, 0, 0));
    // Placed again because standing the third one up can push its neighbours.
    room.Place(second, kFoeAt + glm::vec3(2.2f, 0, 0));
    DamageCalls& secondCalls = room.b.CountCalls(second, 0);
    DamageCalls& thirdCalls = room.b.CountCalls(third, 0);
    room.Cast("Bullet/chain_lightning", kFoeAt, room.b.Unit(room.b.foe).Name());
    const float cast = room.Now();
    std::vector<float> bolts;
    // A bolt lives for several steps and would be found again in each. The pointers are only
    // compared, never followed, as a bolt in the list may already have gone.
    std::vector<engine::Entity*> seen;
    for (int n = 0; n < 60; ++n) {
        room.b.battle.Step();
        for (LightningBounceN* bolt : room.b.Master().FindComponents<LightningBounceN>()) {
            if (std::find(seen.begin(), seen.end(), &bolt->GetEntity()) != seen.end()) continue;
            seen.push_back(&bolt->GetEntity());
            bolts.push_back(room.Now() - cast);
        }
    }
    ASSERT_EQ(bolts.size(), 3u);
    // The times are read once per 0.02 s step, so a gap of 0.2 can be off by a step; 0.03 allows
    // one but not two.
    EXPECT_NEAR(bolts[1] - bolts[0], 0.2f, 0.03f);
    EXPECT_NEAR(bolts[2] - bolts[1], 0.2f, 0.03f);
    // Every bolt hurts each hostile unit within 2 of its end once, asked by the creator alone.
    EXPECT_EQ(room.foeCalls->Count, 2);
    // The bolt on the foe takes the foe and the second, the one on the second takes all three, the
    // one on the third takes the second and the third: 2, 3 and 2 hits.
    EXPECT_EQ(secondCalls.Count, 3);
    EXPECT_EQ(thirdCalls.Count, 2);
    for (std::int32_t unit : {room.b.foe, second, third}) {
        for (int i = 0; i < 2; ++i) EXPECT_EQ(Markers(room, unit, i), 0) << unit << " " << i;
    }
}

// With no other unit in reach there is nowhere to hop, so the chain ends after one hit and still
// has to clear its marker.
TEST(Chain, ALoneTargetEndsTheChainAtTheFirstJump) {
    SkillRoom room;
    room.Cast("Bullet/chain_lightning", kFoeAt, room.b.Unit(room.b.foe).Name());
    room.b.battle.StepFor(1.0f);
    EXPECT_EQ(room.foeCalls->Count, 1);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Markers(room, room.b.foe, i), 0) << i;
}

TEST(Chain, AnEnemyCastersChainHopsAlongThePlayerSide) {
    SkillRoom room;
    const glm::vec3 heroAt = room.b.Unit(room.b.hero).GetTransform().Position();
    const std::int32_t ally = Stand(room, "Player", heroAt + glm::vec3(1.5f, 0, 0));
    DamageCalls& allyCalls = room.b.CountCalls(ally, 0);
    Throw(room, "Bullet/chain_lightning", heroAt, heroAt, room.b.Unit(room.b.hero).Name(), "Enemy");
    room.b.battle.StepFor(1.0f);
    // The first bolt's sphere takes both; the hop to the ally strikes both again.
    EXPECT_EQ(room.heroCalls->Count, 2);
    EXPECT_EQ(allyCalls.Count, 2);
    EXPECT_EQ(room.foeCalls->Count, 0);
}

TEST(Chain, TargetCrowBoltsOnlyTowardEnemiesWithinItsRadius) {
    struct Case {
        float distance;
        int bolts;
    };
    for (const Case& c : {Case{10.0f, 0}, Case{5.0f, 1}}) {
        SCOPED_TRACE(c.distance);
        SkillRoom room;
        const glm::vec3 heroAt = room.b.Unit(room.b.hero).GetTransform().Position();
        room.Place(room.b.foe, heroAt + glm::vec3(c.distance, 0, 0));
        LogLines master(room.b.Master());
        room.Cast("Bullet/storm_crow", heroAt);
        room.b.battle.StepFor(0.1f);
        EXPECT_EQ(static_cast<int>(room.b.Master().FindComponents<LightningBounceN>().size()), c.bolts);
        // The log text has two spaces after the word; the search string has to keep both or the
        // count drops to 0.
        EXPECT_EQ(master.Count("target  " + room.b.Unit(room.b.foe).Name()), c.bolts);
    }
}

TEST(Chain, ACrowsMarkersGoWithItsSkillObject) {
    SkillRoom room;
    const glm::vec3 heroAt = room.b.Unit(room.b.hero).GetTransform().Position();
    room.Place(room.b.foe, heroAt + glm::vec3(6, 0, 0));
    LogLines master(room.b.Master());
    const std::int32_t id = room.Cast("Bullet/thunder_crow", heroAt);
    room.b.battle.StepFor(0.5f);
    EXPECT_EQ(Markers(room, room.b.foe), 1);
    EXPECT_EQ(room.foeCalls->Count, 1);
    // The hero's own bolt reports only its line.
    EXPECT_GE(master.Count("Hit " + room.b.Unit(room.b.foe).Name()), 1);
    EXPECT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id); }, 200));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Markers(room, room.b.foe, i), 0) << i;
}

TEST(Beam, ItLogsItsTargetOnceAndHurtsNobody) {
    SkillRoom room;
    for (int i = 0; i < 2; ++i) {
        engine::World::Scope scope(room.b.battle.rooms.World(i));
        // The log line checked below names this child, not the foe itself, so it has to exist on
        // each client before the cast.
        room.b.battle.rooms.World(i).CreateEntity("Trigger", &room.b.Unit(room.b.foe, i).GetTransform());
    }
    LogLines master(room.b.Master());
    LogLines other(room.b.battle.rooms.World(1));
    const int hp = room.b.Stats(room.b.foe).HP;
    const std::int32_t id = room.Cast("Bullet/mana_burn", kFoeAt, room.b.Unit(room.b.foe).Name());
    room.b.battle.StepFor(1.0f);
    auto beams = room.b.Master().FindComponents<LightningBeam>();
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_GT(beams[0]->lightningBolt->DrawCount, 10);
    EXPECT_NEAR(beams[0]->lightningBolt->To.y, kBoltEndHeight, 1e-4f);
    EXPECT_EQ(master.Count("skillAbilitiesDealDamage Trigger"), 1);
    EXPECT_EQ(other.Count("skillAbilitiesDealDamage"), 0);
    EXPECT_TRUE(room.b.battle.StepUntil([&] { return room.GoneEverywhere(id); }, 200));
    EXPECT_EQ(room.b.Stats(room.b.foe).HP, hp);
    EXPECT_EQ(room.foeCalls->Count, 0);
}

// ---- the free-standing emitter and the kit's hop ----

TEST(LightningEmitter, ItsVerticesRunInTenthsToTheReceiverBeforeJitter) {
    engine::World world;
    engine::World::Scope scope(world);
    engine::Entity& self = world.CreateEntity("emitter");
    engine::Entity& receiver = world.CreateEntity("receiver");
    receiver.GetTransform().SetPosition({10, 0, 0});
    // A line renderer left from before is replaced.
    world.CreateEntity("old", &self.GetTransform()).AddComponent<engine::LineRenderer>();
    auto& emitter = self.AddComponent<LightningEmitter>();
    emitter.lightningReceivers = {&receiver};
    emitter.branchesPerReceiver = 2;
    // Jitter moves the vertices off the straight line; at 0 their places can be compared with
    // plain numbers.
    emitter.lightningBoltJitter = 0.0f;
    world.Step(0.02f);
    world.Step(0.02f);
    ASSERT_EQ(emitter.lineRenderers.size(), 2u);
    // Two, one for each branch to the one receiver; a third would be the one on the child "old".
    EXPECT_EQ(self.GetComponentsInChildren<engine::LineRenderer>(true).size(), 2u);
    engine::LineRenderer* line = emitter.lineRenderers[1].Get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetEntity().Name(), "Line Renderer 2");
    EXPECT_EQ(line->shadowCastingMode, engine::ShadowCastingMode::Off);
    ASSERT_EQ(line->positionCount(), 10);
    // The distance of 10 gives steps of 1. Vertices 0 to 8 lie on x = 0 to 8, and the tenth, index
    // 9, is set on the receiver at 10, so nothing lies at 9.
    for (int k = 0; k <= 8; ++k) EXPECT_NEAR(line->GetPosition(k).x, static_cast<float>(k), 1e-4f) << k;
    EXPECT_NEAR(line->GetPosition(9).x, 10.0f, 1e-4f);
}

TEST(LightningEmitter, WithoutReceiversItLogsAndGoes) {
    engine::World world;
    engine::World::Scope scope(world);
    std::vector<std::string> errors;
    world.GetLog().AddSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    engine::Entity& self = world.CreateEntity("emitter");
    self.AddComponent<LightningEmitter>();
    world.Step(0.02f);
    world.Step(0.02f);
    // Two steps ran but one message is expected: the emitter removes its component after the
    // first, while its entity stays.
    EXPECT_EQ(errors, (std::vector<std::string>{"No receivers assigned to the Lightning Emitter."}));
    EXPECT_EQ(self.GetComponent<LightningEmitter>(), nullptr);
}

TEST(LightningBounce, ItJumpsForTheKitsComponentWhenItsParentHasOne) {
    SkillRoom room;
    engine::World& world = room.b.Master();
    engine::World::Scope scope(world);
    const std::int32_t second = Stand(room, "Enemy", kFoeAt + glm::vec3(2.2f, 0, 0));
    engine::Entity& holder = world.CreateEntity("kit");
    auto& kit = holder.AddComponent<engine::ChainLightning>();
    auto& hop = world.CreateEntity("hop").AddComponent<LightningBounce>();
    hop.SetOrigin(&room.b.Unit(room.b.hero));
    hop.SetTarget(&room.b.Unit(room.b.foe));
    hop.SetBounceRadius(2.0f);
    hop.SetParent(&holder);
    room.b.battle.StepFor(0.2f);
    EXPECT_GT(hop.lightningBolt->DrawCount, 0);
    EXPECT_NEAR(hop.lightningBolt->To.y, 0.0f, 1e-4f) << "to the target itself";
    // Called by hand, so the jump happens at a known moment. The second enemy is 2.2 away, in
    // reach of the radius of 2 because its collider adds 0.5. The kit then holds that bounce, and
    // the foe left behind carries the marker.
    hop.DoJump();
    ASSERT_EQ(kit.Bounces.size(), 1u);
    EXPECT_EQ(kit.Bounces[0].Target.Get(), &room.b.Unit(second));
    EXPECT_EQ(kit.BounceTargets.size(), 1u);
    EXPECT_EQ(Markers(room, room.b.foe), 1);
}
