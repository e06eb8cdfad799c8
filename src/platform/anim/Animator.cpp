#include "platform/anim/Animator.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"

#include <cmath>
#include <functional>

namespace engine {

namespace {

// Transitions taken one after another in one evaluation, before the animator gives up on a
// controller whose conditions keep switching.
constexpr int kMaxChainedTransitions = 8;
// Pieces (between events that switch states, and exit times) one step is cut into at most.
constexpr int kMaxSegmentsPerStep = 64;

const char* TypeWord(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

void Animator::OnEnable() { GetWorld().Service<AnimationSystem>().Add(*this); }
void Animator::OnDisable() { GetWorld().Service<AnimationSystem>().Remove(*this); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    quietSwitches_ = -1;
    quietWrites_ = -1;
    transitionIds_.clear();
    conditions_.clear();
    atOnce_.clear();
    atExit_.clear();
    state_.clear();
    current_ = nullptr;
    currentId_ = -1;
    seconds_ = 0.0;
    normalizedTime_ = 0.0f;
    if (!controller_) return;
    for (const auto& p : controller_->Parameters) values_.push_back({p.Name, p.Type, p.Default});
    const auto& parameters = controller_->Parameters;
    for (const auto& t : controller_->Transitions) {
        TransitionIds ids{StateId(t.From), StateId(t.To), conditions_.size(), conditions_.size()};
        for (const auto& c : t.Conditions) {
            int last = -1;
            for (std::size_t i = 0; i < parameters.size(); ++i) {
                if (parameters[i].Name == c.Parameter) last = static_cast<int>(i);
            }
            conditions_.push_back({last, c.Mode, c.Threshold, std::lround(c.Threshold)});
        }
        ids.EndCondition = conditions_.size();
        transitionIds_.push_back(ids);
    }
    // Which transitions each state can take never changes: a frame tries only those, in order.
    const auto& transitions = controller_->Transitions;
    const int states = static_cast<int>(controller_->States.size());
    atOnce_.resize(static_cast<std::size_t>(states) + 1);
    atExit_.resize(static_cast<std::size_t>(states) + 1);
    for (int state = -1; state < states; ++state) {
        auto& once = atOnce_[static_cast<std::size_t>(state + 1)];
        auto& exit = atExit_[static_cast<std::size_t>(state + 1)];
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const AnimatorTransition& t = transitions[i];
            const TransitionIds& ids = transitionIds_[i];
            if (ids.To < 0) continue;
            if (t.ExitTime) {
                if (ids.From == state) exit.push_back(static_cast<int>(i));
                continue;
            }
            if (t.Conditions.empty()) continue;
            if (!t.From.empty() && ids.From != state) continue;
            if (ids.To == state && !t.CanTransitionToSelf) continue;
            once.push_back(static_cast<int>(i));
        }
    }
    const AnimatorState* first = controller_->DefaultState.empty() ? nullptr : controller_->FindState(controller_->DefaultState);
    if (first == nullptr && !controller_->States.empty()) first = &controller_->States.front();
    if (first != nullptr) Enter(*first, 0.0);
}

const AnimatorState* Animator::Current() const { return controller_ ? current_ : nullptr; }

int Animator::StateId(std::string_view name) const {
    const auto& states = controller_->States;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].Name == name) return static_cast<int>(i);
    }
    // No state: the empty name (no state entered) or a name that matches no state at all.
    return name.empty() ? -1 : -3;
}

const AnimationClip* Animator::CurrentClip() const {
    const AnimatorState* s = Current();
    return s != nullptr ? s->Clip.get() : nullptr;
}

double Animator::Length() const {
    const AnimationClip* clip = CurrentClip();
    return clip != nullptr ? clip->SafeLength() : 1.0;
}

void Animator::Enter(const AnimatorState& state, double seconds) {
    state_ = state.Name;
    // Of states of one name the first is the one found by name, as it always was.
    currentId_ = StateId(state_);
    current_ = currentId_ >= 0 ? &controller_->States[static_cast<std::size_t>(currentId_)] : nullptr;
    seconds_ = seconds;
    fresh_ = true;
    normalizedTime_ = static_cast<float>(seconds_ / Length());
    ++switches_;
}

