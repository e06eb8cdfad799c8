#include "UiTestSupport.h"

#include "platform/ui/RecyclingAdapter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

using engine::Entity;
using engine::World;
using namespace engine::ui;
using uitest::Element;

namespace {

// Rows 100 long in a view 300 long: three in view and, with a reserve of 1, one more after them.
class Rows : public RecyclingAdapter {
public:
    World& world;
    Entity* content;
    std::vector<int> fills;  // the item index of every fill, in order
    int built = 0;
    Rows(World& w, Entity* c) : world(w), content(c) {}
    float GetItemHeight(int) override { return 100.0f; }
    float GetItemWidth(int) override { return 100.0f; }
    void InitOrUpdateItemViewHolder(BaseItemViewsHolder& h) override {
        fills.push_back(h.ItemIndex);
        if (h.root.Get() == nullptr) {
            ++built;
            h.root = &world.CreateEntity("row", &content->GetTransform());
        }
        h.root->SetName("row " + std::to_string(h.ItemIndex));
    }
};

struct Fixture {
    World world;
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    std::unique_ptr<Rows> rows;
    Fixture() {
        World::BuildScope build(world);
        Entity& view = Element(world, "View", nullptr, {0, 0}, {400, 300});
        Entity& viewport = Element(world, "Viewport", &view.GetTransform(), {0, 0}, {400, 300});
        Entity& c = Element(world, "Content", &viewport.GetTransform(), {0, 150}, {400, 0});  // top edge on the view's
        scroll = &view.AddComponent<ScrollView>();
        scroll->SetViewport(viewport.GetComponent<RectTransform>());
        scroll->SetContent(c.GetComponent<RectTransform>());
        scroll->SetHorizontal(false);
        content = c.GetComponent<RectTransform>();
        rows = std::make_unique<Rows>(world, &c);
        rows->Init(BaseParams{scroll, content, 0.0f});
    }
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (auto* h : rows->VisibleHolders()) out.push_back(h->ItemIndex);
        return out;
    }
};

}  // namespace

// Holders exist for the items in view plus the reserve, each laid at its start along the axis, and
// the content is as long as the list.
TEST(RecyclingAdapter, HoldsOnlyTheRowsInViewAndTheReserve) {
    Fixture f;
    f.rows->ChangeItemCountTo(50);
    EXPECT_EQ(f.Shown(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(f.rows->built, 4);
    EXPECT_FLOAT_EQ(f.content->SizeDelta().y, 5000.0f);
    EXPECT_FLOAT_EQ(f.rows->GetItemViewsHolderIfVisible(2)->root->GetTransform().LocalPosition().y, -200.0f);
    EXPECT_FLOAT_EQ(f.rows->ItemStart(2), 200.0f);
}

// Scrolling hands the rows that left the view to the indexes that came in: no new row objects.
TEST(RecyclingAdapter, ScrollingReusesRowsThatLeftTheView) {
    Fixture f;
    f.rows->ChangeItemCountTo(50);
    f.rows->fills.clear();
    f.rows->ScrollTo(20);
    EXPECT_EQ(f.Shown(), (std::vector<int>{19, 20, 21, 22, 23}));
    EXPECT_EQ(f.rows->built, 5);
    EXPECT_EQ(f.rows->GetItemViewsHolderIfVisible(21)->root->Name(), "row 21");
    // The end of the list stops the scroll.
    f.rows->ScrollTo(49);
    EXPECT_EQ(f.Shown(), (std::vector<int>{46, 47, 48, 49}));
}

// A count change fills every holder still in view again and drops those past the new end; a reset
// goes back to the start with the rows it has; disposing destroys them.
TEST(RecyclingAdapter, CountChangeRefillsAndResetRebuilds) {
    Fixture f;
    f.rows->ChangeItemCountTo(50);
    f.rows->fills.clear();
    f.rows->ChangeItemCountTo(2);
    EXPECT_EQ(f.rows->fills, (std::vector<int>{0, 1}));
    EXPECT_EQ(f.Shown(), (std::vector<int>{0, 1}));
    f.rows->ChangeItemCountTo(0);
    EXPECT_TRUE(f.Shown().empty());
    f.rows->ChangeItemCountTo(50);
    f.rows->ScrollTo(20);
    f.rows->ResetItems(50);
    EXPECT_EQ(f.Shown(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(f.rows->built, 5);
    f.rows->Dispose();
    EXPECT_TRUE(f.Shown().empty());
    f.rows->ChangeItemCountTo(1);
    EXPECT_EQ(f.rows->built, 6);
}
