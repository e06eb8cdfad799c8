// The room layer on the project's room server (server/): each test starts the server on a free
// port of 127.0.0.1 and stops it; the participants are Worlds of this process or child processes.

#include "RoomTestSupport.h"

#include "platform/realtime/RoomServerBackend.h"
#include "platform/realtime/WebSocketLink.h"
#include "support/ClosedPort.h"
#include "support/RoomServerProcess.h"
#include "support/TcpProxy.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace roomtest;
using engine::realtime::RoomOptions;
using engine::realtime::RoomProperties;
using test_support::ChildProcess;
using test_support::RoomServerProcess;
using testing::ElementsAre;

namespace {

const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// A room server for the test, or the test fails saying why not.
#define START_ROOM_SERVER(name, ...)        \
    RoomServerProcess name{__VA_ARGS__};    \
    ASSERT_TRUE(name.Started()) << name.Error()

// This test program again, as one participant (the disabled test below) on the server at url.
std::unique_ptr<ChildProcess> Participant(const std::string& url, int map, int max) {
    return std::make_unique<ChildProcess>(
        "/proc/self/exe", std::vector<std::string>{"--gtest_filter=RoomServerChild.DISABLED_Participant", "--gtest_also_run_disabled_tests"},
        std::vector<std::pair<std::string, std::string>>{
            {"ROOM_CHILD_URL", url}, {"ROOM_CHILD_MAP", std::to_string(map)}, {"ROOM_CHILD_MAX", std::to_string(max)}});
}

}  // namespace

// One participant in its own process: joins a random room on its map with its maximum, or makes
// one, then prints "in ROOM as ACTOR" and "players N master M" at each change, for 60 s at most.
TEST(RoomServerChild, DISABLED_Participant) {
    const char* url = std::getenv("ROOM_CHILD_URL");
    if (url == nullptr) GTEST_SKIP() << "run by the room server tests";
    int map = std::atoi(std::getenv("ROOM_CHILD_MAP"));
    int max = std::atoi(std::getenv("ROOM_CHILD_MAX"));
    Room h(1, url);
    ASSERT_TRUE(h.Connect(0));
    RoomClient& c = h.Client(0);
    ASSERT_TRUE(c.JoinRandomRoom({{"map", map}}, max));
    ASSERT_TRUE(h.StepUntil([&] { return c.InRoom() || !h.J(0).Matching("OnRandomJoinFailed").empty(); }));
    if (!c.InRoom()) {
        ASSERT_TRUE(c.CreateRoom(std::nullopt, Options(max, {{"map", map}}, {"map"})));
        ASSERT_TRUE(h.StepUntil([&] { return c.InRoom(); }));
    }
    std::printf("in %s as %d\n", c.RoomName().c_str(), c.LocalActor());
    std::fflush(stdout);
    std::string last;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end && c.InRoom()) {
        h.StepAll();
        std::string now = fmt::format("players {} master {}", c.PlayerCount(), c.MasterActor());
        if (now != last) {
            std::printf("%s\n", now.c_str());
            std::fflush(stdout);
            last = now;
        }
    }
}

TEST(RoomServer, ProcessesMeetInOneRoomByTheirLobbyValuesAndMaximum) {
    START_ROOM_SERVER(server);
    const auto limit = std::chrono::seconds(20);
    // Two of map 1 with two places, three of map 2 with three: the first of each makes the room.
    auto a1 = Participant(server.Url(), 1, 2);
    ASSERT_TRUE(a1->WaitForLine("as 1", limit));
    auto b1 = Participant(server.Url(), 2, 3);
    ASSERT_TRUE(b1->WaitForLine("as 1", limit));
    auto a2 = Participant(server.Url(), 1, 2);
    auto b2 = Participant(server.Url(), 2, 3);
    auto b3 = Participant(server.Url(), 2, 3);
    ASSERT_TRUE(a1->WaitForLine("players 2 master 1", limit));
    ASSERT_TRUE(a2->WaitForLine("as 2", limit));
    ASSERT_TRUE(b1->WaitForLine("players 3 master 1", limit));
    for (auto* p : {b2.get(), b3.get()}) ASSERT_TRUE(p->WaitForLine("players 3 master 1", limit));
    auto roomOf = [](ChildProcess& p) {
        for (auto& line : p.Lines()) {
            if (line.rfind("in ", 0) == 0) return line.substr(3, line.find(" as ") - 3);
        }
        return std::string();
    };
    EXPECT_EQ(roomOf(*a1), roomOf(*a2));
    EXPECT_EQ(roomOf(*b1), roomOf(*b2));
    EXPECT_EQ(roomOf(*b1), roomOf(*b3));
    EXPECT_NE(roomOf(*a1), roomOf(*b1));

    // The master killed mid-room: the others see it leave and the lowest actor left take over.
    b1->Kill();
    EXPECT_TRUE(b2->WaitForLine("players 2 master 2", limit));
    EXPECT_TRUE(b3->WaitForLine("players 2 master 2", limit));
}

