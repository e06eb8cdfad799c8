#include "net/SocialLogin.h"

#include "model/state/DataManager.h"
#include "model/state/Toasts.h"
#include "net/LoginManager.h"
#include "net/LoginSDK.h"
#include "net/LoginUi.h"
#include "net/NetSettings.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/sdk/Facebook.h"
#include "platform/ui/InputField.h"

namespace {

bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

}  // namespace

SocialLogin::SocialLogin() : readPermission{"public_profile", "email"}, publishPermission{"publish_actions"} {}

SocialLogin* SocialLogin::Instance(engine::World& world) { return engine::WorldInstance<SocialLogin>::Of(world); }
SocialLogin* SocialLogin::Instance() { return engine::WorldInstance<SocialLogin>::TryCurrent(); }

const engine::CallTable* SocialLogin::Callables() const {
    static const auto table = engine::CallTable::Of<SocialLogin>()
                                  .Add("InitFB", &SocialLogin::InitFB)
                                  .Add("OnSignInGoogle", &SocialLogin::OnSignInGoogle)
                                  .Add("OnSignOutGoogle", &SocialLogin::OnSignOutGoogle)
                                  .Add("OnDisconnect", &SocialLogin::OnDisconnect)
                                  .Add("RegisterSocialClick", &SocialLogin::RegisterSocialClick)
                                  .Add("SendLoginRegister", &SocialLogin::SendLoginRegister);
    return &table;
}

void SocialLogin::Awake() {
    // The screen's face lives on the same object, so it goes away with this component's object.
    auto* screen = GetComponent<Screen>();
    if (screen == nullptr) screen = &GetEntity().AddComponent<Screen>();
    screen->Owner = this;
    ReplyScreens::Of(GetWorld()).Social = *screen;
}

void SocialLogin::ShowNickNamePanel() {
    if (auto* panel = NickNamePabel.Get()) panel->SetActive(true);
}

void SocialLogin::Start() {
    engine::WorldInstance<SocialLogin>::Set(*this);
    configuration = {};
    configuration.WebClientId = GetWorld().GetSettings().Get(setting::GoogleWebClientId);
    configuration.RequestIdToken = true;
}

void SocialLogin::OnDestroy() {
    engine::WorldInstance<SocialLogin>::Clear(*this);
}

std::optional<std::string> SocialLogin::SocialPassword() const {
    auto password = GetWorld().GetSettings().Get(setting::SocialAccountPassword);
    if (password.empty()) {
        GetWorld().GetLog().Error("SocialLogin: the setting {} is not set; the social account cannot sign in",
                                  setting::SocialAccountPassword);
        return std::nullopt;
    }
    return password;
}

void SocialLogin::ShowLoading(bool shown) {
    if (auto* login = LoginManager::Instance(GetWorld())) {
        if (auto* loading = login->Loading.Get()) loading->SetActive(shown);
    }
}

void SocialLogin::SignInSocial() {
    auto password = SocialPassword();
    auto* data = DataManager::Instance(GetWorld());
    if (!password) {
        ShowLoading(false);
        return;
    }
    if (data == nullptr || !data->NetControl) {
        GetWorld().GetLog().Error("SocialLogin: there is no game-server client; nothing is sent");
        return;
    }
    SocialSignIn = true;
    data->NetControl->SendSignIn(IDUser, *password);
}

// ----- Facebook -----

void SocialLogin::InitFB() {
    engine::Handle<SocialLogin> self(this);
    engine::sdk::DeviceServices::Of(GetWorld()).Facebook().Init(
        [self] {
            if (auto* social = self.Get()) social->InitCallback();
        },
        [](bool) {});
}

void SocialLogin::InitCallback() {
    engine::sdk::DeviceServices::Of(GetWorld()).Facebook().LogOut();
    LoginFB();
}

void SocialLogin::LoginFB() {
    ShowLoading(true);
    auto& facebook = engine::sdk::DeviceServices::Of(GetWorld()).Facebook();
    facebook.ActivateApp();
    engine::Handle<SocialLogin> self(this);
    facebook.LogInWithReadPermissions(readPermission, [self](const engine::sdk::FacebookLoginResult& result) {
        if (auto* social = self.Get()) social->LoginCallback(result);
    });
}

