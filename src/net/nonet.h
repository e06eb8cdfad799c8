#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

// The offline scene's component: five seconds after the scene starts it loads "menu".
class nonet : public engine::Component {
public:
    nonet() = default;
    nonet(const nonet&) = default;

    void Start() override;
    engine::Sequence checar();
};