void Animator::Play(std::string_view state, int /*layer*/, float normalizedTime) {
    bool same = state_ == state;
    if (!controller_) {
        state_ = std::string(state);
        if (std::isfinite(normalizedTime)) {
            normalizedTime_ = normalizedTime;
        } else if (!same) {
            normalizedTime_ = 0.0f;
        }
        ++playCount_;
        return;
    }
    const AnimatorState* target = controller_->FindState(state);
    if (target == nullptr) {
        GetWorld().GetLog().Warning("Animator on '{}': no state '{}' to play", Name(), state);
        return;
    }
    double length = target->Clip ? target->Clip->SafeLength() : 1.0;
    double seconds = std::isfinite(normalizedTime) ? normalizedTime * length : (same ? seconds_ : 0.0);
    Enter(*target, seconds < 0.0 ? 0.0 : seconds);
    ++playCount_;
}

// ---- parameters ----

const Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    for (const auto& v : values_) {
        if (v.Name == name) return v.Type == type ? &v : nullptr;
    }
    return nullptr;
}

Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type, const char* verb) {
    for (auto& v : values_) {
        if (v.Name != name) continue;
        if (v.Type == type) return &v;
        GetWorld().GetLog().Warning("Animator on '{}': parameter '{}' is a {}, not a {} to {}", Name(), name,
                                    TypeWord(v.Type), TypeWord(type), verb);
        return nullptr;
    }
    if (!controller_) {
        // Without a controller any parameter may be kept, for the code that reads it back.
        values_.push_back({std::string(name), type, 0.0f});
        return &values_.back();
    }
    GetWorld().GetLog().Warning("Animator on '{}': no parameter '{}' to {}", Name(), name, verb);
    return nullptr;
}

void Animator::Set(std::string_view name, AnimatorParameterType type, float value) {
    if (Value* v = Find(name, type, "set")) {
        if (v->Number != value) ++writes_;
        v->Number = value;
    }
}

void Animator::SetInteger(std::string_view name, int value) { Set(name, AnimatorParameterType::Int, static_cast<float>(value)); }
void Animator::SetFloat(std::string_view name, float value) {
    if (std::isfinite(value)) Set(name, AnimatorParameterType::Float, value);
}
void Animator::SetBool(std::string_view name, bool value) { Set(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f); }
void Animator::SetTrigger(std::string_view name) { Set(name, AnimatorParameterType::Trigger, 1.0f); }
void Animator::ResetTrigger(std::string_view name) { Set(name, AnimatorParameterType::Trigger, 0.0f); }

int Animator::GetInteger(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Int);
    return v != nullptr ? static_cast<int>(std::lround(v->Number)) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Float);
    return v != nullptr ? v->Number : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find(name, AnimatorParameterType::Bool);
    return v != nullptr && v->Number != 0.0f;
}

// ---- transitions ----

bool Animator::Holds(std::size_t transition) const {
    const TransitionIds& ids = transitionIds_[transition];
    for (std::size_t k = ids.FirstCondition; k < ids.EndCondition; ++k) {
        const ConditionIds& c = conditions_[k];
        if (c.Parameter < 0) return false;
        const Value* v = &values_[static_cast<std::size_t>(c.Parameter)];
        float x = v->Number;
        bool whole = v->Type == AnimatorParameterType::Int;
        bool ok = false;
        switch (c.Mode) {
            case AnimatorConditionMode::Equals: ok = whole ? std::lround(x) == c.Rounded : x == c.Threshold; break;
            case AnimatorConditionMode::NotEqual: ok = whole ? std::lround(x) != c.Rounded : x != c.Threshold; break;
            case AnimatorConditionMode::Greater: ok = x > c.Threshold; break;
            case AnimatorConditionMode::Less: ok = x < c.Threshold; break;
            case AnimatorConditionMode::If: ok = x != 0.0f; break;
            case AnimatorConditionMode::IfNot: ok = x == 0.0f; break;
        }
        if (!ok) return false;
    }
    return true;
}

const std::vector<int>& Animator::From(const std::vector<std::vector<int>>& lists) const {
    // The current state is always one of the controller's (or none, before the first).
    return lists[static_cast<std::size_t>(currentId_ < 0 ? 0 : currentId_ + 1)];
}

