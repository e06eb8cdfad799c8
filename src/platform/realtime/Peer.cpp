#include "platform/realtime/Peer.h"

#include "platform/core/Log.h"
#include "platform/realtime/Frames.h"
#include "platform/realtime/ParameterCodec.h"
#include "platform/realtime/SecureChannel.h"

#include <asio.hpp>
#include <fmt/format.h>

#include <array>
#include <charconv>
#include <deque>
#include <variant>

namespace engine::realtime {

std::string StatusCodeName(StatusCode code) {
    switch (code) {
        case StatusCode::SecurityExceptionOnConnect: return "SecurityExceptionOnConnect";
        case StatusCode::ExceptionOnConnect: return "ExceptionOnConnect";
        case StatusCode::Connect: return "Connect";
        case StatusCode::Disconnect: return "Disconnect";
        case StatusCode::Exception: return "Exception";
        case StatusCode::QueueOutgoingReliableWarning: return "QueueOutgoingReliableWarning";
        case StatusCode::QueueOutgoingUnreliableWarning: return "QueueOutgoingUnreliableWarning";
        case StatusCode::SendError: return "SendError";
        case StatusCode::QueueOutgoingAcksWarning: return "QueueOutgoingAcksWarning";
        case StatusCode::QueueIncomingReliableWarning: return "QueueIncomingReliableWarning";
        case StatusCode::QueueIncomingUnreliableWarning: return "QueueIncomingUnreliableWarning";
        case StatusCode::QueueSentWarning: return "QueueSentWarning";
        case StatusCode::InternalReceiveException: return "InternalReceiveException";
        case StatusCode::TimeoutDisconnect: return "TimeoutDisconnect";
        case StatusCode::DisconnectByServer: return "DisconnectByServer";
        case StatusCode::DisconnectByServerUserLimit: return "DisconnectByServerUserLimit";
        case StatusCode::DisconnectByServerLogic: return "DisconnectByServerLogic";
        case StatusCode::EncryptionEstablished: return "EncryptionEstablished";
        case StatusCode::EncryptionFailedToEstablish: return "EncryptionFailedToEstablish";
    }
    return std::to_string(static_cast<int>(code));
}

std::string_view DebugLevelName(DebugLevel level) {
    switch (level) {
        case DebugLevel::Off: return "OFF";
        case DebugLevel::Error: return "ERROR";
        case DebugLevel::Warning: return "WARNING";
        case DebugLevel::Info: return "INFO";
        case DebugLevel::All: return "ALL";
    }
    return "OFF";
}

namespace {

using Clock = std::chrono::steady_clock;
using asio::ip::tcp;

// Bytes asked of the socket per read.
constexpr std::size_t kReadChunk = 64 * 1024;

struct DebugItem {
    DebugLevel Level;
    std::string Message;
};
using CallbackItem = std::variant<DebugItem, StatusCode, OperationResponse, EventData>;

struct Pending {
    template <typename... Args>
    explicit Pending(std::uint64_t connectionId, Args&&... item) : ConnectionId(connectionId), Item(std::forward<Args>(item)...) {}
    std::uint64_t ConnectionId;
    CallbackItem Item;
};

struct QueuedOperation {
    std::vector<std::uint8_t> Body;  // an encoded request
    bool Encrypt;
};

enum class Phase {
    Connecting,  // resolving and opening the socket
    Welcoming,   // Hello sent, waiting for Welcome
    Connected,
    Closed,
};

}  // namespace

struct Peer::Impl {
    struct Connection {
        explicit Connection(asio::io_context& io, std::uint64_t id, std::size_t maxFrame)
            : Id(id), Socket(io), Resolver(io), Assembler(maxFrame) {}
        std::uint64_t Id;
        tcp::socket Socket;
        tcp::resolver Resolver;
        std::string Address;
        Phase State = Phase::Connecting;
        FrameAssembler Assembler;  // the socket reads straight into it
        std::vector<std::uint8_t> Outbox;   // frames waiting for the socket
        std::vector<std::uint8_t> Writing;  // frames being written
        bool WriteInFlight = false;
        std::unique_ptr<ClientKeyExchange> KeyExchange;
        std::optional<SecureChannel> Channel;
        std::deque<QueuedOperation> Queue;
        bool QueueWarned = false;
        Clock::time_point Started{}, KeyRequested{}, LastReceived{}, LastPing{};
        std::uint64_t PingCounter = 0;
    };
    using ConnectionPtr = std::shared_ptr<Connection>;

