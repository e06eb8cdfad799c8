/*
 * Runs property animations as components gathered on one holder object. A factory method goes
 * through Make and add, which cache the target's components and store the start and end as
 * 3-vectors whatever the property. Update then turns elapsed time into a pass ratio, eases it with
 * Transition, blends from and to, and hands the result to Apply. Callbacks run in the middle of
 * that path and may destroy the target, so the code goes through handles and checks them again
 * before writing.
 */
#include "kit/HXTween.h"

#include "platform/anim/Renderer.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace HX {

namespace {
constexpr const char* HolderName = "HXTween";
}

HXTween* HXTween::add(engine::Entity& go, float duration, HXTweenType type) {
    auto& world = go.GetWorld();
    engine::Entity* holder = world.Find(HolderName);
    if (holder == nullptr) holder = &world.CreateEntity(HolderName);
    auto& tween = holder->AddComponent<HXTween>();
    tween.goTarget = &go;
    // Looked up once here; a component the target lacks leaves its handle empty, and Apply then
    // skips it. Components added to the target later are not noticed.
    tween.rt = go.GetComponent<engine::ui::RectTransform>();
    tween.canvasGroup = go.GetComponent<engine::ui::CanvasGroup>();
    tween.image = go.GetComponent<engine::ui::Image>();
    tween.meshRender = go.GetComponent<engine::Renderer>();
    tween.type = type;
    tween.duration = duration;
    return &tween;
}

HXTween* HXTween::Make(engine::Entity& go, float duration, HXTweenType type, glm::vec3 from, glm::vec3 to,
                       bool applyFrom) {
    HXTween* tween = add(go, duration, type);
    tween->from = from;
    tween->to = to;
    // Lets a reader of current see the start value before the first step.
    tween->current = from;
    tween->applyFrom = applyFrom;
    return tween;
}

// Gives the factories without an explicit start their from value. Properties with fewer than three
// parts fill the rest with zeros, and a missing component yields a neutral default, such as alpha
// 1 or white.
glm::vec3 HXTween::Present(engine::Entity& go, HXTweenType type) {
    auto& tr = go.GetTransform();
    auto* group = go.GetComponent<engine::ui::CanvasGroup>();
    auto* image = go.GetComponent<engine::ui::Image>();
    auto* renderer = go.GetComponent<engine::Renderer>();
    auto* rect = go.GetComponent<engine::ui::RectTransform>();
    bool tinted = renderer != nullptr && !renderer->Materials.empty();
    switch (type) {
    case HXTweenType::position: return tr.LocalPosition();
    case HXTweenType::rotation: return tr.LocalEulerAngles();
    case HXTweenType::scale: return tr.LocalScale();
    case HXTweenType::alpha:
        // The same order of preference as in Apply (group, image, renderer), so the value read
        // comes from the component that will be written. With several materials the first one
        // speaks for all of them.
        if (group != nullptr) return {group->Alpha(), 0, 0};
        if (image != nullptr) return {image->Color().a, 0, 0};
        if (tinted) return {renderer->Materials.front().Color.a, 0, 0};
        return {1, 0, 0};
    case HXTweenType::color:
        if (image != nullptr) return glm::vec3(image->Color());
        if (tinted) return glm::vec3(renderer->Materials.front().Color);
        return {1, 1, 1};
    case HXTweenType::active: return {0, 0, 0};
    case HXTweenType::anchoredPosition3D:
        return rect != nullptr ? glm::vec3(rect->AnchoredPosition(), 0.0f) : glm::vec3(0.0f);
    case HXTweenType::anchoredPosition: return rect != nullptr ? glm::vec3(rect->AnchoredPosition(), 0.0f) : glm::vec3(0.0f);
    case HXTweenType::size: return rect != nullptr ? glm::vec3(rect->SizeDelta(), 0.0f) : glm::vec3(0.0f);
    }
    return glm::vec3(0.0f);
}

