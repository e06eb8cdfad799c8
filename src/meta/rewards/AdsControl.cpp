/*
 * Keeps a single wrapper of the primary video service alive across scenes and shows its rewarded
 * video. Awake settles the ids and the test mode before it initializes the service, which needs
 * them.
 */
#include "meta/rewards/AdsControl.h"

#include "meta/rewards/AdSettings.h"
#include "meta/rewards/Admob.h"
#include "platform/core/Entity.h"
#include "platform/core/Handle.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/sdk/DeviceServices.h"

AdsControl* AdsControl::Instance(engine::World& world) { return engine::WorldInstance<AdsControl>::Of(world); }
AdsControl* AdsControl::Instance() { return engine::WorldInstance<AdsControl>::Current(); }

void AdsControl::Awake() {
    auto& world = GetWorld();
    // The first instance wins. A later one destroys its whole entity and returns before it touches
    // the settings or the service.
    if (!engine::WorldInstance<AdsControl>::SetIfEmpty(*this)) {
        world.Destroy(GetEntity());
        return;
    }
    world.DontDestroyOnLoad(GetEntity());
    const auto& settings = world.GetSettings();
    // An id already set on the component wins; the build's settings fill just the empty ones.
    if (androidGameId.empty()) androidGameId = settings.Get(setting::AdsAndroidGameId);
    if (iosGameId.empty()) iosGameId = settings.Get(setting::AdsIosGameId);
    if (AdmobID_Android.empty()) AdmobID_Android = settings.Get(setting::AdmobIdAndroid);
    if (AdmobID_IOS.empty()) AdmobID_IOS = settings.Get(setting::AdmobIdIos);
    // Either source can turn test mode on and neither can turn it off. The setting must be exactly
    // "true".
    testMode = testMode || settings.Get(setting::AdsTestMode) == "true";
    auto& ads = engine::sdk::DeviceServices::Of(world).VideoAds();
    if (!ads.IsInitialized()) ads.Initialize(androidGameId, testMode);
}

void AdsControl::ShowRewardVideo(engine::sdk::VideoAds::ResultCallback result) {
    auto& ads = engine::sdk::DeviceServices::Of(GetWorld()).VideoAds();
    // The callback is dropped without a call in this case, so a caller that needs an answer checks
    // readiness first.
    if (!ads.IsReady(Admob::Placement)) return;
    GetWorld().GetLog().Info("show ads reward");
    ads.Show(Admob::Placement, std::move(result));
}
