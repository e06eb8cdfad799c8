/*
 * Tests the room layer by running several clients, each with its own world, against one shared
 * room service. A test connects the clients, puts them in a room, acts through RoomClient or a
 * RoomView, and steps the worlds until the messages have been delivered. Each client has a journal
 * of text lines, and most expectations compare those lines, since they show both what arrived and
 * in which order. Calls and creations take effect when a world is stepped, not inside the call
 * that sends them. Client indexes start at 0 and actor numbers at 1, so client 0 is normally actor
 * 1 and the first master.
 */
#include "RoomTestSupport.h"

#include "platform/realtime/RoomMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace roomtest;
using engine::realtime::CreationMessage;
using engine::realtime::DestroyMessage;
using engine::realtime::EncodeRoomMessage;
using engine::realtime::RemoteCallMessage;
using engine::realtime::RemoteCallRule;
using engine::realtime::RoomOptions;
using engine::realtime::RoomProperties;
using engine::realtime::StreamMessage;
using testing::ElementsAre;

namespace {

// glm takes w first, so this is the identity rotation.
const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// Drops the lines that begin with the prefix and keeps the rest in order; rfind with position 0
// matches at the start of the line only.
std::vector<std::string> Without(const std::vector<std::string>& lines, std::string_view prefix) {
    std::vector<std::string> out;
    for (auto& line : lines) {
        if (line.rfind(prefix, 0) != 0) out.push_back(line);
    }
    return out;
}

}  // namespace

// The number after @ in a journal line is an actor: the sender of a call, or the participant a
// room callback concerns. Outside a room it is 0.
TEST(RoomLayer, OfflineModeIsOneLocalMasterThatOwnsEverything) {
    Room h(1);
    RoomClient& c = h.Client(0);
    {
        // A view named after it woke is found too.
        engine::World::Scope scope(h.World(0));
        auto& late = h.World(0).CreateEntity("LateBoard").AddComponent<RoomView>();
        late.SetSceneViewId(9);
        EXPECT_EQ(c.FindView(9), &late);
    }
    EXPECT_FALSE(c.IsMasterClient());
    c.SetOfflineMode(true);
    EXPECT_TRUE(c.IsMasterClient());
    EXPECT_FALSE(c.InRoom());
    // Being the offline master is enough to own the scene's board, even before there is a room.
    EXPECT_TRUE(h.Board(0)->IsMine());
    h.StepAll();
    EXPECT_THAT(h.J(0).Lines, ElementsAre("OnConnectedToMaster@0"));

    ASSERT_TRUE(c.CreateRoom(std::nullopt, Options(1)));
    EXPECT_FALSE(c.InRoom()) << "the room comes on the pump";
    h.StepAll();
    ASSERT_TRUE(c.InRoom());
    EXPECT_EQ(c.PlayerCount(), 1);
    EXPECT_FALSE(c.RoomName().empty());

    // The id comes back at once, but the object does not exist until the pump runs, which is why
    // FindView(id) still finds nothing below.
    std::int32_t id = c.InstantiateRoomObject("Units/probe", glm::vec3(1, 0, 2), kNoRotation, 0,
                                              {std::string("Player"), std::int32_t{4}});
    ASSERT_NE(id, 0);
    ASSERT_TRUE(h.Board(0)->Rpc("Note", RpcTarget::All, {std::string("x")}));
    EXPECT_EQ(c.FindView(id), nullptr);
    EXPECT_TRUE(h.J(0).Matching("Note").empty()) << "never inside the call";
    h.StepAll();
    // Entering offline mode left an OnConnectedToMaster line in the journal, which is filtered
    // out. The rest shows the creation and the call delivered in the order they were made, after
    // the room callbacks.
    EXPECT_THAT(Without(h.J(0).Lines, "OnConnectedToMaster"),
                ElementsAre("OnCreatedRoom@1", "OnJoinedRoom@1", fmt::format("Awake view {} data Player;4;", id),
                            "Instantiated@1 on probe(Clone)", "Note(x)@1 on Board"));
    RoomView* view = c.FindView(id);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsMine());
    EXPECT_TRUE(view->IsRoomObject());
    EXPECT_EQ(view->GetTransform().Position(), glm::vec3(1, 0, 2));

    // Connecting again leaves offline mode, its room and the room's objects.
    h.J(0).Lines.clear();
    EXPECT_TRUE(c.ConnectToMaster());
    EXPECT_FALSE(c.OfflineMode());
    EXPECT_FALSE(c.InRoom());
    EXPECT_FALSE(c.IsMasterClient());
    h.StepAll();
    // The room's object goes with the room, on the next step rather than inside ConnectToMaster().
    EXPECT_EQ(c.FindView(id), nullptr);
    EXPECT_THAT(h.J(0).Lines, ElementsAre("OnConnectedToMaster@0"));
}

