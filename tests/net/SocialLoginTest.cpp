/*
 * Presses the login scene's Facebook and Google buttons against scripted SDK outcomes and a
 * scripted server, then checks which requests go out, what the screen shows and which account is
 * saved. Outcomes and server replies are set before the press, because the press starts the whole
 * flow. From there the SDK result leads to a sign-in, and an unknown account goes through the
 * nickname panel and a registration before it signs in again. The last test calls the login
 * handlers directly.
 */
#include "LoginRig.h"
#include "net/NetSettings.h"

using logintest::LoginRig;
using Op = Zentrik::Common::OperationCode;
using test_support::ScriptedGameServer;

namespace {

// GoogleTest's ASSERT macros can't be used in a constructor, so the outcome of opening the login
// is kept in ok and the test asserts it before doing anything else.
struct SocialRig {
    SocialRig() {
        rig.Open();
        ok = rig.UntilControls();
    }
    // Enters the world's scope just for the press. Code that already holds a scope calls the inner
    // rig's Press instead, as the nickname steps do.
    void Press(const char* path) {
        engine::World::Scope scope(rig.world());
        rig.Press(path);
    }
    LoginRig rig;
    bool ok = false;
};

engine::sdk::GoogleSignInUser GoogleUser() {
    engine::sdk::GoogleSignInUser user;
    user.UserId = "1001";
    user.DisplayName = "Kai Le";
    user.Email = "kai@example.com";
    user.IdToken = "google-id-token-xyz";
    return user;
}

}  // namespace

TEST(SocialLogin, FirstFacebookSignInRegistersByNicknameThenLeavesForTheMenu) {
    SocialRig s;
    ASSERT_TRUE(s.ok);
    auto& rig = s.rig;
    rig.facebook->SetLoginOutcome(engine::sdk::FacebookLoginStatus::LoggedIn, "1001", "fb-token-1001");
    rig.facebook->SetGraphReply(std::string(LoginSDK::ProfilePath), R"({"first_name":"Kai","last_name":"Le"})");
    // Replies to operation 5 are used in the order they are queued: the first sign-in gets return
    // code 4, the registration (operation 2) succeeds, and the second sign-in gets the account.
    rig.net.server.OnOperation(5, ScriptedGameServer::Reply({}, 4));  // no such account yet
    rig.net.server.OnOperation(2, ScriptedGameServer::Reply());
    rig.net.server.OnOperation(5, ScriptedGameServer::Reply(replytest::SignInReply()));
    s.Press("CanvasTemplate/SocialPanel/BtnFacebook");
    {
        engine::World::Scope scope(rig.world());
        EXPECT_FALSE(LoginRig::Shown(rig.Login().Loading));  // shown once the SDK is ready
    }
    ASSERT_TRUE(rig.UntilSent(Op::SignIn));
    auto first = rig.Sent(Op::SignIn).front();
    EXPECT_EQ(LoginRig::Text(first, 11), "FB1001");
    EXPECT_EQ(LoginRig::Text(first, 12), logintest::kSocialPassword);
    EXPECT_EQ(rig.facebook->LoginRequests().front(), (std::vector<std::string>{"public_profile", "email"}));
    ASSERT_TRUE(rig.net.Until([&] { return LoginRig::Shown(rig.Social().NickNamePabel); }));
    {
        engine::World::Scope scope(rig.world());
        EXPECT_FALSE(LoginRig::Shown(rig.Login().Loading));
        EXPECT_TRUE(rig.gui->Toasts.empty());  // no "user not found" for a social sign-in
        // A nickname of spaces is refused.
        rig.Social().NickNameTx->SetText("   ");
        rig.Press("CanvasTemplate/NickNamePabel/BtnRegisterSocial");
        EXPECT_EQ(rig.gui->Toasts, std::vector<std::string>{"Nickname cannot be empty"});
        rig.dm->countryDetect->countryName = "Viet Nam";
        // Only the check for an empty name ignores blanks: the registration below carries "Kai "
        // with its trailing space.
        rig.Social().NickNameTx->SetText("Kai ");
        rig.Press("CanvasTemplate/NickNamePabel/BtnRegisterSocial");
    }
    ASSERT_TRUE(rig.UntilSent(Op::Register));
    auto reg = rig.Sent(Op::Register).front();
    EXPECT_EQ(LoginRig::Text(reg, 11), "FB1001");
    EXPECT_EQ(LoginRig::Text(reg, 12), logintest::kSocialPassword);
    EXPECT_EQ(LoginRig::Text(reg, 14), "no");
    EXPECT_EQ(LoginRig::Text(reg, 15), "Kai ");
    EXPECT_EQ(LoginRig::Text(reg, 67), "Viet Nam");
    EXPECT_EQ(LoginRig::Text(reg, 68), "gmail");
    ASSERT_TRUE(rig.UntilScene("load_menu"));
    // One was refused before the registration, the other followed it without another press.
    EXPECT_EQ(rig.Sent(Op::SignIn).size(), 2u);
    // The social account is now the saved account.
    EXPECT_EQ(rig.Prefs().GetString("User"), "FB1001");
    EXPECT_EQ(rig.Credentials().Get("Pass"), logintest::kSocialPassword);
    rig.ExpectNoSecretsLogged({logintest::kSocialPassword, "fb-token-1001"});
}

