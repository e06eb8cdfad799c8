/*
 * Runs two clients in one room and checks how MainController creates units: client 0 is the
 * master, client 1 the other player. SetUp connects both, gives each World its remote calls and
 * templates, and only then builds the two matches. A spawn returns a view id, the view appears on
 * both clients over the next steps, and the master then hands name, team, owner and position to
 * the unit through UnitSpawnHooks. The tests read those values from RecordingUnit and the shared
 * ones from the view's instantiation data.
 */
#include "battle/MatchTestWorld.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/deploy/UnitSpawnHooks.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "support/RoomAnnouncer.h"
#include "support/RoomHarness.h"

namespace {

// A unit template's stand-in that records what the spawn hands it.
class RecordingUnit : public engine::Component, public UnitSpawnHooks {
public:
    // Declaring the copy constructor suppresses the implicit default one, so both are spelled out.
    RecordingUnit() = default;
    RecordingUnit(const RecordingUnit&) = default;
    void SetTeam(const std::string& name, const std::string& team, std::int32_t idUser) override {
        Name = name;
        Team = team;
        Owner = idUser;
    }
    void SetPosSpawn(const glm::vec3& pos) override { PosSpawn = pos; }
    std::string Name, Team;
    std::int32_t Owner = 0;
    glm::vec3 PosSpawn{0.0f};
};

// Registers two templates that both carry a RoomView, but only the first has a component with the
// spawn hooks. Each client needs them in its own World, because a spawned unit is looked up on
// both sides.
void RegisterUnits(engine::World& world) {
    world.GetTemplates().Register("Heroes/p1_hero12", [](engine::Entity& root) {
        root.AddComponent<engine::realtime::RoomView>();
        root.AddComponent<RecordingUnit>();
    });
    world.GetTemplates().Register("Heroes/carrier", [](engine::Entity& root) {
        root.AddComponent<engine::realtime::RoomView>();
    });
}

struct MainControllerSpawn : ::testing::Test {
    // Declared first, so the rooms and their Worlds outlive the matches below, which are built on
    // them.
    test_support::RoomHarness rooms{2};
    std::unique_ptr<MatchTestWorld> master, other;

