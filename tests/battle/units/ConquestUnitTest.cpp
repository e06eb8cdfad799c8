/*
 * Runs units against a town on one offline client, with the fixture doing the work of the conquest
 * controller. SetUp prepares the user, templates, floor, remote calls and battle state before it
 * opens the room, because units are created through that room and use all of these. Spawn sends
 * the short instantiation values and steps one frame; the tests then step time and read a unit's
 * target, position or hit points. Buildings are simple components that strikes reach through the
 * two town interfaces.
 */
#include "UnitBattle.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/units/UnitServices.h"
#include "battle/units/UnitTemplates.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"

#include <glm/geometric.hpp>

namespace {

using engine::realtime::RoomValues;

// A town building as the units see it: hit points that shots take down; at 0 it is removed.
class FakeBuilding : public engine::Component, public TownBuildingHealth, public TownBuildingDamage {
public:
    FakeBuilding() = default;
    FakeBuilding(const FakeBuilding&) = default;
    int hp = 100;
    int hits = 0;
    int HitPoints() const override { return hp; }
    void DealDamage(int damage) override {
        ++hits;
        hp -= damage;
        // The building removes its own entity, so a handle to it turns false; that is how a test
        // sees it fall.
        if (hp <= 0) GetWorld().Destroy(GetEntity());
    }
};

// A conquest without its controller: one client in an offline room of one, the town's floor, the
// unit templates, the local player owning every card, and a conquest battle the test runs.
struct ConquestUnits : ::testing::Test {
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    std::shared_ptr<testing_support::RecordingGameServerClient> server =
        std::make_shared<testing_support::RecordingGameServerClient>();
    DataManager* data = nullptr;
    bool running = true;

    void SetUp() override {
        data = &MakeUnitClient(world, server);
        engine::World::Scope scope(world);
        data->ConquestMode = true;
        data->User = Participant(world, 7, "Player");
        data->MyTeam = "Player";
        UnitTemplates::Register(world);
        engine::ArenaGeometry floor;
        // A floor of 40 by 40 around the origin, on which the positions used by the tests lie. A
        // unit off it would have no mesh to walk on.
        floor.AddFloor(-20, -20, 20, 20, 0);
        engine::NavBuildSettings settings;
        settings.CellSize = 0.2f;
        world.Service<engine::Navigation>().SetMesh(engine::NavMesh::Build(floor, settings));
        InstallBattleRemoteCalls(engine::realtime::RoomClient::Of(world));
        auto& battle = world.Slot<ConquestBattle>();
        // The lambda reads the fixture's flag each time it is called, so a test halts or starts
        // the battle by setting `running`.
        battle.Running = [this] { return running; };
        auto& room = engine::realtime::RoomClient::Of(world);
        // Offline mode is set before the room is asked for, with a frame stepped after each
        // request so that it can take effect. The assertion ends SetUp if no room was entered, as
        // Spawn depends on one.
        room.SetOfflineMode(true);
        world.Step(kFrame);
        room.CreateRoom(std::nullopt, {});
        world.Step(kFrame);
        ASSERT_TRUE(room.InRoom());
    }

