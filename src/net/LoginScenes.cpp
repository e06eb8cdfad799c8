#include "net/LoginScenes.h"

#include "locale/DictionaryText.h"
#include "locale/TranslateLoginScene.h"
#include "model/audio/AudioManager.h"
#include "model/state/DataManager.h"
#include "model/state/GuiMessages.h"
#include "model/ui/GuiManager.h"
#include "model/ui/GuiSetup.h"
#include "net/InitialSceneLoader.h"
#include "net/LoginManager.h"
#include "net/LoginSDK.h"
#include "net/SocialLogin.h"
#include "net/checarnet.h"
#include "net/nonet.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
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

Entity& Element(World& world, std::string name, Transform* parent) {
    Entity& entity = world.CreateEntity(std::move(name), parent);
    entity.AddComponent<ui::RectTransform>(glm::vec2{200, 40});
    return entity;
}

ui::Label& AddLabel(World& world, std::string name, Transform* parent, std::string text) {
    return Element(world, std::move(name), parent).AddComponent<ui::Label>(std::move(text));
}

// A button whose click calls `method` of `target`; its caption label is returned.
ui::Label& AddButton(World& world, std::string name, Transform* parent, engine::Component& target,
                     std::string method, std::string caption, Entity** made = nullptr) {
    Entity& entity = Element(world, std::move(name), parent);
    entity.AddComponent<ui::Button>().OnClick().AddCall(target, std::move(method));
    if (made != nullptr) *made = &entity;
    return AddLabel(world, "Text", &entity.GetTransform(), std::move(caption));
}

// An input with its caption label in front of it; the caption is returned.
ui::Label& AddInput(World& world, std::string name, Transform* parent, engine::Handle<ui::InputField>& field,
                    std::string caption) {
    Entity& entity = Element(world, name, parent);
    auto& input = entity.AddComponent<ui::InputField>();
    input.SetTextComponent(&AddLabel(world, "Text", &entity.GetTransform(), ""));
    field = &input;
    return AddLabel(world, "Lbl" + name, parent, std::move(caption));
}

Entity& Panel(World& world, std::string name, Transform* parent, bool active) {
    Entity& panel = Element(world, std::move(name), parent);
    panel.SetActive(active);
    return panel;
}

void BuildInitialScene(World& world) {
    loginscenes::EnsureClientState(world);
    Entity& root = Element(world, "Canvas", nullptr);
    Entity& checker = world.CreateEntity("checarnet");
    auto& check = checker.AddComponent<checarnet>();
    Entity& warning = Panel(world, "aviso1", &root.GetTransform(), false);
    AddLabel(world, "Text", &warning.GetTransform(), "No internet connection");
    AddButton(world, "reconec", &warning.GetTransform(), check, "reconec", "Retry");
    check.aviso1 = &warning;
    checker.AddComponent<InitialSceneLoader>().Check = &check;
}

