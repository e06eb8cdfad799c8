#pragma once

#include "model/records/BattleLogNew.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <optional>
#include <vector>

namespace engine::ui {
class Label;
class ListView;
class ListViewItem;
}  // namespace engine::ui

// The shared-battle panel: the battles players have shared (DataManager::BattlesTivi) of one arena
// at a time, chosen with the panel's arena buttons among 1 to 4, as battle rows without the share
// button and the result. The list shows nothing until the first choice, and keeps the battles it
// filtered then until the next one.
class ListLordReplayCtrl : public engine::Component {
public:
    using BattlePtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::BattleLogNew>;
    static constexpr int kFirstArena = 1;
    static constexpr int kLastArena = 4;

    static ListLordReplayCtrl* Instance();
    static ListLordReplayCtrl* Instance(engine::World& world);

    ListLordReplayCtrl() = default;
    ListLordReplayCtrl(const ListLordReplayCtrl&) = default;

    // Scene values.
    engine::Handle<engine::ui::ListView> List;
    engine::Handle<engine::ui::Label> ArenaIndex, ArenaName;

    int curArena = 0;  // 0 until the first choice
    std::optional<std::vector<BattlePtr>> BattlesFilter;

    void NextArena_click();
    void BackArena_click();
    void RefeshList();
    void Close_click() {}

    void Start() override;
    const engine::CallTable* Callables() const override;

private:
    void ChooseArena(int arena);
    engine::ui::ListViewItem* OnGetItemByIndex(engine::ui::ListView& list, int index);
};