TEST(RoomLayer, RandomJoinMatchesVisibleOpenRoomsWithRoomOnTheirLobbyKeysAndTheExactMaximum) {
    Room h(4);
    ASSERT_TRUE(h.ConnectAll());
    const std::vector<std::string> lobby{"map", "mode"};
    RoomClient& a = h.Client(0);
    RoomClient& b = h.Client(1);
    RoomClient& f = h.Client(2);
    RoomClient& seeker = h.Client(3);
    // The lobby list names map and mode only. The secret property is set on the room but cannot be
    // matched by a random join.
    ASSERT_TRUE(a.CreateRoom("A", Options(2, {{"map", 1}, {"mode", 1}, {"secret", 1}}, lobby)));
    ASSERT_TRUE(b.CreateRoom(std::nullopt, Options(2, {{"map", 2}, {"mode", 1}}, lobby)));
    // Same map and mode as room A, but invisible, so a random join for those values has to end in
    // A and not here.
    RoomOptions hidden = Options(2, {{"map", 1}, {"mode", 1}}, lobby);
    hidden.IsVisible = false;
    ASSERT_TRUE(f.CreateRoom("FriendlyMatchAnn", hidden));
    ASSERT_TRUE(h.StepUntil([&] { return a.InRoom() && b.InRoom() && f.InRoom(); }));
    EXPECT_FALSE(b.RoomName().empty()) << "the service names a room created without a name";

    seeker.JoinLobby();
    h.Settle();
    EXPECT_TRUE(seeker.InLobby());
    EXPECT_EQ(h.J(3).Lines.back(), "OnJoinedLobby@0");

    // Each attempt gives the expected properties, the maximum and the room to land in; an empty
    // room name means that the join must fail.
    for (const RandomJoinAttempt& attempt : RandomJoinAttempts()) {
        SCOPED_TRACE(attempt.why);
        h.J(3).Lines.clear();
        ASSERT_TRUE(seeker.JoinRandomRoom(attempt.expected, attempt.max));
        h.Settle();
        if (attempt.room.empty()) {
            EXPECT_THAT(h.J(3).Lines, ElementsAre("OnRandomJoinFailed@0"));
            EXPECT_FALSE(seeker.InRoom());
        } else {
            EXPECT_EQ(seeker.RoomName(), attempt.room);
        }
    }
    // Room A alone carries this property, so the attempts leave the seeker there. Someone inside
    // the room sees all its properties, including those outside the lobby list.
    EXPECT_EQ(seeker.RoomCustomProperties().at("secret"), RoomValue(std::int32_t{1}));

    // A full room and a closed room are not joined; nor, by name, is a closed one.
    ASSERT_TRUE(f.LeaveRoom());
    b.SetOpen(false);
    h.Settle();
    EXPECT_FALSE(b.IsOpen());
    // Leaving a room brings the client back to the master server, so OnLeftRoom is followed by a
    // second OnConnectedToMaster.
    EXPECT_THAT(h.J(2).Matching("On"), ElementsAre("OnConnectedToMaster@0", "OnCreatedRoom@1", "OnJoinedRoom@1",
                                                   "OnLeftRoom@0", "OnConnectedToMaster@0"));
    h.J(2).Lines.clear();
    // Room A is full now: it takes two and holds its creator and the seeker. The hidden room with
    // the same map vanished when its one participant left.
    ASSERT_TRUE(f.JoinRandomRoom({{"map", 1}}, 0));
    h.Settle();
    // The only room with map 2 is the one just closed.
    ASSERT_TRUE(f.JoinRandomRoom({{"map", 2}}, 0));
    h.Settle();
    ASSERT_TRUE(f.JoinRoom(b.RoomName()));
    h.Settle();
    EXPECT_THAT(h.J(2).Lines, ElementsAre("OnRandomJoinFailed@0", "OnRandomJoinFailed@0", "OnJoinRoomFailed@0"));
    // Left are room A and the closed room.
    EXPECT_EQ(h.Service().RoomNames().size(), 2u) << "the empty room went";

    // Join or create takes the room when it is there and makes it when it is not.
    ASSERT_TRUE(f.JoinOrCreateRoom("B2", Options(3)));
    h.Settle();
    EXPECT_EQ(f.RoomName(), "B2");
    EXPECT_EQ(f.MaxPlayers(), 3);
    EXPECT_TRUE(f.IsMasterClient());
}

