#pragma once

#include "platform/core/Component.h"

#include <limits>
#include <string>
#include <string_view>

namespace engine {

// An animator, as state: the state it plays and where in it. Nothing is animated; game code and
// tests read which state was asked for last.
class Animator : public Component {
public:
    Animator() = default;
    Animator(const Animator&) = default;

    // Switches to `state` at once. A normalized time of -infinity keeps the time the state stood
    // at (0 for a state not playing); 0 plays it from its start.
    void Play(std::string_view state, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    const std::string& CurrentStateName() const { return state_; }
    bool IsInState(std::string_view state) const { return state_ == state; }
    float NormalizedTime() const { return normalizedTime_; }
    // How many times Play was called.
    int PlayCount() const { return playCount_; }

private:
    std::string state_;
    float normalizedTime_ = 0.0f;
    int playCount_ = 0;
};

}  // namespace engine
