#pragma once

#include "model/state/ReplyScreens.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/sdk/GoogleSignIn.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Entity;
namespace ui {
class InputField;
}
namespace sdk {
struct FacebookLoginResult;
struct FacebookGraphResult;
}  // namespace sdk
}  // namespace engine

// Sign-in onto game-server accounts with a Facebook or Google identity: the account is "FB" + the
// Facebook user id or "gmailUser" + the Google user id, its password the setting
// SocialAccountPassword (refused with an error in the log while that is not set). A first sign-in
// finds no account; the nickname panel then registers it. The game-server replies read
// SocialSignIn and IDUser, show NickNamePabel and call SendLoginRegister through the
// screens::SocialLogin it registers in the World's ReplyScreens when it wakes.
class SocialLogin : public engine::Component {
public:
    SocialLogin();
    SocialLogin(const SocialLogin&) = delete;

    static SocialLogin* Instance();
    static SocialLogin* Instance(engine::World& world);

    bool SocialSignIn = false;
    std::string IDUser;
    std::optional<std::string> email;
    engine::Handle<engine::Entity> NickNamePabel;
    engine::Handle<engine::ui::InputField> NickNameTx;
    std::vector<std::string> readPermission;
    std::vector<std::string> publishPermission;
    engine::sdk::GoogleSignInConfiguration configuration;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    const engine::CallTable* Callables() const override;

    void InitFB();
    void InitCallback();
    void LoginFB();
    void LoginCallback(const engine::sdk::FacebookLoginResult& result);
    void FetchProfileCallback(const engine::sdk::FacebookGraphResult& result);

    void OnSignInGoogle();
    void OnAuthenticationFinished(const engine::sdk::GoogleSignInResult& task);
    void OnSignOutGoogle();
    void OnDisconnect();

    void RegisterSocialClick();
    void SendLoginRegister();

    // The setting SocialAccountPassword, or none (an error in the log) when it is not set.
    std::optional<std::string> SocialPassword() const;

private:
    // What the game-server replies see of this component.
    class Screen final : public engine::Component, public screens::SocialLogin {
    public:
        Screen() = default;
        Screen(const Screen&) = delete;
        engine::Handle<::SocialLogin> Owner;
        bool SocialSignIn() const override { return Owner && Owner->SocialSignIn; }
        std::string IDUser() const override { return Owner ? Owner->IDUser : std::string(); }
        void SendLoginRegister() override {
            if (Owner) Owner->SendLoginRegister();
        }
        void ShowNickNamePanel() override {
            if (Owner) Owner->ShowNickNamePanel();
        }
    };

    void ShowNickNamePanel();
    void SignInSocial();
    void ShowLoading(bool shown);
};
