#pragma once

#include "platform/core/CallTable.h"
#include "platform/core/Component.h"

#include <string>

// The action-effect manager on a hero model: the clips' end-of-action event reaches it, and it
// ends the unit's attack or skill (its behaviour's FinishSkill). Two copies of separate types exist;
// models carry one or the other.
template <int Copy>
class ActionEffectManagerOf : public engine::Component {
public:
    ActionEffectManagerOf() = default;
    ActionEffectManagerOf(const ActionEffectManagerOf& other) : engine::Component(other) {}

    // Animation event at the end of an action (its name, as the clip gives it).
    void ActionDone(std::string action);

    const engine::CallTable* Callables() const override;
};

using ActionEffectManager1 = ActionEffectManagerOf<1>;
using ActionEffectManager4 = ActionEffectManagerOf<4>;
