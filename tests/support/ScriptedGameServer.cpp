#include "support/ScriptedGameServer.h"

#include "platform/realtime/ParameterCodec.h"

#include <asio.hpp>

#include <array>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace test_support {

using namespace engine::realtime;
using asio::ip::tcp;

namespace {

// An answer that is the same every time, encoded once: its response body carries a placeholder
// operation code in its first byte, which each use replaces with the request's.
struct EncodedAnswer {
    std::optional<std::vector<std::uint8_t>> Response;
    std::vector<std::vector<std::uint8_t>> Events;
};

struct Rule {
    std::function<bool(const OperationRequest&)> Matches;
    std::function<ScriptedAnswer(const OperationRequest&)> Answer;  // unset when Fixed is set
    std::shared_ptr<const EncodedAnswer> Fixed;
    Times When;
};

constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

struct ScriptedGameServer::Impl {
    struct Session : std::enable_shared_from_this<Session> {
        Session(tcp::socket socket, int index, std::size_t maxFrame)
            : Socket(std::move(socket)), Index(index), Assembler(maxFrame) {}
        tcp::socket Socket;
        int Index;
        FrameAssembler Assembler;  // the socket reads straight into it
        std::vector<std::uint8_t> Outbox, Writing;
        bool WriteInFlight = false;
        bool Batching = false;  // answering what one read brought: write once at the end
        bool CloseAfterWrite = false;
        bool Open = true;
        bool Welcomed = false;
        std::optional<SecureChannel> Channel;
    };
    using SessionPtr = std::shared_ptr<Session>;

    explicit Impl(Options o) : options(std::move(o)), keys(options.Keys ? *options.Keys : KeyPair::Generate()) {
        handshake = options.Handshake;
        tcp::endpoint endpoint(asio::ip::address_v4::loopback(), 0);
        acceptor.open(endpoint.protocol());
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen();
        port = acceptor.local_endpoint().port();
        Accept();
        thread = std::thread([this] { io.run(); });
    }

    ~Impl() {
        asio::post(io, [this] {
            asio::error_code ignored;
            acceptor.close(ignored);
            for (auto& weak : sessions) {
                if (auto s = weak.lock()) CloseSession(*s);
            }
            work.reset();
        });
        thread.join();
    }

    // ----- server thread -----

