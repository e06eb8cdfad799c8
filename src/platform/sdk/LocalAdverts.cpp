#include "platform/sdk/LocalAdverts.h"

namespace engine::sdk {

void LocalVideoAds::Initialize(std::string_view gameId, bool) {
    ++initializeCount_;
    initialized_ = true;
    gameId_ = std::string(gameId);
}

bool LocalVideoAds::IsReady(std::string_view placement) const {
    return initialized_ && ready_.find(placement) != ready_.end();
}

void LocalVideoAds::SetReady(std::string_view placement, bool ready) {
    if (ready) {
        ready_.insert(std::string(placement));
    } else if (auto it = ready_.find(placement); it != ready_.end()) {
        ready_.erase(it);
    }
}

void LocalVideoAds::Show(std::string_view placement, ResultCallback result) {
    ShowResult outcome = IsReady(placement) ? result_ : ShowResult::Failed;
    shown_.push_back(std::string(placement));
    SetReady(placement, false);
    queue_.Post([result = std::move(result), outcome] {
        if (result) result(outcome);
    });
}

void LocalRewardedVideoAds::LoadAd(std::string_view unitId) {
    loads_.push_back(std::string(unitId));
    bool fails = loadFails_;
    queue_.Post([this, fails] {
        if (fails) {
            loaded_ = false;
            if (handlers_.FailedToLoad) handlers_.FailedToLoad("No fill");
            return;
        }
        loaded_ = true;
        if (handlers_.Loaded) handlers_.Loaded();
    });
}

void LocalRewardedVideoAds::Show() {
    if (!loaded_) return;
    loaded_ = false;
    ++showCount_;
    bool watched = watched_;
    queue_.Post([this, watched] {
        for (auto* step : {&handlers_.Opening, &handlers_.Started}) {
            if (*step) (*step)();
        }
        if (watched && handlers_.Rewarded) handlers_.Rewarded("coins", 1.0);
        if (handlers_.Closed) handlers_.Closed();
    });
}

}  // namespace engine::sdk
