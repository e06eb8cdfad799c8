#pragma once

#include "model/records/Guid.h"
#include "platform/core/Settings.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace setting {
// The game server's host name or address.
inline constexpr std::string_view GameServerHost = "GameServerHost";
}  // namespace setting

// What the game-server client reads from the client state when it builds a request: the zone
// chosen for sign-in (its bytes in wire order; all zero before the zone list arrived) and the own
// player's clan id. The client state implements it; the client reaches it through a ScreenRef, so a
// client whose client state is gone reads all zero / 0.
class GameServerClientContext {
public:
    virtual ~GameServerClientContext() = default;
    virtual Zentrik::Common::Guid RequestZone() const = 0;
    virtual int RequestClanID() const = 0;
};

// The game-server client as the client state and the screens see it: connecting, and one sender per
// game action. The game-server link implements it; the client state holds one and reaches every
// sender through it, so the model never depends on the link. Senders are fire-and-forget: they
// return nothing and, while the connection is down, the request is dropped.
class GameServerClient {
public:
    // The game server's endpoint: the host is the setting GameServerHost, the rest is fixed.
    static constexpr int GameServerPort = 6530;
    static constexpr std::string_view ApplicationName = "DOVidav";
    // "host:6530" (an IPv6 host in brackets), or "" when GameServerHost is not set.
    static std::string GameServerAddress(const engine::Settings& settings) {
        std::string host = settings.Get(setting::GameServerHost);
        if (host.empty()) return {};
        if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";
        return host + ":" + std::to_string(GameServerPort);
    }

    virtual ~GameServerClient() = default;

    // "host:port" and the server application's name.
    virtual void Connect(const std::string& serverAddress, const std::string& applicationName) = 0;
    virtual void Disconnect() = 0;

    virtual void SendZonesList() = 0;
    virtual void SendReigister(const std::string& Acc, const std::string& pass, const std::string& maill, const std::string& nick, const std::string& Country, const std::string& idFB) = 0;
    virtual void SendSignIn(const std::string& username, const std::string& password) = 0;
    virtual void SendSignInByFB(const std::string& idFB) = 0;
    virtual void SendSignInByJRB(int idJRB) = 0;
    virtual void SendCheckLoginJRB1(int idUser, const std::string& accessToken) = 0;
    virtual void SendCheckLoginJRB(int idUser, const std::string& accessToken) = 0;
    virtual void SendSelectArena(int index) = 0;
    virtual void SendUnlockNextArena() = 0;
    virtual void SendUpdateChestSlot(int index, int value) = 0;
    virtual void SendUnlockChest(int idChest) = 0;
    virtual void SendOpenChest(int indexChest, int slot, bool bCheckGold, int id) = 0;
    virtual void SendGoldGems(int goldAdd, int gemsAdd) = 0;
    virtual void SendRequireCard(int idCard, int iCount, int goldBuy) = 0;
    virtual void SendUpExpHero(int idHero, int exp) = 0;
    virtual void SendUpLevelCard(int idCard) = 0;
    virtual void SendCardSetSlot(int idCard, int Slot, int IDCard_remove) = 0;
    virtual void SendSelectDeck(int iDeck, const std::vector<int>& listCard) = 0;
    virtual void SendCheckGift(const std::string& CashGift) = 0;
    virtual void SendUpdateTutorial(int index) = 0;
    virtual void SendUpdateAchive(const std::string& xmlAchi) = 0;
    virtual void SendUpdateChallenge(const std::string& xmlChallenge, int iWin) = 0;
    virtual void SendShareBattle(int id) = 0;
    virtual void SendCreateClan(const std::string& name, int icon, const std::string& Desc, int type, int requireVictory, const std::string& location) = 0;
    virtual void SendRequestClan() = 0;
    virtual void SendSearchClan(int minMem, int clanPoint, int onlyClan, const std::string& location, const std::string& clanName) = 0;
    virtual void SendViewClan(int id) = 0;
    virtual void SendJoinClan(int idClan) = 0;
    virtual void SendLeaveClan(int idClan) = 0;
    virtual void SendUpdateClan(int icon, const std::string& Desc, int type, int requireVictory) = 0;
    virtual void SendInviteClan(const std::string& nickname) = 0;
    virtual void SendKick(int idUser) = 0;
    virtual void SendRemoveLog(int idLog) = 0;
    virtual void SendChatClan(const std::string& text) = 0;
    virtual void SendGetClanLog() = 0;
    virtual void SendRequestCard(int idCard, int totalCardRequest) = 0;
    virtual void SendDonateCard(int idClan, int idUser, const std::string& NickGet, int idCard, int totalCard) = 0;
    virtual void SendGetDonateCard(int idClan, int idCard, int totalCard, int idLogSend) = 0;
    virtual void SendFriendLyBattle(int iArena, int iMode) = 0;
    virtual void SendCancelFriendlyMatch() = 0;
    virtual void SendInviteBattle(const std::string& NickOpponent, int Arena, int Mode, const std::string& chat) = 0;
    virtual void SendAcceptBattle(const std::string& NickInvite, int Arena, int Mode) = 0;
    virtual void SendCreateFriendMatchFinish(const std::string& NickEnemy, int Arena, int Mode) = 0;
    virtual void SendListFriend(const std::string& myidFB, const std::string& list) = 0;
    virtual void SendFBInvite(const std::string& list) = 0;
    virtual void SendRequestRank(int global) = 0;
    virtual void GetBattleLog() = 0;
    virtual void SendRequestReplayBattle(int idBattle) = 0;
    virtual void SendBattleStart() = 0;
    virtual void SendQuitBattle() = 0;
    virtual void SendDestroyTower(int isTowerMain, const std::string& team, int victoryPointLose) = 0;
    virtual void SendEndGame(const std::string& iWinTeam, int ModePlay, const std::string& playerWin, int star, int goldEnemy, int gemsEnemy, int _IDBattle) = 0;
    virtual void SendListPlayerJoined(int iMode, int iArena, const std::string& xmlList, int iGameType, const std::string& strRoomName) = 0;
    virtual void SendBattleReady(const std::string& myEnemy, const std::string& myteam, int arena, int mode) = 0;
    virtual void SendRequestAI() = 0;
    virtual void SendRequestAIPvP() = 0;
    virtual void SendSpawnLog(const std::string& flagSpawnDelete, const std::string& Team, const std::string& Resource, const glm::vec3& Pos, int minute, int second, int milisecond, int idUser) = 0;
    virtual void SendLoadTown() = 0;
    virtual void SendSaveBuildTown(const std::string& XMLString) = 0;
    virtual void SendLoadBuildingEnemy(const std::string& Nick, int idBattle) = 0;
    virtual void SendCreateTroopTranning(int idUnit, int count) = 0;
    virtual void SendCardSpawnUser(int idUnit, int count) = 0;
    virtual void SendConquestList() = 0;
};
