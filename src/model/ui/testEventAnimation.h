#pragma once

#include "platform/core/Component.h"

// An animation-event target that logs and marks the load finished.
class testEventAnimation : public engine::Component {
public:
    testEventAnimation() = default;
    testEventAnimation(const testEventAnimation&) = default;
    bool LoadFinish = false;
    void TestEvent(float time);
    const engine::CallTable* Callables() const override;
};
