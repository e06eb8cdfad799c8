#pragma once

#include "platform/sdk/CallbackQueue.h"
#include "platform/sdk/Facebook.h"

namespace engine {
class Settings;
}

namespace engine::sdk {

// The social SDK's local stand-in. What a login gives is set by settings or by a test:
//   SdkFacebookLoginResult  "LoggedIn", "Cancelled" (the default) or "Failed"
//   SdkFacebookUserId, SdkFacebookAccessToken  the logged-in user's id and token
//   SdkFacebookGraphReplies  JSON object of graph path to the JSON reply for it
// A login grants the permissions it asks for. Graph queries need a logged-in user; a path with no
// reply set gets an error. Application requests need a logged-in user too; what they give is set
// by a test (the default: the user closes the dialog).
class LocalFacebook final : public Facebook {
public:
    LocalFacebook(const Settings& settings, Log& log);

    void Init(InitCallback onInit, HideGameCallback onHideGame) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override { ++activateAppCount_; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) override;
    void LogOut() override;
    bool IsLoggedIn() const override { return token_.has_value(); }
    std::optional<FacebookAccessToken> CurrentAccessToken() const override { return token_; }
    void GraphQuery(std::string_view path, GraphMethod method, const Form& form, GraphCallback callback) override;
    void AppRequest(const FacebookAppRequest& request, AppRequestCallback callback) override;
    void Poll() override { queue_.Deliver(); }

    // What the next logins give. `error` is the text of a failed one.
    void SetLoginOutcome(FacebookLoginStatus status, std::string userId = {}, std::string tokenString = {},
                         std::string error = {});
    // The reply to a graph path: a JSON object's text. False (logged) when it is not one.
    bool SetGraphReply(std::string path, std::string_view json);
    // A graph path that fails with this error, or that the user cancels.
    void SetGraphError(std::string path, std::string error);
    void SetGraphCancelled(std::string path);
    // What the next application requests give; nullopt: no result at all.
    void SetAppRequestOutcome(std::optional<FacebookAppRequestResult> outcome) { appRequestOutcome_ = std::move(outcome); }

    // What the game asked for, in order.
    int ActivateAppCount() const { return activateAppCount_; }
    int LogOutCount() const { return logOutCount_; }
    const std::vector<std::vector<std::string>>& LoginRequests() const { return loginRequests_; }
    const std::vector<std::string>& GraphPaths() const { return graphPaths_; }
    const std::vector<FacebookAppRequest>& AppRequests() const { return appRequests_; }
    // The hide-game callback given to Init; the stand-in never hides the game by itself.
    const HideGameCallback& HideGame() const { return onHideGame_; }

private:
    Log& log_;
    CallbackQueue queue_;
    bool initialized_ = false;
    HideGameCallback onHideGame_;
    FacebookLoginStatus outcome_ = FacebookLoginStatus::Cancelled;
    std::string userId_;
    std::string tokenString_;
    std::string error_;
    std::map<std::string, FacebookGraphResult, std::less<>> graphReplies_;
    std::optional<FacebookAccessToken> token_;
    int activateAppCount_ = 0;
    int logOutCount_ = 0;
    std::vector<std::vector<std::string>> loginRequests_;
    std::vector<std::string> graphPaths_;
    std::optional<FacebookAppRequestResult> appRequestOutcome_ = FacebookAppRequestResult{{}, true, {}};
    std::vector<FacebookAppRequest> appRequests_;
};

}  // namespace engine::sdk
