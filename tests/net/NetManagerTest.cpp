/*
 * Runs the client's connection code against a scripted server on a real connection and checks what
 * the controller is told. A test builds a NetRig, binds a RecordingController to its World, acts
 * from the client or the server side, and pumps frames until a state or a list changes. Many then
 * compare the whole Calls list, so an extra or misplaced callback fails like a missing one.
 * Proving that something does not happen takes a further fixed span of frames, because a late
 * callback can only show up while frames run.
 */
#include "NetRig.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;
using engine::realtime::EventData;
using engine::realtime::ParameterDictionary;
using engine::realtime::StatusCode;
using nettest::kApplication;
using nettest::NetRig;
using nettest::RecordingController;
using nettest::StateOf;
using test_support::ScriptedGameServer;

namespace {

// Key 0 is where a request of operation 13 carries its sub-code, and OnSubCode answers are chosen
// by it: SubCodeOnly(89) gets the reply registered for 89. The events below borrow the same
// one-entry dictionary as a small payload.
ParameterDictionary SubCodeOnly(std::uint8_t subCode) {
    ParameterDictionary p;
    p.Set(0, subCode);
    return p;
}

// Looks at root entities only. Counting, unlike a lookup by name, also reveals a second entity of
// the same name.
int EntityCountNamed(engine::World& world, std::string_view name) {
    int n = 0;
    for (auto* e : world.RootEntities()) n += e->Name() == name ? 1 : 0;
    return n;
}

// Returns false when the rig's five-second cap runs out first, so callers assert on it. It leaves
// "OnConnect in Connected" in Calls; clear the list before comparing what follows.
bool ConnectAndWait(NetRig& rig, RecordingController& controller) {
    controller.Connect(rig.server.Address(), kApplication);
    return rig.Until([&] { return StateOf(controller) == "Connected"; });
}

// Connects to a server whose key is not the one trusted, with an encrypted request waiting.
void ExpectTheServerKeyRefused(NetRig& rig) {
    RecordingController controller(rig.world);
    controller.Connect(rig.server.Address(), kApplication);
    // Asked for with encryption before any key is agreed, so the request has to wait; the request
    // count at the end tells whether it was sent regardless.
    controller.SendOperation(13, SubCodeOnly(89), true);
    // A failed ASSERT leaves only this helper, which is why it returns void; the calling test
    // would run on.
    ASSERT_TRUE(rig.Until([&] { return StateOf(controller) == "Disconnected"; }));

    // 1049 itself changes nothing; the peer's disconnect that follows ends the connection.
    EXPECT_EQ(controller.Calls, (std::vector<std::string>{"OnStatusChanged 1049 in Connecting",
                                                          "OnDisconnect 1025 in Disconnected"}));
    EXPECT_EQ(rig.server.RequestCount(), 0u) << "an encrypted request left without encryption";
}

}  // namespace

// Hands the codes straight to OnStatusChanged without any server traffic, so each is judged alone.
TEST(NetManager, MapsEveryStatusCodeToAStateAndACall) {
    struct Case {
        int code;
        const char* state;
        const char* call;  // "" for none
    };
    // Besides 1048, which connects, the rows form two groups: codes that end in Disconnected and
    // reach OnDisconnect with their number, and codes that leave the state as it was and are
    // passed on. 1024 does neither: it keeps Connecting and the controller hears nothing.
    const Case cases[] = {
        {1024, "Connecting", ""},
        {1023, "Disconnected", "OnDisconnect 1023 in Disconnected"},
        {1025, "Disconnected", "OnDisconnect 1025 in Disconnected"},
        {1026, "Disconnected", "OnDisconnect 1026 in Disconnected"},
        {1040, "Disconnected", "OnDisconnect 1040 in Disconnected"},
        {1041, "Disconnected", "OnDisconnect 1041 in Disconnected"},
        {1042, "Disconnected", "OnDisconnect 1042 in Disconnected"},
        {1043, "Disconnected", "OnDisconnect 1043 in Disconnected"},
        // The state changes before the controller hears, so OnConnect may send at once.
        {1048, "Connected", "OnConnect in Connected"},
        {1049, "Connecting", "OnStatusChanged 1049 in Connecting"},
        {1022, "Connecting", "OnStatusChanged 1022 in Connecting"},
        {1027, "Connecting", "OnStatusChanged 1027 in Connecting"},
        {1030, "Connecting", "OnStatusChanged 1030 in Connecting"},
        {1039, "Connecting", "OnStatusChanged 1039 in Connecting"},
    };
    NetRig rig;
    RecordingController controller(rig.world);
    Zentrik::NetManager& manager = *controller.GetNetManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The previous row may have left Connected or Disconnected behind, so each starts from a
        // new Connecting. Calls is cleared after SetState, which leaves only what the status code
        // itself causes.
        manager.SetState(std::make_shared<Zentrik::Connecting>(manager.GetPeer()));
        controller.Calls.clear();
        manager.OnStatusChanged(static_cast<StatusCode>(c.code));
        EXPECT_EQ(manager.State()->Name(), c.state);
        std::vector<std::string> expected;
        // A row without a call keeps the expected list empty, so a stray callback for 1024 fails
        // too.
        if (*c.call) expected.push_back(c.call);
        EXPECT_EQ(controller.Calls, expected);
    }
    // Unlisted codes write one warning each, with the code's name.
    EXPECT_EQ(rig.LogCount("warning: OnStatusChanged, StatusCode = EncryptionFailedToEstablish"), 1);
}

