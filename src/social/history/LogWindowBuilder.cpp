/*
 * Assembles the log window in one pass and stores its parts in the handles that LogUserMgr and the
 * list components work with. The window component comes first because the tab and close buttons
 * are bound to it; the three pages follow, and the 2v2 detail panel is handed to the hub last.
 * Buttons name their methods by string, so a renamed method still compiles here and has to be
 * changed in both places.
 */
#include "social/history/LogWindowBuilder.h"

#include "meta/hub/gerenciar_menu1.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "social/history/BattleLogMgr.h"
#include "social/history/BattleRowTemplates.h"
#include "social/history/DetailBattle2.h"
#include "social/history/LogLists.h"
#include "social/history/LogUserMgr.h"
#include "social/mail/MailRows.h"
#include "social/history/battle2Info.h"

namespace log_window {

namespace {

using engine::Entity;
using engine::World;
namespace ui = engine::ui;
using MenuHubBuilder::Object;

// A vertical scroll view with its content and a recycling list on it.
ui::ListView& AddList(World& world, Entity& parent, std::string name) {
    // The ListView sits on a new child of the parent, not on the parent itself; Build reaches that
    // child through GetEntity() to hang the row templates on it.
    Entity& view = Object(world, parent, std::move(name));
    view.GetComponent<ui::RectTransform>()->SetSizeDelta({640.0f, 900.0f});
    Entity& content = Object(world, view, "Content");
    auto& scroll = view.AddComponent<ui::ScrollView>();
    scroll.SetContent(content.GetComponent<ui::RectTransform>());
    scroll.SetHorizontal(false);
    return view.AddComponent<ui::ListView>();
}

// A list of the scroll-list family on its own vertical scroll view.
template <typename Member>
Member& AddFamilyList(World& world, Entity& object, Entity& defaultRow) {
    object.GetComponent<ui::RectTransform>()->SetSizeDelta({640.0f, 900.0f});
    Entity& content = Object(world, object, "Content");
    auto& scroll = object.AddComponent<ui::ScrollView>();
    scroll.SetContent(content.GetComponent<ui::RectTransform>());
    scroll.SetHorizontal(false);
    auto& member = object.AddComponent<Member>();
    // ScrollListMember::BuildAdapter gives its adapter a copy of these parameters, once. They must
    // be filled before the member's Awake or Start builds it; a scrollRect or content set later
    // would not reach that adapter.
    member._AdapterParams.scrollRect = &scroll;
    member._AdapterParams.content = content.GetComponent<ui::RectTransform>();
    member._AdapterParams.ItemPrefab = &defaultRow;
    return member;
}

}  // namespace

void Build(World& world, const MenuHubBuilder::Built& built) {
    Entity* panel = built.Find("LogPanel");
    // The hub is tested here as well because the last step writes into it. Returning before the
    // first AddComponent leaves the panel as the layout made it.
    if (panel == nullptr || built.Hub == nullptr) {
        world.GetLog().Warning("menu: the layout has no LogPanel; the log window is left out");
        return;
    }
    auto& window = panel->AddComponent<LogUserMgr>();

    Entity& battleTab = Object(world, *panel, "BattleBtn");
    window.BattleBtn = &battleTab.AddComponent<ui::Image>();
    battleTab.AddComponent<ui::Button>().OnClick().AddCall(window, "Tab_Battle");
    Entity& mailTab = Object(world, *panel, "MailBtn");
    window.MailBtn = &mailTab.AddComponent<ui::Image>();
    mailTab.AddComponent<ui::Button>().OnClick().AddCall(window, "Tab_Mail");
    ui::WidgetButton(*panel, "AchievementBtn", window, "AchivementBtn");
    ui::WidgetButton(*panel, "CloseBtn", window, "Close_click");

    // The battle history page.
    Entity& history = ui::Object(*panel, "GOLogList", true);
    window.GOLogList = &history;
    auto& historyList = history.AddComponent<listLogCtrl>();
    ui::ListView& battles = AddList(world, history, "ListBattle");
    battles.SetDefaultItemSize(260.0f);
    Entity& one = battle_rows::MakeBattle1(world, battles.GetEntity()).GetEntity();
    Entity& two = battle_rows::MakeBattle2(world, battles.GetEntity()).GetEntity();
    battles.AddTemplate("Battle1", one);
    battles.AddTemplate("Battle2", two);
    window.Battle1Prefab = &one;
    window.Battle2Prefab = &two;
    historyList.List = &battles;
    historyList.Panel = &history;
    window.ScriptListLog = &historyList;

    // The mail page: the mail list on the window's grid, with the mail, clan invitation and
    // friendly-battle invitation templates; the battle family list beside it, started by nothing.
    Entity& mail = ui::Object(*panel, "GOLogListMail", false);
    window.GOLogListMail = &mail;
    Entity& grid = Object(world, mail, "Grid");
    window.Grid = &grid;
    window.ScrollView = &Object(world, mail, "ScrollView");
    Entity& mailView = Object(world, grid, "ListLogMail");
    // The three templates hang under the list's own object, beside its Content child and not
    // inside it, so they stay apart from the rows the adapter creates there.
    window.MailPrefab = &social::mail::BuildMailRowTemplate(world, &mailView.GetTransform(), "MailPrefab");
    window.InvitePrefab = &social::mail::BuildInviteRowTemplate(world, &mailView.GetTransform(), "InvitePrefab");
    window.InviteBattlePrefab = &social::mail::BuildInviteBattleRowTemplate(world, &mailView.GetTransform(), "InviteBattlePrefab");
    // The mail template is the default row, and the family takes its one row size from that:
    // invitation rows get the mail template's height whatever their own is.
    auto& mailList = AddFamilyList<listLogMail>(world, mailView, *window.MailPrefab);
    // The mail tab also refreshes the mail list.
    mailTab.GetComponent<ui::Button>()->OnClick().AddCall(mailList, "UpdateItem");
    Entity& battleView = ui::Object(grid, "ListLog", false);
    // This list shares the 1v1 template with the history page, so resizing that template also
    // changes the row size here.
    AddFamilyList<ListLog>(world, battleView, one);

    // The achievement page.
    Entity& achievements = ui::Object(*panel, "ListAchiement", false);
    window.ListAchiement = &achievements;
    auto& achievementList = achievements.AddComponent<listAchimentCtrl>();
    ui::ListView& rows = AddList(world, achievements, "ListAchi");
    Entity& achiRow = ui::Object(rows.GetEntity(), "AchiPrefab", false);
    rows.AddTemplate("AchiPrefab", achiRow);
    achievementList.List = &rows;

    Entity* top = built.Top();
    DetailBattle2& detail = battle_rows::MakeDetailPanel(world, top != nullptr ? *top : *panel);
    // battle2Info::BtnInfoBattle_click finds the detail panel through this handle; while it is
    // empty, a click on a 2v2 row just logs a warning.
    built.Hub->InfoBattlePvP2 = &detail.GetEntity();
}

}  // namespace log_window
