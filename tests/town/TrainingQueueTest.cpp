/*
 * Drives a hero camp's training queue one update at a time and checks the troops counted, the
 * energy of the player's cards and the reports sent. CampFixture places the camp, fixes the
 * training time and gives the player two cards; the tests then fill the queue with UnitGenAdd and
 * move its clock with Advance. The last test takes its camp from a saved town instead, where
 * loading cuts the queue to the camp's capacity.
 */
#include "TownFixture.h"

using namespace HX;

namespace {

// A hero camp whose troops take `seconds` each, and the player owning cards 3 and 5.
struct CampFixture : TownFixture {
    explicit CampFixture(int seconds = 20) : TownFixture("<item/>") {
        Step();
        camp = Place(7, 1, 0, 0);
        engine::World::Scope scope(world);
        db->GetArmyType(0)->TrainingTime = seconds;
        data->User->UserRoles = std::make_shared<Zentrik::Common::RecordList<Zentrik::Common::GameLogic::UserRoleKV>>();
        for (int id : {3, 5}) {
            auto role = std::make_shared<Zentrik::Common::GameLogic::UserRoleKV>();
            role->Base.RoleId = id;
            data->User->UserRoles->push_back(role);
        }
        TownNeighbours::Of(world).Training = neighbours;
    }
    // Gives -1 for a card the player does not own, so that 0 means an owned card with nothing
    // trained yet.
    int Energy(int id) {
        for (auto& role : *data->User->UserRoles) {
            if (role->Base.RoleId == id) return role->Base.Energy;
        }
        return -1;
    }
    void Advance(float dt) {
        engine::World::Scope scope(world);
        camp->UnitGenUpdate(dt);
    }
    Building* camp = nullptr;
    FakeTownNeighbours& neighbours = FakeTownNeighbours::Make(world);
    // Members are initialised in the order they stand, so neighbours must stay above this
    // reference into it. Both are ready before the constructor's body hands neighbours to the
    // town.
    std::vector<int>& removed = neighbours.removed;
};

}  // namespace

TEST(TrainingQueue, ATroopEndsOnlyWhenTheStepIsLongerThanItsTimeLeft) {
    CampFixture town;
    engine::World::Scope scope(town.world);
    town.camp->UnitGenAdd(3, 3);
    for (int i = 0; i < 40; ++i) town.Advance(0.5f);
    EXPECT_EQ(town.camp->GenUnitCount[3], 0);  // 20 s is not more than 20
    town.Advance(0.5f);
    EXPECT_EQ(town.camp->GenUnitCount[3], 1);
    EXPECT_EQ(town.Energy(3), 1);
    // The 0.5 s left over goes to the next troop, which starts at 19.5: 39 steps bring it to 0 and
    // the 40th ends it, so 80 steps end the last two.
    for (int i = 0; i < 80; ++i) town.Advance(0.5f);
    EXPECT_EQ(town.camp->GenUnitCount[3], 3);
    EXPECT_TRUE(town.camp->queUnitGen.empty());
    EXPECT_EQ(town.removed, (std::vector<int>{3}));
    EXPECT_EQ(town.Sent("SendCreateTroopTranning").size(), 3u);  // one report a troop
    EXPECT_EQ(town.Sent("SendCreateTroopTranning")[0].Args, (std::vector<std::string>{"3", "1"}));
}

TEST(TrainingQueue, OnlyTheHeadTrainsAndCarriesTheRestOn) {
    CampFixture town;
    engine::World::Scope scope(town.world);
    town.camp->UnitGenAdd(3, 2).timeLeft = 15.0f;
    GenQueItem& second = town.camp->UnitGenAdd(5, 3);
    // 70 s pay for 15 and 20 at the head; the 35 left go to card 5, where 20 end one troop and 15
    // leave 5 s on the next.
    town.Advance(70.0f);
    EXPECT_EQ(town.camp->GenUnitCount[3], 2);
    EXPECT_EQ(town.camp->GenUnitCount[5], 1);
    ASSERT_EQ(town.camp->queUnitGen.size(), 1u);
    EXPECT_EQ(second.Count, 2);
    EXPECT_FLOAT_EQ(second.timeLeft, 5.0f);
    second.timeLeft = 12.7f;
    second.Count = 3;
    // 12.7 s for the troop in training plus 2 x 20 for those behind it is 52.7, cut to whole
    // seconds.
    EXPECT_EQ(second.GetGenLeftTime(), 52);
}

