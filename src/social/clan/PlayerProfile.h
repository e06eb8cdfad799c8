#pragma once

#include "model/records/UserGameKV.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <array>
#include <vector>

namespace engine {
class Entity;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine
class CardInfo;
class MailListCtrl;

// The profile panel of one player: name, clan, trophies, arena, statistics, favourite card, battle
// deck, tower stats at the player's level, country and the season's time left; with kick, battle
// invitation, the player's clan and the player's (or the own) town.
class PlayerProfile : public engine::Component {
public:
    using UserPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::UserGameKV>;
    static constexpr int kDeckViews = 9;

    PlayerProfile() = default;
    PlayerProfile(const PlayerProfile&) = default;

    UserPtr User;
    int IDUser = 0;
    engine::Handle<engine::ui::Label> PlayerName, PlayerCLan, VictoryPoint, ArenaName, PlayerTotalWin, PlayerTowerDestroy,
        WinChallengeTx, WinCardChallengeTx, PlayerCountCard, PlayerFavoribeCard, Donatedtx, HighestVictx, PlayerLevel,
        KingHealth, KingDmg, KingRange, KingAttackTime, QueenHealth, QueenDmg, QueenRange, QueenAttackTime, ElixirTx,
        CountryTx, dateTimeSeasonTx;
    engine::Handle<engine::ui::Image> ArenaImage, ClanIcon, CountryImg;
    std::vector<engine::Handle<CardInfo>> ListCard;
    engine::Handle<engine::Entity> Content, TabProfile, TabInbox, MailBtn, ClanBtn1, KickBtn, InvitBattleBtn, ClanBtn,
        TownBtn;
    float posYContent = 0.0f;
    // Captions, each with its text id (see Start).
    std::vector<std::pair<engine::Handle<engine::ui::Label>, std::string>> Captions;
    // The inbox list of the inbox tab.
    engine::Handle<MailListCtrl> MailCtrl;

    void Start() override;
    const engine::CallTable* Callables() const override;

    void LoadInfoPlayer(const UserPtr& user, int battleInvite);
    void ShowTabProfile();
    void ShowTabInbox();
    void ShowUI();
    void Close_click();
    void Hide();
    void SendKick();
    void SendInviteBattle();
    void ViewClan();
    void SendConquest_btn();

    // The caption ids of the panel, by caption name.
    static const std::vector<std::pair<const char*, const char*>>& CaptionIds();
    // A tower value at a player level: level-1 value, then L - 1 steps of += floor(value * 0.1)
    // in single precision.
    static int TowerValue(int levelOne, int level);

private:
    bool OwnProfile() const;
};
