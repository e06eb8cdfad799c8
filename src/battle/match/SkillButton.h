#pragma once

namespace engine {
class Entity;
}  // namespace engine

// A skill button of the battle screen as the match manager binds it: the hero whose skill it shows.
// The skill button component implements it.
class SkillButton {
public:
    virtual ~SkillButton() = default;
    virtual void SetSkillForHero(engine::Entity& hero) = 0;
};
