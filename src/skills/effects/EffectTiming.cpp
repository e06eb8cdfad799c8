/*
 * Makes effect parts appear, grow or fade on a schedule that begins when they are enabled or
 * started. Waiting is done in two ways: Invoke takes the name of a method listed in Callables, and
 * sequences await a number of seconds. ChangeScaleOf and FadeOutAlphaOf let such a call set a flag
 * and then work frame by frame in Update. FixQueueOf uses no time and does its work in Awake.
 */
#include "skills/effects/EffectTiming.h"

#include "platform/anim/TrailRenderer.h"
#include "platform/core/Entity.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "skills/MissingObject.h"

#include <glm/geometric.hpp>

#include <algorithm>

// ---- Delay ----

template <int Copy>
const engine::CallTable* DelayOf<Copy>::Callables() const {
    static const auto table = engine::CallTable::Of<DelayOf>().Add("DelayFunc", &DelayOf::DelayFunc);
    return &table;
}

// A delay takes two passes: the first hides the object and schedules DelayFunc, whose activation
// brings the second, where flag keeps the part from hiding itself again. With a delay of 1 on a
// parent and 0.5 on its child, the child returns early at first, runs again when the parent
// appears at 1, and shows at 1.5.
template <int Copy>
void DelayOf<Copy>::OnEnable() {
    if (flag) {
        // The re-enabling that ends this part's own delay.
        flag = false;
        return;
    }
    // The chain is gathered once, so a later change of parent is not noticed. It includes this
    // part, which the loop below passes over.
    if (delayArr.empty()) {
        for (engine::Transform* at = &this->GetTransform(); at != nullptr; at = at->Parent()) {
            for (auto* part : at->GetEntity().template GetComponents<DelayOf>()) delayArr.emplace_back(part);
        }
    }
    for (auto& part : delayArr) {
        if (part && part.Get() != this && !part->isDone) return;
    }
    flag = true;
    this->GetEntity().SetActive(false);
    // This call has to fire while the object is inactive, as it is what shows the object again.
    this->Invoke("DelayFunc", delayTime);
}

template <int Copy>
void DelayOf<Copy>::DelayFunc() {
    // Set before the activation, because nested parts test it in their OnEnable.
    isDone = true;
    this->GetEntity().SetActive(true);
}

template class DelayOf<0>;
template class DelayOf<1>;

// ---- DelayEnabledTrainRender ----

template <int Copy>
void DelayEnabledTrainRenderOf<Copy>::OnEnable() {
    auto& trail = Require(this->template GetComponent<engine::TrailRenderer>(), "the delayed trail has no trail");
    // At length 0 the trail draws nothing until ShowTrail gives it its real length.
    trail.time = 0.0f;
    this->StartSequence(ShowTrail());
}

template <int Copy>
engine::Sequence DelayEnabledTrainRenderOf<Copy>::ShowTrail() {
    co_await engine::Seconds{delay};
    Require(this->template GetComponent<engine::TrailRenderer>(), "the delayed trail has no trail").time = time;
}

template class DelayEnabledTrainRenderOf<0>;
template class DelayEnabledTrainRenderOf<1>;

// ---- DelayToActive, DelayForActive ----

void DelayToActive::Start() { StartSequence(Activate()); }

engine::Sequence DelayToActive::Activate() {
    co_await engine::Seconds{time};
    // The target is read only now, so what counts is its value after the wait.
    Require(go.Get(), "nothing to activate").SetActive(true);
}

void DelayForActive::Start() { StartSequence(Play()); }

engine::Sequence DelayForActive::Play() {
    co_await engine::Seconds{TimeDelay};
    GetWorld().GetLog().Info("active {}", GetEntity().Name());
    Require(animator.Get(), "no animator to play").Play("UserRegister");
}

// ---- ChangeScale ----

template <int Copy>
const engine::CallTable* ChangeScaleOf<Copy>::Callables() const {
    static const auto table = engine::CallTable::Of<ChangeScaleOf>().Add("SetbStart", &ChangeScaleOf::SetbStart);
    return &table;
}

template <int Copy>
void ChangeScaleOf<Copy>::Start() {
    this->Invoke("SetbStart", startTime);
}