TEST(NetManager, ConnectsThroughEncryptionAndDeliversRepliesAndEvents) {
    NetRig rig;
    ParameterDictionary reply;
    reply.Set(0, std::uint8_t{89});
    reply.Set(67, std::string("ok"));
    // Registered before the client connects, so the answer is in place whenever the request
    // arrives.
    rig.server.OnSubCode(89, ScriptedGameServer::Reply(reply));
    RecordingController controller(rig.world);
    std::vector<std::string> notified;
    // These hooks are watched beside the overrides in RecordingController, so both ways of hearing
    // about traffic are covered.
    controller.Connected = [&] { notified.push_back("Connected"); };
    controller.ResponseReceived = [&](const Zentrik::NetEventArgs& a) {
        // The three members share one argument type; exactly the one that belongs to the
        // notification may be set.
        EXPECT_TRUE(a.Response && !a.EventData && !a.StatusCode);
        notified.push_back("Response");
    };
    controller.EventReceived = [&](const Zentrik::NetEventArgs& a) {
        EXPECT_TRUE(a.EventData && !a.Response && !a.StatusCode);
        notified.push_back("Event");
    };

    controller.Connect(rig.server.Address(), kApplication);
    // No frame has run yet: Connect itself moves to Connecting and returns before the handshake.
    EXPECT_EQ(StateOf(controller), "Connecting");
    // Sent before encryption is up: handed to the peer, which holds it until the handshake is done.
    controller.SendOperation(13, SubCodeOnly(89), true);
    ASSERT_TRUE(rig.Until([&] { return !controller.Responses.empty(); }));

    EXPECT_EQ(controller.Calls, (std::vector<std::string>{"OnConnect in Connected", "OnResponse 13 in Connected"}));
    // Compares the whole dictionary, so the sub-code under key 0 must reach the controller along
    // with the text under 67.
    EXPECT_EQ(controller.Responses[0].Parameters, reply);
    auto requests = rig.server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Encrypted);
    EXPECT_EQ(rig.server.ApplicationNames(), std::vector<std::string>{kApplication});

    EventData event{30, SubCodeOnly(1)};
    rig.server.PushEvent(event);
    ASSERT_TRUE(rig.Until([&] { return !controller.Events.empty(); }));
    EXPECT_EQ(controller.Events[0].Code, 30);
    EXPECT_EQ(controller.Events[0].Parameters, event.Parameters);
    // One entry per hook, in order: the connection is announced before the reply to the request
    // that had been waiting for it.
    EXPECT_EQ(notified, (std::vector<std::string>{"Connected", "Response", "Event"}));
}

