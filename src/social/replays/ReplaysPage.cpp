/*
 * Builds the content of the replays page: the shared-battle panel with its arena buttons, and the
 * tiviList below the same parent. Both get their scroll view from AddScroll and their row
 * templates from battle_rows. Build is the entry point and needs a menu that already holds the
 * page.
 */
#include "social/replays/ReplaysPage.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "social/history/BattleLogMgr.h"
#include "social/history/BattleRowTemplates.h"
#include "social/history/battle2Info.h"
#include "social/replays/ListLordReplayCtrl.h"
#include "social/replays/tiviList.h"

namespace replays_page {
namespace {

using engine::Entity;
using MenuHubBuilder::Object;
namespace ui = engine::ui;

constexpr glm::vec2 kListSize{1000.0f, 1200.0f};
// Used for both lists, so their rows have the same length. About four and a half rows fit into the
// height of 1200.
constexpr float kRowLength = 260.0f;

// A vertical scroll view of the list's size whose content starts at the view's top edge.
ui::RectTransform& AddScroll(engine::World& world, Entity& view) {
    ui::RectOf(view).SetSizeDelta(kListSize);
    Entity& content = Object(world, view, "Content");
    auto& rect = ui::RectOf(content);
    rect.SetSizeDelta({kListSize.x, 0.0f});
    // Half the view's height: 1200 gives 600, measured from the view's centre.
    rect.SetAnchoredPosition({0.0f, kListSize.y / 2});
    auto& scroll = view.AddComponent<ui::ScrollView>();
    scroll.SetContent(&rect);
    scroll.SetHorizontal(false);
    return rect;
}

void BuildSharedBattlePanel(engine::World& world, Entity& parent) {
    Entity& panel = Object(world, parent, "SharedBattlePanel");
    // Added before the buttons because they are bound to it.
    auto& ctrl = panel.AddComponent<ListLordReplayCtrl>();
    ctrl.ArenaIndex = Object(world, panel, "ArenaIndex").AddComponent<ui::Label>();
    ctrl.ArenaName = Object(world, panel, "ArenaName").AddComponent<ui::Label>();
    // The method names must be in ListLordReplayCtrl::Callables.
    ui::WidgetButton(panel, "BackArenaBtn", ctrl, "BackArena_click");
    ui::WidgetButton(panel, "NextArenaBtn", ctrl, "NextArena_click");
    Entity& view = Object(world, panel, "ListReplay");
    AddScroll(world, view);
    auto& list = view.AddComponent<ui::ListView>();
    list.SetDefaultItemSize(kRowLength);
    // The templates are made under the view, so they are not part of the scrolled content.
    list.AddTemplate("Battle1", battle_rows::MakeBattle1(world, view).GetEntity());
    list.AddTemplate("Battle2", battle_rows::MakeBattle2(world, view).GetEntity());
    ctrl.List = &list;
}

void BuildTiviList(engine::World& world, Entity& parent) {
    Entity& view = Object(world, parent, "TiviList");
    ui::RectTransform& content = AddScroll(world, view);
    auto& member = view.AddComponent<tiviList>();
    // AddScroll has to run first, as it adds the ScrollView that is looked up here.
    member._AdapterParams.scrollRect = view.GetComponent<ui::ScrollView>();
    member._AdapterParams.content = &content;
    // Every row is a 1v1 row, also for a 2v2 battle.
    Entity& row = battle_rows::MakeBattle1(world, view, "ItemPrefab").GetEntity();
    ui::RectOf(row).SetSizeDelta({kListSize.x, kRowLength});
    member._AdapterParams.ItemPrefab = &row;
}

}  // namespace

void Build(engine::World& world, const MenuHubBuilder::Built& built) {
    Entity* page = built.Find("TiviPage");
    // A layout without the page is logged and skipped, so the rest of the menu can still be built.
    if (page == nullptr) {
        world.GetLog().Error("menu layout: no TiviPage; the replays page is left empty");
        return;
    }
    Entity* content = page->Find("ScrollTivi/Content");
    // Without the scroll content, both parts are put directly on the page.
    Entity& parent = content != nullptr ? *content : *page;
    BuildSharedBattlePanel(world, parent);
    BuildTiviList(world, parent);
}

}  // namespace replays_page
