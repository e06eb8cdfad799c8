/*
 * Plays the opening of a battle and checks what appears when. The first test joins two clients in
 * one room, gives both the same two participants, steps them together and reads the first client's
 * panels at fixed moments. It then looks in both worlds for the two king heroes, though only the
 * master counts any as spawned. The second test runs a single world in replay mode, where the card
 * panel stays hidden.
 */
#include "battle/MatchTestWorld.h"

#include "model/records/UserRoleKV.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "support/RoomHarness.h"

namespace {

using Zentrik::Common::GameLogic::UserGameKV;
using Zentrik::Common::GameLogic::UserRoleKV;

// Builds a participant whose only role is the king in slot 9, so a hero found later can only come
// from that slot. The nick follows from the id: 2 gives "P2".
std::shared_ptr<UserGameKV> WithKing(int id, const std::string& team, int king) {
    auto user = std::make_shared<UserGameKV>();
    user->SetId(id);
    user->Base.NickName = "P" + std::to_string(id);
    user->Base.Team = team;
    user->Base.Online = 1;
    user->UserRoles = std::make_shared<std::vector<std::shared_ptr<UserRoleKV>>>();
    auto role = std::make_shared<UserRoleKV>();
    role->Base.RoleId = king;
    role->Base.Slot = 9;
    user->UserRoles->push_back(role);
    return user;
}

TEST(MatchIntro, RunsItsTimelineAndTheMasterCreatesBothKingTowerHeroes) {
    test_support::RoomHarness rooms(2);
    ASSERT_TRUE(rooms.Connect(0));
    ASSERT_TRUE(rooms.Connect(1));
    ASSERT_TRUE(rooms.CreateAndJoinAll("battle", {}));
    std::vector<std::unique_ptr<MatchTestWorld>> clients;
    for (int i = 0; i < 2; ++i) {
        // Both worlds register both kings, since each client has to show its own hero and the
        // opponent's.
        for (int king : {1001, 1002}) {
            rooms.World(i).GetTemplates().Register("Heroes/p1_hero" + std::to_string(king), [](engine::Entity& root) {
                root.AddComponent<engine::realtime::RoomView>();
            });
        }
        clients.push_back(std::make_unique<MatchTestWorld>(rooms.World(i), "gameplay1PVP"));
        auto& data = *clients.back()->data;
        // The participants and the team are set before the first frame is stepped, so the intro
        // starts with them in place.
        data.mListPlayerinBattle = std::make_shared<std::vector<std::shared_ptr<UserGameKV>>>(
            std::vector{WithKing(1, "Player", 1001), WithKing(2, "Enemy", 1002)});
        data.MyTeam = i == 0 ? "Player" : "Enemy";
    }
    auto& master = *clients[0];
    auto& match = master.Match();
    auto run = [&](float seconds) {
        // The small margin keeps rounding in the summed frame times from adding one extra frame at
        // the end of a run.
        for (float t = 0; t < seconds - 1e-4f; t += test_support::RoomHarness::kFrame) rooms.StepAll();
    };
    run(2.1f);
    EXPECT_TRUE(master.Shown(match.fight));
    EXPECT_FALSE(master.Shown(match.nomearena));
    EXPECT_FALSE(master.Shown(match.telacartas));
    run(2.0f);  // 4.1 s
    EXPECT_TRUE(master.Shown(match.telacartas));
    EXPECT_EQ(match.PlayerCount, 1);
    EXPECT_EQ(match.EnemyCount, 1);
    EXPECT_EQ(clients[1]->Match().PlayerCount, 0);  // only the master spawns
    run(0.8f);  // 4.9 s: the four cards dealt, the banner gone
    EXPECT_EQ(match.indexCardShow, 4);
    EXPECT_FALSE(master.Shown(match.fight));
    for (int i = 0; i < 2; ++i) {
        int found = 0;
        for (auto* view : rooms.World(i).FindComponents<engine::realtime::RoomView>()) {
            if (view->Path() == "Heroes/p1_hero1002") {
                ++found;
                glm::vec3 euler = view->GetTransform().EulerAngles();
                if (i == 0) {
                    EXPECT_NEAR(euler.y, 180.0f, 1e-3f);  // the red spawn point's rotation
                }
                EXPECT_NEAR(view->GetTransform().Position().z, 14.5f, 1e-3f);
            }
            if (view->Path() == "Heroes/p1_hero1001") ++found;
        }
        EXPECT_EQ(found, 2) << "client " << i;
    }
}

TEST(MatchIntro, AReplayShowsNoCardPanel) {
    TempDataFolder folder;
    engine::World world{folder.Settings()};
    MatchTestWorld m(world, "gameplayAI");
    m.data->ReplayMode = true;
    // 4.3 s lies past the 4.1 s at which the other test already sees the card panel.
    m.StepFor(4.3f);
    EXPECT_FALSE(m.Shown(m.Match().telacartas));
    // The log line shows that the intro did reach its card step, so the panel is hidden because of
    // the replay and not because time was short.
    EXPECT_TRUE(m.Logged("card show"));
}

}  // namespace