TEST(NetManager, ConnectAgainClosesTheOldConnectionFirst) {
    NetRig rig;
    RecordingController controller(rig.world);
    ASSERT_TRUE(ConnectAndWait(rig, controller));

    // Once connected: the old connection ends without a word, the new one connects.
    controller.Calls.clear();
    controller.Connect(rig.server.Address(), kApplication);
    EXPECT_EQ(StateOf(controller), "Connecting");
    ASSERT_TRUE(rig.Until([&] { return StateOf(controller) == "Connected"; }));
    EXPECT_EQ(controller.Calls, std::vector<std::string>{"OnConnect in Connected"});
    // Counts the replaced connection as well, so 2 proves that a second one was really opened and
    // the first not reused.
    EXPECT_EQ(rig.server.ConnectionCount(), 2);

    // While still connecting: the replaced attempt never reports OnConnect.
    controller.Calls.clear();
    controller.Connect(rig.server.Address(), kApplication);
    // No frame runs between the two calls, so the first attempt is still in Connecting when it is
    // replaced.
    controller.Connect(rig.server.Address(), kApplication);
    ASSERT_TRUE(rig.Until([&] { return StateOf(controller) == "Connected"; }));
    // The state is already Connected here; the extra frames give the replaced attempt time to
    // report late, which would add a second OnConnect.
    rig.For(150ms);
    EXPECT_EQ(controller.Calls, std::vector<std::string>{"OnConnect in Connected"});
}

TEST(NetManager, ServerEndingTheConnectionDisconnects) {
    struct Case {
        const char* name;
        std::function<void(ScriptedGameServer&)> act;
        int code;
    };
    // A dropped socket gives the same 1041 as an orderly close by the server, so a controller
    // cannot tell the two apart by code.
    const Case cases[] = {
        {"closed by the server", [](ScriptedGameServer& s) { s.DisconnectClient(engine::realtime::DisconnectReason::ServerClosed); }, 1041},
        {"server full", [](ScriptedGameServer& s) { s.DisconnectClient(engine::realtime::DisconnectReason::ServerUserLimit); }, 1042},
        {"server logic", [](ScriptedGameServer& s) { s.DisconnectClient(engine::realtime::DisconnectReason::ServerLogic); }, 1043},
        {"dropped socket", [](ScriptedGameServer& s) { s.DropConnection(); }, 1041},
        {"malformed frame", [](ScriptedGameServer& s) { s.SendMalformedFrame(); }, 1026},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each row keeps one row's ended connection away from the next.
        NetRig rig;
        RecordingController controller(rig.world);
        ASSERT_TRUE(ConnectAndWait(rig, controller));
        controller.Calls.clear();
        c.act(rig.server);
        ASSERT_TRUE(rig.Until([&] { return StateOf(controller) == "Disconnected"; }));
        // The list must hold this one line, so a loss reported twice fails: "server full" gives
        // just "OnDisconnect 1042 in Disconnected".
        EXPECT_EQ(controller.Calls, std::vector<std::string>{fmt::format("OnDisconnect {} in Disconnected", c.code)});
    }
}

TEST(NetManager, WrongServerKeyOnlyWarnsUntilThePeerDisconnects) {
    test_support::ScriptedGameServer::Options options = nettest::Hosting();
    // NetRig still pins the key that PublicKeyHex returns; an Impostor handshake fails against it.
    options.Handshake = test_support::HandshakeBehaviour::Impostor;
    NetRig rig(options);
    ExpectTheServerKeyRefused(rig);
}

