/*
 * Signs the player in through Facebook and the account web service, then hands over to the
 * game-server client held by DataManager. Facebook calls chain through callbacks: InitFB,
 * InitCallback, LoginFB, LoginCallback and FetchProfileCallback, which starts the membership
 * check. The web steps are coroutines that build a request with Post, wait for it frame by frame
 * and then read the reply or log it. MyIDFB, Email and Gender carry results from the Facebook
 * steps to the web steps, so sign-up needs the login and profile steps to have run first. The
 * nickname is read from LoginManager's NickJRB field, and Register sends the finished account to
 * the game server.
 */
#include "net/LoginSDK.h"

#include "model/state/DataManager.h"
#include "model/state/Toasts.h"
#include "net/LoginManager.h"
#include "net/LoginUi.h"
#include "net/NetSettings.h"
#include "platform/core/JsonText.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/sdk/Facebook.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/InputField.h"
#include "platform/web/WebClient.h"
#include "platform/web/WorldWeb.h"

#include <nlohmann/json.hpp>

namespace {

// The limit counts bytes of the text itself and the dots come on top: with a limit of 512, a
// 600-byte body becomes 515 bytes, while one of exactly 512 is returned whole.
std::string Cut(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, limit)) + "...";
}

}  // namespace

LoginSDK::LoginSDK()
    : readPermission{"public_profile", "email", "user_friends", "user_games_activity"},
      publishPermission{"publish_actions"} {}

LoginSDK* LoginSDK::Instance(engine::World& world) { return engine::WorldInstance<LoginSDK>::Of(world); }
LoginSDK* LoginSDK::Instance() { return engine::WorldInstance<LoginSDK>::TryCurrent(); }

// The table is a static local, built on the first call and shared by all instances, so the
// returned pointer stays valid after this component is gone.
const engine::CallTable* LoginSDK::Callables() const {
    static const auto table = engine::CallTable::Of<LoginSDK>()
                                  .Add("InitFB", &LoginSDK::InitFB)
                                  .Add("CheckUserExistOrvani", &LoginSDK::CheckUserExistOrvani)
                                  .Add("CheckUserName", &LoginSDK::CheckUserName)
                                  .Add("CheckSignUpOrvani", &LoginSDK::CheckSignUpOrvani)
                                  .Add("SendSignUpOrvani", &LoginSDK::SendSignUpOrvani)
                                  .Add("SignUpOrvani", &LoginSDK::SignUpOrvani)
                                  .Add("CheckMemberDetailOrvani", &LoginSDK::CheckMemberDetailOrvani)
                                  .Add("UpdateVideo", &LoginSDK::UpdateVideo);
    return &table;
}

void LoginSDK::Start() {
    // Registers this component as the world's LoginSDK, which both Instance overloads look up;
    // OnDestroy takes the registration back.
    engine::WorldInstance<LoginSDK>::Set(*this);
    StartSequence("UpdateVideo", UpdateVideo());
}

void LoginSDK::OnDestroy() {
    engine::WorldInstance<LoginSDK>::Clear(*this);
}

// ----- Facebook -----

void LoginSDK::InitFB() {
    // The Facebook callbacks capture a handle instead of this, because the answer arrives later;
    // when the handle no longer resolves, the callback does nothing. LoginFB and LoginCallback
    // follow the same pattern.
    engine::Handle<LoginSDK> self(this);
    engine::sdk::DeviceServices::Of(GetWorld()).Facebook().Init(
        [self] {
            if (auto* sdk = self.Get()) sdk->InitCallback();
        },
        [](bool) {});
}

// Logs out before logging in, so that the login that follows does not build on a Facebook session
// left from earlier.
void LoginSDK::InitCallback() {
    engine::sdk::DeviceServices::Of(GetWorld()).Facebook().LogOut();
    LoginFB();
}

