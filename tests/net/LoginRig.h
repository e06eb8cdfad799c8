/*
 * Builds one world wired to local servers, and offers helpers to act in the scene and to read back
 * what was sent. The constructor writes the settings and default replies and then installs the
 * client, after which a test may still change them or save an account. Open() loads the scene and
 * connects the game client, and dm is null until then. From there on game time passes as frames
 * are pumped: the Until helpers run until a condition holds or their time is up, while Wait() runs
 * a fixed number of frames.
 */
#pragma once

// The login scene end to end: the scripted game server, a local HTTP data host and HTTPS account
// web service on 127.0.0.1, the client's real "load_inicial" and "Login" scenes with the real
// game-server client, a recording GUI, the SDK stand-ins, and empty "load_menu" and "menu" scenes.

#include "NetRig.h"
#include "ReplyRig.h"
#include "client/InstallClient.h"
#include "locale/TranslateLoginScene.h"
#include "model/state/DataManager.h"
#include "model/stores/SaveData.h"
#include "net/LoginManager.h"
#include "net/LoginSDK.h"
#include "net/NetSettings.h"
#include "net/SocialLogin.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/sdk/LocalFacebook.h"
#include "platform/sdk/LocalGoogleSignIn.h"
#include "platform/sdk/LocalHostActivity.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/web/UrlOpener.h"
#include "support/LocalHttpServer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace logintest {

using testsupport::HttpReply;
using testsupport::LocalHttpServer;

inline constexpr const char* kVersion = "1.0.0";
inline constexpr const char* kApiKey = "k3y!Secret9";
inline constexpr const char* kSocialPassword = "48151";
inline constexpr const char* kPartnerPassword = "pq";
// Has one card each of three rarities, so the expected rarity lists are known exactly. The ids
// have gaps, so an index taken for an id would show. Only card 5 has a timeRequest, which means
// the loader has to accept cards without one.
inline constexpr const char* kCardBase =
    "<?xml version=\"1.0\"?><ActorCollection><DataSet>"
    "<CardInfo><id>5</id><timeRequest>4</timeRequest><RarityDesc>Rare</RarityDesc></CardInfo>"
    "<CardInfo><id>12</id><RarityDesc>Epic</RarityDesc></CardInfo>"
    "<CardInfo><id>47</id><RarityDesc>Legendary</RarityDesc></CardInfo>"
    "</DataSet></ActorCollection>";
inline constexpr const char* kTownBase = "<HDDatabase><Building id=\"1\"/></HDDatabase>";

// A braced list is evaluated from left to right, so "tok-" + id is built before id is moved from.
// Swapping the two values would build the token from a moved-from string. For "1001" the token is
// "tok-1001".
inline engine::sdk::FacebookAccessToken Token(std::string id) { return {"tok-" + id, std::move(id), {}}; }

class LoginRig {
public:
    // Saved state put in place before the scene starts.
    struct Saved {
        std::string User, Pass;
        std::optional<int> Language;
    };

    // The data host speaks plain HTTP and the account service HTTPS, which is why the client is
    // also given the file of the certificate authority to accept.
    LoginRig() : data(LocalHttpServer::Scheme::Http), api(LocalHttpServer::Scheme::Https) {
        std::random_device seed;
        // Two random numbers in the name keep test processes that run at the same time from
        // sharing preferences and credentials.
        folder_ = std::filesystem::temp_directory_path() / fmt::format("game-login-{}{}", seed(), seed());
        std::filesystem::create_directories(folder_);
        auto& s = world().GetSettings();
        auto set = [&](std::string_view key, std::string value) { s.Set(std::string(key), std::move(value)); };
        set(engine::setting::DataFolder, folder_.string());
        set(setting::DataHostBaseUrl, data.BaseUrl());
        set(setting::AccountApiBaseUrl, api.BaseUrl());
        set(engine::setting::HttpsCaFile, LocalHttpServer::CertificateAuthorityFile());
        set(setting::AccountApiSecurityKey, kApiKey);
        set(setting::GameDataUserName, "kvn-data");
        set(setting::SocialAccountPassword, kSocialPassword);
        set(setting::PartnerAccountPassword, kPartnerPassword);
        set(setting::StorePackageId, "com.example.cards");
        set(setting::GoogleWebClientId, "web-client-1");
        set(engine::setting::NetworkReachability, "ReachableViaLocalAreaNetwork");

        // The line break after the version is intended: the client has to trim it, so each test
        // with the default reply covers that too.
        data.Serve("GET", "/KVN/versionApk.txt", {200, std::string(kVersion) + "\r\n"});
        data.Serve("GET", "/KVN/Database.xml", {200, kTownBase});
        data.Serve("GET", "/KVN/cardbase.xml", {200, kCardBase});
        api.Serve("POST", "/api/UpdateMobileGameData", {200, "{\"status\":\"ok\"}", "application/json"});

        auto& w = world();
        // Runs after the settings are written, so whatever the client reads while it installs is
        // already in place.
        InstallClient(w);
        // The scenes after the login only need to exist: tests look at the name of the active
        // scene, so their builders do nothing.
        for (const char* name : {"load_menu", "menu"}) w.GetScenes().RegisterScene(name, [](engine::World&) {});
        auto& guiObject = w.CreateEntity("GuiManager");
        gui = &guiObject.AddComponent<replytest::FakeGui>();
        // Keeps the fake GUI alive across scene changes. Tests read its toasts after "load_menu"
        // has replaced the login scene, through a raw pointer that would otherwise dangle.
        w.DontDestroyOnLoad(guiObject);

        auto& services = engine::sdk::DeviceServices::Of(w);
        facebook = std::make_shared<engine::sdk::LocalFacebook>(s, w.GetLog());
        google = std::make_shared<engine::sdk::LocalGoogleSignIn>(s, w.GetLog());
        host = std::make_shared<engine::sdk::LocalHostActivity>(s, w.GetLog());
        services.SetFacebook(facebook);
        services.SetGoogleSignIn(google);
        services.SetHostActivity(host);
        net.server.OnOperation(4, test_support::ScriptedGameServer::Reply());
    }
    ~LoginRig() {
        std::error_code ec;
        // The overload with an error code does not throw, so a file that cannot be removed does
        // not end the test run from inside a destructor.
        std::filesystem::remove_all(folder_, ec);
    }