    static constexpr float kFrame = 0.02f;
    void StepFor(float seconds) {
        // The small tolerance keeps rounding in the summed frame times from adding a frame: 2 s is
        // 100 frames, even if the sum ends a hair below 2.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
    }
    // A unit of the conquest, created as the conquest controller creates it: three values.
    engine::Entity* Spawn(const std::string& team, int card, int index, const glm::vec3& at) {
        std::int32_t id = 0;
        {
            engine::World::Scope scope(world);
            const std::string resource = "p1_hero" + std::to_string(card);
            id = engine::realtime::RoomClient::Of(world).Instantiate(UnitResourcePath(resource), at, glm::quat(1, 0, 0, 0),
                                                                     0, {team, resource, std::int32_t{index}});
        }
        world.Step(kFrame);
        // The unit is found again by its view id after the frame; null is handed on, and the
        // callers check for it before they use the unit.
        auto* view = engine::realtime::RoomClient::Of(world).FindView(id);
        return view != nullptr ? &view->GetEntity() : nullptr;
    }
    engine::Entity& Building(const char* name, const char* tag, const glm::vec3& at, int hp = 100) {
        engine::World::Scope scope(world);
        engine::Entity& e = world.CreateEntity(name);
        e.SetTag(tag);
        e.GetTransform().SetPosition(at);
        e.AddComponent<FakeBuilding>().hp = hp;
        return e;
    }
    engine::Entity* TargetOf(engine::Entity& unit) { return unit.GetComponent<CharacterControl>()->TargetObj.Get(); }
};

TEST(ConquestInstantiationData, TheShortFormsAreReadOnlyInAConquest) {
    const RoomValues unit3{std::string("Player"), std::string("p1_hero1"), std::int32_t{1}};
    const RoomValues unit4{std::string("Player"), std::string("p1_hero1"), std::int32_t{1}, std::int32_t{9}};
    const RoomValues attack5{std::string("Enemy"), std::string("tower"), glm::vec3(1, 2, 3), std::string("u"),
                             std::int32_t{11}};
    RoomValues attack6 = attack5;
    attack6.emplace_back(std::int32_t{9});
    for (bool conquest : {false, true}) {
        SCOPED_TRACE(conquest);
        // A unit has three values in the short form and four in the long one, an attack five and
        // six. The value left out is the owner, which then reads as 0; outside a conquest the
        // short forms yield nothing.
        auto u3 = UnitInstantiationData::Read(unit3, conquest);
        EXPECT_EQ(u3.has_value(), conquest);
        if (u3) {
            EXPECT_EQ(u3->Index, 1);
            EXPECT_EQ(u3->OwnerId, 0);
        }
        auto u4 = UnitInstantiationData::Read(unit4, conquest);
        ASSERT_TRUE(u4);
        EXPECT_EQ(u4->OwnerId, 9);
        auto a5 = AttackInstantiationData::Read(attack5, conquest);
        EXPECT_EQ(a5.has_value(), conquest);
        if (a5) {
            EXPECT_EQ(a5->Damage, 11);
            EXPECT_EQ(a5->OwnerId, 0);
        }
        ASSERT_TRUE(AttackInstantiationData::Read(attack6, conquest));
        // Neither form of one is the other's.
        EXPECT_FALSE(UnitInstantiationData::Read(attack5, conquest));
        EXPECT_FALSE(AttackInstantiationData::Read(unit3, conquest));
        // Two values are too few for a unit in either mode.
        EXPECT_FALSE(UnitInstantiationData::Read({std::string("Player"), std::string("x")}, conquest));
    }
}

TEST_F(ConquestUnits, ATroopIsThePlayersAndADefenderOwnsItselfWithItsCard) {
    engine::Entity* troop = Spawn("Player", 1, 1, {0, 0, -10});
    engine::Entity* defender = Spawn("Enemy", 1, 1, {10, 0, 10});
    ASSERT_NE(troop, nullptr);
    ASSERT_NE(defender, nullptr);
    EXPECT_EQ(troop->Name(), UnitObjectName("Player", "p1_hero1", 0));
    EXPECT_EQ(defender->Name(), UnitObjectName("Enemy", "p1_hero1", 0));
    EXPECT_EQ(troop->Tag(), "Player");
    EXPECT_EQ(defender->Tag(), "Enemy");
    auto* troopAI = troop->GetComponent<AICard>();
    auto* defenderAI = defender->GetComponent<AICard>();
    // The spawned values name no owner, so the team decides. A unit of the local team gets the
    // local user; the other gets an owner of its own with id 0, offline, whose single role is the
    // card it was spawned from.
    EXPECT_EQ(troopAI->UserOwner, data->User);
    ASSERT_TRUE(defenderAI->UserOwner);
    EXPECT_EQ(defenderAI->UserOwner->Id(), 0);
    EXPECT_EQ(defenderAI->UserOwner->Base.Online, 0);
    ASSERT_EQ(defenderAI->UserOwner->UserRoles->size(), 1u);
    EXPECT_EQ(defenderAI->UserOwner->UserRoles->front()->Base.RoleId, 1);
    // Long enough to pass the spawn delay, at whose end the card's values replace the template's.
    StepFor(2.0f);
    engine::World::Scope scope(world);
    auto card = data->GetCardBase(1);
    ASSERT_TRUE(card);
    // Both got their card's values at the end of the spawn delay: neither is left unkillable.
    EXPECT_EQ(defender->GetComponent<CharacterStats>()->MaxHP, card->hitPoint);
    EXPECT_EQ(defender->GetComponent<CharacterStats>()->Damage, card->damage);
    EXPECT_EQ(troop->GetComponent<CharacterStats>()->MaxHP, card->hitPoint);
}

TEST_F(ConquestUnits, ATroopWithNoUnitInRangeTakesTheNearestBuildingThenAWall) {
    // From the troop at (0, 0, -10) the wall is 3 away, the hall about 10.8 and the far building
    // about 25. The wall is nearest but must come last, so distance alone cannot give the expected
    // order.
    engine::Entity& wall = Building("wall", "Wall", {0, 0, -7});
    engine::Entity& far = Building("far", "Building", {12, 0, 12});
    engine::Entity& hall = Building("hall", "Building", {4, 0, 0}, 40);
    engine::Entity* troop = Spawn("Player", 1, 1, {0, 0, -10});
    ASSERT_NE(troop, nullptr);
    StepFor(2.5f);
    EXPECT_EQ(TargetOf(*troop), &hall) << "buildings before walls, the nearest first";
    // It walks up and strikes until the hall falls; its shots land on the building.
    engine::Handle<engine::Entity> hallHandle(&hall);
    // Allows 1500 frames, 30 s, for the walk and the strikes, so a troop that never gets there
    // fails the test instead of hanging it.
    for (int i = 0; i < 1500 && hallHandle; ++i) world.Step(kFrame);
    EXPECT_FALSE(hallHandle) << "the troop's strikes took the hall";
    StepFor(1.5f);
    EXPECT_EQ(TargetOf(*troop), &far);
    {
        engine::World::Scope scope(world);
        // Destroyed directly, which spares the long walk; the wall is then the last target left.
        world.Destroy(far);
    }
    StepFor(1.5f);
    EXPECT_EQ(TargetOf(*troop), &wall);
}

TEST_F(ConquestUnits, NothingMovesWhileTheBattleDoesNotRun) {
    running = false;
    Building("hall", "Building", {4, 0, 0});
    engine::Entity* troop = Spawn("Player", 1, 1, {0, 0, -10});
    ASSERT_NE(troop, nullptr);
    const glm::vec3 start = troop->GetTransform().Position();
    // Outlasts the spawn delay, so what holds the troop still is the battle state. The same troop
    // must then set off once the flag is turned.
    StepFor(4.0f);
    EXPECT_EQ(TargetOf(*troop), nullptr);
    EXPECT_LT(glm::distance(troop->GetTransform().Position(), start), 0.01f);
    running = true;
    StepFor(3.0f);
    EXPECT_NE(TargetOf(*troop), nullptr);
    EXPECT_GT(glm::distance(troop->GetTransform().Position(), start), 0.5f);
}

TEST_F(ConquestUnits, ATowersShotOfFiveValuesHurtsATroop) {
    engine::Entity* troop = Spawn("Player", 1, 1, {0, 0, -10});
    ASSERT_NE(troop, nullptr);
    StepFor(2.0f);
    auto* stats = troop->GetComponent<CharacterStats>();
    const std::int32_t hp = stats->HP;
    {
        engine::World::Scope scope(world);
        engine::Entity& tower = world.CreateEntity("ArcherTower_3_3");
        tower.GetTransform().SetPosition({0, 0, -4});
        // The pivot ends up at (0, 4.5, -4) in the world, the point where the shot is created
        // below.
        world.CreateEntity("attackPivot", &tower.GetTransform()).GetTransform().SetLocalPosition({0, 4.5f, 0});
        // The shot names the tower as its source and the troop as its target. Its owner, 0, is not
        // among the five values sent.
        AttackInstantiationData shot{"Enemy", tower.Name(), troop->GetTransform().Position(), troop->Name(), 11, 0};
        engine::realtime::RoomClient::Of(world).Instantiate("Bullet/arrow", {0, 4.5f, -4}, glm::quat(1, 0, 0, 0), 0,
                                                            shot.ToTownValues());
    }
    StepFor(2.0f);
    // A range and not an exact loss, since a shield may take a share of the 11. The lower bound
    // rules out a loss greater than one full shot.
    EXPECT_LT(stats->HP, hp);
    EXPECT_GE(stats->HP, hp - 11);
}

}  // namespace
