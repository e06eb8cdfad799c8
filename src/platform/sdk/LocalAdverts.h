#pragma once

#include "platform/sdk/Adverts.h"
#include "platform/sdk/CallbackQueue.h"

#include <set>
#include <vector>

namespace engine::sdk {

// The primary video service's local stand-in: no placement is ready until a test (or a tool) says
// so; a shown video reports the scripted result on the next poll and leaves the placement unready.
class LocalVideoAds final : public VideoAds {
public:
    explicit LocalVideoAds(Log& log) : queue_(log, "video ads") {}

    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement, ResultCallback result) override;
    void Poll() override { queue_.Deliver(); }

    void SetReady(std::string_view placement, bool ready);
    void SetResult(ShowResult result) { result_ = result; }
    const std::string& GameId() const { return gameId_; }
    int InitializeCount() const { return initializeCount_; }
    const std::vector<std::string>& Shown() const { return shown_; }

private:
    CallbackQueue queue_;
    bool initialized_ = false;
    int initializeCount_ = 0;
    std::string gameId_;
    std::set<std::string, std::less<>> ready_;
    ShowResult result_ = ShowResult::Finished;
    std::vector<std::string> shown_;
};

// The fallback service's local stand-in. A load reports loaded (or, when scripted, failed) on the
// next poll; showing a loaded video reports opening, started, rewarded (unless scripted to close
// early) and closed on the next poll, and empties the slot.
class LocalRewardedVideoAds final : public RewardedVideoAds {
public:
    explicit LocalRewardedVideoAds(Log& log) : queue_(log, "rewarded video ads") {}

    void Initialize(std::string_view appId) override { appId_ = std::string(appId); }
    void SetHandlers(RewardedVideoHandlers handlers) override { handlers_ = std::move(handlers); }
    void LoadAd(std::string_view unitId) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;
    void Poll() override { queue_.Deliver(); }

    // Scripts the next loads: failing ones report this message.
    void SetLoadFails(bool fails) { loadFails_ = fails; }
    void SetWatchedToTheEnd(bool watched) { watched_ = watched; }
    const std::string& AppId() const { return appId_; }
    const std::vector<std::string>& Loads() const { return loads_; }
    int ShowCount() const { return showCount_; }

private:
    CallbackQueue queue_;
    RewardedVideoHandlers handlers_;
    std::string appId_;
    std::vector<std::string> loads_;
    bool loaded_ = false;
    bool loadFails_ = false;
    bool watched_ = true;
    int showCount_ = 0;
};

}  // namespace engine::sdk
