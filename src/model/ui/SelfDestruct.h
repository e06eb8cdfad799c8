#pragma once

#include "platform/core/Component.h"

// Destroys its object selfdestruct_in game-clock seconds after its first frame (0: never).
class SelfDestruct : public engine::Component {
public:
    SelfDestruct() = default;
    SelfDestruct(const SelfDestruct&) = default;
    float selfdestruct_in = 4.0f;
    void Start() override;
};
