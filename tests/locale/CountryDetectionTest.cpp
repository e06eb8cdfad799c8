/*
 * Drives country detection inside small throwaway worlds, with a local HTTP server playing both
 * web services and fakes standing in for the login scene and the client state. The sequence tests
 * put the server's address into the settings, build a Locator from them, set preferences or a
 * device position, and only then run the sequence frame by frame to its end. Outcomes are read
 * from the detection component's fields, the combo's recorded calls, the world's log, the
 * preferences and the server's request list. The parser and flag tests need no server and call
 * their methods directly.
 */
#include "locale/CountryDetection.h"

#include "LocaleTestWorld.h"
#include "locale/DictionaryText.h"
#include "locale/LocaleHooks.h"
#include "platform/storage/Preferences.h"
#include "platform/web/LocationService.h"
#include "platform/web/WebClient.h"
#include "platform/web/WorldWeb.h"
#include "support/LocalHttpServer.h"
#include "support/ClosedPort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using localetest::TestWorld;
using testsupport::HttpReply;
using testsupport::LocalHttpServer;

// The numbers are quoted strings, so a case can pass "" or "east" for one. The currency member at
// the end matters: it puts a comma after the longitude, and the parser rejects an answer whose
// longitude has none. The code is pasted in without escaping.
std::string GeoIpReply(const std::string& code, const std::string& lat = "21.0333", const std::string& lng = "105.85") {
    return R"({"geoplugin_request":"203.0.113.7","geoplugin_status":200,"geoplugin_city":"Hanoi","geoplugin_countryCode":")" +
           code + R"(","geoplugin_latitude":")" + lat + R"(","geoplugin_longitude":")" + lng +
           R"(","geoplugin_currencyCode":"VND"})";
}

// The login scene's language drop-down, as the login scene would adapt it.
struct FakeCombo : LanguageCombo {
    // Visibility and value changes go into one shared list, so a test can check their order across
    // both setters.
    void SetShown(bool value) override {
        shown = value;
        calls.push_back(value ? "show" : "hide");
    }
    int GetValue() const override { return value; }
    // Records and stores the value but raises no change event, so selecting an entry here never
    // switches the text language by itself.
    void SetValue(int v) override {
        value = v;
        calls.push_back("value " + std::to_string(v));
    }
    // Stays empty until the first SetShown call, which tells "never touched" from "hidden".
    std::optional<bool> shown;
    int value = 0;
    // Order counts: Vietnam expects "show" then "value 1", while other countries expect "value 0"
    // then "hide".
    std::vector<std::string> calls;
};

// One server plays both services, and the paths keep them apart: geo-IP requests arrive at
// "/json.gp", reverse geocoding under "/geo/".
engine::Settings ServiceSettings(const LocalHttpServer& server) {
    engine::Settings settings;
    settings.Set(std::string(setting::GeoIpServiceUrl), server.BaseUrl());
    settings.Set(std::string(setting::ReverseGeocodingServiceUrl), server.BaseUrl() + "/geo/");
    return settings;
}

// A client-state object with the country table and the locator, its hooks filled in.
struct Locator {
    // The country table sits on the same entity as the detection, which then has it without being
    // handed a pointer. The body runs after all members are constructed, so combo can be passed on
    // here although it is declared after test.
    explicit Locator(engine::Settings settings) : test(false, std::move(settings)) {
        auto& entity = test.world->CreateEntity("DataManager");
        entity.AddComponent<CountryData>();
        detect = &entity.AddComponent<CountryDetection>();
        state = &test.world->CreateEntity("ClientState").AddComponent<localetest::FakeClientState>();
        test.world->CreateEntity("LoginScene").AddComponent<localetest::FakeLoginScene>(combo);
    }

    engine::Preferences& Prefs() { return engine::Preferences::Of(*test.world); }
    engine::LocationService& Location() { return engine::LocationService::Of(*test.world); }

