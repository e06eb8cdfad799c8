/*
 * Plays an attack on a small town on a manual clock: towers choose targets and shoot, a bomb goes
 * off, the barracks sends defenders, and shots damage buildings. DefenceTown supplies the
 * surroundings, an offline room and a ConquestBattle whose answers come from the test's own
 * fields. Tests place buildings with Defence(), add targets with Unit(), advance time, and then
 * read what was fired through Shots() or what was requested through `spawned`. The last two tests
 * use the full scene instead, to check the navigation floor.
 */
#include "TownFixture.h"
#include "TownSceneRig.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/units/AICard.h"
#include "battle/units/UnitServices.h"
#include "platform/anim/Animation.h"
#include "platform/nav/Navigation.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "skills/projectiles/NormalBullet.h"
#include "town/TowerBuilding.h"

#include <gmock/gmock.h>

#include <cmath>
#include <variant>

using HX::Building;

namespace {

constexpr int kArcherTower = 9, kBarrack = 7, kWall = 2, kTownHall = 0, kBomb = 13;

// A town under attack: conquest mode in an offline room of one, the conquest battle played by the
// test (its result, the defenders it is asked for), on the manual clock.
struct DefenceTown : TownFixture {
    DefenceTown() {
        engine::World::Scope scope(world);
        // Must be set before the first Step below, since that is when the town controller starts.
        data->ConquestMode = true;
        TownNeighbours::Of(world).Conquest = neighbours;
        auto& room = engine::realtime::RoomClient::Of(world);
        room.SetOfflineMode(true);
        world.Step(kFrame);
        room.CreateRoom(std::nullopt, {});
        world.Step(kFrame);
        // An EXPECT, because gtest's ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(room.InRoom());
        world.GetTemplates().Register("Test/Defender", [](engine::Entity& root) {
            // The barracks test finds living defenders by this tag.
            root.SetTag("Enemy");
            root.AddComponent<AICard>().isDrag = true;
        });
        auto& battle = world.Slot<ConquestBattle>();
        // Both callbacks read `result` at each call, so a test can end the battle at any moment by
        // setting it. Zero means still running, any other value means decided. They capture
        // `this`, so the fixture must stay where it was built.
        battle.Running = [this] { return result == 0; };
        battle.HasResult = [this] { return result != 0; };
        battle.SpawnEnemy = [this](const std::string& resource, const glm::vec3& at) {
            // Records the resource that was asked for, then creates the inert test defender
            // whatever that name is, so no real hero template is needed.
            spawned.push_back({resource, at, world.GetTime().Seconds()});
            return engine::realtime::RoomClient::Of(world).Instantiate("Test/Defender", at, glm::quat(1, 0, 0, 0));
        };
    }

    // An inert unit that towers may aim at (its AICard does nothing by itself).
    engine::Entity& Unit(const std::string& name, const glm::vec3& at, bool withAI = true) {
        engine::World::Scope scope(world);
        engine::Entity& e = world.CreateEntity(name);
        e.SetTag("Player");
        e.GetTransform().SetPosition(at);
        // Without the AICard the object still has the tag and position of a target, but towers
        // must pass it over.
        if (withAI) e.AddComponent<AICard>().isDrag = true;
        return e;
    }
    // A building at a cell, named as the conquest names it, its definition a copy the test may change.
    Building* Defence(int type, int x, int z) {
        Building* b = Place(type, 1, x, z);
        engine::World::Scope scope(world);
        // Shots name their attacker and target, so names should be unique within a test. Only type
        // and x go in: type 9 at (10, 10) becomes "B9_10", and a second one at (10, 12) would get
        // the same name.
        b->GetEntity().SetName("B" + std::to_string(type) + "_" + std::to_string(x));
        // The definition is held by shared pointer; without the copy, a changed AttackSpeed or
        // damage would reach every building that shares it.
        b->def = std::make_shared<HX::BuildingDef>(*b->def);
        return b;
    }
    // The tower shots created so far that are still in flight, as their attack data.
    std::vector<engine::realtime::RoomValues> Shots() {
        std::vector<engine::realtime::RoomValues> out;
        for (NormalBullet* shot : world.FindComponents<NormalBullet>()) {
            // The data given when the room object was created is what tells one shot from another;
            // a bullet without a RoomView is left out.
            if (auto* view = shot->GetComponent<engine::realtime::RoomView>()) out.push_back(view->InstantiationData());
        }
        return out;
    }
    // The values in order are the attacker's tag, its name, the target position, the target's name
    // and the damage, with an owner id as an optional sixth.
    static std::string TargetOf(const engine::realtime::RoomValues& shot) { return std::get<std::string>(shot.at(3)); }

