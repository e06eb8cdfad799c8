#include "platform/sdk/LocalFacebook.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::sdk::FacebookAppRequest;
using engine::sdk::FacebookAppRequestResult;
using engine::sdk::FacebookGraphResult;
using engine::sdk::FacebookLoginResult;
using engine::sdk::FacebookLoginStatus;
using engine::sdk::GraphMethod;
using engine::sdk::LocalFacebook;

constexpr const char* kProfilePath = "/me?fields=first_name,last_name,email,gender";
const std::vector<std::string> kPermissions = {"public_profile", "email"};

struct Logged {
    engine::Log log;
    std::vector<std::string> lines;
    Logged() {
        log.AddSink([this](engine::LogLevel level, std::string_view text) {
            lines.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(text));
        });
    }
};

engine::Settings LoggedInSettings() {
    engine::Settings settings;
    settings.Set("SdkFacebookLoginResult", "LoggedIn");
    settings.Set("SdkFacebookUserId", "1001");
    settings.Set("SdkFacebookAccessToken", "EAAB-secret-token");
    settings.Set("SdkFacebookGraphReplies",
                 std::string(R"({")") + kProfilePath + R"(": {"first_name": "Kai", "last_name": "Tran", "gender": "male", "age": 30}})");
    return settings;
}

TEST(LocalFacebook, LoginFlowRunsOnLaterPolls) {
    Logged logged;
    LocalFacebook facebook(LoggedInSettings(), logged.log);

    std::vector<std::string> steps;
    std::optional<FacebookLoginResult> login;
    std::optional<FacebookGraphResult> profile;
    facebook.Init(
        [&] {
            steps.push_back("init");
            facebook.LogOut();
            facebook.ActivateApp();
            facebook.LogInWithReadPermissions(kPermissions, [&](const FacebookLoginResult& result) {
                steps.push_back("login");
                login = result;
                facebook.GraphQuery(kProfilePath, GraphMethod::Get, {}, [&](const FacebookGraphResult& reply) {
                    steps.push_back("profile");
                    profile = reply;
                });
            });
        },
        [](bool) {});
    EXPECT_TRUE(steps.empty());  // nothing inside the call
    for (std::size_t polls = 1; polls <= 3; ++polls) {
        facebook.Poll();
        EXPECT_EQ(steps.size(), polls);  // one step per poll: each answer comes later
    }
    ASSERT_TRUE(login && profile);
    EXPECT_EQ(login->Status, FacebookLoginStatus::LoggedIn);
    ASSERT_TRUE(login->AccessToken);
    EXPECT_EQ(login->AccessToken->UserId, "1001");
    EXPECT_EQ(login->AccessToken->TokenString, "EAAB-secret-token");
    EXPECT_EQ(login->AccessToken->Permissions, kPermissions);
    EXPECT_TRUE(facebook.IsLoggedIn());
    EXPECT_EQ(facebook.CurrentAccessToken()->UserId, "1001");

    EXPECT_EQ(profile->Error, "");
    EXPECT_EQ(profile->ResultDictionary.at("first_name"), "Kai");
    EXPECT_EQ(profile->ResultDictionary.at("age"), "30");
    EXPECT_EQ(profile->ResultDictionary.count("email"), 0u);

    EXPECT_EQ(facebook.ActivateAppCount(), 1);
    EXPECT_EQ(facebook.LogOutCount(), 1);
    EXPECT_EQ(facebook.LoginRequests(), std::vector<std::vector<std::string>>{kPermissions});
    EXPECT_EQ(facebook.GraphPaths(), std::vector<std::string>{kProfilePath});
    for (const auto& line : logged.lines) EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
}

TEST(LocalFacebook, LoginWithoutAUserLeavesNoToken) {
    struct Case {
        const char* setting;
        FacebookLoginStatus expected;
        bool init;
    };
    for (const Case& c : std::vector<Case>{{"Cancelled", FacebookLoginStatus::Cancelled, true},
                                           {"", FacebookLoginStatus::Cancelled, true},
                                           {"Failed", FacebookLoginStatus::Failed, true},
                                           {"LoggedIn", FacebookLoginStatus::Failed, false}}) {
        SCOPED_TRACE(std::string(c.setting) + (c.init ? "" : " before init"));
        Logged logged;
        auto settings = LoggedInSettings();
        settings.Set("SdkFacebookLoginResult", c.setting);
        LocalFacebook facebook(settings, logged.log);
        if (c.init) {
            facebook.Init({}, {});
            facebook.Poll();
        }
        std::optional<FacebookLoginResult> login;
        facebook.LogInWithReadPermissions(kPermissions, [&](const FacebookLoginResult& r) { login = r; });
        facebook.Poll();
        ASSERT_TRUE(login);
        EXPECT_EQ(login->Status, c.expected);
        EXPECT_FALSE(login->AccessToken);
        EXPECT_EQ(login->Error.empty(), c.expected != FacebookLoginStatus::Failed);
        EXPECT_FALSE(facebook.IsLoggedIn());

        // The profile query still goes out, and its reply carries no profile.
        std::optional<FacebookGraphResult> profile;
        facebook.GraphQuery(kProfilePath, GraphMethod::Get, {}, [&](const FacebookGraphResult& r) { profile = r; });
        facebook.Poll();
        ASSERT_TRUE(profile);
        EXPECT_FALSE(profile->Error.empty());
        EXPECT_TRUE(profile->ResultDictionary.empty());
    }
}

TEST(LocalFacebook, TestsSetOutcomesAndBadSettingsAreLogged) {
    Logged logged;
    engine::Settings settings;
    settings.Set("SdkFacebookLoginResult", "Maybe");
    settings.Set("SdkFacebookGraphReplies", R"({"/me": [1, 2]})");
    LocalFacebook facebook(settings, logged.log);
    EXPECT_EQ(logged.lines.size(), 2u);
    EXPECT_FALSE(facebook.SetGraphReply("/me", "not json"));
    ASSERT_TRUE(facebook.SetGraphReply("/me", R"({"id": "7"})"));

    facebook.SetLoginOutcome(FacebookLoginStatus::LoggedIn, "7", "t");
    facebook.Init({}, {});
    facebook.Poll();
    facebook.LogInWithReadPermissions(kPermissions, {});
    facebook.Poll();
    ASSERT_TRUE(facebook.IsLoggedIn());
    std::optional<FacebookGraphResult> reply;
    facebook.GraphQuery("/me", GraphMethod::Get, {}, [&](const FacebookGraphResult& r) { reply = r; });
    facebook.GraphQuery("/other", GraphMethod::Get, {}, [&](const FacebookGraphResult& r) {
        EXPECT_FALSE(r.Error.empty());
    });
    facebook.Poll();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->ResultDictionary.at("id"), "7");
    facebook.LogOut();
    EXPECT_FALSE(facebook.IsLoggedIn());
}

