// Requests per second and request-to-response latency of the game-server peer (codec, framing,
// encryption, callbacks) over loopback, beside a bare client of the same protocol: the echo that
// every client of it pays at least. One request in flight measures latency; 32 measure throughput.
//
// Like is compared with like. Both talk to the same lean server (LeanGameServer: no rules, no locks)
// and send it the same bytes, which it answers with the same fixed response. The bare client writes
// request frames encoded once, splits what comes back into frames and decodes nothing; its sealed
// runs seal every request and open every response with the cipher the peer's handshake agrees on
// (AES-256-GCM where the CPU has AES instructions), so a sealed round trip costs both sides the same
// four seals and opens. Both poll a non-blocking socket in a loop, as a game polls Peer::Service(),
// and put a batch out in one write. A table at the end sets each peer rate beside its bare client's.
//
// The machine may be busy with other work, so compare medians of interleaved repetitions, and run
// the whole several times:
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

// {payload bytes, requests in flight}
void PeerRoundTrips(benchmark::State& state, bool sealed) {
    const auto payloadSize = static_cast<std::size_t>(state.range(0));
    const auto batch = static_cast<std::size_t>(state.range(1));
    LeanGameServer server(Answer(payloadSize));
    CountingListener listener;
    PeerOptions options;
    options.ServerPublicKeyHex = server.PublicKeyHex();
    Peer peer(listener, options);
    peer.Connect(server.Address(), "bench");
    while (!listener.connected && !listener.failed) peer.Service();
    if (sealed) {
        peer.EstablishEncryption();
        while (!listener.encrypted && !listener.failed) peer.Service();
    }
    if (listener.failed) {
        state.SkipWithError("connection failed");
        return;
    }
    const auto request = Payload(payloadSize);
    for (auto _ : state) {
        std::size_t target = listener.responses + batch;
        for (std::size_t i = 0; i < batch; ++i) peer.OpCustom(kOperation, request, true, 0, sealed);
        while (listener.responses < target && !listener.failed) peer.Service();
        if (listener.failed) break;
    }
    if (listener.failed || server.Faulted()) state.SkipWithError("the connection failed during the run");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
    state.counters["frame_bytes"] = static_cast<double>(RequestFrameSize(payloadSize, sealed));
    state.SetLabel(server.SessionCipher());
}

// The floor of any client of the protocol: it says hello (and agrees keys) like the peer, then
// writes request frames from a body encoded once, and splits the replies into frames, opening each
// when sealed. Nothing is decoded, queued or delivered.
class BareClient {
public:
    BareClient(std::uint16_t port, std::size_t payloadSize, bool sealed) : socket_(io_) {
        socket_.connect({asio::ip::address_v4::loopback(), port});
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

// {payload bytes, requests in flight}
void BareRoundTrips(benchmark::State& state, bool sealed) {
    const auto payloadSize = static_cast<std::size_t>(state.range(0));
    const auto batch = static_cast<std::size_t>(state.range(1));
    LeanGameServer server(Answer(payloadSize));
    BareClient client(server.Port(), payloadSize, sealed);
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

void BM_PeerSealed(benchmark::State& state) { PeerRoundTrips(state, true); }
void BM_PeerClear(benchmark::State& state) { PeerRoundTrips(state, false); }
void BM_BareSealed(benchmark::State& state) { BareRoundTrips(state, true); }
void BM_BareClear(benchmark::State& state) { BareRoundTrips(state, false); }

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

// The console output, then a table of each case's rates side by side: medians and their spread when
// repeated, the single run's figures otherwise.
class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            bool aggregate = run.run_type == Run::RT_Aggregate;
            if (run.error_occurred || !(single || aggregate)) continue;
            auto rate = run.counters.find("items_per_second");
            if (rate == run.counters.end()) continue;
            auto& figures = results_[run.run_name.function_name + "/" + run.run_name.args];
            if (single || run.aggregate_name == "median") figures.Rate = rate->second.value;
            if (aggregate && run.aggregate_name == "cv") figures.Spread = rate->second.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (results_.empty()) return;
        std::printf("\n%-8s %-9s %-7s %12s %6s %12s %6s %8s %5s\n", "payload", "in flight", "frames", "bare req/s",
                    "cv", "peer req/s", "cv", "of bare", "goal");
        for (int payload : kPayloads) {
            for (int batch : kBatches) {
                for (bool sealed : {false, true}) {
                    auto args = std::to_string(payload) + "/" + std::to_string(batch);
                    auto bare = results_.find(std::string(sealed ? "BM_BareSealed/" : "BM_BareClear/") + args);
                    auto peer = results_.find(std::string(sealed ? "BM_PeerSealed/" : "BM_PeerClear/") + args);
                    if (bare == results_.end() || peer == results_.end()) continue;
                    double share = peer->second.Rate / bare->second.Rate;
                    std::printf("%-8d %-9d %-7s %12.0f %5.1f%% %12.0f %5.1f%% %7.0f%% %5s\n", payload, batch,
                                sealed ? "sealed" : "clear", bare->second.Rate, 100.0 * bare->second.Spread,
                                peer->second.Rate, 100.0 * peer->second.Spread, 100.0 * share,
                                share >= kGoal ? "met" : "MISS");
                }
            }
        }
    }

private:
    struct Figures {
        double Rate = 0, Spread = 0;
    };
    std::map<std::string, Figures> results_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_SealAndOpen", BM_SealAndOpen)
        ->ArgsProduct({{64, 1024}, {static_cast<int>(Cipher::ChaCha20Poly1305), static_cast<int>(Cipher::Aes256Gcm)}});
    // Each case's bare and peer runs back to back, so a change in the machine's load hits them alike.
    for (int payload : kPayloads) {
        for (int batch : kBatches) {
            for (bool sealed : {false, true}) {
                benchmark::RegisterBenchmark(sealed ? "BM_BareSealed" : "BM_BareClear", sealed ? BM_BareSealed : BM_BareClear)
                    ->Args({payload, batch})
                    ->UseRealTime()
                    ->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark(sealed ? "BM_PeerSealed" : "BM_PeerClear", sealed ? BM_PeerSealed : BM_PeerClear)
                    ->Args({payload, batch})
                    ->UseRealTime()
                    ->Unit(benchmark::kMicrosecond);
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
