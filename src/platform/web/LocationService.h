#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings;
class World;

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

// One reading of the device's position.
struct LocationInfo {
    float latitude = 0.0f;   // degrees north
    float longitude = 0.0f;  // degrees east
    float altitude = 0.0f;   // metres
    float horizontalAccuracy = 0.0f;  // metres
    double timestamp = 0.0;  // seconds since 1970-01-01 UTC
};

// The device's location service. This machine has none, so it is a stand-in whose behaviour is set
// by the settings or by a test:
//   LocationServiceEnabled       "true" when the user allows location (default: not allowed);
//   LocationServiceReading       "latitude,longitude[,altitude[,accuracy]]" of the device;
//   LocationServiceOutcome       what the service reports once started: "Running" (the default),
//                                "Failed", or "Initializing" (it never gets a fix);
//   LocationServiceStartSeconds  real seconds it stays initialising after Start (default 0).
// A malformed setting is logged and leaves the service disallowed.
class LocationService {
public:
    struct Config {
        bool EnabledByUser = false;
        LocationServiceStatus Outcome = LocationServiceStatus::Running;
        double StartSeconds = 0.0;
        LocationInfo Reading;
    };

    // The World's service, configured from its settings on first use.
    static LocationService& Of(World& world);
    // nullopt with `error` set when a setting is malformed.
    static std::optional<Config> ConfigFromSettings(const Settings& settings, std::string* error);

    void Configure(const Config& config) { config_ = config; }
    const Config& GetConfig() const { return config_; }

    bool IsEnabledByUser() const { return config_.EnabledByUser; }
    // Starting a service the user has not allowed fails at once.
    void Start();
    void Stop();
    LocationServiceStatus Status() const;
    // The last reading; zeros until the service has run.
    LocationInfo LastData() const;

private:
    World* world_ = nullptr;
    Config config_;
    // The service settles from Initializing when it is next asked.
    mutable LocationServiceStatus status_ = LocationServiceStatus::Stopped;
    double startedAt_ = 0.0;
    mutable bool hasReading_ = false;
};

}  // namespace engine
