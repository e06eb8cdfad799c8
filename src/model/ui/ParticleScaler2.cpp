#include "model/ui/ParticleScaler2.h"

#include "platform/anim/TrailRenderer.h"
#include "platform/core/World.h"

void ParticleScaler2::ScaleTrailRenderers(float scaleFactor) {
    for (auto* trail : GetEntity().GetComponentsInChildren<engine::TrailRenderer>()) {
        trail->startWidth *= scaleFactor;
        trail->endWidth *= scaleFactor;
    }
}