    struct Spawn {
        std::string resource;
        glm::vec3 at;
        float time;
    };
    // Initialised after the TownFixture base, whose world it needs, and before the constructor
    // body, which hands it to TownNeighbours.
    FakeTownNeighbours& neighbours = FakeTownNeighbours::Make(world);
    int result = 0;
    std::vector<Spawn> spawned;
};

TEST(TownDefence, TheTowerAimsAtTheNearestUnitStrictlyInRangeAndOnlyAtUnits) {
    DefenceTown town;
    Building* tower = town.Defence(kArcherTower, 10, 10);
    const glm::vec3 at = tower->GetTransform().Position();
    EXPECT_EQ(tower->EnemiesTag, (std::vector<std::string>{"Player", "FlyPlayer"}));
    town.Unit("decoy", at + glm::vec3(1, 0, 0), false);  // nearest, but no unit
    engine::Entity& far = town.Unit("far", at + glm::vec3(0, 0, 6));
    // The decoy at distance 1 has no AICard and the other unit stands at 6, so a range of 5 finds
    // nobody.
    EXPECT_EQ(tower->FindEnemy(5.0f), nullptr);
    engine::Entity& near = town.Unit("near", at + glm::vec3(4, 0, 0));
    engine::Entity& same = town.Unit("same", at + glm::vec3(-4, 0, 0));  // as near: the first found stays
    EXPECT_EQ(tower->FindEnemy(5.0f), &near);
    // The range is exclusive: a unit at exactly 4 is not within 4.
    EXPECT_EQ(tower->FindEnemy(4.0f), nullptr);
    EXPECT_EQ(tower->FindEnemy(7.0f), &near);
    {
        engine::World::Scope scope(town.world);
        // Both units at distance 4 have to go, or the tie would simply pass to the other one.
        town.world.Destroy(near);
        town.world.Destroy(same);
    }
    town.Step();
    EXPECT_EQ(tower->FindEnemy(5.0f), nullptr) << "only the unit at 6 is left";
    EXPECT_EQ(tower->FindEnemy(6.5f), &far);
}

TEST(TownDefence, TheShotLeavesWhenTheClipHasEndedAtThatFramesTarget) {
    DefenceTown town;
    Building* tower = town.Defence(kArcherTower, 10, 10);
    // For a tower this is the time in seconds between attack starts, so a larger value means
    // slower fire.
    tower->def->AttackSpeed = 2.0f;
    tower->def->DamagePerShot = 11.7f;
    const glm::vec3 at = tower->GetTransform().Position();
    auto* body = tower->Body.Get();
    ASSERT_NE(body, nullptr);
    auto* anim = body->GetEntity().GetComponent<HX::TowerBuilding>()->Anim.Get();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->State("AcherTowerShoot"), nullptr);
    const float clip = anim->State("AcherTowerShoot")->Length();

    // Longer than the 2 s interval, so the tower is already due and attacks in the first frame
    // that offers a target.
    town.StepFor(2.5f);
    EXPECT_EQ(tower->StateBuilding, Building::eStateAnim::idle) << "nothing in range: nothing starts";
    engine::Entity& first = town.Unit("first", at + glm::vec3(3, 0, 0));
    town.Step();
    EXPECT_EQ(tower->StateBuilding, Building::eStateAnim::Attack);
    EXPECT_TRUE(anim->IsPlaying("AcherTowerShoot"));
    EXPECT_TRUE(town.Shots().empty()) << "the shot waits for the clip";
    // Before the clip ends the first unit goes and another comes: the shot goes to the new one.
    {
        engine::World::Scope scope(town.world);
        town.world.Destroy(first);
    }
    town.Unit("second", at + glm::vec3(0, 0, 4));
    // The target is chosen again when the clip ends, not when the attack starts, so the shot names
    // "second". The extra 0.06 s gives the frame after the clip room to run.
    town.StepFor(clip + 0.06f);
    auto shots = town.Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(tower->StateBuilding, Building::eStateAnim::idle);
    const auto& data = shots[0];
    ASSERT_EQ(data.size(), 5u) << "a tower's shot carries no owner";
    EXPECT_EQ(std::get<std::string>(data[0]), "Enemy");
    EXPECT_EQ(std::get<std::string>(data[1]), tower->GetEntity().Name());
    EXPECT_EQ(DefenceTown::TargetOf(data), "second");
    // The fraction is dropped: 11.7 travels as 11, while the log further down still shows 11.7.
    EXPECT_EQ(std::get<std::int32_t>(data[4]), 11);
    auto read = AttackInstantiationData::Read(data, true);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->OwnerId, 0);
    // The reader must be told that it is a conquest before it accepts the short form, for which it
    // then fills in owner 0.
    EXPECT_FALSE(AttackInstantiationData::Read(data)) << "five values only in a conquest";

    // Shots start at most every 2 s of engine time, counted from the start of the last one.
    town.StepFor(3.0f);
    EXPECT_TRUE(town.Logged("dmg point 11.7"));
    int started = 0;
    for (const auto& line : town.log) started += line.find("dmg point") != std::string::npos;
    // One attack began with the first unit and the next 2 s later; a third would be due only 4 s
    // after the first.
    EXPECT_EQ(started, 2);
}

