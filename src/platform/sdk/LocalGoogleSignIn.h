#pragma once

#include "platform/sdk/CallbackQueue.h"
#include "platform/sdk/GoogleSignIn.h"

#include <optional>

namespace engine {
class Settings;
}

namespace engine::sdk {

// Google sign-in's local stand-in. What a sign-in gives is set by settings or by a test:
//   SdkGoogleSignInResult  "User", "Cancelled" (the default) or "Faulted"
//   SdkGoogleUserId, SdkGoogleDisplayName, SdkGoogleEmail, SdkGooglePictureUrl, SdkGoogleIdToken
//   SdkGoogleErrorStatus, SdkGoogleErrorMessage  the inner error of a faulted sign-in (none if unset)
// As the real plugin does, a sign-in before Configure, or one that asks for an id token without a
// web client id, is faulted with "DeveloperError"; the id token is given only when requested.
class LocalGoogleSignIn final : public GoogleSignIn {
public:
    LocalGoogleSignIn(const Settings& settings, Log& log);

    void Configure(const GoogleSignInConfiguration& configuration) override { configuration_ = configuration; }
    void SignIn(Callback callback) override;
    void SignOut() override;
    void Disconnect() override;
    void Poll() override { queue_.Deliver(); }

    void SetOutcome(GoogleSignInStatus status, GoogleSignInUser user = {}, std::vector<GoogleSignInError> inner = {});

    const std::optional<GoogleSignInConfiguration>& Configuration() const { return configuration_; }
    bool IsSignedIn() const { return signedIn_; }
    int SignInCount() const { return signInCount_; }
    int SignOutCount() const { return signOutCount_; }
    int DisconnectCount() const { return disconnectCount_; }

private:
    CallbackQueue queue_;
    std::optional<GoogleSignInConfiguration> configuration_;
    GoogleSignInStatus outcome_ = GoogleSignInStatus::Cancelled;
    GoogleSignInUser user_;
    std::vector<GoogleSignInError> inner_;
    bool signedIn_ = false;
    int signInCount_ = 0;
    int signOutCount_ = 0;
    int disconnectCount_ = 0;
};

}  // namespace engine::sdk
