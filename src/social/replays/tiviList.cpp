/*
 * Gives the scroll list its row count and row contents straight from the shared battles in
 * DataManager, and offers UpdateItem by name to scene controls.
 */
#include "social/replays/tiviList.h"

#include "model/state/DataManager.h"
#include "platform/core/Entity.h"
#include "social/history/BattleLogMgr.h"

int tiviList::SourceCount() const {
    DataManager* data = DataManager::Instance(GetWorld());
    return data != nullptr && data->BattlesTivi ? static_cast<int>(data->BattlesTivi->size()) : 0;
}

void tiviList::FillRow(engine::Entity& row, int index) {
    // Needs an index below SourceCount, which is 0 while the data is absent; a null entry leaves
    // the row unchanged.
    const auto& battle = (*DataManager::Instance(GetWorld())->BattlesTivi)[static_cast<std::size_t>(index)];
    if (!battle) return;
    if (auto* view = row.GetComponent<BattleLogMgr>()) view->SetInfo(*battle, false, false);
}

const engine::CallTable* tiviList::Callables() const {
    static const auto table = engine::CallTable::Of<tiviList>().Add("UpdateItem", &tiviList::UpdateItem);
    return &table;
}
