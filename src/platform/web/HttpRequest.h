#pragma once

#include <memory>
#include <string>

namespace engine {

class WebClient;

// One field of a form post, sent in the order given.
struct FormField {
    std::string Name;
    std::string Value;
};

// Handle to an HTTP request of a WebClient. The client fills it in from WebClient::Poll(); a step
// sequence waits until IsDone(). Copies share one request. When every handle to a request that is
// still running is gone, the client drops the transfer on its next poll.
class HttpRequest {
public:
    // An empty handle: done, with an error.
    HttpRequest() = default;

    bool IsDone() const;
    // The reply's body, whatever its status; empty on a network error.
    const std::string& Text() const;
    // Why the request got no reply (connection, certificate, timeout, size cap); empty when a reply
    // came. An HTTP error status such as 404 is a reply, not an error: see Status().
    const std::string& Error() const;
    bool HasError() const { return !Error().empty(); }
    // The reply's HTTP status, 0 when none came.
    long Status() const;

private:
    friend class WebClient;
    struct State {
        bool done = false;
        std::string text;
        std::string error;
        long status = 0;
    };
    explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// Handle to a ping of a WebClient: the time a TCP connection to the address took.
class Ping {
public:
    // An empty handle: done and failed.
    Ping() = default;

    bool IsDone() const;
    // Reply time in milliseconds once done; negative when the address could not be reached (and
    // while not done).
    int Time() const;

private:
    friend class WebClient;
    struct State {
        bool done = false;
        int time = -1;
    };
    explicit Ping(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace engine
