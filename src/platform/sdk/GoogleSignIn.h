#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::sdk {

struct GoogleSignInConfiguration {
    std::string WebClientId;
    bool RequestIdToken = false;
    bool UseGameSignIn = false;
    bool RequestEmail = true;
};

struct GoogleSignInUser {
    std::string UserId;
    std::string DisplayName;
    std::string Email;
    std::string ImageUrl;
    std::string IdToken;  // when an id token was requested
};

enum class GoogleSignInStatus { Completed, Cancelled, Faulted };

struct GoogleSignInError {
    std::string Status;  // "DeveloperError", "NetworkError", ...
    std::string Message;
};

struct GoogleSignInResult {
    GoogleSignInStatus Status = GoogleSignInStatus::Faulted;
    GoogleSignInUser User;                      // when Completed
    std::string Error;                          // when Faulted: the failure as a whole
    std::vector<GoogleSignInError> InnerErrors; // when Faulted: its causes, if known
};

// Google sign-in as the login flows use it. The callback comes from Poll(), on a later frame.
class GoogleSignIn {
public:
    using Callback = std::function<void(const GoogleSignInResult&)>;

    virtual ~GoogleSignIn() = default;

    virtual void Configure(const GoogleSignInConfiguration& configuration) = 0;
    virtual void SignIn(Callback callback) = 0;
    virtual void SignOut() = 0;
    // Signs out and takes back the app's access to the account.
    virtual void Disconnect() = 0;

    virtual void Poll() = 0;
};

}  // namespace engine::sdk
