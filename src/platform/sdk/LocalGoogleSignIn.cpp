#include "platform/sdk/LocalGoogleSignIn.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace engine::sdk {

LocalGoogleSignIn::LocalGoogleSignIn(const Settings& settings, Log& log) : queue_(log, "google sign-in") {
    if (auto text = settings.Find(setting::SdkGoogleSignInResult); text && !text->empty()) {
        if (*text == "User") {
            outcome_ = GoogleSignInStatus::Completed;
        } else if (*text == "Cancelled") {
            outcome_ = GoogleSignInStatus::Cancelled;
        } else if (*text == "Faulted") {
            outcome_ = GoogleSignInStatus::Faulted;
        } else {
            log.Warning("google sign-in: unknown {} '{}'; sign-ins are cancelled", setting::SdkGoogleSignInResult,
                        *text);
        }
    }
    user_.UserId = settings.Get(setting::SdkGoogleUserId);
    user_.DisplayName = settings.Get(setting::SdkGoogleDisplayName);
    user_.Email = settings.Get(setting::SdkGoogleEmail);
    user_.ImageUrl = settings.Get(setting::SdkGooglePictureUrl);
    user_.IdToken = settings.Get(setting::SdkGoogleIdToken);
    if (settings.IsSet(setting::SdkGoogleErrorStatus) || settings.IsSet(setting::SdkGoogleErrorMessage)) {
        inner_.push_back({settings.Get(setting::SdkGoogleErrorStatus), settings.Get(setting::SdkGoogleErrorMessage)});
    }
}

void LocalGoogleSignIn::SignIn(Callback callback) {
    ++signInCount_;
    // The outcome is taken when the call is made, as the plugin starts its sign-in then.
    GoogleSignInResult result;
    if (!configuration_) {
        result.Error = "sign-in failed";
        result.InnerErrors.push_back({"DeveloperError", "sign-in is not configured"});
    } else if (configuration_->RequestIdToken && configuration_->WebClientId.empty()) {
        result.Error = "sign-in failed";
        result.InnerErrors.push_back({"DeveloperError", "an id token needs a web client id"});
    } else {
        result.Status = outcome_;
        if (outcome_ == GoogleSignInStatus::Completed) {
            result.User = user_;
            if (!configuration_->RequestIdToken) result.User.IdToken.clear();
            if (!configuration_->RequestEmail) result.User.Email.clear();
        } else if (outcome_ == GoogleSignInStatus::Faulted) {
            result.Error = "sign-in failed";
            result.InnerErrors = inner_;
        }
    }
    queue_.Post([this, result = std::move(result), callback = std::move(callback)] {
        if (result.Status == GoogleSignInStatus::Completed) signedIn_ = true;
        if (callback) callback(result);
    });
}

void LocalGoogleSignIn::SignOut() {
    ++signOutCount_;
    signedIn_ = false;
}

void LocalGoogleSignIn::Disconnect() {
    ++disconnectCount_;
    signedIn_ = false;
}

void LocalGoogleSignIn::SetOutcome(GoogleSignInStatus status, GoogleSignInUser user,
                                   std::vector<GoogleSignInError> inner) {
    outcome_ = status;
    user_ = std::move(user);
    inner_ = std::move(inner);
}

}  // namespace engine::sdk
