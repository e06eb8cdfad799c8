#pragma once

#include "model/records/BattleLogNew.h"

#include <string_view>

namespace engine::ui {
class ListView;
class ListViewItem;
}  // namespace engine::ui

namespace battle_rows {

// The row of a list of battles for one battle: a "Battle1" row for a 1v1 battle, a "Battle2" row
// for a 2v2 one, filled with or without the share button and the result and marked as set up; no
// row for another mode (logged under `what`) or without the template.
engine::ui::ListViewItem* NewBattleRow(engine::ui::ListView& list, const Zentrik::Common::Ptr<Zentrik::Common::GameLogic::BattleLogNew>& battle,
                                       bool bShowShare, bool bShowResult, std::string_view what);

}  // namespace battle_rows
