/*
 * Shows an effect by activating its entity and hides it by deactivating it. Awake gathers the
 * parts that pause, resume and setSpeed act on, play stamps the start time, and Update measures
 * from that stamp to decide when to call stop.
 */
#include "skills/effects/ActionEffect.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"

#include <algorithm>

template <int Copy>
void ActionEffectOf<Copy>::Awake() {
    engine::Entity& self = this->GetEntity();
    particles.clear();
    for (auto* p : self.template GetComponentsInChildren<engine::ParticleSystem>(true)) particles.emplace_back(p);
    animators.clear();
    for (auto* a : self.template GetComponentsInChildren<engine::Animator>(true)) animators.emplace_back(a);
    renders.clear();
    for (auto* r : self.template GetComponentsInChildren<engine::TrailRenderer>(true)) renders.emplace_back(r);
}

// Playing an effect that is already shown restarts its lifetime, since the stamp moves.
template <int Copy>
void ActionEffectOf<Copy>::play() {
    this->GetEntity().SetActive(true);
    startTime = this->GetWorld().GetTime().TimeSinceSceneLoad();
}

template <int Copy>
void ActionEffectOf<Copy>::stop() {
    this->GetEntity().SetActive(false);
}

template <int Copy>
void ActionEffectOf<Copy>::pause() {
    for (auto& p : particles) {
        // Only running systems are paused, so resume, which looks for paused ones, leaves finished
        // systems alone.
        if (p && p->IsPlaying()) p->Pause();
    }
    for (auto& a : animators) {
        if (a) a->Speed = 0.0f;
    }
}

template <int Copy>
void ActionEffectOf<Copy>::resume() {
    for (auto& p : particles) {
        if (p && p->IsPaused()) p->Play();
    }
    for (auto& a : animators) {
        if (a) a->Speed = 1.0f;
    }
}

template <int Copy>
void ActionEffectOf<Copy>::setSpeed(float speed) {
    for (auto& p : particles) {
        if (p) p->SimulationSpeed = speed;
    }
}

template <int Copy>
void ActionEffectOf<Copy>::reset() {
    particles.clear();
    for (auto* p : this->GetEntity().template GetComponentsInChildren<engine::ParticleSystem>(true)) {
        p->PlayOnAwake = false;
        particles.emplace_back(p);
    }
}

template <int Copy>
void ActionEffectOf<Copy>::Update() {
    const float elapsed = this->GetWorld().GetTime().TimeSinceSceneLoad() - startTime;
    // A fixed lifetime wins: the particle systems are then not consulted.
    if (reallyLifeTime > 0.0f) {
        if (elapsed >= reallyLifeTime) stop();
        return;
    }
    for (auto& p : particles) {
        // A system of duration 2 is stopped once more than 5 seconds have passed. Looping ones are
        // left running and keep the effect shown until something else stops them.
        if (p && !p->Loop && p->Duration + kOverrunSeconds < elapsed && !p->IsStopped()) p->Stop();
    }
    // Lost handles count as done, and an effect without particle systems is hidden at its first
    // Update.
    const bool done = std::all_of(particles.begin(), particles.end(), [](const auto& p) { return !p || p->IsStopped(); });
    if (done) stop();
}

// The member definitions live in this file, so another Copy needs its own line here to link.
template class ActionEffectOf<1>;
template class ActionEffectOf<2>;