// The start is read now, when the tween is made, not when its delay ends; a move made in between
// is overwritten at the first step.
HXTween* HXTween::position(engine::Entity& go, float d, glm::vec3 pos) {
    return Make(go, d, HXTweenType::position, Present(go, HXTweenType::position), pos, false);
}
HXTween* HXTween::position(engine::Entity& go, float d, glm::vec3 f, glm::vec3 pos) {
    return Make(go, d, HXTweenType::position, f, pos, true);
}
HXTween* HXTween::rotation(engine::Entity& go, float d, glm::vec3 rot) {
    return Make(go, d, HXTweenType::rotation, Present(go, HXTweenType::rotation), rot, false);
}
HXTween* HXTween::rotation(engine::Entity& go, float d, glm::vec3 f, glm::vec3 rot) {
    return Make(go, d, HXTweenType::rotation, f, rot, true);
}
HXTween* HXTween::scale(engine::Entity& go, float d, glm::vec3 s) {
    return Make(go, d, HXTweenType::scale, Present(go, HXTweenType::scale), s, false);
}
HXTween* HXTween::scale(engine::Entity& go, float d, glm::vec3 f, glm::vec3 s) {
    return Make(go, d, HXTweenType::scale, f, s, true);
}
HXTween* HXTween::alpha(engine::Entity& go, float d, float a) {
    return Make(go, d, HXTweenType::alpha, Present(go, HXTweenType::alpha), {a, 0, 0}, false);
}
HXTween* HXTween::alpha(engine::Entity& go, float d, float f, float a) {
    return Make(go, d, HXTweenType::alpha, {f, 0, 0}, {a, 0, 0}, true);
}
// Only red, green and blue are tweened; Apply keeps the alpha the target has at that moment, so an
// alpha tween can run beside this one.
HXTween* HXTween::color(engine::Entity& go, float d, glm::vec4 c) {
    return Make(go, d, HXTweenType::color, Present(go, HXTweenType::color), glm::vec3(c), false);
}
HXTween* HXTween::color(engine::Entity& go, float d, glm::vec4 f, glm::vec4 c) {
    return Make(go, d, HXTweenType::color, glm::vec3(f), glm::vec3(c), true);
}
HXTween* HXTween::enable(engine::Entity& go, float d, bool end) {
    return Make(go, d, HXTweenType::active, {0, 0, 0}, {end ? 1.0f : 0.0f, 0, 0}, false);
}
HXTween* HXTween::enable(engine::Entity& go, float d, bool start, bool end) {
    return Make(go, d, HXTweenType::active, {start ? 1.0f : 0.0f, 0, 0}, {end ? 1.0f : 0.0f, 0, 0}, true);
}
HXTween* HXTween::anchoredPosition3D(engine::Entity& go, float d, glm::vec3 pos) {
    return Make(go, d, HXTweenType::anchoredPosition3D, Present(go, HXTweenType::anchoredPosition3D), pos, false);
}
HXTween* HXTween::anchoredPosition3D(engine::Entity& go, float d, glm::vec3 f, glm::vec3 pos) {
    return Make(go, d, HXTweenType::anchoredPosition3D, f, pos, true);
}
HXTween* HXTween::anchoredPosition(engine::Entity& go, float d, glm::vec2 pos) {
    return Make(go, d, HXTweenType::anchoredPosition, Present(go, HXTweenType::anchoredPosition), {pos, 0}, false);
}
HXTween* HXTween::anchoredPosition(engine::Entity& go, float d, glm::vec2 f, glm::vec2 pos) {
    return Make(go, d, HXTweenType::anchoredPosition, {f, 0}, {pos, 0}, true);
}
HXTween* HXTween::size(engine::Entity& go, float d, glm::vec2 s) {
    return Make(go, d, HXTweenType::size, Present(go, HXTweenType::size), {s, 0}, false);
}
HXTween* HXTween::size(engine::Entity& go, float d, glm::vec2 f, glm::vec2 s) {
    return Make(go, d, HXTweenType::size, {f, 0}, {s, 0}, true);
}

