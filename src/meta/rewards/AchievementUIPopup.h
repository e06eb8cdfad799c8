/*
 * Declares the completion popup and the component that feeds it from the journal's grant event.
 * They are separate so that the granter can sit on an entity that stays active while the popup's
 * own entity is off; JournalCanvas::EnsureBuilt creates both and fills their handles.
 */
#pragma once

#include "model/state/Journal.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::audio {
class AudioSource;
}
namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

namespace Plaudo {

// The completion popup.
class AchievementUIPopup : public engine::Component {
public:
    AchievementUIPopup() = default;
    AchievementUIPopup(const AchievementUIPopup&) = default;

    engine::Handle<engine::ui::Label> popupTitleText, popupDescriptionText;
    engine::Handle<engine::ui::Image> achievementIconPopup;
    // Optional: without it the popup still gets its texts and icon.
    engine::Handle<engine::Animator> animator;

    void SetAchievementValues(const Achievement& a);
    void Hide();

    const engine::CallTable* Callables() const override;
};

// Shows the popup, with its sound, for every granted achievement.
class AchievementGranter : public engine::Component {
public:
    AchievementGranter() = default;
    AchievementGranter(const AchievementGranter&) = default;

    // When this is empty a grant still plays the sound.
    engine::Handle<AchievementUIPopup> popup;
    engine::Handle<engine::audio::AudioSource> sound;

    void Awake() override;
    void Granted(const Achievement& a);

private:
    bool listening_ = false;
};

}  // namespace Plaudo
