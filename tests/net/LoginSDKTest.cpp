/*
 * Checks the Facebook login and the calls to the account web service that follow it. A press logs
 * in and reads the profile, then the service says whether the id belongs to a member, and the flow
 * ends in a game sign-in or in the nickname panel that leads to a registration. SdkRig scripts the
 * Facebook side and opens the scene; web replies have to be served before the step that asks for
 * them. Some tests skip the login by setting MyIDFB and starting a later step directly.
 */
#include "LoginRig.h"
#include "net/NetSettings.h"
#include "support/ClosedPort.h"

using logintest::LoginRig;
using Op = Zentrik::Common::OperationCode;
using test_support::ScriptedGameServer;
using testsupport::HttpExchange;
using Form = std::vector<std::pair<std::string, std::string>>;

namespace {

constexpr const char* kProfile = R"({"first_name":"Kai","last_name":"Le","email":"kai@example.com","gender":"male"})";

// The login scene with its controls up, a Facebook user 1001 and the given profile.
struct SdkRig {
    // The Facebook outcome is scripted before the scene opens. ASSERT macros cannot be used in a
    // constructor, so the result is kept in ok, which a test has to assert before it goes on.
    explicit SdkRig(const char* profile = kProfile) {
        rig.facebook->SetLoginOutcome(engine::sdk::FacebookLoginStatus::LoggedIn, "1001", "fb-token-1001");
        rig.facebook->SetGraphReply(std::string(LoginSDK::ProfilePath), profile);
        rig.Open();
        ok = rig.UntilControls();
    }
    void PressFacebook() {
        engine::World::Scope scope(rig.world());
        rig.Press("CanvasTemplate/LoginOrvane");
    }
    // The filter by path is needed because the scene posts a game data update of its own when it
    // starts, so the service's request list is not empty even before a press.
    std::vector<HttpExchange> Posts(const std::string& path) const {
        std::vector<HttpExchange> out;
        for (auto& r : rig.api.Requests()) {
            if (r.Path == path) out.push_back(r);
        }
        return out;
    }
    bool UntilPosted(const std::string& path) {
        return rig.net.Until([&] { return !Posts(path).empty(); });
    }
    LoginRig rig;
    bool ok = false;
};

}  // namespace

TEST(LoginSDK, PostsTheGameDataUpdateWhenTheSceneStarts) {
    SdkRig s;
    ASSERT_TRUE(s.ok);
    ASSERT_TRUE(s.UntilPosted("/api/UpdateMobileGameData"));
    auto post = s.Posts("/api/UpdateMobileGameData").front();
    EXPECT_EQ(post.Method, "POST");
    // Form is a list of pairs, so this compares the order of the fields as well as their values.
    EXPECT_EQ(post.Form, (Form{{"security_key", logintest::kApiKey}, {"gameid", "4"}, {"username", "kvn-data"}}));
    // The reply's body is logged once; the request's form, which holds the key, must not be.
    ASSERT_TRUE(s.rig.net.Until([&] { return s.rig.net.LogCount("Data: {\"status\":\"ok\"}") == 1; }));
    s.rig.ExpectNoSecretsLogged({logintest::kApiKey});
}

