#pragma once

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Handle.h"

namespace HX {

class HXTime;

// The town clock's state: one per World, kept as long as the World (the game keeps it static).
struct HXTimeState {
    engine::Handle<HXTime> instance;
    float deltaTime = 0.0f;         // the town's time for the current frame, in seconds
    float PausedTime = 0.0f;        // seconds the app was paused, waiting to be added
    engine::DateTime pausedTime;    // when the app was last paused (local time)
    double timeAfterLastRun = 0.0;  // seconds since the loaded town was saved, waiting to be added
    bool bInitialized = false;
};

// The town's frame clock: the engine's frame time plus, once, the time the app spent paused and
// the time since the town was last saved, so timers and production catch up on time away. It steps
// before every component's update (in the frame's input slot), so all of them see the same time.
class HXTime : public engine::Component {
public:
    HXTime() = default;
    HXTime(const HXTime&) = default;

    static HXTimeState& State();
    static float deltaTime() { return State().deltaTime; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // One frame of the clock (the hook calls it).
    static void Step(engine::World& world);

private:
    int hook_ = 0;
};

}  // namespace HX
