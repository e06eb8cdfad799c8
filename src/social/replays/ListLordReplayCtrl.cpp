/*
 * Shows the shared battles of one arena at a time. The arena buttons go through ChooseArena, which
 * copies the matching battles into BattlesFilter and then refreshes the list. The list's callback
 * reads from that filtered copy, so later changes to BattlesTivi do not shift the rows on screen.
 */
#include "social/replays/ListLordReplayCtrl.h"

#include "model/state/DataManager.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "social/history/BattleListRows.h"

#include <algorithm>
#include <string>

ListLordReplayCtrl* ListLordReplayCtrl::Instance(engine::World& world) {
    return engine::WorldInstance<ListLordReplayCtrl>::Of(world);
}
ListLordReplayCtrl* ListLordReplayCtrl::Instance() { return engine::WorldInstance<ListLordReplayCtrl>::Current(); }

void ListLordReplayCtrl::Start() {
    engine::WorldInstance<ListLordReplayCtrl>::Set(*this);
    // The list starts empty, and RefeshList does nothing until it has been initialised here.
    if (auto* list = List.Get(); list != nullptr && !list->IsInitialized()) {
        list->InitListView(0, [this](engine::ui::ListView& view, int index) { return OnGetItemByIndex(view, index); });
    }
}

// Stops at the last arena: 0 goes to 1, 3 to 4, and 4 stays 4.
void ListLordReplayCtrl::NextArena_click() { ChooseArena(std::min(curArena + 1, kLastArena)); }

// Stops at the first arena: 3 goes to 2, while 1 and the unchosen 0 both give 1.
void ListLordReplayCtrl::BackArena_click() { ChooseArena(curArena - 1 <= 0 ? kFirstArena : curArena - 1); }

void ListLordReplayCtrl::ChooseArena(int arena) {
    curArena = arena;
    std::vector<BattlePtr> filtered;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->BattlesTivi) {
        for (const auto& battle : *data->BattlesTivi) {
            if (battle && battle->Base.Arena == curArena) filtered.push_back(battle);
        }
    }
    // Assigned even when there is no data, so an arena without battles shows an empty list and not
    // the previous arena's rows. It must precede RefeshList, which takes the count from it.
    BattlesFilter = std::move(filtered);
    if (auto* label = ArenaIndex.Get()) label->SetText("Arena " + std::to_string(curArena));
    RefeshList();
}

void ListLordReplayCtrl::RefeshList() {
    auto* list = List.Get();
    if (list == nullptr || !list->IsInitialized()) return;
    // Before the first choice the filter is unset and counts as 0.
    list->SetListItemCount(BattlesFilter ? static_cast<int>(BattlesFilter->size()) : 0, false);
    list->RefreshAllShownItem();
}

engine::ui::ListViewItem* ListLordReplayCtrl::OnGetItemByIndex(engine::ui::ListView& list, int index) {
    if (index < 0 || !BattlesFilter || static_cast<std::size_t>(index) >= BattlesFilter->size()) return nullptr;
    return battle_rows::NewBattleRow(list, (*BattlesFilter)[static_cast<std::size_t>(index)], false, false, "shared battles");
}

const engine::CallTable* ListLordReplayCtrl::Callables() const {
    // Buttons find these methods by name, so renaming one means changing the builder's strings
    // too.
    static const auto table = engine::CallTable::Of<ListLordReplayCtrl>()
                                  .Add("NextArena_click", &ListLordReplayCtrl::NextArena_click)
                                  .Add("BackArena_click", &ListLordReplayCtrl::BackArena_click)
                                  .Add("RefeshList", &ListLordReplayCtrl::RefeshList)
                                  .Add("Close_click", &ListLordReplayCtrl::Close_click);
    return &table;
}
