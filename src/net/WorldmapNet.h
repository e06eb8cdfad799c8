#pragma once

#include "model/state/GameServerClient.h"
#include "net/NetController.h"
#include "net/ProtocolCodes.h"
#include "platform/core/Handle.h"
#include "platform/core/ScreenRef.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class World;
}

class DataManager;
namespace Zentrik {
class ReplyReader;
}

// The game-server client: one sender per game action over the connection layer. A sender fills the
// request's parameters, sends it reliably and encrypted on channel 0 and forgets it; while the
// connection is down the request is dropped without a word. Replies and events come back through
// the NetController operations this class overrides.
//
//     WorldmapNet net(world, context);   // binds the World's "NetManager" to it
//     net.Connect(GameServerClient::GameServerAddress(world.GetSettings()),
//                 std::string(GameServerClient::ApplicationName));
class WorldmapNet : public Zentrik::NetController, public GameServerClient {
public:
    explicit WorldmapNet(engine::World& world, engine::ScreenRef<GameServerClientContext> context = {});
    ~WorldmapNet() override;

    // Registers in the World the maker the client state uses at its start: a new client whose
    // requests carry the client state's zone and own clan id.
    static void InstallFactory(engine::World& world);

    // Automatic sign-ins after a duplicate-login refusal before the player is told instead.
    static constexpr int MaxDuplicateLoginRetries = 3;

    // The last client constructed in that World (or the current World), while it lives.
    static WorldmapNet* Instance(engine::World& world);
    static WorldmapNet* Instance();
    const std::shared_ptr<engine::Lifeline>& GetLifeline() const { return lifeline_; }

    void Connect(const std::string& serverAddress, const std::string& applicationName) override;
    void Disconnect() override;

    // False when constructed; true once the connection-loss box was shown. Never reset.
    bool ConnectLost = false;

    // The battle id of the last request for another player's town (sub-code 38): -1 a look at the
    // town, 0 a conquest attack, a raid-log id a revenge. The reply carries none.
    int LastEnemyTownBattleId() const { return lastEnemyTownBattleId_; }
    // The reply to that request (the offline runner calls it too): key 67's town text goes to
    // XMLBuildingEnemy, the town scene opens in conquest mode with IDBattleTown = `idBattle`
    // through "loadingcity". No text, an empty one or "New" (no town to attack) is logged and
    // changes nothing; false then.
    static bool EnterConquestTown(DataManager& data, const std::string* townText, int idBattle);

    // Account and connection.
    void SendZonesList() override;
    void SendReigister(const std::string& Acc, const std::string& pass, const std::string& maill,
                       const std::string& nick, const std::string& Country, const std::string& idFB) override;
    void SendSignIn(const std::string& username, const std::string& password) override;
    // These two send the setting IdSignInPassword as the password; with it unset they log an error
    // and send nothing.
    void SendSignInByFB(const std::string& idFB) override;
    void SendSignInByJRB(int idJRB) override;
    void SendCheckLoginJRB1(int idUser, const std::string& accessToken) override;
    void SendCheckLoginJRB(int idUser, const std::string& accessToken) override;

    // Cards, chests, arenas and currencies.
    void SendSelectArena(int index) override;
    void SendUnlockNextArena() override;
    void SendUpdateChestSlot(int index, int value) override;
    void SendUnlockChest(int idChest) override;
    void SendOpenChest(int indexChest, int slot, bool bCheckGold, int id) override;
    void SendGoldGems(int goldAdd, int gemsAdd) override;
    void SendRequireCard(int idCard, int iCount, int goldBuy) override;
    void SendUpExpHero(int idHero, int exp) override;
    void SendUpLevelCard(int idCard) override;
    void SendCardSetSlot(int idCard, int Slot, int IDCard_remove) override;
    // Nine card ids: the eight deck slots, then the king-tower hero. Fewer is an error (logged, not
    // sent); ids past the ninth are not sent.
    void SendSelectDeck(int iDeck, const std::vector<int>& listCard) override;
    void SendCheckGift(const std::string& CashGift) override;
    void SendUpdateTutorial(int index) override;
    void SendUpdateAchive(const std::string& xmlAchi) override;
    void SendUpdateChallenge(const std::string& xmlChallenge, int iWin) override;
    void SendShareBattle(int id) override;

    // Clans and social.
    void SendCreateClan(const std::string& name, int icon, const std::string& Desc, int type, int requireVictory,
                        const std::string& location) override;
    void SendRequestClan() override;
    void SendSearchClan(int minMem, int clanPoint, int onlyClan, const std::string& location,
                        const std::string& clanName) override;
    void SendViewClan(int id) override;
    void SendJoinClan(int idClan) override;
    void SendLeaveClan(int idClan) override;
    void SendUpdateClan(int icon, const std::string& Desc, int type, int requireVictory) override;
    void SendInviteClan(const std::string& nickname) override;
    void SendKick(int idUser) override;
    void SendRemoveLog(int idLog) override;
    void SendChatClan(const std::string& text) override;
    void SendGetClanLog() override;
    void SendRequestCard(int idCard, int totalCardRequest) override;
    void SendDonateCard(int idClan, int idUser, const std::string& NickGet, int idCard, int totalCard) override;
    void SendGetDonateCard(int idClan, int idCard, int totalCard, int idLogSend) override;
    void SendFriendLyBattle(int iArena, int iMode) override;
    void SendCancelFriendlyMatch() override;
    void SendInviteBattle(const std::string& NickOpponent, int Arena, int Mode, const std::string& chat) override;
    void SendAcceptBattle(const std::string& NickInvite, int Arena, int Mode) override;
    void SendCreateFriendMatchFinish(const std::string& NickEnemy, int Arena, int Mode) override;
    void SendListFriend(const std::string& myidFB, const std::string& list) override;
    void SendFBInvite(const std::string& list) override;
    void SendRequestRank(int global) override;
    void GetBattleLog() override;
    void SendRequestReplayBattle(int idBattle) override;