    // Runs the sequence to its end in frames of `dt` game seconds, for at most 30 s of real time.
    // While a web request is in flight the game clock stands still (unless `clockRunsDuringRequests`):
    // the local server's answer then takes no game time, so however slowly this machine runs, the
    // lookups' game-clock time-outs cannot run out before the answer is in.
    double Run(engine::Sequence sequence, float dt = 0.05f, bool clockRunsDuringRequests = false) {
        auto handle = detect->StartSequence(std::move(sequence));
        // The limit uses the real clock because the game clock may be standing still while a
        // request is open.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        engine::WebClient& web = engine::WorldWebClient(*test.world);
        while (test.world->GetSequences().IsRunning(handle)) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the sequence did not end";
                break;
            }
            // Looked at anew before each frame, so game time resumes as soon as no request is
            // active.
            const bool waiting = !clockRunsDuringRequests && web.ActiveCount() > 0;
            // A zero-length step still runs a frame, which lets the sequence notice a finished
            // request without its time-out advancing.
            test.world->Step(waiting ? 0.0f : dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // This is the world's total game time, not the time since the call. It equals the length
        // of the sequence only when the world has not been stepped before.
        return test.world->GetTime().SecondsAsDouble();
    }

    TestWorld test;
    // Not owned: the component belongs to the world inside test, as does the one behind state.
    CountryDetection* detect = nullptr;
    FakeCombo combo;
    localetest::FakeClientState* state = nullptr;
    const std::vector<std::string>& languages() const { return state->languages; }
};

// With no "Language" preference stored, the lookup has to fill in the code, name and coordinates
// and then make the language choice as well.
TEST(CountryDetection, GeoIpLookupFindsTheCountryAndPicksTheFirstLanguage) {
    struct Case {
        const char* code;
        const char* name;
        std::vector<std::string> comboCalls;
    };
    // No language saved yet: English is selected; Vietnam shows the choice set to Vietnamese.
    for (const Case& c : std::vector<Case>{{"VN", "Vietnam", {"show", "value 1"}},
                                           {"FR", "France", {"value 0", "hide"}}}) {
        LocalHttpServer server;
        server.Serve("GET", "/json.gp", {200, GeoIpReply(c.code)});
        Locator l(ServiceSettings(server));
        l.Run(l.detect->GetCountryCodeViaIP());

        EXPECT_EQ(l.detect->countryCode, c.code);
        EXPECT_EQ(l.detect->countryName, c.name);
        EXPECT_FLOAT_EQ(l.detect->lat, 21.0333f);
        EXPECT_FLOAT_EQ(l.detect->lng, 105.85f);
        EXPECT_TRUE(l.test.Logged(std::string("CountryCode from IP: ") + c.code));
        // English texts are chosen for Vietnam too; there only the drop-down moves to entry 1.
        EXPECT_EQ(l.languages(), std::vector<std::string>{"English"});
        EXPECT_EQ(l.combo.calls, c.comboCalls) << c.code;
    }
}

TEST(CountryDetection, SavedLanguageKeepsTheLanguageAndShowsTheChoiceOnlyInVietnam) {
    for (const char* code : {"VN", "DE"}) {
        LocalHttpServer server;
        server.Serve("GET", "/json.gp", {200, GeoIpReply(code)});
        Locator l(ServiceSettings(server));
        // 1 stands for Vietnamese in this preference. Any stored value must stop the lookup from
        // picking a language, whatever country it finds.
        l.Prefs().SetInt("Language", 1);
        l.Run(l.detect->GetCountryCodeViaIP());
        // No language is chosen and no "value" call appears below; only the visibility of the
        // drop-down still depends on the country.
        EXPECT_TRUE(l.languages().empty());
        EXPECT_EQ(l.combo.calls, std::vector<std::string>{std::string(code) == "VN" ? "show" : "hide"});
    }
    // Without a login scene only the text table's language is chosen.
    LocalHttpServer server;
    server.Serve("GET", "/json.gp", {200, GeoIpReply("VN")});
    Locator l(ServiceSettings(server));
    // The hook must be cleared after the Locator has filled it in and before the sequence runs.
    LocaleHooks::Of(*l.test.world).LoginScene = nullptr;
    l.Run(l.detect->GetCountryCodeViaIP());
    EXPECT_EQ(l.detect->countryCode, "VN");
    EXPECT_EQ(l.languages(), std::vector<std::string>{"English"});
    EXPECT_TRUE(l.combo.calls.empty());
}

