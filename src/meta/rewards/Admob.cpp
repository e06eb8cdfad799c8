/*
 * Shows rewarded videos through two services: the primary one by way of AdsControl when it has a
 * video ready, else the fallback. Start connects the fallback's reports to the handler methods and
 * loads its first video, and closing a video loads the next. A finished video from either service
 * ends in Reward, which counts the achievement and then uses keyListener to decide whether a
 * registered listener is called. A caller therefore sets keyListener before it calls
 * ShowRewardBasedVideo.
 */
#include "meta/rewards/Admob.h"

#include "meta/rewards/AdSettings.h"
#include "meta/rewards/AdsControl.h"
#include "model/state/DataManager.h"
#include "platform/core/Entity.h"
#include "platform/core/Handle.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/storage/Preferences.h"

namespace {
// Has its own type so that the World's slot for it is not shared with another plain int.
struct Count {
    int value = 0;
};
engine::sdk::RewardedVideoAds& Fallback(engine::World& world) {
    return engine::sdk::DeviceServices::Of(world).RewardedVideoAds();
}
}  // namespace

Admob* Admob::admob_instance(engine::World& world) { return engine::WorldInstance<Admob>::Of(world); }
Admob* Admob::admob_instance() { return engine::WorldInstance<Admob>::Current(); }
int& Admob::rewardVideoCnt() { return engine::World::Current().Slot<Count>().value; }

void Admob::Awake() {
    engine::WorldInstance<Admob>::Set(*this);
    // A missing count reads as 0, so the first Awake stores 1.
    engine::PlayerPrefs::SetInt("play_count", engine::PlayerPrefs::GetInt("play_count", 0) + 1);
}

void Admob::Start() {
    auto& world = GetWorld();
    auto& fallback = Fallback(world);
    fallback.Initialize(world.GetSettings().Get(setting::AdmobIdAndroid));
    // The service outlives this object: its reports reach the wrapper only while it exists.
    engine::Handle<Admob> self(this);
    // Turns a method without arguments into a handler that does nothing once this object is gone.
    auto call = [self](void (Admob::*method)()) {
        return [self, method] {
            if (Admob* admob = self.Get()) (admob->*method)();
        };
    };
    engine::sdk::RewardedVideoHandlers handlers;
    handlers.Loaded = call(&Admob::HandleRewardBasedVideoLoaded);
    handlers.FailedToLoad = [self](const std::string& message) {
        if (Admob* admob = self.Get()) admob->HandleRewardBasedVideoFailedToLoad(message);
    };
    handlers.Opening = [] {};
    handlers.Started = [] {};
    handlers.Rewarded = [self](const std::string&, double) {
        if (Admob* admob = self.Get()) admob->HandleRewardBasedVideoRewarded();
    };
    handlers.Closed = call(&Admob::HandleRewardBasedVideoClosed);
    handlers.LeavingApplication = [] {};
    // Set before the first request, so that its loaded or failed report finds a handler; those two
    // reports are what clears isLoadingRewarded.
    fallback.SetHandlers(std::move(handlers));
    RequestRewardBasedVideo();
    world.GetLog().Info("ADS init");
}

void Admob::ShowRewardBasedVideo() {
    auto& world = GetWorld();
    world.GetLog().Info("call video reward");
    // Counts requests and not views: it goes up even when no video is ready. A stored 4 becomes 5
    // in both the preferences and rewardVideoCnt.
    int count = engine::PlayerPrefs::GetInt("action_rewarded_video_prefs", 0) + 1;
    engine::PlayerPrefs::SetInt("action_rewarded_video_prefs", count);
    rewardVideoCnt() = count;

    AdsControl* ads = AdsControl::Instance(GetWorld());
    // Readiness is checked here because AdsControl drops the callback without calling it when the
    // service is not ready, and the fallback would then get no turn.
    if (ads != nullptr && engine::sdk::DeviceServices::Of(world).VideoAds().IsReady(Placement)) {
        engine::Handle<Admob> self(this);
        ads->ShowRewardVideo([self](engine::sdk::ShowResult result) {
            if (Admob* admob = self.Get()) admob->HandleShowResult(result);
        });
        return;
    }
    if (RewardVideoLoaded()) {
        Fallback(world).Show();
        return;
    }
    // Neither service has a video, so this call shows none. It starts a load for a later call,
    // unless one is already running.
    if (!isLoadingRewarded) RequestRewardBasedVideo();
}

// The map keeps a bare pointer and does not own it, so a listener has to unregister before it is
// destroyed. Registering a key again replaces its listener.
void Admob::registerAdmobListener(const std::string& key, IAdmobInterface* listener) {
    listenerContainer.erase(key);
    listenerContainer[key] = listener;
    _listener = listener;
}

void Admob::unregisterAdmobListener(const std::string& key) {
    _listener = nullptr;
    listenerContainer.erase(key);
}

void Admob::RequestRewardBasedVideo() {
    // Raised before the load starts, so that the report which follows can lower it;
    // ShowRewardBasedVideo reads it to avoid a second request.
    isLoadingRewarded = true;
    Fallback(GetWorld()).LoadAd(GetWorld().GetSettings().Get(setting::AdmobRewardedUnitId));
}

bool Admob::RewardVideoLoaded() { return Fallback(GetWorld()).IsLoaded(); }

void Admob::EnsureBuilt(engine::World& world) {
    // AdsControl stands for both components here, since they are added together to the same
    // entity.
    if (AdsControl::Instance(world) != nullptr) return;
    engine::World::BuildScope scope(world);
    auto& ads = world.CreateEntity("Ads");
    ads.AddComponent<AdsControl>();
    ads.AddComponent<Admob>();
}

void Admob::ShowInterstitial() { engine::World::Current().GetLog().Info("show interstitial: none"); }

// Takes the primary service's result. Of the three outcomes just Finished gives the reward; a
// skipped or failed video is only logged.
void Admob::HandleShowResult(engine::sdk::ShowResult result) {
    auto& log = GetWorld().GetLog();
    switch (result) {
        case engine::sdk::ShowResult::Failed:
            log.Error("The ad failed to be shown.");
            return;
        case engine::sdk::ShowResult::Skipped:
            log.Info("The ad was skipped before reaching the end.");
            return;
        case engine::sdk::ShowResult::Finished:
            log.Info("The ad was successfully shown.");
            Reward();
            return;
    }
    // Reached by a value outside the three cases, each of which returns.
    log.Error("video ads: unknown result {}", static_cast<int>(result));
}

void Admob::HandleRewardBasedVideoLoaded() { isLoadingRewarded = false; }

void Admob::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    isLoadingRewarded = false;
    GetWorld().GetLog().Info("rewarded video failed to load: {}", message);
}

void Admob::HandleRewardBasedVideoRewarded() {
    Reward();
    GetWorld().GetLog().Info("Done player reward admon");
}

// A shown video is used up, so the next is requested at once. The reward has its own report, so
// closing a video early gives nothing by itself.
void Admob::HandleRewardBasedVideoClosed() { RequestRewardBasedVideo(); }

// The achievement is counted for any key, and the listener is called just for "LuckyWheel".
void Admob::Reward() {
    if (DataManager* data = DataManager::Instance(GetWorld())) data->AddAchivement(1, 1, true);
    if (keyListener != "LuckyWheel") return;
    auto it = listenerContainer.find("LuckyWheel");
    // Covers both a key that was never registered and one registered with a null listener.
    if (it == listenerContainer.end() || it->second == nullptr) {
        GetWorld().GetLog().Warning("video reward: no lucky wheel listening");
        return;
    }
    it->second->onRewardedVideo();
}
