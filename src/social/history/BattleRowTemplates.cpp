/*
 * Builds, in code, the object trees of the 1v1 battle row, the 2v2 battle row and the 2v2 detail
 * panel. Each maker creates a named object under the given parent, adds the component that runs
 * it, then creates the child widgets and stores handles to them in that component's fields. Those
 * handles are the link to the rest: the component's SetInfo later writes a battle through them and
 * does not look children up by name. Every maker ends by switching its object off and returns the
 * component, not the object.
 */
#include "social/history/BattleRowTemplates.h"

#include "meta/hub/MenuHubBuilder.h"
#include "model/ui/CardInfo.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"
#include "social/history/BattleLogMgr.h"
#include "social/history/DetailBattle2.h"
#include "social/history/battle2Info.h"

namespace battle_rows {

namespace {

using engine::Entity;
using engine::World;
namespace ui = engine::ui;
using MenuHubBuilder::Object;

// A deck's card views, each with its picture, name and level, hidden until filled.
std::vector<engine::Handle<CardInfo>> AddCards(World& world, Entity& parent, const std::string& name) {
    // The name serves twice: for the group and, with a number added, for its slots. "PlayerCard"
    // gives a group PlayerCard holding PlayerCard0 to PlayerCard7. The vector keeps the same
    // order, which matters because card k of a deck goes into view k.
    Entity& group = Object(world, parent, name);
    std::vector<engine::Handle<CardInfo>> views;
    for (int k = 0; k < kCardViews; ++k) {
        Entity& slot = Object(world, group, name + std::to_string(k));
        auto& view = slot.AddComponent<CardInfo>();
        view.Icon = &slot.AddComponent<ui::Image>();
        view.Name = &ui::Widget<ui::Label>(slot, "Name");
        view.LvlTxt = &ui::Widget<ui::Label>(slot, "LvlTxt");
        // Each slot is switched off on its own, so filling a deck can show the views one by one
        // while the group itself stays active.
        slot.SetActive(false);
        views.emplace_back(&view);
    }
    return views;
}

// Names the labels by slot: "NickPlayer" gives NickPlayer0 and NickPlayer1. The length of the
// returned vector is also the limit DetailBattle2::SetInfo checks before it writes a member.
std::vector<engine::Handle<ui::Label>> AddLabels(Entity& parent, const std::string& name) {
    std::vector<engine::Handle<ui::Label>> labels;
    for (int k = 0; k < kTeamSlots; ++k) labels.emplace_back(&ui::Widget<ui::Label>(parent, name + std::to_string(k)));
    return labels;
}

}  // namespace

BattleLogMgr& MakeBattle1(World& world, Entity& parent, std::string name) {
    Entity& row = Object(world, parent, std::move(name));
    auto& item = row.AddComponent<BattleLogMgr>();
    // Pairs a child's name with the field that holds its handle, so the loop creates and binds in
    // one step. A further label directly under the row needs only another pair; the labels of the
    // result group are bound below because they have a different parent.
    for (auto [label, field] : std::initializer_list<std::pair<const char*, engine::Handle<ui::Label> BattleLogMgr::*>>{
             {"PlayerNick", &BattleLogMgr::PlayerNick}, {"EnemyNick", &BattleLogMgr::EnemyNick},
             {"PlayerClan", &BattleLogMgr::PlayerClan}, {"EnemyClan", &BattleLogMgr::EnemyClan},
             {"PlayerVic", &BattleLogMgr::PlayerVic}, {"EnemyVic", &BattleLogMgr::EnemyVic},
             {"DateTime", &BattleLogMgr::DateTime}, {"TotalTime", &BattleLogMgr::TotalTime}, {"Views", &BattleLogMgr::Views}}) {
        item.*field = &ui::Widget<ui::Label>(row, label);
    }
    // The result text and both crown counts hang under one child, so switching that single object
    // shows or hides all three together.
    Entity& result = Object(world, row, "ResultGroup");
    item.ResultGroup = &result;
    item.Result = &ui::Widget<ui::Label>(result, "Result");
    item.PlayerKill = &ui::Widget<ui::Label>(result, "PlayerKill");
    item.EnemyKill = &ui::Widget<ui::Label>(result, "EnemyKill");
    item.IconClanPlayer1 = &ui::Widget<ui::Image>(row, "IconClanPlayer1");
    item.IconClanPlayer2 = &ui::Widget<ui::Image>(row, "IconClanPlayer2");
    item.ListPlayerCards = AddCards(world, row, "PlayerCard");
    item.ListEnemyCards = AddCards(world, row, "EnemyCard");
    // The handler is passed as text, which the compiler cannot check against the class. Renaming
    // Replay_Battle or Share means changing the string here and the name in the component's call
    // table as well.
    ui::WidgetButton(row, "BtnReplay", item, "Replay_Battle");
    // BtnShare holds the button's object, not the button component, so the whole button can be
    // switched on or off per row.
    item.BtnShare = &ui::WidgetButton(row, "BtnShare", item, "Share").GetEntity();
    row.SetActive(false);
    return item;
}

// Same pattern as the 1v1 row, but nicks are held as one vector per team, indexed by member. There
// are no card views here; the decks of a 2v2 battle appear in the detail panel.
battle2Info& MakeBattle2(World& world, Entity& parent, std::string name) {
    Entity& row = Object(world, parent, std::move(name));
    auto& item = row.AddComponent<battle2Info>();
    item.NickPlayerTeam = AddLabels(row, "NickPlayer");
    item.NickEnemyTeam = AddLabels(row, "NickEnemy");
    item.ViewTx = &ui::Widget<ui::Label>(row, "ViewTx");
    item.DateTimeTx = &ui::Widget<ui::Label>(row, "DateTimeTx");
    Entity& result = Object(world, row, "ResultPanel");
    // Groups both team scores under one object, so they can be hidden together when a result is
    // not to be shown.
    item.ResultPanel = &result;
    item.ScoreBlueTeam = &ui::Widget<ui::Label>(result, "ScoreBlueTeam");
    item.ScoreRedTeam = &ui::Widget<ui::Label>(result, "ScoreRedTeam");
    ui::WidgetButton(row, "BtnReplay", item, "Replay_Battle");
    ui::WidgetButton(row, "BtnInfo", item, "BtnInfoBattle_click");
    // The share button is the scene's to bind; the row only shows or hides it.
    item.BtnShare = &Object(world, row, "BtnShare");
    row.SetActive(false);
    return item;
}

DetailBattle2& MakeDetailPanel(World& world, Entity& parent, std::string name) {
    Entity& panel = Object(world, parent, std::move(name));
    // DetailBattle2::SetInfo looks this component up on its own object to slide the panel in;
    // without it the panel would simply appear in place.
    panel.AddComponent<ui::PanelSlide>();
    auto& detail = panel.AddComponent<DetailBattle2>();
    // Runs once per team, picking that team's vectors through member pointers. For "Enemy" it
    // makes NickEnemy0, NickEnemy1, ClanEnemy0, ClanEnemy1, IconClanEnemy0 and IconClanEnemy1, so
    // all three vectors end up with kTeamSlots entries and share one member index.
    for (auto [team, nicks, clans, icons] :
         {std::tuple{"Player", &DetailBattle2::NickPlayerTeam, &DetailBattle2::ClanPlayerTeam, &DetailBattle2::IconClanPlayerTeam},
          std::tuple{"Enemy", &DetailBattle2::NickEnemyTeam, &DetailBattle2::ClanEnemyTeam, &DetailBattle2::IconClanEnemyTeam}}) {
        const std::string prefix = team;
        detail.*nicks = AddLabels(panel, "Nick" + prefix);
        detail.*clans = AddLabels(panel, "Clan" + prefix);
        for (int k = 0; k < kTeamSlots; ++k) (detail.*icons).emplace_back(&ui::Widget<ui::Image>(panel, "IconClan" + prefix + std::to_string(k)));
    }
    // P and E stand for the two teams and the digit for the member, matching the order in which
    // SetInfo counts them. The underscore keeps member and card numbers apart: CardP1_0 is the
    // first card of the first member.
    detail.ListCardP1 = AddCards(world, panel, "CardP1_");
    detail.ListCardP2 = AddCards(world, panel, "CardP2_");
    detail.ListCardE1 = AddCards(world, panel, "CardE1_");
    detail.ListCardE2 = AddCards(world, panel, "CardE2_");
    detail.ScoreBlueTeam = &ui::Widget<ui::Label>(panel, "ScoreBlueTeam");
    detail.ScoreRedTeam = &ui::Widget<ui::Label>(panel, "ScoreRedTeam");
    ui::WidgetButton(panel, "Close", detail, "Close");
    panel.SetActive(false);
    return detail;
}

}  // namespace battle_rows
