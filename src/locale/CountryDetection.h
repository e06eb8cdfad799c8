#pragma once

#include "locale/CountryData.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "platform/storage/Resources.h"

#include <optional>
#include <string>
#include <string_view>

namespace setting {
// Country detection's web services (base addresses, http or https): the geo-IP service answers
// "<base>/json.gp", the reverse-geocoding service "<base>/countryCode?lat=..&lng=..".
inline constexpr std::string_view GeoIpServiceUrl = "GeoIpServiceUrl";
inline constexpr std::string_view ReverseGeocodingServiceUrl = "ReverseGeocodingServiceUrl";
}  // namespace setting

// The country locator: finds out which country the player is in, keeps the result for the whole
// run and loads flag pictures by country code. The client state holds one and starts its geo-IP
// lookup when it wakes; the detected NAME is sent at registration and compared by the local
// rankings, the detected CODE is sent by the account web API's sign-up.
//
// Two web services answer it, at addresses given by the settings GeoIpServiceUrl and
// ReverseGeocodingServiceUrl: the geo-IP service ("<base>/json.gp", compact JSON with the members
// "countryCode", "longitude" and "latitude") and the reverse-geocoding service
// ("<base>/countryCode?lat=..&lng=..[&username=..]", the code as plain text). Every request is
// polled every 0.2 s and given up after 8 s. An answer that cannot be read is logged and gives "XX".
//
// The end of the geo-IP lookup picks the login scene's first language through LocaleHooks.
class CountryDetection : public engine::Component {
public:
    static constexpr std::string_view CountryCodePreference = "CountryCode";
    static constexpr std::string_view UnknownCode = "XX";
    static constexpr float PollSeconds = 0.2f;
    static constexpr double RequestTimeoutSeconds = 8.0;
    static constexpr int LocationWaits = 20;

    CountryDetection() = default;
    CountryDetection(const CountryDetection&) = default;

    // The country table; when none is set, the table component of this object (taken on waking).
    engine::Handle<CountryData> countryData;

    // The result of the last lookup.
    std::string countryCode;    // two letters, "XX" when detection failed, empty before any lookup
    std::string countryName;    // from the table; "Unknown" for a code it does not hold
    std::string continentName;  // likewise
    float lng = 0.0f;
    float lat = 0.0f;

    // Scene settings.
    bool autoStart = false;        // run Locate() when the locator wakes
    bool saveCountryCode = false;  // allow reading and writing the preference "CountryCode"
    std::string gpsLookupUsername;  // account name of the reverse-geocoding service; sent when set
    std::string flagPath = "flags/";  // flag folder below "100percent/"

    // Outcome of the last Locate, for a status display.
    std::string statusMessage;
    bool done = false;
    bool success = false;

    void Awake() override;

    // The full locate sequence: a given code (or the saved one), else the device position, else
    // the geo-IP service; "XX" when all fail. Saves a located code when saveCountryCode is on.
    engine::Sequence Locate(std::string useCountryCode, bool loadSavedData);
    engine::Sequence Locate();                            // Locate("", true)
    engine::Sequence Locate(std::string useCountryCode);  // Locate(code, false)
    // Starts Locate("", true) without waiting for it.
    void LocateNow();

    engine::Sequence GetCountryCodeViaIP();
    engine::Sequence GetCountryCodeViaGPS();

    bool LoadSavedCountryCode();
    // Sets the code and looks its name and continent up; true for any non-empty code but "XX".
    bool LoadData(std::string_view code);

    // The flag picture "100percent/" + flagPath + cc, or none.
    std::optional<engine::Sprite> LoadFlag(std::string_view cc) const;
    // The same, with "Unknown" read as "XX" (screens pass the code of a stored country name).
    std::optional<engine::Sprite> LoadSpriteFlag(std::string_view countrycode) const;

    void TabFriend_click() {}

    // A geo-IP answer read by position: the two characters 14 past the first "countryCode" (two
    // ASCII letters), and the quoted numbers after "longitude" and "latitude" (0 when they do not
    // parse). nullopt with `error` set when a member is missing or the text ends too soon.
    struct GeoIpAnswer {
        std::string code;
        float lng = 0.0f;
        float lat = 0.0f;
    };
    static std::optional<GeoIpAnswer> ParseGeoIpReply(std::string_view text, std::string* error);
    // The code in a reverse-geocoding answer: its first two characters, "XX" when it is shorter or
    // they are not printable ASCII.
    static std::string ParseReverseGeocodingReply(std::string_view text);

private:
    double Now() const;
    // The end of the geo-IP lookup: the login scene's language choice.
    void ApplyLoginLanguage();
};

// Shows the player's own flag on a scene object (not in conquest mode).
class FlagCountryDetect : public engine::Component {
public:
    FlagCountryDetect() = default;
    FlagCountryDetect(const FlagCountryDetect&) = default;

    // The object whose renderer shows the flag.
    engine::Handle<engine::Entity> Flag;
    // The picture set as the Flag object's main texture; none when no flag was found.
    std::optional<engine::Sprite> mainTexture;

    void Start() override;
};
