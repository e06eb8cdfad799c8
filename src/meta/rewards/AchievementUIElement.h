#pragma once

#include "model/state/Journal.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec4.hpp>

#include <memory>

namespace engine {
class Entity;
}
namespace engine::ui {
class Button;
class Image;
class Label;
class Slider;
}  // namespace engine::ui

namespace Plaudo {

// One row of the achievement list: title, description, progress, reward parts and the claim.
class AchievementUIElement : public engine::Component {
public:
    AchievementUIElement() = default;
    AchievementUIElement(const AchievementUIElement&) = default;

    engine::Handle<engine::ui::Label> titleText, descriptionText, valueText, rewardText;
    engine::Handle<engine::ui::Slider> valueSlider;
    engine::Handle<engine::ui::Image> sliderFill, valueBackground, sliderBackground, iconImage;
    glm::vec4 progressBarCompleteColor{0.2f, 0.8f, 0.2f, 1.0f};
    glm::vec4 valueBackgroundColor{0.1f, 0.1f, 0.1f, 1.0f};
    glm::vec4 altRowShading{0.0f, 0.0f, 0.0f, 0.1f};
    glm::vec4 progressBarSecretiveColor{0.4f, 0.4f, 0.4f, 1.0f};
    glm::vec4 secretValueBGColor{0.25f, 0.25f, 0.25f, 1.0f};
    bool secretShowReward = false;
    // The reward parts: an icon object each, with its "x<count>" label.
    engine::Handle<engine::ui::Image> iconGold, iconGem, iconItem;
    engine::Handle<engine::ui::Label> ValueGold, ValueGem, ValueItem;
    engine::Handle<engine::ui::Button> ClamBtn;
    engine::Handle<engine::Entity> Clamed;
    std::shared_ptr<Achievement> myachievement;

    void SetAchievementValues(std::shared_ptr<Achievement> a);
    // The claim: the reward through the game server, then the journal's upload.
    void ClamClick();
    // The video achievement's row asks for a rewarded video.
    void AchiClick();

    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;
};

}  // namespace Plaudo
