#include "model/ui/testEventAnimation.h"

#include "platform/core/World.h"

const engine::CallTable* testEventAnimation::Callables() const {
    static const auto table =
        engine::CallTable::Of<testEventAnimation>().Add("TestEvent", &testEventAnimation::TestEvent);
    return &table;
}

void testEventAnimation::TestEvent(float time) {
    GetWorld().GetLog().Info("TestEvent {}", time);
    LoadFinish = true;
}
