#pragma once

// A game server with nothing in it but the protocol, for benchmarks: one client on 127.0.0.1, served
// from its own thread with blocking reads. It welcomes any application, answers the key exchange and
// pings, and answers every request with one fixed response (carrying the request's operation code),
// sealed once the session is. No rules, no locks, no records: every frame costs it the same few steps
// whoever sends it, so a bare client and the peer measured against it pay for the same server.
//
// What one read brings is answered with one write, as a real server batches its replies.

#include "platform/realtime/Parameters.h"
#include "platform/realtime/SecureChannel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bench_support {

class LeanGameServer {
public:
    explicit LeanGameServer(const engine::realtime::OperationResponse& answer);
    ~LeanGameServer();
    LeanGameServer(const LeanGameServer&) = delete;
    LeanGameServer& operator=(const LeanGameServer&) = delete;

    std::uint16_t Port() const;
    // "127.0.0.1:<port>", ready for Peer::Connect.
    std::string Address() const;
    std::string PublicKeyHex() const;
    // Set once the client broke the protocol; the server then closed the connection.
    bool Faulted() const;
    // "clear", or the name of the cipher the session is sealed with once the key exchange is done.
    std::string SessionCipher() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench_support
