// Requests per second and request-to-response latency through the whole game-server stack (peer,
// codec, encryption, scripted server) over loopback, beside a bare TCP echo of frames of the same
// size. Sequential runs measure latency (one request in flight); batched runs measure throughput.
//
// Like is compared with like: the echo sends frames the size of the peer's requests (sealed or clear
// as the peer run it stands beside), the same number at a time in one write, and its client polls a
// non-blocking socket in a loop just as a game polls Peer::Service(). Each case runs the echo and
// both peer runs back to back, and a table at the end sets each peer rate beside its echo's.

#include "platform/realtime/Frames.h"
#include "platform/realtime/ParameterCodec.h"
#include "platform/realtime/Peer.h"
#include "platform/realtime/SecureChannel.h"
#include "support/ScriptedGameServer.h"

#include <asio.hpp>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <thread>
#include <tuple>

using namespace engine::realtime;
using asio::ip::tcp;

namespace {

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

// Bytes on the wire of one request carrying Payload(bytes), sealed or in the clear.
std::size_t RequestFrameSize(std::size_t bytes, bool encrypted) {
    std::size_t body = EncodeRequest({13, Payload(bytes)}).size();
    return kFrameHeaderSize + 1 + (encrypted ? 1 + body + kSealOverhead : body);
}

void PeerRoundTrips(benchmark::State& state, bool encrypt) {
    const auto payloadSize = static_cast<std::size_t>(state.range(0));
    const auto batch = static_cast<std::size_t>(state.range(1));
    test_support::ScriptedGameServerOptions serverOptions;
    serverOptions.KeepRequests = false;  // millions of requests: count them, keep none
    test_support::ScriptedGameServer server(serverOptions);
    server.OnSubCode(65, test_support::ScriptedGameServer::Reply(Payload(payloadSize)), test_support::Times::Always);
    CountingListener listener;
    PeerOptions options;
    options.ServerPublicKeyHex = server.PublicKeyHex();
    options.MaxQueuedOperations = batch + 1;
    Peer peer(listener, options);
    peer.Connect(server.Address(), "bench");
    while (!listener.connected && !listener.failed) peer.Service();
    if (encrypt) {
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
        for (std::size_t i = 0; i < batch; ++i) peer.OpCustom(13, request, true, 0, encrypt);
        while (listener.responses < target && !listener.failed) peer.Service();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
    state.counters["frame_bytes"] = static_cast<double>(RequestFrameSize(payloadSize, encrypt));
}

void BM_PeerEncrypted(benchmark::State& state) { PeerRoundTrips(state, true); }
void BM_PeerClear(benchmark::State& state) { PeerRoundTrips(state, false); }

// A server thread that sends every frame straight back.
class EchoServer {
public:
    EchoServer() : acceptor_(io_, {asio::ip::address_v4::loopback(), 0}) {
        thread_ = std::thread([this] {
            asio::error_code ec;
            tcp::socket socket(io_);
            acceptor_.accept(socket, ec);
            if (ec) return;
            socket.set_option(tcp::no_delay(true));
            // Bytes straight back, whatever frames they hold: the floor any protocol pays.
            std::array<std::uint8_t, 64 * 1024> buffer;
            while (true) {
                std::size_t n = socket.read_some(asio::buffer(buffer), ec);
                if (ec || asio::write(socket, asio::buffer(buffer.data(), n), ec) != n) return;
            }
        });
    }
    ~EchoServer() {
        asio::error_code ignored;
        acceptor_.close(ignored);
        thread_.join();
    }
    std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }

private:
    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::thread thread_;
};

// {payload bytes, requests in flight, frames sized as sealed (1) or clear (0) requests}
void BM_BareEcho(benchmark::State& state) {
    const auto frameSize = RequestFrameSize(static_cast<std::size_t>(state.range(0)), state.range(2) != 0);
    const auto batch = static_cast<std::size_t>(state.range(1));
    EchoServer server;
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect({asio::ip::address_v4::loopback(), server.Port()});
    socket.set_option(tcp::no_delay(true));
    // Polled like the peer: never blocks, the loop asks again.
    socket.non_blocking(true);
    auto frame = MakeFrame(FrameType::Encrypted, std::vector<std::uint8_t>(frameSize - kFrameHeaderSize - 1, 0x5A));
    std::vector<std::uint8_t> frames;
    for (std::size_t i = 0; i < batch; ++i) frames.insert(frames.end(), frame.begin(), frame.end());
    std::vector<std::uint8_t> back(64 * 1024);
    asio::error_code ec;
    for (auto _ : state) {
        std::size_t sent = 0, received = 0;
        while (received < frames.size()) {
            if (sent < frames.size()) {
                sent += socket.write_some(asio::buffer(frames.data() + sent, frames.size() - sent), ec);
                if (ec && ec != asio::error::would_block) break;
            }
            received += socket.read_some(asio::buffer(back), ec);
            if (ec && ec != asio::error::would_block) break;
        }
        if (ec && ec != asio::error::would_block) {
            state.SkipWithError(ec.message().c_str());
            break;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
    state.counters["frame_bytes"] = static_cast<double>(frameSize);
    socket.close();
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
    auto body = EncodeRequest({13, Payload(static_cast<std::size_t>(state.range(0)))});
    std::vector<std::uint8_t> sealed, opened;  // reused, as the peer reuses its buffers
    for (auto _ : state) {
        sealed.clear();
        channel->Seal(body, sealed);
        benchmark::DoNotOptimize(answer->Channel.Open(sealed, opened));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(CipherName(cipher));
}

// The console output, then a table of each case's rates side by side (medians when repeated).
class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(single || median)) continue;
            auto rate = run.counters.find("items_per_second");
            if (rate == run.counters.end()) continue;
            results_[run.run_name.function_name + "/" + run.run_name.args] = {rate->second.value, run.GetAdjustedRealTime()};
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (results_.empty()) return;
        std::printf("\n%-8s %-9s %-7s %14s %14s %7s %11s %11s\n", "payload", "in flight", "peer", "echo req/s",
                    "peer req/s", "of echo", "echo us/it", "peer us/it");
        for (int payload : kPayloads) {
            for (int batch : kBatches) {
                for (bool sealed : {true, false}) {
                    auto args = std::to_string(payload) + "/" + std::to_string(batch);
                    auto echo = results_.find("BM_BareEcho/" + args + "/" + (sealed ? "1" : "0"));
                    auto peer = results_.find(std::string(sealed ? "BM_PeerEncrypted/" : "BM_PeerClear/") + args);
                    if (echo == results_.end() || peer == results_.end()) continue;
                    std::printf("%-8d %-9d %-7s %14.0f %14.0f %6.0f%% %11.1f %11.1f\n", payload, batch,
                                sealed ? "sealed" : "clear", echo->second.Rate, peer->second.Rate,
                                100.0 * peer->second.Rate / echo->second.Rate, echo->second.RealTime,
                                peer->second.RealTime);
                }
            }
        }
    }

    static constexpr int kPayloads[] = {64, 1024};
    static constexpr int kBatches[] = {1, 32};

private:
    struct Figures {
        double Rate, RealTime;
    };
    std::map<std::string, Figures> results_;
};

}  // namespace

int main(int argc, char** argv) {
    // Encrypted peer runs use the cipher the handshake picks: AES-256-GCM where the CPU has AES-NI.
    benchmark::RegisterBenchmark("BM_SealAndOpen", BM_SealAndOpen)
        ->ArgsProduct({{64, 1024}, {static_cast<int>(Cipher::ChaCha20Poly1305), static_cast<int>(Cipher::Aes256Gcm)}});
    // Each case's echo and peer runs back to back, so a change in the machine's load hits them alike.
    for (int payload : SideBySideReporter::kPayloads) {
        for (int batch : SideBySideReporter::kBatches) {
            for (int sealed : {1, 0}) {
                benchmark::RegisterBenchmark("BM_BareEcho", BM_BareEcho)
                    ->Args({payload, batch, sealed})
                    ->UseRealTime()
                    ->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark(sealed ? "BM_PeerEncrypted" : "BM_PeerClear",
                                             sealed ? BM_PeerEncrypted : BM_PeerClear)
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
