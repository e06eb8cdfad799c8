#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>

namespace engine {
class Entity;
class Renderer;
class Transform;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace HX {

enum class HXTweenType { position, rotation, scale, alpha, color, active, anchoredPosition3D, anchoredPosition, size };
enum class HXTweenMethod { linear, easeIn, easeOut, easeInOut, easeOutIn, easeInBack, easeOutBack };
enum class HXTweenLoop { normal, pingpong, mirror };

// Animates one property of an object over time. The tween component lives on the scene object
// "HXTween" (made when missing), never on the animated object; it runs on the real clock unless
// told otherwise, so it keeps running while the town is paused. A factory returns the new tween,
// so the caller sets method, delay, loops and callbacks before the next frame. A tween whose
// object is destroyed ends without onFinish.
class HXTween : public engine::Component {
public:
    HXTween() = default;
    HXTween(const HXTween&) = delete;

    HXTweenType type = HXTweenType::position;
    HXTweenMethod method = HXTweenMethod::linear;
    int loopCount = 1;  // passes to play; 0 or below never ends
    HXTweenLoop loopStyle = HXTweenLoop::normal;
    float delay = 0.0f;
    float duration = 0.0f;
    bool ignoreTimeScale = true;
    std::function<void()> onStart;
    std::function<void(float)> onUpdate;  // the pass ratio before easing
    std::function<void()> onFinish;

    engine::Handle<engine::Entity> goTarget;
    engine::Handle<engine::ui::RectTransform> rt;
    engine::Handle<engine::ui::Image> image;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::Renderer> meshRender;

    glm::vec3 from{0.0f}, to{0.0f}, current{0.0f};
    double timeCurrent = 0.0, timeStart = 0.0, timeDelta = 0.0, timeActual = 0.0;
    float timeAge = 0.0f;
    bool Increase = true;
    bool Started = false;
    bool End = false;
    bool applyFrom = false;

    static HXTween* add(engine::Entity& go, float duration, HXTweenType type);
    static HXTween* position(engine::Entity& go, float duration, glm::vec3 pos);
    static HXTween* position(engine::Entity& go, float duration, glm::vec3 from, glm::vec3 pos);
    static HXTween* rotation(engine::Entity& go, float duration, glm::vec3 rot);
    static HXTween* rotation(engine::Entity& go, float duration, glm::vec3 from, glm::vec3 rot);
    static HXTween* scale(engine::Entity& go, float duration, glm::vec3 scale);
    static HXTween* scale(engine::Entity& go, float duration, glm::vec3 from, glm::vec3 scale);
    static HXTween* alpha(engine::Entity& go, float duration, float alpha);
    static HXTween* alpha(engine::Entity& go, float duration, float from, float alpha);
    static HXTween* color(engine::Entity& go, float duration, glm::vec4 color);
    static HXTween* color(engine::Entity& go, float duration, glm::vec4 from, glm::vec4 color);
    // On or off at the end; the form without a start starts from off.
    static HXTween* enable(engine::Entity& go, float duration, bool end);
    static HXTween* enable(engine::Entity& go, float duration, bool start, bool end);
    static HXTween* anchoredPosition3D(engine::Entity& go, float duration, glm::vec3 pos);
    static HXTween* anchoredPosition3D(engine::Entity& go, float duration, glm::vec3 from, glm::vec3 pos);
    static HXTween* anchoredPosition(engine::Entity& go, float duration, glm::vec2 pos);
    static HXTween* anchoredPosition(engine::Entity& go, float duration, glm::vec2 from, glm::vec2 pos);
    static HXTween* size(engine::Entity& go, float duration, glm::vec2 size);
    static HXTween* size(engine::Entity& go, float duration, glm::vec2 from, glm::vec2 size);

    // The easing of t in [0, 1]; 0 for an unknown method.
    static float Transition(HXTweenMethod method, float t);

    void Start() override;
    void Update() override;

private:
    static HXTween* Make(engine::Entity& go, float duration, HXTweenType type, glm::vec3 from, glm::vec3 to,
                         bool applyFrom);
    // The present value of the property as a 3-vector.
    static glm::vec3 Present(engine::Entity& go, HXTweenType type);
    float RealStep();
    void ApplyStart();
    void Apply(const glm::vec3& value);
};

}  // namespace HX
