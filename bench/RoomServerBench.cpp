// The room server (server/) under load from this machine, beside a bare WebSocket echo on the same
// library (ws) in the same Node.js: what relaying costs over the wire alone.
//
// BM_EchoRoundTrip / BM_RoomRoundTrip: one message there and back. The echo sends it and waits for
// it; in the room, client A sends a remote call, client B answers it with one of its own, and A
// waits for that answer (both through the server's order). Each also gives the median trip, p50_us.
// Goal: the room's round trip within twice the echo's.
// BM_EchoRate / BM_RoomRelayRate: messages a second, 256 in flight. The echo counts what comes
// back; the room counts what reaches B of what A sent (A gets its own copies too, as every sender
// does). Goal: the room relays at least half the echo's rate.
//
// BM_EchoBattles / BM_RoomBattles: 10, 100 and 300 battles at once, each at a battle's rate (the
// master sends 92 messages a second of 89 bytes) for a few seconds. The room has two clients a
// battle and counts the delay from the master's send to the other client's receipt; the echo has
// one connection a battle and counts the round trip. Counters: p50_ms, p99_ms and `late`, the share
// of messages that had not arrived when the sending stopped plus a second (the server fell behind).
// Goal: 300 battles within twice the echo's p99.
//
// BM_BareRelayRoundTrip: the room's round trip through server/relay.js, which sends every message on
// to the other connection and back to its sender, with none of the room's framing or checks: what
// two hops cost on this stack, the floor under the room's figure. Its row /0 sends no sender's copy:
// two bare hops, each the shape of the echo's round trip (a send, a server, a receive), so that row
// over the echo's is the least any relayed round trip can take over the echo's.
//
// BM_FilledRooms: 30 rooms whose creators fill them with entries to keep until the server refuses
// them; the server's peak memory against the bound the README states (320 MB).
//
// Each starts its server on a free port of 127.0.0.1 and stops it; the room server runs without its
// per-connection rate limit, which a benchmark would trip. Clients are this project's: WebSocketLink
// for the echo and the bare relay, the room layer's backend for the room, each polling as a game does.
//
//     build/release/bench/bench_roomserver --benchmark_min_time=2

#include "platform/realtime/RoomMessages.h"
#include "platform/realtime/RoomServerBackend.h"
#include "platform/realtime/WebSocketLink.h"
#include "support/RoomServerProcess.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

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

// Each round trip's time, for the median beside the mean: on a shared machine a few trips that wait
// for a descheduled thread move the mean far more than the median.
struct TripTimes {
    std::vector<std::int64_t> ns;
    std::chrono::steady_clock::time_point start;
    TripTimes() { ns.reserve(1 << 20); }
    void Start() { start = std::chrono::steady_clock::now(); }
    void Stop() {
        if (ns.size() < ns.capacity()) ns.push_back((std::chrono::steady_clock::now() - start).count());
    }
    void Report(benchmark::State& state) {
        if (ns.empty()) return;
        auto mid = ns.begin() + static_cast<std::ptrdiff_t>(ns.size() / 2);
        std::nth_element(ns.begin(), mid, ns.end());
        state.counters["p50_us"] = static_cast<double>(*mid) / 1e3;
    }
};

// A connection to the bare relay that counts what it receives equal to `counted` (the other's
// messages, not its own copies).
struct RelayEnd {
    explicit RelayEnd(std::string counted) : counted(std::move(counted)) {}
    const std::string counted;
    std::atomic<long> received{0};
    std::atomic<bool> open{false};
    WebSocketLink link{{[this] { open = true; },
                        [this](std::string bytes) {
                            if (std::string_view(bytes) == std::string_view(counted)) ++received;
                        },
                        [](std::string, int) {}},
                       1 << 20};

