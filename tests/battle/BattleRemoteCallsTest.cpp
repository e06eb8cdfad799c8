/*
 * Checks the values that travel with spawns and remote calls in a battle room. Unit and attack
 * data are packed into plain room values and read back, and the owner id is looked up in both
 * layouts without being told which one it has. The last test then joins three clients in one room
 * and shows a call refused on sending and another dropped on arrival.
 */
#include "battle/BattleRemoteCalls.h"

#include "platform/realtime/RoomView.h"
#include "support/RoomHarness.h"

#include <gtest/gtest.h>

using engine::realtime::RoomValue;
using engine::realtime::RoomValues;
using engine::realtime::RpcTarget;

TEST(BattleRemoteCalls, UnitNamesCountFromZeroWhileUnitDataCountsFromOne) {
    // The master's counters before each spawn, and what the unit is then called and carries.
    struct Spawn {
        const char* team;
        int counter;
        const char* name;
    };
    for (const Spawn& s : {Spawn{"Player", 0, "Player_p1_hero12_pindex0"}, Spawn{"Player", 1, "Player_p1_hero12_pindex1"},
                           Spawn{"Enemy", 0, "Enemy_p1_hero12_eindex0"}}) {
        // With a counter of 1 the name ends in pindex1 while the data carries Index 2, so a name
        // can't be built from the data's index without taking one off.
        EXPECT_EQ(UnitObjectName(s.team, "p1_hero12", s.counter), s.name);
        UnitInstantiationData data{s.team, "p1_hero12", s.counter + 1, 77};
        auto back = UnitInstantiationData::Read(data.ToValues());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Index, s.counter + 1);
        EXPECT_EQ(back->Team, s.team);
        EXPECT_EQ(*InstantiationOwnerId(data.ToValues()), 77);
    }
    EXPECT_EQ(UnitResourcePath("p1_hero12"), "Heroes/p1_hero12");
}

TEST(BattleRemoteCalls, TheOwnerComesFromItemThreeWhenItIsANumberAndFromItemFiveOtherwise) {
    // The target is item 3 and the owner, 55, is item 5, both counted from zero. Unit data has its
    // owner at item 3 instead, which is why the lookup must try that place first.
    auto attack = [](std::string target) {
        return AttackInstantiationData{"Enemy", "Enemy_p1_hero3_eindex0", glm::vec3(1, 0, 2), std::move(target), 120, 55}
            .ToValues();
    };
    struct Case {
        const char* what;
        RoomValues data;
        std::optional<std::int32_t> owner;
    };
    const Case cases[] = {
        {"unit data", UnitInstantiationData{"Player", "p1_hero1", 1, 9}.ToValues(), 9},
        {"attack without a target", attack(""), 55},
        {"attack of a hero script without a target", attack("NoTarget"), 55},
        {"attack on a unit", attack("Player_p1_hero1_pindex0"), 55},
        {"item 3 as text that is a number", attack("31"), 31},
        {"too short", {std::string("Player"), std::string("x"), 1}, std::nullopt},
        {"item 5 missing", {std::string("a"), std::string("b"), glm::vec3(0), std::string("c")}, std::nullopt},
    };
    // Both sides are optionals, so data that is too short must give no owner rather than 0 or a
    // wrong id.
    for (const Case& c : cases) EXPECT_EQ(InstantiationOwnerId(c.data), c.owner) << c.what;

    auto read = AttackInstantiationData::Read(attack(""));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->HasNoTarget());
    EXPECT_EQ(read->AimPoint, glm::vec3(1, 0, 2));
    EXPECT_EQ(read->Damage, 120);
    // Each reader turns down the other's layout, so a successful Read also tells which kind of
    // data arrived.
    EXPECT_FALSE(AttackInstantiationData::Read(UnitInstantiationData{"Player", "x", 1, 2}.ToValues()));
    EXPECT_FALSE(UnitInstantiationData::Read(attack("")));
}

namespace {

// The battle controller's clock handler, as a stand-in.
class Clock : public engine::Component {
public:
    const engine::CallTable* Callables() const override {
        static const auto table = engine::CallTable::Of<Clock>().Add("SyncTimeGamePlay", &Clock::SyncTimeGamePlay);
        return &table;
    }
    // Keeps every value in order, so a test can see a repeated or unwanted sync and not just the
    // latest one.
    void SyncTimeGamePlay(float timeCD) { Seen.push_back(timeCD); }
    std::vector<float> Seen;
};

}  // namespace

TEST(BattleRemoteCalls, OnlyTheMasterSyncsTheClockAndSpawnRequestsMustCarryTheirArguments) {
    test_support::RoomHarness h(3);
    std::vector<Clock*> clocks;
    for (int i = 0; i < 3; ++i) {
        engine::World& world = h.World(i);
        engine::World::BuildScope build(world);
        InstallBattleRemoteCalls(h.Client(i));
        auto& controller = world.CreateEntity("MainController");
        // The same view id on all three clients makes a call to view 1 address each client's own
        // controller.
        controller.AddComponent<engine::realtime::RoomView>().SetSceneViewId(1);
        clocks.push_back(&controller.AddComponent<Clock>());
    }
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(h.Connect(i));
    engine::realtime::RoomOptions options;
    options.MaxPlayers = 4;
    ASSERT_TRUE(h.CreateAndJoinAll("Battle", options));

    EXPECT_FALSE(h.Client(1).Rpc(1, "SpawnPlayer", RpcTarget::MasterClient, {std::int32_t{5}, std::string("p1_hero2")}))
        << "a spawn request without its drop point is not sent";
    EXPECT_FALSE(h.Client(0).Rpc(1, "SyncTimeGamePlay", RpcTarget::All, {3.0f})) << "the clock sync goes to the others";
    // Client 1 is not the master, yet its call is sent. The refusal has to come from the clients
    // that receive it.
    ASSERT_TRUE(h.Client(1).Rpc(1, "SyncTimeGamePlay", RpcTarget::Others, {99.0f}));
    ASSERT_TRUE(h.Client(0).Rpc(1, "SyncTimeGamePlay", RpcTarget::Others, {12.5f}));
    // Client 0's empty list is meant to show that 99 was dropped, not that it is still on its way,
    // so all clients step before the checks.
    for (int r = 0; r < 3; ++r) h.StepAll();
    EXPECT_TRUE(clocks[0]->Seen.empty());
    for (int i = 1; i < 3; ++i) {
        // A list of exactly one value proves that the master's 12.5 arrived once and that 99 never
        // reached the handler.
        EXPECT_EQ(clocks[i]->Seen, std::vector<float>{12.5f});
        EXPECT_TRUE(h.Logged(i, "'SyncTimeGamePlay' from actor 2 dropped: only the master client sends it"));
    }
}