void LoginSDK::LoginFB() {
    auto& facebook = engine::sdk::DeviceServices::Of(GetWorld()).Facebook();
    facebook.ActivateApp();
    engine::Handle<LoginSDK> self(this);
    facebook.LogInWithReadPermissions(readPermission, [self](const engine::sdk::FacebookLoginResult& result) {
        if (auto* sdk = self.Get()) sdk->LoginCallback(result);
    });
}

void LoginSDK::LoginCallback(const engine::sdk::FacebookLoginResult& result) {
    if (result.Status == engine::sdk::FacebookLoginStatus::LoggedIn && result.AccessToken) {
        // MyIDFB is set only for a successful login that carries a token. The web flows that need
        // the id test it and stop with a logged error when it is empty.
        MyIDFB = result.AccessToken->UserId;
    }
    engine::Handle<LoginSDK> self(this);
    engine::sdk::DeviceServices::Of(GetWorld()).Facebook().GraphQuery(
        ProfilePath, engine::sdk::GraphMethod::Get, {}, [self](const engine::sdk::FacebookGraphResult& profile) {
            if (auto* sdk = self.Get()) sdk->FetchProfileCallback(profile);
        });
}

// First name, last name and gender must all be present, or the flow ends here with a warning and
// Email and Gender keep their former values. Only the email may be missing; it then becomes the
// text "no", which SignUpOrvani posts as it is.
void LoginSDK::FetchProfileCallback(const engine::sdk::FacebookGraphResult& result) {
    auto& log = GetWorld().GetLog();
    if (!result.Error.empty()) {
        log.Warning("LoginSDK: the Facebook profile did not come: {}", result.Error);
        return;
    }
    const auto& values = result.ResultDictionary;
    auto first = values.find("first_name"), last = values.find("last_name"), gender = values.find("gender");
    if (first == values.end() || last == values.end() || gender == values.end()) {
        log.Warning("LoginSDK: the Facebook profile lacks a name or the gender");
        return;
    }
    log.Info("Facebook profile: {} {}", first->second, last->second);
    auto email = values.find("email");
    Email = email != values.end() ? email->second : "no";
    Gender = gender->second;
    StartSequence("CheckUserExistOrvani", CheckUserExistOrvani());
    engine::Preferences::Of(GetWorld()).SetInt("FBLogined", 1);
}

// ----- the web API -----

std::string LoginSDK::SecurityKey() const { return GetWorld().GetSettings().Get(setting::AccountApiSecurityKey); }

// Callers put security_key into the fields themselves; withKey adds nothing and only decides
// whether an empty key setting refuses the post. An empty result means the reason is already
// logged, so callers just end their sequence.
std::optional<engine::HttpRequest> LoginSDK::Post(std::string_view path, std::vector<engine::FormField> fields,
                                                  bool withKey) {
    auto& world = GetWorld();
    auto& settings = world.GetSettings();
    std::string base = settings.Get(setting::AccountApiBaseUrl);
    if (base.empty()) {
        world.GetLog().Error("LoginSDK: the setting {} is not set; {} is not posted", setting::AccountApiBaseUrl,
                             path);
        return std::nullopt;
    }
    if (withKey && SecurityKey().empty()) {
        world.GetLog().Error("LoginSDK: the setting {} is not set; {} is not posted",
                             setting::AccountApiSecurityKey, path);
        return std::nullopt;
    }
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Trailing slashes were stripped from the base because each path starts with its own: a base
    // ending in "host/" plus "/api/checkUsername" gives "host/api/checkUsername", without a double
    // slash.
    return engine::WorldWebClient(world).PostForm(base + std::string(path), fields);
}

// Call it only once the request is done. A failed request and an unusable body both give an empty
// result after logging, so the caller needs a single test.
std::optional<nlohmann::json> LoginSDK::ReadReply(std::string_view operation, const engine::HttpRequest& request) {
    auto& log = GetWorld().GetLog();
    if (request.HasError()) {
        log.Error("{}: {}", operation, request.Error());
        return std::nullopt;
    }
    std::string why;
    auto reply = ParseReply(request.Text(), why);
    if (reply.is_discarded()) {
        log.Error("{}: the reply (HTTP {}) is not a JSON object ({})", operation, request.Status(), why);
        return std::nullopt;
    }
    return reply;
}