// The parser finds its values by searching for key names, so bare keys such as "countryCode" work
// as well as the prefixed ones. Coordinates that cannot be parsed become 0, but a missing key,
// comma or usable code rejects the whole answer.
TEST(CountryDetection, GeoIpAnswersReadByPosition) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> code;  // nullopt: unreadable
        // Longitude comes before latitude here, the reverse of GeoIpReply's arguments.
        // GeoIpReply("JP", "36", "east") therefore expects 0 and then 36.
        float lng = 0.0f;
        float lat = 0.0f;
    };
    const std::vector<Case> cases = {
        {"a full answer", GeoIpReply("VN"), "VN", 105.85f, 21.0333f},
        {"an unparsable longitude", GeoIpReply("JP", "36", "east"), "JP", 0.0f, 36.0f},
        {"an empty latitude", GeoIpReply("JP", "", "138"), "JP", 138.0f, 0.0f},
        {"no country code", R"({"latitude":"1","longitude":"2",})", std::nullopt},
        {"an empty country code", GeoIpReply(""), std::nullopt},
        {"a text ending in the code", R"({"countryCode":"V)", std::nullopt},
        {"no longitude", R"({"countryCode":"VN","latitude":"1",})", std::nullopt},
        {"a last member without a comma", R"({"countryCode":"VN","latitude":"1","longitude":"2"})", std::nullopt},
        {"a key at the very end", R"({"countryCode":"VN","latitude":"1","longitude)", std::nullopt},
        {"an HTML page", "<!DOCTYPE html><html>countryCode</html>", std::nullopt},
        {"bytes of a multi-byte letter", "{\"countryCode\":\"\xc3\xa9\",\"latitude\":\"1\",\"longitude\":\"2\",}", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string error;
        auto answer = CountryDetection::ParseGeoIpReply(c.text, &error);
        // Stops the test on a mismatch, so past the next line both the answer and the expected
        // code are known to hold a value.
        ASSERT_EQ(answer.has_value(), c.code.has_value()) << c.what << ": " << error;
        if (!answer) continue;
        EXPECT_EQ(answer->code, *c.code) << c.what;
        EXPECT_FLOAT_EQ(answer->lng, c.lng) << c.what;
        EXPECT_FLOAT_EQ(answer->lat, c.lat) << c.what;
    }
}

