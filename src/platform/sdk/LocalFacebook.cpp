#include "platform/sdk/LocalFacebook.h"

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <nlohmann/json.hpp>

namespace engine::sdk {

namespace {

std::optional<FacebookLoginStatus> ParseStatus(std::string_view text) {
    if (text == "LoggedIn") return FacebookLoginStatus::LoggedIn;
    if (text == "Cancelled") return FacebookLoginStatus::Cancelled;
    if (text == "Failed") return FacebookLoginStatus::Failed;
    return std::nullopt;
}

FacebookGraphResult ResultOf(const nlohmann::json& reply) {
    FacebookGraphResult result;
    result.RawResult = reply.dump();
    for (auto& [key, value] : reply.items()) {
        result.ResultDictionary[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return result;
}

}  // namespace

LocalFacebook::LocalFacebook(const Settings& settings, Log& log) : log_(log), queue_(log, "facebook") {
    if (auto text = settings.Find(setting::SdkFacebookLoginResult); text && !text->empty()) {
        if (auto status = ParseStatus(*text)) {
            outcome_ = *status;
        } else {
            log_.Warning("facebook: unknown {} '{}'; logins are cancelled", setting::SdkFacebookLoginResult, *text);
        }
    }
    userId_ = settings.Get(setting::SdkFacebookUserId);
    tokenString_ = settings.Get(setting::SdkFacebookAccessToken);
    if (auto text = settings.Find(setting::SdkFacebookGraphReplies); text && !text->empty()) {
        auto replies = ParseJson(*text);
        if (replies.is_discarded() || !replies.is_object()) {
            log_.Error("facebook: {} is not a JSON object of path to reply", setting::SdkFacebookGraphReplies);
        } else {
            for (auto& [path, reply] : replies.items()) {
                if (!reply.is_object()) {
                    log_.Error("facebook: the graph reply for '{}' is not a JSON object", path);
                    continue;
                }
                graphReplies_[path] = ResultOf(reply);
            }
        }
    }
}

void LocalFacebook::Init(InitCallback onInit, HideGameCallback onHideGame) {
    onHideGame_ = std::move(onHideGame);
    queue_.Post([this, onInit = std::move(onInit)] {
        initialized_ = true;
        if (onInit) onInit();
    });
}

void LocalFacebook::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) {
    loginRequests_.push_back(permissions);
    // The outcome is taken when the call is made, as the SDK starts its login then.
    FacebookLoginResult result;
    if (!initialized_) {
        result.Status = FacebookLoginStatus::Failed;
        result.Error = "the SDK is not initialised";
    } else {
        result.Status = outcome_;
        if (outcome_ == FacebookLoginStatus::Failed) result.Error = error_.empty() ? "login failed" : error_;
        if (outcome_ == FacebookLoginStatus::LoggedIn) {
            result.AccessToken = FacebookAccessToken{tokenString_, userId_, permissions};
        }
    }
    queue_.Post([this, result = std::move(result), callback = std::move(callback)] {
        if (result.AccessToken) token_ = result.AccessToken;
        if (callback) callback(result);
    });
}

void LocalFacebook::LogOut() {
    ++logOutCount_;
    token_.reset();
}

void LocalFacebook::GraphQuery(std::string_view path, GraphMethod /*method*/, const Form& /*form*/,
                               GraphCallback callback) {
    graphPaths_.emplace_back(path);
    queue_.Post([this, path = std::string(path), callback = std::move(callback)] {
        FacebookGraphResult result;
        if (!token_) {
            result.Error = "no user is logged in";
        } else if (auto it = graphReplies_.find(path); it != graphReplies_.end()) {
            result = it->second;
        } else {
            result.Error = "no reply for " + path;
        }
        if (callback) callback(result);
    });
}

void LocalFacebook::AppRequest(const FacebookAppRequest& request, AppRequestCallback callback) {
    appRequests_.push_back(request);
    std::optional<FacebookAppRequestResult> result = appRequestOutcome_;
    if (!token_) result = FacebookAppRequestResult{"no user is logged in", false, {}};
    queue_.Post([result = std::move(result), callback = std::move(callback)] {
        if (callback) callback(result);
    });
}

void LocalFacebook::SetLoginOutcome(FacebookLoginStatus status, std::string userId, std::string tokenString,
                                    std::string error) {
    outcome_ = status;
    userId_ = std::move(userId);
    tokenString_ = std::move(tokenString);
    error_ = std::move(error);
}

bool LocalFacebook::SetGraphReply(std::string path, std::string_view json) {
    auto reply = ParseJson(json);
    if (reply.is_discarded() || !reply.is_object()) {
        log_.Error("facebook: the graph reply for '{}' is not a JSON object", path);
        return false;
    }
    graphReplies_[std::move(path)] = ResultOf(reply);
    return true;
}

void LocalFacebook::SetGraphError(std::string path, std::string error) {
    FacebookGraphResult result;
    result.Error = std::move(error);
    graphReplies_[std::move(path)] = std::move(result);
}

void LocalFacebook::SetGraphCancelled(std::string path) {
    FacebookGraphResult result;
    result.Cancelled = true;
    graphReplies_[std::move(path)] = std::move(result);
}

}  // namespace engine::sdk
