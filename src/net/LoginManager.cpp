#include "net/LoginManager.h"

#include "locale/DictionaryText.h"
#include "locale/TranslateLoginScene.h"
#include "model/state/DataManager.h"
#include "model/state/Toasts.h"
#include "model/stores/SaveData.h"
#include "model/ui/GuiManager.h"
#include "net/LoginSDK.h"
#include "net/LoginUi.h"
#include "net/NetSettings.h"
#include "net/SocialLogin.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/sdk/HostActivity.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Build.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/web/UrlOpener.h"
#include "platform/web/WebClient.h"
#include "platform/web/WorldWeb.h"

#include <optional>

namespace {

std::string TextOf(const engine::Handle<engine::ui::InputField>& field) {
    const auto* input = field.Get();
    return input != nullptr ? input->Text() : std::string();
}

// White space at both ends removed (spaces, tabs, line breaks).
std::string Trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(space);
    return std::string(text.substr(first, last - first + 1));
}

bool DownloadFailed(const engine::HttpRequest& request) {
    return request.HasError() || request.Status() < 200 || request.Status() >= 300;
}

std::string DownloadProblem(const engine::HttpRequest& request) {
    if (request.HasError()) return request.Error();
    return "HTTP status " + std::to_string(request.Status());
}

GameServerClient* NetControl(engine::Log& log, std::string_view what) {
    auto* data = DataManager::Instance();
    if (data == nullptr || !data->NetControl) {
        log.Error("{}: there is no game-server client; nothing is sent", what);
        return nullptr;
    }
    return data->NetControl.get();
}

}  // namespace

LoginManager* LoginManager::Instance(engine::World& world) { return engine::WorldInstance<LoginManager>::Of(world); }
LoginManager* LoginManager::Instance() { return engine::WorldInstance<LoginManager>::TryCurrent(); }

const engine::CallTable* LoginManager::Callables() const {
    static const auto table = engine::CallTable::Of<LoginManager>()
                                  .Add("ChangeLanguage", &LoginManager::ChangeLanguage)
                                  .Add("CheckVersionApk", &LoginManager::CheckVersionApk)
                                  .Add("LoadDatabase", &LoginManager::LoadDatabase)
                                  .Add("GotoPlayStore", &LoginManager::GotoPlayStore)
                                  .Add("LoginSecondClick", &LoginManager::LoginSecondClick)
                                  .Add("LoadScene", &LoginManager::LoadScene)
                                  .Add("Login_click", &LoginManager::Login_click)
                                  .Add("AutoLogin", &LoginManager::AutoLogin)
                                  .Add("SendAutoLogin", &LoginManager::SendAutoLogin)
                                  .Add("RegisterOpen_click", &LoginManager::RegisterOpen_click)
                                  .Add("Back_click", &LoginManager::Back_click)
                                  .Add("RegisterSend_click", &LoginManager::RegisterSend_click)
                                  .Add("SendLoginRegister", &LoginManager::SendLoginRegister)
                                  .Add("OpenDialogLogin", &LoginManager::OpenDialogLogin)
                                  .Add("JRBCallLogin", &LoginManager::JRBCallLogin)
                                  .Add("RegisterJRBSend_click", &LoginManager::RegisterJRBSend_click)
                                  .Add("SetNickJRBConfirm_click", &LoginManager::SetNickJRBConfirm_click)
                                  .Add("LoginFaceBook", &LoginManager::LoginFaceBook)
                                  .Add("PlayOpenMenu", &LoginManager::PlayOpenMenuLater);
    return &table;
}

// ----- scene start -----

void LoginManager::Awake() {
    ReplyScreens::Of(GetWorld()).Login = *this;
    if (auto* combo = ComboLanguage.Get()) combo->AddOptions(std::vector<std::string>{"English", "VietNam"});
}

void LoginManager::Start() {
    auto& world = GetWorld();
    engine::WorldInstance<LoginManager>::Set(*this);
    LocaleHooks::Of(world).LoginScene = *this;
    if (auto* combo = ComboLanguage.Get()) combo->GetEntity().SetActive(false);
    if (auto* gui = GuiManager::Instance(GetWorld())) {
        gui->LoginGUI = engine::Handle<engine::Component>(this);
        gui->ParentUI = &GetTransform();
    }
    engine::ui::SetActive(LoginButton, false);
    engine::ui::SetActive(LoginPanel, false);
    engine::ui::SetActive(LoginOrvane, false);
    StartSequence("CheckVersionApk", CheckVersionApk());

    auto& prefs = engine::Preferences::Of(world);
    if (auto* input = UserLogin.Get()) input->SetText(prefs.GetString(UserPreference));
    if (auto* input = PassLogin.Get()) {
        input->SetText(engine::sdk::DeviceServices::Of(world).Credentials().Get(PassEntry).value_or(""));
    }
    if (prefs.HasKey(DictionaryText::LanguagePreference)) {
        int saved = prefs.GetInt(DictionaryText::LanguagePreference);
        if (saved == 1) SetLanguage(DictionaryText::Vietnam);
        if (saved == 0) SetLanguage(DictionaryText::English);
        if (auto* combo = ComboLanguage.Get()) combo->SetValue(saved);
    }
}