TEST(RoomServer, ALateJoinerGetsTheBufferedCallsAndObjectsInOrderBeforeLiveOnes) {
    START_ROOM_SERVER(server);
    Room h(3, server.Url());
    ASSERT_TRUE(h.ConnectAll());
    ASSERT_TRUE(h.CreateAndJoinAll("Late room", Options(4, {{"map", 5}})));
    std::int32_t a = h.Client(0).InstantiateRoomObject("Units/probe", glm::vec3(0), kNoRotation, 0, {std::string("A")});
    std::int32_t b = h.Client(1).Instantiate("Units/probe", glm::vec3(0), kNoRotation, 0, {std::string("B")});
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    // Calls from different connections take the order the server gives them: each waits for the
    // one before, so that the order is the one written here.
    auto seen = [&](const std::string& line) {
        return h.StepUntil([&] { return !h.J(0).Matching(line).empty(); });
    };
    ASSERT_TRUE(h.Board(0)->Rpc("Note", RpcTarget::AllBuffered, {std::string("1")}));
    ASSERT_TRUE(seen("Note(1)"));
    ASSERT_TRUE(h.Board(1)->Rpc("Note", RpcTarget::AllBuffered, {std::string("2")}));
    ASSERT_TRUE(seen("Note(2)"));
    ASSERT_TRUE(h.Board(2)->Rpc("Count", RpcTarget::AllBuffered, {std::int32_t{3}}));
    ASSERT_TRUE(h.Board(0)->Rpc("Note", RpcTarget::All, {std::string("not kept")}));
    ASSERT_TRUE(seen("Count(3)"));
    ASSERT_TRUE(h.Client(0).Rpc(a, "Note", RpcTarget::AllBuffered, {std::string("a")}));
    ASSERT_TRUE(h.Client(1).Rpc(b, "Note", RpcTarget::AllBuffered, {std::string("b")}));
    ASSERT_TRUE(seen("Note(a)") && seen("Note(b)"));
    // A destroyed object's calls go with it; a leaver's stay.
    ASSERT_TRUE(h.Client(1).Destroy(b));
    ASSERT_TRUE(h.Client(2).LeaveRoom());
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).FindView(b) == nullptr && h.Client(0).PlayerCount() == 2; }));

    int late = h.Add();
    ASSERT_TRUE(h.Connect(late));
    h.J(late).Lines.clear();
    ASSERT_TRUE(h.Client(late).JoinRoom("Late room"));
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).PlayerCount() == 3; }));
    ASSERT_TRUE(h.Board(0)->Rpc("Note", RpcTarget::All, {std::string("live")}));
    ASSERT_TRUE(h.StepUntil([&] { return !h.J(late).Matching("Note(live)").empty(); }));
    RoomClient& c = h.Client(late);
    EXPECT_EQ(*engine::realtime::FindProperty<std::int32_t>(c.RoomCustomProperties(), "map"), 5);
    EXPECT_EQ(c.MasterActor(), 1);
    EXPECT_THAT(h.J(late).Lines,
                ElementsAre("OnJoinedRoom@4", fmt::format("Awake view {} data A;", a), "Instantiated@1 on probe(Clone)",
                            "Note(1)@1 on Board", "Note(2)@2 on Board", "Count(3)@3 on Board", "Note(a)@1 on probe(Clone)",
                            "Note(live)@1 on Board"));
    EXPECT_EQ(c.FindView(b), nullptr);
}