TEST(RoomLayer, EveryParticipantSeesEveryTeamAndNameOfSix) {
    Room h(6);
    ASSERT_TRUE(h.ConnectAll());
    ASSERT_TRUE(h.CreateAndJoinAll("Teams", Options(6, {{"map", 4}, {"mode", 3}})));
    for (int i = 0; i < 6; ++i) {
        h.Client(i).SetNickName(fmt::format("n{}", i));
        // The team is set to an empty string and then overwritten in the same frame. Every client
        // must end with the second value, so updates have to be applied in the order they were
        // sent.
        h.Client(i).SetLocalProperties({{"Team", std::string("")}});
        h.Client(i).SetLocalProperties({{"Team", std::string(i % 2 == 0 ? "Player" : "Enemy")}});
    }
    h.Settle();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        RoomClient& c = h.Client(i);
        EXPECT_EQ(c.PlayerCount(), 6);
        EXPECT_EQ(c.MaxPlayers(), 6);
        EXPECT_EQ(c.MasterActor(), 1);
        EXPECT_EQ(c.IsMasterClient(), i == 0);
        // The clients joined in index order, so client i holds actor number i + 1.
        EXPECT_EQ(c.LocalActor(), i + 1);
        auto players = c.Players();
        ASSERT_EQ(players.size(), 6u);
        for (int p = 0; p < 6; ++p) {
            EXPECT_EQ(players[p].ActorNumber, p + 1);
            EXPECT_EQ(players[p].NickName, fmt::format("n{}", p));
            EXPECT_EQ(players[p].IsLocal, p == i);
            EXPECT_EQ(*engine::realtime::FindProperty<std::string>(players[p].Properties, "Team"),
                      p % 2 == 0 ? "Player" : "Enemy");
        }
        EXPECT_EQ(*engine::realtime::FindProperty<std::int32_t>(c.RoomCustomProperties(), "mode"), 3);
    }
    // A full room takes no one more.
    int late = h.Add();
    ASSERT_TRUE(h.Connect(late));
    ASSERT_TRUE(h.Client(late).JoinRoom("Teams"));
    h.Settle();
    EXPECT_FALSE(h.Client(late).InRoom());
    // The same filter would also pick up OnJoinedRoom, so a single failure line shows that the
    // client did not get in.
    EXPECT_THAT(h.J(late).Matching("OnJoin"), ElementsAre("OnJoinRoomFailed@0"));
}

TEST(RoomLayer, OneOrderForEveryClientAndTargetsPickTheirClients) {
    Room h(6);
    ASSERT_TRUE(h.ConnectAll());
    ASSERT_TRUE(h.CreateAndJoinAll("Order", Options(6)));
    for (int round = 0; round < 3; ++round) {
        // Clients send in reverse order and each world is stepped right after its own call, so
        // they run at different points when messages arrive. The common order must then come from
        // the room and not from how the test steps the worlds.
        for (int i = 5; i >= 0; --i) {
            ASSERT_TRUE(h.Board(i)->Rpc("Note", RpcTarget::All, {fmt::format("{}-{}", i, round)}));
            h.World(i).Step(test_support::RoomHarness::kFrame);
        }
    }
    ASSERT_TRUE(h.Board(2)->Rpc("Count", RpcTarget::Others, {std::int32_t{1}}));
    ASSERT_TRUE(h.Board(3)->Rpc("Count", RpcTarget::MasterClient, {std::int32_t{2}}));
    h.Settle();
    // Client 0's journal serves as the reference. The test asks that the others match it, not that
    // it follows any particular order.
    const auto order = h.J(0).Matching("Note");
    // Six senders over three rounds make 18 calls, and a sender receives its own too.
    ASSERT_EQ(order.size(), 18u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.J(i).Matching("Note"), order);
        std::vector<std::string> counts = h.J(i).Matching("Count");
        std::vector<std::string> expected;
        // Client 2 sent this one as actor 3 to the others, so it alone does not receive it.
        if (i != 2) expected.push_back("Count(1)@3 on Board");
        // Sent by client 3, which is actor 4, to the master, so only client 0 has it, after the
        // first one.
        if (i == 0) expected.push_back("Count(2)@4 on Board");
        EXPECT_EQ(counts, expected);
    }
}

