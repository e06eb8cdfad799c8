/*
 * Runs a particle effect to its end and then destroys its entity. preInit must come first, since
 * it gathers the systems, then play, which stamps the start, and then repeated calls of update.
 * When the time is up or the systems are done, update calls stop, which either removes the entity
 * or starts a fade that update carries out.
 */
#include "skills/effects/ParticlesEffect.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"

template <int Copy>
void BaseEffectOf<Copy>::preInit() {
    originScale = this->GetTransform().LocalScale();
}

// Only the settings are carried over; a copy needs its own preInit to find its particle systems.
template <int Copy>
ParticlesEffectOf<Copy>::ParticlesEffectOf(const ParticlesEffectOf& other)
    : BaseEffectOf<Copy>(other), time(other.time), fade(other.fade) {}

template <int Copy>
void ParticlesEffectOf<Copy>::preInit() {
    BaseEffectOf<Copy>::preInit();
    particles.clear();
    for (engine::ParticleSystem* p : this->GetEntity().template GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles.emplace_back(p);
    }
}

template <int Copy>
void ParticlesEffectOf<Copy>::play() {
    startTime = this->GetWorld().GetTime().TimeSinceSceneLoad();
}

template <int Copy>
void ParticlesEffectOf<Copy>::update() {
    engine::Time& clock = this->GetWorld().GetTime();
    // Tested first so that update does not call stop again once the fade has begun.
    if (fadeOut) {
        bool faded = true;
        for (auto& p : particles) {
            if (!p) continue;
            glm::vec4 color = p->StartColor;
            color.a -= kFadePerSecond * clock.DeltaTime();
            p->StartColor = color;
            // The system with the highest alpha decides when the fade is over. With no systems
            // left, removal follows at once.
            if (color.a > 0.0f) faded = false;
        }
        if (faded) RemoveEffect();
        return;
    }
    float elapsed = clock.TimeSinceSceneLoad() - startTime;
    if (time > 0.0f) {
        if (elapsed >= time) stop();
        return;
    }
    // Without systems or a fixed time the effect stays until stop is called from elsewhere.
    if (particles.empty()) return;
    bool allStopped = true;
    for (auto& p : particles) {
        if (!p) continue;
        if (!p->Loop && p->Duration + kOverrunSeconds < elapsed && !p->IsStopped()) p->Stop();
        if (!p->IsStopped()) allStopped = false;
    }
    if (allStopped) stop();
}

template <int Copy>
void ParticlesEffectOf<Copy>::stop() {
    if (!fade) {
        RemoveEffect();
        return;
    }
    colorList.clear();
    for (auto& p : particles) {
        if (p) colorList.push_back(p->StartColor);
    }
    fadeOut = true;
}

template <int Copy>
void ParticlesEffectOf<Copy>::RemoveEffect() {
    // This component belongs to the entity being destroyed, so callers should touch no members
    // afterwards.
    this->GetWorld().Destroy(this->GetEntity());
}

template class BaseEffectOf<0>;
template class BaseEffectOf<1>;
template class ParticlesEffectOf<0>;
template class ParticlesEffectOf<1>;
