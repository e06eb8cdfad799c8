#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorded {
    Recorded() {
        log.AddSink([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    engine::Log log;
    std::vector<std::string> lines;
};

TEST(Log, ServerTextCannotBreakOrForgeALine) {
    Recorded r;
    const std::string fromServer = "ok\nerror: forged line\r\x1b[31mred\x7f\tend";
    r.log.Info("reply: {}", fromServer);
    r.log.Warning(fromServer);
    const std::string shown = "ok\\nerror: forged line\\r\\x1b[31mred\\x7f\\tend";
    EXPECT_EQ(r.lines, (std::vector<std::string>{"reply: " + shown, shown}));
    // Every other byte, UTF-8 included, stays as it is.
    r.log.Info("{} {}", std::string_view("Tiếng Việt \\n"), 5);
    EXPECT_EQ(r.lines.back(), "Tiếng Việt \\n 5");
}

TEST(Log, EachTextValueAndEachLineIsCut) {
    Recorded r;
    const std::string huge(100'000, 'a');
    r.log.Info("first {} middle {} last", huge, std::string(10, 'b'));
    const std::string cut = std::string(engine::Log::MaxValueBytes, 'a') + "... (100000 bytes)";
    EXPECT_EQ(r.lines.back(), "first " + cut + " middle bbbbbbbbbb last");
    r.log.Error(huge);
    EXPECT_EQ(r.lines.back(), std::string(engine::Log::MaxLineBytes, 'a') + "... (100000 bytes)");

    // A cut never splits a character: "é" is two bytes.
    std::string accents;
    for (int i = 0; i < 400; ++i) accents += "é";
    r.log.Info("{}", std::string("x") + accents);
    EXPECT_EQ(r.lines.back(), "x" + accents.substr(0, engine::Log::MaxValueBytes - 2) + "... (801 bytes)");
}

}  // namespace
