#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

// The hit reaction of a unit's model: its animator's bool "Attacked" stays on until a quarter of a
// second after the last hit of a run. Two copies of separate types exist (callers use one or the
// other); they behave the same.
template <int Copy>
class AttackedControllerOf : public engine::Component {
public:
    AttackedControllerOf() = default;
    AttackedControllerOf(const AttackedControllerOf& other) : engine::Component(other) {}

    static constexpr float kReactionSeconds = 0.25f;

    engine::Handle<engine::Animator> anim;
    bool isFar = true;
    // Hit reactions played so far (a reaction restarted by a later hit counts again).
    int hits = 0;

    void Start() override;
    // Plays the hit reaction; a later hit restarts its quarter second.
    void attacked();

private:
    engine::Sequence EndReaction();

    engine::SequenceHandle co;
};

using AttackedController = AttackedControllerOf<0>;
using AttackedController1 = AttackedControllerOf<1>;
