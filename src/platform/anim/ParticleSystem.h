#pragma once

#include "platform/core/Component.h"

#include <glm/vec4.hpp>

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A particle system as timing: nothing is drawn. Playing, it emits for Duration seconds (over and
// over when it loops) and its particles live StartLifetime seconds; stopped, it emits no more and
// is alive while particles emitted before remain. Showing its object plays it when PlayOnAwake;
// hiding its object stops and clears it. Play, Stop, Pause and Clear act on the systems below it
// too unless told otherwise.
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = default;

    float Duration = 5.0f;
    bool Loop = true;
    bool PlayOnAwake = true;
    float StartLifetime = 5.0f;
    float SimulationSpeed = 1.0f;
    glm::vec4 StartColor{1.0f};

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    bool IsPlaying() const { return phase_ == Phase::Playing; }
    bool IsPaused() const { return phase_ == Phase::Paused; }
    bool IsStopped() const { return phase_ == Phase::Stopped; }
    bool IsEmitting() const { return phase_ == Phase::Playing && emitting_; }
    // Whether particles remain (or are still being emitted).
    bool IsAlive() const { return IsEmitting() || remaining_ > 0.0f; }
    // Seconds into the current run of Duration.
    float Time() const { return time_; }

    // One step of `dt` game seconds; the World's Animators slot runs it.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Phase { Stopped, Playing, Paused };
    template <typename F>
    void ForTree(bool withChildren, F&& apply);

    Phase phase_ = Phase::Stopped;
    bool emitting_ = false;
    float time_ = 0.0f;
    float remaining_ = 0.0f;  // how long the last particles emitted still live
};

}  // namespace engine