void LoginManager::OnDestroy() {
    engine::WorldInstance<LoginManager>::Clear(*this);
}

void LoginManager::SetLanguage(std::string_view lang) {
    auto* state = LocaleHooks::Of(GetWorld()).ClientState.Get();
    if (state == nullptr) return;
    try {
        state->SetTextLanguage(lang);
    } catch (const std::exception& e) {
        GetWorld().GetLog().Error("LoginManager: the language {} could not be loaded: {}", lang, e.what());
    }
}

void LoginManager::ChangeLanguage() {
    auto* combo = ComboLanguage.Get();
    if (combo == nullptr) return;
    auto& prefs = engine::Preferences::Of(GetWorld());
    if (combo->Value() == 0) {
        SetLanguage(DictionaryText::English);
        prefs.SetInt(DictionaryText::LanguagePreference, 0);
    } else if (combo->Value() == 1) {
        SetLanguage(DictionaryText::Vietnam);
        prefs.SetInt(DictionaryText::LanguagePreference, 1);
    }
    if (auto* labels = TranslateLoginScene::Instance(GetWorld())) labels->ChangeLanguage();
}

std::string LoginManager::DataHostUrl(std::string_view path) const {
    std::string base = GetWorld().GetSettings().Get(setting::DataHostBaseUrl);
    if (base.empty()) return {};
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + std::string(path);
}

engine::Sequence LoginManager::CheckVersionApk() {
    co_await engine::Seconds{2.0f};
    auto& world = GetWorld();
    std::string url = DataHostUrl(VersionPath);
    engine::HttpRequest request;  // done, with an error, when there is no address to ask
    if (url.empty()) {
        world.GetLog().Error("LoginManager: the setting {} is not set; the version cannot be checked",
                             setting::DataHostBaseUrl);
    } else {
        request = engine::WorldWebClient(world).Get(url);
        while (!request.IsDone()) co_await engine::NextFrame{};
    }
    if (request.HasError()) world.GetLog().Warning("LoginManager: the version download failed: {}", request.Error());
    // A failed download compares like any other text, so it asks for the update too.
    if (std::string published = Trimmed(request.Text()); published != VersionClientApk) {
        world.GetLog().Info("LoginManager: the published version '{}' is not this client's '{}'; an update is needed",
                            published.substr(0, 64), VersionClientApk);
        NeedUpdateApk = true;
        auto* data = DataManager::Instance(GetWorld());
        std::string text = data != nullptr ? data->TranslateText("Updateversion") : std::string("Updateversion");
        loginui::MsgBox(world, text, "New Version", &GetEntity(), "GotoPlayStore", true, false);
        co_return;
    }
    StartSequence("LoadDatabase", LoadDatabase());
}

engine::Sequence LoginManager::LoadDatabase() {
    co_await engine::Seconds{0.5f};
    auto& world = GetWorld();
    auto& log = world.GetLog();
    auto& web = engine::WorldWebClient(world);

    std::string townUrl = DataHostUrl(TownDatabasePath);
    std::string cardUrl = DataHostUrl(CardDatabasePath);
    if (townUrl.empty()) {
        log.Error("LoginManager: the setting {} is not set; the databases cannot be downloaded",
                  setting::DataHostBaseUrl);
        co_return;
    }

    engine::HttpRequest town = web.Get(townUrl);
    while (!town.IsDone()) co_await engine::NextFrame{};
    auto* data = DataManager::Instance(GetWorld());
    // A failed download keeps the town database held before.
    if (DownloadFailed(town)) {
        log.Error("LoginManager: the town database download failed ({}); the previous one is kept", DownloadProblem(town));
    } else if (town.Text().size() > MaxDatabaseBytes) {
        log.Error("LoginManager: the town database is {} bytes, above the {} allowed; the previous one is kept",
                  town.Text().size(), MaxDatabaseBytes);
    } else if (data != nullptr) {
        data->DatabaseTown = town.Text();
    }

    engine::HttpRequest cards = web.Get(cardUrl);
    while (!cards.IsDone()) co_await engine::NextFrame{};
    if (DownloadFailed(cards)) {
        log.Error("LoginManager: the card database download failed ({}); the login cannot go on", DownloadProblem(cards));
        co_return;
    }
    if (cards.Text().size() > MaxDatabaseBytes) {
        log.Error("LoginManager: the card database is {} bytes, above the {} allowed; the login cannot go on",
                  cards.Text().size(), MaxDatabaseBytes);
        co_return;
    }
    auto container = SaveData::LoadActorBaseXML(cards.Text());
    if (!container || container->actors.empty() || !container->actors.front()) {
        log.Error("LoginManager: the card database could not be read or holds no card; the previous one is kept");
        co_return;
    }
    SaveData::actorBaseContainer() = container;
    log.Info("timeRequest {}", container->actors.front()->timeRequest);

    data = DataManager::Instance(GetWorld());
    if (data != nullptr) data->LoadRarityList();
    NeedUpdateApk = false;
    if (auto* label = checkver.Get()) {
        if (auto* parent = label->GetTransform().Parent()) parent->GetEntity().SetActive(false);
    }
    bool partner = data != nullptr && data->UseSDKJRB;
    log.Info("LoginManager: the databases are loaded; the login controls are shown");
    engine::ui::SetActive(partner ? LoginButton : LoginPanel, true);
    engine::ui::SetActive(LoginOrvane, true);
    if (!engine::Preferences::Of(world).GetString(UserPreference).empty()) {
        engine::ui::SetActive(LoginSecondBtn, true);
        engine::ui::SetActive(LoginPanel, false);
    } else {
        engine::ui::SetActive(LoginSecondBtn, false);
    }
}