TEST(RoomLayer, ACallWithSeveralArgumentsOfEveryKindReachesEveryComponentThatHasItAndAMismatchIsDropped) {
    Room h(2);
    ASSERT_TRUE(h.ConnectAll());
    ASSERT_TRUE(h.CreateAndJoinAll("Kinds", Options(2)));
    for (int i = 0; i < 2; ++i) {
        engine::World::Scope scope(h.World(i));
        // The board now has two components that take the call, so each accepted Hit appears twice
        // in a journal.
        h.Board(i)->GetEntity().AddComponent<CallTarget>();
    }
    // Halves are exact in binary, so the values print the same after the trip. The order is w, x,
    // y, z.
    const glm::quat turn(0.5f, 0.5f, -0.5f, 0.5f);
    ASSERT_TRUE(h.Board(1)->Rpc("Hit", RpcTarget::All,
                                {std::int32_t{7}, 2.5f, std::string("Player_p1_hero3_pindex0"), glm::vec3(1, -2, 3), turn}));
    // Kinds in another order, one missing, and a float where an int is taken: dropped on every client.
    ASSERT_TRUE(h.Board(1)->Rpc("Hit", RpcTarget::All,
                                {2.5f, std::int32_t{7}, std::string("x"), glm::vec3(0), turn}));
    ASSERT_TRUE(h.Board(1)->Rpc("Hit", RpcTarget::All, {std::int32_t{7}, 2.5f, std::string("x"), glm::vec3(0)}));
    // An int is taken for a float.
    ASSERT_TRUE(h.Board(0)->Rpc("Hit", RpcTarget::Others,
                                {std::int32_t{1}, std::int32_t{2}, std::string("y"), glm::vec3(0), kNoRotation}));
    h.Settle();
    // Client 1 sends this as actor 2. The vector and the quaternion must arrive with their
    // components in the order they were given.
    const std::string hit = "Hit(7, 2.5, Player_p1_hero3_pindex0, (1, -2, 3), (0.5, 0.5, -0.5, 0.5))@2 on Board";
    // Client 0 sent the last call to the others, so it has the first call alone, once per
    // component.
    EXPECT_THAT(h.J(0).Matching("Hit"), ElementsAre(hit, hit));
    EXPECT_THAT(h.J(1).Matching("Hit"), ElementsAre(hit, hit, "Hit(1, 2, y, (0, 0, 0), (1, 0, 0, 0))@1 on Board",
                                                    "Hit(1, 2, y, (0, 0, 0), (1, 0, 0, 0))@1 on Board"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The receiver compares the kinds in order and logs both lists, so a caller can see which
        // argument was out of place.
        EXPECT_TRUE(h.Logged(i, "Hit on 'Board' takes (int, float, string, vector3, quaternion), not (float, int, "
                                "string, vector3, quaternion); the call is dropped"));
        EXPECT_TRUE(h.Logged(i, "not (int, float, string, vector3); the call is dropped"));
    }
    // Delivery runs in the frame's room-pump slot.
    for (auto& [slot, hooks] : h.World(0).FrameSlots()) {
        if (slot == "RoomPump") {
            EXPECT_THAT(hooks, testing::Contains("room pump"));
        }
    }
}

TEST(RoomLayer, ALateJoinerGetsPropertiesObjectsAndBufferedCallsInOrderBeforeLiveOnes) {
    Room h(3);
    ASSERT_TRUE(h.ConnectAll());
    ASSERT_TRUE(h.CreateAndJoinAll("Late", Options(4, {{"map", 5}})));
    h.Client(0).SetRoomProperties({{"mode", 2}});
    std::int32_t a = h.Client(0).InstantiateRoomObject("Units/probe", glm::vec3(0), kNoRotation, 0,
                                                       {std::string("Player"), std::string("p1_hero3"), 1, 9});
    std::int32_t b = h.Client(1).Instantiate("Units/probe", glm::vec3(0), kNoRotation, 0, {std::string("mine")});
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    ASSERT_TRUE(h.Board(0)->Rpc("Note", RpcTarget::AllBuffered, {std::string("1")}));
    ASSERT_TRUE(h.Board(1)->Rpc("Note", RpcTarget::AllBuffered, {std::string("2")}));
    ASSERT_TRUE(h.Board(2)->Rpc("Count", RpcTarget::AllBuffered, {std::int32_t{3}}));
    // Sent to the present participants only and not buffered, so the late joiner must not see it.
    ASSERT_TRUE(h.Board(0)->Rpc("Note", RpcTarget::All, {std::string("not kept")}));
    ASSERT_TRUE(h.Client(0).Rpc(a, "Note", RpcTarget::AllBuffered, {std::string("a")}));
    ASSERT_TRUE(h.Client(1).Rpc(b, "Note", RpcTarget::AllBuffered, {std::string("b")}));
    h.Settle();
    ASSERT_NE(h.Client(1).FindView(b), nullptr);
    // A destroyed object's buffered calls go with it; a leaver's stay.
    ASSERT_TRUE(h.Client(1).Destroy(b));
    // Client 2 has buffered Count(3) as actor 3. It leaves before the newcomer arrives, yet the
    // newcomer still gets that call, marked with the old actor number.
    ASSERT_TRUE(h.Client(2).LeaveRoom());
    h.Settle();
    EXPECT_EQ(h.Client(0).FindView(b), nullptr);
    EXPECT_EQ(h.Client(0).PlayerCount(), 2);

    int late = h.Add();
    ASSERT_TRUE(h.Connect(late));
    // Removes the connection callbacks, so the journal checked below starts with the join.
    h.J(late).Lines.clear();
    ASSERT_TRUE(h.Client(late).JoinRoom("Late"));
    // The first live message after the join.
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).PlayerCount() == 3; }));
    ASSERT_TRUE(h.Board(0)->Rpc("Note", RpcTarget::All, {std::string("live")}));
    h.Settle();
    RoomClient& c = h.Client(late);
    EXPECT_EQ(*engine::realtime::FindProperty<std::int32_t>(c.RoomCustomProperties(), "map"), 5);
    EXPECT_EQ(*engine::realtime::FindProperty<std::int32_t>(c.RoomCustomProperties(), "mode"), 2);
    EXPECT_EQ(c.PlayerCount(), 3);
    EXPECT_EQ(c.MasterActor(), 1);
    // The order is the join, the object with its creation data, the buffered calls as they were
    // sent, and the live call last. The newcomer is actor 4, because number 3 is not given out
    // again after its holder left. The destroyed object's creation and its Note(b) are both
    // absent.
    EXPECT_THAT(h.J(late).Lines,
                ElementsAre("OnJoinedRoom@4", fmt::format("Awake view {} data Player;p1_hero3;1;9;", a),
                            "Instantiated@1 on probe(Clone)", "Note(1)@1 on Board", "Note(2)@2 on Board",
                            "Count(3)@3 on Board", "Note(a)@1 on probe(Clone)", "Note(live)@1 on Board"));
    EXPECT_EQ(c.FindView(b), nullptr);
    ASSERT_NE(c.FindView(a), nullptr);
    // A room object belongs to the master, and that is still actor 1.
    EXPECT_FALSE(c.FindView(a)->IsMine());
    // Those already in the room saw the newcomer arrive.
    EXPECT_EQ(h.J(0).Matching("OnPlayerEnteredRoom").back(), "OnPlayerEnteredRoom@4");
}

