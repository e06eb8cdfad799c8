#pragma once

#include "platform/core/Component.h"
#include "platform/sdk/Adverts.h"

#include <string>

// The primary video service's wrapper: one across scenes (a second destroys its own object).
class AdsControl : public engine::Component {
public:
    AdsControl() = default;
    AdsControl(const AdsControl&) = default;

    static AdsControl* Instance();
    static AdsControl* Instance(engine::World& world);

    std::string androidGameId, iosGameId;
    bool testMode = false;
    std::string AdmobID_Android, AdmobID_IOS;

    void Awake() override;
    // Shows "rewardedVideo" with the result handler when the service has it ready; else nothing.
    void ShowRewardVideo(engine::sdk::VideoAds::ResultCallback result);
    bool GetRewardAvailable() const { return false; }
};
