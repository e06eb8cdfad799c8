#include "platform/ui/ListView.h"

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace engine::ui {

ListView::ListView(const ListView& other)
    : Component(other), templates_(other.templates_), defaultItemSize_(other.defaultItemSize_),
      spacing_(other.spacing_), reserve_(other.reserve_) {}

void ListView::OnCopied(const CopyMap& map) {
    for (auto& [name, object] : templates_) object = map.Map(object);
}

void ListView::AddTemplate(std::string name, Entity& templateObject) {
    templates_[std::move(name)] = Handle<Entity>(templateObject);
}

bool ListView::HasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

ScrollView* ListView::View() const { return GetEntity().GetComponent<ScrollView>(); }

bool ListView::Vertical() const {
    ScrollView* view = View();
    return view == nullptr || view->Vertical() || !view->Horizontal();
}

float ListView::SizeOf(int index) const {
    if (index < 0 || index >= static_cast<int>(sizes_.size())) return defaultItemSize_;
    return sizes_[static_cast<std::size_t>(index)] >= 0.0f ? sizes_[static_cast<std::size_t>(index)] : defaultItemSize_;
}

float ListView::ItemOffset(int index) const {
    float offset = 0.0f;
    for (int i = 0; i < index && i < itemCount_; ++i) offset += SizeOf(i) + spacing_;
    return offset;
}

float ListView::ContentLength() const {
    if (itemCount_ <= 0) return 0.0f;
    return ItemOffset(itemCount_) - spacing_;
}

float ListView::ViewLength() const {
    ScrollView* view = View();
    RectTransform* viewport = view ? view->Viewport() : nullptr;
    if (viewport == nullptr) return 0.0f;
    return Vertical() ? viewport->SizeDelta().y : viewport->SizeDelta().x;
}

// How far the content has been scrolled from its start: the distance between the viewport's top
// (left) edge and the content's.
float ListView::ScrolledDistance() const {
    ScrollView* view = View();
    if (view == nullptr || view->Content() == nullptr || view->Viewport() == nullptr) return 0.0f;
    Rect c = view->Content()->ScreenRect();
    Rect v = view->Viewport()->ScreenRect();
    return Vertical() ? c.Max.y - v.Max.y : v.Min.x - c.Min.x;
}

void ListView::SetScrolledDistance(float distance) {
    ScrollView* view = View();
    if (view == nullptr || view->Content() == nullptr) return;
    float now = ScrolledDistance();
    RectTransform* content = view->Content();
    glm::vec2 p = content->AnchoredPosition();
    if (Vertical()) {
        p.y += distance - now;
    } else {
        p.x -= distance - now;
    }
    content->SetAnchoredPosition(p);
    view->StopMovement();
}

void ListView::ResizeContent() {
    ScrollView* view = View();
    RectTransform* content = view ? view->Content() : nullptr;
    if (content == nullptr) return;
    // Grow or shrink from the start edge, so the rows already placed stay where they are.
    Rect before = content->ScreenRect();
    glm::vec2 size = content->SizeDelta();
    float length = ContentLength();
    if (Vertical()) {
        size.y = length;
    } else {
        size.x = length;
    }
    content->SetSizeDelta(size);
    Rect after = content->ScreenRect();
    glm::vec2 p = content->AnchoredPosition();
    if (Vertical()) {
        p.y += before.Max.y - after.Max.y;
    } else {
        p.x += before.Min.x - after.Min.x;
    }
    content->SetAnchoredPosition(p);
}

void ListView::InitListView(int itemCount, RowCallback callback) {
    callback_ = std::move(callback);
    SetListItemCount(itemCount, true);
}

void ListView::SetListItemCount(int count, bool resetPosition) {
    itemCount_ = std::max(0, count);
    sizes_.resize(static_cast<std::size_t>(itemCount_), -1.0f);
    empty_.assign(static_cast<std::size_t>(itemCount_), false);
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (it->first >= itemCount_) {
            if (ListViewItem* item = it->second.Get()) Recycle(*item);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    ResizeContent();
    if (resetPosition) {
        SetScrolledDistance(0.0f);
    } else {
        float most = std::max(0.0f, ContentLength() - ViewLength());
        SetScrolledDistance(std::clamp(ScrolledDistance(), 0.0f, most));
    }
    UpdateShown();
}

void ListView::RefreshAllShownItem() {
    std::vector<int> indexes;
    for (auto& [index, item] : shown_) {
        indexes.push_back(index);
        if (ListViewItem* row = item.Get()) Recycle(*row);
    }
    shown_.clear();
    std::fill(empty_.begin(), empty_.end(), false);
    UpdateShown();
}

void ListView::MovePanelToItemIndex(int index, float offset) {
    if (itemCount_ <= 0) return;
    index = std::clamp(index, 0, itemCount_ - 1);
    // Twice: rows drawn by the first move may change the lengths before the item.
    for (int pass = 0; pass < 2; ++pass) {
        float most = std::max(0.0f, ContentLength() - ViewLength());
        SetScrolledDistance(std::clamp(ItemOffset(index) - offset, 0.0f, most));
        UpdateShown();
    }
}

ListViewItem* ListView::NewListViewItem(std::string_view templateName) {
    auto pool = pool_.find(templateName);
    if (pool != pool_.end()) {
        while (!pool->second.empty()) {
            Handle<ListViewItem> recycled = pool->second.back();
            pool->second.pop_back();
            if (ListViewItem* item = recycled.Get()) {
                item->GetEntity().SetActive(true);
                return item;
            }
        }
    }
    auto found = templates_.find(templateName);
    Entity* source = found == templates_.end() ? nullptr : found->second.Get();
    if (source == nullptr) {
        GetWorld().GetLog().Error("ListView '{}': no row template '{}'", Name(), templateName);
        return nullptr;
    }
    ScrollView* view = View();
    Transform* parent = view && view->Content() ? &view->Content()->GetTransform() : &GetTransform();
    Entity* copy = GetWorld().Instantiate(*source, parent);
    if (copy == nullptr) return nullptr;
    copy->SetName(std::string(templateName));
    copy->SetActive(true);
    auto* item = copy->GetComponent<ListViewItem>();
    if (item == nullptr) item = &copy->AddComponent<ListViewItem>();
    item->templateName_ = std::string(templateName);
    item->list_ = Handle<ListView>(this);
    item->IsInitHandlerCalled = false;
    RectOf(*copy);
    return item;
}

void ListView::Recycle(ListViewItem& item) {
    item.itemIndex_ = -1;
    item.GetEntity().SetActive(false);
    pool_[item.templateName_].push_back(Handle<ListViewItem>(item));
}

ListViewItem* ListView::GetShownItemByItemIndex(int index) const {
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second.Get();
}

std::vector<ListViewItem*> ListView::ShownItems() const {
    std::vector<ListViewItem*> out;
    for (auto& [index, item] : shown_) {
        if (ListViewItem* row = item.Get()) out.push_back(row);
    }
    return out;
}

void ListView::UpdateShown() {
    if (!callback_ || updating_) return;
    updating_ = true;
    // Rows whose objects were destroyed by someone else are forgotten.
    std::erase_if(shown_, [](auto& entry) { return !entry.second; });
    for (int pass = 0; pass < 2; ++pass) {
        float from = ScrolledDistance();
        float to = from + ViewLength();
        int first = -1, last = -2;
        float offset = 0.0f;
        for (int i = 0; i < itemCount_; ++i) {
            float size = SizeOf(i);
            if (offset + size > from && offset < to) {
                if (first < 0) first = i;
                last = i;
            }
            if (offset >= to) break;
            offset += size + spacing_;
        }
        if (first >= 0) {
            first = std::max(0, first - reserve_);
            last = std::min(itemCount_ - 1, last + reserve_);
        }
        for (auto it = shown_.begin(); it != shown_.end();) {
            if (it->first < first || it->first > last) {
                Recycle(*it->second);
                it = shown_.erase(it);
            } else {
                ++it;
            }
        }
        bool changed = false;
        for (int i = first; i >= 0 && i <= last; ++i) {
            if (shown_.count(i) != 0 || empty_[static_cast<std::size_t>(i)]) continue;
            ListViewItem* item = nullptr;
            try {
                item = callback_(*this, i);
            } catch (...) {
                GetWorld().ReportException(fmt::format("ListView '{}' row {}", Name(), i));
            }
            if (item == nullptr) {
                empty_[static_cast<std::size_t>(i)] = true;
                continue;
            }
            item->itemIndex_ = i;
            item->list_ = Handle<ListView>(this);
            shown_[i] = Handle<ListViewItem>(item);
            RectTransform& rect = RectOf(item->GetEntity());
            float size = Vertical() ? rect.SizeDelta().y : rect.SizeDelta().x;
            if (sizes_[static_cast<std::size_t>(i)] != size) changed = true;
            sizes_[static_cast<std::size_t>(i)] = size;
        }
        if (changed) ResizeContent();
        if (!changed) break;
    }
    LayoutShown();
    updating_ = false;
}

void ListView::LayoutShown() {
    ScrollView* view = View();
    RectTransform* content = view ? view->Content() : nullptr;
    if (content == nullptr) return;
    Rect local = content->LocalRect();
    for (auto& [index, handle] : shown_) {
        ListViewItem* item = handle.Get();
        if (item == nullptr) continue;
        RectTransform& rect = RectOf(item->GetEntity());
        // The size may have changed since the row was drawn.
        float size = Vertical() ? rect.SizeDelta().y : rect.SizeDelta().x;
        sizes_[static_cast<std::size_t>(index)] = size;
        float start = ItemOffset(index);
        glm::vec2 pivot = rect.Pivot();
        glm::vec2 p = rect.AnchoredPosition();
        if (Vertical()) {
            p.y = local.Max.y - start - size * (1.0f - pivot.y);
        } else {
            p.x = local.Min.x + start + size * pivot.x;
        }
        rect.SetAnchoredPosition(p);
    }
}

}  // namespace engine::ui
