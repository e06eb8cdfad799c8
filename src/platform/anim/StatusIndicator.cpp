#include "platform/anim/StatusIndicator.h"

#include "platform/core/Entity.h"

namespace engine {

void StatusIndicator::Initialize() {
    projectors_.clear();
    for (Projector* projector : GetEntity().GetComponentsInChildren<Projector>(true)) projectors_.emplace_back(projector);
}

void StatusIndicator::OnValueChanged() {
    const ScalingType scaling = Scaling();
    if (scaling == ScalingType::None) return;
    for (const auto& projector : projectors_) {
        if (!projector) continue;
        projector->OrthographicSize = Scale * 0.5f;
        projector->AspectRatio = scaling == ScalingType::LengthOnly && Scale > 0.0f ? Width / Scale : 1.0f;
    }
}

void StatusIndicator::OnShow() { GetEntity().SetActive(true); }

void StatusIndicator::OnHide() { GetEntity().SetActive(false); }

}  // namespace engine
