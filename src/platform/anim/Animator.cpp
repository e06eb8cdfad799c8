#include "platform/anim/Animator.h"

#include <cmath>

namespace engine {

void Animator::Play(std::string_view state, int /*layer*/, float normalizedTime) {
    bool same = state_ == state;
    state_ = std::string(state);
    if (std::isfinite(normalizedTime)) {
        normalizedTime_ = normalizedTime;
    } else if (!same) {
        normalizedTime_ = 0.0f;
    }
    ++playCount_;
}

}  // namespace engine
