#include "platform/core/Settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Settings;

TEST(Settings, JsonValuesKeepTheirText) {
    Settings s;
    ASSERT_FALSE(s.LoadJsonText(R"({"DataHostBaseUrl": "http://h", "Port": 6530, "Flag": true, "None": null})"));
    EXPECT_EQ(s.Get("DataHostBaseUrl"), "http://h");
    EXPECT_EQ(s.Get("Port"), "6530");
    EXPECT_EQ(s.Get("Flag"), "true");
    EXPECT_FALSE(s.Has("None"));
    EXPECT_EQ(s.Get("Missing", "fallback"), "fallback");
}

TEST(Settings, MalformedFileLeavesSettingsWhole) {
    Settings s;
    s.Set("A", "1");
    for (const char* bad : {"{", "[1,2]", R"({"A": {"nested": 1}})", ""}) {
        EXPECT_TRUE(s.LoadJsonText(bad).has_value()) << bad;
        EXPECT_EQ(s.Get("A"), "1") << bad;
    }
    EXPECT_TRUE(s.LoadFile("/nonexistent/settings.json").has_value());
}

TEST(Settings, FileThenEnvironmentThenCommandLine) {
    Settings s;
    ASSERT_FALSE(s.LoadJsonText(R"({"A": "file", "B": "file", "C": "file"})"));
    std::vector<std::string> env = {"GAME_CLIENT_B=env", "GAME_CLIENT_C=env", "OTHER=x", "GAME_CLIENT_=ignored"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    s.ApplyEnvironment(envp.data());
    ASSERT_FALSE(s.ApplyOverride("C=cli"));
    EXPECT_EQ(s.Get("A"), "file");
    EXPECT_EQ(s.Get("B"), "env");
    EXPECT_EQ(s.Get("C"), "cli");
    EXPECT_FALSE(s.Has("OTHER"));
}

TEST(Settings, OverrideNeedsKeyAndEquals) {
    Settings s;
    EXPECT_TRUE(s.ApplyOverride("novalue").has_value());
    EXPECT_TRUE(s.ApplyOverride("=x").has_value());
    EXPECT_FALSE(s.ApplyOverride("K=").has_value());
    EXPECT_TRUE(s.Has("K"));
    EXPECT_FALSE(s.IsSet("K"));
    EXPECT_FALSE(s.ApplyOverride("U=a=b").has_value());
    EXPECT_EQ(s.Get("U"), "a=b");
}

}  // namespace