TEST(RoomLayer, OwnershipFollowsTheCreatorAndRoomObjectsAndSceneViewsPassToTheNextMaster) {
    Room h(4);
    ASSERT_TRUE(h.ConnectAll());
    ASSERT_TRUE(h.CreateAndJoinAll("Own", Options(4)));
    // This object belongs to the room and so to whoever is master. The next one belongs to client
    // 1 personally, and the test follows how the two part ways when masters change.
    std::int32_t roomObject = h.Client(0).InstantiateRoomObject("Units/probe", glm::vec3(0), kNoRotation);
    std::int32_t own = h.Client(1).Instantiate("Units/probe", glm::vec3(0), kNoRotation);
    // A refused creation returns 0, which therefore is not a valid view id.
    EXPECT_EQ(h.Client(1).InstantiateRoomObject("Units/probe", glm::vec3(0), kNoRotation), 0)
        << "only the master creates room objects";
    h.Settle();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(h.Client(i).FindView(roomObject), nullptr);
        EXPECT_EQ(h.Client(i).FindView(roomObject)->IsMine(), i == 0);
        EXPECT_EQ(h.Client(i).FindView(own)->IsMine(), i == 1);
        EXPECT_EQ(h.Client(i).FindView(own)->OwnerActor(), 2);
        EXPECT_EQ(h.Board(i)->IsMine(), i == 0);
    }
    // Destroying takes ownership: client 2 owns neither object, and client 1 is not yet the master
    // that owns the room object.
    EXPECT_FALSE(h.Client(2).Destroy(own));
    EXPECT_FALSE(h.Client(1).Destroy(roomObject));

    // The master leaves: the lowest actor left takes over, with the room objects and scene views.
    ASSERT_TRUE(h.Client(0).LeaveRoom());
    h.Settle();
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(h.J(i).Matching("OnPlayerLeftRoom"), ElementsAre("OnPlayerLeftRoom@1"));
        EXPECT_THAT(h.J(i).Matching("OnMasterClientSwitched"), ElementsAre("OnMasterClientSwitched@2"));
        EXPECT_EQ(h.Client(i).IsMasterClient(), i == 1);
        EXPECT_EQ(h.Client(i).FindView(roomObject)->IsMine(), i == 1);
        EXPECT_EQ(h.Board(i)->IsMine(), i == 1);
        // Client 1 owned this object before it became master and still does; the change of master
        // does not touch objects with a personal owner.
        EXPECT_EQ(h.Client(i).FindView(own)->IsMine(), i == 1);
    }
    EXPECT_EQ(h.Client(0).FindView(roomObject), nullptr) << "a leaver's room objects go";
    // The same call was refused above. It passes now because client 1 has become the master.
    ASSERT_TRUE(h.Client(1).Destroy(roomObject));
    h.Settle();
    for (int i = 1; i < 4; ++i) EXPECT_EQ(h.Client(i).FindView(roomObject), nullptr);

    // Cut off, the master drops out of the room at once and the next takes over.
    ASSERT_TRUE(h.CutOff(1));
    h.Settle();
    EXPECT_FALSE(h.Client(1).InRoom());
    EXPECT_FALSE(h.Client(1).IsConnected());
    EXPECT_EQ(h.J(1).Lines.back(), "OnDisconnected@0");
    EXPECT_EQ(h.Client(1).FindView(own), nullptr);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(h.Client(i).PlayerCount(), 2);
        // Actors 3 and 4 are left, and the lower one becomes master.
        EXPECT_EQ(h.Client(i).MasterActor(), 3);
        EXPECT_EQ(h.J(i).Matching("OnMasterClientSwitched").back(), "OnMasterClientSwitched@3");
        EXPECT_FALSE(h.Client(i).FindView(own)->IsMine()) << "the leaver's own object stays its own";
    }
    // And connecting again works.
    ASSERT_TRUE(h.Connect(1));
}