// Whatever goes wrong, the lookup must end with the code "XX" and leave the name alone.
TEST(CountryDetection, FailedGeoIpLookupGivesUnknownCodeAndKeepsTheName) {
    struct Case {
        const char* what;
        HttpReply reply;
        const char* logged;
    };
    for (const Case& c : std::vector<Case>{{"a server error", {500, GeoIpReply("VN")}, "answered HTTP 500"},
                                           {"garbage", {200, "\x01\x02{{{"}, "unreadable geo-IP answer"},
                                           {"an empty body", {200, ""}, "CountryDetection"}}) {
        LocalHttpServer server;
        server.Serve("GET", "/json.gp", c.reply);
        Locator l(ServiceSettings(server));
        // Set beforehand to show that a failed lookup replaces the code but does not overwrite a
        // name found earlier.
        l.detect->countryName = "Earlier";
        l.Run(l.detect->GetCountryCodeViaIP());
        EXPECT_EQ(l.detect->countryCode, "XX") << c.what;
        EXPECT_EQ(l.detect->countryName, "Earlier") << c.what;
        // For the empty body the log is not checked, only the resulting fields and the combo
        // calls.
        if (std::string(c.what) != "an empty body") {
            EXPECT_TRUE(l.test.Logged(c.logged)) << c.what;
        }
        // The language choice still follows.
        EXPECT_EQ(l.combo.calls, (std::vector<std::string>{"value 0", "hide"})) << c.what;
    }

    // No server at all, and no address set.
    test_support::ClosedPort closed;
    engine::Settings unreachable;
    // The scheme is added here because the closed port supplies just its address.
    unreachable.Set(std::string(setting::GeoIpServiceUrl), "http://" + closed.Address());
    Locator refused(unreachable);
    refused.Run(refused.detect->GetCountryCodeViaIP());
    EXPECT_EQ(refused.detect->countryCode, "XX");

    Locator unset{engine::Settings{}};
    unset.Run(unset.detect->GetCountryCodeViaIP());
    // A missing address ends in the same "XX" as a failed request, with a log line naming the
    // setting.
    EXPECT_EQ(unset.detect->countryCode, "XX");
    EXPECT_TRUE(unset.test.Logged("GeoIpServiceUrl is not set"));
}

TEST(CountryDetection, GeoIpLookupGivesUpAfterEightSeconds) {
    // The answer is held back until the lookup has given up, however long that takes.
    std::atomic<bool> gaveUp{false};
    LocalHttpServer server;
    // The handler captures gaveUp by reference, so the flag is declared before the server and
    // outlives it.
    server.Handle("GET", "/json.gp", [&gaveUp](const testsupport::HttpExchange&) {
        const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The cap lets the handler return even if the flag is never set, so a failing run cannot
        // hang here for good.
        while (!gaveUp.load() && std::chrono::steady_clock::now() < cap) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return HttpReply{200, GeoIpReply("VN")};
    });
    Locator l(ServiceSettings(server));
    // The game clock has to run during the request here; frozen as usual, it would never reach the
    // time-out. In frames of 0.5 s, 8 s pass after 16 frames.
    const double endedAt = l.Run(l.detect->GetCountryCodeViaIP(), 0.5f, true);
    // Releases the handler, which would otherwise keep waiting until its 30 s cap.
    gaveUp = true;
    EXPECT_EQ(l.detect->countryCode, "XX");
    EXPECT_TRUE(l.test.Logged("no geo-IP answer within 8 s"));
    EXPECT_GT(endedAt, 8.0);
    // The time-out can be noticed only at a frame boundary, so the upper bound leaves room for up
    // to three frames of 0.5 s beyond 8 s.
    EXPECT_LT(endedAt, 9.5);
}