// Each curve maps 0 to 0 and 1 to 1, so a pass starts on from and lands on to whichever method is
// set.
float HXTween::Transition(HXTweenMethod m, float t) {
    auto in = [](float x) { return x * x * x; };
    auto out = [](float x) { return (x - 1.0f) * (x - 1.0f) * (x - 1.0f) + 1.0f; };
    switch (m) {
    case HXTweenMethod::linear: return t;
    case HXTweenMethod::easeIn: return in(t);
    case HXTweenMethod::easeOut: return out(t);
    // Two half-size curves joined at 0.5: t 0.25 gives in(0.5) / 2 = 0.0625, and t 0.75 gives
    // out(0.5) / 2 + 0.5 = 0.9375.
    case HXTweenMethod::easeInOut: return t < 0.5f ? in(2.0f * t) / 2.0f : out(2.0f * t - 1.0f) / 2.0f + 0.5f;
    case HXTweenMethod::easeOutIn: return t < 0.5f ? out(2.0f * t) / 2.0f : in(2.0f * t - 1.0f) / 2.0f + 0.5f;
    // Dips below 0 before rising: t 0.5 gives about -0.088. easeOutBack mirrors it and passes 1,
    // about 1.088 at 0.5, so the blended value briefly leaves the span between from and to.
    case HXTweenMethod::easeInBack: return t * t * (2.70158f * t - 1.70158f);
    case HXTweenMethod::easeOutBack: {
        float u = t - 1.0f;
        return u * u * (2.70158f * u + 1.70158f) + 1.0f;
    }
    }
    return 0.0f;
}

void HXTween::Start() {
    // Takes the baseline for RealStep, so time between making the tween and its start is not
    // counted. ignoreTimeScale therefore has to be chosen before this runs.
    if (ignoreTimeScale) {
        timeDelta = 0.0;
        timeStart = GetWorld().GetTime().UnscaledSecondsAsDouble();
    }
}

float HXTween::RealStep() {
    // Whole milliseconds, the rest carried to the next frame; never more than a second a frame.
    timeCurrent = GetWorld().GetTime().UnscaledSecondsAsDouble();
    // A clock reading that went backwards counts as no time. A frame of 16.7 ms steps 17 ms and
    // carries -0.3 ms over.
    timeActual += std::max(0.0, timeCurrent - timeStart);
    timeDelta = engine::RoundHalfEven(timeActual * 1000.0) * 0.001;
    // Subtracted before the cap, so what exceeds a second is dropped, not carried: a 2.5 s stall
    // advances the tween by 1 s and the other 1.5 s are lost.
    timeActual -= timeDelta;
    timeDelta = std::min(timeDelta, 1.0);
    timeStart = timeCurrent;
    return static_cast<float>(timeDelta);
}

void HXTween::ApplyStart() {
    Started = true;
    // Runs after the delay, so until then the target keeps its own value even when an explicit
    // start was given.
    if (applyFrom) Apply(from);
    if (onStart) onStart();
}