TEST(RoomLayer, CreationsAndBufferedCallsWaitForASceneLoadToFinish) {
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "background load" : "load at the end of the frame");
        Room h(2);
        for (int i = 0; i < 2; ++i) {
            auto& scenes = h.World(i).GetScenes();
            // Spreads a background load over several frames, so there is time in which messages
            // arrive while the scene is still loading.
            scenes.SetBackgroundLoadFrames(4);
            scenes.RegisterScene("lobby", [](engine::World& w) { w.CreateEntity("Lobby"); });
            scenes.RegisterScene("battle", [](engine::World& w) {
                auto& board = w.CreateEntity("BattleBoard");
                // View 8 exists in the battle scene only, so a call to it can land just after that
                // scene has loaded.
                board.AddComponent<RoomView>().SetSceneViewId(8);
                board.AddComponent<CallTarget>();
            });
        }
        ASSERT_TRUE(h.ConnectAll());
        ASSERT_TRUE(h.CreateAndJoinAll("Load", Options(2)));
        // Client 1 first moves to a scene without a board, while client 0 stays where it was.
        h.World(1).GetScenes().LoadScene("lobby");
        h.StepAll();
        ASSERT_EQ(h.World(1).GetScenes().ActiveSceneName(), "lobby");
        ASSERT_NE(h.Board(0), nullptr);
        ASSERT_EQ(h.Board(1), nullptr) << "the lobby has no board";
        h.J(1).Lines.clear();

        if (background) {
            ASSERT_TRUE(h.World(1).GetScenes().LoadSceneAsync("battle"));
        } else {
            ASSERT_TRUE(h.World(1).GetScenes().LoadScene("battle"));
        }
        std::int32_t unit = h.Client(0).InstantiateRoomObject("Units/probe", glm::vec3(0), kNoRotation);
        // Addressed by view id, since client 0 has no such view in its own scene. One call is
        // buffered and the next is not; both must wait behind the creation.
        ASSERT_TRUE(h.Client(0).Rpc(8, "Note", RpcTarget::AllBuffered, {std::string("held")}));
        ASSERT_TRUE(h.Client(0).Rpc(8, "Note", RpcTarget::All, {std::string("after")}));
        h.World(1).Step(test_support::RoomHarness::kFrame);
        EXPECT_EQ(h.Client(1).FindView(unit), nullptr);
        int frames = 1;
        // A plain load finishes at the end of the first frame, so this loop has nothing left to
        // do; a background load needs more frames. The limit of ten keeps a load that never ends
        // from hanging the test.
        while (h.World(1).GetScenes().ActiveSceneName() != "battle" && frames < 10) {
            EXPECT_TRUE(h.J(1).Lines.empty()) << "nothing passes the held creation while loading";
            h.World(1).Step(test_support::RoomHarness::kFrame);
            ++frames;
        }
        ASSERT_EQ(h.World(1).GetScenes().ActiveSceneName(), "battle");
        // The scene became active during the previous step, so one more is needed for the held
        // messages to be delivered.
        h.World(1).Step(test_support::RoomHarness::kFrame);
        RoomView* view = h.Client(1).FindView(unit);
        ASSERT_NE(view, nullptr) << "the creation landed in the loaded scene";
        EXPECT_FALSE(view->GetEntity().IsDestroyed());
        // The creation comes first and then the two calls in the order they were sent. Had the
        // object been made before the load, it would have gone with the old scene.
        EXPECT_THAT(h.J(1).Lines, ElementsAre(fmt::format("Awake view {} data ", unit), "Instantiated@1 on probe(Clone)",
                                              "Note(held)@1 on BattleBoard", "Note(after)@1 on BattleBoard"));
    }
}