// A false is_exist opens the nickname panel, whether it comes as a string or as a JSON false. An
// object with "true" or without the field leads to a sign-in, and a reply that is not a JSON
// object ends the flow with a log line. The HTTP status plays no part: the row with status 500 is
// read like a 200.
TEST(LoginSDK, MemberCheckRepliesDecideBetweenSignInAndNickname) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool nickname;  // the nickname panel shows
        bool signIn;    // a sign-in by Facebook id is sent
    };
    const Case cases[] = {
        {"not a member", 200, R"({"status":"ok","is_exist":"false"})", true, false},
        {"not a member, as JSON false", 200, R"({"is_exist":false})", true, false},
        {"member", 200, R"({"status":"ok","is_exist":"true"})", false, true},
        {"no answer value", 200, R"({"status":"ok"})", false, true},
        {"error status is still a reply", 500, R"({"is_exist":"false"})", true, false},
        {"not JSON", 200, "<html>busy</html>", false, false},
        {"JSON but not an object", 200, "[1,2]", false, false},
        // Far deeper than a walk over the value could recurse.
        {"nested too deep", 200, R"({"is_exist":)" + std::string(500'000, '[') + std::string(500'000, ']') + "}", false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SdkRig s;
        ASSERT_TRUE(s.ok);
        s.rig.api.Serve("POST", "/api/checkPlatformUserID", {c.status, c.body, "application/json"});
        s.PressFacebook();
        ASSERT_TRUE(s.UntilPosted("/api/checkPlatformUserID"));
        auto post = s.Posts("/api/checkPlatformUserID").front();
        EXPECT_EQ(post.Form, (Form{{"security_key", logintest::kApiKey}, {"platform_user_id", "1001"}}));
        if (c.signIn) {
            ASSERT_TRUE(s.rig.UntilSent(Op::SignIn));
        } else if (c.nickname) {
            ASSERT_TRUE(s.rig.net.Until([&] { return LoginRig::Shown(s.rig.Login().SetNickJRB); }));
        } else {
            // The deeply nested reply ends here too: it is reported like the others that are not a
            // JSON object, and the client keeps running.
            ASSERT_TRUE(s.rig.net.Until([&] { return s.rig.net.LogCount("not a JSON object") >= 1; }));
        }
        // Leaves 12 frames for the wrong outcome to turn up as well, since the checks below look
        // at both the panel and the number of sign-ins.
        s.rig.Wait(0.2f);
        engine::World::Scope scope(s.rig.world());
        EXPECT_EQ(LoginRig::Shown(s.rig.Login().SetNickJRB), c.nickname);
        auto signIns = s.rig.Sent(Op::SignIn);
        ASSERT_EQ(signIns.size(), c.signIn ? 1u : 0u);
        if (c.signIn) {
            // Key 9 is 4 for a sign-in by Facebook id, and key 11 then holds that id in place of a
            // user name.
            EXPECT_EQ(*signIns.front().Get<std::int32_t>(9), 4);
            EXPECT_EQ(LoginRig::Text(signIns.front(), 11), "1001");
        }
        EXPECT_EQ(s.rig.facebook->LogOutCount(), 1);  // every press is a fresh login
        EXPECT_EQ(s.rig.facebook->LoginRequests().front(),
                  (std::vector<std::string>{"public_profile", "email", "user_friends", "user_games_activity"}));
    }
}

TEST(LoginSDK, NetworkErrorEndsTheFlowWithALogLine) {
    SdkRig s;
    ASSERT_TRUE(s.ok);
    test_support::ClosedPort closed;
    // The address is changed after the controls are up, so the scene starts normally and only the
    // later calls fail. This works because the address is read again for each post.
    s.rig.world().GetSettings().Set(std::string(setting::AccountApiBaseUrl), "https://" + closed.Address());
    s.PressFacebook();
    // The prefix of the log line names the step that failed, which tells this failure from those
    // of the other posts.
    ASSERT_TRUE(s.rig.net.Until([&] { return s.rig.net.LogCount("CheckUserExistOrvani:") >= 1; }));
    s.rig.Wait(0.2f);
    EXPECT_TRUE(s.rig.Sent(Op::SignIn).empty());
}

TEST(LoginSDK, CancelledFacebookLoginEndsWithoutAPost) {
    SdkRig s;
    ASSERT_TRUE(s.ok);
    s.rig.facebook->SetLoginOutcome(engine::sdk::FacebookLoginStatus::Cancelled);
    s.PressFacebook();
    // The profile is requested even after a cancelled login, so that request is the event to wait
    // for. Without an id from it, nothing may be posted and MyIDFB must stay unset.
    ASSERT_TRUE(s.rig.net.Until([&] { return !s.rig.facebook->GraphPaths().empty(); }));
    s.rig.Wait(0.3f);
    EXPECT_EQ(s.rig.facebook->GraphPaths().front(), LoginSDK::ProfilePath);
    EXPECT_TRUE(s.Posts("/api/checkPlatformUserID").empty());
    engine::World::Scope scope(s.rig.world());
    EXPECT_FALSE(s.rig.Sdk().MyIDFB.has_value());
}

// Follows the whole path of a new player: the member check says no, the panel asks for a nickname,
// the service accepts it, the game account is registered and signed in, and the menu loads.
TEST(LoginSDK, NicknameCheckRegistersTheFacebookAccount) {
    SdkRig s;
    ASSERT_TRUE(s.ok);
    s.rig.api.Serve("POST", "/api/checkPlatformUserID", {200, R"({"is_exist":"false"})"});
    s.rig.api.Serve("POST", "/api/checkUsername", {200, R"({"status":"ok","data":{"msg":"Username valid"}})"});
    s.rig.net.server.OnOperation(2, ScriptedGameServer::Reply());
    s.rig.net.server.OnOperation(5, ScriptedGameServer::Reply(replytest::SignInReply()));
    s.PressFacebook();
    ASSERT_TRUE(s.rig.net.Until([&] { return LoginRig::Shown(s.rig.Login().SetNickJRB); }));
    {
        engine::World::Scope scope(s.rig.world());
        s.rig.dm->UseSDKJRB = true;  // the registration's sign-in then goes by Facebook id
        s.rig.dm->countryDetect->countryName = "Viet Nam";
        s.rig.Type(s.rig.Login().NickJRB, "Kai");
        s.rig.Press("CanvasTemplate/SetNickJRB/BtnConfirm");
    }
    ASSERT_TRUE(s.UntilPosted("/api/checkUsername"));
    EXPECT_EQ(s.Posts("/api/checkUsername").front().Form, (Form{{"username", "Kai"}, {"security_key", logintest::kApiKey}}));
    ASSERT_TRUE(s.rig.UntilSent(Op::Register));
    auto reg = s.rig.Sent(Op::Register).front();
    // The name is "UserFB" followed by the Facebook id, and the password is the one from the
    // PartnerAccountPassword setting, as for a partner account.
    EXPECT_EQ(LoginRig::Text(reg, 11), "UserFB1001");
    EXPECT_EQ(LoginRig::Text(reg, 12), logintest::kPartnerPassword);
    EXPECT_EQ(LoginRig::Text(reg, 14), "No@");
    EXPECT_EQ(LoginRig::Text(reg, 15), "Kai");
    EXPECT_EQ(LoginRig::Text(reg, 67), "Viet Nam");
    // The Facebook id takes the place under key 68 where a partner registration sends the partner
    // id.
    EXPECT_EQ(LoginRig::Text(reg, 68), "1001");
    ASSERT_TRUE(s.rig.UntilSent(Op::SignIn));
    EXPECT_EQ(LoginRig::Text(s.rig.Sent(Op::SignIn).front(), 11), "1001");
    ASSERT_TRUE(s.rig.UntilScene("load_menu"));
}

// The web service and the game server can disagree: the service calls this id a member, so a
// sign-in goes out, and event 27 then opens the nickname panel. Its confirm button also serves the
// partner registration, so the test checks that after a Facebook login the nickname still goes to
// the web service first.
TEST(LoginSDK, TheNicknamePanelOfEvent27ConfirmsThroughTheFacebookFlow) {
    SdkRig s;
    ASSERT_TRUE(s.ok);
    s.rig.api.Serve("POST", "/api/checkPlatformUserID", {200, R"({"is_exist":"true"})"});
    s.rig.api.Serve("POST", "/api/checkUsername", {200, R"({"data":{"msg":"Username valid"}})"});
    s.PressFacebook();
    ASSERT_TRUE(s.rig.UntilSent(Op::SignIn));
    // The game server knows no account for this Facebook id and asks for a nickname.
    s.rig.net.server.PushEvent({27, {}});
    ASSERT_TRUE(s.rig.net.Until([&] { return LoginRig::Shown(s.rig.Login().SetNickJRB); }));
    {
        engine::World::Scope scope(s.rig.world());
        s.rig.Type(s.rig.Login().NickJRB, "Kai");
        s.rig.Press("CanvasTemplate/SetNickJRB/BtnConfirm");
    }
    ASSERT_TRUE(s.UntilPosted("/api/checkUsername"));
    ASSERT_TRUE(s.rig.UntilSent(Op::Register));
    auto reg = s.rig.Sent(Op::Register);
    // Exactly one registration proves that the button did not start the partner registration
    // besides the Facebook one.
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(LoginRig::Text(reg.front(), 11), "UserFB1001");
    EXPECT_EQ(LoginRig::Text(reg.front(), 68), "1001");
}

// Only the message "Username valid" is seen to let a nickname through. Another message and a reply
// without data both count as taken, so an answer that cannot be read does not register an account.
TEST(LoginSDK, TakenOrUnreadableNicknameShowsUsernameExist) {
    for (const char* body : {R"({"data":{"msg":"Username exists"}})", R"({"status":"ok"})"}) {
        SCOPED_TRACE(body);
        SdkRig s;
        ASSERT_TRUE(s.ok);
        s.rig.api.Serve("POST", "/api/checkUsername", {200, body});
        {
            engine::World::Scope scope(s.rig.world());
            // Setting the id replaces the Facebook login, and the check is then started on its own
            // as a sequence that runs over the following frames.
            s.rig.Sdk().MyIDFB = "1001";
            s.rig.Sdk().StartSequence(s.rig.Sdk().CheckUserName());
        }
        ASSERT_TRUE(s.rig.net.Until([&] { return !s.rig.gui->Toasts.empty(); }));
        EXPECT_EQ(s.rig.gui->Toasts, std::vector<std::string>{"Username exist!"});
        EXPECT_TRUE(s.rig.Sent(Op::Register).empty());
    }
}

// Shows how the profile is turned into form fields: "male" becomes "M", while "female" and an
// empty gender both become "F". A profile without an email sends "no".
TEST(LoginSDK, MemberSignUpPostsTheProfileAndRegisters) {
    struct Case {
        const char* profile;
        const char* gender;
        const char* email;
    };
    const Case cases[] = {
        {kProfile, "M", "kai@example.com"},
        {R"({"first_name":"Kai","last_name":"Le","gender":"female"})", "F", "no"},
        {R"({"first_name":"Kai","last_name":"Le","gender":""})", "F", "no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        SdkRig s(c.profile);
        ASSERT_TRUE(s.ok);
        s.rig.api.Serve("POST", "/api/checkPlatformUserID", {200, R"({"is_exist":"false"})"});
        s.rig.api.Serve("POST", "/api/MemberSignup", {409, R"({"status":"Failed"})"});
        s.PressFacebook();
        ASSERT_TRUE(s.rig.net.Until([&] { return LoginRig::Shown(s.rig.Login().SetNickJRB); }));
        {
            engine::World::Scope scope(s.rig.world());
            // The sign-up form sends the country code, unlike the game registration, which sends
            // the country name under key 67.
            s.rig.dm->countryDetect->countryCode = "VN";
            s.rig.Type(s.rig.Login().NickJRB, "Kai");
            // Starts the sign-up by its method name, since the panel's own button would lead to
            // the nickname check instead.
            s.rig.Sdk().CallMethod("SendSignUpOrvani");
        }
        ASSERT_TRUE(s.UntilPosted("/api/MemberSignup"));
        EXPECT_EQ(s.Posts("/api/MemberSignup").front().Form,
                  (Form{{"security_key", logintest::kApiKey},
                        {"username", "Kai1001"},
                        {"nickname", "Kai"},
                        {"platform_user_id", "1001"},
                        {"email", c.email},
                        {"gender", c.gender},
                        {"country", "VN"},
                        {"register_from", "Facebook"}}));
        // Any answer registers the game account; its content is not examined.
        ASSERT_TRUE(s.rig.UntilSent(Op::Register));
        // Here the game account takes the name that was posted, the nickname followed by the id:
        // "Kai" and "1001" give "Kai1001", not "UserFB1001".
        EXPECT_EQ(LoginRig::Text(s.rig.Sent(Op::Register).front(), 11), "Kai1001");
        engine::World::Scope scope(s.rig.world());
        EXPECT_TRUE(s.rig.Sdk().ChekedOrvaniOk);
    }
}

// Unlike the member check, which only logs a failed connection, the sign-up tells the player with
// a toast. No game account is registered, although an HTTP error reply would have led to one.
TEST(LoginSDK, MemberSignUpNetworkErrorShowsAToast) {
    SdkRig s;
    ASSERT_TRUE(s.ok);
    test_support::ClosedPort closed;
    s.rig.world().GetSettings().Set(std::string(setting::AccountApiBaseUrl), "https://" + closed.Address());
    {
        engine::World::Scope scope(s.rig.world());
        s.rig.Sdk().MyIDFB = "1001";
        s.rig.Sdk().CheckSignUpOrvani();
    }
    ASSERT_TRUE(s.rig.net.Until([&] { return !s.rig.gui->Toasts.empty(); }));
    EXPECT_EQ(s.rig.gui->Toasts, std::vector<std::string>{"Username or nickname exist!"});
    EXPECT_TRUE(s.rig.Sent(Op::Register).empty());
}

// Both rows must end before the service receives a request. Without a key the client does not post
// at all, and with a certificate authority file that does not exist the server's certificate
// cannot be verified, so the connection fails before the form is sent.
TEST(LoginSDK, RefusesToPostWithoutTheKeyAndHttpsOnlyWithATrustedCertificate) {
    struct Case {
        const char* name;
        std::string key;
        std::string caFile;
        const char* logged;
    };
    const Case cases[] = {
        {"no key", "", testsupport::LocalHttpServer::CertificateAuthorityFile(), "AccountApiSecurityKey is not set"},
        {"untrusted certificate", logintest::kApiKey, "/nonexistent/ca.pem", "CheckMemberDetailOrvani:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoginRig rig;
        // Uses LoginRig directly, because both settings must be in place before Open(), which the
        // constructor of SdkRig already calls.
        rig.world().GetSettings().Set(std::string(setting::AccountApiSecurityKey), c.key);
        rig.world().GetSettings().Set(std::string(engine::setting::HttpsCaFile), c.caFile);
        rig.Open();
        {
            engine::World::Scope scope(rig.world());
            rig.Sdk().MyIDFB = "1001";
            rig.Sdk().StartSequence(rig.Sdk().CheckMemberDetailOrvani());
        }
        ASSERT_TRUE(rig.net.Until([&] { return rig.net.LogCount(c.logged) >= 1; }));
        // This covers the game data update that the scene posts at its start as well as the member
        // check started above.
        EXPECT_TRUE(rig.api.Requests().empty());
    }
}
