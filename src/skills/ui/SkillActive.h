#pragma once

#include "battle/match/SkillButton.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Entity;
class Transform;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine

// A skill button of a hero card in the battle screen: the hero's skill icon and a check mark that
// slides in once the skill is in use. Its click casts without aiming.
class SkillActive : public engine::Component, public SkillButton {
public:
    SkillActive() = default;
    SkillActive(const SkillActive&) = default;

    engine::Handle<engine::ui::Image> IconSkill;
    engine::Handle<engine::Entity> HeroGameObject;
    engine::Handle<engine::Entity> Check;

    void SetSkillForHero(engine::Entity& hero) override;
    void ActiveSkill_click();

    const engine::CallTable* Callables() const override;
    void OnCopied(const engine::CopyMap& map) override;

    // A button as the battle screen lays it out: the icon and the check mark as children.
    static SkillActive& Build(engine::Entity& button);

private:
    void SlideCheck(bool in);
};
