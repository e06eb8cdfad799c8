#pragma once

#include "platform/core/Component.h"

// Turns its rectangle by 45 degrees about Z on its first frame.
class rotatesecond : public engine::Component {
public:
    rotatesecond() = default;
    rotatesecond(const rotatesecond&) = default;
    void Start() override;
};
