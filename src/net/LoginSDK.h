#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/web/HttpRequest.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {
struct FacebookLoginResult;
struct FacebookGraphResult;
}  // namespace engine::sdk

// The login scene's client of the makers' account web service and its Facebook login: log in to
// Facebook, read the profile, ask the web service whether the Facebook user is a member, then sign
// in to the game server by the Facebook id or ask for a nickname, sign the member up and register
// the matching game account. On its first frame it posts one game-data update.
//
// Web API: HTTPS form posts to the setting AccountApiBaseUrl + "/api/...", each with the setting
// AccountApiSecurityKey as security_key; the replies are JSON objects. A post whose settings are
// not set is refused with an error in the log. A reply with an HTTP error status is read like any
// other; a body that is not a JSON object ends the flow with an error in the log.
class LoginSDK : public engine::Component {
public:
    static constexpr std::string_view ProfilePath = "/me?fields=first_name,last_name,email,gender";
    // Reply bodies written to the log are cut to this length.
    static constexpr std::size_t MaxLoggedBody = 512;

    LoginSDK();
    LoginSDK(const LoginSDK&) = delete;

    static LoginSDK* Instance();
    static LoginSDK* Instance(engine::World& world);

    std::optional<std::string> MyIDFB;
    std::string Email;
    std::string Gender;
    bool ChekedOrvaniOk = false;
    std::vector<std::string> readPermission;
    std::vector<std::string> publishPermission;

    void Start() override;
    void OnDestroy() override;
    const engine::CallTable* Callables() const override;

    void InitFB();
    void InitCallback();
    void LoginFB();
    void LoginCallback(const engine::sdk::FacebookLoginResult& result);
    void FetchProfileCallback(const engine::sdk::FacebookGraphResult& result);

    engine::Sequence CheckUserExistOrvani();
    engine::Sequence CheckUserName();
    void CheckSignUpOrvani();
    void SendSignUpOrvani();
    engine::Sequence SignUpOrvani();
    engine::Sequence CheckMemberDetailOrvani();
    engine::Sequence UpdateVideo();

    // A JSON value as text: strings as they are, true/false, numbers as written; none when the
    // value is missing or null.
    static std::optional<std::string> ValueText(const nlohmann::json& reply, std::initializer_list<const char*> path);
    // A reply body as a JSON object; a discarded value (and the reason in `why`) for anything else.
    static nlohmann::json ParseReply(std::string_view body, std::string& why);

private:
    // Starts the post, or gives none (logged) when an address or the key is not set.
    std::optional<engine::HttpRequest> Post(std::string_view path, std::vector<engine::FormField> fields,
                                            bool withKey = true);
    // The reply as a JSON object, or none (logged).
    std::optional<nlohmann::json> ReadReply(std::string_view operation, const engine::HttpRequest& request);
    std::string NickText() const;
    std::string SecurityKey() const;
    void Register(const std::string& account, const std::string& nick);
};