    void SetUp() override {
        ASSERT_TRUE(rooms.Connect(0));
        ASSERT_TRUE(rooms.Connect(1));
        ASSERT_TRUE(rooms.CreateAndJoinAll("battle", {}));
        for (int i = 0; i < 2; ++i) {
            InstallBattleRemoteCalls(rooms.Client(i));
            RegisterUnits(rooms.World(i));
        }
        master = std::make_unique<MatchTestWorld>(rooms.World(0), "gameplay1PVP");
        other = std::make_unique<MatchTestWorld>(rooms.World(1), "gameplay1PVP");
        rooms.StepAll();
    }
    MainController& Controller(int i) { return *MainController::instance(rooms.World(i)); }
    // Gives null as long as the client has no view with this id, which the tests use to wait for a
    // unit to arrive.
    engine::realtime::RoomView* View(int i, std::int32_t id) { return rooms.Client(i).FindView(id); }
};

TEST_F(MainControllerSpawn, UnitsAreNamedAndCountedPerTeamOnTheMaster) {
    engine::World::Scope scope(rooms.World(0));
    auto& controller = Controller(0);
    std::int32_t first = controller.SpawnPlayer(7, "p1_hero12", {1, 0, -3});
    std::int32_t second = controller.SpawnPlayer(8, "p1_hero12", {2, 0, -3});
    std::int32_t red = controller.SpawnEnemy(9, "p1_hero12", {0, 0, 4});
    // An id of 0 means that no unit was created. The counters below are read before any step, so
    // they must rise within the spawn call itself.
    ASSERT_TRUE(first != 0 && second != 0 && red != 0);
    EXPECT_EQ(master->Match().PlayerCount, 2);
    EXPECT_EQ(master->Match().EnemyCount, 1);
    // The last unit's view must have reached the other client, and the master must have no spawn
    // left to finish. Before that, the recorded name and position may still be unset.
    ASSERT_TRUE(rooms.StepUntil([&] { return View(1, red) != nullptr && controller.PendingSpawns() == 0; }));
    struct Case {
        std::int32_t view;
        const char* name;
        const char* team;
        // The index is one higher than the number in the name: the first "Player" unit is named
        // pindex0 and carries 1, the second pindex1 and 2. The enemy side counts separately and
        // starts again with eindex0 and 1.
        int index;
        int owner;
        glm::vec3 pos;
    };
    const Case cases[] = {{first, "Player_p1_hero12_pindex0", "Player", 1, 7, {1, 0, -3}},
                          {second, "Player_p1_hero12_pindex1", "Player", 2, 8, {2, 0, -3}},
                          {red, "Enemy_p1_hero12_eindex0", "Enemy", 1, 9, {0, 0, 4}}};
    for (const auto& c : cases) {
        for (int i = 0; i < 2; ++i) {
            auto* view = View(i, c.view);
            ASSERT_NE(view, nullptr) << c.name;
            auto data = UnitInstantiationData::Read(view->InstantiationData());
            ASSERT_TRUE(data.has_value()) << c.name;
            EXPECT_EQ(data->Team, c.team);
            EXPECT_EQ(data->Resource, "p1_hero12");
            EXPECT_EQ(data->Index, c.index) << c.name;
            EXPECT_EQ(data->OwnerId, c.owner);
            EXPECT_TRUE(view->IsRoomObject());
        }
        auto* unit = View(0, c.view)->GetComponent<RecordingUnit>();
        EXPECT_EQ(unit->Name, c.name);
        EXPECT_EQ(unit->Team, c.team);
        EXPECT_EQ(unit->Owner, c.owner);
        EXPECT_EQ(unit->PosSpawn, c.pos);
        // Only the master hands out names: the others learn them from the unit's own call.
        EXPECT_EQ(View(1, c.view)->GetComponent<RecordingUnit>()->Name, "");
    }
}

TEST_F(MainControllerSpawn, ACarrierWithoutUnitHooksIsOnlyCreatedAndCounted) {
    engine::World::Scope scope(rooms.World(0));
    std::int32_t id = Controller(0).SpawnEnemy(3, "carrier", {0, 0, 0});
    ASSERT_NE(id, 0);
    ASSERT_TRUE(rooms.StepUntil([&] { return View(0, id) != nullptr; }));
    // One more step after the view appears lets the pending spawn be finished. It must leave the
    // queue even though this unit has no hooks to call.
    rooms.StepAll();
    EXPECT_EQ(Controller(0).PendingSpawns(), 0u);
    EXPECT_EQ(master->Match().EnemyCount, 1);
}

TEST_F(MainControllerSpawn, OnlyTheMasterCreatesUnits) {
    engine::World::Scope scope(rooms.World(1));
    // The refusal shows in three ways: the id is 0, the counter does not move, and a line is
    // logged.
    EXPECT_EQ(Controller(1).SpawnPlayer(3, "p1_hero12", {0, 0, 0}), 0);
    EXPECT_EQ(other->Match().PlayerCount, 0);
    EXPECT_TRUE(other->Logged("only the room's master creates units"));
}

TEST_F(MainControllerSpawn, ADropOfAnotherClientIsCreatedByTheMaster) {
    // The asking client plays for team "Player" as user 5.
    for (int i = 0; i < 2; ++i) {
        engine::World::Scope scope(rooms.World(i));
        auto& board = rooms.World(i).CreateEntity("Board");
        // Both clients give their board the same scene view id, so the call sent from one board
        // finds its counterpart on the other client.
        board.AddComponent<engine::realtime::RoomView>().SetSceneViewId(50);
        board.AddComponent<test_support::Announcer>();
    }
    {
        engine::World::Scope scope(rooms.World(1));
        rooms.Client(1).SetLocalProperties({{"Team", engine::realtime::RoomValue(std::string("Player"))}});
        rooms.World(1).Find("Board")->GetComponent<engine::realtime::RoomView>()->Rpc(
            "Announce", engine::realtime::RpcTarget::AllBuffered, {engine::realtime::RoomValue(5)});
        Controller(1).ClientSpawnPlayer(5, "p1_hero12", {1, 0, -2});
        Controller(1).ClientSpawnEnemy(5, "p1_hero12", {1, 0, 2});  // not its side
    }
    ASSERT_TRUE(rooms.StepUntil([&] { return master->Match().PlayerCount == 1 && Controller(0).PendingSpawns() == 0; }));
    // The enemy request was sent after the accepted one. These extra steps give it time to arrive,
    // so that a count of 0 means it was refused and not merely late.
    for (int i = 0; i < 5; ++i) rooms.StepAll();
    EXPECT_EQ(master->Match().EnemyCount, 0);
    EXPECT_EQ(other->Match().PlayerCount, 0);  // the client asked; the master created
    RecordingUnit* asked = nullptr;
    // The asking client gets no id back, so the unit is found by its owner.
    for (auto* unit : rooms.World(0).FindComponents<RecordingUnit>()) {
        if (unit->Owner == 5) asked = unit;
    }
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->Name, "Player_p1_hero12_pindex0");
    EXPECT_EQ(asked->PosSpawn, glm::vec3(1, 0, -2));
}

}  // namespace
