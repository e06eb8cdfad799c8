#include "platform/sdk/LocalGoogleSignIn.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::sdk::GoogleSignInConfiguration;
using engine::sdk::GoogleSignInResult;
using engine::sdk::GoogleSignInStatus;
using engine::sdk::LocalGoogleSignIn;

engine::Settings UserSettings() {
    engine::Settings settings;
    settings.Set("SdkGoogleSignInResult", "User");
    settings.Set("SdkGoogleUserId", "1001");
    settings.Set("SdkGoogleDisplayName", "Kai");
    settings.Set("SdkGoogleEmail", "kai@example.invalid");
    settings.Set("SdkGooglePictureUrl", "https://example.invalid/kai.png");
    settings.Set("SdkGoogleIdToken", "id-token");
    return settings;
}

GoogleSignInConfiguration WithIdToken(std::string clientId = "client.apps.example") {
    GoogleSignInConfiguration configuration;
    configuration.WebClientId = std::move(clientId);
    configuration.RequestIdToken = true;
    configuration.UseGameSignIn = false;
    return configuration;
}

std::optional<GoogleSignInResult> SignIn(LocalGoogleSignIn& google) {
    std::optional<GoogleSignInResult> result;
    google.SignIn([&](const GoogleSignInResult& r) { result = r; });
    EXPECT_FALSE(result);  // never inside the call
    google.Poll();
    return result;
}

TEST(LocalGoogleSignIn, SignedInUserComesOnTheNextPoll) {
    engine::Log log;
    LocalGoogleSignIn google(UserSettings(), log);
    google.Configure(WithIdToken());
    auto result = SignIn(google);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status, GoogleSignInStatus::Completed);
    EXPECT_EQ(result->User.UserId, "1001");
    EXPECT_EQ(result->User.DisplayName, "Kai");
    EXPECT_EQ(result->User.Email, "kai@example.invalid");
    EXPECT_EQ(result->User.ImageUrl, "https://example.invalid/kai.png");
    EXPECT_EQ(result->User.IdToken, "id-token");
    EXPECT_TRUE(google.IsSignedIn());
    EXPECT_EQ(google.Configuration()->WebClientId, "client.apps.example");

    google.SignOut();
    EXPECT_FALSE(google.IsSignedIn());
    google.Disconnect();
    EXPECT_EQ(google.SignOutCount(), 1);
    EXPECT_EQ(google.DisconnectCount(), 1);

    auto noToken = WithIdToken();
    noToken.RequestIdToken = false;
    google.Configure(noToken);
    EXPECT_EQ(SignIn(google)->User.IdToken, "");
}

TEST(LocalGoogleSignIn, FaultsAndCancellations) {
    struct Case {
        const char* what;
        const char* result;
        std::optional<GoogleSignInConfiguration> configuration;
        bool innerError;
        GoogleSignInStatus expected;
        std::string innerStatus;
    };
    std::vector<Case> cases = {
        {"cancelled", "Cancelled", WithIdToken(), false, GoogleSignInStatus::Cancelled, ""},
        {"default is cancelled", "", WithIdToken(), false, GoogleSignInStatus::Cancelled, ""},
        {"faulted with a cause", "Faulted", WithIdToken(), true, GoogleSignInStatus::Faulted, "NetworkError"},
        {"faulted without one", "Faulted", WithIdToken(), false, GoogleSignInStatus::Faulted, ""},
        {"not configured", "User", std::nullopt, false, GoogleSignInStatus::Faulted, "DeveloperError"},
        {"id token without client id", "User", WithIdToken(""), false, GoogleSignInStatus::Faulted, "DeveloperError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log log;
        auto settings = UserSettings();
        settings.Set("SdkGoogleSignInResult", c.result);
        if (c.innerError) {
            settings.Set("SdkGoogleErrorStatus", "NetworkError");
            settings.Set("SdkGoogleErrorMessage", "no network");
        }
        LocalGoogleSignIn google(settings, log);
        if (c.configuration) google.Configure(*c.configuration);
        auto result = SignIn(google);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Status, c.expected);
        EXPECT_EQ(result->User.UserId, "");
        EXPECT_FALSE(google.IsSignedIn());
        if (c.innerStatus.empty()) {
            EXPECT_TRUE(result->InnerErrors.empty());
        } else {
            ASSERT_EQ(result->InnerErrors.size(), 1u);
            EXPECT_EQ(result->InnerErrors[0].Status, c.innerStatus);
            EXPECT_FALSE(result->InnerErrors[0].Message.empty());
        }
        EXPECT_EQ(result->Error.empty(), c.expected != GoogleSignInStatus::Faulted);
    }
}

}  // namespace
