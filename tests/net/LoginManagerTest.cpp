/*
 * Plays the login scene from the version check to the switch to the menu, and checks both what the
 * player sees and what the servers receive. A test builds a LoginRig, puts settings, saved state
 * or replies in place, calls Open(), and then pumps frames until an awaited state appears. What
 * the scene reads at its start has to be set before Open(), and a sign-in or register reply before
 * the press that asks for it. Results come from the rig's recorders: the data host's requests, the
 * sent game operations, and the toasts and boxes of the GUI.
 */
#include "LoginRig.h"

#include "locale/DictionaryText.h"
#include "locale/LocaleHooks.h"
#include "net/NetSettings.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Label.h"
#include "support/ClosedPort.h"

#include <fstream>

using logintest::LoginRig;
using Op = Zentrik::Common::OperationCode;
using test_support::ScriptedGameServer;

namespace {

// Scripts the success reply to operation 5, the sign-in, whose user id is replytest::kOwnId. A
// test that expects "load_menu" calls this before it triggers the sign-in, because the scene is
// left only after that reply.
void ServeSignIn(LoginRig& rig) { rig.net.server.OnOperation(5, ScriptedGameServer::Reply(replytest::SignInReply())); }

}  // namespace

TEST(LoginManager, MatchingVersionLoadsTheDatabasesThenShowsTheLoginPanel) {
    LoginRig rig;
    rig.dm = nullptr;
    rig.Open();
    ASSERT_TRUE(rig.UntilControls());
    engine::World::Scope scope(rig.world());
    auto& login = rig.Login();
    // This is a lower bound on the game clock: the controls may come later while downloads finish,
    // but not sooner than 2.5 seconds into the scene.
    EXPECT_GE(rig.world().GetTime().Seconds(), 2.5f);
    EXPECT_FALSE(login.NeedUpdateApk);
    EXPECT_EQ(rig.dm->DatabaseTown, std::string(logintest::kTownBase));
    // kCardBase holds three cards with the ids 5, 12 and 47, so three actors must exist. Only id
    // 12 is marked Epic, which is why the epic list below is exactly {12}.
    ASSERT_EQ(SaveData::actorBaseContainer()->actors.size(), 3u);
    ASSERT_TRUE(rig.dm->ListHeroRares);
    EXPECT_EQ(*rig.dm->ListHeroEpics, DataManager::IdList{12});
    EXPECT_TRUE(LoginRig::Shown(login.LoginPanel));
    EXPECT_TRUE(LoginRig::Shown(login.LoginOrvane));
    EXPECT_FALSE(LoginRig::Shown(login.LoginButton));
    EXPECT_FALSE(LoginRig::Shown(login.LoginSecondBtn));
    // The object switched off after the check is the parent of checkver, so the flag is read there
    // and not on the component's own entity.
    EXPECT_FALSE(login.checkver->GetTransform().Parent()->GetEntity().ActiveSelf());
    EXPECT_EQ(login.UserLogin->Text(), "");
    EXPECT_EQ(login.PassLogin->Text(), "");
    EXPECT_TRUE(rig.gui->Boxes.empty());
    // The data host was asked for the version, then the town and the card databases.
    std::vector<std::string> paths;
    for (auto& r : rig.data.Requests()) paths.push_back(r.Path);
    // Comparing the whole vector also fails on a repeated or an extra request, which a search for
    // the three paths would miss.
    EXPECT_EQ(paths, (std::vector<std::string>{"/KVN/versionApk.txt", "/KVN/Database.xml", "/KVN/cardbase.xml"}));
}