    void Accept() {
        acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
            if (error) return;  // closed
            asio::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            int index;
            {
                std::lock_guard lock(mutex);
                index = ++connectionCount;
                clientEncrypted = false;
                clientCipher.reset();
            }
            auto session = std::make_shared<Session>(std::move(socket), index, options.MaxFrameSize);
            sessions.push_back(session);
            newest = session;
            Read(session);
            Accept();
        });
    }

    void Read(const SessionPtr& s) {
        auto room = s->Assembler.PrepareAppend(kReadChunk);
        s->Socket.async_read_some(asio::buffer(room.data(), room.size()), [this, s](const asio::error_code& error, std::size_t n) {
            if (!s->Open) return;
            if (error) {
                CloseSession(*s);
                return;
            }
            s->Assembler.Commit(n);
            s->Batching = true;
            while (s->Open) {
                auto frame = s->Assembler.NextView();
                if (!frame) break;
                HandleFrame(s, *frame);
            }
            s->Batching = false;
            Write(s);
            if (s->Open && s->Assembler.Failed()) Reject(*s, "bad frame: " + s->Assembler.Error());
            if (s->Open) Read(s);
        });
    }

    // A silent server sends nothing at all.
    void Send(const SessionPtr& s, FrameType type, std::span<const std::uint8_t> payload) {
        if (IsSilent()) return;
        AppendFrame(s->Outbox, type, payload);
        Write(s);
    }

    void SendRawBytes(const SessionPtr& s, std::span<const std::uint8_t> bytes) {
        if (IsSilent()) return;
        s->Outbox.insert(s->Outbox.end(), bytes.begin(), bytes.end());
        Write(s);
    }

    // A response or event: sealed when the session is encrypted, in the clear before that. With
    // `code`, it replaces the body's first byte (the operation or event code).
    void SendMessage(const SessionPtr& s, FrameType type, std::span<const std::uint8_t> body,
                     std::optional<std::uint8_t> code = std::nullopt) {
        if (IsSilent()) return;
        if (!s->Channel) {
            // Straight into the outbox; the code goes over the body's first byte there.
            const std::size_t start = s->Outbox.size() + kFrameHeaderSize + 1;
            AppendFrame(s->Outbox, type, body);
            if (code && !body.empty()) s->Outbox[start] = *code;
        } else {
            scratch.clear();
            scratch.push_back(static_cast<std::uint8_t>(type));
            scratch.insert(scratch.end(), body.begin(), body.end());
            if (code && scratch.size() > 1) scratch[1] = *code;
            AppendFrameHeader(s->Outbox, FrameType::Encrypted, scratch.size() + kSealOverhead);
            s->Channel->Seal(scratch, s->Outbox);
        }
        Write(s);
    }

    void Write(const SessionPtr& s) {
        if (!s->Open || s->WriteInFlight || s->Batching) return;
        if (s->Outbox.empty()) {
            if (s->CloseAfterWrite) CloseSession(*s);
            return;
        }
        s->Writing.clear();
        s->Writing.swap(s->Outbox);
        s->WriteInFlight = true;
        asio::async_write(s->Socket, asio::buffer(s->Writing), [this, s](const asio::error_code& error, std::size_t) {
            s->WriteInFlight = false;
            if (!s->Open) return;
            if (error) {
                CloseSession(*s);
                return;
            }
            Write(s);
        });
    }

    void CloseSession(Session& s) {
        if (!s.Open) return;
        s.Open = false;
        asio::error_code ignored;
        s.Socket.shutdown(tcp::socket::shutdown_both, ignored);
        s.Socket.close(ignored);
    }

    void NoteError(const std::string& message) {
        std::lock_guard lock(mutex);
        errors.push_back(message);
    }

    // A client that broke the protocol is told so and dropped.
    void Reject(Session& s, const std::string& message) {
        NoteError(message);
        auto self = s.shared_from_this();
        std::uint8_t reason = static_cast<std::uint8_t>(DisconnectReason::ProtocolError);
        if (!IsSilent()) {
            Send(self, FrameType::Disconnect, {&reason, 1});
            s.CloseAfterWrite = true;
            Write(self);
        } else {
            CloseSession(s);
        }
    }

    bool IsSilent() const { return silent.load(); }

    void HandleFrame(const SessionPtr& s, std::span<const std::uint8_t> frame) {
        auto type = static_cast<FrameType>(frame[0]);
        auto payload = frame.subspan(1);
        bool quiet = IsSilent();
        if (!s->Welcomed) {
            std::string error;
            auto hello = type == FrameType::Hello ? DecodeHello(payload, &error) : std::nullopt;
            if (!hello) return Reject(*s, "the first frame is no valid hello " + error);
            {
                std::lock_guard lock(mutex);
                applicationNames.push_back(hello->ApplicationName);
            }
            if (hello->Version != kProtocolVersion) return Reject(*s, "unknown protocol version");
            if (!options.ApplicationName.empty() && hello->ApplicationName != options.ApplicationName) {
                NoteError("unknown application " + hello->ApplicationName);
                std::uint8_t reason = static_cast<std::uint8_t>(DisconnectReason::UnknownApplication);
                Send(s, FrameType::Disconnect, {&reason, 1});
                s->CloseAfterWrite = true;
                Write(s);
                return;
            }
            s->Welcomed = true;
            if (!quiet) Send(s, FrameType::Welcome, {});
            return;
        }
        switch (type) {
            case FrameType::KeyRequest: {
                if (s->Channel) return Reject(*s, "a second key request");
                HandshakeBehaviour behaviour;
                {
                    std::lock_guard lock(mutex);
                    behaviour = handshake;
                }
                if (quiet || behaviour == HandshakeBehaviour::Ignore) return;
                if (behaviour == HandshakeBehaviour::Refuse) return Send(s, FrameType::KeyRefused, {});
                KeyPair presented = keys;
                if (behaviour == HandshakeBehaviour::Impostor) presented.Secret = KeyPair::Generate().Secret;
                std::string error;
                auto answer = AnswerKeyRequest(presented, payload, &error, options.Ciphers);
                if (!answer) return Reject(*s, "key request: " + error);
                Send(s, FrameType::KeyResponse, answer->ResponsePayload);
                s->Channel.emplace(std::move(answer->Channel));
                if (s == newest.lock()) {
                    std::lock_guard lock(mutex);
                    clientEncrypted = true;
                    clientCipher = s->Channel->SessionCipher();
                }
                return;
            }
            case FrameType::Request: return HandleRequest(s, payload, false);
            case FrameType::Encrypted: {
                if (!s->Channel) return Reject(*s, "an encrypted frame before the key exchange");
                if (!s->Channel->Open(payload, opened)) return Reject(*s, "an encrypted frame failed to open");
                if (opened.empty() || static_cast<FrameType>(opened[0]) != FrameType::Request) {
                    return Reject(*s, "an encrypted frame holds no request");
                }
                return HandleRequest(s, std::span<const std::uint8_t>(opened).subspan(1), true);
            }
            case FrameType::Ping:
                if (!quiet) Send(s, FrameType::Pong, payload);
                return;
            case FrameType::Disconnect: CloseSession(*s); return;
            default: return Reject(*s, "unexpected frame type " + std::to_string(frame[0]));
        }
    }

    void HandleRequest(const SessionPtr& s, std::span<const std::uint8_t> body, bool encrypted) {
        std::string error;
        // Decoded into a reused request, so a steady stream of requests reuses its dictionary.
        OperationRequest* request = &decoded;
        if (!DecodeRequest(body, decoded, &error)) return Reject(*s, "malformed request: " + error);
        const std::uint8_t operationCode = request->OperationCode;
        std::optional<ScriptedAnswer> answer;
        std::shared_ptr<const EncodedAnswer> fixed;
        {
            std::lock_guard lock(mutex);
            for (auto it = rules.begin(); it != rules.end(); ++it) {
                if (!it->Matches(*request)) continue;
                if (it->Fixed) fixed = it->Fixed;
                else answer = it->Answer(*request);
                if (it->When == Times::Once) rules.erase(it);
                break;
            }
            ++requestCount;
            if (options.KeepRequests) requests.push_back({std::move(*request), encrypted, s->Index});
        }
        if (IsSilent()) return;
        if (fixed) {
            if (fixed->Response) SendMessage(s, FrameType::Response, *fixed->Response, operationCode);
            for (auto& e : fixed->Events) SendMessage(s, FrameType::Event, e);
        } else if (answer) {
            if (answer->Response) {
                answer->Response->OperationCode = operationCode;
                SendMessage(s, FrameType::Response, EncodeResponse(*answer->Response));
            }
            for (auto& e : answer->Events) SendMessage(s, FrameType::Event, EncodeEvent(e));
        }
    }

    // Runs `action` on the server thread with the newest open session, if there is one.
    void OnNewest(std::function<void(const SessionPtr&)> action) {
        asio::post(io, [this, action = std::move(action)] {
            auto s = newest.lock();
            if (s && s->Open) action(s);
        });
    }

    Options options;
    KeyPair keys;
    asio::io_context io{1};
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work{asio::make_work_guard(io)};
    tcp::acceptor acceptor{io};
    std::uint16_t port = 0;
    std::vector<std::weak_ptr<Session>> sessions;  // server thread only
    std::weak_ptr<Session> newest;                 // server thread only
    std::thread thread;
    std::vector<std::uint8_t> scratch, opened;  // server thread only: reused message buffers
    OperationRequest decoded;                   // server thread only: the request being answered

    mutable std::mutex mutex;  // guards everything below
    std::vector<Rule> rules;
    std::vector<ReceivedRequest> requests;
    std::size_t requestCount = 0;
    std::vector<std::string> applicationNames;
    std::vector<std::string> errors;
    int connectionCount = 0;
    bool clientEncrypted = false;
    std::optional<Cipher> clientCipher;
    HandshakeBehaviour handshake = HandshakeBehaviour::Normal;
    std::atomic<bool> silent{false};  // read on every frame, so kept outside the mutex
};

