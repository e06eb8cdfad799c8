#pragma once

#include "model/records/BattleLogNew.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class Entity;
namespace ui {
class Label;
}  // namespace ui
}  // namespace engine

// The row of a two-against-two battle: the members' nicks by team, the crowns, the watch count and
// the date; replay and the detail panel from its buttons. The row keeps the record it shows.
class battle2Info : public engine::Component {
public:
    using BattleLogPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::BattleLogNew>;

    battle2Info() = default;
    battle2Info(const battle2Info&) = default;

    std::vector<engine::Handle<engine::ui::Label>> NickPlayerTeam, NickEnemyTeam;
    engine::Handle<engine::ui::Label> ScoreBlueTeam, ScoreRedTeam, ViewTx, DateTimeTx;
    BattleLogPtr battleLog;
    engine::Handle<engine::Entity> BtnShare, ResultPanel;

    // Members beyond the row's nick slots are left out (logged).
    void SetInfo(BattleLogPtr logB, bool bShowShare, bool bShowResult);
    void Replay_Battle();
    // Opens the menu hub's detail panel on the kept record.
    void BtnInfoBattle_click();

    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;
};