    bool Open(int port) {
        std::string url = fmt::format("ws://127.0.0.1:{}/", port);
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
    TripTimes trips;
    for (auto _ : state) {
        trips.Start();
        long want = echo.received + 1;
        echo.Send(bytes);
        while (echo.received < want) std::this_thread::yield();
        trips.Stop();
    }
    trips.Report(state);
}
BENCHMARK(BM_EchoRoundTrip)->UseRealTime();

void BM_RoomRoundTrip(benchmark::State& state) {
    Pair room;
    if (!room.Start()) return state.SkipWithError("the room server did not start");
    const RoomBytes ask = Call("Ask"), answer = Call("Answer");
    TripTimes trips;
    for (auto _ : state) {
        trips.Start();
        room.a->Send(ask, false);
        if (!Pair::PollUntil(*room.b, [](const RoomEvent& e) { return FromOther(e, 1); })) {
            return state.SkipWithError("B missed the call");
        }
        room.b->Send(answer, false);
        if (!Pair::PollUntil(*room.a, [](const RoomEvent& e) { return FromOther(e, 2); })) {
            return state.SkipWithError("A missed the answer");
        }
        trips.Stop();
    }
    trips.Report(state);
}
BENCHMARK(BM_RoomRoundTrip)->UseRealTime();

void BM_BareRelayRoundTrip(benchmark::State& state) {
    const bool ownCopy = state.range(0) != 0;
    RoomServerProcess server{{{"OWN_COPY", ownCopy ? "1" : "0"}}, std::chrono::seconds(20), "relay.js"};
    if (!server.Started()) return state.SkipWithError("the relay did not start");
    const RoomBytes askCall = Call("Ask"), answerCall = Call("Answer");
    const std::string ask(askCall.begin(), askCall.end()), answer(answerCall.begin(), answerCall.end());
    RelayEnd a(answer), b(ask);
    if (!a.Open(server.Port()) || !b.Open(server.Port())) return state.SkipWithError("the relay did not connect");
    TripTimes trips;
    for (auto _ : state) {
        trips.Start();
        long wantB = b.received + 1, wantA = a.received + 1;
        a.Send(ask);
        while (b.received < wantB) std::this_thread::yield();
        b.Send(answer);
        while (a.received < wantA) std::this_thread::yield();
        trips.Stop();
    }
    trips.Report(state);
}
BENCHMARK(BM_BareRelayRoundTrip)->Arg(1)->Arg(0)->UseRealTime();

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

// ---- battles at a battle's rate ----

constexpr int kBattleMessageBytes = 89;
constexpr double kBattleMessagesPerSecond = 92.0;
constexpr auto kBattleSeconds = std::chrono::seconds(4);

using Clock = std::chrono::steady_clock;

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// A battle's message: the moment it was sent, then filler to the battle's size.
std::string Stamped() {
    std::string bytes(kBattleMessageBytes, 'x');
    long long now = NowNs();
    std::memcpy(bytes.data(), &now, sizeof now);
    return bytes;
}

long long SentAt(const void* bytes, std::size_t size) {
    long long at = 0;
    if (size >= sizeof at) std::memcpy(&at, bytes, sizeof at);
    return at;
}

// What the echo connections received, taken by the sending thread as the room's clients are polled,
// so that both sides count their delays alike.
struct Inbox {
    std::mutex mutex;
    std::vector<std::string> messages;
    void Add(std::string bytes) {
        std::lock_guard lock(mutex);
        messages.push_back(std::move(bytes));
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex);
        return std::exchange(messages, {});
    }
};

void Report(benchmark::State& state, std::vector<long long> delays, long sent) {
    std::sort(delays.begin(), delays.end());
    auto at = [&](double q) {
        if (delays.empty()) return 0.0;
        auto i = static_cast<std::size_t>(q * static_cast<double>(delays.size() - 1));
        return static_cast<double>(delays[i]) / 1e6;
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["late"] = sent > 0 ? 1.0 - static_cast<double>(delays.size()) / static_cast<double>(sent) : 0.0;
    state.counters["msgs"] = static_cast<double>(sent);
}

// Sends one message from each of `senders` at the battle's rate for kBattleSeconds, spreading the
// senders over the period; `send(i)` sends sender i's message. Returns how many were sent.
template <typename Send, typename Pump>
long PaceBattles(int senders, Send&& send, Pump&& pump) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kBattleMessagesPerSecond));
    const auto start = Clock::now();
    std::vector<Clock::time_point> due(static_cast<std::size_t>(senders));
    for (int i = 0; i < senders; ++i) due[static_cast<std::size_t>(i)] = start + period * i / senders;
    long sent = 0;
    while (Clock::now() - start < kBattleSeconds) {
        const auto now = Clock::now();
        for (int i = 0; i < senders; ++i) {
            auto& next = due[static_cast<std::size_t>(i)];
            if (now < next) continue;
            send(i);
            ++sent;
            next += period;
        }
        pump();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return sent;
}

