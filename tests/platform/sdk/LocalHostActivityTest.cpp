#include "platform/sdk/LocalHostActivity.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/sdk/CallbackQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::sdk::LocalHostActivity;

struct SceneCall {
    std::string object, method, argument;
    bool operator==(const SceneCall&) const = default;
};

struct Logged {
    engine::Log log;
    std::vector<std::string> lines;
    Logged() {
        log.AddSink([this](engine::LogLevel level, std::string_view text) {
            lines.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(text));
        });
    }
};

TEST(LocalHostActivity, ScriptedHostAnswersOnALaterPoll) {
    Logged logged;
    engine::Settings settings;
    settings.Set("SdkHostAnswers",
                 R"({"openLoginScreen": {"object": "LoginManager", "method": "JRBCallLogin", "argument": "partner-token-9"}})");
    LocalHostActivity host(settings, logged.log);
    std::vector<SceneCall> calls;
    host.SetSceneCallHandler([&](std::string_view object, std::string_view method, std::string_view argument) {
        calls.push_back({std::string(object), std::string(method), std::string(argument)});
    });

    host.CallHostMethod("openLoginScreen");
    host.CallHostMethod("somethingElse");
    EXPECT_EQ(host.HostCalls(), (std::vector<std::string>{"openLoginScreen", "somethingElse"}));
    EXPECT_TRUE(calls.empty());
    host.Poll();
    EXPECT_EQ(calls, (std::vector<SceneCall>{{"LoginManager", "JRBCallLogin", "partner-token-9"}}));

    // A test plays the host directly.
    host.CallScene("LoginManager", "JRBCallLogin", "other-token");
    EXPECT_EQ(calls.size(), 1u);
    host.Poll();
    EXPECT_EQ(calls.back(), (SceneCall{"LoginManager", "JRBCallLogin", "other-token"}));
    for (const auto& line : logged.lines) EXPECT_EQ(line.find("token"), std::string::npos) << line;
}

TEST(LocalHostActivity, BadScriptsAndUnheardCallsAreLogged) {
    for (const char* script : {"not json", "[]", R"({"open": "x"})", R"({"open": {"object": "", "method": "m"}})",
                               R"({"open": {"object": "o", "method": 3}})"}) {
        Logged logged;
        engine::Settings settings;
        settings.Set("SdkHostAnswers", script);
        LocalHostActivity host(settings, logged.log);
        EXPECT_EQ(logged.lines.size(), 1u) << script;
        EXPECT_TRUE(logged.lines.at(0).starts_with("error:")) << script;
    }

    Logged logged;
    LocalHostActivity host(engine::Settings{}, logged.log);
    host.CallScene("LoginManager", "JRBCallLogin", "secret-value");
    host.Poll();  // no handler yet: dropped with a warning
    ASSERT_FALSE(logged.lines.empty());
    EXPECT_TRUE(logged.lines.back().starts_with("warning:"));
    EXPECT_EQ(logged.lines.back().find("secret-value"), std::string::npos);
}

TEST(CallbackQueue, FailingCallbackEndsAlone) {
    Logged logged;
    engine::sdk::CallbackQueue queue(logged.log, "test");
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([&] { throw std::runtime_error("boom"); });
    queue.Post([&] {
        ran.push_back(3);
        queue.Post([&] { ran.push_back(4); });  // waits for the next delivery
    });
    queue.Deliver();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(logged.lines.size(), 1u);
    queue.Deliver();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

}  // namespace
