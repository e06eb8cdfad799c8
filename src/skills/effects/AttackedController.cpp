#include "skills/effects/AttackedController.h"

#include "platform/core/Entity.h"

template <int Copy>
void AttackedControllerOf<Copy>::Start() {
    anim = GetComponent<engine::Animator>();
}

template <int Copy>
void AttackedControllerOf<Copy>::attacked() {
    // A hit that comes before the component started looks its animator up itself; a model without
    // one shows no reaction.
    if (!anim) anim = GetComponent<engine::Animator>();
    if (!anim) return;
    ++hits;
    if (co) StopSequence(co);
    co = {};
    anim->SetBool("Attacked", true);
    co = StartSequence(EndReaction());
}

template <int Copy>
engine::Sequence AttackedControllerOf<Copy>::EndReaction() {
    co_await engine::Seconds{kReactionSeconds};
    co = {};
    if (anim) anim->SetBool("Attacked", false);
}

template class AttackedControllerOf<0>;
template class AttackedControllerOf<1>;