TEST(SocialLogin, GoogleSignInOfAKnownAccountLeavesForTheMenu) {
    SocialRig s;
    ASSERT_TRUE(s.ok);
    auto& rig = s.rig;
    rig.google->SetOutcome(engine::sdk::GoogleSignInStatus::Completed, GoogleUser());
    rig.net.server.OnOperation(5, ScriptedGameServer::Reply(replytest::SignInReply()));
    s.Press("CanvasTemplate/SocialPanel/BtnGoogle");
    ASSERT_TRUE(rig.UntilSent(Op::SignIn));
    auto signIn = rig.Sent(Op::SignIn).front();
    EXPECT_EQ(LoginRig::Text(signIn, 11), "gmailUser1001");
    EXPECT_EQ(LoginRig::Text(signIn, 12), logintest::kSocialPassword);
    ASSERT_TRUE(rig.google->Configuration().has_value());
    EXPECT_EQ(rig.google->Configuration()->WebClientId, "web-client-1");
    EXPECT_TRUE(rig.google->Configuration()->RequestIdToken);
    EXPECT_FALSE(rig.google->Configuration()->UseGameSignIn);
    ASSERT_TRUE(rig.UntilScene("load_menu"));
    EXPECT_EQ(rig.Prefs().GetString("User"), "gmailUser1001");
    rig.ExpectNoSecretsLogged({logintest::kSocialPassword, "google-id-token-xyz"});
}

TEST(SocialLogin, GoogleFailuresOnlyWriteTheLog) {
    struct Case {
        engine::sdk::GoogleSignInStatus status;
        std::vector<engine::sdk::GoogleSignInError> inner;
        const char* logged;
    };
    const Case cases[] = {
        {engine::sdk::GoogleSignInStatus::Cancelled, {}, "Canceled"},
        {engine::sdk::GoogleSignInStatus::Faulted, {{"NetworkError", "timed out"}}, "Got Error: NetworkError timed out"},
        {engine::sdk::GoogleSignInStatus::Faulted, {}, "Got Unexpected Exception?!?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        // A rig per case keeps the log, the requests and the toasts of one outcome out of the
        // checks of the next.
        SocialRig s;
        ASSERT_TRUE(s.ok);
        s.rig.google->SetOutcome(c.status, {}, c.inner);
        s.Press("CanvasTemplate/SocialPanel/BtnGoogle");
        ASSERT_TRUE(s.rig.net.Until([&] { return s.rig.net.LogCount(c.logged) >= 1; }));
        // The log line alone does not prove that nothing follows, so the scene runs a little
        // longer before the absence of a sign-in is checked.
        s.rig.Wait(0.2f);
        EXPECT_TRUE(s.rig.Sent(Op::SignIn).empty());
        EXPECT_TRUE(s.rig.gui->Toasts.empty());
    }
}

TEST(SocialLogin, CancelledFacebookLoginLeavesTheLoadingIndicator) {
    SocialRig s;
    ASSERT_TRUE(s.ok);
    s.rig.facebook->SetLoginOutcome(engine::sdk::FacebookLoginStatus::Cancelled);
    s.Press("CanvasTemplate/SocialPanel/BtnFacebook");
    // The profile query goes out even though the login was cancelled, so it marks the point from
    // which the flow has had its chance to go on.
    ASSERT_TRUE(s.rig.net.Until([&] { return !s.rig.facebook->GraphPaths().empty(); }));
    s.rig.Wait(0.3f);
    EXPECT_TRUE(s.rig.Sent(Op::SignIn).empty());
    engine::World::Scope scope(s.rig.world());
    EXPECT_TRUE(LoginRig::Shown(s.rig.Login().Loading));
    EXPECT_EQ(s.rig.Social().IDUser, "");
}

TEST(SocialLogin, UnsetSocialPasswordRefusesTheSignIn) {
    SocialRig s;
    ASSERT_TRUE(s.ok);
    // The setting changes after the login scene is up, so this also holds the client to reading it
    // at sign-in and not once at opening.
    s.rig.world().GetSettings().Set(std::string(setting::SocialAccountPassword), "");
    s.rig.google->SetOutcome(engine::sdk::GoogleSignInStatus::Completed, GoogleUser());
    s.Press("CanvasTemplate/SocialPanel/BtnGoogle");
    ASSERT_TRUE(s.rig.net.Until([&] { return s.rig.net.LogCount("SocialAccountPassword is not set") >= 1; }));
    s.rig.Wait(0.2f);
    EXPECT_TRUE(s.rig.Sent(Op::SignIn).empty());
    engine::World::Scope scope(s.rig.world());
    EXPECT_FALSE(s.rig.Social().SocialSignIn);
}

TEST(SocialLogin, AnAccountSignInClearsTheSocialFlag) {
    SocialRig s;
    ASSERT_TRUE(s.ok);
    engine::World::Scope scope(s.rig.world());
    // The flag is set by hand before both calls: Login_click has to clear it, while
    // LoginSecondClick has to leave it as it is.
    s.rig.Social().SocialSignIn = true;
    s.rig.Login().Login_click();
    EXPECT_FALSE(s.rig.Social().SocialSignIn);
    s.rig.Social().SocialSignIn = true;
    s.rig.Login().LoginSecondClick();
    EXPECT_TRUE(s.rig.Social().SocialSignIn);
}
