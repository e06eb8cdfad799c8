#pragma once

#include "platform/core/CallTable.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "skills/effects/ActionEffect.h"

#include <glm/vec3.hpp>

#include <string>
#include <type_traits>
#include <vector>

class CharacterControl;

// The action-effect manager on a hero model: four lists of effect objects, one per action
// ("Ultimate", "Magic", "Attack", "Magic2"), played when a clip sends ActionStart. ActionDone ends
// the unit's attack or skill (its behaviour's FinishSkill). Two kinds exist: the first (Copy 1)
// stops an action's effects at ActionDone only when isFar is false, and hides every effect once
// the unit is idle or walking; the second (Copy 4, with ActionEffect2) stops nothing. Both skip
// empty entries.
template <int Copy>
class ActionEffectManagerOf : public engine::Component {
public:
    using Effect = std::conditional_t<Copy == 4, ActionEffect2, ActionEffect1>;
    using EffectList = std::vector<engine::Handle<Effect>>;

    ActionEffectManagerOf() = default;
    ActionEffectManagerOf(const ActionEffectManagerOf& other);

    engine::Handle<CharacterControl> controllerHeores;
    bool isFar = true;
    glm::vec3 pos{0.0f};
    EffectList UltimateEffect;
    EffectList MagicEffect;
    EffectList AttackEffect;
    EffectList Magic2Effect;

    // Animation event at the start of an action: plays its effects.
    void ActionStart(std::string actionName);
    // Animation event at the end of an action (its name, as the clip gives it).
    void ActionDone(std::string actionName);
    // The list of an action (exact names), or null.
    EffectList* getEffectByName(const std::string& str);
    void stopUltimateEffect();

    void Start() override;
    void FixedUpdate() override;
    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;
};

using ActionEffectManager1 = ActionEffectManagerOf<1>;
using ActionEffectManager4 = ActionEffectManagerOf<4>;
