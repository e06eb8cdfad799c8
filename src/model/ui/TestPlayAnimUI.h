#pragma once

#include "platform/core/Component.h"

// Debug keys: "1" plays the animator state "AnimBlueTower", "2" plays "AnimRedTOwer", from the start.
class TestPlayAnimUI : public engine::Component {
public:
    TestPlayAnimUI() = default;
    TestPlayAnimUI(const TestPlayAnimUI&) = default;
    void Update() override;
};
