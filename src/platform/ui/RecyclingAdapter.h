#pragma once

#include "platform/core/Entity.h"
#include "platform/core/Handle.h"

#include <memory>
#include <vector>

namespace engine::ui {

class RectTransform;
class ScrollView;

// What a recycling adapter needs of its scene: the scroll view (its horizontal flag decides the
// row axis) and the content area the rows stand in.
struct BaseParams {
    Handle<ScrollView> scrollRect;
    Handle<RectTransform> content;
    float spacing = 0.0f;
};

// One row slot of a recycling adapter: the item index it shows and its row object, which stays
// empty until the adapter's first fill of the slot builds one.
class BaseItemViewsHolder {
public:
    virtual ~BaseItemViewsHolder() = default;
    int ItemIndex = -1;
    Handle<Entity> root;
    // Collects the row object's views once, after the row is built. Rows here are plain scene
    // objects read by name, so there is nothing to keep.
    virtual void CollectViews() {}
};

// The recycling scroll-list adapter: holders exist only for the items in view plus `Reserve` items
// each side, and a holder that leaves the view is handed to the next index that comes in. Each
// item's length along the scroll axis is asked of the adapter (GetItemHeight or GetItemWidth).
// The owner calls Update once a frame (and after scrolling) so that the holders follow the scroll
// position; every holder that gets a new index is filled through InitOrUpdateItemViewHolder.
class RecyclingAdapter {
public:
    virtual ~RecyclingAdapter() = default;

    void Init(const BaseParams& params);
    bool IsInitialized() const { return initialized_; }
    const BaseParams& Parameters() const { return params_; }
    bool Horizontal() const;

    virtual void OnScreenSizeChanged() {}
    // The new item count: holders beyond it go to the spare pool, every holder still in view is
    // filled again for its index, and holders are made or reused for what has come into view.
    virtual void ChangeItemCountTo(int itemsCount);
    // Destroys every row object and forgets every holder.
    virtual void Dispose();
    virtual float GetItemHeight(int index) = 0;
    virtual float GetItemWidth(int index) = 0;
    virtual void InitOrUpdateItemViewHolder(BaseItemViewsHolder& newOrRecycled) = 0;

    // Back to the start of the list, then the count: the holders keep their row objects.
    void ResetItems(int itemsCount);
    // Makes the holders follow the scroll position.
    void Update();
    // Scrolls so that item `index` starts `offset` below the top (right of the left edge).
    void ScrollTo(int index, float offset = 0.0f);

    int GetItemsCount() const { return count_; }
    int Reserve = 1;
    // The holders in view, by item index.
    std::vector<BaseItemViewsHolder*> VisibleHolders() const;
    BaseItemViewsHolder* GetItemViewsHolderIfVisible(int index) const;
    // Length of the whole list along the scroll axis, and the start of item `index`.
    float ContentLength();
    float ItemStart(int index);

protected:
    virtual std::unique_ptr<BaseItemViewsHolder> CreateViewsHolder() { return std::make_unique<BaseItemViewsHolder>(); }

private:
    float SizeAt(int index);
    float Moved() const;
    float Scrolled() const;
    float ViewLength() const;
    void Place(BaseItemViewsHolder& holder);
    void ResizeContent();
    void Show(BaseItemViewsHolder& holder, int index);

    BaseParams params_;
    bool initialized_ = false;
    int count_ = 0;
    std::vector<std::unique_ptr<BaseItemViewsHolder>> visible_;  // ordered by item index
    std::vector<std::unique_ptr<BaseItemViewsHolder>> spare_;
};

}  // namespace engine::ui
