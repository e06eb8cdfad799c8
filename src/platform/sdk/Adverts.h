#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::sdk {

// How a shown video of the primary service ended.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// The primary video service: placements that are ready or not, shown with a result. Results come
// from Poll(), on a later frame.
class VideoAds {
public:
    using ResultCallback = std::function<void(ShowResult)>;

    virtual ~VideoAds() = default;
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(std::string_view placement) const = 0;
    virtual void Show(std::string_view placement, ResultCallback result) = 0;
    virtual void Poll() = 0;
};

// What the fallback service reports about its rewarded video slot.
struct RewardedVideoHandlers {
    std::function<void()> Loaded;
    std::function<void(const std::string& message)> FailedToLoad;
    std::function<void()> Opening;
    std::function<void()> Started;
    std::function<void(const std::string& type, double amount)> Rewarded;
    std::function<void()> Closed;
    std::function<void()> LeavingApplication;
};

// The fallback service: one rewarded video loaded ahead of time by unit id, then shown. Reports
// come from Poll(), on a later frame.
class RewardedVideoAds {
public:
    virtual ~RewardedVideoAds() = default;
    virtual void Initialize(std::string_view appId) = 0;
    virtual void SetHandlers(RewardedVideoHandlers handlers) = 0;
    virtual void LoadAd(std::string_view unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Poll() = 0;
};

}  // namespace engine::sdk
