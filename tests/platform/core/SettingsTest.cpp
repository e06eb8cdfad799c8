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

TEST(Settings, FilesThatNeverEndOrAreNoFilesAreRefused) {
    Settings s;
    auto error = s.LoadFile("/dev/zero");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("larger than"), std::string::npos) << *error;
    error = s.LoadFile("/");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("cannot read"), std::string::npos) << *error;
    EXPECT_TRUE(s.All().empty());
}

TEST(Settings, CheckReportsWrongTypesRangesAndUnknownKeys) {
    using engine::SettingType;
    const engine::SettingRule rules[] = {
        {"Host"},
        {"Flag", SettingType::Boolean},
        {"TimeoutMs", SettingType::Integer, 1, 1000},
        {"Seconds", SettingType::Number},
    };
    struct Case {
        const char* json;
        const char* error;  // nullptr: none
    };
    const Case cases[] = {
        {R"({"Host": "h", "Flag": true, "TimeoutMs": 10, "Seconds": 0.5})", nullptr},
        {R"({"Flag": "false", "TimeoutMs": "1000", "Seconds": "2"})", nullptr},
        {R"({"Host": "", "TimeoutMs": ""})", nullptr},
        {R"({"Host": 5})", "setting 'Host' must be a JSON string, not a number"},
        {R"({"Host": false})", "setting 'Host' must be a JSON string, not a boolean"},
        {R"({"Flag": 1})", "setting 'Flag' must be true or false, not '1'"},
        {R"({"Flag": "yes"})", "setting 'Flag' must be true or false, not 'yes'"},
        {R"({"TimeoutMs": 10000000000000000})", "must be a whole number from 1 to 1000, not '10000000000000000'"},
        {R"({"TimeoutMs": "0"})", "from 1 to 1000"},
        {R"({"TimeoutMs": 2.5})", "from 1 to 1000"},
        {R"({"TimeoutMs": true})", "from 1 to 1000"},
        {R"({"Seconds": "soon"})", "setting 'Seconds' must be a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Settings s;
        ASSERT_FALSE(s.LoadJsonText(c.json));
        auto check = s.Check(rules);
        EXPECT_TRUE(check.Warnings.empty());
        if (c.error == nullptr) {
            EXPECT_TRUE(check.Errors.empty()) << check.Errors.front();
        } else {
            ASSERT_EQ(check.Errors.size(), 1u);
            EXPECT_NE(check.Errors[0].find(c.error), std::string::npos) << check.Errors[0];
        }
    }

    // Text from the environment or the command line is text whatever it looks like; a later
    // source replaces what the file said, type included.
    Settings s;
    ASSERT_FALSE(s.LoadJsonText(R"({"Host": 5, "Hots": "typo"})"));
    ASSERT_FALSE(s.ApplyOverride("Host=5"));
    auto check = s.Check(rules);
    EXPECT_TRUE(check.Errors.empty());
    EXPECT_EQ(check.Warnings, std::vector<std::string>{"unknown setting 'Hots' is ignored"});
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
