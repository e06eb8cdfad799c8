#include "UiTestSupport.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SceneLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::Entity;
using engine::World;
using namespace engine::ui;
using testing::ElementsAre;
using uitest::Element;

namespace {

// A feed of 100 lines in a view 300 high; rows are 100 high ("UserChat") or 50 ("JoinGuild"),
// every 10th index has no row.
struct Feed {
    World world;
    ListView* list;
    ScrollView* scroll;
    std::vector<std::string> lines;
    int firstUses = 0;
    int calls = 0;

    Feed() {
        for (int i = 0; i < 100; ++i) lines.push_back("line " + std::to_string(i));
        World::BuildScope build(world);
        Entity& view = Element(world, "Feed", nullptr, {640, 360}, {400, 300});
        view.AddComponent<Image>();
        Entity& content = Element(world, "Content", &view.GetTransform(), {0, 0}, {400, 0});
        scroll = &view.AddComponent<ScrollView>();
        scroll->SetContent(content.GetComponent<RectTransform>());
        scroll->SetHorizontal(false);
        list = &view.AddComponent<ListView>();
        list->SetReserve(0);
        Entity& chat = Element(world, "UserChat", &view.GetTransform(), {0, 0}, {400, 100});
        Element(world, "Text", &chat.GetTransform()).AddComponent<Label>();
        chat.SetActive(false);
        Entity& join = Element(world, "JoinGuild", &view.GetTransform(), {0, 0}, {400, 50});
        Element(world, "Text", &join.GetTransform()).AddComponent<Label>();
        join.SetActive(false);
        list->AddTemplate("UserChat", chat);
        list->AddTemplate("JoinGuild", join);
    }

    void Init(int count) {
        list->InitListView(count, [this](ListView& view, int index) -> ListViewItem* {
            ++calls;
            if (index < 0 || index >= static_cast<int>(lines.size()) || index % 10 == 9) return nullptr;
            ListViewItem* row = view.NewListViewItem(index % 2 == 0 ? "UserChat" : "JoinGuild");
            if (!row->IsInitHandlerCalled) {
                row->IsInitHandlerCalled = true;
                ++firstUses;
            }
            row->GetEntity().Find("Text")->GetComponent<Label>()->SetText(lines[static_cast<std::size_t>(index)]);
            return row;
        });
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (auto* row : list->ShownItems()) out.push_back(row->GetEntity().Find("Text")->GetComponent<Label>()->Text());
        return out;
    }
};

TEST(ListView, MakesRowsOnlyForTheItemsInViewFromNamedTemplates) {
    Feed f;
    f.Init(100);
    // 0..300 holds rows 0 (100), 1 (50), 2 (100), 3 (50); row 4 starts at 300, out of view.
    EXPECT_THAT(f.Shown(), ElementsAre("line 0", "line 1", "line 2", "line 3"));
    EXPECT_EQ(f.list->GetShownItemByItemIndex(1)->TemplateName(), "JoinGuild");
    EXPECT_EQ(f.list->ItemOffset(3), 250.0f);
    auto* row2 = f.list->GetShownItemByItemIndex(2);
    EXPECT_EQ(row2->GetComponent<RectTransform>()->ScreenRect().Max.y, 510.0f - 150.0f);  // view top 510
    EXPECT_EQ(f.firstUses, 4);
}

TEST(ListView, ScrollingRecyclesRowsAndAnIndexWithoutRowStaysEmpty) {
    Feed f;
    f.Init(100);
    f.list->MovePanelToItemIndex(8);
    EXPECT_EQ(f.list->GetShownItemByItemIndex(8)->GetComponent<RectTransform>()->ScreenRect().Max.y, 510.0f);
    EXPECT_EQ(f.list->GetShownItemByItemIndex(0), nullptr);
    EXPECT_EQ(f.list->GetShownItemByItemIndex(9), nullptr);  // the callback gave none
    EXPECT_EQ(f.Shown().front(), "line 8");
    // Rows came back from the pool: no new first uses beyond the rows ever on screen at once.
    EXPECT_LE(f.firstUses, 8);
    int calls = f.calls;
    f.world.Step(0.02f);
    EXPECT_EQ(f.calls, calls);  // nothing moved: nothing redrawn, the empty index not asked again
}

TEST(ListView, CountChangesKeepOrResetTheScrollAndRefreshRedrawsShownRows) {
    Feed f;
    f.Init(1);
    EXPECT_THAT(f.Shown(), ElementsAre("line 0"));
    f.list->SetListItemCount(50, false);
    f.list->MovePanelToItemIndex(49);  // the last item: as far as the list goes
    EXPECT_EQ(f.Shown().back(), "line 48");
    f.lines[48] = "edited";
    EXPECT_EQ(f.Shown().back(), "line 48");
    f.list->RefreshAllShownItem();
    EXPECT_EQ(f.Shown().back(), "edited");
    std::vector<std::string> before = f.Shown();
    f.list->SetListItemCount(60, false);
    EXPECT_EQ(f.Shown(), before);  // the same place of a longer list
    f.list->SetListItemCount(60, true);
    EXPECT_EQ(f.Shown().front(), "line 0");
    f.list->SetListItemCount(0, true);
    EXPECT_TRUE(f.Shown().empty());
}

TEST(ListView, UnknownTemplateIsLoggedAndGivesNoRow) {
    Feed f;
    uitest::LogCapture log(f.world);
    f.list->InitListView(3, [](ListView& view, int) { return view.NewListViewItem("Nope"); });
    EXPECT_EQ(f.list->ShownItemCount(), 0);
    EXPECT_TRUE(log.Contains("no row template 'Nope'"));
}

TEST(SceneLoader, ShowsProgressAndSwitchesWhenReadyOrWhenAsked) {
    World world;
    world.GetScenes().RegisterScene("load_battle", [](World& w) {
        Entity& screen = w.CreateEntity("Loading");
        auto& loader = screen.AddComponent<SceneLoader>();
        loader.SetProgressLabel(&w.CreateEntity("Percent", &screen.GetTransform()).AddComponent<Label>());
    });
    world.GetScenes().RegisterScene("gameplay1PVP", [](World& w) { w.CreateEntity("Arena"); });
    world.GetScenes().SetBackgroundLoadFrames(3);
    world.GetScenes().LoadScene("load_battle");
    world.Step(0.02f);
    auto* loader = world.Find("Loading")->GetComponent<SceneLoader>();
    EXPECT_FALSE(loader->LoadScene("nowhere"));
    ASSERT_TRUE(loader->LoadScene("gameplay1PVP", false));
    for (int i = 0; i < 6; ++i) world.Step(0.02f);
    EXPECT_TRUE(loader->IsReady());
    EXPECT_EQ(world.Find("Percent")->GetComponent<Label>()->Text(), "100%");
    EXPECT_EQ(world.GetScenes().ActiveSceneName(), "load_battle");
    loader->ActivateScene();
    world.Step(0.02f);
    EXPECT_EQ(world.GetScenes().ActiveSceneName(), "gameplay1PVP");
    EXPECT_NE(world.Find("Arena"), nullptr);
}

}  // namespace
