#pragma once

// A game server for tests: speaks the peer protocol (src/platform/realtime/PROTOCOL.md) on 127.0.0.1
// from its own thread, answers requests by rules the test sets, pushes events, records every request
// it received, and misbehaves on demand. It lives as long as the object; the destructor stops it.
//
//     ScriptedGameServer server;                       // random key pair, any application name
//     server.OnOperation(4, ScriptedGameServer::Reply(zoneParameters));
//     PeerOptions options;
//     options.ServerPublicKeyHex = server.PublicKeyHex();
//     Peer peer(listener, options, &log);
//     peer.Connect(server.Address(), "DOVidav");
//     PumpUntil([&] { peer.Service(); }, [&] { return listener.Connected; });
//
// Every call is safe from the test's thread. Commands that act on the connection (PushEvent, the
// misbehaviours) are carried out on the server's thread shortly after the call, in call order, on
// the newest client connection.

#include "platform/realtime/Frames.h"
#include "platform/realtime/Parameters.h"
#include "platform/realtime/SecureChannel.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// What the server sends back to a request that a rule matched: an optional operation response (its
// operation code is always the request's) and then any events.
struct ScriptedAnswer {
    std::optional<engine::realtime::OperationResponse> Response;
    std::vector<engine::realtime::EventData> Events;
};

struct ReceivedRequest {
    engine::realtime::OperationRequest Request;
    bool Encrypted = false;
    int Connection = 0;  // 1 for the first client connection, 2 for the next, ...
};

enum class Times { Once, Always };

enum class HandshakeBehaviour {
    Normal,
    Refuse,    // answers the key request with a refusal
    Ignore,    // never answers the key request
    Impostor,  // presents its configured public key without holding the secret half
};

struct ScriptedGameServerOptions {
    // The application the server hosts; a client naming another is turned away. Empty: any.
    std::string ApplicationName;
    // The server's long-lived key pair; a fresh random pair when not given.
    std::optional<engine::realtime::KeyPair> Keys;
    std::size_t MaxFrameSize = engine::realtime::kDefaultMaxFrameSize;
    HandshakeBehaviour Handshake = HandshakeBehaviour::Normal;
    // The ciphers the server accepts from a client's offer; empty: every one this machine runs.
    std::vector<engine::realtime::Cipher> Ciphers;
    // Whether Requests() keeps every request. Off for long benchmark runs, where keeping them all
    // would cost memory without end; RequestCount() counts them either way.
    bool KeepRequests = true;
};

class ScriptedGameServer {
public:
    using Options = ScriptedGameServerOptions;
    using Request = engine::realtime::OperationRequest;

    explicit ScriptedGameServer(Options options = {});
    ~ScriptedGameServer();
    ScriptedGameServer(const ScriptedGameServer&) = delete;
    ScriptedGameServer& operator=(const ScriptedGameServer&) = delete;

    std::uint16_t Port() const;
    // "127.0.0.1:<port>", ready for Peer::Connect.
    std::string Address() const;
    const engine::realtime::KeyPair& Keys() const;
    std::string PublicKeyHex() const;

    // A response with these parameters, return code and debug message.
    static ScriptedAnswer Reply(engine::realtime::ParameterDictionary parameters = {}, std::int16_t returnCode = 0,
                                std::string debugMessage = {});

    // Rules. The oldest rule that matches a request answers it, and a Once rule is then used up; a
    // request no rule matches is recorded and left unanswered.
    void OnOperation(std::uint8_t operationCode, ScriptedAnswer answer, Times times = Times::Once);
    // Operation 13 whose byte under key 0 is `subCode`.
    void OnSubCode(std::uint8_t subCode, ScriptedAnswer answer, Times times = Times::Once);
    void OnRequest(std::function<bool(const Request&)> matches, std::function<ScriptedAnswer(const Request&)> answer,
                   Times times = Times::Once);
    void ClearRules();

    // Sends an event to the newest client, sealed once its encryption is up.
    void PushEvent(engine::realtime::EventData eventData);
    // Sends a response to the newest client as a rule would have answered a request: a reply held
    // back and sent late.
    void PushResponse(engine::realtime::OperationResponse response);

    // Every request received so far, decrypted and decoded, in the order they arrived.
    std::vector<ReceivedRequest> Requests() const;
    std::size_t RequestCount() const;
    // The application names the clients gave, one per connection.
    std::vector<std::string> ApplicationNames() const;
    int ConnectionCount() const;
    // Whether the newest client's session is encrypted.
    bool ClientEncrypted() const;
    // The cipher of the newest client's session, once it is encrypted.
    std::optional<engine::realtime::Cipher> ClientCipher() const;
    // Protocol faults the server saw in what clients sent.
    std::vector<std::string> Errors() const;

    // Misbehaviour toward the newest client.
    void SendMalformedFrame();   // a well-framed response whose parameters are cut short
    void SendOversizedFrame();   // a length prefix far above any cap, then a few bytes
    void SendTamperedFrame();    // an encrypted event with one bit flipped (needs encryption up)
    void SendRaw(std::vector<std::uint8_t> bytes);
    void SetSilent(bool silent);  // stops sending anything at all, pongs included
    void DropConnection();        // closes the socket without a word
    void DisconnectClient(engine::realtime::DisconnectReason reason);  // a Disconnect frame, then close
    void SetHandshake(HandshakeBehaviour behaviour);

    // Returns once the server's thread has carried out every command given before the call (events
    // pushed, misbehaviours): what they send has been handed to the socket, a dropped connection is
    // closed. False when that took longer than `cap`.
    bool Sync(std::chrono::milliseconds cap = std::chrono::seconds(30));

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace test_support