ScriptedGameServer::ScriptedGameServer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}
ScriptedGameServer::~ScriptedGameServer() = default;

std::uint16_t ScriptedGameServer::Port() const { return impl_->port; }
std::string ScriptedGameServer::Address() const { return "127.0.0.1:" + std::to_string(impl_->port); }
const KeyPair& ScriptedGameServer::Keys() const { return impl_->keys; }
std::string ScriptedGameServer::PublicKeyHex() const { return impl_->keys.PublicHex(); }

ScriptedAnswer ScriptedGameServer::Reply(ParameterDictionary parameters, std::int16_t returnCode, std::string debugMessage) {
    OperationResponse response;
    response.ReturnCode = returnCode;
    response.DebugMessage = std::move(debugMessage);
    response.Parameters = std::move(parameters);
    return {std::move(response), {}};
}

namespace {

std::shared_ptr<const EncodedAnswer> Encode(const ScriptedAnswer& answer) {
    auto encoded = std::make_shared<EncodedAnswer>();
    if (answer.Response) encoded->Response = EncodeResponse(*answer.Response);
    for (auto& e : answer.Events) encoded->Events.push_back(EncodeEvent(e));
    return encoded;
}

}  // namespace

void ScriptedGameServer::OnOperation(std::uint8_t operationCode, ScriptedAnswer answer, Times times) {
    std::lock_guard lock(impl_->mutex);
    impl_->rules.push_back({[operationCode](const Request& r) { return r.OperationCode == operationCode; }, {},
                            Encode(answer), times});
}

