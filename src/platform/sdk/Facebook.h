#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::sdk {

struct FacebookAccessToken {
    std::string TokenString;
    std::string UserId;
    std::vector<std::string> Permissions;  // as granted
};

enum class FacebookLoginStatus { LoggedIn, Cancelled, Failed };

struct FacebookLoginResult {
    FacebookLoginStatus Status = FacebookLoginStatus::Failed;
    std::string Error;                               // when Failed
    std::optional<FacebookAccessToken> AccessToken;  // when LoggedIn
};

struct FacebookGraphResult {
    std::string Error;       // empty when the query was answered
    bool Cancelled = false;  // the user called the query off
    std::string RawResult;   // the reply's JSON text
    // The reply's top-level values: strings as they are, anything else as its JSON text.
    std::map<std::string, std::string> ResultDictionary;
};

enum class GraphMethod { Get, Post, Delete };

// An application request: a message to some of the user's friends, sent through the SDK's dialog.
// It has no filters, no excluded ids and no recipient limit.
struct FacebookAppRequest {
    std::string Message;
    std::vector<std::string> To;  // the recipients' ids
    std::string Data;
    std::string Title;
    bool operator==(const FacebookAppRequest&) const = default;
};

struct FacebookAppRequestResult {
    std::string Error;       // empty when the request went out
    bool Cancelled = false;  // the user closed the dialog
    std::string RawResult;   // the SDK's answer as text
};

// The social SDK as the login flows use it. Every callback comes from Poll(), on a later frame than
// the call that asked for it.
class Facebook {
public:
    using InitCallback = std::function<void()>;
    using HideGameCallback = std::function<void(bool gameShown)>;
    using LoginCallback = std::function<void(const FacebookLoginResult&)>;
    using GraphCallback = std::function<void(const FacebookGraphResult&)>;
    // No result at all comes as nullopt.
    using AppRequestCallback = std::function<void(const std::optional<FacebookAppRequestResult>&)>;
    using Form = std::vector<std::pair<std::string, std::string>>;

    virtual ~Facebook() = default;

    virtual void Init(InitCallback onInit, HideGameCallback onHideGame) = 0;
    virtual bool IsInitialized() const = 0;
    // The app-activation event of the SDK's analytics.
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) = 0;
    virtual void LogOut() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
    // A graph query by path ("/me?fields=first_name"), with the current access token.
    virtual void GraphQuery(std::string_view path, GraphMethod method, const Form& form, GraphCallback callback) = 0;
    virtual void AppRequest(const FacebookAppRequest& request, AppRequestCallback callback) = 0;

    virtual void Poll() = 0;
};

}  // namespace engine::sdk
