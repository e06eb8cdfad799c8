#include "net/LoginServices.h"

#include "platform/core/World.h"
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

LoginServices::LoginServices() = default;
LoginServices::~LoginServices() = default;

LoginServices& LoginServices::Of(engine::World& world) {
    auto& services = world.Slot<LoginServices>();
    if (services.world_ == nullptr) services.Bind(world);
    return services;
}

void LoginServices::Bind(engine::World& world) {
    world_ = &world;
    world.AddFrameHook(engine::FrameSlot::DeviceServices, "LoginServices.Poll", [this] { Poll(); });
}

void LoginServices::Poll() {
    if (facebook_) facebook_->Poll();
    if (google_) google_->Poll();
    if (host_) host_->Poll();
}

engine::sdk::Facebook& LoginServices::Facebook() {
    if (!facebook_) facebook_ = std::make_shared<engine::sdk::LocalFacebook>(world_->GetSettings(), world_->GetLog());
    return *facebook_;
}

engine::sdk::GoogleSignIn& LoginServices::GoogleSignIn() {
    if (!google_) google_ = std::make_shared<engine::sdk::LocalGoogleSignIn>(world_->GetSettings(), world_->GetLog());
    return *google_;
}

engine::sdk::HostActivity& LoginServices::HostActivity() {
    if (!host_) SetHostActivity(std::make_shared<engine::sdk::LocalHostActivity>(world_->GetSettings(), world_->GetLog()));
    return *host_;
}

void LoginServices::SetFacebook(std::shared_ptr<engine::sdk::Facebook> facebook) { facebook_ = std::move(facebook); }
void LoginServices::SetGoogleSignIn(std::shared_ptr<engine::sdk::GoogleSignIn> google) { google_ = std::move(google); }

void LoginServices::SetHostActivity(std::shared_ptr<engine::sdk::HostActivity> host) {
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

engine::Reachability& LoginServices::Reachability() {
    if (!reachability_) reachability_ = std::make_unique<engine::Reachability>(world_->GetSettings(), world_->GetLog());
    return *reachability_;
}

engine::UrlOpener& LoginServices::UrlOpener() {
    if (!urlOpener_) urlOpener_ = std::make_unique<engine::UrlOpener>(world_->GetLog());
    return *urlOpener_;
}

engine::CredentialStore& LoginServices::Credentials() {
    if (!credentials_) {
        credentials_ = std::make_unique<engine::CredentialStore>(engine::DataFolder::Path(*world_) / "credentials",
                                                                 world_->GetLog());
    }
    return *credentials_;
}

engine::Ping LoginServices::StartPing(std::string_view address) {
    if (startPing_) return startPing_(address);
    return engine::WorldWebClient(*world_).StartPing(address);
}