TEST(NetManager, WithoutAServerKeyConnectsOnlyWhenTrustOnFirstUseIsAllowed) {
    // The four blocks share this folder and build on each other: the second writes the key file,
    // the third depends on it, the fourth overwrites it. It is declared first so that it outlives
    // every rig.
    TempFolder data;
    // Settings of a World with no key pinned, trusting on first use or not.
    auto unpinned = [&](NetRig& rig, bool trustFirstKey) {
        auto& settings = rig.world.GetSettings();
        // Takes the place of the key the rig's constructor pinned, so this has to run before the
        // controller connects.
        settings.Set(std::string(setting::GameServerPublicKey), "");
        settings.Set(std::string(engine::setting::DataFolder), data.Path().string());
        if (trustFirstKey) settings.Set(std::string(setting::GameServerTrustFirstKey), "true");
    };
    // No frame is pumped between Connect and the comparison, so this is true only if Connect
    // itself refuses and reports.
    auto refusedAtOnce = [](NetRig& rig) {
        RecordingController controller(rig.world);
        controller.Connect(rig.server.Address(), kApplication);
        return controller.Calls == std::vector<std::string>{"OnDisconnect 1023 in Disconnected"};
    };
    {
        NetRig rig;
        unpinned(rig, false);
        EXPECT_TRUE(refusedAtOnce(rig));
        EXPECT_EQ(rig.LogCount("set GameServerPublicKey to the game server's public key"), 1);
        // Gives a connection attempt time to reach the server, so that the empty list below means
        // none was made.
        rig.For(50ms);
        EXPECT_TRUE(rig.server.ApplicationNames().empty());
    }
    const std::string keptPath = std::string(Zentrik::NetManager::TrustedKeyFileName);
    {
        NetRig rig;
        unpinned(rig, true);
        RecordingController controller(rig.world);
        ASSERT_TRUE(ConnectAndWait(rig, controller));
        EXPECT_EQ(data.Read(keptPath), rig.server.PublicKeyHex() + "\n");
    }
    {
        // A later run keeps to that key: a server presenting another is refused.
        NetRig rig;
        // This rig has its own server, whose key is not the one the block above stored. Trusting a
        // first key applies only while none is kept, so the setting does not help here.
        unpinned(rig, true);
        ExpectTheServerKeyRefused(rig);
    }
    {
        // A damaged file trusts nothing anew.
        data.Write(keptPath, "garbage\n");
        NetRig rig;
        unpinned(rig, true);
        // Unlike the wrong key above, which is found out during the handshake, an unreadable file
        // is refused inside Connect, before any contact.
        EXPECT_TRUE(refusedAtOnce(rig));
        EXPECT_EQ(rig.LogCount("delete it to trust"), 1);
        // The file must stay as it was: replacing it would trust a new key without the user having
        // deleted the old one.
        EXPECT_EQ(data.Read(keptPath), "garbage\n");
    }
}

TEST(NetManager, TimeOutSettingsOutOfRangeFallBackToTheDefaults) {
    // 1e16 ms would overflow the clock's nanoseconds and end every connection at once.
    for (const char* value : {"10000000000000000", "0", "-5", "12ms", "86400001"}) {
        // The values are too large, zero, negative, a number with text after it, and one above the
        // upper limit of 86400000.
        SCOPED_TRACE(value);
        NetRig rig;
        rig.world.GetSettings().Set(std::string(setting::GameServerConnectTimeoutMs), value);
        rig.world.GetSettings().Set(std::string(setting::GameServerSilenceTimeoutMs), value);
        RecordingController controller(rig.world);
        // One warning for each of the two settings. They are counted before Connect, so the
        // settings must be in place before the controller is constructed.
        EXPECT_EQ(rig.LogCount("is not a number of milliseconds from 1 to 86400000"), 2);
        ASSERT_TRUE(ConnectAndWait(rig, controller));
        rig.For(100ms);
        EXPECT_EQ(StateOf(controller), "Connected");
    }
}

TEST(NetManager, RefusedAddressEndsDisconnected) {
    NetRig rig;
    RecordingController controller(rig.world);
    controller.Connect("no port here", kApplication);
    // Checked without a frame: an address that cannot be used is refused within Connect, and the
    // state does not stay in Connecting.
    EXPECT_EQ(StateOf(controller), "Disconnected");
    EXPECT_EQ(controller.Calls, std::vector<std::string>{"OnDisconnect 1023 in Disconnected"});
    controller.Calls.clear();
    controller.Connect("", kApplication);
    EXPECT_EQ(controller.Calls, std::vector<std::string>{"OnDisconnect 1023 in Disconnected"});
    EXPECT_EQ(rig.LogCount("no game-server address"), 1);
}

TEST(NetManager, SecondControllerTakesTheComponentOver) {
    NetRig rig;
    RecordingController first(rig.world);
    ASSERT_TRUE(ConnectAndWait(rig, first));
    // Something the first connection has not yet delivered.
    rig.server.PushEvent(EventData{30, SubCodeOnly(1)});
    // Sync without a frame leaves the event sent by the server but undelivered in the client,
    // which is the moment the takeover has to handle.
    ASSERT_TRUE(rig.server.Sync());
    first.Calls.clear();

    RecordingController second(rig.world);
    EXPECT_EQ(second.GetNetManager(), first.GetNetManager());
    EXPECT_EQ(second.GetNetManager()->Controller(), &second);
    EXPECT_EQ(EntityCountNamed(rig.world, "NetManager"), 1);
    // The component is shared but the connection is not: taking over ends the first controller's
    // connection, and the second has to connect itself.
    EXPECT_EQ(StateOf(second), "Disconnected");

    ASSERT_TRUE(ConnectAndWait(rig, second));
    // Code 28 differs from the 30 still pending on the old connection, so a leaked event can be
    // recognised.
    rig.server.PushEvent(EventData{28, SubCodeOnly(2)});
    ASSERT_TRUE(rig.Until([&] { return !second.Events.empty(); }));
    rig.For(100ms);

    // The first controller is not even told that it lost the component; no OnDisconnect is
    // recorded.
    EXPECT_TRUE(first.Calls.empty());
    ASSERT_EQ(second.Events.size(), 1u) << "an event of the old connection reached the new controller";
    EXPECT_EQ(second.Events[0].Code, 28);
}

