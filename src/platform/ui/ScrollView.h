#pragma once

#include "platform/core/Handle.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

#include <glm/glm.hpp>

namespace engine::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

// A scroll view: a content rectangle moved inside a viewport rectangle (the view's own rectangle
// unless set), on the axes switched on. Normalised positions run from 0 (content's left / bottom
// edge at the viewport's) to 1 (right / top edge); a content no larger than the viewport on an
// axis reads 0 there and does not move. Dragging moves the content; after a drag it goes on with
// inertia and, past its bounds, springs back (elastic: in about `elasticity` seconds; clamped: at
// once). Motion runs on the unscaled clock in the late update. OnValueChanged gets the normalised
// position whenever the content moved.
class ScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ScrollView() = default;
    ScrollView(const ScrollView&) = default;

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = Handle<RectTransform>(content); }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = Handle<RectTransform>(viewport); }

    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType Movement() const { return movement_; }
    void SetMovement(MovementType type) { movement_ = type; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    // The fraction of the speed kept after one second.
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool Dragging() const { return dragging_; }

    glm::vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(glm::vec2 p);
    float HorizontalNormalizedPosition() const { return Normalized(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
    float VerticalNormalizedPosition() const { return Normalized(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }
    // How far the content reaches beyond the viewport on each axis (0 when it fits).
    glm::vec2 HiddenSize() const;

    Event<glm::vec2>& OnValueChanged() { return onValueChanged_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void LateUpdate() override;
    void OnCopied(const CopyMap& map) override;

private:
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    // Content moves needed to bring it back inside its bounds.
    glm::vec2 BoundsOffset() const;
    void Move(glm::vec2 delta);
    void NotifyIfMoved();

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    glm::vec2 lastPosition_{0.0f};
    bool hasLast_ = false;
    glm::vec2 framePosition_{0.0f};  // at the end of the last late update, for the drag speed
    bool hasFrame_ = false;
    Event<glm::vec2> onValueChanged_;
};

}  // namespace engine::ui