TEST(RoomLayer, ForbiddenCallsCreationsDestroysAndStreamsFromAnotherClientAreDroppedAndLogged) {
    Room h(2);
    // The master streams its unit once, at its first chance; the rogue's stream must not land.
    for (int i = 0; i < 2; ++i) h.World(i).GetSettings().Set(std::string(engine::setting::RoomSendRate), "0.01");
    ASSERT_TRUE(h.ConnectAll());
    // Three places for two clients leave one for the rogue.
    ASSERT_TRUE(h.CreateAndJoinAll("Rules", Options(3)));
    // Ping is for the master alone and takes no arguments. Count may come from anyone, but must
    // carry one int and go to all.
    const RemoteCallRule rules[] = {
        {"Ping", RpcTarget::All, {}, RemoteCallRule::Senders::MasterClient},
        {"Count", RpcTarget::All, {engine::realtime::RoomValueKind::Int}, RemoteCallRule::Senders::Anyone},
    };
    for (int i = 0; i < 2; ++i) h.Client(i).AddCallRules(rules);
    std::int32_t unit = h.Client(0).InstantiateRoomObject("Units/probe", glm::vec3(0), kNoRotation);
    h.Settle();
    ASSERT_NE(h.Client(1).FindView(unit), nullptr);

    // A rogue participant speaks the room's messages directly.
    auto rogue = h.Service().Connect(test_support::RoomHarness::kAddress);
    // The rogue has no RoomClient, so nothing checks its messages before they are sent. What is
    // tested is what the receiving clients refuse. It joins third and becomes actor 3.
    rogue->JoinRoom("Rules", engine::realtime::EncodeJoinInfo({"rogue", {}}));
    h.Settle();
    ASSERT_EQ(h.Client(1).PlayerCount(), 3);
    auto send = [&](const engine::realtime::RoomMessage& m) { rogue->Send(EncodeRoomMessage(m), true); };
    // logged is a fragment that both clients must log; an empty one marks the message that must be
    // accepted.
    struct Case {
        engine::realtime::RoomMessage message;
        const char* logged;
    };
    // The ids from 3000001 on lie in actor 3's own range, so those creations get as far as the
    // template and master checks. 1000099 lies in actor 1's range and is refused for the id alone.
    // View 7 is the board.
    const Case cases[] = {
        {RemoteCallMessage{7, RpcTarget::All, "Ping", {}}, "'Ping' from actor 3 dropped: only the master client"},
        {RemoteCallMessage{7, RpcTarget::All, "Count", {std::string("1")}}, "arguments (string) where it takes (int)"},
        {RemoteCallMessage{7, RpcTarget::Others, "Count", {1}}, "sent to others, it goes to all"},
        {RemoteCallMessage{7, RpcTarget::All, "Note", {glm::vec3(1.0f)}}, "Note on 'Board' takes (string), not (vector3)"},
        {RemoteCallMessage{7, RpcTarget::All, "Note", {std::string("a"), std::string("b")}},
         "Note on 'Board' takes (string), not (string, string)"},
        {RemoteCallMessage{7, RpcTarget::All, "Count", {std::int32_t{1}}} /* allowed */, ""},
        {RemoteCallMessage{424242, RpcTarget::All, "Note", {std::string("x")}}, "for view 424242 dropped"},
        {CreationMessage{3000001, false, "../Units/probe", {}, kNoRotation, 0, {}}, "'../Units/probe' is not a template"},
        {CreationMessage{3000002, false, "/etc/passwd", {}, kNoRotation, 0, {}}, "'/etc/passwd' is not a template"},
        {CreationMessage{3000003, false, "Units\\probe", {}, kNoRotation, 0, {}}, "is not a template"},
        {CreationMessage{3000004, false, "Units/none", {}, kNoRotation, 0, {}}, "'Units/none' from actor 3 refused: no such template"},
        {CreationMessage{1000099, false, "Units/probe", {}, kNoRotation, 0, {}}, "view id 1000099 is not the sender's"},
        {CreationMessage{3000005, true, "Units/probe", {}, kNoRotation, 0, {}}, "only the master client creates room objects"},
        {DestroyMessage{unit}, "refused: actor 1 owns it"},
        {DestroyMessage{7}, "destroy of view 7 from actor 3 refused"},
        {StreamMessage{unit, {{std::int32_t{1}, 1.0f}}}, "stream of view"},
        {StreamMessage{unit, {{std::int32_t{1}, 1.0f}}}, "dropped: actor 1 owns it"},
    };
    for (const Case& c : cases) send(c.message);
    // Two bytes that do not form a room message; the receiver must drop them and carry on.
    rogue->Send({0xde, 0xad}, true);
    h.Settle();
    // Each client judges the messages for itself, so the master and the ordinary participant must
    // both have refused them.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        for (const Case& c : cases) {
            if (*c.logged != '\0') {
                EXPECT_TRUE(h.Logged(i, c.logged)) << c.logged;
            }
        }
        EXPECT_TRUE(h.Logged(i, "message from actor 3 dropped"));
        EXPECT_THAT(h.J(i).Matching("Ping"), testing::IsEmpty());
        // The one allowed message sits between refused ones, so its arrival also shows that a
        // refusal does not stop those that follow.
        EXPECT_THAT(h.J(i).Matching("Count"), ElementsAre("Count(1)@3 on Board"));
        EXPECT_THAT(h.J(i).Matching("Note"), testing::IsEmpty());
        EXPECT_THAT(h.J(i).Matching("Instantiated"), ElementsAre("Instantiated@1 on probe(Clone)"));
        ASSERT_NE(h.Client(i).FindView(unit), nullptr);
        ASSERT_NE(h.Board(i), nullptr);
        // The rogue's stream carried 1 for this field, and the owner has left it at 0.
        EXPECT_EQ(h.Client(i).FindView(unit)->GetComponent<Health>()->Hp, 0);
    }
    // The same calls from the master pass; a client refuses to send what breaks a rule.
    EXPECT_FALSE(h.Board(0)->Rpc("Count", RpcTarget::All, {std::string("1")}));
    EXPECT_EQ(h.Client(0).Instantiate("../Units/probe", glm::vec3(0), kNoRotation), 0);
    EXPECT_EQ(h.Client(0).Instantiate("Units/none", glm::vec3(0), kNoRotation), 0);
    ASSERT_TRUE(h.Board(0)->Rpc("Ping", RpcTarget::All));
    h.Settle();
    EXPECT_THAT(h.J(1).Matching("Ping"), ElementsAre("Ping()@1 on Board"));
}

