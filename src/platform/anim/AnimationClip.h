#pragma once

#include "platform/core/CallTable.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// What a clip's event passes to its function: nothing, or one whole number, number or text.
using AnimationEventArg = std::variant<std::monostate, int, float, std::string>;

// A named call at a moment of a clip: the function is looked up by name in the call tables of the
// components of the object that plays the clip and called with the event's argument (a function
// without parameters ignores it; one that takes another kind is not called, and that is logged).
struct AnimationEvent {
    float Time = 0.0f;  // seconds into the clip
    std::string Function;
    AnimationEventArg Argument;

    // The call's arguments: none, or the one argument.
    CallArgs Arguments() const;
};

// A clip as timing: its length, whether it loops, and its events. Nothing is posed.
struct AnimationClip {
    std::string Name;
    float Length = 1.0f;
    bool Loop = false;
    std::vector<AnimationEvent> Events;

    void SortEvents();
    // The clip's length, never below a millisecond (a clip of no length still has an end).
    float SafeLength() const;

    // Calls `fire` for every event the clip passes as its time runs from `from` to `to` seconds
    // (times count on across loops; an event at `from` fires only when `includeFrom`), in order
    // across as many loops as the span holds, up to MaxLoopsPerStep loops. A clip that does not
    // loop passes each event once, in its first run; `loop` says whether it loops here. `fire` gets the event and the time it falls
    // at and returns false to stop there; the result is false when it was stopped.
    static constexpr int MaxLoopsPerStep = 64;
    bool PassEvents(double from, double to, bool includeFrom, bool loop,
                    const std::function<bool(const AnimationEvent&, double)>& fire) const;
};

}  // namespace engine
