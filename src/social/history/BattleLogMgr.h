#pragma once

#include "model/records/BattleLogNew.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class Entity;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine
class CardInfo;

// The row of a one-against-one battle: both sides' nicks, clans, trophies, crowns and decks, the
// result, when it was fought and how long it lasted, the watch count, and the replay and share
// buttons. With the result shown (the player's own history) the player's side is on the left.
class BattleLogMgr : public engine::Component {
public:
    using BattleLogNew = Zentrik::Common::GameLogic::BattleLogNew;
    static constexpr int kSharePrice = 500;

    BattleLogMgr() = default;
    BattleLogMgr(const BattleLogMgr&) = default;

    engine::Handle<engine::ui::Label> PlayerKill, EnemyKill, PlayerNick, EnemyNick, PlayerClan, EnemyClan;
    engine::Handle<engine::ui::Label> PlayerVic, EnemyVic, Result, DateTime, TotalTime, Views;
    std::vector<engine::Handle<CardInfo>> ListPlayerCards, ListEnemyCards;
    engine::Handle<engine::ui::Image> IconClanPlayer1, IconClanPlayer2;
    engine::Handle<engine::Entity> BtnShare, ResultGroup;
    int IDBattle = 0;

    // A side whose participant the record lacks is drawn empty; cards beyond the row's card views
    // are left out (logged).
    void SetInfo(const BattleLogNew& battle, bool bShowShare, bool showResult);
    void Replay_Battle();
    // Asks to share the battle for 500 gold: the box's OK pays and calls the menu hub's
    // SendShareBattle.
    void Share();
    void Close() {}

    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;
};

// What the battle rows share: a participant's clan texts and the card views of a deck.
namespace battle_rows {

using UserGameKV = Zentrik::Common::GameLogic::UserGameKV;

std::string ClanName(const UserGameKV& user);
// The sprite of the participant's clan icon from the clan hub's icon list (0 or no clan: the
// no-clan picture); none without the clan hub.
void ShowClanIcon(const engine::Handle<engine::ui::Image>& icon, const UserGameKV* user);
// Shows and fills view k with card k of the deck, in order; cards beyond the views are left out,
// logged under `what`.
void FillCards(const std::vector<engine::Handle<CardInfo>>& views, const UserGameKV& user, std::string_view what);

}  // namespace battle_rows
