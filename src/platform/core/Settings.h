#pragma once

#include <map>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Names of the settings the platform reads (the game's own sit beside the code that reads them).
// Values never live in code: they come from the settings file, the environment or the command line.
namespace setting {
inline constexpr std::string_view RoomMasterServerAddress = "RoomMasterServerAddress";
// The room server's URL ("http://host:port"): when set, rooms are on that server whatever the
// master-server address says; when not, on the in-process or offline room service.
inline constexpr std::string_view RoomServerUrl = "RoomServerUrl";
inline constexpr std::string_view DataFolder = "DataFolder";
inline constexpr std::string_view ResourcesFolder = "ResourcesFolder";
// PEM file of the certificate authorities HTTPS trusts; the system's bundle when not set.
inline constexpr std::string_view HttpsCaFile = "HttpsCaFile";
// How the device reaches the network: "NotReachable", "ReachableViaCarrierDataNetwork" or
// "ReachableViaLocalAreaNetwork"; looked up from the machine's interfaces when not set.
inline constexpr std::string_view NetworkReachability = "NetworkReachability";
// Local stand-ins of the social SDKs and the host activity (see platform/sdk).
inline constexpr std::string_view SdkFacebookLoginResult = "SdkFacebookLoginResult";
inline constexpr std::string_view SdkFacebookUserId = "SdkFacebookUserId";
inline constexpr std::string_view SdkFacebookAccessToken = "SdkFacebookAccessToken";
inline constexpr std::string_view SdkFacebookGraphReplies = "SdkFacebookGraphReplies";
inline constexpr std::string_view SdkGoogleSignInResult = "SdkGoogleSignInResult";
inline constexpr std::string_view SdkGoogleUserId = "SdkGoogleUserId";
inline constexpr std::string_view SdkGoogleDisplayName = "SdkGoogleDisplayName";
inline constexpr std::string_view SdkGoogleEmail = "SdkGoogleEmail";
inline constexpr std::string_view SdkGooglePictureUrl = "SdkGooglePictureUrl";
inline constexpr std::string_view SdkGoogleIdToken = "SdkGoogleIdToken";
inline constexpr std::string_view SdkGoogleErrorStatus = "SdkGoogleErrorStatus";
inline constexpr std::string_view SdkGoogleErrorMessage = "SdkGoogleErrorMessage";
inline constexpr std::string_view SdkHostAnswers = "SdkHostAnswers";
// The device location stand-in (see platform/web/LocationService.h).
inline constexpr std::string_view LocationServiceEnabled = "LocationServiceEnabled";
inline constexpr std::string_view LocationServiceReading = "LocationServiceReading";
inline constexpr std::string_view LocationServiceOutcome = "LocationServiceOutcome";
inline constexpr std::string_view LocationServiceStartSeconds = "LocationServiceStartSeconds";
}  // namespace setting

// What a setting holds, for Settings::Check.
enum class SettingType {
    Text,     // in a settings file, a JSON string
    Boolean,  // true or false (also "true", "false", "1", "0")
    Integer,  // a whole number from Min to Max (a JSON number or its text)
    Number,   // a finite number (a JSON number or its text)
};

struct SettingRule {
    std::string_view Key;
    SettingType Type = SettingType::Text;
    long long Min = 0;  // Integer only, both ends allowed
    long long Max = 0;
};

struct SettingsCheck {
    std::vector<std::string> Errors;    // a value of the wrong type or out of range
    std::vector<std::string> Warnings;  // a key no rule knows
};

// Settings as text values by key. Sources are applied weakest first: the settings file, then the
// environment (GAME_CLIENT_<key>), then --set KEY=VALUE from the command line.
class Settings {
public:
    static constexpr std::string_view EnvironmentPrefix = "GAME_CLIENT_";
    // A larger settings file is refused.
    static constexpr std::size_t MaxFileBytes = 1u << 20;

    // Reads a JSON object of key to value (strings, numbers and booleans; numbers and booleans are
    // kept as their JSON text, and remembered as such for Check). Returns an error text on failure
    // and leaves the settings as they were.
    std::optional<std::string> LoadFile(const std::string& path);
    std::optional<std::string> LoadJsonText(std::string_view text);

    // Takes every variable that starts with GAME_CLIENT_ from an environ-style list.
    void ApplyEnvironment(char** environ);

    // "KEY=VALUE"; returns an error text for a malformed entry.
    std::optional<std::string> ApplyOverride(std::string_view keyEqualsValue);

    void Set(std::string key, std::string value);
    bool Has(std::string_view key) const;
    // The value, or `fallback` when the key is absent.
    std::string Get(std::string_view key, std::string_view fallback = {}) const;
    std::optional<std::string> Find(std::string_view key) const;
    // Absent or empty values count as not set.
    bool IsSet(std::string_view key) const;

    const std::map<std::string, std::string, std::less<>>& All() const { return values_; }

    // Every value against the rules of the settings the client reads. Empty values count as not set.
    SettingsCheck Check(std::span<const SettingRule> rules) const;

    // The default settings file: $XDG_CONFIG_HOME/game-client/settings.json, else
    // ~/.config/game-client/settings.json.
    static std::string DefaultPath();

private:
    enum class JsonKind { String, Number, Boolean };

    std::map<std::string, std::string, std::less<>> values_;
    // The JSON kind of each value that came from a file and was not replaced since.
    std::map<std::string, JsonKind, std::less<>> fileKinds_;
};

}  // namespace engine
