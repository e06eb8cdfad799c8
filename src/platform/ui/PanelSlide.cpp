#include "platform/ui/PanelSlide.h"

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tween.h"

#include <algorithm>

namespace engine::ui {

glm::vec2 PanelSlide::StartPosition() const {
    const Screen& screen = GetWorld().Slot<Screen>();
    switch (from_) {
        case SlideFrom::Left: return rest_ - glm::vec2(screen.Width, 0.0f);
        case SlideFrom::Right: return rest_ + glm::vec2(screen.Width, 0.0f);
        case SlideFrom::Top: return rest_ + glm::vec2(0.0f, screen.Height);
        case SlideFrom::Bottom: return rest_ - glm::vec2(0.0f, screen.Height);
        case SlideFrom::Custom: return customStart_;
    }
    return rest_;
}

void PanelSlide::Awake() {
    if (!hasRest_) SetRestPosition(RectOf(GetEntity()).AnchoredPosition());
}

void PanelSlide::OnEnable() {
    if (Settings(GetWorld()).AutoAnimate) MoveIn();
}

void PanelSlide::MoveIn() {
    if (!hasRest_) SetRestPosition(RectOf(GetEntity()).AnchoredPosition());
    in_ = true;
    moveFrom_ = StartPosition();
    moveTo_ = rest_;
    elapsed_ = 0.0f;
    RectOf(GetEntity()).SetAnchoredPosition(moveFrom_);
    moving_ = true;
    if (!movement_) Finish();
}

void PanelSlide::MoveOut() {
    if (!hasRest_) SetRestPosition(RectOf(GetEntity()).AnchoredPosition());
    in_ = false;
    moveFrom_ = RectOf(GetEntity()).AnchoredPosition();
    moveTo_ = StartPosition();
    elapsed_ = 0.0f;
    moving_ = true;
    if (!movement_) Finish();
}

void PanelSlide::Update() {
    if (!moving_) return;
    float speed = std::max(0.0001f, Settings(GetWorld()).Speed);
    float length = duration_ / speed;
    elapsed_ += GetWorld().GetTime().UnscaledDeltaTime();
    if (length <= 0.0f || elapsed_ >= length) {
        Finish();
        return;
    }
    float t = Evaluate(Ease::OutCubic, elapsed_ / length);
    RectOf(GetEntity()).SetAnchoredPosition(moveFrom_ + (moveTo_ - moveFrom_) * t);
}

void PanelSlide::Finish() {
    moving_ = false;
    RectOf(GetEntity()).SetAnchoredPosition(moveTo_);
    if (in_) {
        onMovedIn_.Invoke();
    } else {
        onMovedOut_.Invoke();
        if (deactivateWhenOut_) GetEntity().SetActive(false);
    }
}

void PanelSlide::OnCopied(const CopyMap& map) {
    onMovedIn_.Remap(map);
    onMovedOut_.Remap(map);
    moving_ = false;
}

}  // namespace engine::ui
