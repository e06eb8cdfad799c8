#pragma once

#include "platform/core/Handle.h"
#include "platform/ui/AnimationCurve.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class World;
class Entity;
class Transform;
}  // namespace engine

namespace engine::ui {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine, InBack, OutBack, OutBounce };

// Progress 0..1 through an easing.
float Evaluate(Ease ease, float t);

enum class TweenKind { Move, Rotate, Scale, Path, Punch, Value };

// How a rotation reaches its target angles: Fast turns each angle by less than half a turn where
// the change is larger (a change c below -180 becomes c + 360, above 180 c - 360), Beyond360 turns
// by the full change (several turns when asked).
enum class RotateMode { Fast, Beyond360 };

struct TweenOptions {
    float Delay = 0.0f;
    Ease Easing = Ease::Linear;
    // When set, replaces Easing: progress = curve(t).
    std::optional<AnimationCurve> Curve;
    // Local (relative to the parent) or world values for moves and paths.
    bool Local = false;
    // Runs on the real clock instead of the game clock.
    bool IgnoreTimeScale = false;
    RotateMode Rotation = RotateMode::Fast;
    // Called once when the tween reaches its end (not when it is killed or replaced, nor when its
    // object is destroyed).
    std::function<void()> OnComplete;
};

struct TweenHandle {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
};

// The World's tweens. Each changes one object's transform over a duration on the World's clock,
// in the update stage after the components' updates. Starting a tween of a kind on an object
// replaces the tween of that kind already running on it (that one never completes). A tween whose
// object is destroyed stops silently. A duration of 0 or less jumps to the end on the next update.
class Tweens {
public:
    static Tweens& Of(World& world);

    // To a position (world, or local with options.Local).
    TweenHandle MoveTo(Entity& target, glm::vec3 position, float duration, TweenOptions options = {});
    TweenHandle MoveBy(Entity& target, glm::vec3 offset, float duration, TweenOptions options = {});
    // To local Euler angles in degrees.
    TweenHandle RotateTo(Entity& target, glm::vec3 eulerDegrees, float duration, TweenOptions options = {});
    TweenHandle RotateBy(Entity& target, glm::vec3 eulerDegrees, float duration, TweenOptions options = {});
    TweenHandle ScaleTo(Entity& target, glm::vec3 scale, float duration, TweenOptions options = {});
    // Through the points from where the object stands, as a Catmull-Rom curve in 3D, at an even
    // speed along the curve (measured with `resolution` samples per span).
    TweenHandle MovePath(Entity& target, std::vector<glm::vec3> points, float duration, TweenOptions options = {},
                         int resolution = 10);
    // A shake of the scale, position or rotation by `amount` that dies out over the duration and
    // ends where it started.
    TweenHandle PunchScale(Entity& target, glm::vec3 amount, float duration, TweenOptions options = {});
    TweenHandle PunchPosition(Entity& target, glm::vec3 amount, float duration, TweenOptions options = {});
    TweenHandle PunchRotation(Entity& target, glm::vec3 amount, float duration, TweenOptions options = {});
    // A float from `from` to `to`, handed to `apply` each update; `owner` ends it when destroyed.
    TweenHandle ValueTo(Entity& owner, float from, float to, float duration, std::function<void(float)> apply,
                        TweenOptions options = {});

    // Ends tweens without completing them. Returns how many were running.
    int Kill(const Entity& target);
    int Kill(const Entity& target, TweenKind kind);
    bool Kill(TweenHandle handle);
    bool IsRunning(TweenHandle handle) const;
    int CountOn(const Entity& target) const;
    int Count() const;

    // The offset of a punch at progress t (0..1): amount x 2^(-10 t) x sin(2 pi t / 0.3).
    static float PunchCurve(float t);

private:
    struct Tween;
    TweenHandle Start(std::unique_ptr<Tween> tween, Entity& target);
    void Advance();

    World* world_ = nullptr;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::uint64_t nextId_ = 1;
    bool advancing_ = false;

public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
};

}  // namespace engine::ui
