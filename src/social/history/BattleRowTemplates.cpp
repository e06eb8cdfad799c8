#include "social/history/BattleRowTemplates.h"

#include "meta/hub/MenuHubBuilder.h"
#include "model/ui/CardInfo.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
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

ui::Label& AddLabel(World& world, Entity& parent, std::string name) {
    return Object(world, parent, std::move(name)).AddComponent<ui::Label>();
}

ui::Image& AddImage(World& world, Entity& parent, std::string name) {
    return Object(world, parent, std::move(name)).AddComponent<ui::Image>();
}

Entity& AddButton(World& world, Entity& parent, std::string name, engine::Component& target, std::string method) {
    Entity& button = Object(world, parent, std::move(name));
    button.AddComponent<ui::Button>().OnClick().AddCall(target, std::move(method));
    return button;
}

// A deck's card views, each with its picture, name and level, hidden until filled.
std::vector<engine::Handle<CardInfo>> AddCards(World& world, Entity& parent, const std::string& name) {
    Entity& group = Object(world, parent, name);
    std::vector<engine::Handle<CardInfo>> views;
    for (int k = 0; k < kCardViews; ++k) {
        Entity& slot = Object(world, group, name + std::to_string(k));
        auto& view = slot.AddComponent<CardInfo>();
        view.Icon = &slot.AddComponent<ui::Image>();
        view.Name = &AddLabel(world, slot, "Name");
        view.LvlTxt = &AddLabel(world, slot, "LvlTxt");
        slot.SetActive(false);
        views.emplace_back(&view);
    }
    return views;
}

std::vector<engine::Handle<ui::Label>> AddLabels(World& world, Entity& parent, const std::string& name) {
    std::vector<engine::Handle<ui::Label>> labels;
    for (int k = 0; k < kTeamSlots; ++k) labels.emplace_back(&AddLabel(world, parent, name + std::to_string(k)));
    return labels;
}

}  // namespace

BattleLogMgr& MakeBattle1(World& world, Entity& parent, std::string name) {
    Entity& row = Object(world, parent, std::move(name));
    auto& item = row.AddComponent<BattleLogMgr>();
    for (auto [label, field] : std::initializer_list<std::pair<const char*, engine::Handle<ui::Label> BattleLogMgr::*>>{
             {"PlayerNick", &BattleLogMgr::PlayerNick}, {"EnemyNick", &BattleLogMgr::EnemyNick},
             {"PlayerClan", &BattleLogMgr::PlayerClan}, {"EnemyClan", &BattleLogMgr::EnemyClan},
             {"PlayerVic", &BattleLogMgr::PlayerVic}, {"EnemyVic", &BattleLogMgr::EnemyVic},
             {"DateTime", &BattleLogMgr::DateTime}, {"TotalTime", &BattleLogMgr::TotalTime}, {"Views", &BattleLogMgr::Views}}) {
        item.*field = &AddLabel(world, row, label);
    }
    Entity& result = Object(world, row, "ResultGroup");
    item.ResultGroup = &result;
    item.Result = &AddLabel(world, result, "Result");
    item.PlayerKill = &AddLabel(world, result, "PlayerKill");
    item.EnemyKill = &AddLabel(world, result, "EnemyKill");
    item.IconClanPlayer1 = &AddImage(world, row, "IconClanPlayer1");
    item.IconClanPlayer2 = &AddImage(world, row, "IconClanPlayer2");
    item.ListPlayerCards = AddCards(world, row, "PlayerCard");
    item.ListEnemyCards = AddCards(world, row, "EnemyCard");
    AddButton(world, row, "BtnReplay", item, "Replay_Battle");
    item.BtnShare = &AddButton(world, row, "BtnShare", item, "Share");
    row.SetActive(false);
    return item;
}

battle2Info& MakeBattle2(World& world, Entity& parent, std::string name) {
    Entity& row = Object(world, parent, std::move(name));
    auto& item = row.AddComponent<battle2Info>();
    item.NickPlayerTeam = AddLabels(world, row, "NickPlayer");
    item.NickEnemyTeam = AddLabels(world, row, "NickEnemy");
    item.ViewTx = &AddLabel(world, row, "ViewTx");
    item.DateTimeTx = &AddLabel(world, row, "DateTimeTx");
    Entity& result = Object(world, row, "ResultPanel");
    item.ResultPanel = &result;
    item.ScoreBlueTeam = &AddLabel(world, result, "ScoreBlueTeam");
    item.ScoreRedTeam = &AddLabel(world, result, "ScoreRedTeam");
    AddButton(world, row, "BtnReplay", item, "Replay_Battle");
    AddButton(world, row, "BtnInfo", item, "BtnInfoBattle_click");
    // The share button is the scene's to bind; the row only shows or hides it.
    item.BtnShare = &Object(world, row, "BtnShare");
    row.SetActive(false);
    return item;
}

DetailBattle2& MakeDetailPanel(World& world, Entity& parent, std::string name) {
    Entity& panel = Object(world, parent, std::move(name));
    panel.AddComponent<ui::PanelSlide>();
    auto& detail = panel.AddComponent<DetailBattle2>();
    for (auto [team, nicks, clans, icons] :
         {std::tuple{"Player", &DetailBattle2::NickPlayerTeam, &DetailBattle2::ClanPlayerTeam, &DetailBattle2::IconClanPlayerTeam},
          std::tuple{"Enemy", &DetailBattle2::NickEnemyTeam, &DetailBattle2::ClanEnemyTeam, &DetailBattle2::IconClanEnemyTeam}}) {
        const std::string prefix = team;
        detail.*nicks = AddLabels(world, panel, "Nick" + prefix);
        detail.*clans = AddLabels(world, panel, "Clan" + prefix);
        for (int k = 0; k < kTeamSlots; ++k) (detail.*icons).emplace_back(&AddImage(world, panel, "IconClan" + prefix + std::to_string(k)));
    }
    detail.ListCardP1 = AddCards(world, panel, "CardP1_");
    detail.ListCardP2 = AddCards(world, panel, "CardP2_");
    detail.ListCardE1 = AddCards(world, panel, "CardE1_");
    detail.ListCardE2 = AddCards(world, panel, "CardE2_");
    detail.ScoreBlueTeam = &AddLabel(world, panel, "ScoreBlueTeam");
    detail.ScoreRedTeam = &AddLabel(world, panel, "ScoreRedTeam");
    AddButton(world, panel, "Close", detail, "Close");
    panel.SetActive(false);
    return detail;
}

}  // namespace battle_rows
