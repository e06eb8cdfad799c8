#pragma once

#include "model/state/Journal.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <vector>

namespace engine {
class Entity;
}
namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

namespace Plaudo {

class AchievementUIElement;

// The achievement list with its two tabs: daily quests (tab 1) and the other achievements.
class AchievementUIList : public engine::Component {
public:
    AchievementUIList() = default;
    AchievementUIList(const AchievementUIList&) = default;

    std::string currencyTitle = "Points";
    engine::Handle<engine::Entity> achievementTemplate;
    engine::Handle<engine::Entity> listUIPanel, listUIPanelDaily;
    int currentAchievementScore = 0;
    bool isPanelActive = false;
    std::vector<engine::Handle<AchievementUIElement>> achievementUIObject;
    engine::Handle<engine::ui::Image> DailyBtn, AchiveBtn;
    engine::Handle<engine::ui::Label> DailyLbl, ProgressLbl, AchieLbl;
    int IsTab = 1;

    void Start() override;
    void OnDestroy() override;

    void TogglePanel();
    void Tab(int itab);
    void TabDaily() { Tab(1); }
    void TabAchievements() { Tab(2); }
    void BuildStatListUI();
    void UpdateStatListData();
    void UpdateAchievementUIData(Achievement& a);
    void ClearAchievementList();
    // The close button: hides the list, so the next toggle shows it again.
    void ClosePanel();

    const engine::CallTable* Callables() const override;

private:
    bool listening_ = false;
};

}  // namespace Plaudo
