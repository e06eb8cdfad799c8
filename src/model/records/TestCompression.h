#pragma once

#include "platform/core/Component.h"

// A marker component with no behaviour: its first-frame and per-frame steps do nothing, and
// nothing refers to it.
class TestCompression : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};