    Impl(IPeerListener& listener, PeerOptions options, engine::Log* log)
        : listener_(listener), options_(std::move(options)), log_(log) {
        if (!options_.Now) options_.Now = [] { return Clock::now(); };
        if (!options_.ServerPublicKeyHex.empty()) {
            pinned_ = ParsePublicKey(options_.ServerPublicKeyHex);
            if (!pinned_) {
                Write(LogLevel::Error, "peer: the configured server public key is not 64 hex digits; "
                                       "encryption will fail until it is fixed");
            }
        } else if (options_.TrustFirstKey && !options_.TrustedKeyHex.empty()) {
            trusted_ = ParsePublicKey(options_.TrustedKeyHex);
            trustedKeyDamaged_ = !trusted_;
        }
    }

    ~Impl() {
        if (current_) CloseSocket(*current_);
        current_.reset();
        // Let the aborted operations finish so their handlers (and the connections they hold) go.
        io_.restart();
        io_.poll();
    }

    // ----- public operations -----

    bool Connect(std::string_view address, std::string_view applicationName) {
        if (current_ && current_->State != Phase::Closed) {
            Write(LogLevel::Warning, "peer: Connect while a connection is open; disconnect first");
            return false;
        }
        if (options_.ServerPublicKeyHex.empty() && !options_.TrustFirstKey) {
            Write(LogLevel::Error, "peer: no server public key is configured; not connecting, since an unverified "
                                   "server could read the encrypted link");
            return false;
        }
        if (trustedKeyDamaged_) {
            Write(LogLevel::Error, "peer: the server key trusted before is not 64 hex digits; not connecting");
            return false;
        }
        auto colon = address.rfind(':');
        unsigned port = 0;
        std::string_view host = colon == std::string_view::npos ? std::string_view{} : address.substr(0, colon);
        std::string_view portText = colon == std::string_view::npos ? std::string_view{} : address.substr(colon + 1);
        auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (host.empty() || portText.empty() || ec != std::errc{} || end != portText.data() + portText.size() ||
            port == 0 || port > 65535) {
            Write(LogLevel::Error, fmt::format("peer: malformed server address \"{}\"", address));
            return false;
        }
        if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);

        auto conn = std::make_shared<Connection>(io_, ++nextId_, options_.MaxFrameSize);
        conn->Address = std::string(address);
        conn->Started = options_.Now();
        AppendFrame(conn->Outbox, FrameType::Hello, EncodeHello(applicationName));
        current_ = conn;
        pending_.clear();

        asio::error_code parseError;
        auto ip = asio::ip::make_address(std::string(host), parseError);
        if (!parseError) {
            StartConnect(conn, {tcp::endpoint(ip, static_cast<std::uint16_t>(port))});
        } else {
            conn->Resolver.async_resolve(std::string(host), std::to_string(port),
                                         [this, conn](const asio::error_code& error, tcp::resolver::results_type results) {
                                             if (!IsLive(conn)) return;
                                             if (error) {
                                                 Fail(*conn, StatusCode::ExceptionOnConnect,
                                                      fmt::format("cannot resolve {}: {}", conn->Address, error.message()));
                                                 return;
                                             }
                                             std::vector<tcp::endpoint> endpoints;
                                             for (auto& entry : results) endpoints.push_back(entry.endpoint());
                                             StartConnect(conn, std::move(endpoints));
                                         });
        }
        return true;
    }

    void Disconnect() {
        if (!current_ || current_->State == Phase::Closed) return;
        Connection& conn = *current_;
        // Say goodbye if the socket takes it at once; never wait for it.
        if (conn.State != Phase::Connecting) {
            std::uint8_t reason = static_cast<std::uint8_t>(DisconnectReason::ClientClosed);
            auto frame = MakeFrame(FrameType::Disconnect, {&reason, 1});
            asio::error_code ignored;
            if (!conn.WriteInFlight && conn.Outbox.empty()) {
                conn.Socket.non_blocking(true, ignored);
                conn.Socket.send(asio::buffer(frame), 0, ignored);
            }
        }
        std::erase_if(pending_, [&](const Pending& p) { return p.ConnectionId == conn.Id; });
        Close(conn);
        Push(conn.Id, StatusCode::Disconnect);
    }