template <int Copy>
void ChangeScaleOf<Copy>::Update() {
    if (!bstart) return;
    engine::Transform& self = this->GetTransform();
    glm::vec3 scale = self.LocalScale();
    glm::vec3 toGoal = finalScale - scale;
    float left = glm::length(toGoal);
    float step = speed * this->GetWorld().GetTime().DeltaTime();
    // The step is a distance across all three axes: from 1,1,1 to 2,2,2 is about 1.73, so speed 1
    // needs about 1.73 seconds. The last step lands on finalScale itself, which prevents overshoot
    // and lets the exact comparison below end the motion.
    glm::vec3 next = left <= step || left == 0.0f ? finalScale : scale + toGoal / left * step;
    self.SetLocalScale(next);
    if (next == finalScale) bstart = false;
}

template class ChangeScaleOf<0>;
template class ChangeScaleOf<1>;

// ---- FadeOutAlpha ----

template <int Copy>
const engine::CallTable* FadeOutAlphaOf<Copy>::Callables() const {
    static const auto table = engine::CallTable::Of<FadeOutAlphaOf>().Add("SetStart", &FadeOutAlphaOf::SetStart);
    return &table;
}

template <int Copy>
void FadeOutAlphaOf<Copy>::Awake() {
    renderers.clear();
    alphaArr.clear();
    for (auto* renderer : this->GetEntity().template GetComponentsInChildren<engine::Renderer>(true)) {
        renderers.emplace_back(renderer);
        // A renderer without materials still gets an entry, which keeps the two lists in step by
        // index.
        alphaArr.push_back(renderer->Materials.empty() ? glm::vec4(1.0f) : renderer->Materials.front().Color);
    }
}

template <int Copy>
void FadeOutAlphaOf<Copy>::OnEnable() {
    // Cleared so that a fade from the last showing does not go on before startTime has passed
    // again.
    isstarted = false;
    this->Invoke("SetStart", startTime);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        if (!renderers[i]) continue;
        // Only the first material's tint was recorded, so all materials of the renderer receive
        // it.
        for (auto& material : renderers[i]->Materials) material.Color = alphaArr[i];
    }
}

template <int Copy>
void FadeOutAlphaOf<Copy>::Update() {
    if (!isstarted) return;
    const float fall = this->GetWorld().GetTime().DeltaTime() * fadeSpeed;
    for (auto& renderer : renderers) {
        if (!renderer || renderer->Materials.empty()) continue;
        glm::vec4 tint = renderer->Materials.front().Color;
        // At fadeSpeed 0.5 a full alpha reaches 0 after 2 seconds and is held there.
        tint.a = std::max(0.0f, tint.a - fall);
        for (auto& material : renderer->Materials) material.Color = tint;
    }
}

template class FadeOutAlphaOf<0>;
template class FadeOutAlphaOf<1>;

// ---- FixQueue ----

template <int Copy>
void FixQueueOf<Copy>::Record(engine::Transform& at) {
    for (engine::Transform* child : at.Children()) {
        Record(*child);
    }
    if (&at == &this->GetTransform()) return;
    auto* renderer = at.GetEntity().template GetComponent<engine::Renderer>();
    if (renderer != nullptr && !renderer->Materials.empty()) _dicQueue[&at] = renderer->Materials.front().renderQueue;
}

template <int Copy>
void FixQueueOf<Copy>::Awake() {
    _dicQueue.clear();
    engine::Transform& self = this->GetTransform();
    Record(self);
    auto* own = this->template GetComponent<engine::Renderer>();
    if (own != nullptr && !own->Materials.empty()) _dicQueue[&self] = own->Materials.front().renderQueue;
    // All queues are recorded before any is changed, so each result is the recorded number plus
    // the shift: 3000 with fixQueue 10 becomes 3010. The renderer and its first material need no
    // test here, since only transforms having both were entered.
    for (auto& [at, queue] : _dicQueue) {
        at->GetEntity().template GetComponent<engine::Renderer>()->Materials.front().renderQueue = queue + fixQueue;
    }
}

template class FixQueueOf<0>;
template class FixQueueOf<1>;