void SocialLogin::LoginCallback(const engine::sdk::FacebookLoginResult& result) {
    if (result.Status == engine::sdk::FacebookLoginStatus::LoggedIn && result.AccessToken) {
        IDUser = "FB" + result.AccessToken->UserId;
    }
    engine::Handle<SocialLogin> self(this);
    engine::sdk::DeviceServices::Of(GetWorld()).Facebook().GraphQuery(
        LoginSDK::ProfilePath, engine::sdk::GraphMethod::Get, {}, [self](const engine::sdk::FacebookGraphResult& profile) {
            if (auto* social = self.Get()) social->FetchProfileCallback(profile);
        });
}

void SocialLogin::FetchProfileCallback(const engine::sdk::FacebookGraphResult& result) {
    auto& log = GetWorld().GetLog();
    if (!result.Error.empty()) {
        log.Warning("SocialLogin: the Facebook profile did not come: {}", result.Error);
        return;
    }
    const auto& values = result.ResultDictionary;
    auto first = values.find("first_name"), last = values.find("last_name");
    if (first == values.end() || last == values.end()) {
        log.Warning("SocialLogin: the Facebook profile lacks a name");
        return;
    }
    log.Info("Facebook profile: {} {}", first->second, last->second);
    if (auto mail = values.find("email"); mail != values.end()) email = mail->second;
    if (!email) email = "no";
    SignInSocial();
}

// ----- Google -----

void SocialLogin::OnSignInGoogle() {
    auto& google = engine::sdk::DeviceServices::Of(GetWorld()).GoogleSignIn();
    auto config = configuration;
    config.UseGameSignIn = false;
    config.RequestIdToken = true;
    google.Configure(config);
    engine::Handle<SocialLogin> self(this);
    google.SignIn([self](const engine::sdk::GoogleSignInResult& task) {
        if (auto* social = self.Get()) social->OnAuthenticationFinished(task);
    });
}

void SocialLogin::OnAuthenticationFinished(const engine::sdk::GoogleSignInResult& task) {
    auto& log = GetWorld().GetLog();
    switch (task.Status) {
    case engine::sdk::GoogleSignInStatus::Faulted:
        if (!task.InnerErrors.empty()) {
            log.Info("Got Error: {} {}", task.InnerErrors.front().Status, task.InnerErrors.front().Message);
        } else {
            log.Info("Got Unexpected Exception?!?{}", task.Error);
        }
        return;
    case engine::sdk::GoogleSignInStatus::Cancelled:
        log.Info("Canceled");
        return;
    case engine::sdk::GoogleSignInStatus::Completed:
        break;
    }
    IDUser = "gmailUser" + task.User.UserId;
    email = task.User.Email;
    SignInSocial();
}

void SocialLogin::OnSignOutGoogle() { engine::sdk::DeviceServices::Of(GetWorld()).GoogleSignIn().SignOut(); }
void SocialLogin::OnDisconnect() { engine::sdk::DeviceServices::Of(GetWorld()).GoogleSignIn().Disconnect(); }

// ----- registration -----

void SocialLogin::RegisterSocialClick() {
    auto& world = GetWorld();
    std::string nick = NickNameTx ? NickNameTx->Text() : std::string();
    if (Blank(nick)) {
        ShowToast(world, "Nickname cannot be empty");
        return;
    }
    auto password = SocialPassword();
    if (!password) return;
    auto* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->NetControl) {
        world.GetLog().Error("RegisterSocialClick: there is no game-server client; nothing is sent");
        return;
    }
    std::string country = data->countryDetect ? data->countryDetect->countryName : std::string();
    data->NetControl->SendReigister(IDUser, *password, email.value_or(""), nick, country, "gmail");
}

void SocialLogin::SendLoginRegister() {
    auto password = SocialPassword();
    auto* data = DataManager::Instance(GetWorld());
    if (!password || data == nullptr || !data->NetControl) return;
    data->NetControl->SendSignIn(IDUser, *password);
}