    void Service() {
        if (inService_) return;
        inService_ = true;
        CheckClock();
        Flush();
        io_.restart();
        io_.poll();
        ReadAvailable();
        Flush();
        Deliver();
        inService_ = false;
    }

    bool EstablishEncryption() {
        if (!current_ || current_->State != Phase::Connected || current_->KeyExchange || current_->Channel) return false;
        Connection& conn = *current_;
        conn.KeyExchange = options_.Ciphers.empty() ? std::make_unique<ClientKeyExchange>()
                                                    : std::make_unique<ClientKeyExchange>(options_.Ciphers);
        AppendFrame(conn.Outbox, FrameType::KeyRequest, conn.KeyExchange->RequestPayload());
        conn.KeyRequested = options_.Now();
        return true;
    }

    bool IsEncryptionAvailable() const { return current_ && current_->State != Phase::Closed && current_->Channel; }

    bool OpCustom(std::uint8_t operationCode, const ParameterDictionary& parameters, bool sendReliable, bool encrypt) {
        if (!current_ || current_->State == Phase::Closed) return false;
        Connection& conn = *current_;
        const bool waits = (encrypt && !conn.Channel) || !conn.Queue.empty();
        if (!waits && !encrypt) {
            // In the clear and at once: encoded straight into the outbox behind its frame header,
            // whose length is filled in after.
            const std::size_t start = conn.Outbox.size();
            AppendFrameHeader(conn.Outbox, FrameType::Request, 0);
            AppendRequest(conn.Outbox, operationCode, parameters);
            const std::size_t bodySize = conn.Outbox.size() - start - kFrameHeaderSize - 1;
            if (!FitsFrame(operationCode, bodySize, false)) {
                conn.Outbox.resize(start);
                return false;
            }
            const auto length = static_cast<std::uint32_t>(bodySize + 1);
            for (std::size_t i = 0; i < kFrameHeaderSize; ++i) {
                conn.Outbox[start + i] = static_cast<std::uint8_t>(length >> (8 * (kFrameHeaderSize - 1 - i)));
            }
            return true;
        }
        // Encoded once into a reused buffer, behind the inner frame type that sealing needs.
        inner_.clear();
        inner_.push_back(static_cast<std::uint8_t>(FrameType::Request));
        AppendRequest(inner_, operationCode, parameters);
        std::span<const std::uint8_t> body = std::span<const std::uint8_t>(inner_).subspan(1);
        if (!FitsFrame(operationCode, body.size(), encrypt)) return false;
        if (waits) {
            if (conn.Queue.size() >= options_.MaxQueuedOperations) {
                if (!conn.QueueWarned) {
                    conn.QueueWarned = true;
                    Write(LogLevel::Warning,
                          fmt::format("peer: {} operations wait for encryption; refusing more", conn.Queue.size()));
                    Push(conn.Id, sendReliable ? StatusCode::QueueOutgoingReliableWarning
                                               : StatusCode::QueueOutgoingUnreliableWarning);
                }
                return false;
            }
            conn.Queue.push_back({{body.begin(), body.end()}, encrypt});
            return true;
        }
        EmitSealed(conn, inner_);
        return true;
    }

private:
    // Whether a request body of this size, sealed or not, stays within the frame cap; logs when not.
    bool FitsFrame(std::uint8_t operationCode, std::size_t bodySize, bool encrypt) {
        if (bodySize + 1 + (encrypt ? 1 + kSealOverhead : 0) <= options_.MaxFrameSize) return true;
        Write(LogLevel::Error, fmt::format("peer: operation {} of {} bytes exceeds the frame cap of {}; not sent",
                                           operationCode, bodySize, options_.MaxFrameSize));
        return false;
    }

    // ----- connection plumbing -----