void LoginManager::GotoPlayStore() {
    auto& world = GetWorld();
    std::string package = world.GetSettings().Get(setting::StorePackageId);
    if (package.empty()) {
        world.GetLog().Error("LoginManager: the setting {} is not set; the store page cannot be opened",
                             setting::StorePackageId);
        return;
    }
    engine::sdk::DeviceServices::Of(world).UrlOpener().Open("market://details?id=" + package);
}

void LoginManager::LoginSecondClick() {
    engine::ui::SetActive(Loading, true);
    StartSequence("AutoLogin", AutoLogin());
}

void LoginManager::LoadScene() {
    loginui::Play(GetWorld(), loginui::Sound::Login);
    StartSequence("LoadScene", LoadSceneAfterDelay());
}

engine::Sequence LoginManager::LoadSceneAfterDelay() {
    co_await engine::Seconds{1.5f};
    GetWorld().GetScenes().LoadScene("load_menu");
}

// ----- account login and registration -----

void LoginManager::Login_click() {
    auto& world = GetWorld();
    loginui::Play(world, loginui::Sound::Click);
    std::string user = TextOf(UserLogin);
    std::string pass = TextOf(PassLogin);
    if (auto* net = NetControl(world.GetLog(), "Login_click")) net->SendSignIn(user, pass);
    engine::ui::SetActive(Loading, true);
    SaveAcc(user, pass);
    if (auto* social = SocialLogin::Instance(GetWorld())) social->SocialSignIn = false;
}

void LoginManager::SaveAcc(const std::string& user, const std::string& pass) {
    auto& world = GetWorld();
    auto& prefs = engine::Preferences::Of(world);
    prefs.SetString(UserPreference, user);
    prefs.Save();
    if (!engine::sdk::DeviceServices::Of(world).Credentials().Set(PassEntry, pass)) {
        world.GetLog().Error("LoginManager: the password could not be saved");
    }
}

engine::Sequence LoginManager::AutoLogin() {
    co_await engine::Seconds{0.5f};
    auto& world = GetWorld();
    std::string user = engine::Preferences::Of(world).GetString(UserPreference);
    if (user.empty()) co_return;
    engine::ui::SetActive(LoginPanel, false);
    std::string pass = engine::sdk::DeviceServices::Of(world).Credentials().Get(PassEntry).value_or("");
    if (auto* net = NetControl(world.GetLog(), "AutoLogin")) net->SendSignIn(user, pass);
    engine::ui::SetActive(Loading, true);
}

void LoginManager::SendAutoLogin() { StartSequence("AutoLogin", AutoLogin()); }

void LoginManager::PlayOpenMenuLater() { loginui::Play(GetWorld(), loginui::Sound::OpenMenu); }

void LoginManager::RegisterOpen_click() {
    loginui::Play(GetWorld(), loginui::Sound::Click);
    Invoke("PlayOpenMenu", 0.5f);
    engine::ui::SetActive(LoginPanel, false);
    engine::ui::SetActive(RegisterPanel, true);
    engine::ui::SetActive(LoginOrvane, false);
}

void LoginManager::Back_click() {
    engine::ui::SetActive(LoginPanel, true);
    engine::ui::SetActive(RegisterPanel, false);
}

