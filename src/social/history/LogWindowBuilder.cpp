#include "social/history/LogWindowBuilder.h"

#include "meta/hub/gerenciar_menu1.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "social/history/BattleLogMgr.h"
#include "social/history/BattleRowTemplates.h"
#include "social/history/DetailBattle2.h"
#include "social/history/LogUserMgr.h"
#include "social/history/battle2Info.h"

namespace log_window {

namespace {

using engine::Entity;
using engine::World;
namespace ui = engine::ui;
using MenuHubBuilder::Object;

Entity& Page(World& world, Entity& parent, std::string name, bool active) {
    Entity& page = Object(world, parent, std::move(name));
    page.SetActive(active);
    return page;
}

ui::Button& AddButton(World& world, Entity& parent, std::string name, engine::Component& target, std::string method) {
    auto& button = Object(world, parent, std::move(name)).AddComponent<ui::Button>();
    button.OnClick().AddCall(target, std::move(method));
    return button;
}

// A vertical scroll view with its content and a recycling list on it.
ui::ListView& AddList(World& world, Entity& parent, std::string name) {
    Entity& view = Object(world, parent, std::move(name));
    view.GetComponent<ui::RectTransform>()->SetSizeDelta({640.0f, 900.0f});
    Entity& content = Object(world, view, "Content");
    auto& scroll = view.AddComponent<ui::ScrollView>();
    scroll.SetContent(content.GetComponent<ui::RectTransform>());
    scroll.SetHorizontal(false);
    return view.AddComponent<ui::ListView>();
}

}  // namespace

void Build(World& world, const MenuHubBuilder::Built& built) {
    Entity* panel = built.Find("LogPanel");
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
    AddButton(world, *panel, "AchievementBtn", window, "AchivementBtn");
    AddButton(world, *panel, "CloseBtn", window, "Close_click");

    // The battle history page.
    Entity& history = Page(world, *panel, "GOLogList", true);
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

    // The mail page: the scene's own; the mail list stands on its grid.
    Entity& mail = Page(world, *panel, "GOLogListMail", false);
    window.GOLogListMail = &mail;
    window.Grid = &Object(world, mail, "Grid");
    window.ScrollView = &Object(world, mail, "ScrollView");

    // The achievement page.
    Entity& achievements = Page(world, *panel, "ListAchiement", false);
    window.ListAchiement = &achievements;
    auto& achievementList = achievements.AddComponent<listAchimentCtrl>();
    ui::ListView& rows = AddList(world, achievements, "ListAchi");
    Entity& achiRow = Page(world, rows.GetEntity(), "AchiPrefab", false);
    rows.AddTemplate("AchiPrefab", achiRow);
    achievementList.List = &rows;

    Entity* top = built.Top();
    DetailBattle2& detail = battle_rows::MakeDetailPanel(world, top != nullptr ? *top : *panel);
    built.Hub->InfoBattlePvP2 = &detail.GetEntity();
}

}  // namespace log_window