TEST(RoomLayer, TheOwnerStreamsObservedStateAtTheSendRate) {
    Room h(3);
    // Five sends a second, which at 50 frames a second is one send in every ten frames.
    for (int i = 0; i < 3; ++i) h.World(i).GetSettings().Set(std::string(engine::setting::RoomSendRate), "5");
    ASSERT_TRUE(h.ConnectAll());
    ASSERT_TRUE(h.CreateAndJoinAll("Streams", Options(3)));
    std::int32_t unit = h.Client(0).InstantiateRoomObject("Units/probe", glm::vec3(0), kNoRotation);
    h.Settle();
    auto health = [&](int i) { return h.Client(i).FindView(unit)->GetComponent<Health>(); };
    health(0)->Hp = 50;
    health(0)->Speed = 2.5f;
    health(1)->Hp = 1;  // not the owner: nobody reads this
    for (int frame = 0; frame < 50; ++frame) h.StepAll();  // one second
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(health(i)->Hp, 50);
        EXPECT_FLOAT_EQ(health(i)->Speed, 2.5f);
        // One second at five sends gives five reads, with one more or less allowed for where the
        // second starts within the interval.
        EXPECT_GE(health(i)->Reads, 4);
        EXPECT_LE(health(i)->Reads, 6);
    }
    // The owner writes the stream and does not read it back, so its values stay as it set them.
    EXPECT_EQ(health(0)->Reads, 0);
    EXPECT_EQ(health(0)->Hp, 50);
}

TEST(RoomLayer, TheTemplateCacheComesFirstAndItsFirstRegistrationWins) {
    Room h(2);
    ASSERT_TRUE(h.ConnectAll());
    ASSERT_TRUE(h.CreateAndJoinAll("Cache", Options(2)));
    // A creation message carries the template's name and not the template, so each client must
    // register the same names for the copies to agree.
    for (int i = 0; i < 2; ++i) {
        engine::World::Scope scope(h.World(i));
        auto* first = h.World(i).GetTemplates().Load("Units/plain");
        auto* second = h.World(i).GetTemplates().Load("Units/probe");
        // Puts the plain template under the name of an existing one, so a creation by that name
        // shows which of the two is looked up first.
        EXPECT_TRUE(h.Client(i).RegisterTemplate("Units/probe", *first));
        // The name is taken by now, so this returns false and the plain template stays in place.
        EXPECT_FALSE(h.Client(i).RegisterTemplate("Units/probe", *second));
        EXPECT_TRUE(h.Client(i).RegisterTemplate("Heroes/cached", *second));
    }
    std::int32_t plain = h.Client(0).Instantiate("Units/probe", glm::vec3(0), kNoRotation);
    std::int32_t cached = h.Client(0).Instantiate("Heroes/cached", glm::vec3(0), kNoRotation);
    h.Settle();
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(h.Client(i).FindView(plain), nullptr);
        // The real Units/probe template has a Health component and the plain one has none, so its
        // absence shows where the object came from.
        EXPECT_EQ(h.Client(i).FindView(plain)->GetComponent<Health>(), nullptr) << "made from the cache's template";
        // The object is named after the template it was made from, not after the name it was
        // requested by.
        EXPECT_EQ(h.Client(i).FindView(plain)->Name(), "plain(Clone)");
        ASSERT_NE(h.Client(i).FindView(cached), nullptr);
        EXPECT_NE(h.Client(i).FindView(cached)->GetComponent<Health>(), nullptr);
    }
}