TEST(NetManager, LateDisconnectOfAnOldConnectionNeverReachesTheNewOne) {
    NetRig rig;
    RecordingController controller(rig.world);
    ASSERT_TRUE(ConnectAndWait(rig, controller));
    rig.server.DropConnection();
    ASSERT_TRUE(rig.server.Sync());  // the loss is on the socket, not yet delivered
    controller.Calls.clear();
    // The peer with the pending loss is replaced here. If its news still got through, it would add
    // an OnDisconnect and could end the new connection.
    controller.Connect(rig.server.Address(), kApplication);
    ASSERT_TRUE(rig.Until([&] { return StateOf(controller) == "Connected"; }));
    rig.For(100ms);
    EXPECT_EQ(controller.Calls, std::vector<std::string>{"OnConnect in Connected"});
}

TEST(NetManager, ApplicationQuitDisconnectsAndLaterSendsAreDropped) {
    NetRig rig;
    RecordingController controller(rig.world);
    ASSERT_TRUE(ConnectAndWait(rig, controller));
    controller.Calls.clear();
    rig.world.RequestQuit();
    rig.Frame();
    EXPECT_EQ(StateOf(controller), "Disconnected");

    controller.SendOperation(13, SubCodeOnly(89), true);
    rig.For(150ms);
    // This test sends nothing else, so the dropped operation is the only request that could have
    // been counted.
    EXPECT_EQ(rig.server.RequestCount(), 0u);
    // Also shows that quitting disconnects without calling OnDisconnect.
    EXPECT_TRUE(controller.Calls.empty());
}

TEST(NetManager, DestroyedControllerUnbindsAndCloses) {
    NetRig rig;
    auto controller = std::make_unique<RecordingController>(rig.world);
    ASSERT_TRUE(ConnectAndWait(rig, *controller));
    // Remains valid after the reset: the component sits on an entity of the World, and the
    // controller does not own it.
    Zentrik::NetManager* manager = controller->GetNetManager();
    rig.server.PushEvent(EventData{30, SubCodeOnly(1)});
    controller.reset();
    EXPECT_EQ(manager->Controller(), nullptr);
    EXPECT_EQ(manager->State()->Name(), "Disconnected");
    rig.For(100ms);  // nothing left to call; must not touch the gone controller
}

TEST(NetManager, SurvivesSceneLoads) {
    NetRig rig;
    rig.world.GetScenes().RegisterScene("Login", [](engine::World& w) { w.CreateEntity("Canvas"); });
    rig.world.GetScenes().RegisterScene("menu", [](engine::World& w) { w.CreateEntity("Canvas"); });
    RecordingController controller(rig.world);
    Zentrik::NetManager* manager = controller.GetNetManager();
    rig.world.GetScenes().LoadScene("Login");
    rig.Frame();
    rig.world.GetScenes().LoadScene("menu");
    rig.Frame();
    EXPECT_EQ(controller.GetNetManager(), manager);
    // Both scenes create only a Canvas, so finding the same entity by name shows that it was
    // carried across and not made anew.
    EXPECT_EQ(rig.world.Find("NetManager"), &manager->GetEntity());
}

TEST(NetController, DebugTextGoesToTheLog) {
    NetRig rig;
    RecordingController controller(rig.world);
    controller.GetNetManager()->DebugReturn(engine::realtime::DebugLevel::Warning, "queue is long");
    // The peer's level appears only in the text; even a Warning is logged as info.
    EXPECT_EQ(rig.LogCount("info: DebugReturn, Level = WARNING, Message = queue is long"), 1);
}
