#include "net/LoginScenes.h"

#include "locale/DictionaryText.h"
#include "locale/TranslateLoginScene.h"
#include "model/ui/ClientState.h"
#include "net/InitialSceneLoader.h"
#include "net/LoginManager.h"
#include "net/LoginSDK.h"
#include "net/SocialLogin.h"
#include "net/checarnet.h"
#include "net/nonet.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace {

using engine::Entity;
using engine::Transform;
using engine::World;
namespace ui = engine::ui;

using engine::ui::AddLabel;
using engine::ui::Element;

// A button whose click calls `method` of `target`; its caption label is returned.
ui::Label& CaptionedButton(World& world, std::string name, Transform* parent, engine::Component& target,
                           std::string method, std::string caption, Entity** made = nullptr) {
    auto& button = ui::AddButton(world, std::move(name), parent, target, std::move(method));
    if (made != nullptr) *made = &button.GetEntity();
    return AddLabel(world, "Text", &button.GetTransform(), std::move(caption));
}

// An input with its caption label in front of it; the caption is returned.
ui::Label& CaptionedInput(World& world, std::string name, Transform* parent, engine::Handle<ui::InputField>& field,
                          std::string caption) {
    field = &ui::AddInput(world, name, parent);
    return AddLabel(world, "Lbl" + name, parent, std::move(caption));
}

void BuildInitialScene(World& world) {
    clientstate::EnsureClientState(world);
    Entity& root = Element(world, "Canvas", nullptr);
    Entity& checker = world.CreateEntity("checarnet");
    auto& check = checker.AddComponent<checarnet>();
    Entity& warning = Element(world, "aviso1", &root.GetTransform(), false);
    AddLabel(world, "Text", &warning.GetTransform(), "No internet connection");
    CaptionedButton(world, "reconec", &warning.GetTransform(), check, "reconec", "Retry");
    check.aviso1 = &warning;
    checker.AddComponent<InitialSceneLoader>().Check = &check;
}

void BuildLoginScene(World& world) {
    clientstate::EnsureClientState(world);
    Entity& canvas = Element(world, "CanvasTemplate", nullptr);
    Transform* top = &canvas.GetTransform();

    Entity& controller = world.CreateEntity("LoginManager", top);
    auto& login = controller.AddComponent<LoginManager>();
    auto& sdk = controller.AddComponent<LoginSDK>();
    auto& social = controller.AddComponent<SocialLogin>();
    auto& labels = controller.AddComponent<TranslateLoginScene>();
    login.VersionClientApk = std::string(loginscenes::ClientVersion);

    // The account login panel.
    Entity& loginPanel = Element(world, "LoginPanel", top, true);
    Transform* lp = &loginPanel.GetTransform();
    labels.LblUserNameSignin = &CaptionedInput(world, "UserLogin", lp, login.UserLogin, "Username");
    labels.LblPassSignin = &CaptionedInput(world, "PassLogin", lp, login.PassLogin, "Password");
    labels.LblSigninBtn = &CaptionedButton(world, "BtnLogin", lp, login, "Login_click", "Login");
    labels.LblCreateAccBtn = &CaptionedButton(world, "BtnRegister", lp, login, "RegisterOpen_click", "Register");
    login.LoginPanel = &loginPanel;

    // The partner platform's login button, the makers' account login and the quick login.
    Entity* made = nullptr;
    CaptionedButton(world, "LoginButton", top, login, "OpenDialogLogin", "Login", &made);
    login.LoginButton = made;
    CaptionedButton(world, "LoginOrvane", top, login, "LoginFaceBook", "Facebook", &made);
    login.LoginOrvane = made;
    CaptionedButton(world, "LoginSecondBtn", top, login, "LoginSecondClick", "Play", &made);
    made->SetActive(false);
    login.LoginSecondBtn = made;

    // The registration form.
    Entity& registerPanel = Element(world, "RegisterPanel", top, false);
    Transform* rp = &registerPanel.GetTransform();
    labels.LblUserNameReg = &CaptionedInput(world, "User", rp, login.User, "Username");
    labels.LblPassReg = &CaptionedInput(world, "Pass", rp, login.Pass, "Password");
    labels.LblRePassReg = &CaptionedInput(world, "RePass", rp, login.RePass, "Repassword");
    labels.LblNickReg = &CaptionedInput(world, "Nick", rp, login.Nick, "Nickname");
    labels.LblMailReg = &CaptionedInput(world, "Mail", rp, login.Mail, "Mail");
    labels.LblRegisterBtn = &CaptionedButton(world, "BtnSend", rp, login, "RegisterSend_click", "Register");
    labels.LblBackReg = &CaptionedButton(world, "BtnBack", rp, login, "Back_click", "Back");
    login.RegisterPanel = &registerPanel;

    // The nickname panel of a first partner or Facebook login.
    Entity& nickPanel = Element(world, "SetNickJRB", top, false);
    CaptionedInput(world, "NickJRB", &nickPanel.GetTransform(), login.NickJRB, "Nickname");
    CaptionedButton(world, "BtnConfirm", &nickPanel.GetTransform(), login, "SetNickJRBConfirm_click", "OK");
    login.SetNickJRB = &nickPanel;

    // Social sign-in and its nickname panel.
    Entity& socialPanel = Element(world, "SocialPanel", top, true);
    labels.LblSocialLogin = &AddLabel(world, "LblSocialLogin", &socialPanel.GetTransform(), "Social login");
    CaptionedButton(world, "BtnFacebook", &socialPanel.GetTransform(), social, "InitFB", "Facebook");
    CaptionedButton(world, "BtnGoogle", &socialPanel.GetTransform(), social, "OnSignInGoogle", "Google");
    Entity& socialNick = Element(world, "NickNamePabel", top, false);
    CaptionedInput(world, "NickNameTx", &socialNick.GetTransform(), social.NickNameTx, "Nickname");
    CaptionedButton(world, "BtnRegisterSocial", &socialNick.GetTransform(), social, "RegisterSocialClick", "OK");
    social.NickNamePabel = &socialNick;

    // The language choice.
    Entity& language = Element(world, "ComboLanguage", top);
    auto& combo = language.AddComponent<ui::Dropdown>();
    combo.SetCaptionText(&AddLabel(world, "Label", &language.GetTransform(), ""));
    combo.OnValueChanged().AddCall(login, "ChangeLanguage");
    login.ComboLanguage = &combo;
    labels.LblLanguage = &AddLabel(world, "LblLanguage", &language.GetTransform(), "Language");

    // Indicators.
    Entity& loading = Element(world, "Loading", top, false);
    AddLabel(world, "Text", &loading.GetTransform(), "Loading...");
    login.Loading = &loading;
    Entity& checking = Element(world, "CheckVersion", top);
    login.checkver = &AddLabel(world, "checkver", &checking.GetTransform(), "Checking version...");
    (void)sdk;
}

void BuildOfflineScene(World& world) {
    clientstate::EnsureClientState(world);
    Element(world, "Canvas", nullptr);
    world.CreateEntity("nonet").AddComponent<nonet>();
}

}  // namespace

void InstallLoginScenes(World& world) {
    world.GetScenes().RegisterScene(std::string(loginscenes::FirstScene), BuildInitialScene);
    world.GetScenes().RegisterScene(std::string(loginscenes::LoginScene), BuildLoginScene);
    world.GetScenes().RegisterScene(std::string(loginscenes::OfflineScene), BuildOfflineScene);
}
