#pragma once

#include "platform/realtime/Parameters.h"
#include "platform/realtime/SecureChannel.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

namespace engine::realtime {

// Connection status codes the peer reports through OnStatusChanged.
enum class StatusCode : int {
    SecurityExceptionOnConnect = 1022,
    ExceptionOnConnect = 1023,
    Connect = 1024,
    Disconnect = 1025,
    Exception = 1026,
    QueueOutgoingReliableWarning = 1027,
    QueueOutgoingUnreliableWarning = 1029,
    SendError = 1030,
    QueueOutgoingAcksWarning = 1031,
    QueueIncomingReliableWarning = 1033,
    QueueIncomingUnreliableWarning = 1035,
    QueueSentWarning = 1037,
    InternalReceiveException = 1039,
    TimeoutDisconnect = 1040,
    DisconnectByServer = 1041,
    DisconnectByServerUserLimit = 1042,
    DisconnectByServerLogic = 1043,
    EncryptionEstablished = 1048,
    EncryptionFailedToEstablish = 1049,
};

// The code's name ("EncryptionEstablished"), or its number as text when unknown.
std::string StatusCodeName(StatusCode code);

// The codes that end a connection: a failed connect, a disconnect from either side, a time-out.
constexpr bool IsDisconnectStatus(StatusCode code) {
    switch (code) {
        case StatusCode::ExceptionOnConnect:
        case StatusCode::Disconnect:
        case StatusCode::Exception:
        case StatusCode::TimeoutDisconnect:
        case StatusCode::DisconnectByServer:
        case StatusCode::DisconnectByServerUserLimit:
        case StatusCode::DisconnectByServerLogic:
            return true;
        default:
            return false;
    }
}

enum class DebugLevel { Off = 0, Error = 1, Warning = 2, Info = 3, All = 5 };
std::string_view DebugLevelName(DebugLevel level);

// Receives the peer's callbacks. They are delivered only from inside Peer::Service().
class IPeerListener {
public:
    virtual ~IPeerListener() = default;
    virtual void DebugReturn(DebugLevel level, const std::string& message) = 0;
    virtual void OnOperationResponse(const OperationResponse& response) = 0;
    virtual void OnStatusChanged(StatusCode status) = 0;
    virtual void OnEvent(const EventData& eventData) = 0;
};

struct PeerOptions {
    // The server's public key (hex of crypto_kx's public key). Empty: Connect() refuses, since an
    // unverified server could read the encrypted link, unless TrustFirstKey is set.
    std::string ServerPublicKeyHex;
    // Development only, with no key pinned: trust the first key a server presents and refuse every
    // other key afterwards. TrustedKeyHex is a key trusted so before (empty: none yet); OnKeyTrusted
    // hears of the key when it is first trusted, so the caller can keep it for later runs.
    bool TrustFirstKey = false;
    std::string TrustedKeyHex;
    std::function<void(const std::string& keyHex)> OnKeyTrusted;
    // The ciphers offered in the key exchange, in order of preference; the server picks one. Empty:
    // every cipher this machine runs, fastest first (AES-256-GCM where the CPU has AES instructions,
    // then ChaCha20-Poly1305).
    std::vector<Cipher> Ciphers;
    // From Connect() until the server has welcomed the client and, once EstablishEncryption() has
    // been called, finished the key exchange (then 1049 and 1040 follow).
    std::chrono::milliseconds ConnectTimeout{10000};
    // Silence from the server for this long ends the connection (TimeoutDisconnect).
    std::chrono::milliseconds DisconnectTimeout{15000};
    // While connected the peer pings this often, so a quiet but healthy server is never taken for a
    // silent one. Keep it well below DisconnectTimeout.
    std::chrono::milliseconds PingInterval{1000};
    // Encrypted operations waiting for the handshake, at most; beyond it OpCustom refuses the
    // operation and reports the queue warning (1027, or 1029 for unreliable operations).
    std::size_t MaxQueuedOperations = 256;
    // Largest frame body accepted from the server or sent to it (PROTOCOL.md).
    std::size_t MaxFrameSize = 4u << 20;
    // Real-time clock; tests may replace it.
    std::function<std::chrono::steady_clock::time_point()> Now = [] { return std::chrono::steady_clock::now(); };
};

// The game-server peer: one TCP connection to a server application, polled once per frame.
class Peer {
public:
    Peer(IPeerListener& listener, PeerOptions options, engine::Log* log = nullptr);
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // "host:port" and the server application's name. False when the address is malformed or a
    // connection is already open; the outcome arrives later as a status change: 1024 once the server
    // has accepted the application, or a disconnect code (1023, 1040, 1041 to 1043).
    bool Connect(std::string_view serverAddress, std::string_view applicationName);
    // Closes the connection. Nothing more of it is delivered except one 1025 on the next Service(),
    // and not even that once a new Connect() has started.
    void Disconnect();
    // Sends what is queued and delivers every callback that is due, on the calling thread. Never blocks.
    void Service();
    // Starts the key exchange once connected (after 1024); 1048 follows, or 1049 and then 1025. False
    // when not connected, or when encryption is established or under way.
    bool EstablishEncryption();
    bool IsEncryptionAvailable() const;
    // Queues an operation. With `encrypt` set before encryption is established it waits, in order,
    // until the handshake completes; it never leaves in the clear. Operations queued behind it wait too,
    // so the server sees them in the order they were made. False when there is no connection, the
    // queue is full or the request would exceed the frame cap. Every operation travels reliable and
    // ordered over TCP; the reliable flag only picks the queue-warning code, the channel is not sent.
    bool OpCustom(std::uint8_t operationCode, const ParameterDictionary& parameters, bool sendReliable,
                  std::uint8_t channelId, bool encrypt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::realtime
