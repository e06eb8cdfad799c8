#pragma once

#include "model/records/BattleLogNew.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine
class CardInfo;

// The detail panel of a two-against-two battle (the menu hub's InfoBattlePvP2): each member's nick,
// clan and clan icon by team, the decks of the first two members of each team, and the crowns.
class DetailBattle2 : public engine::Component {
public:
    DetailBattle2() = default;
    DetailBattle2(const DetailBattle2&) = default;

    std::vector<engine::Handle<engine::ui::Label>> NickPlayerTeam, NickEnemyTeam, ClanPlayerTeam, ClanEnemyTeam;
    std::vector<engine::Handle<engine::ui::Image>> IconClanPlayerTeam, IconClanEnemyTeam;
    engine::Handle<engine::ui::Label> ScoreBlueTeam, ScoreRedTeam;
    std::vector<engine::Handle<CardInfo>> ListCardP1, ListCardP2, ListCardE1, ListCardE2;

    // Shows and slides in the panel. Members beyond the panel's slots and cards beyond its card
    // views are left out (logged); views are filled over what they showed.
    void SetInfo(const Zentrik::Common::GameLogic::BattleLogNew& battlelog);
    void Close();

    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;
};
