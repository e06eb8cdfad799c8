#include "platform/ui/Tween.h"

#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f + 4.0f * (t - 1.0f) * (t - 1.0f) * (t - 1.0f);
        case Ease::InSine: return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine: return std::sin(t * pi / 2.0f);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InBack: {
            constexpr float s = 1.70158f;
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBack: {
            constexpr float s = 1.70158f;
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::OutBounce: {
            if (t < 1.0f / 2.75f) return 7.5625f * t * t;
            if (t < 2.0f / 2.75f) {
                t -= 1.5f / 2.75f;
                return 7.5625f * t * t + 0.75f;
            }
            if (t < 2.5f / 2.75f) {
                t -= 2.25f / 2.75f;
                return 7.5625f * t * t + 0.9375f;
            }
            t -= 2.625f / 2.75f;
            return 7.5625f * t * t + 0.984375f;
        }
    }
    return t;
}

float Tweens::PunchCurve(float t) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin(2.0f * std::numbers::pi_v<float> * t / 0.3f);
}

namespace {
glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}
}  // namespace

struct Tweens::Tween {
    std::uint64_t Id = 0;
    TweenKind Kind = TweenKind::Move;
    Handle<Entity> Target;
    float Duration = 0.0f;
    float Elapsed = 0.0f;
    TweenOptions Options;
    bool Started = false;
    bool Finished = false;
    // Move / Scale: end value, or the offset when Relative. Rotate: the target angles or the turn.
    glm::vec3 End{0.0f};
    bool Relative = false;
    glm::vec3 From{0.0f};
    glm::vec3 Change{0.0f};
    // Punch: which property.
    int PunchOf = 0;  // 0 scale, 1 position, 2 rotation
    // Path.
    std::vector<glm::vec3> Points;
    int Resolution = 10;
    std::vector<glm::vec3> Samples;
    std::vector<float> Lengths;
    // Value.
    float ValueFrom = 0.0f, ValueTo = 0.0f;
    std::function<void(float)> Apply;

    glm::vec3 Position(Transform& t) const { return Options.Local ? t.LocalPosition() : t.Position(); }
    void SetPosition(Transform& t, glm::vec3 p) const {
        if (Options.Local) {
            t.SetLocalPosition(p);
        } else {
            t.SetPosition(p);
        }
    }

    void Begin(Transform& t) {
        Started = true;
        switch (Kind) {
            case TweenKind::Move:
                From = Position(t);
                Change = Relative ? End : End - From;
                break;
            case TweenKind::Scale: From = t.LocalScale(); Change = End - From; break;
            case TweenKind::Rotate:
                From = t.LocalEulerAngles();
                Change = Relative ? End : End - From;
                if (!Relative && Options.Rotation == RotateMode::Fast) {
                    for (int i = 0; i < 3; ++i) {
                        if (Change[i] < -180.0f) Change[i] += 360.0f;
                        else if (Change[i] > 180.0f) Change[i] -= 360.0f;
                    }
                }
                break;
            case TweenKind::Punch:
                From = PunchOf == 0 ? t.LocalScale() : PunchOf == 1 ? t.LocalPosition() : t.LocalEulerAngles();
                break;
            case TweenKind::Path: BuildPath(Position(t)); break;
            case TweenKind::Value: break;
        }
    }