void HXTween::Update() {
    if (!goTarget) {
        GetWorld().Destroy(*this);
        return;
    }
    float dt = ignoreTimeScale ? RealStep() : GetWorld().GetTime().DeltaTime();
    if (delay > 0.0f) {
        delay -= dt;
        if (delay >= 0.0f) return;
        // The part of the frame beyond the delay already counts as age: 0.010 s left and a 0.016 s
        // frame start the tween at 0.006 s.
        timeAge = -delay;
        ApplyStart();
    } else {
        // Reached with Started still false when there was no delay, or when it ran down to exactly
        // zero on the frame before.
        if (!Started) ApplyStart();
        timeAge += dt;
    }
    if (!goTarget) return;  // onStart may have destroyed it
    // Any ratio above 1 ends a pass, so 2 makes a tween without duration finish at once instead of
    // dividing by zero.
    float ratio = duration > 0.0f ? timeAge / duration : 2.0f;
    if (ratio > 1.0f) {
        switch (loopStyle) {
        case HXTweenLoop::normal:
            // The surplus stays in timeAge for the next pass: at duration 1, an age of 1.03
            // continues from 0.03.
            timeAge -= duration;
            ratio -= 1.0f;
            End = true;
            break;
        case HXTweenLoop::pingpong:
            // The first leg does not set End; with a loopCount of 1 the tween therefore plays out
            // and back before it finishes.
            if (Increase) {
                timeAge -= duration;
                ratio -= 1.0f;
                Increase = false;
            } else {
                End = true;
            }
            break;
        case HXTweenLoop::mirror: break;
        }
        // Removes the surplus on the last pass, so the final value is exactly the end value and
        // not slightly past or short of it.
        if (End && loopCount == 1) ratio = 1.0f;
    }
    // Comes after the line that pins the ratio to 1, so a finishing return leg gets 0 and lands
    // exactly on from.
    if (loopStyle == HXTweenLoop::pingpong && !Increase) ratio = 1.0f - ratio;
    if (onUpdate) onUpdate(ratio);
    float t = Transition(method, ratio);
    // Each part is blended by itself, also for Euler angles: a rotation from 350 to 10 passes
    // through 180 and does not take the short way over 360.
    current = from + t * (to - from);
    Apply(current);
    if (End) {
        End = false;
        // A count that starts at 0 goes to -1 and on down, past the zero test below, which is what
        // makes it endless.
        --loopCount;
        if (type == HXTweenType::active) {
            // Settles on the end flag even when the last blended value was the start, as after a
            // pingpong.
            if (auto* go = goTarget.Get()) go->SetActive(to.x > 0.5f);
        }
        if (loopCount == 0) {
            // Called before the tween is destroyed, so the callback can still read its fields.
            if (onFinish) onFinish();
            GetWorld().Destroy(*this);
        }
    }
}

// Writes one blended value to the target through the handles cached by add. Each branch reads only
// the parts its property uses and does nothing when the component is gone.
void HXTween::Apply(const glm::vec3& value) {
    engine::Entity* go = goTarget.Get();
    if (go == nullptr) return;
    auto& tr = go->GetTransform();
    switch (type) {
    case HXTweenType::position: tr.SetLocalPosition(value); break;
    case HXTweenType::rotation: tr.SetLocalEulerAngles(value); break;
    case HXTweenType::scale: tr.SetLocalScale(value); break;
    case HXTweenType::alpha:
        if (auto* group = canvasGroup.Get()) {
            group->SetAlpha(value.x);
        } else if (auto* img = image.Get()) {
            auto c = img->Color();
            c.a = value.x;
            img->SetColor(c);
        } else if (auto* renderer = meshRender.Get()) {
            for (auto& material : renderer->Materials) material.Color.a = value.x;
        }
        break;
    case HXTweenType::color:
        if (auto* img = image.Get()) {
            img->SetColor(glm::vec4(value, img->Color().a));
        } else if (auto* renderer = meshRender.Get()) {
            // Each material keeps its own alpha, so parts with different transparency stay
            // different.
            for (auto& material : renderer->Materials) material.Color = glm::vec4(value, material.Color.a);
        }
        break;
    // The flag travels as 0 or 1 in x and flips where the eased value passes 0.5, which a linear
    // tween from 0 to 1 does halfway through.
    case HXTweenType::active: go->SetActive(value.x > 0.5f); break;
    case HXTweenType::anchoredPosition3D: tr.SetLocalPosition(value); break;
    case HXTweenType::anchoredPosition:
        if (auto* rect = rt.Get()) rect->SetAnchoredPosition(glm::vec2(value));
        break;
    case HXTweenType::size:
        if (auto* rect = rt.Get()) rect->SetSizeDelta(glm::vec2(value));
        break;
    }
}

}  // namespace HX