// Application requests and failing graph paths answer on the next poll with what the test set;
// without a logged-in user a request fails whatever was set.
TEST(LocalFacebook, AppRequestsAndGraphFailuresGiveTheSetOutcome) {
    Logged logged;
    LocalFacebook facebook(LoggedInSettings(), logged.log);
    const FacebookAppRequest request{"come and play", {"11", "22"}, "Invite Play", ""};
    std::optional<std::optional<FacebookAppRequestResult>> answer;
    auto send = [&] {
        answer.reset();
        facebook.AppRequest(request, [&](const std::optional<FacebookAppRequestResult>& r) { answer = r; });
        EXPECT_FALSE(answer);
        facebook.Poll();
    };
    send();
    ASSERT_TRUE(answer && *answer);
    EXPECT_EQ((*answer)->Error, "no user is logged in");

    facebook.Init({}, {});
    facebook.Poll();
    facebook.LogInWithReadPermissions(kPermissions, {});
    facebook.Poll();
    ASSERT_TRUE(facebook.IsLoggedIn());
    send();
    ASSERT_TRUE(answer && *answer);
    EXPECT_TRUE((*answer)->Cancelled);  // by default the dialog is closed
    for (const auto& outcome : std::vector<std::optional<FacebookAppRequestResult>>{
             std::nullopt, FacebookAppRequestResult{"dialog failed", false, ""},
             FacebookAppRequestResult{"", false, R"({"request":"5","to":["11","22"]})"}}) {
        facebook.SetAppRequestOutcome(outcome);
        send();
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->has_value(), outcome.has_value());
        if (outcome) {
            EXPECT_EQ((*answer)->Error, outcome->Error);
            EXPECT_EQ((*answer)->RawResult, outcome->RawResult);
        }
    }
    EXPECT_EQ(facebook.AppRequests(), std::vector<FacebookAppRequest>(5, request));

    facebook.SetGraphCancelled("me/friends");
    facebook.SetGraphError("/9/picture", "no such user");
    std::vector<FacebookGraphResult> replies;
    for (const char* path : {"me/friends", "/9/picture"}) {
        facebook.GraphQuery(path, GraphMethod::Get, {}, [&](const FacebookGraphResult& r) { replies.push_back(r); });
    }
    facebook.Poll();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_TRUE(replies[0].Cancelled);
    EXPECT_EQ(replies[0].Error, "");
    EXPECT_FALSE(replies[1].Cancelled);
    EXPECT_EQ(replies[1].Error, "no such user");
}

}  // namespace
