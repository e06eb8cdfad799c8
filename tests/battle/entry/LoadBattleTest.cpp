#include "support/BattleEntryFixture.h"

#include "battle/BattleSettings.h"
#include "model/records/UserGameKV.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneLoader.h"

using battle_test::BattleEntryTest;
using Zentrik::Common::GameLogic::UserGameKV;

namespace {

Zentrik::Common::Ptr<UserGameKV> Participant(int id, const char* nick, const char* team) {
    auto user = std::make_shared<UserGameKV>();
    user->SetId(id);
    user->Base.NickName = nick;
    user->Base.Team = team;
    user->Base.Country = "Nowhere";
    return user;
}

}  // namespace

TEST(LoadBattleScene, BattleSceneByMode) {
    struct Case {
        bool conquest, training;
        int map;
        const char* scene;
    } cases[] = {{true, true, 1, "gameplayConquest"}, {false, true, 3, "gameplayAI"}, {false, false, 3, "gameplay3PVP"},
                 {false, false, 2, "gameplay2PVP"},      {false, false, 0, "gameplay0PVP"}};
    for (const Case& c : cases) EXPECT_EQ(load_battle1::BattleSceneName(c.conquest, c.training, c.map), c.scene);
}

class LoadBattleTest : public BattleEntryTest {
protected:
    load_battle1& Loading(int i) { return *Find<load_battle1>(i); }

    // Clients a and b in one room of arena `map`, with the game server's participant list.
    void RoomOfTwo(int map) {
        engine::realtime::RoomOptions options;
        options.MaxPlayers = 2;
        options.CustomProperties = {{"map", engine::realtime::RoomValue(map)}};
        ASSERT_TRUE(h.CreateAndJoinAll("ranked-1", options));
        for (int i = 0; i < 2; ++i) {
            DataManager& data = Data(i);
            data.mListPlayerinBattle = Zentrik::Common::NewList<UserGameKV>();
            data.mListPlayerinBattle->push_back(Participant(100, "nick0", "Player"));
            data.mListPlayerinBattle->push_back(Participant(101, "nick1", "Enemy"));
            data.MyTeam = i == 0 ? "Player" : "Enemy";
            data.PlayPvP = true;
        }
    }
    void Load(int i) {
        On(i, [&] { h.World(i).GetScenes().LoadScene("load_battle"); });
    }
};

// The own side is the side of the own team, whatever its name; participants fill their side's
// slots in list order.
TEST_F(LoadBattleTest, ShowsEachSideFromTheOwnTeam) {
    AddClient();
    AddClient();
    RoomOfTwo(1);
    Load(1);
    h.StepAll();
    h.StepAll();
    load_battle1& load = Loading(1);
    EXPECT_EQ(load.NickPlayerTeamTx[0].Get()->Text(), "nick1");
    EXPECT_EQ(load.NickEnemyTeamTx[0].Get()->Text(), "nick0");
    EXPECT_FALSE(load.NickPlayerTeamTx[1].Get()->GetEntity().ActiveSelf());
    EXPECT_FALSE(load.WaitOpponent.Get()->GetEntity().ActiveSelf());
}

// Both clients announce their load; each switches once both announcements are in, with the ranked
// play mode and the arena's scene.
TEST_F(LoadBattleTest, BothLoadedSwitchesToTheArenasBattle) {
    AddClient();
    AddClient();
    RoomOfTwo(1);
    Load(0);
    Load(1);
    ASSERT_TRUE(h.StepUntil([&] { return Scene(0) == "gameplay1PVP" && Scene(1) == "gameplay1PVP"; }, 400));
    EXPECT_EQ(Data(0).PlayMode, 1);
    EXPECT_EQ(Data(1).PlayMode, 1);
}

// A client whose loading scene starts after the other announced never hears that announcement: it
// goes on once it has waited LoadBattleWaitSeconds after its own load; the early client switches on
// the late one's announcement.
TEST_F(LoadBattleTest, ALateClientGoesOnAfterTheWaitSetting) {
    AddClient();
    AddClient({{std::string(setting::LoadBattleWaitSeconds), "1.5"}});
    RoomOfTwo(2);
    Load(0);
    ASSERT_TRUE(h.StepUntil([&] { return Scene(0) == "load_battle" && Loading(0).LoadMySceneFinish; }, 400));
    StepFor(0.5f);
    Load(1);
    ASSERT_TRUE(h.StepUntil([&] { return Scene(0) == "gameplay2PVP"; }, 400));
    EXPECT_EQ(Scene(1), "load_battle");
    EXPECT_TRUE(Loading(1).LoadMySceneFinish);
    EXPECT_EQ(Loading(1).CountFinish, 1);
    StepFor(1.0f);
    EXPECT_EQ(Scene(1), "load_battle");
    ASSERT_TRUE(h.StepUntil([&] { return Scene(1) == "gameplay2PVP"; }, 60));
    EXPECT_TRUE(h.Logged(1, "1 of 2 participants announced"));
}

// A participant who leaves without announcing no longer holds the others back.
TEST_F(LoadBattleTest, ALeaverNoLongerHoldsTheOthersBack) {
    AddClient();
    AddClient();
    RoomOfTwo(1);
    Load(0);
    ASSERT_TRUE(h.StepUntil([&] { return Scene(0) == "load_battle" && Loading(0).LoadMySceneFinish; }, 400));
    On(1, [&] { h.Client(1).LeaveRoom(); });
    ASSERT_TRUE(h.StepUntil([&] { return Scene(0) == "gameplay1PVP"; }, 30));
}

// Training: the offline room of one switches on its own announcement into the training scene.
TEST_F(LoadBattleTest, TrainingGoesToTheTrainingScene) {
    AddClient();
    On(0, [&] { Hub(0).TrainingClick(); });
    ASSERT_TRUE(h.StepUntil([&] { return Scene(0) == "load_battle"; }, 600));
    Data(0).mListPlayerinBattle = Zentrik::Common::NewList<UserGameKV>();
    ASSERT_TRUE(h.StepUntil([&] { return Scene(0) == "gameplayAI"; }, 400));
    EXPECT_EQ(Data(0).PlayMode, 0);
}

TEST_F(LoadBattleTest, AMalformedWaitSettingFallsBackToTheDefault) {
    AddClient({{std::string(setting::LoadBattleWaitSeconds), "soon"}});
    Load(0);
    h.StepAll();
    h.StepAll();
    EXPECT_TRUE(h.Logged(0, "is not a positive number of seconds"));
}