void ScriptedGameServer::OnSubCode(std::uint8_t subCode, ScriptedAnswer answer, Times times) {
    std::lock_guard lock(impl_->mutex);
    impl_->rules.push_back({[subCode](const Request& r) {
                                auto* sub = r.Parameters.Get<std::uint8_t>(0);
                                return r.OperationCode == 13 && sub && *sub == subCode;
                            },
                            {}, Encode(answer), times});
}

void ScriptedGameServer::OnRequest(std::function<bool(const Request&)> matches,
                                   std::function<ScriptedAnswer(const Request&)> answer, Times times) {
    std::lock_guard lock(impl_->mutex);
    impl_->rules.push_back({std::move(matches), std::move(answer), nullptr, times});
}

void ScriptedGameServer::ClearRules() {
    std::lock_guard lock(impl_->mutex);
    impl_->rules.clear();
}

void ScriptedGameServer::PushEvent(EventData eventData) {
    impl_->OnNewest([this, eventData = std::move(eventData)](const Impl::SessionPtr& s) {
        impl_->SendMessage(s, FrameType::Event, EncodeEvent(eventData));
    });
}

void ScriptedGameServer::PushResponse(OperationResponse response) {
    impl_->OnNewest([this, response = std::move(response)](const Impl::SessionPtr& s) {
        impl_->SendMessage(s, FrameType::Response, EncodeResponse(response));
    });
}

std::vector<ReceivedRequest> ScriptedGameServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::size_t ScriptedGameServer::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requestCount;
}

std::vector<std::string> ScriptedGameServer::ApplicationNames() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->applicationNames;
}

int ScriptedGameServer::ConnectionCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->connectionCount;
}

bool ScriptedGameServer::ClientEncrypted() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->clientEncrypted;
}

std::optional<Cipher> ScriptedGameServer::ClientCipher() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->clientCipher;
}

std::vector<std::string> ScriptedGameServer::Errors() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->errors;
}

void ScriptedGameServer::SendMalformedFrame() {
    impl_->OnNewest([this](const Impl::SessionPtr& s) {
        // Operation 4, return code 0, empty debug message, then two parameters promised and none there.
        const std::vector<std::uint8_t> body{4, 0, 0, 0, 0, 0, 0, 0, 2};
        impl_->SendMessage(s, FrameType::Response, body);
    });
}

void ScriptedGameServer::SendOversizedFrame() {
    impl_->OnNewest([this](const Impl::SessionPtr& s) {
        const std::vector<std::uint8_t> bytes{0x7F, 0xFF, 0xFF, 0xFF, static_cast<std::uint8_t>(FrameType::Event), 1, 2, 3};
        impl_->SendRawBytes(s, bytes);
    });
}

void ScriptedGameServer::SendTamperedFrame() {
    impl_->OnNewest([this](const Impl::SessionPtr& s) {
        if (!s->Channel) {
            impl_->NoteError("SendTamperedFrame needs an encrypted session");
            return;
        }
        EventData e;
        e.Code = 1;
        auto body = EncodeEvent(e);
        std::vector<std::uint8_t> inner{static_cast<std::uint8_t>(FrameType::Event)};
        inner.insert(inner.end(), body.begin(), body.end());
        auto sealed = s->Channel->Seal(inner);
        sealed[sealed.size() / 2] ^= 0x01;
        impl_->Send(s, FrameType::Encrypted, sealed);
    });
}

void ScriptedGameServer::SendRaw(std::vector<std::uint8_t> bytes) {
    impl_->OnNewest([this, bytes = std::move(bytes)](const Impl::SessionPtr& s) { impl_->SendRawBytes(s, bytes); });
}

void ScriptedGameServer::SetSilent(bool silent) { impl_->silent.store(silent); }

void ScriptedGameServer::DropConnection() {
    impl_->OnNewest([this](const Impl::SessionPtr& s) { impl_->CloseSession(*s); });
}

void ScriptedGameServer::DisconnectClient(DisconnectReason reason) {
    impl_->OnNewest([this, reason](const Impl::SessionPtr& s) {
        auto byte = static_cast<std::uint8_t>(reason);
        impl_->Send(s, FrameType::Disconnect, {&byte, 1});
        s->CloseAfterWrite = true;
        impl_->Write(s);
    });
}

bool ScriptedGameServer::Sync(std::chrono::milliseconds cap) {
    auto done = std::make_shared<std::promise<void>>();
    auto reached = done->get_future();
    asio::post(impl_->io, [done] { done->set_value(); });
    return reached.wait_for(cap) == std::future_status::ready;
}

void ScriptedGameServer::SetHandshake(HandshakeBehaviour behaviour) {
    std::lock_guard lock(impl_->mutex);
    impl_->handshake = behaviour;
}

}  // namespace test_support