// Covers the order in which a code is chosen: a given code first, then a saved one if saving is
// on, then a lookup.
TEST(CountryDetection, LocateWithGivenOrSavedCode) {
    LocalHttpServer server;
    server.Serve("GET", "/json.gp", {200, GeoIpReply("VN")});

    {  // A saved code is used without any request.
        Locator l(ServiceSettings(server));
        l.detect->saveCountryCode = true;
        l.Prefs().SetString("CountryCode", "FR");
        l.detect->LocateNow();
        l.Run(l.detect->Locate());
        EXPECT_EQ(l.detect->countryCode, "FR");
        EXPECT_EQ(l.detect->countryName, "France");
        EXPECT_EQ(l.detect->continentName, "Europe");
        EXPECT_TRUE(l.detect->success);
        EXPECT_TRUE(l.detect->done);
        // The server would have answered "VN", so "FR" together with an empty request list shows
        // that the preference alone decided.
        EXPECT_TRUE(server.Requests().empty());
    }
    {  // "UK" means "GB"; a given code asks nobody and ignores saved data.
        Locator l(ServiceSettings(server));
        l.Run(l.detect->Locate("UK"));
        EXPECT_EQ(l.detect->countryCode, "GB");
        EXPECT_EQ(l.detect->countryName, "United Kingdom");
        // No service was asked, so these coordinates come from the country table.
        EXPECT_FLOAT_EQ(l.detect->lng, -2.0f);
        EXPECT_FLOAT_EQ(l.detect->lat, 54.0f);
        EXPECT_TRUE(l.test.Logged("CountryDetection.Locate: Located! - GB, United Kingdom, Europe"));
        EXPECT_TRUE(server.Requests().empty());
    }
    {  // A saved "XX" asks the geo-IP service, and the located code is saved.
        Locator l(ServiceSettings(server));
        l.detect->saveCountryCode = true;
        // "XX" marks an unknown country, so as a saved value it counts as nothing saved.
        l.Prefs().SetString("CountryCode", "XX");
        l.Run(l.detect->Locate());
        EXPECT_EQ(l.detect->countryCode, "VN");
        EXPECT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(l.Prefs().GetString("CountryCode"), "VN");
    }
    {  // Without saveCountryCode the preference is neither read nor written.
        Locator l(ServiceSettings(server));
        l.Prefs().SetString("CountryCode", "FR");
        l.Run(l.detect->Locate());
        EXPECT_EQ(l.detect->countryCode, "VN");
        // The located "VN" must not replace the stored "FR" while saving is off.
        EXPECT_EQ(l.Prefs().GetString("CountryCode"), "FR");
    }
}

// No service address is set and no device position is configured, so every way of locating fails.
TEST(CountryDetection, LocateFailingEverywhereEndsWithUnknown) {
    Locator l{engine::Settings{}};
    l.detect->saveCountryCode = true;
    l.Run(l.detect->Locate());
    EXPECT_EQ(l.detect->countryCode, "XX");
    EXPECT_EQ(l.detect->countryName, "Unknown");
    EXPECT_EQ(l.detect->statusMessage, "Could not determine Location");
    EXPECT_FALSE(l.detect->success);
    // done reports that the search has ended and success how it ended, so callers waiting for the
    // end must look at done.
    EXPECT_TRUE(l.detect->done);
    // The failure is not stored, so no "XX" lands in the preferences even with saving on.
    EXPECT_FALSE(l.Prefs().HasKey("CountryCode"));
}

// The reverse geocoder answers in plain text, of which the first two characters are taken as the
// code.
TEST(CountryDetection, DevicePositionIsReverseGeocoded) {
    struct Case {
        const char* what;
        std::string answer;
        std::string code;
        std::string name;
        bool geoIpAsked;
    };
    // "VN\r\n" is cut to "VN", and the HTML page gives "<!", which counts as a located code though
    // the table knows no such country. An answer that is too short or starts with non-ASCII bytes
    // gives "XX" instead, and only then is the geo-IP service asked.
    const std::vector<Case> cases = {
        {"a code with a line end", "VN\r\n", "VN", "Vietnam", false},
        {"one character", "V", "VN", "Vietnam", true},  // "XX" from the position, then the geo-IP service
        {"an HTML page", "<!DOCTYPE html><p>busy</p>", "<!", "Unknown", false},
        {"non-ASCII bytes", "\xc3\xa9t", "VN", "Vietnam", true},
    };
    for (const auto& c : cases) {
        LocalHttpServer server;
        server.Serve("GET", "/geo/countryCode", {200, c.answer});
        server.Serve("GET", "/json.gp", {200, GeoIpReply("VN")});
        Locator l(ServiceSettings(server));
        // The blank is deliberate: it must arrive as "%20" in the request.
        l.detect->gpsLookupUsername = "game client";
        engine::LocationService::Config config;
        config.EnabledByUser = true;
        config.StartSeconds = 2.5;
        // Lies beyond the pole so that the clamp shows in the request, as 90, while the longitude
        // passes unchanged.
        config.Reading.latitude = 91.5f;
        config.Reading.longitude = 105.85f;
        l.Location().Configure(config);

        l.Run(l.detect->Locate(), 0.25f);
        EXPECT_EQ(l.detect->countryCode, c.code) << c.what;
        EXPECT_EQ(l.detect->countryName, c.name) << c.what;
        EXPECT_TRUE(l.detect->success) << c.what;
        // Locate has to switch the location service off again once it has its reading.
        EXPECT_EQ(l.Location().Status(), engine::LocationServiceStatus::Stopped);
        const auto requests = server.Requests();
        // Guards the access to the first request below.
        ASSERT_FALSE(requests.empty());
        // The latitude is clamped to the globe; the account name is encoded.
        EXPECT_EQ(requests[0].Target, "/geo/countryCode?lat=90&lng=105.85&username=game%20client") << c.what;
        EXPECT_EQ(requests.size(), c.geoIpAsked ? 2u : 1u) << c.what;
    }
}

