/*
 * Connects animation events to effect objects: an action name selects one of four lists, whose
 * effects are then played or stopped. ActionStart and ActionDone are listed by name in the call
 * table, and ActionDone also tells the unit's CharacterControl that the skill is over. The first
 * kind polls the unit's animation in FixedUpdate as well; if constexpr settles the differences
 * between the kinds at compile time.
 */
#include "skills/effects/ActionEffectManager.h"

#include "battle/units/CharacterControl.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"

namespace {

template <typename List>
void StopAll(List& list) {
    for (auto& effect : list) {
        if (effect) effect->stop();
    }
}

}  // namespace

// controllerHeores is left out because Start looks it up on the copy where it is needed. The
// copied lists still refer to the source's effects until OnCopied runs.
template <int Copy>
ActionEffectManagerOf<Copy>::ActionEffectManagerOf(const ActionEffectManagerOf& other)
    : engine::Component(other),
      isFar(other.isFar),
      pos(other.pos),
      UltimateEffect(other.UltimateEffect),
      MagicEffect(other.MagicEffect),
      AttackEffect(other.AttackEffect),
      Magic2Effect(other.Magic2Effect) {}

template <int Copy>
void ActionEffectManagerOf<Copy>::OnCopied(const engine::CopyMap& map) {
    for (EffectList* list : {&UltimateEffect, &MagicEffect, &AttackEffect, &Magic2Effect}) {
        // Without this a copied hero would play the effects of the one it was copied from.
        for (auto& effect : *list) effect = map.Map(effect);
    }
}

template <int Copy>
void ActionEffectManagerOf<Copy>::Start() {
    if constexpr (Copy == 1) controllerHeores = this->template GetComponent<CharacterControl>();
}

// The pointer leads into this component and must not outlive it. Case counts: "magic" gives null,
// which the callers take as nothing to do.
template <int Copy>
typename ActionEffectManagerOf<Copy>::EffectList* ActionEffectManagerOf<Copy>::getEffectByName(const std::string& str) {
    if (str == "Ultimate") return &UltimateEffect;
    if (str == "Magic") return &MagicEffect;
    if (str == "Attack") return &AttackEffect;
    if (str == "Magic2") return &Magic2Effect;
    return nullptr;
}

template <int Copy>
void ActionEffectManagerOf<Copy>::ActionStart(std::string actionName) {
    if constexpr (Copy == 4) this->GetWorld().GetLog().Info("ActionStart");
    EffectList* list = getEffectByName(actionName);
    if (list == nullptr) return;
    for (auto& effect : *list) {
        if (effect) effect->play();
    }
}

template <int Copy>
void ActionEffectManagerOf<Copy>::ActionDone(std::string actionName) {
    if constexpr (Copy == 4) this->GetWorld().GetLog().Info("action done {}", actionName);
    // Comes before the isFar test and the name lookup, so the unit's skill ends even when no
    // effect is stopped.
    if (auto* control = this->template GetComponent<CharacterControl>()) control->FinishSkill();
    if constexpr (Copy == 1) {
        // With isFar (the default) the effects end by themselves.
        if (isFar) return;
        if (EffectList* list = getEffectByName(actionName)) StopAll(*list);
    }
}

template <int Copy>
void ActionEffectManagerOf<Copy>::stopUltimateEffect() {
    StopAll(UltimateEffect);
}

template <int Copy>
void ActionEffectManagerOf<Copy>::FixedUpdate() {
    if constexpr (Copy == 1) {
        CharacterControl* control = controllerHeores.Get();
        if (control == nullptr || !control->animator) return;
        const int anim = control->AnimType();
        // At 0 or 1 the sweep below runs on each fixed step; at 2 the effects are left alone. An
        // effect started while the value is still 0 or 1 is hidden again at the next step.
        if (anim != 0 && anim != 1) return;
        StopAll(UltimateEffect);
        StopAll(AttackEffect);
        StopAll(MagicEffect);
        StopAll(Magic2Effect);
    }
}

template <int Copy>
const engine::CallTable* ActionEffectManagerOf<Copy>::Callables() const {
    // An event has to use these exact strings. The table is built once per kind and shared by its
    // instances.
    static const auto table = engine::CallTable::Of<ActionEffectManagerOf>()
                                  .Add("ActionStart", &ActionEffectManagerOf::ActionStart)
                                  .Add("ActionDone", &ActionEffectManagerOf::ActionDone);
    return &table;
}

template class ActionEffectManagerOf<1>;
template class ActionEffectManagerOf<4>;