void Animator::Consume(const AnimatorTransition& t) {
    // A trigger is used up by the transition it fired.
    for (const auto& c : t.Conditions) {
        for (auto& v : values_) {
            if (v.Name == c.Parameter && v.Type == AnimatorParameterType::Trigger) v.Number = 0.0f;
        }
    }
}

bool Animator::TakeTransition() {
    if (!controller_) return false;
    // What a transition needs (the state and the parameters) is as it was when none held.
    if (switches_ == quietSwitches_ && writes_ == quietWrites_) return false;
    for (int i : From(atOnce_)) {
        const auto index = static_cast<std::size_t>(i);
        if (!Holds(index)) continue;
        Consume(controller_->Transitions[index]);
        Enter(controller_->States[static_cast<std::size_t>(transitionIds_[index].To)], 0.0);
        return true;
    }
    quietSwitches_ = switches_;
    quietWrites_ = writes_;
    return false;
}

// ---- the step ----

void Animator::Step(float dt) {
    if (!controller_ || !(dt >= 0.0f)) return;
    Handle<Animator> self(this);
    for (int i = 0; i < kMaxChainedTransitions && TakeTransition(); ++i) {
    }
    double left = dt;
    for (int segment = 0; segment < kMaxSegmentsPerStep && left > 0.0; ++segment) {
        const AnimatorState* state = Current();
        if (state == nullptr) return;
        double rate = static_cast<double>(Speed) * static_cast<double>(state->Speed);
        if (!(rate > 0.0) || !std::isfinite(rate)) return;
        double length = Length();
        const AnimationClip* clip = state->Clip.get();
        bool loops = clip != nullptr && clip->Loop;
        double start = seconds_;
        double end = start + left * rate;

        // The first exit time this piece reaches whose conditions hold.
        const AnimatorTransition* exit = nullptr;
        double exitAt = end;
        for (int i : From(atExit_)) {
            const auto index = static_cast<std::size_t>(i);
            const AnimatorTransition& t = controller_->Transitions[index];
            if (!Holds(index)) continue;
            double at = *t.ExitTime * length;
            if (loops && *t.ExitTime < 1.0f) {
                at += std::floor(start / length) * length;
                if (at < start || (at == start && !fresh_)) at += length;
            } else if (at < start) {
                at = start;  // already past it: now
            }
            if (at <= exitAt && (exit == nullptr || at < exitAt)) {
                exit = &t;
                exitAt = at;
            }
        }
        double stop = exit != nullptr ? exitAt : end;

        bool gone = false;
        double brokeAt = -1.0;
        if (clip != nullptr) {
            long switches = switches_;
            long writes = writes_;
            // Handed on by reference, so that no copy of the handler is made on the heap each step.
            const auto onEvent = [&](const AnimationEvent& event, double at) {
                seconds_ = at;
                fresh_ = false;
                normalizedTime_ = static_cast<float>(seconds_ / length);
                AnimationSystem::Fire(*this, event, *clip);
                if (!self || !IsActiveAndEnabled()) {
                    gone = true;
                    return false;
                }
                // What the handler changed takes effect as it would have in the next frame.
                if (switches_ != switches || (writes_ != writes && TakeTransition())) {
                    brokeAt = at;
                    return false;
                }
                writes = writes_;
                return true;
            };
            clip->PassEvents(start, stop, fresh_, loops, std::cref(onEvent));
        }
        if (gone) return;
        if (brokeAt >= 0.0) {
            left -= (brokeAt - start) / rate;
            for (int i = 0; i < kMaxChainedTransitions && TakeTransition(); ++i) {
            }
            continue;
        }
        left -= (stop - start) / rate;
        seconds_ = stop;
        fresh_ = false;
        normalizedTime_ = static_cast<float>(seconds_ / length);
        if (exit == nullptr) return;
        Consume(*exit);
        Enter(*controller_->FindState(exit->To), 0.0);
        for (int i = 0; i < kMaxChainedTransitions && TakeTransition(); ++i) {
        }
    }
}

}  // namespace engine
