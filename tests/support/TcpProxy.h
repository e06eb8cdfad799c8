#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace test_support {

// A TCP relay on a free port of 127.0.0.1 to a port of 127.0.0.1, for the faults of a network
// between a client and a server: connections closed at once, or kept open while nothing more
// passes either way (a peer that went silent). Faults strike the connections accepted from a
// given one on (Accepted() before a client connects: that client's).
class TcpProxy {
public:
    TcpProxy();
    ~TcpProxy();
    TcpProxy(const TcpProxy&) = delete;
    TcpProxy& operator=(const TcpProxy&) = delete;

    int Port() const { return port_; }
    // Where new connections go; connections that come before it is set are refused.
    void SetTarget(int port) { target_ = port; }
    // Connections accepted so far.
    int Accepted() const { return accepted_; }
    // Closes the relayed connections from number `first` on (new ones still relay).
    void CloseFrom(int first);
    // From now on nothing passes on the connections from number `first` on, new ones included,
    // and none of them is closed.
    void SilenceFrom(int first) { silentFrom_ = first; }

private:
    struct Pair {
        int client = -1;
        int server = -1;
        int number = 0;
    };
    void Run();

    int listen_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::atomic<int> target_{0};
    std::atomic<int> accepted_{0};
    std::atomic<int> silentFrom_{1 << 30};
    std::atomic<int> closeFrom_{-1};
    std::atomic<bool> stop_{false};
    std::vector<Pair> pairs_;  // on the relay's thread only
    std::thread thread_;
};

}  // namespace test_support
