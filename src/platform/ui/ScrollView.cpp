#include "platform/ui/ScrollView.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/UiMath.h"

#include <cmath>

namespace engine::ui {

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetEntity().GetComponent<RectTransform>();
}

glm::vec2 ScrollView::HiddenSize() const {
    RectTransform* content = Content();
    RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) return glm::vec2(0.0f);
    return glm::max(content->ScreenRect().Size() - viewport->ScreenRect().Size(), glm::vec2(0.0f));
}

float ScrollView::Normalized(int axis) const {
    RectTransform* content = Content();
    RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) return 0.0f;
    Rect c = content->ScreenRect();
    Rect v = viewport->ScreenRect();
    float hidden = c.Size()[axis] - v.Size()[axis];
    if (hidden <= 0.0f) return 0.0f;
    return (v.Min[axis] - c.Min[axis]) / hidden;
}

void ScrollView::SetNormalized(int axis, float value) {
    RectTransform* content = Content();
    RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr || std::isnan(value)) return;
    Rect c = content->ScreenRect();
    Rect v = viewport->ScreenRect();
    float hidden = c.Size()[axis] - v.Size()[axis];
    if (hidden <= 0.0f) return;
    float wanted = v.Min[axis] - value * hidden;
    glm::vec2 delta(0.0f);
    delta[axis] = wanted - c.Min[axis];
    Move(delta);
    NotifyIfMoved();
}

void ScrollView::SetNormalizedPosition(glm::vec2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

void ScrollView::Move(glm::vec2 delta) {
    RectTransform* content = Content();
    if (content == nullptr || (delta.x == 0.0f && delta.y == 0.0f)) return;
    content->SetAnchoredPosition(content->AnchoredPosition() + delta);
}

glm::vec2 ScrollView::BoundsOffset() const {
    glm::vec2 offset(0.0f);
    RectTransform* content = Content();
    RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr || movement_ == MovementType::Unrestricted) return offset;
    Rect c = content->ScreenRect();
    Rect v = viewport->ScreenRect();
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal_ : !vertical_) continue;
        float hidden = c.Size()[axis] - v.Size()[axis];
        if (hidden <= 0.0f) {
            // A small content rests against the start edge: the left, or the top.
            offset[axis] = axis == 0 ? v.Min.x - c.Min.x : v.Max.y - c.Max.y;
        } else if (c.Min[axis] > v.Min[axis]) {
            offset[axis] = v.Min[axis] - c.Min[axis];
        } else if (c.Max[axis] < v.Max[axis]) {
            offset[axis] = v.Max[axis] - c.Max[axis];
        }
    }
    return offset;
}

void ScrollView::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
}

void ScrollView::OnDrag(const PointerEventData& data) {
    if (!dragging_) return;
    glm::vec2 delta = data.Delta;
    if (!horizontal_) delta.x = 0.0f;
    if (!vertical_) delta.y = 0.0f;
    Move(delta);
    if (movement_ == MovementType::Clamped) Move(BoundsOffset());
    NotifyIfMoved();
}

void ScrollView::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollView::LateUpdate() {
    RectTransform* content = Content();
    if (content == nullptr) return;
    float dt = GetWorld().GetTime().UnscaledDeltaTime();
    if (dt <= 0.0f) return;
    glm::vec2 position = content->AnchoredPosition();
    if (dragging_) {
        if (inertia_ && hasFrame_) velocity_ = Lerp(velocity_, (position - framePosition_) / dt, dt * 10.0f);
    } else {
        glm::vec2 offset = BoundsOffset();
        glm::vec2 next = position;
        for (int axis = 0; axis < 2; ++axis) {
            if (movement_ == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                next[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity_, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia_) {
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                next[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (!horizontal_) next.x = position.x;
        if (!vertical_) next.y = position.y;
        if (next != position) content->SetAnchoredPosition(next);
        if (movement_ == MovementType::Clamped) {
            glm::vec2 back = BoundsOffset();
            if (back.x != 0.0f) velocity_.x = 0.0f;
            if (back.y != 0.0f) velocity_.y = 0.0f;
            Move(back);
        }
    }
    framePosition_ = content->AnchoredPosition();
    hasFrame_ = true;
    NotifyIfMoved();
}

void ScrollView::NotifyIfMoved() {
    RectTransform* content = Content();
    if (content == nullptr) return;
    glm::vec2 position = content->AnchoredPosition();
    if (hasLast_ && position == lastPosition_) return;
    bool first = !hasLast_;
    lastPosition_ = position;
    hasLast_ = true;
    if (!first) onValueChanged_.Invoke(NormalizedPosition());
}

void ScrollView::OnCopied(const CopyMap& map) {
    content_ = map.Map(content_);
    viewport_ = map.Map(viewport_);
    onValueChanged_.Remap(map);
    hasLast_ = false;
    hasFrame_ = false;
    dragging_ = false;
}

}  // namespace engine::ui