// Each case makes the device position useless in another way; all must end at the geo-IP service
// without asking the reverse geocoder.
TEST(CountryDetection, UnusableDevicePositionFallsBackToGeoIp) {
    struct Case {
        const char* what;
        engine::LocationService::Config config;
        const char* logged;
    };
    engine::LocationService::Config disabled;
    engine::LocationService::Config neverReady;
    neverReady.EnabledByUser = true;
    // The service never leaves its starting state, so only Locate's own time-out can end the wait.
    neverReady.Outcome = engine::LocationServiceStatus::Initializing;
    engine::LocationService::Config failing;
    failing.EnabledByUser = true;
    failing.Outcome = engine::LocationServiceStatus::Failed;
    // Enabled and working, but the reading keeps its default zeros. Latitude 0 with longitude 0 is
    // treated as no position, even though the service reports success.
    engine::LocationService::Config atZero;
    atZero.EnabledByUser = true;
    for (const Case& c : std::vector<Case>{{"disabled", disabled, "Locate: "},
                                           {"never ready", neverReady, "LocationService timed out"},
                                           {"failing", failing, "Unable to determine device location"},
                                           {"reading 0, 0", atZero, "Location found: 0 0 0 0"}}) {
        LocalHttpServer server;
        server.Serve("GET", "/json.gp", {200, GeoIpReply("VN")});
        Locator l(ServiceSettings(server));
        l.Location().Configure(c.config);
        const double endedAt = l.Run(l.detect->Locate(), 0.5f);
        EXPECT_EQ(l.detect->countryCode, "VN") << c.what;
        EXPECT_TRUE(l.test.Logged(c.logged)) << c.what;
        const auto requests = server.Requests();
        // A single request, to the geo-IP path, proves that no reverse geocoding was tried first.
        ASSERT_EQ(requests.size(), 1u) << c.what;
        EXPECT_EQ(requests[0].Path, "/json.gp") << c.what;
        if (std::string(c.what) == "never ready") {
            // Locate gives the service 20 game seconds, at least 40 frames of 0.5 s, before it
            // falls back.
            EXPECT_GE(endedAt, 20.0);
        }
    }
}

TEST(CountryDetection, FlagsByCode) {
    TestWorld test;
    auto& entity = test.world->CreateEntity("DataManager");
    entity.AddComponent<CountryData>();
    auto& detect = entity.AddComponent<CountryDetection>();
    ASSERT_TRUE(detect.LoadSpriteFlag("VN"));
    EXPECT_EQ(detect.LoadSpriteFlag("VN")->path, "100percent/flags/VN");
    // The sprite lookup swaps the name "Unknown" for the "XX" flag. The plain lookup below does
    // not, and neither lookup replaces an unlisted code such as "QQ".
    EXPECT_EQ(detect.LoadSpriteFlag("Unknown")->path, "100percent/flags/XX");
    EXPECT_FALSE(detect.LoadFlag("Unknown"));
    EXPECT_FALSE(detect.LoadSpriteFlag("QQ"));
    // A code from outside cannot leave the flag folder.
    EXPECT_FALSE(detect.LoadFlag(".."));
    // Every table code has its flag.
    for (const auto& row : detect.countryData->countryInfo()) EXPECT_TRUE(detect.LoadFlag(row.countryCode)) << row.countryCode;
}