TEST(RoomServer, MatchmakingRefusesWhatTheListingForbids) {
    START_ROOM_SERVER(server);
    Room h(3, server.Url());
    ASSERT_TRUE(h.ConnectAll());
    const std::vector<std::string> lobby{"map", "mode"};
    RoomClient& a = h.Client(0);
    RoomClient& f = h.Client(1);
    RoomClient& seeker = h.Client(2);
    ASSERT_TRUE(a.CreateRoom("A", Options(2, {{"map", 1}, {"mode", 1}, {"secret", 1}}, lobby)));
    RoomOptions hidden = Options(2, {{"map", 1}, {"mode", 1}}, lobby);
    hidden.IsVisible = false;
    ASSERT_TRUE(f.CreateRoom("Friendly", hidden));
    ASSERT_TRUE(h.StepUntil([&] { return a.InRoom() && f.InRoom(); }));

    for (const RandomJoinAttempt& attempt : RandomJoinAttempts()) {
        SCOPED_TRACE(attempt.why);
        h.J(2).Lines.clear();
        ASSERT_TRUE(seeker.JoinRandomRoom(attempt.expected, attempt.max));
        ASSERT_TRUE(h.StepUntil([&] { return seeker.InRoom() || !h.J(2).Matching("OnRandomJoinFailed").empty(); }));
        EXPECT_EQ(seeker.RoomName(), attempt.room);
    }
    EXPECT_EQ(seeker.RoomCustomProperties().at("secret"), RoomValue(std::int32_t{1}));

    // Full, closed, missing and taken rooms; a hidden one is joined by its name.
    struct Refusal {
        const char* why;
        std::function<bool()> request;
        const char* failure;
    };
    ASSERT_TRUE(h.StepUntil([&] { return a.PlayerCount() == 2; }));
    f.SetOpen(false);
    ASSERT_TRUE(h.StepUntil([&] { return !f.IsOpen(); }));
    ASSERT_TRUE(seeker.LeaveRoom());
    ASSERT_TRUE(h.StepUntil([&] { return seeker.IsConnectedAndReady(); }));
    ASSERT_TRUE(h.StepUntil([&] { return a.PlayerCount() == 1; }));
    a.SetOpen(false);
    ASSERT_TRUE(h.StepUntil([&] { return !a.IsOpen(); }));
    for (const Refusal& refusal :
         {Refusal{"a closed room by name", [&] { return seeker.JoinRoom("A"); }, "OnJoinRoomFailed"},
          Refusal{"a closed room at random", [&] { return seeker.JoinRandomRoom({{"map", 1}}, 2); }, "OnRandomJoinFailed"},
          Refusal{"no such room", [&] { return seeker.JoinRoom("Nowhere"); }, "OnJoinRoomFailed"},
          Refusal{"a name taken", [&] { return seeker.CreateRoom("A", Options(2)); }, "OnCreateRoomFailed"}}) {
        SCOPED_TRACE(refusal.why);
        h.J(2).Lines.clear();
        ASSERT_TRUE(refusal.request());
        ASSERT_TRUE(h.StepUntil([&] { return seeker.InRoom() || !h.J(2).Matching(refusal.failure).empty(); }));
        EXPECT_FALSE(seeker.InRoom());
        ASSERT_TRUE(h.StepUntil([&] { return seeker.IsConnectedAndReady(); }));
    }
    a.SetOpen(true);
    ASSERT_TRUE(h.StepUntil([&] { return a.IsOpen(); }));
    ASSERT_TRUE(seeker.JoinOrCreateRoom("A", Options(2)));
    ASSERT_TRUE(h.StepUntil([&] { return seeker.InRoom(); }));
    EXPECT_EQ(seeker.RoomName(), "A");
    EXPECT_EQ(a.PlayerCount(), 2);
}

TEST(RoomServer, NoServerAndALostServerEndInDisconnected) {
    test_support::ClosedPort closed;
    Room nobody(1, "http://" + closed.Address());
    ASSERT_TRUE(nobody.Client(0).ConnectToMaster());
    ASSERT_TRUE(nobody.StepUntil([&] { return !nobody.J(0).Matching("OnDisconnected").empty(); }));
    EXPECT_FALSE(nobody.Client(0).IsConnectedAndReady());

    START_ROOM_SERVER(server);
    Room h(2, server.Url());
    ASSERT_TRUE(h.ConnectAll());
    ASSERT_TRUE(h.CreateAndJoinAll("Lost", Options(2)));
    server.Stop();
    ASSERT_TRUE(h.StepUntil([&] { return h.J(0).Matching("OnDisconnected").size() == 1 && h.J(1).Matching("OnDisconnected").size() == 1; }));
    EXPECT_FALSE(h.Client(0).InRoom());
}

namespace {

// A raw connection to the room server, holding a seat in a room by name: what a hostile client
// can send.
struct RawSeat {
    std::mutex mutex;
    std::vector<std::string> received;
    std::atomic<int> closeCode{-1};
    std::atomic<bool> opened{false};
    engine::realtime::WebSocketLink link{{[this] { opened = true; },
                                          [this](std::string bytes) {
                                              std::lock_guard lock(mutex);
                                              received.push_back(std::move(bytes));
                                          },
                                          [this](std::string, int code) { closeCode = code; }},
                                         1 << 20};

