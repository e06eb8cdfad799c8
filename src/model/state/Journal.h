#pragma once

#include "platform/storage/Resources.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The achievements journal: the registry of achievements and daily quests, counting progress by
// id, the completion rule, and the progress the game server keeps for the player (uploaded as one
// XML text, returned at sign-in). The menu adds the definitions loader and the list screens.
namespace Plaudo {

struct Achievement {
    std::int32_t id = 0;
    std::string title = "New achievement";
    std::optional<engine::Sprite> icon;
    std::string iconPath;
    std::string description = "This is the description for your new achievement.";
    std::int32_t value = 0;
    std::int32_t neededValue = 25;
    bool displayAsPercentage = false;
    std::int32_t points = 10;
    std::optional<engine::Sprite> iconGold;
    std::string iconGoldPath;
    std::int32_t goldRewardValue = 0;
    std::optional<engine::Sprite> iconGem;
    std::string iconGemPath;
    std::int32_t gemRewardValue = 0;
    std::optional<engine::Sprite> iconItem;
    std::string iconItemPath;
    std::int32_t ItemReward = 0;
    std::int32_t itemRewardValue = 0;
    bool completed = false;
    bool secret = false;
    bool daily = false;
    bool clamed = false;

    Achievement() = default;
    // The icon is loaded from `iconPath` when that is set, else `icon` is kept.
    Achievement(std::int32_t id, std::string title, std::optional<engine::Sprite> icon, std::int32_t value,
                std::string description, std::int32_t neededValue, bool displayAsPercentage, std::int32_t points,
                bool secret, std::string iconPath, bool clamed);
};

// The shape of the definitions resource.
struct AchievementCollection {
    std::vector<Achievement> AchievementList;
};

// One uploaded entry: the id in decimal, the progress and the claimed flag.
struct AchiveSaveData {
    std::string Id;
    std::int32_t value = 0;
    bool clamed = false;
};

struct AchiveContainer {
    std::vector<AchiveSaveData> AchiveList;
    std::int32_t Level = 0;  // read and logged, never set
};

class AchievementEvents {
public:
    using Listener = std::function<void(Achievement&)>;

    static std::vector<Listener>& OnAchievementChange();
    static std::vector<Listener>& OnAchievementGrant();
    static void AchievementValueChanged(Achievement& a);
    static void AchievementGranted(Achievement& a);
};

class AchievementController {
public:
    // Below the goal nothing happens; reaching it completes the achievement once and grants it.
    static void CheckForCompletion(Achievement& a);
    // Holds the value at the goal and raises the change, then the grant.
    static void Grant(Achievement& a);
};

class Journal {
public:
    using Listener = AchievementEvents::Listener;

    // The registry of the current World, in definition order; lookups take the first match.
    static std::vector<std::shared_ptr<Achievement>>& achievementMaster();
    // The container the last save filled.
    static AchiveContainer& DataAchive();
    static void Create(std::shared_ptr<Achievement> achievement);
    // First match, or null with the warning "Stat <id> doesn't exist!".
    static std::shared_ptr<Achievement> GetAchievement(std::int32_t id);
    static std::shared_ptr<Achievement> GetAchievement(std::string_view title);
    static float GetAchievementValue(std::int32_t id);

    // While the value is below the goal: adds `amount`, then the completion rule and the change
    // notification. An unknown id is logged and changes nothing.
    static void Increment(std::int32_t id, std::int32_t amount);
    static void Increment(std::string_view title, std::int32_t amount);
    static void Increment(Achievement& a, std::int32_t amount);
    // While the value is above 0: takes `amount` off, then the completion rule and the change.
    static void Decrease(std::int32_t id, std::int32_t amount);

    // Sets the value; at or above the goal the achievement is complete. With `triggerGrant` it is
    // the completion rule that completes it, so a grant (and its popup) follows.
    static void SetValue(std::int32_t id, std::int32_t value, bool triggerGrant);
    static void SetValue(std::string_view title, std::int32_t value, bool triggerGrant);
    static void SetValue(Achievement& a, std::int32_t value, bool triggerGrant);
    static void SetValueClam(std::int32_t id, bool value, bool triggerGrant);
    static void SetValueClam(Achievement& a, bool value, bool triggerGrant);

    // Sends every achievement's id, value and claimed flag to the game server as XML text;
    // nothing is written to the device.
    static void Save();
    // The progress text Save sends.
    static std::string ProgressXml();
    // Applies the progress of the sign-in reply (without popups), then the daily check.
    static void Load();
    // Daily achievements back to 0, not completed, not claimed; then Save.
    static void ResetDailyStats();
    static void ResetAllStats();

    // The definitions the registry starts from: the registry becomes a copy of them.
    static void SetDefinitions(std::vector<Achievement> definitions);
    // Whether the definitions and the saved progress were loaded in this run.
    static bool Loaded();
    static void MarkLoaded();
    // A sign-in reply was stored. After the run's first load the registry goes back to the
    // definitions and the new account's progress is loaded, so one account's progress never
    // reaches another's upload.
    static void SignedIn();

    // Notifications, raised on the main thread (the same lists as AchievementEvents).
    static std::vector<Listener>& OnAchievementChange() { return AchievementEvents::OnAchievementChange(); }
    static std::vector<Listener>& OnAchievementGrant() { return AchievementEvents::OnAchievementGrant(); }
};

}  // namespace Plaudo
