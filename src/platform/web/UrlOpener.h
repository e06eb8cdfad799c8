#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

// Opens a URL on the device (a store page). Headless, nothing opens: the URL is logged and kept in
// order, so tests can read what the game asked for.
class UrlOpener {
public:
    explicit UrlOpener(Log& log) : log_(log) {}

    void Open(std::string_view url);
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    Log& log_;
    std::vector<std::string> opened_;
};

}  // namespace engine
