#pragma once

#include <cstdint>
#include <string>

namespace test_support {

// A port on 127.0.0.1 that refuses every connection for as long as the object lives: a socket is
// bound to it and never listens. Holding the port keeps it from other tests running beside this
// one (a server of theirs binding it, or the kernel choosing it as a client's own port and so
// connecting the client to itself), which a port that was merely free a moment ago does not.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    std::uint16_t Port() const { return port_; }
    // "127.0.0.1:<port>".
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace test_support
