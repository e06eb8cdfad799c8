// The room server (server/) under load from this machine, beside a bare WebSocket echo on the same
// library (ws) in the same Node.js: what relaying costs over the wire alone.
//
// BM_EchoRoundTrip / BM_RoomRoundTrip: one message there and back. The echo sends it and waits for
// it; in the room, client A sends a remote call, client B answers it with one of its own, and A
// waits for that answer (both through the server's order).
// BM_EchoRate / BM_RoomRelayRate: messages a second, 256 in flight. The echo counts what comes
// back; the room counts what reaches B of what A sent (A gets its own copies too, as every sender
// does). Goal: the room relays at least half the echo's rate.
//
// Both start their server on a free port of 127.0.0.1 and stop it; the room server runs without its
// per-connection rate limit, which a benchmark would trip. Clients of both are this project's:
// WebSocketLink for the echo, the room layer's backend for the room, each polling as a game does.
//
//     build/release/bench/bench_roomserver --benchmark_min_time=2

#include "platform/realtime/RoomMessages.h"
#include "platform/realtime/RoomServerBackend.h"
#include "platform/realtime/WebSocketLink.h"
#include "support/RoomServerProcess.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace engine::realtime;
using test_support::RoomServerProcess;

namespace {

constexpr int kInFlight = 256;

RoomBytes Call(const std::string& method) {
    return EncodeRoomMessage(RemoteCallMessage{7, RpcTarget::All, method, {std::int32_t{42}, 1.5f, std::string("hero")}});
}

struct Echo {
    RoomServerProcess server{{}, std::chrono::seconds(20), "echo.js"};
    std::atomic<long> received{0};
    std::atomic<bool> open{false};
    WebSocketLink link{{[this] { open = true; }, [this](std::string) { ++received; }, [](std::string, int) {}}, 1 << 20};

    bool Start() {
        if (!server.Started()) return false;
        std::string url = fmt::format("ws://127.0.0.1:{}/", server.Port());
        link.Post([this, url] { link.Open(url); });
        for (int i = 0; i < 500 && !open; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return open;
    }
    void Send(const std::string& bytes) {
        link.Post([this, bytes] { link.Send(bytes); });
    }
};

// Two clients of one room on the room server.
struct Pair {
    RoomServerProcess server{{{"MAX_MESSAGES_PER_SECOND", "100000000"}}};
    std::unique_ptr<RoomBackend> a, b;

    // Polls c until `done` holds for one of its events, counting with `each`.
    template <typename F>
    static bool PollUntil(RoomBackend& c, F&& done, std::chrono::seconds limit = std::chrono::seconds(10)) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            for (RoomEvent& e : c.Poll()) {
                if (done(e)) return true;
            }
            std::this_thread::yield();
        }
        return false;
    }

    bool Start() {
        if (!server.Started()) return false;
        a = ConnectToRoomServer(server.Url());
        b = ConnectToRoomServer(server.Url());
        auto is = [](RoomEvent::Kind k) { return [k](const RoomEvent& e) { return e.EventKind == k; }; };
        if (!PollUntil(*a, is(RoomEvent::Kind::ConnectedToMaster)) || !PollUntil(*b, is(RoomEvent::Kind::ConnectedToMaster))) {
            return false;
        }
        RoomCreation creation;
        creation.Name = "bench";
        a->CreateRoom(creation, EncodeJoinInfo({"a", {}}));
        if (!PollUntil(*a, is(RoomEvent::Kind::JoinedRoom))) return false;
        b->JoinRoom("bench", EncodeJoinInfo({"b", {}}));
        if (!PollUntil(*b, is(RoomEvent::Kind::JoinedRoom))) return false;
        // A has seen B arrive.
        return PollUntil(*a, [](const RoomEvent& e) { return e.Live.EntryKind == RoomEntry::Kind::Joined; });
    }
};

bool FromOther(const RoomEvent& e, int actor) {
    return e.EventKind == RoomEvent::Kind::Entry && e.Live.EntryKind == RoomEntry::Kind::Data && e.Live.Actor == actor;
}

void BM_EchoRoundTrip(benchmark::State& state) {
    Echo echo;
    if (!echo.Start()) return state.SkipWithError("the echo server did not start");
    const RoomBytes call = Call("Ask");
    const std::string bytes(call.begin(), call.end());
    for (auto _ : state) {
        long want = echo.received + 1;
        echo.Send(bytes);
        while (echo.received < want) std::this_thread::yield();
    }
}
BENCHMARK(BM_EchoRoundTrip)->UseRealTime();

void BM_RoomRoundTrip(benchmark::State& state) {
    Pair room;
    if (!room.Start()) return state.SkipWithError("the room server did not start");
    const RoomBytes ask = Call("Ask"), answer = Call("Answer");
    for (auto _ : state) {
        room.a->Send(ask, false);
        if (!Pair::PollUntil(*room.b, [](const RoomEvent& e) { return FromOther(e, 1); })) {
            return state.SkipWithError("B missed the call");
        }
        room.b->Send(answer, false);
        if (!Pair::PollUntil(*room.a, [](const RoomEvent& e) { return FromOther(e, 2); })) {
            return state.SkipWithError("A missed the answer");
        }
    }
}
BENCHMARK(BM_RoomRoundTrip)->UseRealTime();

void BM_EchoRate(benchmark::State& state) {
    Echo echo;
    if (!echo.Start()) return state.SkipWithError("the echo server did not start");
    const RoomBytes call = Call("Note");
    const std::string bytes(call.begin(), call.end());
    for (auto _ : state) {
        long want = echo.received + kInFlight;
        for (int i = 0; i < kInFlight; ++i) echo.Send(bytes);
        while (echo.received < want) std::this_thread::yield();
    }
    state.SetItemsProcessed(state.iterations() * kInFlight);
}
BENCHMARK(BM_EchoRate)->UseRealTime();

void BM_RoomRelayRate(benchmark::State& state) {
    Pair room;
    if (!room.Start()) return state.SkipWithError("the room server did not start");
    const RoomBytes call = Call("Note");
    for (auto _ : state) {
        for (int i = 0; i < kInFlight; ++i) room.a->Send(call, false);
        int got = 0;
        if (!Pair::PollUntil(*room.b, [&](const RoomEvent& e) { return FromOther(e, 1) && ++got == kInFlight; })) {
            return state.SkipWithError("B missed messages");
        }
        room.a->Poll();  // A's own copies
    }
    state.SetItemsProcessed(state.iterations() * kInFlight);
}
BENCHMARK(BM_RoomRelayRate)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