    bool IsLive(const ConnectionPtr& conn) const { return conn == current_ && conn->State != Phase::Closed; }

    void StartConnect(const ConnectionPtr& conn, std::vector<tcp::endpoint> endpoints) {
        asio::async_connect(conn->Socket, endpoints, [this, conn](const asio::error_code& error, const tcp::endpoint&) {
            if (!IsLive(conn)) return;
            if (error) {
                Fail(*conn, StatusCode::ExceptionOnConnect, fmt::format("cannot connect to {}: {}", conn->Address, error.message()));
                return;
            }
            asio::error_code ignored;
            conn->Socket.set_option(tcp::no_delay(true), ignored);
            conn->State = Phase::Welcoming;
            asio::error_code modeError;
            conn->Socket.non_blocking(true, modeError);  // Service() reads it without waiting
            if (modeError) {
                Fail(*conn, StatusCode::ExceptionOnConnect, "cannot make the socket non-blocking: " + modeError.message());
                return;
            }
            conn->LastReceived = options_.Now();
            StartWrite(conn);
        });
    }

    // Takes in what the socket holds, without waiting: a non-blocking read straight into the frame
    // assembler, again while a read fills its whole room. Called from Service(), so the socket is
    // read once per frame without a trip through the reactor.
    void ReadAvailable() {
        ConnectionPtr conn = current_;
        while (conn && IsLive(conn) && conn->State != Phase::Connecting) {
            auto room = conn->Assembler.PrepareAppend(kReadChunk);
            asio::error_code error;
            std::size_t n = conn->Socket.read_some(asio::buffer(room.data(), room.size()), error);
            if (error == asio::error::would_block || error == asio::error::try_again) return;
            if (error) {
                SocketFailed(*conn, error, "receiving");
                return;
            }
            conn->Assembler.Commit(n);
            OnBytes(*conn);
            if (n < room.size()) return;  // drained: the next Service() reads again
        }
    }

    void Flush() {
        if (current_ && current_->State != Phase::Closed && current_->State != Phase::Connecting) StartWrite(current_);
    }

    void StartWrite(const ConnectionPtr& conn) {
        if (conn->WriteInFlight || conn->Outbox.empty()) return;
        // Straight to the (non-blocking) socket first; only what it does not take at once goes
        // through the reactor.
        asio::error_code error;
        std::size_t sent = conn->Socket.write_some(asio::buffer(conn->Outbox), error);
        if (error == asio::error::would_block || error == asio::error::try_again) {
            sent = 0;
        } else if (error) {
            SocketFailed(*conn, error, "sending");
            return;
        }
        if (sent == conn->Outbox.size()) {
            conn->Outbox.clear();
            return;
        }
        if (sent == 0) {
            conn->Writing.clear();
            conn->Writing.swap(conn->Outbox);
        } else {
            conn->Writing.assign(conn->Outbox.begin() + static_cast<std::ptrdiff_t>(sent), conn->Outbox.end());
            conn->Outbox.clear();
        }
        conn->WriteInFlight = true;
        asio::async_write(conn->Socket, asio::buffer(conn->Writing), [this, conn](const asio::error_code& error, std::size_t) {
            if (!IsLive(conn)) return;
            conn->WriteInFlight = false;
            if (error) {
                SocketFailed(*conn, error, "sending");
                return;
            }
            StartWrite(conn);
        });
    }

    void SocketFailed(Connection& conn, const asio::error_code& error, std::string_view doing) {
        bool closedByServer = error == asio::error::eof || error == asio::error::connection_reset ||
                              error == asio::error::broken_pipe;
        StatusCode status = conn.State == Phase::Welcoming ? StatusCode::ExceptionOnConnect
                            : closedByServer               ? StatusCode::DisconnectByServer
                                                           : StatusCode::Exception;
        Fail(conn, status,
             closedByServer ? std::string("the server closed the connection")
                            : fmt::format("socket error while {}: {}", doing, error.message()));
    }