// Each row publishes one text against the client version "Build7", on a new rig so that nothing
// carries over. Only white space around the text is forgiven: "  Build7\r\n" passes, while
// "build7" fails on its case. The check is for equality, not order, so a published "Build8" and an
// empty text lead to the update box alike.
TEST(LoginManager, VersionCheckComparesTheTrimmedTextExactly) {
    struct Case {
        const char* name;
        int status;
        std::string published;
        // True when the controls must come up without a box, false when the update box must open
        // and the databases must stay untouched.
        bool passes;
    };
    const Case cases[] = {
        {"trimmed equal", 200, "  Build7\r\n", true},
        {"letter case differs", 200, "build7", false},
        {"newer", 200, "Build8", false},
        {"empty", 200, "", false},
        {"not found page", 404, "Build7", true},  // a reply with an error status is compared as text
        {"server error page", 500, "oops", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoginRig rig;
        // Replaces the matching version that the rig serves by default. It has to happen before
        // Open(), which starts the scene and with it the download.
        rig.data.Serve("GET", "/KVN/versionApk.txt", {c.status, c.published});
        rig.Open();
        {
            engine::World::Scope scope(rig.world());
            // The LoginManager exists only once the scene has loaded, so its version is set after
            // Open(). The test relies on the comparison not having run by then; otherwise the
            // rig's default version would be the one compared.
            rig.Login().VersionClientApk = "Build7";
        }
        if (c.passes) {
            EXPECT_TRUE(rig.UntilControls());
            EXPECT_TRUE(rig.gui->Boxes.empty());
            continue;
        }
        ASSERT_TRUE(rig.net.Until([&] { return !rig.gui->Boxes.empty(); }));
        const auto& box = rig.gui->Boxes.front();
        EXPECT_EQ(box.Title, "New Version");
        EXPECT_EQ(box.Func, "GotoPlayStore");
        // The box has an Ok and no Close, so the player is not offered a way to dismiss it and
        // carry on with the old version.
        EXPECT_TRUE(box.Ok);
        EXPECT_FALSE(box.Close);
        EXPECT_EQ(box.Text, rig.dm->TranslateText("Updateversion"));
        engine::World::Scope scope(rig.world());
        EXPECT_TRUE(rig.Login().NeedUpdateApk);
        // That something does not happen can be checked only after giving it time. One second is
        // 60 frames, in which neither the panel nor a second request may appear.
        rig.Wait(1.0f);
        EXPECT_FALSE(LoginRig::Shown(rig.Login().LoginPanel));
        EXPECT_EQ(rig.data.Requests().size(), 1u);  // no database download
        // Sends the box's Func to its Target by hand, in place of a press on Ok. The address
        // opened below ends in the StorePackageId that the rig sets.
        box.Target->SendMessage("GotoPlayStore");
        EXPECT_EQ(engine::sdk::DeviceServices::Of(rig.world()).UrlOpener().Opened(),
                  (std::vector<std::string>{"market://details?id=com.example.cards"}));
    }
}

// A failed connection leaves no text to compare, unlike a 404 page, whose body still counts. It
// must end in the same update box and not let the player through. The data host setting is
// replaced before Open(), so the first request already goes to the closed port.
TEST(LoginManager, AnUnreachableDataHostAsksForTheUpdate) {
    LoginRig rig;
    test_support::ClosedPort closed;
    rig.world().GetSettings().Set(std::string(setting::DataHostBaseUrl), "http://" + closed.Address());
    rig.Open();
    ASSERT_TRUE(rig.net.Until([&] { return !rig.gui->Boxes.empty(); }));
    EXPECT_EQ(rig.gui->Boxes.front().Title, "New Version");
}

// The two downloads differ in what a failure means. Without the town database the login goes on
// with the text already held. Without a usable card database, whether through an error status,
// broken XML, an empty set or a DTD entity, the controls stay hidden and the old container
// remains.
TEST(LoginManager, FailedDatabaseDownloadsKeepWhatWasHeld) {
    struct Case {
        const char* name;
        testsupport::HttpReply town;
        testsupport::HttpReply cards;
        // Whether the login controls still come up; this holds just for the row whose town
        // database fails.
        bool controls;
    };
    const Case cases[] = {
        {"town database missing", {404, "not here"}, {200, logintest::kCardBase}, true},
        {"card database missing", {200, logintest::kTownBase}, {500, "broken"}, false},
        {"card database malformed", {200, logintest::kTownBase}, {200, "<ActorCollection><DataSet>"}, false},
        {"card database without cards", {200, logintest::kTownBase}, {200, "<ActorCollection><DataSet/></ActorCollection>"}, false},
        {"card database with a DTD entity", {200, logintest::kTownBase},
         {200, "<!DOCTYPE a [<!ENTITY x \"boom\">]><ActorCollection><DataSet><CardInfo><id>&x;</id></CardInfo></DataSet></ActorCollection>"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoginRig rig;
        rig.data.Serve("GET", "/KVN/Database.xml", c.town);
        rig.data.Serve("GET", "/KVN/cardbase.xml", c.cards);
        rig.Open();
        // The assertion below compares pointers, so this container must still be the very same
        // object. A new empty container would fail even though its contents are equal.
        auto previous = std::make_shared<ActorBaseContainer>();
        {
            engine::World::Scope scope(rig.world());
            // Both held values are planted after Open(), which provides dm, and before the
            // downloads finish, so that a successful download would overwrite them.
            rig.dm->DatabaseTown = "held town";
            SaveData::actorBaseContainer() = previous;
        }
        if (c.controls) {
            ASSERT_TRUE(rig.UntilControls());
        } else {
            // The controls do not come up in these rows, so the log line naming the card database
            // is the sign that the load has failed. The half second after it would expose a panel
            // that opens late or a container replaced late.
            ASSERT_TRUE(rig.net.Until([&] { return rig.net.LogCount("card database") >= 1; }));
            rig.Wait(0.5f);
            engine::World::Scope scope(rig.world());
            EXPECT_FALSE(LoginRig::Shown(rig.Login().LoginPanel));
            EXPECT_EQ(SaveData::actorBaseContainer(), previous);
        }
        engine::World::Scope scope(rig.world());
        // The town text is stored on its own result, whatever happens to the cards. With a 404
        // "held town" stays, while in the rows with a failing card database the served kTownBase
        // has already replaced it.
        EXPECT_EQ(rig.dm->DatabaseTown, c.town.Status == 200 ? std::string(logintest::kTownBase) : "held town");
    }
}

// Follows one typed login through all its steps: the account is saved, the sign-in is sent, the
// reply sets the user and the menu loads. The user name ends in a space and the password contains
// one, so trimming either of them anywhere on the way would fail the test.
TEST(LoginManager, TypedLoginSavesTheAccountAndLeavesForTheMenu) {
    LoginRig rig;
    rig.Open();
    ASSERT_TRUE(rig.UntilControls());
    ServeSignIn(rig);
    {
        engine::World::Scope scope(rig.world());
        rig.Type(rig.Login().UserLogin, "lan ");
        rig.Type(rig.Login().PassLogin, "s3cret pw");
        rig.Press("CanvasTemplate/LoginPanel/BtnLogin");
        // Loading shows straight after the press, before a frame has run, so it does not wait for
        // the server.
        EXPECT_TRUE(LoginRig::Shown(rig.Login().Loading));
    }
    // Saved before the server answers, as typed.
    EXPECT_EQ(rig.Prefs().GetString("User"), "lan ");
    EXPECT_EQ(rig.Credentials().Get("Pass"), "s3cret pw");
    ASSERT_TRUE(rig.UntilSent(Op::SignIn));
    auto signIn = rig.Sent(Op::SignIn).front();
    // Keys 11 and 12 of the sign-in carry the user name and the password.
    EXPECT_EQ(LoginRig::Text(signIn, 11), "lan ");
    EXPECT_EQ(LoginRig::Text(signIn, 12), "s3cret pw");
    ASSERT_TRUE(rig.UntilScene("load_menu"));
    EXPECT_EQ(rig.dm->User->Id(), replytest::kOwnId);
    rig.ExpectNoSecretsLogged({"s3cret pw"});
    // The saved password is not in the plain preferences.
    ASSERT_TRUE(rig.Prefs().Save());
    // Reads the preferences file as raw text, so the password would be found under any key. Save()
    // has to come first, because the search is about what reaches the disk.
    std::ifstream prefs(rig.Prefs().FilePath());
    std::string content((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    // Searches for the first part of the password only, so that a value cut off at the space is
    // caught too.
    EXPECT_EQ(content.find("s3cret"), std::string::npos);
}

// Measures game time from the frame in which the user id arrives to the frame in which the menu is
// active. The tolerance of 0.1 seconds is six frames of 1/60 second. The inputs stay empty, since
// the scripted server accepts any sign-in and only the delay matters here.
TEST(LoginManager, LeavingWaitsOneAndAHalfSecondsAfterTheSignIn) {
    LoginRig rig;
    rig.Open();
    ASSERT_TRUE(rig.UntilControls());
    ServeSignIn(rig);
    {
        engine::World::Scope scope(rig.world());
        rig.Press("CanvasTemplate/LoginPanel/BtnLogin");
    }
    ASSERT_TRUE(rig.net.Until([&] { return rig.dm->User->Id() == replytest::kOwnId; }));
    float signedIn = rig.world().GetTime().Seconds();
    ASSERT_TRUE(rig.UntilScene("load_menu"));
    EXPECT_NEAR(rig.world().GetTime().Seconds() - signedIn, 1.5f, 0.1f);
}

// A saved account changes which control comes up: the quick-login button shows and the panel stays
// hidden, though its inputs are filled all the same. The button must then send the saved name and
// password without any typing.
TEST(LoginManager, SavedAccountFillsTheInputsAndTheQuickLoginSignsIn) {
    LoginRig rig;
    // The account is stored before Open(), because the scene reads it while starting. The nullopt
    // leaves the language preference unset.
    rig.Save({"acc", "pw1", std::nullopt});
    rig.Open();
    ASSERT_TRUE(rig.UntilControls());
    ServeSignIn(rig);
    {
        engine::World::Scope scope(rig.world());
        auto& login = rig.Login();
        EXPECT_EQ(login.UserLogin->Text(), "acc");
        EXPECT_EQ(login.PassLogin->Text(), "pw1");
        EXPECT_TRUE(LoginRig::Shown(login.LoginSecondBtn));
        EXPECT_FALSE(LoginRig::Shown(login.LoginPanel));
        rig.Press("CanvasTemplate/LoginSecondBtn");
        EXPECT_TRUE(LoginRig::Shown(login.Loading));
    }
    ASSERT_TRUE(rig.UntilSent(Op::SignIn));
    EXPECT_EQ(LoginRig::Text(rig.Sent(Op::SignIn).front(), 11), "acc");
    EXPECT_EQ(LoginRig::Text(rig.Sent(Op::SignIn).front(), 12), "pw1");
    ASSERT_TRUE(rig.UntilScene("load_menu"));
}

TEST(LoginManager, QuickLoginWithoutASavedAccountSendsNothing) {
    LoginRig rig;
    rig.Open();
    ASSERT_TRUE(rig.UntilControls());
    engine::World::Scope scope(rig.world());
    // The quick-login button is hidden when no account is saved, so its handler is called directly
    // instead of through a press.
    rig.Login().LoginSecondClick();
    rig.Wait(1.0f);
    EXPECT_TRUE(rig.Sent(Op::SignIn).empty());
    EXPECT_TRUE(LoginRig::Shown(rig.Login().Loading));
}

TEST(LoginManager, DuplicateLoginSignsInAgainWithTheSavedAccount) {
    LoginRig rig;
    rig.Save({"older", "pw-old", std::nullopt});
    rig.Open();
    ASSERT_TRUE(rig.UntilControls());
    // The first sign-in is answered with return code 3 and the second with the normal reply. The
    // test relies on the replies to one operation being used in the order in which they were
    // scripted.
    rig.net.server.OnOperation(5, ScriptedGameServer::Reply({}, 3));
    ServeSignIn(rig);
    {
        engine::World::Scope scope(rig.world());
        rig.Login().LoginSecondClick();
    }
    // Waiting for the second sign-in proves the retry, which comes without another click. The loop
    // after it checks that the first attempt and the retry carry the same saved name.
    ASSERT_TRUE(rig.UntilSent(Op::SignIn, 2));
    for (auto& p : rig.Sent(Op::SignIn)) EXPECT_EQ(LoginRig::Text(p, 11), "older");
    ASSERT_TRUE(rig.UntilScene("load_menu"));
}

// Blank fields count as empty, but the two passwords are compared untrimmed, so "pw " and "pw"
// differ. The order shows in rows two and three: " " against "p" and "p" against "" would also
// fail the comparison, yet only the earlier message appears.
TEST(LoginManager, RegistrationFormChecksInOrder) {
    struct Case {
        const char* user;
        const char* pass;
        const char* repass;
        const char* nick;
        const char* toast;
    };
    const Case cases[] = {
        {"  ", "p", "p", "n", "please enter Username !"},
        {"u", " ", "p", "n", "please enter Password !"},
        {"u", "p", "", "n", "please enter Repassword !"},
        {"u", "pw ", "pw", "n", "Password and Repassword must be the same!"},
        {"u", "pw", "pw", "   ", "please enter Nickname !"},
    };
    LoginRig rig;
    rig.Open();
    ASSERT_TRUE(rig.UntilControls());
    engine::World::Scope scope(rig.world());
    auto& login = rig.Login();
    rig.Press("CanvasTemplate/LoginPanel/BtnRegister");
    EXPECT_TRUE(LoginRig::Shown(login.RegisterPanel));
    EXPECT_FALSE(LoginRig::Shown(login.LoginPanel));
    EXPECT_FALSE(LoginRig::Shown(login.LoginOrvane));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        // The rows share one rig, so the toasts of the row before have to go. The comparison with
        // a single toast then also proves that checking stops at the first failure.
        rig.gui->Toasts.clear();
        rig.Type(login.User, c.user);
        rig.Type(login.Pass, c.pass);
        rig.Type(login.RePass, c.repass);
        rig.Type(login.Nick, c.nick);
        rig.Press("CanvasTemplate/RegisterPanel/BtnSend");
        EXPECT_EQ(rig.gui->Toasts, std::vector<std::string>{c.toast});
    }
    // Gives a request that was sent by mistake 18 frames to reach the server before the test
    // asserts that there is none.
    rig.Wait(0.3f);
    EXPECT_TRUE(rig.Sent(Op::Register).empty());
    rig.Press("CanvasTemplate/RegisterPanel/BtnBack");
    EXPECT_TRUE(LoginRig::Shown(login.LoginPanel));
    EXPECT_FALSE(LoginRig::Shown(login.RegisterPanel));
}

// A successful registration goes straight on to a sign-in with the same name and password and then
// to the menu, with no further input. Spaces at the ends survive in the request, in the sign-in
// and in the saved account.
TEST(LoginManager, RegistrationSignsTheNewAccountIn) {
    LoginRig rig;
    rig.Open();
    ASSERT_TRUE(rig.UntilControls());
    // Reply() without arguments is a success without parameters, which is enough to make the
    // client sign in.
    rig.net.server.OnOperation(2, ScriptedGameServer::Reply());
    ServeSignIn(rig);
    {
        engine::World::Scope scope(rig.world());
        auto& login = rig.Login();
        login.RegisterOpen_click();
        rig.Type(login.User, "kai ");
        rig.Type(login.Pass, "pw ");
        rig.Type(login.RePass, "pw ");
        rig.Type(login.Nick, "Kai");
        // The mail address is not checked for its form; this text goes out under key 14 exactly as
        // typed.
        rig.Type(login.Mail, "not a mail");
        // Set by hand so that key 67 has a known value that does not depend on the country
        // detection.
        rig.dm->countryDetect->countryName = "Viet Nam";
        login.RegisterSend_click();
    }
    ASSERT_TRUE(rig.UntilSent(Op::Register));
    auto reg = rig.Sent(Op::Register).front();
    EXPECT_EQ(LoginRig::Text(reg, 11), "kai ");
    EXPECT_EQ(LoginRig::Text(reg, 12), "pw ");
    EXPECT_EQ(LoginRig::Text(reg, 14), "not a mail");
    EXPECT_EQ(LoginRig::Text(reg, 15), "Kai");
    EXPECT_EQ(LoginRig::Text(reg, 67), "Viet Nam");
    // Key 68 is "0" for a plain registration. The partner registration further down sends its
    // partner id there.
    EXPECT_EQ(LoginRig::Text(reg, 68), "0");
    ASSERT_TRUE(rig.UntilSent(Op::SignIn));
    EXPECT_EQ(LoginRig::Text(rig.Sent(Op::SignIn).front(), 11), "kai ");
    ASSERT_TRUE(rig.UntilScene("load_menu"));
    EXPECT_EQ(rig.gui->Toasts.front(), rig.dm->TranslateText("RegisterOk"));
    EXPECT_EQ(rig.Prefs().GetString("User"), "kai ");
    EXPECT_EQ(rig.Credentials().Get("Pass"), "pw ");
}

// Return codes 2 and 29 each have their own message, and neither may lead to a sign-in. The
// expected text is looked up by its dictionary id, so the test does not depend on the wording.
TEST(LoginManager, RegistrationRefusalsShowTheirMessages) {
    for (auto [code, id] : {std::pair{2, "UserExist"}, std::pair{29, "NickExist"}}) {
        SCOPED_TRACE(id);
        LoginRig rig;
        rig.Open();
        ASSERT_TRUE(rig.UntilControls());
        rig.net.server.OnOperation(2, ScriptedGameServer::Reply({}, static_cast<std::int16_t>(code)));
        {
            engine::World::Scope scope(rig.world());
            auto& login = rig.Login();
            // The same "x" in all four fields passes the blank checks and the password comparison.
            // The mail field can stay empty because the form does not require it.
            for (auto* field : {&login.User, &login.Pass, &login.RePass, &login.Nick}) rig.Type(*field, "x");
            login.RegisterSend_click();
        }
        ASSERT_TRUE(rig.net.Until([&] { return !rig.gui->Toasts.empty(); }));
        EXPECT_EQ(rig.gui->Toasts.front(), rig.dm->TranslateText(id));
        EXPECT_TRUE(rig.Sent(Op::SignIn).empty());
    }
}

TEST(LoginManager, PartnerPlatformLoginThroughTheHost) {
    LoginRig rig;
    // Has to be set before Open(), which brings up the DataManager whose UseSDKJRB is checked
    // next.
    rig.world().GetSettings().Set(std::string(setting::UseSDKJRB), "true");
    rig.Open();
    EXPECT_TRUE(rig.dm->UseSDKJRB);
    ASSERT_TRUE(rig.net.Until([&] { return LoginRig::Shown(rig.Login().LoginButton); }, std::chrono::seconds(10)));
    rig.host->SetAnswer("openLoginScreen", {"LoginManager", "JRBCallLogin", "partner-token-77"});
    // The partner user has a game account: result 1 with the partner id.
    rig.net.server.OnOperation(3, ScriptedGameServer::Reply(replytest::Params({{1, replytest::I(1)}, {2, replytest::I(42)}})));
    ServeSignIn(rig);
    {
        engine::World::Scope scope(rig.world());
        rig.Press("CanvasTemplate/LoginButton");
    }
    EXPECT_EQ(rig.host->HostCalls(), std::vector<std::string>{"openLoginScreen"});
    // The token check travels as Op::ChangePass, with 1 under key 1 and the token under key 67.
    // Its reply decides whether a sign-in or the nickname panel follows.
    ASSERT_TRUE(rig.UntilSent(Op::ChangePass));
    auto check = rig.Sent(Op::ChangePass).front();
    EXPECT_EQ(*check.Get<std::int32_t>(1), 1);
    EXPECT_EQ(LoginRig::Text(check, 67), "partner-token-77");
    ASSERT_TRUE(rig.UntilScene("load_menu"));
    // The id comes from parameter 2 of the token check's reply, not from the sign-in.
    EXPECT_EQ(rig.dm->IDJRB, 42);
    rig.ExpectNoSecretsLogged({"partner-token-77", nettest::kIdPassword});
}

// Result 1 of the token check means that a game account exists, and result 2 that there is none
// yet. With 2 the nickname panel opens, and confirming it registers an account and signs it in.
TEST(LoginManager, FirstPartnerLoginRegistersAnAccountByNickname) {
    LoginRig rig;
    rig.world().GetSettings().Set(std::string(setting::UseSDKJRB), "true");
    rig.Open();
    EXPECT_TRUE(rig.dm->UseSDKJRB);
    ASSERT_TRUE(rig.UntilControls());
    rig.net.server.OnOperation(3, ScriptedGameServer::Reply(replytest::Params({{1, replytest::I(2)}, {2, replytest::I(42)}})));
    rig.net.server.OnOperation(2, ScriptedGameServer::Reply());
    ServeSignIn(rig);
    {
        engine::World::Scope scope(rig.world());
        // Calls the host's callback directly; the way through the button and the host is covered
        // by the test before.
        rig.Login().JRBCallLogin("tok");
    }
    ASSERT_TRUE(rig.net.Until([&] { return LoginRig::Shown(rig.Login().SetNickJRB); }));
    {
        engine::World::Scope scope(rig.world());
        rig.Type(rig.Login().NickJRB, "Kai");
        rig.Press("CanvasTemplate/SetNickJRB/BtnConfirm");
    }
    ASSERT_TRUE(rig.UntilSent(Op::Register));
    auto reg = rig.Sent(Op::Register).front();
    // The name is "UserJRB" followed by the partner id 42. The password comes from the
    // PartnerAccountPassword setting, since the player is asked only for a nickname.
    EXPECT_EQ(LoginRig::Text(reg, 11), "UserJRB42");
    EXPECT_EQ(LoginRig::Text(reg, 12), logintest::kPartnerPassword);
    EXPECT_EQ(LoginRig::Text(reg, 14), "No@");
    EXPECT_EQ(LoginRig::Text(reg, 15), "Kai");
    EXPECT_EQ(LoginRig::Text(reg, 68), "42");
    // The new account signs in by its partner id.
    ASSERT_TRUE(rig.UntilSent(Op::SignIn));
    auto signIn = rig.Sent(Op::SignIn).front();
    // Key 9 is 2 for a partner sign-in, where a Facebook sign-in sends 4. Key 11 then holds the
    // bare id "42" and not the registered name "UserJRB42".
    EXPECT_EQ(*signIn.Get<std::int32_t>(9), 2);
    EXPECT_EQ(LoginRig::Text(signIn, 11), "42");
    ASSERT_TRUE(rig.UntilScene("load_menu"));
}

// The refusal happens in the client: one log line names the setting, and no Register request
// reaches the server.
TEST(LoginManager, UnsetPartnerPasswordRefusesTheRegistration) {
    LoginRig rig;
    rig.world().GetSettings().Set(std::string(setting::PartnerAccountPassword), "");
    rig.Open();
    engine::World::Scope scope(rig.world());
    rig.Login().RegisterJRBSend_click();
    rig.Wait(0.3f);
    EXPECT_TRUE(rig.Sent(Op::Register).empty());
    EXPECT_EQ(rig.net.LogCount("PartnerAccountPassword is not set"), 1);
}

TEST(LoginManager, SavedLanguageStartsTheSceneInVietnamese) {
    LoginRig rig;
    // Only the language matters in this test. Index 1 is the "VietNam" entry of the two options
    // checked below.
    rig.Save({"", "", 1});
    rig.Open();
    engine::World::Scope scope(rig.world());
    auto& login = rig.Login();
    EXPECT_EQ(rig.dm->DictionaryTexts->CurLanguage, DictionaryText::Vietnam);
    EXPECT_EQ(login.ComboLanguage->Value(), 1);
    EXPECT_FALSE(login.ComboLanguage->GetEntity().ActiveSelf());
    ASSERT_EQ(login.ComboLanguage->Options().size(), 2u);
    EXPECT_EQ(login.ComboLanguage->Options()[1].Text, "VietNam");
    // The labels get their text one second after the scene starts, so 66 frames pass before they
    // are read.
    rig.Wait(1.1f);
    auto* labels = TranslateLoginScene::Instance();
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->LblUserNameSignin->Text(), rig.dm->DictionaryTexts->Text("IDUsername"));
    EXPECT_EQ(labels->LblUserNameSignin->Text(), labels->LblUserNameReg->Text());
    EXPECT_EQ(labels->LblCreateAccBtn->Text(), labels->LblRegisterBtn->Text());
    // This label stays "Back" with Vietnamese chosen, unlike the ones compared with the dictionary
    // above.
    EXPECT_EQ(labels->LblBackReg->Text(), "Back");
}

TEST(LoginManager, ChangingTheLanguageSavesItAndRelabelsASecondLater) {
    LoginRig rig;
    rig.Open();
    rig.Wait(1.1f);
    engine::World::Scope scope(rig.world());
    auto* labels = TranslateLoginScene::Instance();
    ASSERT_NE(labels, nullptr);
    // Read after the first 1.1 seconds, when the initial labelling is done, so it can serve as the
    // text to compare with later.
    const std::string english = labels->LblLanguage->Text();
    // The country detection sets the choice through the locale hook, as a player's pick would.
    auto* login = LocaleHooks::Of(rig.world()).LoginScene.Get();
    ASSERT_NE(login, nullptr);
    LanguageCombo* combo = &login->LanguageChoice();
    ASSERT_NE(combo, nullptr);
    combo->SetShown(true);
    combo->SetValue(1);
    // The preference and the current language change at once; only the labels wait.
    EXPECT_EQ(rig.Prefs().GetInt("Language", -1), 1);
    EXPECT_EQ(rig.dm->DictionaryTexts->CurLanguage, DictionaryText::Vietnam);
    rig.Wait(0.5f);
    // Half a second after the change the old text must still stand. The next 0.6 seconds cross the
    // one-second mark, and the new text must be there.
    EXPECT_EQ(labels->LblLanguage->Text(), english);
    rig.Wait(0.6f);
    EXPECT_EQ(labels->LblLanguage->Text(), rig.dm->DictionaryTexts->Text("IDLanguage"));
    EXPECT_NE(labels->LblLanguage->Text(), english);
    EXPECT_EQ(labels->LblBackReg->Text(), "Back");
    // Goes back through the dropdown itself and not through the hook, so both ways of changing the
    // language are seen to save it and to relabel.
    rig.Login().ComboLanguage->Pick(0);
    EXPECT_EQ(rig.Prefs().GetInt("Language", -1), 0);
    rig.Wait(1.1f);
    EXPECT_EQ(labels->LblLanguage->Text(), english);
}
