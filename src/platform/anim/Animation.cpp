#include "platform/anim/Animation.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/World.h"

#include <cmath>

namespace engine {

Animation::Animation(const Animation& other)
    : Component(other), DefaultClip(other.DefaultClip), PlayAutomatically(other.PlayAutomatically) {
    for (const auto& s : other.states_) states_.push_back(std::make_unique<AnimationState>(*s));
}

void Animation::OnEnable() {
    GetWorld().Service<AnimationSystem>().Add(*this);
    if (PlayAutomatically && !DefaultClip.empty()) Play();
}

void Animation::OnDisable() { GetWorld().Service<AnimationSystem>().Remove(*this); }

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->Name;
    if (AnimationState* existing = State(name)) {
        existing->Clip = std::move(clip);
        return;
    }
    auto state = std::make_unique<AnimationState>();
    state->Name = std::move(name);
    state->Clip = std::move(clip);
    states_.push_back(std::move(state));
}

AnimationState* Animation::State(std::string_view name) {
    for (auto& s : states_) {
        if (s->Name == name) return s.get();
    }
    return nullptr;
}

const AnimationState* Animation::State(std::string_view name) const {
    return const_cast<Animation*>(this)->State(name);
}

bool Animation::Play(std::string_view name) {
    if (name.empty()) name = DefaultClip;
    AnimationState* target = State(name);
    if (target == nullptr) {
        GetWorld().GetLog().Warning("Animation on '{}': no clip '{}' to play", Name(), name);
        return false;
    }
    for (auto& s : states_) {
        if (s.get() != target && s->Enabled) {
            s->Enabled = false;
            s->Time = 0.0f;
        }
    }
    target->Enabled = true;
    return true;
}

bool Animation::CrossFade(std::string_view name, float /*fadeLength*/) { return Play(name); }

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = State(name)) s->Time = 0.0f;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->Enabled = false;
        s->Time = 0.0f;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = State(name)) {
        s->Enabled = false;
        s->Time = 0.0f;
    }
}

bool Animation::IsPlaying() const {
    for (const auto& s : states_) {
        if (s->Enabled) return true;
    }
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = State(name);
    return s != nullptr && s->Enabled;
}

void Animation::Step(float dt) {
    if (!(dt > 0.0f)) return;
    Handle<Animation> self(this);
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = *states_[i];
        if (!s.Enabled || !(s.Speed > 0.0f) || !std::isfinite(s.Speed)) continue;
        WrapMode wrap = s.Wrap;
        if (wrap == WrapMode::Default) wrap = s.Clip && s.Clip->Loop ? WrapMode::Loop : WrapMode::Once;
        double from = s.Time;
        double to = from + static_cast<double>(dt) * s.Speed;
        double length = s.Length();
        if (wrap != WrapMode::Loop) to = std::min(to, length);
        bool fresh = from == 0.0;
        s.Time = static_cast<float>(to);
        if (s.Clip) {
            std::shared_ptr<const AnimationClip> clip = s.Clip;
            // A handler may play another clip or destroy the object: the pass ends there.
            bool whole = clip->PassEvents(from, to, fresh, wrap == WrapMode::Loop, [&](const AnimationEvent& event, double) {
                AnimationSystem::Fire(*this, event, *clip);
                return self && IsActiveAndEnabled() && s.Enabled;
            });
            if (!self) return;
            if (!whole) continue;
        }
        if (wrap == WrapMode::Once && to >= length) {
            s.Enabled = false;
            s.Time = 0.0f;
        }
    }
}

}  // namespace engine
