#pragma once

#include "platform/realtime/Parameters.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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
    // The server's public key (hex of crypto_kx's public key). Empty: trust the first key seen, with
    // a warning (development only).
    std::string ServerPublicKeyHex;
    std::chrono::milliseconds ConnectTimeout{10000};
    // Silence from the server for this long ends the connection (TimeoutDisconnect).
    std::chrono::milliseconds DisconnectTimeout{15000};
    // Encrypted operations waiting for the handshake, at most.
    std::size_t MaxQueuedOperations = 256;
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
    // connection is already open; the outcome arrives later as a status change.
    bool Connect(std::string_view serverAddress, std::string_view applicationName);
    void Disconnect();
    // Sends what is queued and delivers every callback that is due, on the calling thread. Never blocks.
    void Service();
    // Starts the key exchange; 1048 or 1049 follows.
    bool EstablishEncryption();
    bool IsEncryptionAvailable() const;
    // Queues an operation. With `encrypt` set before encryption is established it waits, in order,
    // until the handshake completes; it never leaves in the clear.
    bool OpCustom(std::uint8_t operationCode, const ParameterDictionary& parameters, bool sendReliable,
                  std::uint8_t channelId, bool encrypt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::realtime
