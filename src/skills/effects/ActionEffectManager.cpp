#include "skills/effects/ActionEffectManager.h"

#include "battle/units/CharacterControl.h"
#include "platform/core/Entity.h"

template <int Copy>
void ActionEffectManagerOf<Copy>::ActionDone(std::string /*action*/) {
    if (auto* control = this->template GetComponent<CharacterControl>()) control->FinishSkill();
}

template <int Copy>
const engine::CallTable* ActionEffectManagerOf<Copy>::Callables() const {
    static const auto table =
        engine::CallTable::Of<ActionEffectManagerOf>().Add("ActionDone", &ActionEffectManagerOf::ActionDone);
    return &table;
}

template class ActionEffectManagerOf<1>;
template class ActionEffectManagerOf<4>;