TEST(TrainingQueue, RequestsForAQueuedCardJoinItsEntry) {
    CampFixture town;
    engine::World::Scope scope(town.world);
    town.camp->UnitGenAdd(1, 1);
    town.camp->UnitGenAdd(2, 1);
    town.camp->UnitGenAdd(3, 1);
    town.camp->UnitGenAdd(3, 4);
    ASSERT_EQ(town.camp->queUnitGen.size(), 3u);
    EXPECT_EQ(town.camp->queUnitGen[2]->Count, 5);
    // Removing 9 of 1 stops at 0, and the entry itself stays in the queue.
    town.camp->UnitGenRemove(2, 9);
    EXPECT_EQ(town.camp->queUnitGen[1]->Count, 0);
}

TEST(TrainingQueue, InstantFinishEmptiesOneEntryAFrame) {
    CampFixture town;
    engine::World::Scope scope(town.world);
    for (int id : {3, 5, 7}) town.camp->UnitGenAdd(id, 2);
    for (auto& item : town.camp->queUnitGen) item->FinishTraining = true;
    // Far too short a step to end a troop by time: the flag alone ends both troops of the head
    // entry.
    town.Advance(0.02f);
    EXPECT_EQ(town.camp->queUnitGen.size(), 2u);
    EXPECT_EQ(town.Sent("SendCreateTroopTranning").size(), 2u);
    town.Advance(0.02f);
    town.Advance(0.02f);
    EXPECT_TRUE(town.camp->queUnitGen.empty());
    EXPECT_EQ(town.camp->GenUnitCount[7], 2);  // card 7 is not owned: counted, not reported
    EXPECT_EQ(town.Sent("SendCreateTroopTranning").size(), 4u);
}

TEST(TrainingQueue, CardIdsOutsideTheCountersAreTrainedNotCounted) {
    CampFixture town;
    engine::World::Scope scope(town.world);
    auto role = std::make_shared<Zentrik::Common::GameLogic::UserRoleKV>();
    role->Base.RoleId = 75;
    town.data->User->UserRoles->push_back(role);
    town.camp->UnitGenAdd(75, 1);
    town.camp->UnitGenAdd(-2, 1);
    town.Advance(50.0f);
    EXPECT_TRUE(town.camp->queUnitGen.empty());
    EXPECT_EQ(role->Base.Energy, 1);
    EXPECT_EQ(town.Sent("SendCreateTroopTranning").size(), 1u);
    EXPECT_TRUE(town.Logged("outside 0..59"));
    // Nothing is trained in a conquest.
    town.data->ConquestMode = true;
    town.camp->UnitGenAdd(3, 1);
    town.Advance(50.0f);
    EXPECT_EQ(town.Energy(3), 0);
}

TEST(TrainingQueue, ASavedQueueIsCutToTheCampAndItsTimeNeverWraps) {
    // 200,000 troops saved would all train on the first frame, each reported.
    TownFixture town("<item><ConfigVersion value=\"1\"/><Building Type=\"7\" Level=\"1\" TilePosX=\"5\" TilePosY=\"5\" "
                     "InUpgrade=\"False\" UpgradeCompleted=\"False\" UpgradeTimeLeft=\"0\" Production=\"0\">"
                     "<GenQue unitID=\"3\" Count=\"40\" timeLeft=\"4\"/><GenQue unitID=\"5\" Count=\"200000\" timeLeft=\"4\"/>"
                     "<GenQue unitID=\"6\" Count=\"1\" timeLeft=\"4\"/></Building></item>");
    town.Step();
    ASSERT_EQ(town.ground->GetBuildingCount(7), 1);
    Building* camp = town.ground->BuildingsOf(7)[0].Get();
    ASSERT_EQ(camp->TrainingCapacity(), 50);
    // 40 of the 50 places go to the first entry and 10 to the second; the third is cut to 0 and
    // gets no entry at all.
    ASSERT_EQ(camp->queUnitGen.size(), 2u);
    EXPECT_EQ(camp->queUnitGen[0]->Count, 40);
    EXPECT_EQ(camp->queUnitGen[1]->Count, 10);
    EXPECT_TRUE(town.Logged("200000 troops cut to 10"));
    EXPECT_TRUE(town.Logged("1 troops cut to 0"));

    engine::World::Scope scope(town.world);
    town.db->GetArmyType(0)->TrainingTime = 20;
    GenQueItem& entry = *camp->queUnitGen[1];
    entry.Count = 2000000000;
    // 2,000,000,000 troops of 20 s are 40,000,000,000 s, past the largest int, so the result stops
    // there.
    EXPECT_EQ(entry.GetGenLeftTime(), std::numeric_limits<int>::max());
    // This sum passes the largest int too and is held at it. The capacity of 50 does not cut here,
    // as it did on loading.
    camp->UnitGenAdd(5, std::numeric_limits<int>::max());
    EXPECT_EQ(entry.Count, std::numeric_limits<int>::max());
}
