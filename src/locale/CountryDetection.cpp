#include "locale/CountryDetection.h"

#include "locale/DictionaryText.h"
#include "locale/LocaleHooks.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"
#include "platform/web/LocationService.h"
#include "platform/web/WebClient.h"
#include "platform/web/WorldWeb.h"

#include <algorithm>
#include <exception>

namespace {

// Longest piece of an answer copied into the log.
constexpr std::size_t MaxLoggedReply = 2000;

std::string_view Clip(std::string_view text) { return text.substr(0, std::min(text.size(), MaxLoggedReply)); }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsGraphicAscii(char c) { return c > ' ' && c < 0x7f; }

// The quoted number that starts `offset` characters past the first occurrence of `key`: the text up
// to the character before the next comma (its closing quote).
std::optional<float> NumberAfter(std::string_view text, std::string_view key, std::size_t offset,
                                 std::string* error) {
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) {
        *error = fmt::format("no \"{}\"", key);
        return std::nullopt;
    }
    const std::size_t start = at + offset;
    const std::size_t comma = start <= text.size() ? text.find(',', start) : std::string_view::npos;
    if (comma == std::string_view::npos || comma < start + 1) {
        *error = fmt::format("the value of \"{}\" does not end in a comma", key);
        return std::nullopt;
    }
    return engine::TryParseFloat(text.substr(start, comma - 1 - start)).value_or(0.0f);
}

// "<base>/<path>" with one slash between them.
std::string JoinUrl(std::string base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + std::string(path);
}

}  // namespace

void CountryDetection::Awake() {
    if (!countryData) countryData = GetComponent<CountryData>();
    if (autoStart) StartSequence("Locate", Locate());
}

double CountryDetection::Now() const { return GetWorld().GetTime().SecondsAsDouble(); }

engine::Sequence CountryDetection::Locate() { co_await Locate(std::string(), true); }

engine::Sequence CountryDetection::Locate(std::string useCountryCode) {
    co_await Locate(std::move(useCountryCode), false);
}

void CountryDetection::LocateNow() { StartSequence("Locate", Locate(std::string(), true)); }

engine::Sequence CountryDetection::Locate(std::string useCountryCode, bool loadSavedData) {
    engine::Log& log = GetWorld().GetLog();
    log.Info("Locate: {}, {}", countryCode.empty() ? "Current Location" : countryCode,
             loadSavedData ? "allowed to load saved location" : "ignoring saved data");

    countryCode = useCountryCode;
    countryName.clear();
    continentName.clear();
    statusMessage.clear();
    done = false;
    success = false;

    if (!countryCode.empty()) {
        if (countryCode == "UK") countryCode = "GB";
        if (CountryData* table = countryData.Get()) {
            const int id = table->GetCountryID(countryCode);
            if (id >= 0) {
                const CountryInfo& row = table->countryInfo()[static_cast<std::size_t>(id)];
                lng = row.lng;
                lat = row.lat;
            }
        }
    }

    // A saved code takes the place of a given one; without a given code it is used unless it is "XX".
    const bool useSaved = loadSavedData && LoadSavedCountryCode() && !useCountryCode.empty();
    if (!useSaved) {
        if (countryCode.empty()) co_await GetCountryCodeViaGPS();
        if (countryCode.empty() || countryCode == UnknownCode) co_await GetCountryCodeViaIP();
        if (countryCode.empty() || countryCode == UnknownCode) {
            statusMessage = "Could not determine Location";
            countryCode = UnknownCode;
        }
    }

    success = LoadData(countryCode);
    done = true;
    log.Info("CountryDetection.Locate: {} - {}, {}, {}", success ? "Located!" : "Could not locate.", countryCode,
             countryName, continentName);
    if (success && saveCountryCode) {
        engine::Preferences::Of(GetWorld()).SetString(CountryCodePreference, countryCode);
    }
}

