#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine {

CallArgs AnimationEvent::Arguments() const {
    return std::visit(
        [](const auto& value) -> CallArgs {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                return {};
            } else {
                return {CallArg(value)};
            }
        },
        Argument);
}

void AnimationClip::SortEvents() {
    std::stable_sort(Events.begin(), Events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
}

float AnimationClip::SafeLength() const { return std::isfinite(Length) && Length > 0.001f ? Length : 0.001f; }

bool AnimationClip::PassEvents(double from, double to, bool includeFrom, bool loop,
                               const std::function<bool(const AnimationEvent&, double)>& fire) const {
    if (Events.empty() || !(to >= from)) return true;
    auto earlier = [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; };
    if (!std::is_sorted(Events.begin(), Events.end(), earlier)) {
        AnimationClip sorted = *this;
        sorted.SortEvents();
        return sorted.PassEvents(from, to, includeFrom, loop, fire);
    }
    double length = SafeLength();
    auto passes = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    if (!loop) {
        for (const auto& e : Events) {
            double at = std::clamp(static_cast<double>(e.Time), 0.0, length);
            if (passes(at) && !fire(e, at)) return false;
        }
        return true;
    }
    auto first = static_cast<long>(std::floor(from / length));
    auto last = static_cast<long>(std::floor(to / length));
    // A step longer than the loop limit passes only its last loops' events.
    first = std::max(first, last - MaxLoopsPerStep + 1);
    for (long loop = first; loop <= last; ++loop) {
        for (const auto& e : Events) {
            double at = static_cast<double>(loop) * length + std::clamp(static_cast<double>(e.Time), 0.0, length);
            if (passes(at) && !fire(e, at)) return false;
        }
    }
    return true;
}

}  // namespace engine