nlohmann::json LoginSDK::ParseReply(std::string_view body, std::string& why) {
    auto reply = engine::ParseJson(body, &why);
    // Valid JSON of another kind, such as the array [1], is turned into a discarded value too, so
    // callers can test is_discarded() alone and then look up keys.
    if (!reply.is_discarded() && !reply.is_object()) {
        why = "not an object";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return reply;
}

// Walks one key per step without copying the nodes. With the path data, msg, the reply
// {"data":{"msg":"Username valid"}} gives Username valid; if data were a plain string, the second
// step would find no object and give none.
std::optional<std::string> LoginSDK::ValueText(const nlohmann::json& reply, std::initializer_list<const char*> path) {
    const nlohmann::json* node = &reply;
    for (const char* key : path) {
        if (!node->is_object()) return std::nullopt;
        auto it = node->find(key);
        if (it == node->end()) return std::nullopt;
        node = &*it;
    }
    if (node->is_null()) return std::nullopt;
    // Strings are taken directly because dump() would wrap them in quotes and break comparisons.
    // Other values go through dump(), so both false and "false" come out as the text false.
    if (node->is_string()) return node->get<std::string>();
    return node->dump();
}

// Gives an empty string when the login controller or its nickname field is absent, so callers
// cannot tell that from a field left blank.
std::string LoginSDK::NickText() const {
    auto* login = LoginManager::Instance(GetWorld());
    const auto* input = login != nullptr ? login->NickJRB.Get() : nullptr;
    return input != nullptr ? input->Text() : std::string();
}

// Sends the game-server registration, or logs and returns when the password setting or the client
// is missing. The country sent here is the detected name, whereas SignUpOrvani posts the country
// code to the web service; without detection both are empty.
void LoginSDK::Register(const std::string& account, const std::string& nick) {
    auto& world = GetWorld();
    auto password = world.GetSettings().Get(setting::PartnerAccountPassword);
    if (password.empty()) {
        world.GetLog().Error("LoginSDK: the setting {} is not set; the account is not registered",
                             setting::PartnerAccountPassword);
        return;
    }
    auto* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->NetControl) {
        world.GetLog().Error("LoginSDK: there is no game-server client; the account is not registered");
        return;
    }
    std::string country = data->countryDetect ? data->countryDetect->countryName : std::string();
    data->NetControl->SendReigister(account, password, "No@", nick, country, MyIDFB.value_or(""));
}

engine::Sequence LoginSDK::CheckUserExistOrvani() {
    auto& log = GetWorld().GetLog();
    if (!MyIDFB) {
        log.Error("CheckUserExistOrvani: no Facebook user has logged in");
        co_return;
    }
    // The request is a local of the coroutine, so it lives across the waits; the loop below gives
    // control back each frame until it is done.
    auto request = Post("/api/checkPlatformUserID", {{"security_key", SecurityKey()}, {"platform_user_id", *MyIDFB}});
    if (!request) co_return;
    while (!request->IsDone()) co_await engine::NextFrame{};
    auto reply = ReadReply("CheckUserExistOrvani", *request);
    if (!reply) co_return;
    // Only an is_exist that reads as false opens the nickname panel. Any other value, or a reply
    // without the key, continues to the game-server sign-in with the Facebook id.
    if (ValueText(*reply, {"is_exist"}) == "false") {
        if (auto* login = LoginManager::Instance(GetWorld())) login->ShowNickFacebook();
        co_return;
    }
    auto* data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->NetControl) data->NetControl->SendSignInByFB(*MyIDFB);
}

