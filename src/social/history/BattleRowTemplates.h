#pragma once

#include <string>

namespace engine {
class Entity;
class World;
}  // namespace engine
class BattleLogMgr;
class battle2Info;
class DetailBattle2;

// The battle rows as templates, for the lists that show battles (the history, the shared battles):
// each is an inactive object under `parent`, ready to be named as a list's template.
namespace battle_rows {

// Card views per side of a 1v1 row and per member of the detail panel: a full deck.
inline constexpr int kCardViews = 8;
// Nick, clan and icon slots per team of the 2v2 views.
inline constexpr int kTeamSlots = 2;

// The 1v1 row: crowns, nicks, clans, clan icons, trophies, result, date, length, watch count,
// the two decks, and the replay and share buttons.
BattleLogMgr& MakeBattle1(engine::World& world, engine::Entity& parent, std::string name = "Battle1");
// The 2v2 row: nicks by team, crowns, watch count, date, and the replay, detail and share buttons.
battle2Info& MakeBattle2(engine::World& world, engine::Entity& parent, std::string name = "Battle2");
// The 2v2 detail panel (inactive, sliding in), with its close button.
DetailBattle2& MakeDetailPanel(engine::World& world, engine::Entity& parent, std::string name = "InfoBattlePvP2");

}  // namespace battle_rows