engine::Sequence CountryDetection::GetCountryCodeViaGPS() {
    engine::World& world = GetWorld();
    engine::Log& log = world.GetLog();
    engine::LocationService& location = engine::LocationService::Of(world);
    if (!location.IsEnabledByUser()) co_return;

    location.Start();
    int waits = LocationWaits;
    while (location.Status() == engine::LocationServiceStatus::Initializing && waits > 0) {
        co_await engine::Seconds{1.0f};
        --waits;
    }
    if (waits < 1) {
        log.Warning("LocationService timed out");
        co_return;
    }
    if (location.Status() == engine::LocationServiceStatus::Failed) {
        log.Warning("Unable to determine device location");
        co_return;
    }

    const engine::LocationInfo reading = location.LastData();
    log.Info("Location found: {} {} {} {} {}", engine::FormatNumber(reading.latitude),
             engine::FormatNumber(reading.longitude), engine::FormatNumber(reading.altitude),
             engine::FormatNumber(reading.horizontalAccuracy), engine::FormatNumber(reading.timestamp));
    lng = reading.longitude;
    lat = reading.latitude;
    location.Stop();
    if (lng == 0.0f && lat == 0.0f) co_return;

    log.Info("lng: {}, lat: {}", engine::FormatNumber(lng), engine::FormatNumber(lat));
    const std::string base = world.GetSettings().Get(setting::ReverseGeocodingServiceUrl);
    std::string reply;
    if (base.empty()) {
        log.Error("CountryDetection: the setting {} is not set; no reverse geocoding",
                  setting::ReverseGeocodingServiceUrl);
    } else {
        std::string query = "countryCode?lat=" + engine::FormatNumber(std::clamp(lat, -90.0f, 90.0f)) +
                            "&lng=" + engine::FormatNumber(std::clamp(lng, -180.0f, 180.0f));
        if (!gpsLookupUsername.empty()) query += "&" + engine::EncodeForm({{"username", gpsLookupUsername}});
        const std::string url = JoinUrl(base, query);
        log.Info("CountryDetection: {}", url);
        engine::HttpRequest request = engine::WorldWebClient(world).Get(url);
        const double sent = Now();
        while (!request.IsDone() && Now() - sent <= RequestTimeoutSeconds) co_await engine::Seconds{PollSeconds};

        if (!request.IsDone()) {
            log.Warning("CountryDetection: no reverse-geocoding answer within 8 s");
        } else if (request.HasError()) {
            log.Error("CountryDetection: {}", request.Error());
        } else if (request.Status() >= 400) {
            log.Error("CountryDetection: the reverse-geocoding service answered HTTP {}", request.Status());
        } else {
            reply = request.Text();
        }
    }

    countryCode = ParseReverseGeocodingReply(reply);
    if (reply.size() >= 2 && reply.compare(0, 2, "<!") == 0) log.Warning("{}", Clip(reply));
}

engine::Sequence CountryDetection::GetCountryCodeViaIP() {
    engine::World& world = GetWorld();
    engine::Log& log = world.GetLog();
    const std::string base = world.GetSettings().Get(setting::GeoIpServiceUrl);
    std::optional<GeoIpAnswer> answer;
    if (base.empty()) {
        log.Error("CountryDetection: the setting {} is not set; no geo-IP lookup", setting::GeoIpServiceUrl);
    } else {
        engine::HttpRequest request = engine::WorldWebClient(world).Get(JoinUrl(base, "json.gp"));
        const double sent = Now();
        while (!request.IsDone() && Now() - sent <= RequestTimeoutSeconds) co_await engine::Seconds{PollSeconds};

        if (!request.IsDone()) {
            log.Warning("CountryDetection: no geo-IP answer within 8 s");
        } else if (request.HasError()) {
            log.Error("CountryDetection: {}", request.Error());
        } else if (request.Status() >= 400) {
            log.Error("CountryDetection: the geo-IP service answered HTTP {}", request.Status());
        } else if (!request.Text().empty()) {
            std::string error;
            answer = ParseGeoIpReply(request.Text(), &error);
            if (!answer) log.Error("CountryDetection: unreadable geo-IP answer ({}): {}", error, Clip(request.Text()));
        }
    }

    if (answer) {
        countryCode = answer->code;
        log.Info("CountryCode from IP: {}", countryCode);
        lng = answer->lng;
        lat = answer->lat;
        LoadData(countryCode);
    } else {
        countryCode = UnknownCode;
    }
    ApplyLoginLanguage();
}

