#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An animator: the state of its controller it plays and where in it, its parameters and speed.
// Each frame after the step sequences (the frame's Animators slot) an enabled animator advances its
// state by the frame's game time × Speed × the state's speed, takes the transitions whose
// conditions hold, and fires the events its clips pass, by name, on the components of its own
// object, in time order: a long frame fires all it passes, taking transitions between events as
// a run of short frames would. A disabled animator keeps its state and time (the pose freezes).
// Without a controller it is the state that Play last asked for, and time stands still.
class Animator : public Component {
public:
    Animator() = default;
    Animator(const Animator&) = default;

    float Speed = 1.0f;

    // Plays the controller's default state with every parameter at its default.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    // Switches to `state` at once. A normalized time of -infinity keeps the time the state stood
    // at (0 for a state not playing); 0 plays it from its start. With a controller, a state it
    // lacks is refused with a warning.
    void Play(std::string_view state, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    const std::string& CurrentStateName() const { return state_; }
    bool IsInState(std::string_view state) const { return state_ == state; }
    // Time in the state over its clip's length: counts on past 1 as a state plays on.
    float NormalizedTime() const { return normalizedTime_; }
    // How many times Play was called.
    int PlayCount() const { return playCount_; }
    // The current state's clip, or null.
    const AnimationClip* CurrentClip() const;

    // Parameters. A name the controller lacks, or of another type, is logged and ignored
    // (reads give 0 or false).
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // One step of `dt` game seconds; the World's Animators slot runs it for enabled animators.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        std::string Name;
        AnimatorParameterType Type;
        float Number;
    };
    Value* Find(std::string_view name, AnimatorParameterType type, const char* verb);
    const Value* Find(std::string_view name, AnimatorParameterType type) const;
    void Set(std::string_view name, AnimatorParameterType type, float value);
    void Enter(const AnimatorState& state, double seconds);
    bool Holds(std::size_t transition) const;
    void Consume(const AnimatorTransition& t);
    // Takes the first transition without an exit time whose conditions hold; true when it did.
    bool TakeTransition();
    const AnimatorState* Current() const;
    double Length() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::string state_;
    // The controller's state named state_, kept as the state is entered (the controller never
    // changes while this animator holds it).
    const AnimatorState* current_ = nullptr;
    // The controller's names as numbers, found once when it is set: a state name is the index of
    // the first state of that name, a condition's parameter the index of the last parameter of
    // that name (-1: none), so that a frame compares numbers instead of strings.
    struct ConditionIds {
        int Parameter;
        AnimatorConditionMode Mode;
        float Threshold;
        long Rounded;  // the threshold rounded, for integer parameters
    };
    struct TransitionIds {
        int From;
        int To;
        std::size_t FirstCondition;  // the transition's conditions in conditions_
        std::size_t EndCondition;
    };
    std::vector<TransitionIds> transitionIds_;
    std::vector<ConditionIds> conditions_;
    // For each state (after a slot for no state), the transitions that can leave it, in the
    // controller's order: those taken at once, and those taken at an exit time.
    std::vector<std::vector<int>> atOnce_;
    std::vector<std::vector<int>> atExit_;
    const std::vector<int>& From(const std::vector<std::vector<int>>& lists) const;
    int currentId_ = -1;
    int StateId(std::string_view name) const;
    float normalizedTime_ = 0.0f;
    double seconds_ = 0.0;  // time in the state, in clip seconds
    bool fresh_ = true;     // just entered: events at the very start still fire
    int playCount_ = 0;
    // State switches and parameter changes, counted to notice what an event's handler did.
    long switches_ = 0;
    long writes_ = 0;
    // The counts when no transition could be taken: until one of them moves, none can.
    long quietSwitches_ = -1;
    long quietWrites_ = -1;
};

}  // namespace engine
