/*
 * Computes the frame's time once and parks it in state shared through the world.
 * OnApplicationPause measures an absence, and the next Step adds it to a single frame and clears
 * it.
 */
#include "kit/HXTime.h"

#include "platform/core/World.h"

namespace HX {

HXTimeState& HXTime::State() { return engine::World::Current().Slot<HXTimeState>(); }

void HXTime::Awake() {
    State().instance = this;
    // Captures the world rather than this component; Step checks the instance handle in the state
    // and leaves the clock alone when it is empty.
    hook_ = GetWorld().AddFrameHook(engine::FrameSlot::Input, "HXTime", [world = &GetWorld()] { Step(*world); });
}

void HXTime::Start() {
    auto& state = State();
    state.PausedTime = 0.0f;
    state.bInitialized = true;
}

void HXTime::OnDestroy() {
    if (hook_ != 0) GetWorld().RemoveFrameHook(hook_);
    hook_ = 0;
}

void HXTime::Step(engine::World& world) {
    auto& state = world.Slot<HXTimeState>();
    if (!state.instance) return;
    state.deltaTime = world.GetTime().DeltaTime();
    // With frames of 0.02 s, a 30 s pause gives one frame of 30.02, then 0.02 again.
    if (state.PausedTime > 0.01f) {
        state.deltaTime += state.PausedTime;
        state.PausedTime = 0.0f;
    }
    if (state.timeAfterLastRun > 0.001) {
        state.deltaTime += static_cast<float>(state.timeAfterLastRun);
        state.timeAfterLastRun = 0.0;
    }
}

void HXTime::OnApplicationPause(bool paused) {
    auto& state = State();
    if (paused) {
        state.pausedTime = engine::DateTime::Now();
    } else if (state.bInitialized) {
        double seconds = (engine::DateTime::Now() - state.pausedTime).TotalSeconds();
        // A clock moved back adds nothing.
        state.PausedTime = seconds > 0.0 ? static_cast<float>(seconds) : 0.0f;
    }
}

}  // namespace HX
