#pragma once

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

// The base of the effect players: it records the object's local scale when it is added and hands
// each frame to `update`. Two copies of separate types exist; they behave the same.
template <int Copy>
class BaseEffectOf : public engine::Component {
public:
    BaseEffectOf() = default;
    BaseEffectOf(const BaseEffectOf& other) : engine::Component(other), originScale(other.originScale) {}

    glm::vec3 originScale{1.0f};

    virtual void preInit();
    virtual void update() {}
    virtual void play() {}
    virtual void stop() {}

    void Awake() override { preInit(); }
    void Update() override { update(); }
};

// A one-shot player added to a fresh copy of an effect template (a hit spark, a cast flash): `play`
// starts its clock; once its particle systems are done (or its fixed `time` has passed) it fades
// their start colours out and removes the copy.
template <int Copy>
class ParticlesEffectOf : public BaseEffectOf<Copy> {
public:
    ParticlesEffectOf() = default;
    ParticlesEffectOf(const ParticlesEffectOf& other);

    // Seconds a non-looping system may run past its duration before it is stopped.
    static constexpr float kOverrunSeconds = 3.0f;
    // Alpha lost per second while fading.
    static constexpr float kFadePerSecond = 0.5f;

    std::vector<engine::Handle<engine::ParticleSystem>> particles;
    bool fadeOut = false;
    float startTime = 0.0f;
    float time = -1.0f;
    std::vector<glm::vec4> colorList;
    bool fade = true;

    void preInit() override;
    void update() override;
    void play() override;
    void stop() override;

private:
    void RemoveEffect();
};

using BaseEffect = BaseEffectOf<0>;
using BaseEffect1 = BaseEffectOf<1>;
using ParticlesEffect = ParticlesEffectOf<0>;
using ParticlesEffect1 = ParticlesEffectOf<1>;
