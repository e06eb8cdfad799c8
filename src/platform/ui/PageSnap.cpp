#include "platform/ui/PageSnap.h"

#include "platform/core/World.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiMath.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ScrollView* PageSnap::View() const { return GetEntity().GetComponent<ScrollView>(); }

int PageSnap::PageCount() const {
    if (pageCount_ > 0) return pageCount_;
    ScrollView* view = View();
    if (view == nullptr || view->Content() == nullptr) return 0;
    int n = 0;
    for (Transform* child : view->Content()->GetTransform().Children()) {
        if (child->GetEntity().ActiveSelf()) ++n;
    }
    return n;
}

float PageSnap::PagePosition(int page) const {
    int n = PageCount();
    if (n <= 1) return 0.0f;
    return static_cast<float>(page) / static_cast<float>(n - 1);
}

int PageSnap::CurrentPage() const {
    ScrollView* view = View();
    int n = PageCount();
    if (view == nullptr || n <= 1) return 0;
    float x = view->HorizontalNormalizedPosition();
    return std::clamp(static_cast<int>(std::lround(x * static_cast<float>(n - 1))), 0, n - 1);
}

void PageSnap::GoToPage(int page) {
    int n = PageCount();
    page = std::clamp(page, 0, std::max(0, n - 1));
    onGoToPage_.Invoke(page);
    targetPage_ = page;
    moving_ = true;
}

void PageSnap::SetPage(int page) {
    int n = PageCount();
    page = std::clamp(page, 0, std::max(0, n - 1));
    targetPage_ = page;
    moving_ = false;
    if (ScrollView* view = View()) {
        view->StopMovement();
        view->SetHorizontalNormalizedPosition(PagePosition(page));
    }
    if (restingPage_ != page) {
        restingPage_ = page;
        onPageChanged_.Invoke(page);
    }
}

void PageSnap::Start() {
    restingPage_ = std::clamp(startingPage_, 0, std::max(0, PageCount() - 1));
    targetPage_ = restingPage_;
    if (ScrollView* view = View()) view->SetHorizontalNormalizedPosition(PagePosition(restingPage_));
}

void PageSnap::Update() {
    ScrollView* view = View();
    if (!moving_ || view == nullptr || view->Dragging()) return;
    view->StopMovement();
    float target = PagePosition(targetPage_);
    float dt = GetWorld().GetTime().UnscaledDeltaTime();
    float x = Lerp(view->HorizontalNormalizedPosition(), target, transitionSpeed_ * dt);
    if (std::fabs(x - target) < 0.001f) {
        SetPage(targetPage_);
        return;
    }
    view->SetHorizontalNormalizedPosition(x);
}

void PageSnap::OnBeginDrag(const PointerEventData&) {
    moving_ = false;
    dragStartTime_ = GetWorld().GetTime().UnscaledSeconds();
    ScrollView* view = View();
    dragStartX_ = view && view->Content() ? view->Content()->AnchoredPosition().x : 0.0f;
    dragStartPage_ = CurrentPage();
}

void PageSnap::OnEndDrag(const PointerEventData&) {
    ScrollView* view = View();
    if (view == nullptr) return;
    float moved = view->Content() ? view->Content()->AnchoredPosition().x - dragStartX_ : 0.0f;
    float took = GetWorld().GetTime().UnscaledSeconds() - dragStartTime_;
    if (useFastSwipe_ && took < fastSwipeTime_ && std::fabs(moved) > fastSwipeDistance_) {
        // Content moved left: the next page comes in.
        GoToPage(moved < 0.0f ? dragStartPage_ + 1 : dragStartPage_ - 1);
    } else {
        DragEnd();
    }
}

void PageSnap::DragEnd() { GoToPage(CurrentPage()); }

void PageSnap::OnCopied(const CopyMap& map) {
    onGoToPage_.Remap(map);
    onPageChanged_.Remap(map);
    moving_ = false;
}

}  // namespace engine::ui