    void CheckClock() {
        if (!current_ || current_->State == Phase::Closed) return;
        Connection& conn = *current_;
        auto now = options_.Now();
        if (conn.State != Phase::Connected) {
            if (now - conn.Started > options_.ConnectTimeout) {
                Fail(conn, StatusCode::TimeoutDisconnect,
                     fmt::format("no connection to {} within {} ms", conn.Address, options_.ConnectTimeout.count()));
            }
            return;
        }
        if (conn.KeyExchange && now > HandshakeDeadline(conn)) {
            Write(LogLevel::Error,
                  fmt::format("peer: no encrypted link with {} within {} ms: the server never finished the key exchange ({})",
                              conn.Address, options_.ConnectTimeout.count(), StatusCodeName(StatusCode::TimeoutDisconnect)),
                  conn.Id);
            Push(conn.Id, StatusCode::EncryptionFailedToEstablish);
            Close(conn);
            Push(conn.Id, StatusCode::TimeoutDisconnect);
            return;
        }
        if (now - conn.LastReceived > options_.DisconnectTimeout) {
            Fail(conn, StatusCode::TimeoutDisconnect,
                 fmt::format("the server has been silent for more than {} ms", options_.DisconnectTimeout.count()));
            return;
        }
        if (now - conn.LastPing >= options_.PingInterval) {
            conn.LastPing = now;
            std::vector<std::uint8_t> payload;
            ByteWriter(payload).U64(++conn.PingCounter);
            AppendFrame(conn.Outbox, FrameType::Ping, payload);
        }
    }

    // The connect time-out covers the whole handshake, from Connect() until encryption is
    // established. A key exchange the client starts only after that window has its own.
    Clock::time_point HandshakeDeadline(const Connection& conn) const {
        auto deadline = conn.Started + options_.ConnectTimeout;
        if (conn.KeyRequested > deadline) deadline = conn.KeyRequested + options_.ConnectTimeout;
        return deadline;
    }

    // ----- frames from the server -----

    void OnBytes(Connection& conn) {
        bool any = false;
        while (conn.State != Phase::Closed) {
            auto frame = conn.Assembler.NextView();
            if (!frame) break;
            if (!any) conn.LastReceived = options_.Now();  // one reading of the clock per read
            any = true;
            HandleFrame(conn, *frame);
        }
        if (conn.State != Phase::Closed && conn.Assembler.Failed()) {
            Fail(conn, StatusCode::Exception, "bad frame from the server: " + conn.Assembler.Error());
        }
    }

    void HandleFrame(Connection& conn, std::span<const std::uint8_t> frame) {
        auto type = static_cast<FrameType>(frame[0]);
        auto payload = frame.subspan(1);
        switch (type) {
            case FrameType::Welcome:
                if (conn.State != Phase::Welcoming) break;
                conn.State = Phase::Connected;
                conn.LastPing = options_.Now();
                Push(conn.Id, StatusCode::Connect);
                return;
            case FrameType::KeyResponse:
                if (conn.State != Phase::Connected || !conn.KeyExchange) break;
                FinishKeyExchange(conn, payload);
                return;
            case FrameType::KeyRefused:
                if (conn.State != Phase::Connected || !conn.KeyExchange) break;
                EncryptionFailed(conn, "the server refused the key exchange");
                return;
            case FrameType::Response:
            case FrameType::Event:
                if (conn.State != Phase::Connected) break;
                if (conn.Channel) {
                    Fail(conn, StatusCode::Exception, "the server sent a message in the clear after encryption was established");
                    return;
                }
                HandleMessage(conn, type, payload);
                return;
            case FrameType::Encrypted: {
                if (conn.State != Phase::Connected || !conn.Channel) break;
                if (!conn.Channel->Open(payload, opened_)) {
                    Fail(conn, StatusCode::Exception, "a message from the server failed to decrypt");
                    return;
                }
                auto innerType = opened_.empty() ? FrameType::Encrypted : static_cast<FrameType>(opened_[0]);
                if (innerType != FrameType::Response && innerType != FrameType::Event) {
                    Fail(conn, StatusCode::Exception, "an encrypted frame holds no response or event");
                    return;
                }
                HandleMessage(conn, innerType, std::span<const std::uint8_t>(opened_).subspan(1));
                return;
            }
            case FrameType::Pong:
                if (conn.State != Phase::Connected) break;
                return;
            case FrameType::Disconnect: {
                std::uint8_t reason = payload.empty() ? static_cast<std::uint8_t>(DisconnectReason::ServerClosed) : payload[0];
                StatusCode status = StatusCode::DisconnectByServer;
                std::string why = fmt::format("the server ended the connection (reason {})", reason);
                switch (static_cast<DisconnectReason>(reason)) {
                    case DisconnectReason::ServerUserLimit: status = StatusCode::DisconnectByServerUserLimit; why = "the server is full"; break;
                    case DisconnectReason::ServerLogic: status = StatusCode::DisconnectByServerLogic; break;
                    case DisconnectReason::UnknownApplication:
                        status = StatusCode::DisconnectByServerLogic;
                        why = "the server does not host this application";
                        break;
                    case DisconnectReason::ProtocolError: why = "the server rejected what the client sent"; break;
                    default: break;
                }
                Fail(conn, status, why, LogLevel::Warning);
                return;
            }
            default: break;
        }
        Fail(conn, StatusCode::Exception, fmt::format("unexpected frame of type {} from the server", frame[0]));
    }

