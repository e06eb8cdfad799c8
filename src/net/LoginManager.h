#pragma once

#include "locale/LocaleHooks.h"
#include "model/state/ReplyScreens.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class Entity;
namespace ui {
class Dropdown;
class InputField;
class Label;
}  // namespace ui
}  // namespace engine

// The login scene's controller: checks the client's version against the data host's, downloads the
// town and card databases, shows the login controls, and signs the player in by typed, saved or
// automatic account, registration, or the partner platform. The game-server replies reach it
// through the screens::Login interface it registers in the World's ReplyScreens when it wakes.
//
// Preferences: "User" the saved account name, "Language" 0 English / 1 Vietnamese. The saved
// password lives only in the credential store, entry "Pass". Data host: the setting DataHostBaseUrl;
// store link: "market://details?id=" + the setting StorePackageId.
class LoginManager : public engine::Component, public screens::Login, public LocaleLoginScene {
public:
    static constexpr std::string_view VersionPath = "/KVN/versionApk.txt";
    static constexpr std::string_view TownDatabasePath = "/KVN/Database.xml";
    static constexpr std::string_view CardDatabasePath = "/KVN/cardbase.xml";
    static constexpr std::string_view UserPreference = "User";
    static constexpr std::string_view PassEntry = "Pass";
    // The longest database text taken from the data host.
    static constexpr std::size_t MaxDatabaseBytes = 8 * 1024 * 1024;

    LoginManager() = default;
    LoginManager(const LoginManager&) = delete;

    // The loaded login scene's controller, or null.
    static LoginManager* Instance();
    static LoginManager* Instance(engine::World& world);

    // Scene references (set by the scene).
    engine::Handle<engine::Entity> LoginPanel, LoginButton, RegisterPanel, SetNickJRB, LoginOrvane, LoginSecondBtn,
        Loading;
    engine::Handle<engine::ui::InputField> UserLogin, PassLogin;
    engine::Handle<engine::ui::InputField> User, Pass, RePass, Nick, Mail;
    engine::Handle<engine::ui::InputField> NickJRB;
    engine::Handle<engine::ui::Label> checkver;
    engine::Handle<engine::ui::Dropdown> ComboLanguage;
    std::string VersionClientApk;
    bool NeedUpdateApk = false;
    // Which flow opened the nickname panel: the Facebook web-service flow (true) or the partner
    // platform's (false); its confirm button follows it.
    bool NickPanelForFacebook = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    const engine::CallTable* Callables() const override;

    // Scene start.
    void ChangeLanguage();
    engine::Sequence CheckVersionApk();
    engine::Sequence LoadDatabase();
    void GotoPlayStore();
    void LoginSecondClick();
    // The login sound, 1.5 s, then "load_menu".
    void LoadScene() override;

    // Account login and registration.
    void Login_click();
    void SaveAcc(const std::string& user, const std::string& pass) override;
    engine::Sequence AutoLogin();
    void SendAutoLogin() override;
    void RegisterOpen_click();
    void Back_click();
    void RegisterSend_click();
    void SendLoginRegister() override;
    void HideLoading() override;
    void ShowNickJRB() override;
    void ShowNickFacebook() override;

    // Partner platform.
    void OpenDialogLogin();
    void JRBCallLogin(std::string accessToken);
    void RegisterJRBSend_click();
    // The nickname panel's confirm: the Facebook flow's nickname check, or the partner
    // registration.
    void SetNickJRBConfirm_click();

    void LoginFaceBook();

    // The language choice as the country detection sees it.
    LanguageCombo& LanguageChoice() override { return combo_; }

private:
    class Combo final : public LanguageCombo {
    public:
        explicit Combo(LoginManager& owner) : owner_(owner) {}
        void SetShown(bool shown) override;
        int GetValue() const override;
        void SetValue(int value) override;

    private:
        LoginManager& owner_;
    };

    engine::Sequence LoadSceneAfterDelay();
    void SetLanguage(std::string_view lang);
    std::string DataHostUrl(std::string_view path) const;
    void PlayOpenMenuLater();

    Combo combo_{*this};
};
