#include "platform/core/Log.h"

#include <algorithm>

namespace engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

int Log::AddSink(Sink sink) {
    int id = nextId_++;
    sinks_.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

void Log::Write(LogLevel level, std::string_view text) {
    // A sink may add or remove sinks; walk a copy so that is safe.
    auto sinks = sinks_;
    for (auto& entry : sinks) entry.sink(level, text);
}

std::string FormatLogLine(LogLevel level, std::string_view text) {
    return fmt::format("{}: {}", LogLevelName(level), text);
}

}  // namespace engine
