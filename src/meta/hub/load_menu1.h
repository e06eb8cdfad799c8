#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

// The starter of the loading scene "load_menu": 1.5 s after it starts it loads "menu" in the
// background, holds the switch until the load reports 0.9, then lets the menu activate.
class load_menu1 : public engine::Component {
public:
    static constexpr float kWaitSeconds = 1.5f;

    load_menu1() = default;
    load_menu1(const load_menu1&) = default;

    void Start() override;

private:
    engine::Sequence LoadMenu();
};
