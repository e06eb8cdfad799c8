#pragma once

#include "platform/core/Component.h"
#include "platform/sdk/Adverts.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class World;
}

// The rewarded-video wrapper between the game and the two video services. A caller sets
// `keyListener` and asks for a video; a video watched to the end counts achievement 1 and, for the
// lucky wheel's key, gives the listener registered under "LuckyWheel" its video spin. The
// services' reports arrive through their polls on the main loop, never from another thread.
class Admob : public engine::Component {
public:
    class IAdmobInterface {
    public:
        virtual ~IAdmobInterface() = default;
        virtual void onRewardedVideo() = 0;
    };

    static constexpr const char* Placement = "rewardedVideo";

    Admob() = default;
    Admob(const Admob&) = default;

    static Admob* admob_instance();
    static Admob* admob_instance(engine::World& world);
    static int& rewardVideoCnt();

    bool fb_isLoaded = false, fb_didClose = false, fb_isLoaded_rewarded = false, fb_didClose_rewarded = false;
    bool isLoadingInterstitial = false;
    bool isLoadingRewarded = false;
    std::string keyListener = "IAdmobInterface";
    IAdmobInterface* _listener = nullptr;
    std::map<std::string, IAdmobInterface*, std::less<>> listenerContainer;

    void Awake() override;
    void Start() override;

    void ShowRewardBasedVideo();
    void registerAdmobListener(const std::string& key, IAdmobInterface* listener);
    void unregisterAdmobListener(const std::string& key);
    void RequestRewardBasedVideo();
    bool RewardVideoLoaded();
    static void ShowInterstitial();
    // Makes the object "Ads" with the wrapper and AdsControl, kept across scenes, when the World
    // has none.
    static void EnsureBuilt(engine::World& world);

    // The primary service's result and the fallback's reports.
    void HandleShowResult(engine::sdk::ShowResult result);
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();

private:
    void Reward();
};
