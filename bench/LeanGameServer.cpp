/*
 * Runs a one-client protocol server on a thread of its own, which the constructor starts and the
 * destructor wakes and joins. Serve reads bytes into a frame assembler, HandleFrame acts on each
 * whole frame and puts its reply in the outbox, and the outbox is written once the read's frames
 * are used up. A session goes from Hello to requests, with one key exchange on the way if the
 * client wants sealing. The owner's thread sees the session only through atomics.
 */
#include "LeanGameServer.h"

#include "platform/realtime/Frames.h"
#include "platform/realtime/ParameterCodec.h"

#include <asio.hpp>

#include <optional>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace bench_support {

using namespace engine::realtime;
using asio::ip::tcp;

namespace {
constexpr std::size_t kReadChunk = 64 * 1024;
}

struct LeanGameServer::Impl {
    explicit Impl(const OperationResponse& answer) : keys(KeyPair::Generate()) {
        // The answer's inner body, encoded once: its type, then the response. Only the operation code
        // (byte 1) changes from request to request.
        reply.push_back(static_cast<std::uint8_t>(FrameType::Response));
        AppendResponse(reply, answer);
        acceptor.open(tcp::v4());
        acceptor.bind({asio::ip::address_v4::loopback(), 0});
        acceptor.listen();
        port = acceptor.local_endpoint().port();
        // Started last, in the body: by now every member is constructed, the port is known and the
        // socket listens, so a client may connect even before Serve reaches accept.
        thread = std::thread([this] {
            pthread_setname_np(pthread_self(), "lean-server");  // told apart from the client in a profile
            Serve();
        });
    }

    // `stopping` is set before `accepted` is read. If the thread accepts after that read, it finds
    // `stopping` set and leaves; if it had accepted earlier, its descriptor is already in
    // `sessionFd` and the shutdown ends its read.
    ~Impl() {
        stopping = true;
        asio::error_code ignored;
        // Wakes the thread wherever it blocks: in accept, by a connection of our own, or in a read.
        if (!accepted) {
            tcp::socket waker(io);
            waker.connect({asio::ip::address_v4::loopback(), port}, ignored);
        }
        int fd = sessionFd.load();
        if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
        thread.join();
    }

    // ----- server thread -----

    void Serve() {
        asio::error_code error;
        tcp::socket socket(io);
        acceptor.accept(socket, error);
        if (!error) sessionFd = socket.native_handle();
        accepted = true;  // after the descriptor, so the destructor either wakes accept or sees it
        if (error || stopping) return;
        socket.set_option(tcp::no_delay(true), error);
        FrameAssembler assembler;
        while (!stopping) {
            auto room = assembler.PrepareAppend(kReadChunk);
            std::size_t n = socket.read_some(asio::buffer(room.data(), room.size()), error);
            // A client that simply closes ends up here too, so it does not count as a fault.
            if (error) break;
            assembler.Commit(n);
            bool open = true;
            while (open) {
                auto frame = assembler.NextView();
                if (!frame) break;
                open = HandleFrame(*frame);
            }
            if (assembler.Failed()) open = Fault();
            // Written even when the connection is about to end, so replies to the good frames
            // ahead of a bad one still go out.
            if (!outbox.empty()) {
                asio::write(socket, asio::buffer(outbox), error);
                outbox.clear();
                if (error) break;
            }
            if (!open) break;
        }
        sessionFd = -1;
        socket.shutdown(tcp::socket::shutdown_both, error);
    }

    // False when the connection is to end.
    bool HandleFrame(std::span<const std::uint8_t> frame) {
        auto type = static_cast<FrameType>(frame[0]);
        auto payload = frame.subspan(1);
        // The first frame must be a valid Hello. A second one falls to the default case below and
        // is a fault.
        if (!welcomed) {
            if (type != FrameType::Hello || !DecodeHello(payload)) return Fault();
            welcomed = true;
            AppendFrame(outbox, FrameType::Welcome, {});
            return true;
        }
        switch (type) {
            case FrameType::Request: return Answer(payload);
            case FrameType::Encrypted:
                // The order matters: there must be a channel before Open, and a non-empty result
                // before its first byte is read. Only requests may come sealed.
                if (!channel || !channel->Open(payload, opened) || opened.empty() ||
                    opened[0] != static_cast<std::uint8_t>(FrameType::Request)) {
                    return Fault();
                }
                return Answer(std::span<const std::uint8_t>(opened).subspan(1));
            case FrameType::KeyRequest: {
                if (channel) return Fault();
                auto answer = AnswerKeyRequest(keys, payload, nullptr);
                if (!answer) return Fault();
                // Goes out in the clear, as the client cannot open anything sealed until it has
                // this answer. Replies to requests are sealed from the next line on.
                AppendFrame(outbox, FrameType::KeyResponse, answer->ResponsePayload);
                channel.emplace(std::move(answer->Channel));
                sessionCipher = static_cast<int>(channel->SessionCipher());
                return true;
            }
            case FrameType::Ping: AppendFrame(outbox, FrameType::Pong, payload); return true;
            case FrameType::Disconnect: return false;
            default: return Fault();
        }
    }

    // The fixed response to a request body, with the request's operation code.
    bool Answer(std::span<const std::uint8_t> request) {
        if (request.empty()) return Fault();
        // Patches the prepared reply in place: a request that starts with 13 gets a reply whose
        // byte 1 is 13.
        reply[1] = request[0];
        if (channel) {
            // The sealed form carries the type byte inside the encryption, so all of `reply` is
            // sealed. In the clear AppendFrame writes the type itself, hence the subspan.
            AppendFrameHeader(outbox, FrameType::Encrypted, reply.size() + kSealOverhead);
            channel->Seal(reply, outbox);
        } else {
            AppendFrame(outbox, FrameType::Response, std::span<const std::uint8_t>(reply).subspan(1));
        }
        return true;
    }

    // Returns false so that a handler can record the fault and end the connection in one
    // statement.
    bool Fault() {
        faulted = true;
        return false;
    }

    KeyPair keys;
    std::vector<std::uint8_t> reply;  // Response type byte, then the encoded answer
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::uint16_t port = 0;
    std::atomic<bool> stopping{false}, accepted{false}, faulted{false};
    std::atomic<int> sessionFd{-1};
    std::atomic<int> sessionCipher{0};  // the Cipher's byte once sealed
    std::thread thread;
    // Server thread only.
    bool welcomed = false;
    std::optional<SecureChannel> channel;
    std::vector<std::uint8_t> outbox, opened;
};

LeanGameServer::LeanGameServer(const OperationResponse& answer) : impl_(std::make_unique<Impl>(answer)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
LeanGameServer::~LeanGameServer() = default;

std::uint16_t LeanGameServer::Port() const { return impl_->port; }
std::string LeanGameServer::Address() const { return "127.0.0.1:" + std::to_string(impl_->port); }
std::string LeanGameServer::PublicKeyHex() const { return impl_->keys.PublicHex(); }
bool LeanGameServer::Faulted() const { return impl_->faulted.load(); }
std::string LeanGameServer::SessionCipher() const {
    // Loaded once, so the test and the name come from the same value even if the key exchange
    // finishes in between.
    int cipher = impl_->sessionCipher.load();
    return cipher == 0 ? "clear" : CipherName(static_cast<Cipher>(cipher));
}

}  // namespace bench_support
