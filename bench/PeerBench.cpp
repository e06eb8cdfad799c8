// Requests per second and request-to-response latency of the game-server peer (codec, framing,
// encryption, callbacks) over loopback, beside a bare client of the same protocol: the echo that
// every client of it pays at least. One request in flight measures latency; 32 measure throughput.
//
// Like is compared with like. Both talk to a lean server (LeanGameServer: no rules, no locks) and
// send it the same bytes, which it answers with the same fixed response. The bare client writes
// request frames encoded once, splits what comes back into frames and decodes nothing; its sealed
// runs seal every request and open every response with the cipher the peer's handshake agrees on
// (AES-256-GCM where the CPU has AES instructions), so a sealed round trip costs both sides the same
// four seals and opens. Both poll a non-blocking socket in a loop, as a game polls Peer::Service(),
// and put a batch out in one write.
//
// BM_Bare and BM_Peer run each client alone; BM_PeerShare runs the two in turns, one round trip
// each, and gives the peer's rate as a share of the bare client's. The table at the end sets the
// cases side by side. The machine may be busy with other work, which sways lone runs far more than
// the paired share; take medians of interleaved repetitions, and run the whole several times:
//
//     build/release/bench/bench_peer --benchmark_filter='Bare|Peer' --benchmark_repetitions=10
//         --benchmark_enable_random_interleaving=true --benchmark_min_time=0.2
//         --benchmark_report_aggregates_only=true

#include "LeanGameServer.h"

#include "platform/realtime/Frames.h"
#include "platform/realtime/ParameterCodec.h"
#include "platform/realtime/Peer.h"
#include "platform/realtime/SecureChannel.h"

#include <asio.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>

using namespace engine::realtime;
using bench_support::LeanGameServer;
using asio::ip::tcp;

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

struct CountingListener : IPeerListener {
    std::size_t responses = 0;
    bool connected = false, encrypted = false, failed = false;
    void DebugReturn(DebugLevel, const std::string&) override {}
    void OnOperationResponse(const OperationResponse&) override { ++responses; }
    void OnStatusChanged(StatusCode s) override {
        if (s == StatusCode::Connect) connected = true;
        else if (s == StatusCode::EncryptionEstablished) encrypted = true;
        else failed = true;
    }
    void OnEvent(const EventData&) override {}
};

ParameterDictionary Payload(std::size_t bytes) {
    ParameterDictionary p;
    p.Set(0, std::uint8_t{65});
    p.Set(1, ByteArray(bytes, 0x5A));
    return p;
}

// What the server answers every request with: as many bytes back as went out.
OperationResponse Answer(std::size_t bytes) {
    OperationResponse response;
    response.Parameters = Payload(bytes);
    return response;
}

constexpr std::uint8_t kOperation = 13;

// Bytes on the wire of one request carrying Payload(bytes), sealed or in the clear.
std::size_t RequestFrameSize(std::size_t bytes, bool sealed) {
    std::size_t body = EncodeRequest({kOperation, Payload(bytes)}).size();
    return kFrameHeaderSize + 1 + (sealed ? 1 + body + kSealOverhead : body);
}

// The peer as a game drives it: operations made with OpCustom, then Service() polled until their
// responses have been delivered.
class PeerClient {
public:
    PeerClient(const LeanGameServer& server, std::size_t payloadSize, bool sealed)
        : peer_(listener_, Options(server)), request_(Payload(payloadSize)), sealed_(sealed) {
        peer_.Connect(server.Address(), "bench");
        while (!listener_.connected && !listener_.failed) peer_.Service();
        if (sealed && !listener_.failed) {
            peer_.EstablishEncryption();
            while (!listener_.encrypted && !listener_.failed) peer_.Service();
        }
    }

    bool Ready() const { return !listener_.failed; }

    // `batch` requests, then every response. False once the connection has failed.
    bool RoundTrip(std::size_t batch) {
        const std::size_t target = listener_.responses + batch;
        for (std::size_t i = 0; i < batch; ++i) peer_.OpCustom(kOperation, request_, true, 0, sealed_);
        while (listener_.responses < target && !listener_.failed) peer_.Service();
        return !listener_.failed;
    }

private:
    static PeerOptions Options(const LeanGameServer& server) {
        PeerOptions options;
        options.ServerPublicKeyHex = server.PublicKeyHex();
        return options;
    }