    // answer: whether it answers the join, after which the server seats it and sends it the room.
    bool Take(int port, const std::string& room, bool answer = true) {
        httplib::Client http("127.0.0.1", port);
        std::string id = "r";
        for (unsigned char ch : room) id += fmt::format("{:02x}", ch);
        auto reply = http.Post("/matchmake/joinById/" + id, R"({"join":""})", "application/json");
        if (!reply) return false;
        auto seat = nlohmann::json::parse(reply->body, nullptr, false);
        if (!seat.contains("sessionId")) return false;
        std::string url = fmt::format("ws://127.0.0.1:{}/{}/{}?sessionId={}", port, seat["room"]["processId"].get<std::string>(),
                                      seat["room"]["roomId"].get<std::string>(), seat["sessionId"].get<std::string>());
        link.Post([this, url] { link.Open(url); });
        for (int i = 0; i < 500 && !opened; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (answer) link.Post([this] { link.Send(std::string(1, '\x0a')); });
        return opened.load();
    }
    void Send(std::string bytes) {
        link.Post([this, bytes] { link.Send(bytes); });
    }
    bool WaitClosed(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        for (auto end = std::chrono::steady_clock::now() + limit; closeCode < 0 && std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return closeCode >= 0;
    }
};

// A send of `size` bytes that the room keeps for late joiners.
std::string KeptSend(std::size_t size) {
    std::string frame("\x0d\x01\x92\xc3\xc6", 5);
    for (int shift : {24, 16, 8, 0}) frame.push_back(static_cast<char>((size >> shift) & 0xff));
    return frame + std::string(size, 'k');
}

}  // namespace

TEST(RoomServer, AMalformedOrOversizedMessageClosesOnlyItsConnection) {
    START_ROOM_SERVER(server, {{"MAX_MESSAGE_BYTES", "2048"}});
    Room h(2, server.Url());
    ASSERT_TRUE(h.ConnectAll());
    ASSERT_TRUE(h.CreateAndJoinAll("Guarded", Options(0)));

    struct Bad {
        const char* why;
        std::string bytes;
        int code;
    };
    const std::string oversized = std::string("\x0d\x01\x92\xc2\xc5\x10\x00", 7) + std::string(4096, 'x');
    for (const Bad& bad : {Bad{"not the room's framing", std::string("\x63\x01\x02", 3), 4400},
                           Bad{"a room message of no known type", std::string("\x0d\x09\x90", 3), 4400},
                           Bad{"a send that is not [keep, bytes]", std::string("\x0d\x01\x92\xc3\x05", 5), 4400},
                           Bad{"a send whose bytes run past the message", std::string("\x0d\x01\x92\xc2\xc4\x05" "ab", 7), 4400},
                           Bad{"msgpack cut short", std::string("\x0d\x01\xdd\xff\xff\xff\xff", 7), 4400},
                           Bad{"over the size cap", oversized, 1009}}) {
        SCOPED_TRACE(bad.why);
        RawSeat raw;
        ASSERT_TRUE(raw.Take(server.Port(), "Guarded"));
        ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).PlayerCount() == 3; }));
        raw.Send(bad.bytes);
        for (int i = 0; i < 500 && raw.closeCode < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(raw.closeCode.load(), bad.code);
        ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).PlayerCount() == 2 && h.Client(1).PlayerCount() == 2; }));
    }
    // The others stay and still talk.
    ASSERT_TRUE(h.Board(1)->Rpc("Note", RpcTarget::All, {std::string("still here")}));
    ASSERT_TRUE(h.StepUntil([&] { return !h.J(0).Matching("Note(still here)@2").empty(); }));
    EXPECT_TRUE(h.J(0).Matching("OnDisconnected").empty());
}

namespace {

// A Redis of the test's own, on a unix socket in a folder of its own.
struct LocalRedis {
    TempFolder folder;
    std::string socket = (folder.Path() / "redis.sock").string();
    ChildProcess process{"redis-server", {"--port", "0", "--unixsocket", socket, "--save", "", "--appendonly", "no"}, {}};
    bool Ready() { return process.WaitForLine("ready to accept connections", std::chrono::seconds(10)); }
};

}  // namespace

TEST(RoomServer, ClientsOfTwoServerProcessesBehindOneRedisMeetInOneRoom) {
    LocalRedis redis;
    ASSERT_TRUE(redis.Ready());
    const std::string& socket = redis.socket;
    START_ROOM_SERVER(first, {{"REDIS_URL", socket}});
    START_ROOM_SERVER(second, {{"REDIS_URL", socket}});

    Room h(1, first.Url());
    Room other(0, second.Url());
    int b = other.Add();
    int c = other.Add();
    ASSERT_TRUE(h.Connect(0));
    ASSERT_TRUE(other.Connect(b));
    ASSERT_TRUE(other.Connect(c));
    ASSERT_TRUE(h.Client(0).CreateRoom("Shared", Options(3, {{"map", 4}}, {"map"})));
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).InRoom(); }));
    // One by name, one at random, both through the other process.
    ASSERT_TRUE(other.Client(b).JoinRoom("Shared"));
    ASSERT_TRUE(other.StepUntil([&] { return other.Client(b).InRoom(); }));
    ASSERT_TRUE(other.Client(c).JoinRandomRoom({{"map", 4}}, 3));
    ASSERT_TRUE(other.StepUntil([&] { return other.Client(c).InRoom(); }));
    EXPECT_EQ(other.Client(c).RoomName(), "Shared");
    // A name is taken in every process.
    int d = other.Add();
    ASSERT_TRUE(other.Connect(d));
    ASSERT_TRUE(other.Client(d).CreateRoom("Shared", Options(3)));
    ASSERT_TRUE(other.StepUntil([&] { return !other.J(d).Matching("OnCreateRoomFailed").empty(); }));

    ASSERT_TRUE(other.Board(c)->Rpc("Note", RpcTarget::All, {std::string("across")}));
    ASSERT_TRUE(h.StepUntil([&] { return !h.J(0).Matching("Note(across)@3").empty(); }));
    EXPECT_EQ(h.Client(0).PlayerCount(), 3);
    EXPECT_EQ(other.Client(b).MasterActor(), 1);
}

