#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The achievements journal as the client state uses it: the registry of achievements, counting
// progress by id, and uploading the progress to the game server. The menu adds the definitions,
// the list screens and the loading of saved progress.
namespace Plaudo {

struct Achievement {
    std::int32_t id = 0;
    std::string title;
    std::int32_t value = 0;
    std::int32_t neededValue = 25;
    bool completed = false;
    bool daily = false;
    bool clamed = false;
};

class Journal {
public:
    using Listener = std::function<void(Achievement&)>;

    // The registry of the current World, in definition order; lookups take the first match.
    static std::vector<std::shared_ptr<Achievement>>& achievementMaster();
    static void Create(std::shared_ptr<Achievement> achievement);
    // First match, or null with the warning "Stat <id> doesn't exist!".
    static std::shared_ptr<Achievement> GetAchievement(std::int32_t id);

    // While the value is below the goal: adds `amount`, completes the achievement when the goal is
    // reached (the value is then set to the goal) and raises the change notification. An unknown id
    // is logged and changes nothing.
    static void Increment(std::int32_t id, std::int32_t amount);
    // Sends every achievement's id, value and claimed flag to the game server as XML text.
    static void Save();
    // The progress text Save sends.
    static std::string ProgressXml();

    // Notifications, raised on the main thread.
    static std::vector<Listener>& OnAchievementChange();
    static std::vector<Listener>& OnAchievementGrant();
};

}  // namespace Plaudo