    CountingListener listener_;
    Peer peer_;
    ParameterDictionary request_;
    bool sealed_;
};

// The floor of any client of the protocol: it says hello (and agrees keys) like the peer, then
// writes request frames from a body encoded once, and splits the replies into frames, opening each
// when sealed. Nothing is decoded, queued or delivered.
class BareClient {
public:
    BareClient(const LeanGameServer& server, std::size_t payloadSize, bool sealed) : socket_(io_) {
        socket_.connect({asio::ip::address_v4::loopback(), server.Port()});
        socket_.set_option(tcp::no_delay(true));
        Send(MakeFrame(FrameType::Hello, EncodeHello("bench")));
        auto welcome = Receive();
        if (!welcome || (*welcome)[0] != static_cast<std::uint8_t>(FrameType::Welcome)) return;
        if (sealed) {
            ClientKeyExchange exchange;
            Send(MakeFrame(FrameType::KeyRequest, exchange.RequestPayload()));
            auto response = Receive();
            if (!response || (*response)[0] != static_cast<std::uint8_t>(FrameType::KeyResponse)) return;
            channel_ = exchange.Finish(std::span<const std::uint8_t>(*response).subspan(1), nullptr, nullptr, nullptr);
            if (!channel_) return;
        }
        inner_.push_back(static_cast<std::uint8_t>(FrameType::Request));
        AppendRequest(inner_, kOperation, Payload(payloadSize));
        clearFrame_ = MakeFrame(FrameType::Request, std::span<const std::uint8_t>(inner_).subspan(1));
        socket_.non_blocking(true);  // polled from here on, never waited on
        ready_ = true;
    }

    bool Ready() const { return ready_; }

    // Sends `batch` requests in one write and takes in as many replies. False on a socket error or a
    // reply that does not open.
    bool RoundTrip(std::size_t batch) {
        outbox_.clear();
        for (std::size_t i = 0; i < batch; ++i) {
            if (channel_) {
                AppendFrameHeader(outbox_, FrameType::Encrypted, inner_.size() + kSealOverhead);
                channel_->Seal(inner_, outbox_);
            } else {
                outbox_.insert(outbox_.end(), clearFrame_.begin(), clearFrame_.end());
            }
        }
        std::size_t sent = 0, replies = 0;
        asio::error_code error;
        while (replies < batch) {
            if (sent < outbox_.size()) {
                sent += socket_.write_some(asio::buffer(outbox_.data() + sent, outbox_.size() - sent), error);
                if (error && error != asio::error::would_block) return false;
            }
            auto room = assembler_.PrepareAppend(kReadChunk);
            std::size_t n = socket_.read_some(asio::buffer(room.data(), room.size()), error);
            if (error == asio::error::would_block) continue;
            if (error) return false;
            assembler_.Commit(n);
            while (auto frame = assembler_.NextView()) {
                if (channel_ && !channel_->Open(frame->subspan(1), opened_)) return false;
                ++replies;
            }
            if (assembler_.Failed()) return false;
        }
        return true;
    }

private:
    void Send(const std::vector<std::uint8_t>& frame) { asio::write(socket_, asio::buffer(frame)); }

    // The next whole frame body, reading (blocking) as long as it takes; nullopt when the connection ends.
    std::optional<std::vector<std::uint8_t>> Receive() {
        while (true) {
            if (auto frame = assembler_.Next()) return frame;
            if (assembler_.Failed()) return std::nullopt;
            auto room = assembler_.PrepareAppend(kReadChunk);
            asio::error_code error;
            std::size_t n = socket_.read_some(asio::buffer(room.data(), room.size()), error);
            if (error) return std::nullopt;
            assembler_.Commit(n);
        }
    }

