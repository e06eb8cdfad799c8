#pragma once

// Kept to C++17: the one translation unit behind it builds websocketpp, which does not compile as C++20.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine::realtime {

// One client WebSocket on a thread of its own (websocketpp on asio). Every handler runs on that
// thread; so do the jobs given to Post, in order, which is where blocking work of the owner goes.
class WebSocketLink {
public:
    struct Handlers {
        std::function<void()> Opened;
        std::function<void(std::string bytes)> Message;  // one whole binary or text message
        // The connection could not open, or ended; once per Open.
        std::function<void(std::string reason, int code)> Closed;
    };

    // Messages from the server longer than maxMessageBytes end the connection.
    WebSocketLink(Handlers handlers, std::size_t maxMessageBytes);
    // Ends the connection and joins the thread; no handler runs after.
    ~WebSocketLink();
    WebSocketLink(const WebSocketLink&) = delete;
    WebSocketLink& operator=(const WebSocketLink&) = delete;

    // A ping every `pingEvery` while a connection is open, and a connection from which nothing
    // (no message, no pong) has come for `silentLimit` ends as closed: a peer that vanished without
    // closing is noticed. Off (zero) unless set; takes effect at the next Open.
    void KeepAlive(std::chrono::milliseconds pingEvery, std::chrono::milliseconds silentLimit);

    void Post(std::function<void()> job);
    // From the link's thread only (a job or a handler): at most one connection at a time.
    void Open(const std::string& url);
    void Send(const std::string& bytes);
    void Close(int code, const std::string& reason);
    bool IsOpen() const;

private:
    void ScheduleKeepAlive();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::realtime
