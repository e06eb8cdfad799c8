#pragma once

#include "platform/core/Component.h"

namespace engine {

// A trail behind a moving object, as state: its widths at the head and at the tail.
class TrailRenderer : public Component {
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer&) = default;

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float time = 5.0f;  // seconds a point of the trail lasts
};

}  // namespace engine
