#pragma once

#include "model/records/Clan.h"
#include "model/records/UserGameKV.h"
#include "model/state/LogTown.h"
#include "platform/core/ScreenRef.h"
#include "platform/core/World.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

// The screens that the game-server client calls back when a reply or an event arrives. Each screen
// implements its interface and registers itself in the World's ReplyScreens while it exists
// (normally in its Awake; the reference clears itself when the screen is destroyed):
//
//     class gerenciar_menu1 : public engine::Component, public screens::MenuHub { ...
//         void Awake() override { ReplyScreens::Of(GetWorld()).MenuHub = *this; }
//
// A reply or event whose screen is not registered updates the client state and skips the screen.
// The menu hub's presence is also what "the menu is loaded" means to the clan events.
namespace screens {

using ClanPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::Clan>;
using UserPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::UserGameKV>;

// The login scene's controller (LoginManager, GuiManager.LoginGUI).
class Login {
public:
    virtual ~Login() = default;
    // Hides the loading indicator `Loading`.
    virtual void HideLoading() = 0;
    // 0.5 s later, signs in again with the saved account.
    virtual void SendAutoLogin() = 0;
    // Signs the account just registered in (from the registration form) and saves it.
    virtual void SendLoginRegister() = 0;
    // Saves the account: preference "User" and the protected entry "Pass".
    virtual void SaveAcc(const std::string& user, const std::string& pass) = 0;
    // The login sound, 1.5 s, then the scene "load_menu".
    virtual void LoadScene() = 0;
    // Shows the nickname panel `SetNickJRB` for a partner-platform user without a game account: its
    // confirm registers the partner account.
    virtual void ShowNickJRB() = 0;
    // Shows the same panel for a Facebook user without a game account (event 27): its confirm runs
    // the Facebook flow's nickname check.
    virtual void ShowNickFacebook() = 0;
};

// The social sign-in controller (SocialLogin).
class SocialLogin {
public:
    virtual ~SocialLogin() = default;
    // True while a social sign-in is under way.
    virtual bool SocialSignIn() const = 0;
    // The social account's user id.
    virtual std::string IDUser() const = 0;
    // Signs the social account just registered in.
    virtual void SendLoginRegister() = 0;
    // Shows the nickname panel `NickNamePabel` (a social account without a game account).
    virtual void ShowNickNamePanel() = 0;
};

// The main menu hub (gerenciar_menu1). Its scene object receives the call by name
// "OpenBattleInvite" (the friendly-battle invitation panel).
class MenuHub {
public:
    virtual ~MenuHub() = default;
    virtual void UpdateChest(int id, int istatus, const std::string& timeOpen) = 0;
    virtual void OpenChestTower(int indexChest) = 0;
    virtual void UpdateChestTower() = 0;
    // Gold and gems gain effects from a screen point; they take iTotal off the shown counter and
    // give it back as the coins land.
    virtual void GoldGetShow(float wait, const glm::vec3& posInit, int iTotal) = 0;
    virtual void GemsGetEnable(float wait, const glm::vec3& posInit, int iTotal) = 0;
    virtual glm::vec3 posGoldInit() const = 0;
    virtual glm::vec3 posGemInit() const = 0;
    // Redraws the conquest opponents from DataManager::ListConquest.
    virtual void LoadListConquest() = 0;
    // The card upgrade screen's level-up effect (`LvlUpPanel`, evolucaook.ShowEffectUp), for the card
    // that screen shows.
    virtual void ShowEffectUp() = 0;
    // Shows the friendly-battle invitation icon `FriendlyIcon`.
    virtual void ShowFriendlyIcon() = 0;
    // The index of the current swipe page (0 to 4).
    virtual int CurScreen() const = 0;
};

// The menu's hero shop (BuyHeroSHop).
class HeroShop {
public:
    virtual ~HeroShop() = default;
    virtual void Refresh() = 0;
};

// A clan search list (ClanSearch): redraws from DataManager::ListClanSearch.
class ClanSearch {
public:
    virtual ~ClanSearch() = default;
    virtual void LoadListClan() = 0;
};

// The clan hub of the menu (clanManager) with its clan profile panel (goClanProfile).
class ClanHub {
public:
    virtual ~ClanHub() = default;
    virtual void CheckShowBtn() = 0;
    virtual void LoadMyClan() = 0;
    virtual void LoadEventClan() = 0;
    virtual void LoadClanProfile(const ClanPtr& clan) = 0;
    virtual void LoadListFriend() = 0;
    // The open clan tab: 1 is the search tab of a player without a clan.
    virtual int Tab_clan() const = 0;
    // The two clan search screens (null when absent).
    virtual ClanSearch* NoGuildSearch() = 0;
    virtual ClanSearch* InGuildSearch() = 0;
    // Whether the clan profile panel is active; its redraw and close.
    virtual bool ClanProfileActive() const = 0;
    virtual void ClanProfileShowUI() = 0;
    virtual void ClanProfileClose() = 0;
};

// The player profile panel, held by the clan screen controller (clanManager.goPlayerProfile).
class Profile {
public:
    virtual ~Profile() = default;
    // Shows the panel filled with the player (battleInvite 0: no battle invitation from it).
    virtual void ShowPlayerProfile(const UserPtr& user, int battleInvite) = 0;
};

// The clan chat panel (ChatClan), present only while it is loaded.
class ClanChat {
public:
    virtual ~ClanChat() = default;
    // Empties DataManager::EventGuild and fills it from the clan log XML (ClanLogXml::Load), then
    // redraws. Without the chat the game-server client loads the feed itself.
    virtual void LoadClanLogFromXml(const std::string& content) = 0;
    virtual void RefeshList(bool bResetPos) = 0;
    virtual void MoveToPosition(int itemIndex) = 0;
    virtual void UpdateCardReceive(int idLogDelete, int idUserGet, int idCardGet, int iTotalAdd) = 0;
    // Ids of the feed entries already shown once.
    virtual std::vector<int>& indexinList() = 0;
};

// The ranking screen (TopRank).
class Ranking {
public:
    virtual ~Ranking() = default;
    virtual void TabPlayer_click() = 0;
};

// The battle history window (LogUserMgr): redraws from User.ListBattleLog.
class BattleHistory {
public:
    virtual ~BattleHistory() = default;
    virtual void LoadUI() = 0;
};

// The battle's match manager (gerenciar_jogo1.GamePlay).
class Match {
public:
    virtual ~Match() = default;
    virtual void SetPointVictory(int ipoint, int iGoldReward) = 0;
};

// The matchmaking panel (procurarusuarios): closes the room and loads "load_battle".
class Lobby {
public:
    virtual ~Lobby() = default;
    virtual void LoadGame() = 0;
};

// The town scene (SceneTown) and its raid log window (LogBattle).
class Town {
public:
    virtual ~Town() = default;
    virtual void ShowRaidLog(eFilterBattleTown filter) = 0;
};

}  // namespace screens

struct ReplyScreens {
    engine::ScreenRef<screens::Login> Login;
    engine::ScreenRef<screens::SocialLogin> Social;
    engine::ScreenRef<screens::MenuHub> MenuHub;
    engine::ScreenRef<screens::HeroShop> HeroShop;
    engine::ScreenRef<screens::ClanHub> ClanHub;
    engine::ScreenRef<screens::ClanSearch> ClanSearch;  // ClanSearch.Instance, the one last opened
    engine::ScreenRef<screens::Profile> Profile;
    engine::ScreenRef<screens::ClanChat> ClanChat;
    engine::ScreenRef<screens::Ranking> Ranking;
    engine::ScreenRef<screens::BattleHistory> BattleHistory;
    engine::ScreenRef<screens::Match> Match;
    engine::ScreenRef<screens::Lobby> Lobby;
    engine::ScreenRef<screens::Town> Town;

    static ReplyScreens& Of(engine::World& world) { return world.Slot<ReplyScreens>(); }
};