    void BuildPath(glm::vec3 start) {
        std::vector<glm::vec3> p;
        p.push_back(start);
        p.insert(p.end(), Points.begin(), Points.end());
        Samples.clear();
        Lengths.clear();
        Samples.push_back(start);
        Lengths.push_back(0.0f);
        int steps = std::max(1, Resolution);
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            glm::vec3 p0 = i == 0 ? p[0] : p[i - 1];
            glm::vec3 p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1];
            for (int s = 1; s <= steps; ++s) {
                glm::vec3 q = CatmullRom(p0, p[i], p[i + 1], p3, static_cast<float>(s) / static_cast<float>(steps));
                Lengths.push_back(Lengths.back() + glm::length(q - Samples.back()));
                Samples.push_back(q);
            }
        }
    }

    glm::vec3 PathAt(float progress) const {
        if (Samples.size() < 2 || Lengths.back() <= 0.0f) return Samples.empty() ? glm::vec3(0.0f) : Samples.back();
        float wanted = std::clamp(progress, 0.0f, 1.0f) * Lengths.back();
        auto it = std::lower_bound(Lengths.begin(), Lengths.end(), wanted);
        if (it == Lengths.begin()) return Samples.front();
        if (it == Lengths.end()) return Samples.back();
        std::size_t i = static_cast<std::size_t>(it - Lengths.begin());
        float span = Lengths[i] - Lengths[i - 1];
        float f = span > 0.0f ? (wanted - Lengths[i - 1]) / span : 1.0f;
        return Samples[i - 1] + (Samples[i] - Samples[i - 1]) * f;
    }

    void Step(Transform& t, float linear) {
        float p = Options.Curve ? Options.Curve->Evaluate(linear) : ui::Evaluate(Options.Easing, linear);
        switch (Kind) {
            case TweenKind::Move: SetPosition(t, From + Change * p); break;
            case TweenKind::Scale: t.SetLocalScale(From + Change * p); break;
            case TweenKind::Rotate: t.SetLocalEulerAngles(From + Change * p); break;
            case TweenKind::Punch: {
                glm::vec3 v = From + End * PunchCurve(linear);
                if (PunchOf == 0) t.SetLocalScale(v);
                else if (PunchOf == 1) t.SetLocalPosition(v);
                else t.SetLocalEulerAngles(v);
                break;
            }
            case TweenKind::Path: SetPosition(t, linear >= 1.0f && !Options.Curve ? Samples.back() : PathAt(p)); break;
            case TweenKind::Value:
                if (Apply) Apply(ValueFrom + (ValueTo - ValueFrom) * p);
                break;
        }
    }
};

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

Tweens& Tweens::Of(World& world) {
    auto& tweens = world.Slot<Tweens>();
    if (tweens.world_ == nullptr) {
        tweens.world_ = &world;
        world.AddFrameHook(FrameSlot::Tweens, "tweens", [&tweens] { tweens.Advance(); });
    }
    return tweens;
}

TweenHandle Tweens::Start(std::unique_ptr<Tween> tween, Entity& target) {
    tween->Id = nextId_++;
    tween->Target = Handle<Entity>(target);
    // A new tween of a kind replaces the running one of that kind on the object.
    if (tween->Kind != TweenKind::Value) {
        for (auto& t : tweens_) {
            if (t->Target.Get() == &target && t->Kind == tween->Kind) t->Finished = true;
        }
    }
    TweenHandle handle{tween->Id};
    tweens_.push_back(std::move(tween));
    return handle;
}

namespace {
template <typename T>
std::unique_ptr<T> Make(TweenKind kind, float duration, TweenOptions options) {
    auto t = std::make_unique<T>();
    t->Kind = kind;
    t->Duration = duration;
    t->Options = std::move(options);
    return t;
}
}  // namespace

TweenHandle Tweens::MoveTo(Entity& target, glm::vec3 position, float duration, TweenOptions options) {
    auto t = Make<Tween>(TweenKind::Move, duration, std::move(options));
    t->End = position;
    return Start(std::move(t), target);
}

TweenHandle Tweens::MoveBy(Entity& target, glm::vec3 offset, float duration, TweenOptions options) {
    auto t = Make<Tween>(TweenKind::Move, duration, std::move(options));
    t->End = offset;
    t->Relative = true;
    return Start(std::move(t), target);
}

TweenHandle Tweens::RotateTo(Entity& target, glm::vec3 euler, float duration, TweenOptions options) {
    auto t = Make<Tween>(TweenKind::Rotate, duration, std::move(options));
    t->End = euler;
    return Start(std::move(t), target);
}

TweenHandle Tweens::RotateBy(Entity& target, glm::vec3 euler, float duration, TweenOptions options) {
    auto t = Make<Tween>(TweenKind::Rotate, duration, std::move(options));
    t->End = euler;
    t->Relative = true;
    return Start(std::move(t), target);
}