// The target disappears during the clip and nothing replaces it. The tower must stay in Attack
// without shooting, and the first frame with a new unit in range releases the shot and returns it
// to idle.
TEST(TownDefence, WithNoTargetWhenTheClipEndsTheTowerHoldsItsShot) {
    DefenceTown town;
    Building* tower = town.Defence(kArcherTower, 10, 10);
    const glm::vec3 at = tower->GetTransform().Position();
    town.StepFor(1.0f);
    engine::Entity& only = town.Unit("only", at + glm::vec3(2, 0, 0));
    town.Step();
    ASSERT_EQ(tower->StateBuilding, Building::eStateAnim::Attack);
    {
        engine::World::Scope scope(town.world);
        town.world.Destroy(only);
    }
    town.StepFor(2.0f);
    EXPECT_EQ(tower->StateBuilding, Building::eStateAnim::Attack);
    EXPECT_TRUE(town.Shots().empty());
    town.Unit("late", at + glm::vec3(0, 0, 2));
    town.Step();
    EXPECT_EQ(tower->StateBuilding, Building::eStateAnim::idle) << "the held shot went";
    town.Step();
    auto shots = town.Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(DefenceTown::TargetOf(shots[0]), "late");
}

TEST(TownDefence, TheBombFiresOnceAndRemovesItselfUncounted) {
    DefenceTown town;
    Building* bomb = town.Defence(kBomb, 5, 5);
    bomb->GetEntity().SetTag("Obstacle");
    // The bomb removes itself, so the raw pointer may dangle after the walker arrives. The handle
    // goes null instead, and the position is copied out beforehand for the same reason.
    engine::Handle<Building> handle(bomb);
    const glm::vec3 at = bomb->GetTransform().Position();
    town.StepFor(0.5f);
    town.Unit("walker", at + glm::vec3(2.5f, 0, 0));
    town.Step();
    // Deleted now, and gone from the World at the end of this frame or the next.
    EXPECT_TRUE(handle.Get() == nullptr || handle->IsDeleted());
    town.Step();
    EXPECT_FALSE(handle);
    auto shots = town.Shots();
    ASSERT_EQ(shots.size(), 1u);
    // This damage comes from the bomb's definition as loaded, as the test leaves its copy
    // unchanged.
    EXPECT_EQ(std::get<std::int32_t>(shots[0][4]), 20);
    EXPECT_EQ(town.neighbours.destroyedReported, 0) << "not tagged Building";
}

// Init starts the barracks' sequence in a conquest: its first check comes 3 s later.
TEST(TownDefence, TheBarracksSendsOneDefenderAtATimeUpToItsAllowance) {
    DefenceTown town;
    Building* barracks = town.Defence(kBarrack, 20, 20);
    // The barracks reads these fields in its own way: DamagePerShot is how many defenders it may
    // send in all, and AttackSpeed is the seconds between checks. Here checks fall at 3, 13, 23
    // and 33 s.
    barracks->def->DamagePerShot = 3.0f;
    barracks->def->AttackSpeed = 10.0f;
    auto defender = [&]() -> engine::Entity* {
        auto all = town.world.FindAllWithTag("Enemy");
        return all.empty() ? nullptr : all.back();
    };
    auto kill = [&] {
        engine::World::Scope scope(town.world);
        // Inside the lambda a failed ASSERT leaves only the lambda; the test itself goes on.
        ASSERT_NE(defender(), nullptr);
        town.world.Destroy(*defender());
    };
    // The clock stands at about 2.9 s after this and at 3.1 s after the next advance, which puts
    // the first check between them.
    town.StepFor(2.9f);
    EXPECT_TRUE(town.spawned.empty());
    town.StepFor(0.2f);
    ASSERT_EQ(town.spawned.size(), 1u);
    EXPECT_EQ(town.spawned[0].resource, "p1_hero1");
    EXPECT_EQ(town.spawned[0].at, barracks->GetTransform().Position());
    EXPECT_TRUE(town.Logged("barrack sinh hero"));
    // Alive at the check of 13 s: none more.
    town.StepFor(12.0f);
    EXPECT_EQ(town.spawned.size(), 1u);
    kill();
    // Gone: the check of 23 s sends the second.
    town.StepFor(8.0f);
    ASSERT_EQ(town.spawned.size(), 2u);
    EXPECT_NEAR(town.spawned[1].time, 23.0f, 0.1f);
    town.Step();
    kill();
    town.StepFor(10.0f);
    ASSERT_EQ(town.spawned.size(), 3u);
    kill();
    // Runs to about 63 s, past the times 43, 53 and 63, with no defender alive, so only the spent
    // allowance of three can hold the fourth back.
    town.StepFor(30.0f);
    EXPECT_EQ(town.spawned.size(), 3u) << "never more than DamagePerShot";
}

