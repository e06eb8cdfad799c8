// Requests per second and request-to-response latency through the whole game-server stack (peer,
// codec, encryption, scripted server) over loopback, beside a bare TCP echo of frames of the same
// size. Sequential runs measure latency (one request in flight); batched runs measure throughput.

#include "platform/realtime/Frames.h"
#include "platform/realtime/ParameterCodec.h"
#include "platform/realtime/Peer.h"
#include "platform/realtime/SecureChannel.h"
#include "support/ScriptedGameServer.h"

#include <asio.hpp>
#include <benchmark/benchmark.h>

#include <thread>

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

// Bytes on the wire of one encrypted request carrying Payload(bytes).
std::size_t EncryptedFrameSize(std::size_t bytes) {
    return kFrameHeaderSize + 1 + 1 + EncodeRequest({13, Payload(bytes)}).size() + kSealOverhead;
}

void PeerRoundTrips(benchmark::State& state, bool encrypt) {
    const auto payloadSize = static_cast<std::size_t>(state.range(0));
    const auto batch = static_cast<std::size_t>(state.range(1));
    test_support::ScriptedGameServer server;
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
    state.counters["frame_bytes"] = static_cast<double>(EncryptedFrameSize(payloadSize));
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

void BM_BareEcho(benchmark::State& state) {
    const auto frameSize = EncryptedFrameSize(static_cast<std::size_t>(state.range(0)));
    const auto batch = static_cast<std::size_t>(state.range(1));
    EchoServer server;
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect({asio::ip::address_v4::loopback(), server.Port()});
    socket.set_option(tcp::no_delay(true));
    auto frame = MakeFrame(FrameType::Encrypted, std::vector<std::uint8_t>(frameSize - kFrameHeaderSize - 1, 0x5A));
    std::vector<std::uint8_t> frames;
    for (std::size_t i = 0; i < batch; ++i) frames.insert(frames.end(), frame.begin(), frame.end());
    std::vector<std::uint8_t> back(frames.size());
    for (auto _ : state) {
        asio::write(socket, asio::buffer(frames));
        asio::read(socket, asio::buffer(back));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
    state.counters["frame_bytes"] = static_cast<double>(frameSize);
    socket.close();
}

// What sealing and opening one request costs, without any socket.
void BM_SealAndOpen(benchmark::State& state) {
    KeyPair server = KeyPair::Generate();
    ClientKeyExchange client;
    auto answer = AnswerKeyRequest(server, client.RequestPayload(), nullptr);
    auto channel = client.Finish(answer->ResponsePayload, &server.Public, nullptr, nullptr);
    auto body = EncodeRequest({13, Payload(static_cast<std::size_t>(state.range(0)))});
    for (auto _ : state) {
        auto sealed = channel->Seal(body);
        benchmark::DoNotOptimize(answer->Channel.Open(sealed));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SealAndOpen)->Arg(64)->Arg(1024);

// {payload bytes, requests in flight}
void Sizes(benchmark::internal::Benchmark* b) {
    for (int payload : {64, 1024}) {
        for (int batch : {1, 32}) b->Args({payload, batch});
    }
    b->UseRealTime()->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_BareEcho)->Apply(Sizes);
BENCHMARK(BM_PeerEncrypted)->Apply(Sizes);
BENCHMARK(BM_PeerClear)->Apply(Sizes);

BENCHMARK_MAIN();