TweenHandle Tweens::ScaleTo(Entity& target, glm::vec3 scale, float duration, TweenOptions options) {
    auto t = Make<Tween>(TweenKind::Scale, duration, std::move(options));
    t->End = scale;
    return Start(std::move(t), target);
}

TweenHandle Tweens::MovePath(Entity& target, std::vector<glm::vec3> points, float duration, TweenOptions options,
                             int resolution) {
    auto t = Make<Tween>(TweenKind::Path, duration, std::move(options));
    t->Points = std::move(points);
    t->Resolution = std::clamp(resolution, 1, 100);
    return Start(std::move(t), target);
}

TweenHandle Tweens::PunchScale(Entity& target, glm::vec3 amount, float duration, TweenOptions options) {
    auto t = Make<Tween>(TweenKind::Punch, duration, std::move(options));
    t->End = amount;
    t->PunchOf = 0;
    return Start(std::move(t), target);
}

TweenHandle Tweens::PunchPosition(Entity& target, glm::vec3 amount, float duration, TweenOptions options) {
    auto t = Make<Tween>(TweenKind::Punch, duration, std::move(options));
    t->End = amount;
    t->PunchOf = 1;
    return Start(std::move(t), target);
}

TweenHandle Tweens::PunchRotation(Entity& target, glm::vec3 amount, float duration, TweenOptions options) {
    auto t = Make<Tween>(TweenKind::Punch, duration, std::move(options));
    t->End = amount;
    t->PunchOf = 2;
    return Start(std::move(t), target);
}

TweenHandle Tweens::ValueTo(Entity& owner, float from, float to, float duration, std::function<void(float)> apply,
                            TweenOptions options) {
    auto t = Make<Tween>(TweenKind::Value, duration, std::move(options));
    t->ValueFrom = from;
    t->ValueTo = to;
    t->Apply = std::move(apply);
    return Start(std::move(t), owner);
}

int Tweens::Kill(const Entity& target) {
    int n = 0;
    for (auto& t : tweens_) {
        if (!t->Finished && t->Target.Get() == &target) {
            t->Finished = true;
            ++n;
        }
    }
    return n;
}

int Tweens::Kill(const Entity& target, TweenKind kind) {
    int n = 0;
    for (auto& t : tweens_) {
        if (!t->Finished && t->Target.Get() == &target && t->Kind == kind) {
            t->Finished = true;
            ++n;
        }
    }
    return n;
}

bool Tweens::Kill(TweenHandle handle) {
    for (auto& t : tweens_) {
        if (t->Id == handle.Id && !t->Finished) {
            t->Finished = true;
            return true;
        }
    }
    return false;
}

bool Tweens::IsRunning(TweenHandle handle) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](auto& t) { return t->Id == handle.Id && !t->Finished && t->Target; });
}

int Tweens::CountOn(const Entity& target) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [&](auto& t) { return !t->Finished && t->Target.Get() == &target; }));
}

int Tweens::Count() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->Finished && t->Target; }));
}

void Tweens::Advance() {
    const Time& time = world_->GetTime();
    std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (t->Finished) continue;
        Entity* target = t->Target.Get();
        if (target == nullptr) {
            t->Finished = true;
            continue;
        }
        t->Elapsed += t->Options.IgnoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime();
        if (t->Elapsed < t->Options.Delay) continue;
        Transform& transform = target->GetTransform();
        if (!t->Started) t->Begin(transform);
        float linear = t->Duration <= 0.0f ? 1.0f : std::min(1.0f, (t->Elapsed - t->Options.Delay) / t->Duration);
        try {
            t->Step(transform, linear);
        } catch (...) {
            world_->ReportException("tween update");
            t->Finished = true;
            continue;
        }
        if (linear >= 1.0f) {
            t->Finished = true;
            if (t->Options.OnComplete) {
                auto done = t->Options.OnComplete;
                try {
                    done();
                } catch (...) {
                    world_->ReportException("tween completion");
                }
            }
        }
    }
    std::erase_if(tweens_, [](auto& t) { return t->Finished; });
}

}  // namespace engine::ui