TEST(TownDefence, NoDefenderAfterTheResult) {
    DefenceTown town;
    Building* barracks = town.Defence(kBarrack, 20, 20);
    barracks->def->AttackSpeed = 10.0f;
    barracks->def->DamagePerShot = 5.0f;
    town.result = 1;
    // Long enough for the checks at 3, 13 and 23 s, each of which would have sent a defender while
    // the battle was running.
    town.StepFor(25.0f);
    EXPECT_TRUE(town.spawned.empty());
}

TEST(TownDefence, AShotAtABuildingTakesItsDamageOnce) {
    DefenceTown town;
    Building* hall = town.Defence(kTownHall, 0, 0);
    Building* wall = town.Defence(kWall, 8, 0);
    wall->GetEntity().SetTag("Wall");
    engine::Handle<Building> wallHandle(wall);
    const int health = hall->Health;
    engine::Entity& troop = town.Unit("troop", hall->GetTransform().Position() + glm::vec3(3, 0, 0));
    {
        engine::World::Scope scope(town.world);
        town.world.CreateEntity("attackPivot", &troop.GetTransform());
    }
    // Fires an arrow by hand through the room, with the same kind of data an attacking troop would
    // attach; it carries owner 0, unlike a tower's shot.
    auto shoot = [&](const Building& target, int damage) {
        engine::World::Scope scope(town.world);
        AttackInstantiationData data{"Player", troop.Name(), target.GetTransform().Position(), target.GetEntity().Name(),
                                     damage, 0};
        engine::realtime::RoomClient::Of(town.world)
            .Instantiate("Bullet/TowerArrow", troop.GetTransform().Position(), glm::quat(1, 0, 0, 0), 0, data.ToValues());
    };
    shoot(*hall, 100);
    town.StepFor(2.0f);
    // Two seconds let the arrow arrive and would also show a second hit, which would leave the
    // hall 200 short instead of 100.
    EXPECT_EQ(hall->Health, health - 100);
    EXPECT_EQ(hall->HitPoints(), health - 100);
    shoot(*wall, 100000);
    town.StepFor(2.0f);
    EXPECT_TRUE(wallHandle.Get() == nullptr || wallHandle->IsDeleted()) << "the wall fell";
    // The wall is tagged "Wall", and its fall is not reported as a destroyed building.
    EXPECT_EQ(town.neighbours.destroyedReported, 0);
}

TEST(TownDefence, TheAttackedTownIsFlooredWithTheUnitTemplatesWhileItStands) {
    TownSceneRig rig;
    {
        engine::World::Scope scope(rig.world);
        // Set before Started(), which loads the scene; in this mode the town comes from
        // XMLBuildingEnemy, not from the player's own XMLBuilding.
        rig.data->ConquestMode = true;
        rig.data->XMLBuildingEnemy = "New";
        // An empty scene whose only purpose is to make the town unload.
        rig.world.GetScenes().RegisterScene("Elsewhere", [](engine::World&) {});
    }
    auto& navigation = rig.world.Service<engine::Navigation>();
    ASSERT_FALSE(navigation.Mesh());
    rig.Started();
    ASSERT_TRUE(navigation.Mesh());
    EXPECT_TRUE(navigation.SamplePosition({15, 0, -15}, 0.5f, 1u).has_value());
    EXPECT_TRUE(rig.world.GetTemplates().Has(UnitResourcePath("p1_hero1")));
    {
        engine::World::Scope scope(rig.world);
        rig.world.GetScenes().LoadScene("Elsewhere");
    }
    // The scene change is given two frames to finish before the floor is looked for again.
    rig.Step();
    rig.Step();
    EXPECT_FALSE(navigation.Mesh()) << "the World's own navigation comes back";
}

TEST(TownDefence, TheOwnTownHasNoFloor) {
    TownSceneRig rig;
    // The same start without ConquestMode: the floor belongs to the attacked town alone.
    rig.Started();
    EXPECT_FALSE(rig.world.Service<engine::Navigation>().Mesh());
}

}  // namespace
