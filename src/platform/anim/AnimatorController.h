#pragma once

#include "platform/anim/AnimationClip.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Int, Float, Bool, Trigger };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Int;
    float Default = 0.0f;  // ints and bools as numbers (a bool is true when not 0)
};

enum class AnimatorConditionMode {
    Equals,    // int equal to the threshold
    NotEqual,  // int other than the threshold
    Greater,   // int or float above the threshold
    Less,      // int or float below the threshold
    If,        // bool true, or trigger set
    IfNot,     // bool false
};

struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0.0f;
};

// A switch from one state (From empty: from any state) to another, taken at once when every
// condition holds; with an exit time, only as the state's normalised time reaches it (every loop
// for an exit time below 1 in a looping state). A transition without conditions needs an exit time.
struct AnimatorTransition {
    std::string From;
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    std::optional<float> ExitTime;
    bool CanTransitionToSelf = false;
};

struct AnimatorState {
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip;  // none: a state of one second without events
    float Speed = 1.0f;
};

// A state machine of one layer, shared read-only by every animator that plays it (the hero models'
// controllers: "AnimType" picks idle, walk, attack, skill or death). States switch at once; nothing
// is blended.
struct AnimatorController {
    std::string Name;
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;  // tried in this order
    std::string DefaultState;                     // empty: the first state

    const AnimatorState* FindState(std::string_view name) const;
    const AnimatorParameter* FindParameter(std::string_view name) const;
    // The clip of that name among the states' clips, or null.
    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
};

}  // namespace engine