void BuildLoginScene(World& world) {
    loginscenes::EnsureClientState(world);
    Entity& canvas = Element(world, "CanvasTemplate", nullptr);
    Transform* top = &canvas.GetTransform();

    Entity& controller = world.CreateEntity("LoginManager", top);
    auto& login = controller.AddComponent<LoginManager>();
    auto& sdk = controller.AddComponent<LoginSDK>();
    auto& social = controller.AddComponent<SocialLogin>();
    auto& labels = controller.AddComponent<TranslateLoginScene>();
    login.VersionClientApk = std::string(loginscenes::ClientVersion);

    // The account login panel.
    Entity& loginPanel = Panel(world, "LoginPanel", top, true);
    Transform* lp = &loginPanel.GetTransform();
    labels.LblUserNameSignin = &AddInput(world, "UserLogin", lp, login.UserLogin, "Username");
    labels.LblPassSignin = &AddInput(world, "PassLogin", lp, login.PassLogin, "Password");
    labels.LblSigninBtn = &AddButton(world, "BtnLogin", lp, login, "Login_click", "Login");
    labels.LblCreateAccBtn = &AddButton(world, "BtnRegister", lp, login, "RegisterOpen_click", "Register");
    login.LoginPanel = &loginPanel;

    // The partner platform's login button, the makers' account login and the quick login.
    Entity* made = nullptr;
    AddButton(world, "LoginButton", top, login, "OpenDialogLogin", "Login", &made);
    login.LoginButton = made;
    AddButton(world, "LoginOrvane", top, login, "LoginFaceBook", "Facebook", &made);
    login.LoginOrvane = made;
    AddButton(world, "LoginSecondBtn", top, login, "LoginSecondClick", "Play", &made);
    made->SetActive(false);
    login.LoginSecondBtn = made;

    // The registration form.
    Entity& registerPanel = Panel(world, "RegisterPanel", top, false);
    Transform* rp = &registerPanel.GetTransform();
    labels.LblUserNameReg = &AddInput(world, "User", rp, login.User, "Username");
    labels.LblPassReg = &AddInput(world, "Pass", rp, login.Pass, "Password");
    labels.LblRePassReg = &AddInput(world, "RePass", rp, login.RePass, "Repassword");
    labels.LblNickReg = &AddInput(world, "Nick", rp, login.Nick, "Nickname");
    labels.LblMailReg = &AddInput(world, "Mail", rp, login.Mail, "Mail");
    labels.LblRegisterBtn = &AddButton(world, "BtnSend", rp, login, "RegisterSend_click", "Register");
    labels.LblBackReg = &AddButton(world, "BtnBack", rp, login, "Back_click", "Back");
    login.RegisterPanel = &registerPanel;

    // The nickname panel of a first partner or Facebook login.
    Entity& nickPanel = Panel(world, "SetNickJRB", top, false);
    AddInput(world, "NickJRB", &nickPanel.GetTransform(), login.NickJRB, "Nickname");
    AddButton(world, "BtnConfirm", &nickPanel.GetTransform(), login, "SetNickJRBConfirm_click", "OK");
    login.SetNickJRB = &nickPanel;

    // Social sign-in and its nickname panel.
    Entity& socialPanel = Panel(world, "SocialPanel", top, true);
    labels.LblSocialLogin = &AddLabel(world, "LblSocialLogin", &socialPanel.GetTransform(), "Social login");
    AddButton(world, "BtnFacebook", &socialPanel.GetTransform(), social, "InitFB", "Facebook");
    AddButton(world, "BtnGoogle", &socialPanel.GetTransform(), social, "OnSignInGoogle", "Google");
    Entity& socialNick = Panel(world, "NickNamePabel", top, false);
    AddInput(world, "NickNameTx", &socialNick.GetTransform(), social.NickNameTx, "Nickname");
    AddButton(world, "BtnRegisterSocial", &socialNick.GetTransform(), social, "RegisterSocialClick", "OK");
    social.NickNamePabel = &socialNick;

    // The language choice.
    Entity& language = Element(world, "ComboLanguage", top);
    auto& combo = language.AddComponent<ui::Dropdown>();
    combo.SetCaptionText(&AddLabel(world, "Label", &language.GetTransform(), ""));
    combo.OnValueChanged().AddCall(login, "ChangeLanguage");
    login.ComboLanguage = &combo;
    labels.LblLanguage = &AddLabel(world, "LblLanguage", &language.GetTransform(), "Language");

    // Indicators.
    Entity& loading = Panel(world, "Loading", top, false);
    AddLabel(world, "Text", &loading.GetTransform(), "Loading...");
    login.Loading = &loading;
    Entity& checking = Element(world, "CheckVersion", top);
    login.checkver = &AddLabel(world, "checkver", &checking.GetTransform(), "Checking version...");
    (void)sdk;
}

void BuildOfflineScene(World& world) {
    loginscenes::EnsureClientState(world);
    Element(world, "Canvas", nullptr);
    world.CreateEntity("nonet").AddComponent<nonet>();
}

}  // namespace

namespace loginscenes {

void EnsureClientState(World& world) {
    engine::World::Scope scope(world);
    if (GuiManager::Instance() == nullptr && GuiMessages::Of(world) == nullptr) GuiSetup::CreateGuiManager(world);
    if (AudioManager::instance() == nullptr) {
        Entity& holder = world.CreateEntity("AudioManager");
        auto& audio = holder.AddComponent<AudioManager>();
        auto source = [&](const char* name) {
            return &world.CreateEntity(name, &holder.GetTransform()).AddComponent<engine::audio::AudioSource>();
        };
        audio.soundClick = source("soundClick");
        audio.soundLogin = source("soundLogin");
        audio.OpenMenu = source("OpenMenu");
        audio.soundClick1 = source("soundClick1");
        audio.bgMusic = source("bgMusic");
        audio.bgLookingOpp = source("bgLookingOpp");
        audio.sndStartMatch = source("sndStartMatch");
        audio.sndCardReplace = source("sndCardReplace");
        audio.sndNumRun = source("sndNumRun");
        world.DontDestroyOnLoad(holder);
    }
    if (DataManager::Instance(world) != nullptr) return;
    world.CreateEntity("DataManager").AddComponent<DataManager>();
}

}  // namespace loginscenes

void RegisterLoginScenes(World& world) {
    world.GetScenes().RegisterScene(std::string(loginscenes::FirstScene), BuildInitialScene);
    world.GetScenes().RegisterScene(std::string(loginscenes::LoginScene), BuildLoginScene);
    world.GetScenes().RegisterScene(std::string(loginscenes::OfflineScene), BuildOfflineScene);
}
