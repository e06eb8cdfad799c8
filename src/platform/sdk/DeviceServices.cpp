#include "platform/sdk/DeviceServices.h"

#include "platform/core/World.h"
#include "platform/sdk/LocalAdverts.h"
#include "platform/sdk/LocalFacebook.h"
#include "platform/sdk/LocalGoogleSignIn.h"
#include "platform/sdk/LocalHostActivity.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/DataFolder.h"
#include "platform/web/Reachability.h"
#include "platform/web/UrlOpener.h"
#include "platform/web/WebClient.h"
#include "platform/web/WorldWeb.h"

#include <string>

namespace engine::sdk {

DeviceServices::DeviceServices() = default;
DeviceServices::~DeviceServices() = default;

DeviceServices& DeviceServices::Of(engine::World& world) {
    auto& services = world.Slot<DeviceServices>();
    if (services.world_ == nullptr) services.Bind(world);
    return services;
}

void DeviceServices::Bind(engine::World& world) {
    world_ = &world;
    world.AddFrameHook(engine::FrameSlot::DeviceServices, "DeviceServices.Poll", [this] { Poll(); });
}

void DeviceServices::Poll() {
    if (facebook_) facebook_->Poll();
    if (google_) google_->Poll();
    if (host_) host_->Poll();
    if (videoAds_) videoAds_->Poll();
    if (rewardedAds_) rewardedAds_->Poll();
}

engine::sdk::Facebook& DeviceServices::Facebook() {
    if (!facebook_) facebook_ = std::make_shared<engine::sdk::LocalFacebook>(world_->GetSettings(), world_->GetLog());
    return *facebook_;
}

engine::sdk::GoogleSignIn& DeviceServices::GoogleSignIn() {
    if (!google_) google_ = std::make_shared<engine::sdk::LocalGoogleSignIn>(world_->GetSettings(), world_->GetLog());
    return *google_;
}

engine::sdk::HostActivity& DeviceServices::HostActivity() {
    if (!host_) SetHostActivity(std::make_shared<engine::sdk::LocalHostActivity>(world_->GetSettings(), world_->GetLog()));
    return *host_;
}

engine::sdk::VideoAds& DeviceServices::VideoAds() {
    if (!videoAds_) videoAds_ = std::make_shared<engine::sdk::LocalVideoAds>(world_->GetLog());
    return *videoAds_;
}

engine::sdk::RewardedVideoAds& DeviceServices::RewardedVideoAds() {
    if (!rewardedAds_) rewardedAds_ = std::make_shared<engine::sdk::LocalRewardedVideoAds>(world_->GetLog());
    return *rewardedAds_;
}

void DeviceServices::SetFacebook(std::shared_ptr<engine::sdk::Facebook> facebook) { facebook_ = std::move(facebook); }
void DeviceServices::SetGoogleSignIn(std::shared_ptr<engine::sdk::GoogleSignIn> google) { google_ = std::move(google); }

void DeviceServices::SetHostActivity(std::shared_ptr<engine::sdk::HostActivity> host) {
    host_ = std::move(host);
    if (!host_) return;
    engine::World* world = world_;
    host_->SetSceneCallHandler([world](std::string_view objectName, std::string_view method, std::string_view argument) {
        engine::World::Scope scope(*world);
        engine::Entity* target = world->Find(objectName);
        if (target == nullptr) {
            world->GetLog().Warning("Host activity: no object '{}' for the call {}", objectName, method);
            return;
        }
        target->SendMessage(method, engine::CallArg(std::string(argument)));
    });
}

engine::Reachability& DeviceServices::Reachability() {
    if (!reachability_) reachability_ = std::make_unique<engine::Reachability>(world_->GetSettings(), world_->GetLog());
    return *reachability_;
}

engine::UrlOpener& DeviceServices::UrlOpener() {
    if (!urlOpener_) urlOpener_ = std::make_unique<engine::UrlOpener>(world_->GetLog());
    return *urlOpener_;
}

engine::CredentialStore& DeviceServices::Credentials() {
    if (!credentials_) {
        credentials_ = std::make_unique<engine::CredentialStore>(engine::DataFolder::Path(*world_) / "credentials",
                                                                 world_->GetLog());
    }
    return *credentials_;
}

engine::Ping DeviceServices::StartPing(std::string_view address) {
    if (startPing_) return startPing_(address);
    return engine::WorldWebClient(*world_).StartPing(address);
}

}  // namespace engine::sdk