TEST(RoomServer, SendsOfEverySizeReachEveryoneByteForByteAndKeptOnesReachALateJoiner) {
    using engine::realtime::ConnectToRoomServer;
    using engine::realtime::RoomBackend;
    using engine::realtime::RoomBytes;
    using engine::realtime::RoomEntry;
    using engine::realtime::RoomEvent;
    START_ROOM_SERVER(server);
    // Polls until `done` holds for one of the backend's events, for 10 s at most.
    auto pollUntil = [](RoomBackend& c, auto&& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            for (RoomEvent& e : c.Poll()) {
                if (done(e)) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    auto is = [](RoomEvent::Kind kind) { return [kind](const RoomEvent& e) { return e.EventKind == kind; }; };
    auto a = ConnectToRoomServer(server.Url());
    auto b = ConnectToRoomServer(server.Url());
    ASSERT_TRUE(pollUntil(*a, is(RoomEvent::Kind::ConnectedToMaster)));
    ASSERT_TRUE(pollUntil(*b, is(RoomEvent::Kind::ConnectedToMaster)));
    engine::realtime::RoomCreation creation;
    creation.Name = "Bytes";
    a->CreateRoom(creation, engine::realtime::EncodeJoinInfo({"a", {}}));
    ASSERT_TRUE(pollUntil(*a, is(RoomEvent::Kind::JoinedRoom)));
    b->JoinRoom("Bytes", engine::realtime::EncodeJoinInfo({"b", {}}));
    ASSERT_TRUE(pollUntil(*b, is(RoomEvent::Kind::JoinedRoom)));

    // Each length form of the payload and of the WebSocket frame around it (the server's frame of
    // 118 bytes is 125 long, of 119 is 126), kept and not; the last is the most a send may hold
    // (64 KiB with its framing), whose frame from the server is over 64 KiB.
    std::vector<RoomBytes> sent, kept;
    int n = 0;
    for (std::size_t size : {0u, 1u, 118u, 119u, 255u, 256u, 4000u, 65000u, 65529u}) {
        RoomBytes bytes(size);
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + size);
        const bool keep = n++ % 2 == 1;
        a->Send(bytes, keep);
        if (keep) kept.push_back(bytes);
        sent.push_back(std::move(bytes));
    }
    auto dataFrom1 = [](const RoomEvent& e) {
        return e.EventKind == RoomEvent::Kind::Entry && e.Live.EntryKind == RoomEntry::Kind::Data && e.Live.Actor == 1;
    };
    for (RoomBackend* receiver : {b.get(), a.get()}) {
        std::vector<RoomBytes> got;
        ASSERT_TRUE(pollUntil(*receiver, [&](const RoomEvent& e) {
            if (dataFrom1(e)) got.push_back(e.Live.Data);
            return got.size() == sent.size();
        }));
        EXPECT_EQ(got, sent);
    }

    auto c = ConnectToRoomServer(server.Url());
    ASSERT_TRUE(pollUntil(*c, is(RoomEvent::Kind::ConnectedToMaster)));
    c->JoinRoom("Bytes", engine::realtime::EncodeJoinInfo({"c", {}}));
    std::vector<RoomBytes> history;
    ASSERT_TRUE(pollUntil(*c, [&](const RoomEvent& e) {
        if (e.EventKind != RoomEvent::Kind::JoinedRoom) return false;
        for (const RoomEntry& entry : e.History) {
            if (entry.EntryKind == RoomEntry::Kind::Data && entry.Actor == 1) history.push_back(entry.Data);
        }
        return true;
    }));
    EXPECT_EQ(history, kept);
}

// Between a client and the server, a network that closes the room's connection, and one that keeps
// it open but carries nothing more: both end in that client's Disconnected, the other stays.
TEST(RoomServer, AClosedOrSilentConnectionEndsInDisconnected) {
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "closed");
        test_support::TcpProxy proxy;
        ASSERT_NE(proxy.Port(), 0);
        // The server's rooms tell joiners to come through the proxy.
        START_ROOM_SERVER(server, {{"PUBLIC_ADDRESS", fmt::format("127.0.0.1:{}", proxy.Port())}});
        proxy.SetTarget(server.Port());
        Room h(1, fmt::format("http://127.0.0.1:{}", proxy.Port()));
        ASSERT_TRUE(h.Connect(0));
        ASSERT_TRUE(h.Client(0).CreateRoom("Frail", Options(2)));
        ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).InRoom(); }));
        const int second = h.Add();
        const int from = proxy.Accepted();
        ASSERT_TRUE(h.Connect(second));
        ASSERT_TRUE(h.Join(second, "Frail"));
        ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).PlayerCount() == 2; }));
        const auto cut = std::chrono::steady_clock::now();
        if (silent) {
            proxy.SilenceFrom(from);
        } else {
            proxy.CloseFrom(from);
        }
        // The silence limit is 5 s, pinged every second; the server's own ping gives up a moment later.
        const auto deadline = cut + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline &&
               !(h.J(second).Matching("OnDisconnected").size() == 1 && h.Client(0).PlayerCount() == 1)) {
            h.StepAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(h.J(second).Matching("OnDisconnected").size(), 1u);
        EXPECT_EQ(h.Client(0).PlayerCount(), 1);
        EXPECT_TRUE(h.J(0).Matching("OnDisconnected").empty());
        if (silent) {
            EXPECT_GE(std::chrono::steady_clock::now() - cut, std::chrono::seconds(4)) << "a live connection was given up";
        }
    }
}