void CountryDetection::ApplyLoginLanguage() {
    engine::World& world = GetWorld();
    LocaleHooks& hooks = LocaleHooks::Of(world);
    LocaleLoginScene* login = hooks.LoginScene.Get();
    LanguageCombo* combo = login != nullptr ? &login->LanguageChoice() : nullptr;
    const bool inVietnam = countryCode == "VN";

    if (engine::Preferences::Of(world).HasKey(DictionaryText::LanguagePreference)) {
        if (combo != nullptr) combo->SetShown(inVietnam);
        return;
    }
    if (auto* state = hooks.ClientState.Get()) {
        try {
            state->SetTextLanguage(DictionaryText::English);
        } catch (const std::exception& e) {
            world.GetLog().Error("CountryDetection: selecting English failed: {}", e.what());
        }
    }
    if (combo == nullptr) return;
    if (inVietnam) {
        combo->SetShown(true);
        combo->SetValue(1);
    } else {
        combo->SetValue(0);
        combo->SetShown(false);
    }
}

bool CountryDetection::LoadSavedCountryCode() {
    auto& prefs = engine::Preferences::Of(GetWorld());
    if (!saveCountryCode || !prefs.HasKey(CountryCodePreference)) return false;
    countryCode = prefs.GetString(CountryCodePreference);
    return true;
}

bool CountryDetection::LoadData(std::string_view code) {
    countryCode = std::string(code);
    if (CountryData* table = countryData.Get()) {
        continentName = table->GetContinentName(countryCode);
        countryName = table->GetCountryName(countryCode);
    } else {
        GetWorld().GetLog().Warning("CountryDetection: no country table; every country is unknown");
        continentName = "Unknown";
        countryName = "Unknown";
    }
    return !countryCode.empty() && !countryName.empty() && !continentName.empty() && countryCode != UnknownCode;
}

std::optional<engine::Sprite> CountryDetection::LoadFlag(std::string_view cc) const {
    return engine::Resources::LoadSprite(GetWorld(), "100percent/" + flagPath + std::string(cc));
}

std::optional<engine::Sprite> CountryDetection::LoadSpriteFlag(std::string_view countrycode) const {
    return LoadFlag(countrycode == "Unknown" ? UnknownCode : countrycode);
}

std::optional<CountryDetection::GeoIpAnswer> CountryDetection::ParseGeoIpReply(std::string_view text,
                                                                               std::string* error) {
    std::string ignored;
    std::string& why = error != nullptr ? *error : ignored;
    const std::size_t key = text.find("countryCode");
    if (key == std::string_view::npos) {
        why = "no \"countryCode\"";
        return std::nullopt;
    }
    const std::size_t start = key + 14;
    if (start + 2 > text.size()) {
        why = "the text ends inside \"countryCode\"";
        return std::nullopt;
    }
    GeoIpAnswer answer;
    answer.code = std::string(text.substr(start, 2));
    if (!IsAsciiLetter(answer.code[0]) || !IsAsciiLetter(answer.code[1])) {
        why = "the country code is not two letters";
        return std::nullopt;
    }
    auto longitude = NumberAfter(text, "longitude", 12, &why);
    if (!longitude) return std::nullopt;
    auto latitude = NumberAfter(text, "latitude", 11, &why);
    if (!latitude) return std::nullopt;
    answer.lng = *longitude;
    answer.lat = *latitude;
    return answer;
}

std::string CountryDetection::ParseReverseGeocodingReply(std::string_view text) {
    if (text.size() < 2 || !IsGraphicAscii(text[0]) || !IsGraphicAscii(text[1])) return std::string(UnknownCode);
    return std::string(text.substr(0, 2));
}

void FlagCountryDetect::Start() {
    engine::World& world = GetWorld();
    LocaleHooks& hooks = LocaleHooks::Of(world);
    LocaleClientState* state = hooks.ClientState.Get();
    if (state != nullptr && state->InConquestMode()) return;
    CountryDetection* detect = state != nullptr ? state->CountryLocator() : nullptr;
    if (detect == nullptr) {
        world.GetLog().Warning("FlagCountryDetect: no country locator");
        return;
    }
    const std::string name = state->OwnCountryName();
    const std::string code = detect->countryData ? detect->countryData->GetCountryCode(name) : std::string(CountryDetection::UnknownCode);
    world.GetLog().Info("location {} cc {} ", name, code);
    mainTexture = detect->LoadFlag(code);
}
