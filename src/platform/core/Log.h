#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error".
std::string_view LogLevelName(LogLevel level);

// A text value formatted into a log line: cut after Log::MaxValueBytes.
struct LoggedText {
    std::string_view Text;
};

// The engine's log: plain diagnostic lines, each handed to every sink in the order they were added.
// A World owns one; tests add a sink to read what was logged.
//
// Lines often carry text from outside (server messages, web replies), so no line can break in two
// or forge another: Write escapes control characters ("\n", "\x1b", ...) and cuts a line after
// MaxLineBytes, and each text value formatted into a line is cut after MaxValueBytes.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static constexpr std::size_t MaxValueBytes = 512;
    static constexpr std::size_t MaxLineBytes = 8192;

    // Returns an id for RemoveSink.
    int AddSink(Sink sink);
    void RemoveSink(int id);

    void Write(LogLevel level, std::string_view text);
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... Args>
    void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, Format(fmt::string_view(format), args...));
    }
    template <typename... Args>
    void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, Format(fmt::string_view(format), args...));
    }
    template <typename... Args>
    void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, Format(fmt::string_view(format), args...));
    }

private:
    template <typename T>
    static decltype(auto) Value(const T& arg) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return LoggedText{std::string_view(arg)};
        } else {
            return (arg);
        }
    }
    // The format was checked against the arguments where it was written.
    template <typename... Args>
    static std::string Format(fmt::string_view format, const Args&... args) {
        return fmt::vformat(format, fmt::make_format_args(Value(args)...));
    }

    struct Entry {
        int id;
        Sink sink;
    };
    std::vector<Entry> sinks_;
    int nextId_ = 1;
};

// A line as the runner prints it: "warning: text".
std::string FormatLogLine(LogLevel level, std::string_view text);

// `text` cut after `limit` bytes (never inside a UTF-8 sequence), with "... (N bytes)" after it.
std::string CutLoggedText(std::string_view text, std::size_t limit);

// "a\\nb" for "a\nb": control characters as C escapes, every other byte as it is.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace engine

template <>
struct fmt::formatter<engine::LoggedText> : fmt::formatter<std::string_view> {
    template <typename Context>
    auto format(const engine::LoggedText& value, Context& context) const {
        return fmt::formatter<std::string_view>::format(engine::CutLoggedText(value.Text, engine::Log::MaxValueBytes), context);
    }
};