// Kept entries past the room's cap close their sender with 4413; the room goes on and a late
// joiner still gets its history. The default cap holds the process's memory to a bound.
TEST(RoomServer, ARoomKeepsNoMoreThanItsCapAndStaysJoinable) {
    struct Cap {
        const char* what;
        std::vector<std::pair<std::string, std::string>> env;
        std::size_t entryBytes;
        int entries;  // sent, more than the cap lets through
    };
    for (const Cap& cap : {Cap{"bytes", {{"MAX_KEPT_BYTES", "8192"}}, 1000, 20}, Cap{"entries", {{"MAX_KEPT_ENTRIES", "10"}}, 10, 20},
                           Cap{"the default, in 60 KB entries", {}, 60000, 400}}) {
        SCOPED_TRACE(cap.what);
        START_ROOM_SERVER(server, cap.env);
        Room h(1, server.Url());
        ASSERT_TRUE(h.Connect(0));
        ASSERT_TRUE(h.Client(0).CreateRoom("Keeper", Options(0)));
        ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).InRoom(); }));
        const long before = server.ResidentKiB();
        RawSeat raw;
        ASSERT_TRUE(raw.Take(server.Port(), "Keeper"));
        for (int i = 0; i < cap.entries && raw.closeCode < 0; ++i) {
            raw.Send(KeptSend(cap.entryBytes));
            // Within the server's rate limit.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(raw.WaitClosed(std::chrono::seconds(20)));
        EXPECT_EQ(raw.closeCode.load(), 4413);
        int late = h.Add();
        ASSERT_TRUE(h.Connect(late));
        ASSERT_TRUE(h.Join(late, "Keeper"));
        EXPECT_TRUE(h.StepUntil([&] { return h.Client(late).PlayerCount() == 2 && h.Client(0).PlayerCount() == 2; }));
        const long after = server.ResidentKiB();
        std::printf("kept cap (%s): server memory %ld KiB before, %ld KiB with the room full and a late joiner\n", cap.what,
                    before, after);
        // 16 MiB kept, one copy for the joiner's message: far from the 395 MB an unbounded room took.
        EXPECT_LT(after - before, 160L * 1024);
    }
}

// A client behind a network that stopped carrying anything lets entries pile up for it: past the
// cap it is dropped, the room goes on.
TEST(RoomServer, AConnectionThatDoesNotTakeWhatIsSentIsDroppedAndTheRoomGoesOn) {
    test_support::TcpProxy proxy;
    START_ROOM_SERVER(server, {{"MAX_UNSENT_BYTES", "1048576"}});
    proxy.SetTarget(server.Port());
    Room h(1, server.Url());
    ASSERT_TRUE(h.Connect(0));
    ASSERT_TRUE(h.Client(0).CreateRoom("Flood", Options(0)));
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).InRoom(); }));
    RawSeat raw;
    const int from = proxy.Accepted();
    ASSERT_TRUE(raw.Take(proxy.Port(), "Flood"));
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).PlayerCount() == 2; }));
    proxy.SilenceFrom(from);
    // Up to 24 MB of live messages, more than a socket's buffers hold.
    for (int i = 0; i < 400 && raw.closeCode < 0 && h.Client(0).PlayerCount() == 2; ++i) {
        ASSERT_TRUE(h.Board(0)->Rpc("Note", RpcTarget::All, {std::string(60000, 'f')}));
        h.StepAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(h.StepUntil([&] { return h.Client(0).PlayerCount() == 1; }));
    EXPECT_TRUE(h.J(0).Matching("OnDisconnected").empty());
    server.Stop();
    EXPECT_NE(server.Output().find("bytes wait for it"), std::string::npos) << server.Output();
}