    // Decoded straight into its place in the delivery queue: no message is built aside and moved in.
    void HandleMessage(Connection& conn, FrameType type, std::span<const std::uint8_t> body) {
        std::string error;
        if (type == FrameType::Response) {
            auto& slot = pending_.emplace_back(conn.Id, std::in_place_type<OperationResponse>);
            if (!DecodeResponse(body, std::get<OperationResponse>(slot.Item), &error)) {
                pending_.pop_back();
                Fail(conn, StatusCode::Exception, "malformed operation response: " + error);
            }
        } else {
            auto& slot = pending_.emplace_back(conn.Id, std::in_place_type<EventData>);
            if (!DecodeEvent(body, std::get<EventData>(slot.Item), &error)) {
                pending_.pop_back();
                Fail(conn, StatusCode::Exception, "malformed event: " + error);
            }
        }
    }

    void FinishKeyExchange(Connection& conn, std::span<const std::uint8_t> payload) {
        if (!options_.ServerPublicKeyHex.empty() && !pinned_) {
            EncryptionFailed(conn, "the configured server public key is malformed");
            return;
        }
        const PublicKey* expected = pinned_ ? &*pinned_ : trusted_ ? &*trusted_ : nullptr;
        PublicKey presented{};
        std::string error;
        auto channel = conn.KeyExchange->Finish(payload, expected, &presented, &error);
        conn.KeyExchange.reset();
        if (!channel) {
            EncryptionFailed(conn, "encryption handshake failed: " + error);
            return;
        }
        if (!pinned_ && !trusted_) {
            trusted_ = presented;
            Write(LogLevel::Warning, fmt::format("peer: no server public key is configured; trusting the server's key {} "
                                                 "on first use and refusing any other from now on (development only)",
                                                 ToHex(presented)));
            if (options_.OnKeyTrusted) options_.OnKeyTrusted(ToHex(presented));
        }
        Write(LogLevel::Info, "peer: encryption established with " + CipherName(channel->SessionCipher()), conn.Id);
        conn.Channel.emplace(std::move(*channel));
        Push(conn.Id, StatusCode::EncryptionEstablished);
        conn.QueueWarned = false;
        while (!conn.Queue.empty()) {
            auto op = std::move(conn.Queue.front());
            conn.Queue.pop_front();
            if (op.Encrypt) {
                inner_.clear();
                inner_.push_back(static_cast<std::uint8_t>(FrameType::Request));
                inner_.insert(inner_.end(), op.Body.begin(), op.Body.end());
                EmitSealed(conn, inner_);
            } else {
                AppendFrame(conn.Outbox, FrameType::Request, op.Body);
            }
        }
    }

    void EncryptionFailed(Connection& conn, const std::string& reason) {
        Write(LogLevel::Error, "peer: " + reason, conn.Id);
        Push(conn.Id, StatusCode::EncryptionFailedToEstablish);
        Close(conn);
        Push(conn.Id, StatusCode::Disconnect);
    }

