#pragma once

#include "battle/match/SkillButton.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <cstdint>

// A skill button of the battle screen. This form remembers the hero it is bound to.
class SkillActive : public engine::Component, public SkillButton {
public:
    SkillActive() = default;
    SkillActive(const SkillActive&) = default;

    engine::Handle<engine::Entity> Hero;

    void SetSkillForHero(engine::Entity& hero) override { Hero = &hero; }
};
