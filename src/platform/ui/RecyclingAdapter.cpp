#include "platform/ui/RecyclingAdapter.h"

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace engine::ui {

void RecyclingAdapter::Init(const BaseParams& params) {
    params_ = params;
    initialized_ = true;
}

bool RecyclingAdapter::Horizontal() const {
    ScrollView* view = params_.scrollRect.Get();
    return view != nullptr && view->Horizontal() && !view->Vertical();
}

float RecyclingAdapter::SizeAt(int index) {
    float size = Horizontal() ? GetItemWidth(index) : GetItemHeight(index);
    return size > 0.0f ? size : 0.0f;
}

float RecyclingAdapter::ItemStart(int index) {
    float start = 0.0f;
    for (int i = 0; i < index && i < count_; ++i) start += SizeAt(i) + params_.spacing;
    return start;
}

float RecyclingAdapter::ContentLength() { return count_ > 0 ? ItemStart(count_) - params_.spacing : 0.0f; }

// How far the content's start edge has moved past the view's: up for a vertical list, left for a
// horizontal one. The scroll view may move the content at any time, so this is measured, not kept.
float RecyclingAdapter::Moved() const {
    ScrollView* view = params_.scrollRect.Get();
    RectTransform* content = params_.content.Get();
    RectTransform* viewport = view != nullptr ? view->Viewport() : nullptr;
    if (content == nullptr || viewport == nullptr) return 0.0f;
    const Rect c = content->ScreenRect();
    const Rect v = viewport->ScreenRect();
    return Horizontal() ? v.Min.x - c.Min.x : c.Max.y - v.Max.y;
}

float RecyclingAdapter::Scrolled() const { return std::max(0.0f, Moved()); }

float RecyclingAdapter::ViewLength() const {
    ScrollView* view = params_.scrollRect.Get();
    RectTransform* viewport = view != nullptr ? view->Viewport() : nullptr;
    if (viewport == nullptr) return 0.0f;
    return Horizontal() ? viewport->SizeDelta().x : viewport->SizeDelta().y;
}

// Grows or shrinks the content from its start edge, so that the rows in place stay where they are.
void RecyclingAdapter::ResizeContent() {
    RectTransform* content = params_.content.Get();
    if (content == nullptr) return;
    const Rect before = content->ScreenRect();
    glm::vec2 size = content->SizeDelta();
    (Horizontal() ? size.x : size.y) = ContentLength();
    content->SetSizeDelta(size);
    const Rect after = content->ScreenRect();
    glm::vec2 p = content->AnchoredPosition();
    if (Horizontal()) {
        p.x += before.Min.x - after.Min.x;
    } else {
        p.y += before.Max.y - after.Max.y;
    }
    content->SetAnchoredPosition(p);
}

// A row stands at its item's start from the content's start edge.
void RecyclingAdapter::Place(BaseItemViewsHolder& holder) {
    Entity* row = holder.root.Get();
    RectTransform* content = params_.content.Get();
    if (row == nullptr) return;
    const float start = ItemStart(holder.ItemIndex);
    const float size = SizeAt(holder.ItemIndex);
    RectTransform* rect = row->GetComponent<RectTransform>();
    if (rect == nullptr || content == nullptr) {
        glm::vec3 p = row->GetTransform().LocalPosition();
        (Horizontal() ? p.x : p.y) = Horizontal() ? start : -start;
        row->GetTransform().SetLocalPosition(p);
        return;
    }
    const Rect local = content->LocalRect();
    const glm::vec2 pivot = rect->Pivot();
    glm::vec2 p = rect->AnchoredPosition();
    if (Horizontal()) {
        p.x = local.Min.x + start + size * pivot.x;
    } else {
        p.y = local.Max.y - start - size * (1.0f - pivot.y);
    }
    rect->SetAnchoredPosition(p);
}

void RecyclingAdapter::Show(BaseItemViewsHolder& holder, int index) {
    holder.ItemIndex = index;
    InitOrUpdateItemViewHolder(holder);
    if (Entity* row = holder.root.Get()) {
        row->SetActive(true);
        Place(holder);
    }
}

void RecyclingAdapter::ChangeItemCountTo(int itemsCount) {
    count_ = std::max(0, itemsCount);
    for (auto it = visible_.begin(); it != visible_.end();) {
        if ((*it)->ItemIndex >= count_) {
            if (Entity* row = (*it)->root.Get()) row->SetActive(false);
            spare_.push_back(std::move(*it));
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    ResizeContent();
    for (auto& holder : visible_) Show(*holder, holder->ItemIndex);
    Update();
}

void RecyclingAdapter::Dispose() {
    for (auto* list : {&visible_, &spare_}) {
        for (auto& holder : *list) {
            if (Entity* row = holder->root.Get()) row->GetWorld().Destroy(*row);
        }
        list->clear();
    }
}

void RecyclingAdapter::ResetItems(int itemsCount) {
    ScrollTo(0);
    ChangeItemCountTo(itemsCount);
}

void RecyclingAdapter::Update() {
    if (!initialized_) return;
    // The items that touch the view, widened by the reserve.
    const float from = Scrolled();
    const float to = from + ViewLength();
    int first = count_, last = -1;
    float start = 0.0f;
    for (int i = 0; i < count_; ++i) {
        float size = SizeAt(i);
        if (start + size > from && start < to) {
            first = std::min(first, i);
            last = i;
        } else if (start >= to) {
            break;
        }
        start += size + params_.spacing;
    }
    if (last < 0) {
        first = 0;
        last = -1;
    } else {
        first = std::max(0, first - Reserve);
        last = std::min(count_ - 1, last + Reserve);
    }
    for (auto it = visible_.begin(); it != visible_.end();) {
        int index = (*it)->ItemIndex;
        if (index < first || index > last) {
            if (Entity* row = (*it)->root.Get()) row->SetActive(false);
            spare_.push_back(std::move(*it));
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = first; i <= last; ++i) {
        if (GetItemViewsHolderIfVisible(i) != nullptr) continue;
        std::unique_ptr<BaseItemViewsHolder> holder;
        if (!spare_.empty()) {
            holder = std::move(spare_.back());
            spare_.pop_back();
        } else {
            holder = CreateViewsHolder();
        }
        BaseItemViewsHolder& placed = *holder;
        auto at = std::lower_bound(visible_.begin(), visible_.end(), i,
                                   [](const std::unique_ptr<BaseItemViewsHolder>& h, int index) { return h->ItemIndex < index; });
        placed.ItemIndex = i;
        visible_.insert(at, std::move(holder));
        Show(placed, i);
    }
}

void RecyclingAdapter::ScrollTo(int index, float offset) {
    RectTransform* content = params_.content.Get();
    if (content == nullptr) return;
    const float wanted = std::clamp(ItemStart(std::clamp(index, 0, count_)) - offset, 0.0f,
                                    std::max(0.0f, ContentLength() - ViewLength()));
    const float delta = wanted - Moved();
    glm::vec2 p = content->AnchoredPosition();
    if (Horizontal()) {
        p.x -= delta;
    } else {
        p.y += delta;
    }
    content->SetAnchoredPosition(p);
    if (ScrollView* view = params_.scrollRect.Get()) view->StopMovement();
    Update();
}

std::vector<BaseItemViewsHolder*> RecyclingAdapter::VisibleHolders() const {
    std::vector<BaseItemViewsHolder*> out;
    for (const auto& holder : visible_) out.push_back(holder.get());
    return out;
}

BaseItemViewsHolder* RecyclingAdapter::GetItemViewsHolderIfVisible(int index) const {
    for (const auto& holder : visible_) {
        if (holder->ItemIndex == index) return holder.get();
    }
    return nullptr;
}

}  // namespace engine::ui