namespace {

// A matchmaking request as any client may write it; the server's JSON answer.
nlohmann::json Matchmake(int port, const std::string& method, const std::string& target, const std::string& body) {
    httplib::Client http("127.0.0.1", port);
    auto reply = http.Post("/matchmake/" + method + "/" + target, body, "application/json");
    if (!reply) return nlohmann::json();
    return nlohmann::json::parse(reply->body, nullptr, false);
}

}  // namespace

// A seat whose socket never answers the join takes no part in the room (no one is told of it) and
// is freed within the limit, as is one whose socket never comes; a bad join option gets no seat.
TEST(RoomServer, ASeatNotConfirmedInTimeIsFreedAndNeverSeen) {
    START_ROOM_SERVER(server, {{"SEAT_CONFIRM_MS", "1000"}});
    Room h(1, server.Url());
    ASSERT_TRUE(h.Connect(0));
    ASSERT_TRUE(h.Client(0).CreateRoom("Pair", Options(2)));
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).InRoom(); }));

    RawSeat silent;
    const auto taken = std::chrono::steady_clock::now();
    ASSERT_TRUE(silent.Take(server.Port(), "Pair", /*answer=*/false));
    // While it holds the second seat the room is full.
    EXPECT_FALSE(Matchmake(server.Port(), "joinById", "r50616972", R"({"join":""})").contains("sessionId"));
    ASSERT_TRUE(silent.WaitClosed());
    EXPECT_EQ(silent.closeCode.load(), 4408);
    EXPECT_LT(std::chrono::steady_clock::now() - taken, std::chrono::seconds(3));
    h.StepAll();
    EXPECT_EQ(h.Client(0).PlayerCount(), 1);
    EXPECT_TRUE(h.J(0).Matching("OnPlayerEnteredRoom").empty());

    // A seat reserved and never connected is freed the same way.
    ASSERT_TRUE(Matchmake(server.Port(), "joinById", "r50616972", R"({"join":""})").contains("sessionId"));
    EXPECT_FALSE(Matchmake(server.Port(), "joinById", "r50616972", R"({"join":""})").contains("sessionId"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    RawSeat honest;
    ASSERT_TRUE(honest.Take(server.Port(), "Pair"));
    EXPECT_TRUE(h.StepUntil([&] { return h.Client(0).PlayerCount() == 2; }));
    EXPECT_LT(honest.closeCode.load(), 0);

    for (const char* body : {R"({"name":"Bad","join":"not base64!"})", R"({"name":"Bad","join":7})"}) {
        SCOPED_TRACE(body);
        auto reply = Matchmake(server.Port(), "create", "battle", body);
        EXPECT_FALSE(reply.contains("sessionId")) << reply.dump();
    }
    EXPECT_FALSE(Matchmake(server.Port(), "joinById", "r426164", R"({"join":""})").contains("sessionId")) << "no room was made";
}

// One address may have so many rooms open at once; past it a creation is refused with its own
// code, and a room that has gone makes room for another. (The address is the socket's: a header
// naming another one changes nothing.)
TEST(RoomServer, AnAddressOpensNoMoreRoomsThanItsBound) {
    START_ROOM_SERVER(server, {{"MAX_ROOMS_PER_ADDRESS", "3"}, {"SEAT_CONFIRM_MS", "500"}});
    Room h(1, server.Url());
    ASSERT_TRUE(h.Connect(0));
    ASSERT_TRUE(h.Client(0).CreateRoom("Held", Options(2)));
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).InRoom(); }));
    for (const char* name : {"One", "Two"}) {
        EXPECT_TRUE(Matchmake(server.Port(), "create", "battle", fmt::format(R"({{"name":"{}"}})", name)).contains("sessionId"));
    }
    httplib::Client http("127.0.0.1", server.Port());
    auto reply = http.Post("/matchmake/create/battle", {{"X-Real-IP", "10.1.2.3"}, {"X-Forwarded-For", "10.1.2.3"}},
                           R"({"name":"Three"})", "application/json");
    ASSERT_TRUE(reply);
    auto refused = nlohmann::json::parse(reply->body, nullptr, false);
    EXPECT_EQ(refused.value("code", 0), 4430) << reply->body;
    EXPECT_NE(refused.value("error", std::string()).find("too many rooms"), std::string::npos);
    // The client's own lobby hears the refusal as a failed creation.
    h.J(0).Lines.clear();
    int other = h.Add();
    ASSERT_TRUE(h.Connect(other));
    ASSERT_TRUE(h.Client(other).CreateRoom("Four", Options(2)));
    EXPECT_TRUE(h.StepUntil([&] { return !h.J(other).Matching("OnCreateRoomFailed").empty(); }));
    // The two seats never connected: their rooms go, and the address may open rooms again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_TRUE(Matchmake(server.Port(), "create", "battle", R"({"name":"Five"})").contains("sessionId"));
}