engine::Sequence LoginSDK::CheckUserName() {
    // Read once, before the wait, so the nickname registered is the one that was checked even if
    // the player edits the field meanwhile.
    std::string nick = NickText();
    auto request = Post("/api/checkUsername", {{"username", nick}, {"security_key", SecurityKey()}});
    if (!request) co_return;
    while (!request->IsDone()) co_await engine::NextFrame{};
    auto reply = ReadReply("CheckUserName", *request);
    if (!reply) co_return;
    if (ValueText(*reply, {"data", "msg"}) == "Username valid") {
        if (!MyIDFB) {
            GetWorld().GetLog().Error("CheckUserName: no Facebook user has logged in; nothing is registered");
            co_return;
        }
        // The id keeps accounts of different Facebook users apart: id 100 gives the account
        // UserFB100. SignUpOrvani forms its account name differently, from the nickname and the
        // id.
        Register("UserFB" + *MyIDFB, nick);
    } else {
        ShowToast(GetWorld(), "Username exist!");
    }
}

// Both entry points start the same sequence under the same name; they exist as separate callable
// names.
void LoginSDK::CheckSignUpOrvani() { StartSequence("SignUpOrvani", SignUpOrvani()); }
void LoginSDK::SendSignUpOrvani() { StartSequence("SignUpOrvani", SignUpOrvani()); }

engine::Sequence LoginSDK::SignUpOrvani() {
    auto& world = GetWorld();
    if (!MyIDFB) {
        world.GetLog().Error("SignUpOrvani: no Facebook user has logged in");
        co_return;
    }
    std::string nick = NickText();
    auto* data = DataManager::Instance(GetWorld());
    std::string country = data != nullptr && data->countryDetect ? data->countryDetect->countryCode : std::string();
    auto request = Post("/api/MemberSignup", {{"security_key", SecurityKey()},
                                              {"username", nick + *MyIDFB},
                                              {"nickname", nick},
                                              {"platform_user_id", *MyIDFB},
                                              {"email", Email},
                                              {"gender", Gender == "male" ? "M" : "F"},
                                              {"country", country},
                                              {"register_from", "Facebook"}});
    if (!request) co_return;
    while (!request->IsDone()) co_await engine::NextFrame{};
    if (request->HasError()) {
        world.GetLog().Error("SignUpOrvani: {}", request->Error());
        ShowToast(world, "Username or nickname exist!");
        co_return;
    }
    // The body is logged but not parsed; reaching this point without a request error is what sets
    // ChekedOrvaniOk and starts the game registration.
    world.GetLog().Info("SignUpOrvani: {}", Cut(request->Text(), MaxLoggedBody));
    ChekedOrvaniOk = true;
    Register(nick + *MyIDFB, nick);
}

// A query for the log only: the reply changes no state and starts no further step.
engine::Sequence LoginSDK::CheckMemberDetailOrvani() {
    auto& log = GetWorld().GetLog();
    if (!MyIDFB) {
        log.Error("CheckMemberDetailOrvani: no Facebook user has logged in");
        co_return;
    }
    auto request = Post("/api/GetMemberDetails", {{"security_key", SecurityKey()}, {"memberid", *MyIDFB}});
    if (!request) co_return;
    while (!request->IsDone()) co_await engine::NextFrame{};
    if (request->HasError()) {
        log.Error("CheckMemberDetailOrvani: {}", request->Error());
    } else {
        log.Info("CheckMemberDetailOrvani: {}", Cut(request->Text(), MaxLoggedBody));
    }
}

// Start runs this before any login, so it depends on settings alone and not on MyIDFB. Its outcome
// is only logged, and the login flow does not wait for it.
engine::Sequence LoginSDK::UpdateVideo() {
    auto& world = GetWorld();
    std::string user = world.GetSettings().Get(setting::GameDataUserName);
    if (user.empty()) {
        world.GetLog().Error("UpdateVideo: the setting {} is not set; nothing is posted", setting::GameDataUserName);
        co_return;
    }
    auto request = Post("/api/UpdateMobileGameData", {{"security_key", SecurityKey()}, {"gameid", "4"}, {"username", user}});
    if (!request) co_return;
    while (!request->IsDone()) co_await engine::NextFrame{};
    if (request->HasError()) {
        world.GetLog().Error("UpdateVideo: {}", request->Error());
    } else {
        world.GetLog().Info("Data: {}", Cut(request->Text(), MaxLoggedBody));
    }
}
