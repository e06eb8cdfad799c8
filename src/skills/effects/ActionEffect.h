#pragma once

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/TrailRenderer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

// An effect object that belongs to one of a hero's actions (a glow on the weapon, an aura): hidden
// until its action plays it, then shown until its fixed lifetime has passed or its particle systems
// are done, then hidden again (it stays in its manager's list and shows again on the next play).
// Two copies of separate types exist; they behave the same.
template <int Copy>
class ActionEffectOf : public engine::Component {
public:
    ActionEffectOf() = default;
    ActionEffectOf(const ActionEffectOf& other)
        : engine::Component(other), oldSpeed(other.oldSpeed), reallyLifeTime(other.reallyLifeTime) {}

    // Seconds a non-looping system may run past its duration before it is stopped.
    static constexpr float kOverrunSeconds = 3.0f;

    std::vector<engine::Handle<engine::ParticleSystem>> particles;
    float oldSpeed = 1.0f;
    // A fixed lifetime in seconds, used only when above 0.
    float reallyLifeTime = -1.0f;
    std::vector<engine::Handle<engine::Animator>> animators;
    std::vector<engine::Handle<engine::TrailRenderer>> renders;
    // When it was last played, in seconds since the scene was loaded.
    float startTime = 0.0f;

    void play();
    void stop();
    void pause();
    void resume();
    void setSpeed(float speed);
    // Gathers the particle systems again and switches off their play-on-awake.
    void reset();

    void Awake() override;
    void Update() override;
};

using ActionEffect1 = ActionEffectOf<1>;
using ActionEffect2 = ActionEffectOf<2>;
