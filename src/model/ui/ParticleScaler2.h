#pragma once

#include "platform/core/Component.h"

// Scales the trails below its object by a factor.
class ParticleScaler2 : public engine::Component {
public:
    ParticleScaler2() = default;
    ParticleScaler2(const ParticleScaler2&) = default;
    float particleScale = 1.0f;
    bool alsoScaleGameobject = true;
    float prevScale = 1.0f;
    void Start() override { prevScale = particleScale; }
    // Multiplies the start and end widths of every active trail under the object.
    void ScaleTrailRenderers(float scaleFactor);
};
