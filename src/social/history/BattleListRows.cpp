/*
 * Picks the row template by the battle's mode, lets the component on the row fill it, and gives
 * null when there is nothing to draw.
 */
#include "social/history/BattleListRows.h"

#include "platform/core/World.h"
#include "platform/ui/ListView.h"
#include "social/history/BattleLogMgr.h"
#include "social/history/battle2Info.h"

namespace battle_rows {

engine::ui::ListViewItem* NewBattleRow(engine::ui::ListView& list, const Zentrik::Common::Ptr<Zentrik::Common::GameLogic::BattleLogNew>& battle,
                                       bool bShowShare, bool bShowResult, std::string_view what) {
    if (!battle) return nullptr;
    engine::ui::ListViewItem* row = nullptr;
    switch (battle->Base.Mode) {
        case 1:
            row = list.NewListViewItem("Battle1");
            if (row == nullptr) return nullptr;
            // A row without the expected component is still returned, only unfilled.
            if (auto* item = row->GetComponent<BattleLogMgr>()) item->SetInfo(*battle, bShowShare, bShowResult);
            break;
        case 2:
            row = list.NewListViewItem("Battle2");
            if (row == nullptr) return nullptr;
            if (auto* item = row->GetComponent<battle2Info>()) item->SetInfo(battle, bShowShare, bShowResult);
            break;
        default:
            // Returns before any row is requested, so an unknown mode takes none from the list.
            list.GetWorld().GetLog().Warning("{}: battle {} has mode {}; it is not drawn", what, battle->Id(), battle->Base.Mode);
            return nullptr;
    }
    // Set for both modes once the row has been filled.
    row->IsInitHandlerCalled = true;
    return row;
}

}  // namespace battle_rows
