#include "platform/anim/ParticleSystem.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

template <typename F>
void ParticleSystem::ForTree(bool withChildren, F&& apply) {
    if (!withChildren) {
        apply(*this);
        return;
    }
    for (ParticleSystem* p : GetEntity().GetComponentsInChildren<ParticleSystem>(true)) apply(*p);
}

void ParticleSystem::OnEnable() {
    GetWorld().Service<AnimationSystem>().Add(*this);
    if (PlayOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    GetWorld().Service<AnimationSystem>().Remove(*this);
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.phase_ == Phase::Stopped) {
            p.time_ = 0.0f;
            p.emitting_ = true;
        }
        p.phase_ = Phase::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& p) {
        if (p.phase_ != Phase::Stopped && p.emitting_) p.remaining_ = std::max(p.StartLifetime, 0.0f);
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.remaining_ = 0.0f;
        p.phase_ = Phase::Stopped;
        p.emitting_ = false;
        p.time_ = 0.0f;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.phase_ == Phase::Playing) p.phase_ = Phase::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.remaining_ = 0.0f; });
}

void ParticleSystem::Step(float dt) {
    if (!(dt > 0.0f) || phase_ == Phase::Paused) return;
    float step = dt * std::max(SimulationSpeed, 0.0f);
    if (phase_ == Phase::Stopped) {
        remaining_ = std::max(remaining_ - step, 0.0f);
        return;
    }
    float duration = std::max(Duration, 0.001f);
    time_ += step;
    if (emitting_) {
        if (Loop) {
            time_ = std::fmod(time_, duration);
            return;
        }
        if (time_ < duration) return;
        // The last particles leave with the end of the run.
        emitting_ = false;
        remaining_ = std::max(StartLifetime, 0.0f) - (time_ - duration);
        time_ = duration;
    } else {
        remaining_ -= step;
    }
    if (remaining_ <= 0.0f) {
        remaining_ = 0.0f;
        phase_ = Phase::Stopped;
        time_ = 0.0f;
    }
}

}  // namespace engine