    asio::io_context io_;
    tcp::socket socket_;
    FrameAssembler assembler_;
    std::optional<SecureChannel> channel_;
    std::vector<std::uint8_t> inner_;       // Request type byte, then the encoded request
    std::vector<std::uint8_t> clearFrame_;  // the request as a whole clear frame
    std::vector<std::uint8_t> outbox_, opened_;
    bool ready_ = false;
};

// One client alone against its own lean server: {payload bytes, requests in flight, sealed}.
template <typename Client>
void BM_RoundTrips(benchmark::State& state) {
    const auto payloadSize = static_cast<std::size_t>(state.range(0));
    const auto batch = static_cast<std::size_t>(state.range(1));
    const bool sealed = state.range(2) != 0;
    LeanGameServer server(Answer(payloadSize));
    Client client(server, payloadSize, sealed);
    if (!client.Ready()) {
        state.SkipWithError("connection failed");
        return;
    }
    bool ok = true;
    for (auto _ : state) {
        if (!(ok = client.RoundTrip(batch))) break;
    }
    if (!ok || server.Faulted()) state.SkipWithError("the connection failed during the run");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
    state.counters["frame_bytes"] = static_cast<double>(RequestFrameSize(payloadSize, sealed));
    state.SetLabel(server.SessionCipher());
}

// The goal's measure: the peer's rate as a share of the bare client's, taken in pairs. Each iteration
// runs one round trip of each, each against its own lean server, the order swapped every time; so
// a change in the machine's load, which comes and goes over milliseconds, falls on both alike.
// {payload bytes, requests in flight, sealed}
void BM_PeerShare(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto payloadSize = static_cast<std::size_t>(state.range(0));
    const auto batch = static_cast<std::size_t>(state.range(1));
    const bool sealed = state.range(2) != 0;
    LeanGameServer bareServer(Answer(payloadSize)), peerServer(Answer(payloadSize));
    BareClient bare(bareServer, payloadSize, sealed);
    PeerClient peer(peerServer, payloadSize, sealed);
    if (!bare.Ready() || !peer.Ready()) {
        state.SkipWithError("connection failed");
        return;
    }
    Clock::duration bareTime{}, peerTime{};
    bool ok = true, bareFirst = true;
    auto timed = [&](auto& client, Clock::duration& total) {
        auto start = Clock::now();
        ok = ok && client.RoundTrip(batch);
        total += Clock::now() - start;
    };
    for (auto _ : state) {
        if (bareFirst) {
            timed(bare, bareTime);
            timed(peer, peerTime);
        } else {
            timed(peer, peerTime);
            timed(bare, bareTime);
        }
        bareFirst = !bareFirst;
        if (!ok) break;
    }
    if (!ok || bareServer.Faulted() || peerServer.Faulted()) {
        state.SkipWithError("the connection failed during the run");
        return;
    }
    const double requests = static_cast<double>(state.iterations() * batch);
    const double bareSeconds = std::chrono::duration<double>(bareTime).count();
    const double peerSeconds = std::chrono::duration<double>(peerTime).count();
    state.counters["bare_req_s"] = requests / bareSeconds;
    state.counters["peer_req_s"] = requests / peerSeconds;
    state.counters["share"] = bareSeconds / peerSeconds;
    state.SetLabel(peerServer.SessionCipher());
}

