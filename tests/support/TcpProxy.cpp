#include "support/TcpProxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test_support {

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    return addr;
}

// Moves what is there from one socket to the other; false when either end is done.
bool Move(int from, int to) {
    char buffer[16384];
    ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    for (ssize_t sent = 0; sent < n;) {
        ssize_t m = ::send(to, buffer + sent, static_cast<std::size_t>(n - sent), MSG_NOSIGNAL);
        if (m <= 0) return false;
        sent += m;
    }
    return true;
}

}  // namespace

TcpProxy::TcpProxy() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr = Loopback(0);
    socklen_t len = sizeof addr;
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 64) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || ::pipe(wake_) != 0) {
        return;
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
}

TcpProxy::~TcpProxy() {
    stop_ = true;
    if (wake_[1] >= 0) (void)!::write(wake_[1], "x", 1);
    if (thread_.joinable()) thread_.join();
    for (const Pair& p : pairs_) {
        ::close(p.client);
        ::close(p.server);
    }
    for (int fd : {listen_, wake_[0], wake_[1]}) {
        if (fd >= 0) ::close(fd);
    }
}

void TcpProxy::CloseFrom(int first) {
    closeFrom_ = first;
    (void)!::write(wake_[1], "x", 1);
}

void TcpProxy::Run() {
    while (!stop_) {
        if (int first = closeFrom_.exchange(-1); first >= 0) {
            std::vector<Pair> kept;
            for (const Pair& p : pairs_) {
                if (p.number < first) {
                    kept.push_back(p);
                    continue;
                }
                ::close(p.client);
                ::close(p.server);
            }
            pairs_ = std::move(kept);
        }
        std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
        for (const Pair& p : pairs_) {
            // A silenced connection is not read: what its ends send waits in the sockets.
            const short events = p.number >= silentFrom_ ? 0 : POLLIN;
            fds.push_back({p.client, events, 0});
            fds.push_back({p.server, events, 0});
        }
        if (::poll(fds.data(), fds.size(), 100) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            char drain[64];
            (void)!::read(wake_[0], drain, sizeof drain);
        }
        if (fds[1].revents & POLLIN) {
            int client = ::accept(listen_, nullptr, nullptr);
            if (client >= 0) {
                int server = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in to = Loopback(target_);
                if (target_ == 0 || server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
                    ::close(client);
                    if (server >= 0) ::close(server);
                } else {
                    pairs_.push_back({client, server, accepted_++});
                }
            }
        }
        const std::size_t polled = (fds.size() - 2) / 2;
        std::vector<Pair> kept;
        for (std::size_t i = 0; i < polled; ++i) {
            const Pair& p = pairs_[i];
            const bool hungUp = ((fds[2 + 2 * i].revents | fds[3 + 2 * i].revents) & (POLLHUP | POLLERR)) != 0;
            if (p.number >= silentFrom_ && !hungUp) {
                kept.push_back(p);
                continue;
            }
            bool alive = p.number < silentFrom_;
            if (alive && (fds[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR))) alive = Move(p.client, p.server);
            if (alive && (fds[3 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR))) alive = Move(p.server, p.client);
            if (alive) {
                kept.push_back(p);
            } else {
                ::close(p.client);
                ::close(p.server);
            }
        }
        // Connections accepted in this round were not polled yet.
        for (std::size_t i = polled; i < pairs_.size(); ++i) kept.push_back(pairs_[i]);
        pairs_ = std::move(kept);
    }
}

}  // namespace test_support
