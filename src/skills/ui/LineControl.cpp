/*
 * Sizes the line skill's arrow each frame from the distance between the indicator and the touched
 * ground point. The length is clamped, doubled into the scale, applied to the projectors, and then
 * used to place the head.
 */
#include "skills/ui/LineControl.h"

#include "platform/core/Entity.h"
#include "skills/ui/controlindector.h"

#include <glm/geometric.hpp>

void LineControl::Initialize() {
    StatusIndicator::Initialize();
    arrowHeadProjector = ArrowHead ? ArrowHead->GetComponent<engine::Projector>() : nullptr;
    // Remembered so that OnValueChanged can put the head's size back after the base class has run.
    if (arrowHeadProjector) arrowHeadScale = arrowHeadProjector->OrthographicSize;
}

float LineControl::ArrowHeadDistance() const {
    return arrowHeadProjector ? arrowHeadProjector->OrthographicSize * 0.96f : 0.0f;
}

void LineControl::OnValueChanged() {
    StatusIndicator::OnValueChanged();
    // The head keeps its own size; only the shaft follows the length.
    if (arrowHeadProjector) {
        arrowHeadProjector->AspectRatio = 1.0f;
        arrowHeadProjector->OrthographicSize = arrowHeadScale;
    }
}

// With Range 10 and a head size of 1, the longest length is 9.04: a distance of 12 gives Scale
// 18.08 and puts the head at 9.88.
void LineControl::SetLength(float distance) {
    // The shortest length wins over the longest when the range leaves no room for it.
    float length = distance;
    const float longest = Range - ArrowHeadDistance();
    if (length > longest) length = longest;
    if (length < MinimumRange) length = MinimumRange;
    Scale = 2.0f * length;
    // This restores the head's size, which ArrowHeadDistance reads below.
    OnValueChanged();
    if (ArrowHead) {
        ArrowHead->GetTransform().SetLocalPosition(glm::vec3(0.0f, Scale * 0.5f + ArrowHeadDistance() - 0.12f, 0.0f));
    }
}

void LineControl::Update() {
    if (!Control) return;
    SetLength(glm::length(Control->Get3DMousePosition() - Control->GetTransform().Position()));
}

void LineControl::OnCopied(const engine::CopyMap& map) {
    arrowHeadProjector = map.Map(arrowHeadProjector);
    ArrowHead = map.Map(ArrowHead);
    Control = map.Map(Control);
}
