/*
 * Checks the per-room table that ties actor numbers to announced user ids, using two harness
 * clients and a small Announcer component instead of the lobby. Announcements go out as buffered
 * calls, and both worlds must reach the same verdict on them. The order of sending matters,
 * because the first claim decides. The last part moves one client to another room and expects its
 * table to be empty there.
 */
#include "battle/entry/BattleEntry.h"
#include "platform/core/Entity.h"
#include "platform/realtime/RoomView.h"
#include "support/RoomAnnouncer.h"
#include "support/RoomHarness.h"

#include <gtest/gtest.h>

using test_support::Announcer;

// The first id a participant announces in a room is the one kept; a different later one, and an
// id another participant holds, are logged and ignored; another room starts afresh.
TEST(RoomUserIds, KeepsTheFirstIdEachParticipantAnnounced) {
    test_support::RoomHarness h(2);
    ASSERT_TRUE(h.Connect(0));
    ASSERT_TRUE(h.Connect(1));
    std::vector<engine::realtime::RoomView*> views;
    for (int i = 0; i < 2; ++i) {
        engine::World::Scope scope(h.World(i));
        auto& board = h.World(i).CreateEntity("Board");
        // Both boards carry the same scene view id, so a call sent from one client's board finds
        // its counterpart in the other world.
        board.AddComponent<engine::realtime::RoomView>().SetSceneViewId(50);
        board.AddComponent<Announcer>();
        views.push_back(board.GetComponent<engine::realtime::RoomView>());
    }
    ASSERT_TRUE(h.CreateAndJoinAll("room-a", {}));
    int joiner = h.Client(1).LocalActor();
    {
        engine::World::Scope scope(h.World(1));
        // The joiner announces 5, 6, 5: the first is kept, the 6 is refused, and the repeated 5
        // must leave the kept id as it is.
        views[1]->Rpc("Announce", engine::realtime::RpcTarget::AllBuffered, {engine::realtime::RoomValue(5)});
        views[1]->Rpc("Announce", engine::realtime::RpcTarget::AllBuffered, {engine::realtime::RoomValue(6)});
        views[1]->Rpc("Announce", engine::realtime::RpcTarget::AllBuffered, {engine::realtime::RoomValue(5)});
    }
    {
        engine::World::Scope scope(h.World(0));
        // Sent after the joiner's calls, so 5 is already taken when the first client claims it.
        views[0]->Rpc("Announce", engine::realtime::RpcTarget::AllBuffered, {engine::realtime::RoomValue(5)});
    }
    for (int round = 0; round < 10; ++round) h.StepAll();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(RoomUserIds::Of(h.World(i)).UserIdOf(h.Client(i), joiner), 5) << i;
        EXPECT_TRUE(h.Logged(i, "announced user id 6 after 5; ignored")) << i;
        EXPECT_TRUE(h.Logged(i, "actor 1 announced user id 5, which actor 2 holds; ignored")) << i;
        // The first client's one claim was refused, so it has no id at all rather than the
        // disputed one.
        EXPECT_EQ(RoomUserIds::Of(h.World(i)).UserIdOf(h.Client(i), h.Client(0).LocalActor()), std::nullopt);
    }
    {
        engine::World::Scope scope(h.World(1));
        h.Client(1).LeaveRoom();
    }
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(1).IsConnectedAndReady() && !h.Client(1).InRoom(); }));
    engine::realtime::RoomOptions options;
    {
        engine::World::Scope scope(h.World(1));
        ASSERT_TRUE(h.Client(1).CreateRoom("room-b", options));
    }
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(1).InRoom(); }));
    // `joiner` is still the actor number from room-a; nothing was announced in room-b, so the old
    // id must not show up under it.
    EXPECT_EQ(RoomUserIds::Of(h.World(1)).UserIdOf(h.Client(1), joiner), std::nullopt);
}