// The benchmark's iterations of PaceBattles, each followed by a second in which what is still on its
// way arrives (`drain` takes what came into `delays`), then the counters.
template <typename Send, typename Drain>
void MeasureBattles(benchmark::State& state, int battles, Send&& send, Drain&& drain, std::vector<long long>& delays) {
    long sent = 0;
    for (auto _ : state) {
        sent += PaceBattles(battles, send, drain);
        const auto end = Clock::now() + std::chrono::seconds(1);
        while (Clock::now() < end) {
            drain();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    Report(state, std::move(delays), sent);
}

void BM_EchoBattles(benchmark::State& state) {
    const int battles = static_cast<int>(state.range(0));
    RoomServerProcess server{{}, std::chrono::seconds(20), "echo.js"};
    if (!server.Started()) return state.SkipWithError("the echo server did not start");
    Inbox inbox;
    std::atomic<int> open{0};
    std::vector<std::unique_ptr<WebSocketLink>> links;
    const std::string url = fmt::format("ws://127.0.0.1:{}/", server.Port());
    for (int i = 0; i < battles; ++i) {
        links.push_back(std::make_unique<WebSocketLink>(
            WebSocketLink::Handlers{[&] { ++open; },
                                    [&](std::string bytes) { inbox.Add(std::move(bytes)); },
                                    [](std::string, int) {}},
            1 << 20));
        WebSocketLink* link = links.back().get();
        link->Post([link, url] { link->Open(url); });
    }
    for (int i = 0; i < 3000 && open < battles; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (open < battles) return state.SkipWithError("not every echo connection opened");
    std::vector<long long> delays;
    auto drain = [&] {
        const long long now = NowNs();
        for (const std::string& bytes : inbox.Take()) delays.push_back(now - SentAt(bytes.data(), bytes.size()));
    };
    MeasureBattles(
        state, battles,
        [&](int i) {
            WebSocketLink* link = links[static_cast<std::size_t>(i)].get();
            link->Post([link, bytes = Stamped()] { link->Send(bytes); });
        },
        drain, delays);
}
BENCHMARK(BM_EchoBattles)->Arg(10)->Arg(100)->Arg(300)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// A makes the room `name` and B joins it, each once connected; what went wrong, or null.
const char* MeetInRoom(RoomBackend& a, RoomBackend& b, const std::string& name) {
    auto is = [](RoomEvent::Kind k) { return [k](const RoomEvent& e) { return e.EventKind == k; }; };
    if (!Pair::PollUntil(a, is(RoomEvent::Kind::ConnectedToMaster)) || !Pair::PollUntil(b, is(RoomEvent::Kind::ConnectedToMaster))) {
        return "a client did not reach the room server";
    }
    RoomCreation creation;
    creation.Name = name;
    a.CreateRoom(creation, EncodeJoinInfo({"a", {}}));
    if (!Pair::PollUntil(a, is(RoomEvent::Kind::JoinedRoom))) return "a room was not made";
    b.JoinRoom(name, EncodeJoinInfo({"b", {}}));
    if (!Pair::PollUntil(b, is(RoomEvent::Kind::JoinedRoom))) return "a room was not joined";
    return nullptr;
}

void BM_RoomBattles(benchmark::State& state) {
    const int battles = static_cast<int>(state.range(0));
    // Every room comes from this one address.
    RoomServerProcess server{{{"MAX_ROOMS_PER_ADDRESS", "1000"}}};
    if (!server.Started()) return state.SkipWithError("the room server did not start");
    std::vector<std::unique_ptr<RoomBackend>> masters, others;
    for (int i = 0; i < battles; ++i) {
        masters.push_back(ConnectToRoomServer(server.Url()));
        others.push_back(ConnectToRoomServer(server.Url()));
    }
    for (int i = 0; i < battles; ++i) {
        auto& a = *masters[static_cast<std::size_t>(i)];
        if (const char* error = MeetInRoom(a, *others[static_cast<std::size_t>(i)], fmt::format("battle{}", i))) {
            return state.SkipWithError(error);
        }
        if (!Pair::PollUntil(a, [](const RoomEvent& e) { return e.Live.EntryKind == RoomEntry::Kind::Joined; })) {
            return state.SkipWithError("a master did not see the other client");
        }
    }
    std::vector<long long> delays;
    auto drain = [&] {
        const long long now = NowNs();
        for (auto& b : others) {
            for (RoomEvent& e : b->Poll()) {
                if (FromOther(e, 1)) delays.push_back(now - SentAt(e.Live.Data.data(), e.Live.Data.size()));
            }
        }
        for (auto& a : masters) a->Poll();  // the masters' own copies
    };
    MeasureBattles(
        state, battles,
        [&](int i) {
            const std::string bytes = Stamped();
            masters[static_cast<std::size_t>(i)]->Send(RoomBytes(bytes.begin(), bytes.end()), false);
        },
        drain, delays);
}
BENCHMARK(BM_RoomBattles)->Arg(10)->Arg(100)->Arg(300)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// 30 rooms, each with an idle second member, whose creators send entries to keep (of the bytes in
// the argument) as fast as the rate limit lets them until the server closes them: the server's bound
// on what all rooms keep holds its memory. Counters: rss_before_mb, rss_peak_mb (sampled while they
// send and for 2 s after), bound_mb (the bound the README states) and refused, the senders closed.
void BM_FilledRooms(benchmark::State& state) {
    constexpr int kRooms = 30;
    constexpr long kBoundMb = 320;
    const auto entryBytes = static_cast<std::size_t>(state.range(0));
    // As if from 30 addresses: only the bound on what the server keeps is measured.
    RoomServerProcess server{{{"MAX_ROOMS_PER_ADDRESS", "100"}}};
    if (!server.Started()) return state.SkipWithError("the room server did not start");
    std::vector<std::unique_ptr<RoomBackend>> senders, idle;
    for (auto _ : state) {
        const long before = server.ResidentKiB();
        for (int i = 0; i < kRooms; ++i) {
            senders.push_back(ConnectToRoomServer(server.Url()));
            idle.push_back(ConnectToRoomServer(server.Url()));
            if (const char* error = MeetInRoom(*senders.back(), *idle.back(), fmt::format("full{}", i))) {
                return state.SkipWithError(error);
            }
        }
        const RoomBytes entry(entryBytes, 0x6b);
        std::vector<bool> closed(kRooms, false);
        long peak = before;
        int refused = 0;
        const auto start = std::chrono::steady_clock::now();
        auto drain = [&] {
            for (int i = 0; i < kRooms; ++i) {
                for (RoomEvent& e : senders[static_cast<std::size_t>(i)]->Poll()) {
                    if (e.EventKind == RoomEvent::Kind::Disconnected && !closed[static_cast<std::size_t>(i)]) {
                        closed[static_cast<std::size_t>(i)] = true;
                        ++refused;
                    }
                }
                idle[static_cast<std::size_t>(i)]->Poll();
            }
            peak = std::max(peak, server.ResidentKiB());
        };
        // 800 sends a second each, inside the rate limit, for at most 30 s.
        for (int tick = 0; refused < kRooms && std::chrono::steady_clock::now() - start < std::chrono::seconds(30); ++tick) {
            for (int i = 0; i < kRooms; ++i) {
                if (closed[static_cast<std::size_t>(i)]) continue;
                for (int n = 0; n < 8; ++n) senders[static_cast<std::size_t>(i)]->Send(entry, true);
            }
            drain();
            std::this_thread::sleep_until(start + std::chrono::milliseconds(10) * (tick + 1));
        }
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2); std::chrono::steady_clock::now() < end;) {
            drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        state.counters["rss_before_mb"] = static_cast<double>(before) / 1024.0;
        state.counters["rss_peak_mb"] = static_cast<double>(peak) / 1024.0;
        state.counters["bound_mb"] = static_cast<double>(kBoundMb);
        state.counters["refused"] = refused;
        if (peak > kBoundMb * 1024) state.SkipWithError("the server's memory passed its stated bound");
    }
}
BENCHMARK(BM_FilledRooms)->Arg(60000)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