void LoginManager::RegisterSend_click() {
    auto& world = GetWorld();
    loginui::Play(world, loginui::Sound::Click);
    std::string user = TextOf(User), pass = TextOf(Pass), repass = TextOf(RePass), nick = TextOf(Nick),
                mail = TextOf(Mail);
    const char* refusal = nullptr;
    if (Trimmed(user).empty()) {
        refusal = "please enter Username !";
    } else if (Trimmed(pass).empty()) {
        refusal = "please enter Password !";
    } else if (Trimmed(repass).empty()) {
        refusal = "please enter Repassword !";
    } else if (pass != repass) {
        refusal = "Password and Repassword must be the same!";
    } else if (Trimmed(nick).empty()) {
        refusal = "please enter Nickname !";
    }
    if (refusal != nullptr) {
        ShowToast(world, refusal);
        return;
    }
    auto* data = DataManager::Instance(GetWorld());
    std::string country = data != nullptr && data->countryDetect ? data->countryDetect->countryName : std::string();
    std::string idJRB = std::to_string(data != nullptr ? data->IDJRB : 0);
    if (auto* net = NetControl(world.GetLog(), "RegisterSend_click")) {
        net->SendReigister(user, pass, mail, nick, country, idJRB);
    }
}

void LoginManager::HideLoading() { engine::ui::SetActive(Loading, false); }

void LoginManager::ShowNickJRB() {
    NickPanelForFacebook = false;
    engine::ui::SetActive(SetNickJRB, true);
}

void LoginManager::ShowNickFacebook() {
    NickPanelForFacebook = true;
    engine::ui::SetActive(SetNickJRB, true);
}

void LoginManager::SendLoginRegister() {
    auto& world = GetWorld();
    auto* data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->UseSDKJRB && !NickPanelForFacebook && data->IDJRB != 0) {
        // The account just registered for a partner-platform user signs in by its partner id.
        if (auto* net = NetControl(world.GetLog(), "SendLoginRegister")) net->SendSignInByJRB(data->IDJRB);
    } else if (data != nullptr && data->UseSDKJRB) {
        auto* sdk = LoginSDK::Instance(GetWorld());
        if (sdk == nullptr || !sdk->MyIDFB) {
            world.GetLog().Error("SendLoginRegister: no Facebook id of this scene's login; nothing is sent");
        } else if (auto* net = NetControl(world.GetLog(), "SendLoginRegister")) {
            net->SendSignInByFB(*sdk->MyIDFB);
        }
    } else {
        std::string user = TextOf(User), pass = TextOf(Pass);
        if (auto* net = NetControl(world.GetLog(), "SendLoginRegister")) net->SendSignIn(user, pass);
        SaveAcc(user, pass);
    }
    if (auto* social = SocialLogin::Instance(GetWorld())) social->SocialSignIn = false;
}

// ----- partner platform -----

void LoginManager::OpenDialogLogin() { engine::sdk::DeviceServices::Of(GetWorld()).HostActivity().CallHostMethod("openLoginScreen"); }

void LoginManager::JRBCallLogin(std::string accessToken) {
    NickPanelForFacebook = false;
    if (auto* net = NetControl(GetWorld().GetLog(), "JRBCallLogin")) net->SendCheckLoginJRB1(1, accessToken);
}

void LoginManager::RegisterJRBSend_click() {
    auto& world = GetWorld();
    auto password = world.GetSettings().Find(setting::PartnerAccountPassword);
    if (!password || password->empty()) {
        world.GetLog().Error("RegisterJRBSend_click: the setting {} is not set; the account is not registered",
                             setting::PartnerAccountPassword);
        return;
    }
    auto* data = DataManager::Instance(GetWorld());
    std::string id = std::to_string(data != nullptr ? data->IDJRB : 0);
    std::string country = data != nullptr && data->countryDetect ? data->countryDetect->countryName : std::string();
    if (auto* net = NetControl(world.GetLog(), "RegisterJRBSend_click")) {
        net->SendReigister("UserJRB" + id, *password, "No@", TextOf(NickJRB), country, id);
    }
}

void LoginManager::SetNickJRBConfirm_click() {
    if (NickPanelForFacebook) {
        if (auto* sdk = LoginSDK::Instance(GetWorld())) sdk->StartSequence("CheckUserName", sdk->CheckUserName());
        return;
    }
    RegisterJRBSend_click();
}

void LoginManager::LoginFaceBook() {
    if (auto* sdk = LoginSDK::Instance(GetWorld())) {
        sdk->InitFB();
    } else {
        GetWorld().GetLog().Error("LoginFaceBook: the scene has no LoginSDK");
    }
}

// ----- the language choice -----

void LoginManager::Combo::SetShown(bool shown) {
    if (auto* combo = owner_.ComboLanguage.Get()) combo->GetEntity().SetActive(shown);
}

int LoginManager::Combo::GetValue() const {
    auto* combo = owner_.ComboLanguage.Get();
    return combo != nullptr ? combo->Value() : 0;
}

void LoginManager::Combo::SetValue(int value) {
    if (auto* combo = owner_.ComboLanguage.Get()) combo->SetValue(value);
}
