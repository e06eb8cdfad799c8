#pragma once

#include "platform/anim/StatusIndicator.h"
#include "platform/core/Handle.h"

namespace engine {
class Entity;
}  // namespace engine

class controlindector;

// The arrow drawn for line skills: its length follows the distance from the unit's aim indicator
// to the touch point, within the shortest length and the range less the arrow head, and its head
// rides at the far end.
class LineControl : public engine::StatusIndicator {
public:
    LineControl() = default;
    LineControl(const LineControl&) = default;

    float arrowHeadScale = 0.0f;
    engine::Handle<engine::Projector> arrowHeadProjector;
    engine::Handle<engine::Entity> ArrowHead;
    float MinimumRange = 0.0f;
    engine::Handle<controlindector> Control;

    engine::ScalingType Scaling() const override { return engine::ScalingType::LengthOnly; }
    void Initialize() override;
    float ArrowHeadDistance() const;
    void OnValueChanged() override;
    // The length for a touch point at distance `distance` from the indicator.
    void SetLength(float distance);

    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;
};
