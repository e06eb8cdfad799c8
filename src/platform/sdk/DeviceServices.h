#pragma once

#include "platform/web/HttpRequest.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class World;
class Reachability;
class UrlOpener;
class CredentialStore;
}  // namespace engine

namespace engine::sdk {

class Facebook;
class GoogleSignIn;
class HostActivity;
class VideoAds;
class RewardedVideoAds;

// The device's services, one set per World: the social SDK, Google sign-in, the advert services,
// the host activity bridge, reachability, the URL opener, the credential store and the ping. Each is made on first
// use (the SDKs as their local stand-ins, configured by settings); a test may install its own
// before the client asks. The SDKs are polled in the frame's DeviceServices slot, so their
// callbacks arrive on a later frame.
//
// The host activity's calls into the scene ("object", "method", "text") are delivered as messages
// by name to the active object of that name; an unknown object is logged.
class DeviceServices {
public:
    static DeviceServices& Of(engine::World& world);

    engine::sdk::Facebook& Facebook();
    engine::sdk::GoogleSignIn& GoogleSignIn();
    engine::sdk::HostActivity& HostActivity();
    // The two advert services: the primary video service and the fallback rewarded videos.
    engine::sdk::VideoAds& VideoAds();
    engine::sdk::RewardedVideoAds& RewardedVideoAds();
    engine::Reachability& Reachability();
    engine::UrlOpener& UrlOpener();
    // Under the data folder, in "credentials".
    engine::CredentialStore& Credentials();
    // A ping of an address; the World's web client unless a test set another.
    engine::Ping StartPing(std::string_view address);

    void SetFacebook(std::shared_ptr<engine::sdk::Facebook> facebook);
    void SetGoogleSignIn(std::shared_ptr<engine::sdk::GoogleSignIn> google);
    void SetHostActivity(std::shared_ptr<engine::sdk::HostActivity> host);
    void SetVideoAds(std::shared_ptr<engine::sdk::VideoAds> ads) { videoAds_ = std::move(ads); }
    void SetRewardedVideoAds(std::shared_ptr<engine::sdk::RewardedVideoAds> ads) { rewardedAds_ = std::move(ads); }
    void SetPing(std::function<engine::Ping(std::string_view)> startPing) { startPing_ = std::move(startPing); }

    DeviceServices();
    ~DeviceServices();
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;

private:
    void Bind(engine::World& world);
    void Poll();

    engine::World* world_ = nullptr;
    std::shared_ptr<engine::sdk::Facebook> facebook_;
    std::shared_ptr<engine::sdk::GoogleSignIn> google_;
    std::shared_ptr<engine::sdk::HostActivity> host_;
    std::shared_ptr<engine::sdk::VideoAds> videoAds_;
    std::shared_ptr<engine::sdk::RewardedVideoAds> rewardedAds_;
    std::unique_ptr<engine::Reachability> reachability_;
    std::unique_ptr<engine::UrlOpener> urlOpener_;
    std::unique_ptr<engine::CredentialStore> credentials_;
    std::function<engine::Ping(std::string_view)> startPing_;
};

}  // namespace engine::sdk
