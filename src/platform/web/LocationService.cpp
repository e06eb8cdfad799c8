#include "platform/web/LocationService.h"

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/World.h"
#include "platform/core/WallClock.h"

namespace engine {

namespace {

// Unix seconds of the World's wall clock (ticks count from 0001-01-01).
double UnixSeconds(World& world) {
    constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    return static_cast<double>(world.GetWallClock().UtcNowTicks() - UnixEpochTicks) /
           static_cast<double>(WallClock::TicksPerSecond);
}

}  // namespace

LocationService& LocationService::Of(World& world) {
    auto& service = world.Slot<LocationService>();
    if (service.world_ == nullptr) {
        service.world_ = &world;
        std::string error;
        if (auto config = ConfigFromSettings(world.GetSettings(), &error)) {
            service.config_ = *config;
        } else {
            world.GetLog().Error("LocationService: {}; location stays disallowed", error);
        }
    }
    return service;
}

std::optional<LocationService::Config> LocationService::ConfigFromSettings(const Settings& settings,
                                                                           std::string* error) {
    Config config;
    auto fail = [&](std::string why) -> std::optional<Config> {
        if (error != nullptr) *error = std::move(why);
        return std::nullopt;
    };
    const std::string enabled = settings.Get(setting::LocationServiceEnabled, "false");
    if (enabled == "true" || enabled == "1") {
        config.EnabledByUser = true;
    } else if (enabled != "false" && enabled != "0" && !enabled.empty()) {
        return fail("LocationServiceEnabled is not true or false");
    }
    const std::string outcome = settings.Get(setting::LocationServiceOutcome, "Running");
    if (outcome == "Running") {
        config.Outcome = LocationServiceStatus::Running;
    } else if (outcome == "Failed") {
        config.Outcome = LocationServiceStatus::Failed;
    } else if (outcome == "Initializing") {
        config.Outcome = LocationServiceStatus::Initializing;
    } else {
        return fail("LocationServiceOutcome is not Running, Failed or Initializing");
    }
    if (settings.IsSet(setting::LocationServiceStartSeconds)) {
        auto seconds = TryParseDouble(settings.Get(setting::LocationServiceStartSeconds));
        if (!seconds || !(*seconds >= 0.0)) return fail("LocationServiceStartSeconds is not a number of seconds");
        config.StartSeconds = *seconds;
    }
    if (settings.IsSet(setting::LocationServiceReading)) {
        auto parts = text::Split(settings.Get(setting::LocationServiceReading), ',');
        if (parts.size() < 2 || parts.size() > 4) return fail("LocationServiceReading is not latitude,longitude");
        float* fields[] = {&config.Reading.latitude, &config.Reading.longitude, &config.Reading.altitude,
                           &config.Reading.horizontalAccuracy};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            auto value = TryParseFloat(parts[i]);
            if (!value) return fail("LocationServiceReading has a part that is not a number");
            *fields[i] = *value;
        }
    }
    return config;
}

void LocationService::Start() {
    if (status_ == LocationServiceStatus::Initializing || status_ == LocationServiceStatus::Running) return;
    status_ = config_.EnabledByUser ? LocationServiceStatus::Initializing : LocationServiceStatus::Failed;
    startedAt_ = world_ != nullptr ? world_->GetTime().UnscaledSecondsAsDouble() : 0.0;
}

void LocationService::Stop() { status_ = LocationServiceStatus::Stopped; }

LocationServiceStatus LocationService::Status() const {
    if (status_ != LocationServiceStatus::Initializing) return status_;
    const double now = world_ != nullptr ? world_->GetTime().UnscaledSecondsAsDouble() : 0.0;
    if (config_.Outcome == LocationServiceStatus::Initializing || now - startedAt_ < config_.StartSeconds) {
        return LocationServiceStatus::Initializing;
    }
    status_ = config_.Outcome;
    if (status_ == LocationServiceStatus::Running) hasReading_ = true;
    return status_;
}

LocationInfo LocationService::LastData() const {
    if (!hasReading_) return {};
    LocationInfo reading = config_.Reading;
    if (world_ != nullptr) reading.timestamp = UnixSeconds(*world_);
    return reading;
}

}  // namespace engine