    engine::World& world() { return net.world; }
    engine::Preferences& Prefs() { return engine::Preferences::Of(world()); }
    engine::CredentialStore& Credentials() { return engine::sdk::DeviceServices::Of(world()).Credentials(); }

    // Splits the account as the game does: the name goes to the preferences and the password to
    // the credential store. Without a name the password is not written either. Call it before
    // Open(), because the scene reads these values while starting.
    void Save(const Saved& saved) {
        if (!saved.User.empty()) {
            Prefs().SetString("User", saved.User);
            Credentials().Set("Pass", saved.Pass);
        }
        if (saved.Language) Prefs().SetInt("Language", *saved.Language);
    }

    // Loads "Login" and connects its client state's game-server client to the scripted server.
    void Open() {
        world().GetScenes().LoadScene("Login");
        // Frames have to pass before the scene's objects exist and dm and its NetControl can be
        // looked up.
        net.Frame();
        net.Frame();
        engine::World::Scope scope(world());
        dm = DataManager::Instance(world());
        ASSERT_NE(dm, nullptr);
        ASSERT_NE(dm->NetControl, nullptr);
        dm->NetControl->Connect(net.server.Address(), nettest::kApplication);
        // Waits for a first request at the server, so that the connection is known to work before
        // a test goes on.
        ASSERT_TRUE(net.Until([&] { return net.server.RequestCount() >= 1; })) << "no zone list request";
    }

    LoginManager& Login() {
        // Looked up anew on each call, so the rig keeps no pointer to an object that goes away
        // with its scene.
        auto* login = LoginManager::Instance(world());
        EXPECT_NE(login, nullptr);
        return *login;
    }
    LoginSDK& Sdk() { return *LoginSDK::Instance(world()); }
    SocialLogin& Social() { return *SocialLogin::Instance(world()); }

    // An object that no longer exists counts as hidden. Only the object's own flag is read, so a
    // hidden parent does not matter here.
    static bool Shown(const engine::Handle<engine::Entity>& object) {
        auto* e = object.Get();
        return e != nullptr && e->ActiveSelf();
    }

    // Runs until the databases are loaded and the login controls are up.
    bool UntilControls() {
        // Which control comes up depends on the state: the panel by default, LoginButton in
        // partner mode, and LoginSecondBtn with a saved account. Any of them means that loading is
        // over.
        return net.Until([&] { return Shown(Login().LoginPanel) || Shown(Login().LoginButton) || Shown(Login().LoginSecondBtn); },
                         std::chrono::seconds(10));
    }
    bool UntilScene(std::string_view name) {
        return net.Until([&] { return world().GetScenes().ActiveSceneName() == name; }, std::chrono::seconds(10));
    }
    // Game-clock seconds pass (frames of 1/60 s, pumping the network).
    void Wait(float seconds) {
        // Adding 0.5 rounds to the nearest frame. 1.1 seconds give 66 frames even if the float
        // product falls just short of 66, where plain truncation would give 65.
        int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) net.Frame();
    }

    // Requests of one operation, in order.
    std::vector<engine::realtime::ParameterDictionary> Sent(Zentrik::Common::OperationCode op) const {
        std::vector<engine::realtime::ParameterDictionary> out;
        for (auto& r : net.server.Requests()) {
            if (r.Request.OperationCode == static_cast<std::uint8_t>(op)) out.push_back(r.Request.Parameters);
        }
        return out;
    }
    bool UntilSent(Zentrik::Common::OperationCode op, std::size_t count = 1) {
        // True as soon as at least count requests are there. A test that needs an exact number has
        // to check the size itself.
        return net.Until([&] { return Sent(op).size() >= count; });
    }
    static std::string Text(const engine::realtime::ParameterDictionary& p, std::uint8_t key) {
        const auto* text = p.Get<std::string>(key);
        return text != nullptr ? *text : "<none>";
    }

    void Type(engine::Handle<engine::ui::InputField>& field, const std::string& text) { field->SetText(text); }
    // Goes through the button found at the path and not through the handler, so it also tests that
    // the scene has wired the two together. It opens its own scope and can therefore be called
    // from outside one.
    void Press(const char* path) {
        engine::World::Scope scope(world());
        auto* object = world().Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_NE(object->GetComponent<engine::ui::Button>(), nullptr) << path;
        object->GetComponent<engine::ui::Button>()->Press();
    }

    // The log never holds a secret.
    void ExpectNoSecretsLogged(std::initializer_list<std::string> secrets) const {
        for (auto& line : net.log) {
            for (auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }

    // Declared first, so it is built before the two HTTP servers and destroyed after them.
    nettest::NetRig net;
    LocalHttpServer data;
    LocalHttpServer api;
    // Owned by its entity in the world; the rig only borrows it, as it does dm.
    replytest::FakeGui* gui = nullptr;
    DataManager* dm = nullptr;
    std::shared_ptr<engine::sdk::LocalFacebook> facebook;
    std::shared_ptr<engine::sdk::LocalGoogleSignIn> google;
    std::shared_ptr<engine::sdk::LocalHostActivity> host;

private:
    std::filesystem::path folder_;
};

}  // namespace logintest