    // An Encrypted frame of the inner body (its type byte and message), sealed straight into the outbox.
    void EmitSealed(Connection& conn, std::span<const std::uint8_t> inner) {
        AppendFrameHeader(conn.Outbox, FrameType::Encrypted, inner.size() + kSealOverhead);
        conn.Channel->Seal(inner, conn.Outbox);
    }

    // ----- ending a connection -----

    void CloseSocket(Connection& conn) {
        asio::error_code ignored;
        conn.Resolver.cancel();
        conn.Socket.shutdown(tcp::socket::shutdown_both, ignored);
        conn.Socket.close(ignored);
    }

    // Drops everything the connection held that must never reach the server or a later connection.
    void Close(Connection& conn) {
        conn.State = Phase::Closed;
        conn.Queue.clear();
        conn.Outbox.clear();
        conn.KeyExchange.reset();
        conn.Channel.reset();
        CloseSocket(conn);
    }

    void Fail(Connection& conn, StatusCode status, const std::string& reason, LogLevel level = LogLevel::Error) {
        Write(level, fmt::format("peer: {} ({})", reason, StatusCodeName(status)), conn.Id);
        Close(conn);
        Push(conn.Id, status);
    }

    // ----- callbacks -----

    void Write(LogLevel level, const std::string& text, std::uint64_t connectionId = 0) {
        if (log_) log_->Write(level, text);
        if (level == LogLevel::Info) return;
        Push(connectionId ? connectionId : nextId_, DebugItem{level == LogLevel::Error ? DebugLevel::Error : DebugLevel::Warning, text});
    }

    template <typename T>
    void Push(std::uint64_t connectionId, T&& item) {
        pending_.emplace_back(connectionId, std::forward<T>(item));
    }

    void Deliver() {
        // A callback may disconnect or connect again; what belongs to a replaced connection is skipped.
        while (!pending_.empty()) {
            Pending p = std::move(pending_.front());
            pending_.pop_front();
            if (p.ConnectionId != nextId_) continue;
            std::visit(
                [this](auto& item) {
                    using T = std::decay_t<decltype(item)>;
                    if constexpr (std::is_same_v<T, DebugItem>) listener_.DebugReturn(item.Level, item.Message);
                    else if constexpr (std::is_same_v<T, StatusCode>) listener_.OnStatusChanged(item);
                    else if constexpr (std::is_same_v<T, OperationResponse>) listener_.OnOperationResponse(item);
                    else listener_.OnEvent(item);
                },
                p.Item);
        }
    }

    IPeerListener& listener_;
    PeerOptions options_;
    engine::Log* log_;
    std::optional<PublicKey> pinned_;
    std::optional<PublicKey> trusted_;  // first key seen when none is pinned and TrustFirstKey is set
    bool trustedKeyDamaged_ = false;
    asio::io_context io_{1};
    ConnectionPtr current_;
    std::uint64_t nextId_ = 0;  // id of the newest connection: only its callbacks are delivered
    std::deque<Pending> pending_;
    bool inService_ = false;
    // Reused from message to message, so steady traffic allocates no buffers of its own.
    std::vector<std::uint8_t> inner_;   // an outgoing inner body: frame type and request
    std::vector<std::uint8_t> opened_;  // the plaintext of the last encrypted frame received
};

Peer::Peer(IPeerListener& listener, PeerOptions options, engine::Log* log)
    : impl_(std::make_unique<Impl>(listener, std::move(options), log)) {}

Peer::~Peer() = default;

bool Peer::Connect(std::string_view serverAddress, std::string_view applicationName) {
    return impl_->Connect(serverAddress, applicationName);
}
void Peer::Disconnect() { impl_->Disconnect(); }
void Peer::Service() { impl_->Service(); }
bool Peer::EstablishEncryption() { return impl_->EstablishEncryption(); }
bool Peer::IsEncryptionAvailable() const { return impl_->IsEncryptionAvailable(); }
bool Peer::OpCustom(std::uint8_t operationCode, const ParameterDictionary& parameters, bool sendReliable,
                    std::uint8_t /*channelId*/, bool encrypt) {
    return impl_->OpCustom(operationCode, parameters, sendReliable, encrypt);
}

}  // namespace engine::realtime