// What all the rooms of the server keep is bounded as a whole: a send to keep past it closes its
// connection with 4507, once in the log however many of its frames were in flight; the rooms go on,
// and no new room is made while the server is full.
TEST(RoomServer, TheServerKeepsNoMoreThanItsBoundAcrossRooms) {
    START_ROOM_SERVER(server, {{"MAX_SERVER_KEPT_BYTES", "65536"}, {"MAX_MESSAGE_BYTES", "2048"}});
    Room h(2, server.Url());
    ASSERT_TRUE(h.ConnectAll());
    for (int i : {0, 1}) {
        ASSERT_TRUE(h.Client(i).CreateRoom(i == 0 ? "East" : "West", Options(0)));
        ASSERT_TRUE(h.StepUntil([&] { return h.Client(i).InRoom(); }));
    }
    RawSeat east, west;
    ASSERT_TRUE(east.Take(server.Port(), "East"));
    ASSERT_TRUE(west.Take(server.Port(), "West"));
    // 20 entries of 1,000 bytes each fit in a room's own cap many times over; both rooms' together
    // pass the server's bound, and the second room's sender is closed.
    for (int i = 0; i < 20; ++i) east.Send(KeptSend(1000));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LT(east.closeCode.load(), 0);
    for (int i = 0; i < 40; ++i) west.Send(KeptSend(1000));
    ASSERT_TRUE(west.WaitClosed());
    EXPECT_EQ(west.closeCode.load(), 4507);
    EXPECT_LT(east.closeCode.load(), 0);

    ASSERT_TRUE(h.Board(1)->Rpc("Note", RpcTarget::All, {std::string("live")}));
    EXPECT_TRUE(h.StepUntil([&] { return !h.J(1).Matching("Note(live)").empty(); }));
    auto refused = Matchmake(server.Port(), "create", "battle", R"({"name":"North"})");
    EXPECT_EQ(refused.value("code", 0), 4507) << refused.dump();

    // A room that goes frees what it kept.
    ASSERT_TRUE(h.Client(0).LeaveRoom());
    east.Send(std::string(1, '\x0c'));
    ASSERT_TRUE(east.WaitClosed());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(Matchmake(server.Port(), "create", "battle", R"({"name":"North"})").contains("sessionId"));
    server.Stop();
    const std::string& log = server.Output();
    std::size_t lines = 0;
    for (std::size_t at = log.find("closing the connection"); at != std::string::npos; at = log.find("closing the connection", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << log;
}

// Only the master changes what the matchmaker sees: a guest that lifts the maximum of a full room
// lets no one else in.
TEST(RoomServer, OnlyTheMasterChangesTheListing) {
    START_ROOM_SERVER(server);
    Room h(1, server.Url());
    ASSERT_TRUE(h.Connect(0));
    ASSERT_TRUE(h.Client(0).CreateRoom("Full", Options(2)));
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).InRoom(); }));
    RawSeat raw;
    ASSERT_TRUE(raw.Take(server.Port(), "Full"));
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).PlayerCount() == 2; }));
    raw.Send(std::string("\x0d\x02\x81\xaamaxPlayers\x00", 15));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int third = h.Add();
    ASSERT_TRUE(h.Connect(third));
    ASSERT_TRUE(h.Client(third).JoinRoom("Full"));
    ASSERT_TRUE(h.StepUntil([&] { return !h.J(third).Matching("OnJoinRoomFailed").empty() || h.Client(third).InRoom(); }));
    EXPECT_FALSE(h.Client(third).InRoom());
    EXPECT_EQ(h.Client(0).PlayerCount(), 2);
    EXPECT_LT(raw.closeCode.load(), 0) << "the guest stays; its change is ignored";
}

// A server whose shared Redis has gone still ends on SIGTERM.
TEST(RoomServer, AServerWhoseRedisIsGoneEndsOnSigterm) {
    LocalRedis redis;
    ASSERT_TRUE(redis.Ready());
    START_ROOM_SERVER(server, {{"REDIS_URL", redis.socket}});
    Room h(1, server.Url());
    ASSERT_TRUE(h.Connect(0));
    ASSERT_TRUE(h.Client(0).CreateRoom("Shared", Options(2)));
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).InRoom(); }));
    redis.process.Kill();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server.Stop();
    EXPECT_FALSE(server.Killed()) << server.Output();
}