// What sealing and opening one request costs, without any socket: {payload bytes, cipher byte}.
void BM_SealAndOpen(benchmark::State& state) {
    const auto cipher = static_cast<Cipher>(state.range(1));
    if (!IsCipherAvailable(cipher)) {
        state.SkipWithError("cipher not available on this machine");
        return;
    }
    KeyPair server = KeyPair::Generate();
    ClientKeyExchange client(std::span<const Cipher>(&cipher, 1));
    auto answer = AnswerKeyRequest(server, client.RequestPayload(), nullptr);
    auto channel = client.Finish(answer->ResponsePayload, &server.Public, nullptr, nullptr);
    auto body = EncodeRequest({kOperation, Payload(static_cast<std::size_t>(state.range(0)))});
    std::vector<std::uint8_t> sealed, opened;  // reused, as the peer reuses its buffers
    for (auto _ : state) {
        sealed.clear();
        channel->Seal(body, sealed);
        benchmark::DoNotOptimize(answer->Channel.Open(sealed, opened));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(CipherName(cipher));
}

constexpr int kPayloads[] = {64, 1024};
constexpr int kBatches[] = {1, 32};
// The share of its bare client's rate the peer is to reach.
constexpr double kGoal = 0.8;

// The console output, then a table of each case: the paired rates and the peer's share (medians
// when repeated, with the worst repetition's share and the spread), and beside it the share the
// two reach each alone (their medians' ratio), which the machine's load sways more.
class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (run.error_occurred || !(single || aggregate)) continue;
            auto& figures = results_[run.run_name.function_name + "/" + run.run_name.args];
            auto value = [&](const char* name) {
                auto it = run.counters.find(name);
                return it == run.counters.end() ? 0.0 : it->second.value;
            };
            if (single || run.aggregate_name == "median") {
                figures.Rate = value("items_per_second");
                figures.BareRate = value("bare_req_s");
                figures.PeerRate = value("peer_req_s");
                figures.Share = value("share");
                if (single) figures.Worst = figures.Share;
            } else if (run.aggregate_name == "min") {
                figures.Worst = value("share");
            } else if (run.aggregate_name == "cv") {
                figures.Spread = value("share");
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (results_.empty()) return;
        std::printf("\n%-8s %-9s %-7s %12s %12s %7s %7s %6s %7s %5s\n", "payload", "in flight", "frames",
                    "bare req/s", "peer req/s", "share", "worst", "cv", "alone", "goal");
        for (int payload : kPayloads) {
            for (int batch : kBatches) {
                for (int sealed : {0, 1}) {
                    auto args = std::to_string(payload) + "/" + std::to_string(batch) + "/" + std::to_string(sealed);
                    auto pair = results_.find("BM_PeerShare/" + args);
                    if (pair == results_.end()) continue;
                    const Figures& f = pair->second;
                    auto bare = results_.find("BM_Bare/" + args), peer = results_.find("BM_Peer/" + args);
                    std::string alone = "-";
                    if (bare != results_.end() && peer != results_.end() && bare->second.Rate > 0) {
                        alone = std::to_string(static_cast<int>(100.0 * peer->second.Rate / bare->second.Rate + 0.5)) + "%";
                    }
                    std::printf("%-8d %-9d %-7s %12.0f %12.0f %6.0f%% %6.0f%% %5.1f%% %7s %5s\n", payload, batch,
                                sealed ? "sealed" : "clear", f.BareRate, f.PeerRate, 100.0 * f.Share, 100.0 * f.Worst,
                                100.0 * f.Spread, alone.c_str(), f.Share >= kGoal ? "met" : "MISS");
                }
            }
        }
    }

private:
    struct Figures {
        double Rate = 0;                                 // a lone client's requests per second
        double BareRate = 0, PeerRate = 0, Share = 0;    // paired
        double Worst = 0, Spread = 0;                    // of the share, over the repetitions
    };
    std::map<std::string, Figures> results_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_SealAndOpen", BM_SealAndOpen)
        ->ArgsProduct({{64, 1024}, {static_cast<int>(Cipher::ChaCha20Poly1305), static_cast<int>(Cipher::Aes256Gcm)}});
    // {payload bytes, requests in flight, sealed}: each client alone, then the two in pairs.
    for (int payload : kPayloads) {
        for (int batch : kBatches) {
            for (int sealed : {0, 1}) {
                benchmark::RegisterBenchmark("BM_Bare", BM_RoundTrips<BareClient>)
                    ->Args({payload, batch, sealed})
                    ->UseRealTime()
                    ->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark("BM_Peer", BM_RoundTrips<PeerClient>)
                    ->Args({payload, batch, sealed})
                    ->UseRealTime()
                    ->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark("BM_PeerShare", BM_PeerShare)
                    ->Args({payload, batch, sealed})
                    ->UseRealTime()
                    ->Unit(benchmark::kMicrosecond)
                    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