TEST(CountryDetection, CodesFromOutsideNameNoFlag) {
    // A detected code stays as it came ("<!" from an HTML answer), so it reaches the flag loading as
    // it is. The second World's manifest lists what "../x" and "" would reach if the path were
    // joined blindly; the resources layer refuses those paths before it looks anything up.
    TestWorld shipped;
    // This world has a resource folder of its own, which the manifest is written to.
    TestWorld hostile(true);
    hostile.WriteResource("sprites.json",
                          R"({"sprites": ["100percent/flags/VN", "100percent/x", "100percent/flags"]})");
    for (TestWorld* test : {&shipped, &hostile}) {
        // No country table is added, as loading a flag by its code does not need one.
        auto& detect = test->world->CreateEntity("DataManager").AddComponent<CountryDetection>();
        // Shows that the manifest works in both worlds, so the failures below come from the codes
        // and not from an unreadable list.
        ASSERT_TRUE(detect.LoadFlag("VN"));
        struct Case {
            const char* code;
            bool refused;
        };
        // Joined to the flag folder, "../x" would lead to "100percent/x" and "" to the folder
        // itself, so both are refused. "<!" forms an ordinary path that is simply not listed, so
        // it fails without a refusal.
        for (const Case& c : {Case{"<!", false}, Case{"../x", true}, Case{"", true}}) {
            // Cleared for each code, or a refusal logged for an earlier one would count for the
            // next.
            test->log.clear();
            EXPECT_FALSE(detect.LoadFlag(c.code)) << c.code;
            EXPECT_FALSE(detect.LoadSpriteFlag(c.code)) << c.code;
            EXPECT_EQ(test->Logged("refused"), c.refused) << c.code;
        }
    }
    auto& detect = shipped.world->CreateEntity("Locator").AddComponent<CountryDetection>();
    // The table sits on another entity here, so it has to be assigned by hand before LoadData.
    detect.countryData = &shipped.world->CreateEntity("Table").AddComponent<CountryData>();
    // Succeeds for a code the table lacks: the code is kept as given and the name becomes
    // "Unknown".
    EXPECT_TRUE(detect.LoadData("<!"));
    EXPECT_EQ(detect.countryCode, "<!");
    EXPECT_EQ(detect.countryName, "Unknown");
    EXPECT_FALSE(detect.LoadFlag(detect.countryCode));
}

// The flag holder gets the player's country by name, and detection turns it into a code: "Japan"
// gives "JP" and so the flag path ending in JP.
TEST(CountryDetection, OwnFlagShowsOutsideConquestOnly) {
    for (bool conquest : {false, true}) {
        TestWorld test;
        auto& state = test.world->CreateEntity("DataManager");
        state.AddComponent<CountryData>();
        auto& detect = state.AddComponent<CountryDetection>();
        auto& hooks = test.world->CreateEntity("ClientState").AddComponent<localetest::FakeClientState>();
        // The hooks must be complete before the flag holder is created and stepped, since it reads
        // the country and the mode through them.
        hooks.detect = &detect;
        hooks.conquest = conquest;
        hooks.country = "Japan";

        auto& flag = test.world->CreateEntity("FlagHolder").AddComponent<FlagCountryDetect>();
        // One frame is enough for the flag holder to choose its texture.
        test.world->Step(0.02f);
        if (conquest) {
            // In conquest the texture stays unset; no substitute flag is shown.
            EXPECT_FALSE(flag.mainTexture);
        } else {
            ASSERT_TRUE(flag.mainTexture);
            EXPECT_EQ(flag.mainTexture->path, "100percent/flags/JP");
            EXPECT_TRUE(test.Logged("location Japan cc JP "));
        }
    }
}

}  // namespace
