#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Handle.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class ListView;
class ScrollView;
class RectTransform;

// The component a row of a list view carries (added to rows whose template lacks it).
class ListViewItem : public Component {
public:
    ListViewItem() = default;
    ListViewItem(const ListViewItem& other) : Component(other) {}

    int ItemIndex() const { return itemIndex_; }
    const std::string& TemplateName() const { return templateName_; }
    ListView* ParentList() const { return list_.Get(); }
    // False on a row fresh from its template; the row callback sets it once it has done its
    // first-use set-up, and a recycled row keeps it.
    bool IsInitHandlerCalled = false;

private:
    friend class ListView;
    int itemIndex_ = -1;
    std::string templateName_;
    Handle<ListView> list_;
};

// A recycling list: rows exist only for the items in view (plus `Reserve` rows each side), made
// by a row callback from named templates and reused as the list scrolls. It sits on the object of
// a scroll view and lays its rows in that view's content, top to bottom (left to right when the
// view scrolls horizontally only), each row as long as its rectangle, `Spacing` apart. Rows whose
// size is not known yet count as DefaultItemSize.
//
// The row callback gets the list and an item index and returns the row for it, usually
// NewListViewItem(templateName) filled for that index; returning null leaves that index without a
// row. The shown rows follow the scroll position each late update, and at once after every call
// below.
class ListView : public Component {
public:
    using RowCallback = std::function<ListViewItem*(ListView&, int index)>;

    ListView() = default;
    ListView(const ListView& other);

    // Templates by name: objects (usually inactive children of the list) copied for new rows.
    void AddTemplate(std::string name, Entity& templateObject);
    bool HasTemplate(std::string_view name) const;

    void InitListView(int itemCount, RowCallback callback);
    bool IsInitialized() const { return static_cast<bool>(callback_); }
    int ItemCount() const { return itemCount_; }
    // Rows beyond the new count go; with resetPosition the view goes back to the first item,
    // otherwise it stays where it is (within the new length).
    void SetListItemCount(int count, bool resetPosition = true);
    // Asks the callback again for every shown index.
    void RefreshAllShownItem();
    // Scrolls so that the item's start stands `offset` below the top (right of the left edge) of
    // the view, as far as the list's length allows.
    void MovePanelToItemIndex(int index, float offset = 0.0f);
    // A row made from the template (a recycled one when there is one), active, under the content.
    // Null, logged, for an unknown template name.
    ListViewItem* NewListViewItem(std::string_view templateName);

    ListViewItem* GetShownItemByItemIndex(int index) const;
    // The shown rows by item index.
    std::vector<ListViewItem*> ShownItems() const;
    int ShownItemCount() const { return static_cast<int>(shown_.size()); }

    float DefaultItemSize() const { return defaultItemSize_; }
    void SetDefaultItemSize(float size) { defaultItemSize_ = size; }
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    int Reserve() const { return reserve_; }
    void SetReserve(int rows) { reserve_ = rows < 0 ? 0 : rows; }
    // Item i's distance from the content's start.
    float ItemOffset(int index) const;
    float ContentLength() const;

    void LateUpdate() override { UpdateShown(); }
    void OnCopied(const CopyMap& map) override;

private:
    ScrollView* View() const;
    bool Vertical() const;
    float SizeOf(int index) const;
    float ScrolledDistance() const;
    float ViewLength() const;
    void SetScrolledDistance(float distance);
    void Recycle(ListViewItem& item);
    void UpdateShown();
    void LayoutShown();
    void ResizeContent();

    std::map<std::string, Handle<Entity>, std::less<>> templates_;
    std::map<std::string, std::vector<Handle<ListViewItem>>, std::less<>> pool_;
    std::map<int, Handle<ListViewItem>> shown_;
    std::vector<float> sizes_;  // negative: not measured yet
    std::vector<bool> empty_;   // the callback gave no row
    RowCallback callback_;
    int itemCount_ = 0;
    float defaultItemSize_ = 100.0f;
    float spacing_ = 0.0f;
    int reserve_ = 1;
    bool updating_ = false;
};

}  // namespace engine::ui
