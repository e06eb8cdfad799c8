#pragma once

#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

#include <functional>

namespace engine::ui {

class ScrollView;

// Page snapping for a horizontal scroll view on the same object: the content's pages stand side
// by side, page i at horizontal normalised position i / (pages - 1). After a drag the view snaps
// to the nearest page, or with a fast swipe (shorter than FastSwipeTime and longer than
// FastSwipeDistance) to the next page in the swipe's direction; GoToPage moves smoothly to a page.
// The motion runs on the real clock in the update: each frame the position moves toward the
// target by TransitionSpeed x dt of the remaining way, and lands on it once within 0.1 % of it.
// While the component is disabled nothing moves and drags are ignored; a move asked for meanwhile
// is carried out once it is enabled again.
class PageSnap : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    PageSnap() = default;
    PageSnap(const PageSnap&) = default;

    // Pages: the set count, or else the content's active children.
    int PageCount() const;
    void SetPageCount(int count) { pageCount_ = count; }
    int StartingPage() const { return startingPage_; }
    void SetStartingPage(int page) { startingPage_ = page; }
    float TransitionSpeed() const { return transitionSpeed_; }
    void SetTransitionSpeed(float speed) { transitionSpeed_ = speed; }
    bool UseFastSwipe() const { return useFastSwipe_; }
    void SetUseFastSwipe(bool on) { useFastSwipe_ = on; }
    float FastSwipeTime() const { return fastSwipeTime_; }
    void SetFastSwipeTime(float seconds) { fastSwipeTime_ = seconds; }
    float FastSwipeDistance() const { return fastSwipeDistance_; }
    void SetFastSwipeDistance(float pixels) { fastSwipeDistance_ = pixels; }

    // The page whose rest position is nearest to the strip's present position.
    int CurrentPage() const;
    // The page the strip moves to, or rests at.
    int TargetPage() const { return targetPage_; }
    bool IsMoving() const { return moving_; }
    // Moves smoothly to a page (clamped to the pages); OnGoToPage runs first with that page.
    void GoToPage(int page);
    void NextPage() { GoToPage(CurrentPage() + 1); }
    void PreviousPage() { GoToPage(CurrentPage() - 1); }
    // Jumps to a page at once.
    void SetPage(int page);
    // Snaps to the nearest page, as the end of a drag does.
    void DragEnd();

    // Runs when a move to a page is asked for (GoToPage, the end of a drag).
    Event<int>& OnGoToPage() { return onGoToPage_; }
    // Runs when the strip comes to rest on a page other than the last one it rested on.
    Event<int>& OnPageChanged() { return onPageChanged_; }

    void Start() override;
    void Update() override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData&) override {}
    void OnEndDrag(const PointerEventData& data) override;
    void OnCopied(const CopyMap& map) override;

private:
    ScrollView* View() const;
    float PagePosition(int page) const;

    int pageCount_ = 0;
    int startingPage_ = 0;
    float transitionSpeed_ = 7.5f;
    bool useFastSwipe_ = true;
    float fastSwipeTime_ = 0.3f;
    float fastSwipeDistance_ = 100.0f;
    int targetPage_ = 0;
    int restingPage_ = -1;
    bool moving_ = false;
    float dragStartTime_ = 0.0f;
    float dragStartX_ = 0.0f;
    int dragStartPage_ = 0;
    Event<int> onGoToPage_;
    Event<int> onPageChanged_;
};

}  // namespace engine::ui
