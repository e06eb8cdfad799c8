#pragma once

#include "platform/anim/Animator.h"
#include "platform/anim/Renderer.h"
#include "platform/core/CallTable.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <vector>

namespace engine {
class Entity;
class Transform;
}  // namespace engine

// Small components on effect templates that time what the template shows. The numbered copies are
// separate types that behave as their twins; a Delay chains only with Delays, a Delay1 only with
// Delay1s.

// A part that shows `delayTime` seconds after it is enabled, once every delay part above it (on its
// own object and its ancestors) has shown: nested parts reveal in sequence, each after the sum of
// the delays on its path. Two parts on one object wait for each other, so neither hides.
template <int Copy>
class DelayOf : public engine::Component {
public:
    DelayOf() = default;
    DelayOf(const DelayOf& other) : engine::Component(other), delayTime(other.delayTime) {}

    float delayTime = 1.0f;
    bool flag = false;    // a delay is running, or has just ended
    bool isDone = false;  // this part has shown after its delay

    void OnEnable() override;
    void OnDisable() override { isDone = false; }
    void DelayFunc();
    bool checkIsDone() const { return isDone; }
    void resetFlag() { flag = false; }

    const engine::CallTable* Callables() const override;

private:
    std::vector<engine::Handle<DelayOf>> delayArr;
};

using Delay = DelayOf<0>;
using Delay1 = DelayOf<1>;

// Hides its object's trail on enabling and draws it `time` seconds long after `delay`.
template <int Copy>
class DelayEnabledTrainRenderOf : public engine::Component {
public:
    DelayEnabledTrainRenderOf() = default;
    DelayEnabledTrainRenderOf(const DelayEnabledTrainRenderOf&) = default;

    float delay = 0.5f;
    float time = 0.5f;

    void OnEnable() override;

private:
    engine::Sequence ShowTrail();
};

using DelayEnabledTrainRender = DelayEnabledTrainRenderOf<0>;
using DelayEnabledTrainRender1 = DelayEnabledTrainRenderOf<1>;

// Activates `go` `time` seconds after its first frame.
class DelayToActive : public engine::Component {
public:
    DelayToActive() = default;
    DelayToActive(const DelayToActive&) = default;

    engine::Handle<engine::Entity> go;
    float time = 0.0f;

    void Start() override;
    void OnCopied(const engine::CopyMap& map) override { go = map.Map(go); }

private:
    engine::Sequence Activate();
};

// Plays the state "UserRegister" on `animator` `TimeDelay` seconds after its first frame.
class DelayForActive : public engine::Component {
public:
    DelayForActive() = default;
    DelayForActive(const DelayForActive&) = default;

    float TimeDelay = 0.0f;
    engine::Handle<engine::Animator> animator;

    void Start() override;
    void OnCopied(const engine::CopyMap& map) override { animator = map.Map(animator); }

private:
    engine::Sequence Play();
};

// From `startTime` seconds after its first frame, moves its object's local scale towards
// `finalScale` at `speed` a second, once per object life.
template <int Copy>
class ChangeScaleOf : public engine::Component {
public:
    ChangeScaleOf() = default;
    ChangeScaleOf(const ChangeScaleOf&) = default;

    float startTime = 0.0f;
    glm::vec3 finalScale{1.0f};
    float speed = 0.0f;
    bool bstart = false;

    void Start() override;
    void Update() override;
    void SetbStart() { bstart = true; }

    const engine::CallTable* Callables() const override;
};

using ChangeScale = ChangeScaleOf<0>;
using ChangeScale1 = ChangeScaleOf<1>;

// Fades the tint ("_TintColor") of every renderer in its tree, from `startTime` seconds after each
// enabling, by `fadeSpeed` alpha a second down to 0; each enabling restores the tints recorded when
// it was created.
template <int Copy>
class FadeOutAlphaOf : public engine::Component {
public:
    FadeOutAlphaOf() = default;
    FadeOutAlphaOf(const FadeOutAlphaOf& other)
        : engine::Component(other), startTime(other.startTime), fadeSpeed(other.fadeSpeed) {}

    float startTime = 0.0f;
    float fadeSpeed = 0.0f;
    bool isstarted = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { CancelInvoke(); }
    void Update() override;
    void SetStart() { isstarted = true; }

    const engine::CallTable* Callables() const override;

private:
    std::vector<engine::Handle<engine::Renderer>> renderers;
    std::vector<glm::vec4> alphaArr;
};

using FadeOutAlpha = FadeOutAlphaOf<0>;
using FadeOutAlpha1 = FadeOutAlphaOf<1>;

// Shifts the render queue of every renderer in its tree by `fixQueue` when it is created.
template <int Copy>
class FixQueueOf : public engine::Component {
public:
    FixQueueOf() = default;
    FixQueueOf(const FixQueueOf& other) : engine::Component(other), fixQueue(other.fixQueue) {}

    int fixQueue = 0;

    void Awake() override;

private:
    void Record(engine::Transform& at);

    std::map<engine::Transform*, int> _dicQueue;
};

using FixQueue = FixQueueOf<0>;
using FixQueue1 = FixQueueOf<1>;

// An authoring-time helper: in the game it does nothing.
class EffectScript : public engine::Component {
public:
    EffectScript() = default;
    EffectScript(const EffectScript&) = default;

    float lifeTime = 2.0f;
};
