#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

namespace engine::sdk {

// Callbacks of an SDK stand-in, held back to a later poll as a real SDK would answer: never from
// inside the call that asked. A callback queued while others are delivered waits for the next
// Deliver(). A callback that throws ends alone, with an error in the log.
class CallbackQueue {
public:
    CallbackQueue(Log& log, std::string_view owner) : log_(log), owner_(owner) {}

    void Post(std::function<void()> callback) { pending_.push_back(std::move(callback)); }
    void Deliver();
    std::size_t Pending() const { return pending_.size(); }

private:
    Log& log_;
    std::string_view owner_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine::sdk