    // Battle, town and conquest.
    void SendBattleStart() override;
    void SendQuitBattle() override;
    void SendDestroyTower(int isTowerMain, const std::string& team, int victoryPointLose) override;
    void SendEndGame(const std::string& iWinTeam, int ModePlay, const std::string& playerWin, int star,
                     int goldEnemy, int gemsEnemy, int _IDBattle) override;
    void SendListPlayerJoined(int iMode, int iArena, const std::string& xmlList, int iGameType,
                              const std::string& strRoomName) override;
    void SendBattleReady(const std::string& myEnemy, const std::string& myteam, int arena, int mode) override;
    void SendRequestAI() override;
    void SendRequestAIPvP() override;
    void SendSpawnLog(const std::string& flagSpawnDelete, const std::string& Team, const std::string& Resource,
                      const glm::vec3& Pos, int minute, int second, int milisecond, int idUser) override;
    void SendLoadTown() override;
    void SendSaveBuildTown(const std::string& XMLString) override;
    void SendLoadBuildingEnemy(const std::string& Nick, int idBattle) override;
    void SendCreateTroopTranning(int idUnit, int count) override;
    void SendCardSpawnUser(int idUnit, int count) override;
    void SendConquestList() override;

protected:
    // Replies and events arrive here, inside the connection's per-frame pump. Each calls the base
    // first (which raises the controller's notifications).
    void OnEvent(const engine::realtime::EventData& eventData) override;
    void OnResponse(const engine::realtime::OperationResponse& response) override;
    void OnConnect() override;
    void OnDisconnect(engine::realtime::StatusCode statusCode) override;

    // The reaction to a non-zero return code (after the common steps of OnResponse).
    void HandleErrorCode(Zentrik::Common::ErrorCode Error);
    void OnZonesList(const engine::realtime::OperationResponse& response);
    void OnSignInOk(const engine::realtime::OperationResponse& response);
    void OnOpenChest(const engine::realtime::OperationResponse& response);

private:
    using Entry = std::pair<std::uint8_t, engine::realtime::Value>;
    using Reader = Zentrik::ReplyReader;

    // The client state the handlers write; throws ReplyError when there is none.
    DataManager& Data() const;
    // The localised text of an id (the id itself without a client state).
    std::string Text(std::string_view id) const;
    bool SceneIs(std::string_view name) const;
    bool MenuLoaded() const;
    void Toast(const std::string& text) const;
    // Runs a handler; a ReplyError (or any failure) ends it with one error line naming `what`.
    void Guarded(std::string_view what, const std::function<void()>& handler);

    void OnErrorReturn(const engine::realtime::OperationResponse& response);
    void OnRegisterOk();
    void OnPartnerCheck(const Reader& reply);
    void OnUserUpdate(const Reader& reply);
    void OnOpenChestReply(const Reader& reply);
    void ReplacePlayer(const Reader& reply, std::uint8_t key);

    void OnBattleSync(const Reader& event);
    void OnLoadData(const Reader& event);
    void OnQuestAward(const Reader& event);
    void OnBattleReplay(const Reader& event);
    void OnInviteBattle(const Reader& event);
    void OnAcceptBattle(const Reader& event);
    void OnBattleEnd(const Reader& event);
    void OnPvPAI(const Reader& event);
    void OnListPlayerinRoom(const Reader& event);

    void OnSendChat(const Reader& event);
    void OnUserSync(const Reader& event);
    void OnRanking(const Reader& event);
    void OnListFriend(const Reader& event);
    void OnUpdateClan(const Reader& event);
    void OnUserOnline(const Reader& event, bool online);
    void OnUpdateEventClan(const Reader& event);
    void OnCancelFriendLy(const Reader& event);
    void OnChestClanEvent(const Reader& event);

    // Duplicate-login refusals answered by an automatic sign-in since the last sign-in or notice.
    int duplicateLoginRetries_ = 0;

    // Operation 13 with the sub-code under key 0, then `entries` in order.
    void SendUserUpdate(Zentrik::Common::SubCode subCode, std::initializer_list<Entry> entries);
    void Send(Zentrik::Common::OperationCode opCode, std::initializer_list<Entry> entries);
    engine::realtime::ByteArray MyZone() const;
    int OwnClanID() const;
    // The value of a fixed-password setting; an error in the log (never the value) when unset.
    std::optional<std::string> FixedPassword(std::string_view setting, std::string_view sender) const;

    int lastEnemyTownBattleId_ = 0;
    engine::ScreenRef<GameServerClientContext> context_;
    std::shared_ptr<engine::Lifeline> lifeline_ = std::make_shared<engine::Lifeline>();
};
