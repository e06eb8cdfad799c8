#pragma once

#include "locale/CountryDetection.h"
#include "locale/DictionaryText.h"
#include "locale/LocaleHooks.h"
#include "model/records/BattleLogNew.h"
#include "model/records/BattleReplay.h"
#include "model/records/CardBase.h"
#include "model/records/ChestItem.h"
#include "model/records/Clan.h"
#include "model/records/DuckCopy.h"
#include "model/records/GameBase.h"
#include "model/records/Guid.h"
#include "model/records/LogUser.h"
#include "model/records/UserGameKV.h"
#include "model/records/UserRoleKV.h"
#include "model/state/GameServerClient.h"
#include "model/state/LogTown.h"
#include "model/state/TeamInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace setting {
// "true" when the build signs in through the partner account platform: the login scene then shows
// the partner login button in place of the account panel. Off when not set.
inline constexpr std::string_view UseSDKJRB = "UseSDKJRB";
}  // namespace setting

// The one persistent client-state object: the signed-in player, the game-server client, the
// server's tables, the lists screens show, the three decks, the battle set-up and mode flags, and
// the text table. Screens, the game-server handlers and the battle read and write its fields
// directly; reach it through DataManager::Instance(GetWorld()).
//
// Start-up: on creation (Awake) it sets the instance, the target frame rate 60, the card lists, the
// arena pools, the placeholder player and the text table, and starts country detection. On its
// first frame (Start) it survives scene loads, makes a new game-server client from the World's
// GameServerClientFactory and connects it to the setting GameServerHost + ":6530" as "DOVidav",
// and draws the shop's cards. It also registers itself in the World's LocaleHooks, which reach its
// text table, locator, conquest flag and the player's country. Without a factory or a host the start-up is logged and NetControl
// stays null or unconnected: check NetControl before sending.
class DataManager : public engine::Component, public LocaleClientState, public GameServerClientContext {
public:
    using UserGameKV = Zentrik::Common::GameLogic::UserGameKV;
    using UserRoleKV = Zentrik::Common::GameLogic::UserRoleKV;
    using Clan = Zentrik::Common::GameLogic::Clan;
    using ChestItem = Zentrik::Common::GameLogic::ChestItem;
    using LogUser = Zentrik::Common::GameLogic::LogUser;
    using BattleLogNew = Zentrik::Common::GameLogic::BattleLogNew;
    using GameBase = Zentrik::Common::GameLogic::GameBase;
    using NullableString = Zentrik::Common::NullableString;
    template <typename T>
    using Ptr = Zentrik::Common::Ptr<T>;
    template <typename T>
    using ListRef = Zentrik::Common::ListRef<T>;
    using IdList = std::vector<std::int32_t>;
    using Deck = std::array<std::int32_t, 9>;

    static constexpr std::string_view RoomPlayerFile = "playerroom.xml";

    DataManager();

    // The World's instance (null before one is created, or once it is destroyed).
    static DataManager* Instance();
    static DataManager* Instance(engine::World& world);

    // Player, connection and text table.
    Ptr<UserGameKV> User;
    ListRef<UserRoleKV> ListCardUnlock;  // the placeholder player's cards: the same list object
    std::shared_ptr<GameServerClient> NetControl;
    Zentrik::Common::Guid MyZone;
    std::int32_t IDJRB = 0;
    // Sign-in through the partner account platform: the setting UseSDKJRB, read when the object is
    // created (off when not set).
    bool UseSDKJRB = false;
    // The country locator; when the scene sets none, the one on this object (added when missing).
    engine::Handle<CountryDetection> countryDetect;
    std::shared_ptr<DictionaryText> DictionaryTexts;

    // Server tables and downloaded data.
    Ptr<GameBase> GameBaseManager;
    NullableString xmlAchivement;
    NullableString ChallengeXml;
    NullableString DateTimeSeason;
    NullableString DatabaseTown;
    IdList ListAllCardInGame;
    IdList ListCardShop;  // a separate list of the same ids: the shop reshuffles it
    ListRef<UserRoleKV> ListCardInShop;
    IdList ListHeroUnlockArena1, ListHeroUnlockArena2, ListHeroUnlockArena3, ListHeroUnlockArena4;
    Ptr<IdList> ListHeroRares, ListHeroEpics, ListHeroLegends;  // absent until LoadRarityList
    Ptr<ChestItem> ChestSpecialPack, ChestTime, ChestTower, ChestGreen, ChestPure, ChestGold, ChestClan;
    Ptr<ChestItem> ChestOpening;
    NullableString PreviousScene;

    // Lists that screens show.
    ListRef<UserGameKV> ListTopUser;
    ListRef<Clan> ListTopClan;
    ListRef<Clan> ListClanSearch;
    ListRef<UserGameKV> ListFriend;
    ListRef<UserGameKV> ListConquest;
    Ptr<std::vector<std::string>> ListKillConquest;
    ListRef<BattleLogNew> BattlesTivi;
    ListRef<LogUser> EventGuild;
    // Donation entries whose copies were credited, and those this player asked to collect: a
    // collection told twice counts once, and a collect button pressed stays off.
    std::set<std::int32_t> DonationsCredited, DonationsCollecting;
    std::vector<LogTown> ListBattleTown;
    std::vector<std::string> ListFriendFBInvite;
    std::int32_t IDClanView = 0;
    std::int32_t RoleSelectToJoin = 0;
    std::int32_t CardViewInfo = 0;
    std::int32_t idRoleTest = 0;
    std::int32_t GoldReward = 0, GemsReward = 0, CardReward = 0, IndexGetReward = 0;
    std::array<std::int32_t, 2> RewardRemain{0, 0};
    std::int32_t GoldRewardWIn = 0;
    bool bShowAnimChest1 = false, bShowAnimChest2 = false, bShowAnimChest3 = false, bShowAnimChest4 = false;
    NullableString nameScene;
    NullableString XMLBuilding;
    NullableString XMLBuildingEnemy;
    std::int32_t IDBattleTown = 0;

    // Battle set-up and mode flags.
    NullableString MyTeam;
    bool PlayPvP = false;
    bool TranningMode = false;
    bool FriendlyMode = false;
    bool ReplayMode = false;
    bool ConquestMode = false;
    bool IsChallengeMode = false;
    bool bTestSkill = false;
    std::int32_t PlayMode = 1;
    std::int32_t iModePvP = 1;
    std::vector<TeamInfo> InfoPlayerTeamList;
    ListRef<UserGameKV> mListPlayerinBattle;
    ListRef<Zentrik::Common::GameLogic::BattleReplay> BattleReplay;
    Ptr<BattleLogNew> BattleLogReplay;
    NullableString OpenRoomPlayer, EnemyFriendlyMatchPlayer;
    std::int32_t ArenaFriendlyeMode = 0;
    std::int32_t KingHealth = 2200, KingDmg = 70, KingRange = 6, KingAttackTime = 1;
    std::int32_t QueenHealth = 1500, QueenDmg = 50, QueenRange = 6, QueenAttackTime = 1;
    bool bTestFPS = true;
    // Written, read by nothing in the client.
    TeamInfo InfoPlayerTeam, InfoEnemyTeam;
    std::vector<TeamInfo> InfoEnemyTeamList;
    std::int32_t ValueWinTroppies = 0;
    bool PlayerAI_PvP = false;
    bool EnableGoldGet = false, EnableGemsGet = false;
    bool IsTest = false;

    // Decks: card id per slot 1..9 (slot 9 the king-tower hero), 0 for an empty slot.
    Deck DeckBattleList1{}, DeckBattleList2{}, DeckBattleList3{};
    std::int32_t TabDeck = 0;  // the current deck 1..3; 1 from creation on

    // Lifecycle.
    void Awake() override;
    void Start() override;

    // What localisation reads of the client state.
    void SetTextLanguage(std::string_view lang) override;
    const DictionaryText* TextTable() const override;
    CountryDetection* CountryLocator() const override;
    bool InConquestMode() const override;
    std::string OwnCountryName() const override;
    // What the game-server client reads for its requests.
    Zentrik::Common::Guid RequestZone() const override;
    int RequestClanID() const override;
    void OnApplicationPause(bool paused) override;
    const engine::CallTable* Callables() const override;

    // The text of an id in the current language. An id the table does not hold gives the id itself
    // and a warning in the log, so a screen shows something readable instead of failing.
    std::string TranslateText(std::string_view TextID) const;
    // Loads the scene "Login" (the partner platform's host may call it by name).
    void LogOutJRB();
    // The room layer reached its master server.
    void OnConnectedToMaster();

    // Decks.
    // Reads the server's deck text (/Decks/Deck with DeckID and slot1..slot9) into the three decks.
    // Decks with a DeckID other than 1..3 are skipped, decks the text lacks keep their cards; a text
    // that is not well-formed or a deck with a missing or non-numeric value is logged and changes
    // no deck.
    void LoadDeckFromXml(std::string_view content);
    void SetRoleToSlot(std::int32_t slot, std::int32_t idRole);
    void SendUpdateRoleDeckSel();
    // The slot marks of SendUpdateRoleDeckSel without the send: up to nine marked cards cleared, then
    // each owned card of the current deck marked with its slot 1..9.
    void MarkDeckSlots();
    void LoadDecks();
    // The current deck's owned cards in slot order: 9 entries, null where the slot's card is not
    // owned; empty when TabDeck is not 1..3.
    std::vector<Ptr<UserRoleKV>> GetListJoinBattle();
    // The deck cost figure: the elixir costs of the eight deck cards (slots 1..8) times 0.125,
    // rounded to 2 decimals with halves to even. A card without a definition counts 0.
    float CheckElixirTotal(const UserGameKV& user);
    // The deck of a number 1..3, or null.
    Deck* DeckByNumber(std::int32_t number);

    // Room players, battle set-up and clan helpers.
    std::shared_ptr<pugi::xml_document> AddPlayerToXML(const std::vector<TeamInfo>& playerTeam);
    static std::string AsString(const pugi::xml_document& xmlDoc);
    void GetListPlayerXML(std::string_view content);
    Ptr<CardBase> GetCardBase(std::int32_t iID) const;
    void AddAchivement(std::int32_t id, std::int32_t icount, bool bSave);
    void GetClanLog();
    // A donation collected (the clan event "getCard"): its row leaves the feed, the requests of that
    // receiver and card and the receiver's copies take the count, once for each donation entry.
    void UpdateCardReceive(std::int32_t idLogDelete, std::int32_t idUserGet, std::int32_t idCardGet,
                           std::int32_t iTotalAdd);
    // "2d 3 h 15 m ago"; a text that is not a date gives "" (logged).
    std::string ParseUTCTimeToLastTimeAgo(std::string_view dateTime) const;
    static std::int32_t CheckLimitMinion(std::int32_t ilvl);
    // Appends /UsersAttack/DefeatInfo entries to ListBattleTown; a malformed text adds none (logged).
    void LoadBattleTown(std::string_view content);
    void LoadData();
    Ptr<UserRoleKV> SummonCard(std::int32_t idCard, std::int32_t Lvl, UserGameKV& gameuser);
    // Copies every field of src that dst has under the same name and type; references are shared.
    template <typename Dst, typename Src>
    static void DuckCopyShallow(Dst& dst, const Src& src) {
        Zentrik::Common::DuckCopyShallow(dst, src);
    }
    void AddHero(std::int32_t /*id*/, std::int32_t /*lvl*/) {}
    void CheckMapLoad() {}
    std::int32_t FindCardNew(bool /*Legendary*/) { return 0; }

    // Menu and economy operations carried by the client state.
    void CalcAttribCard(UserRoleKV& Role);
    void LoadRarityList();
    void SetupChestTime();
    void GetNewListCardAppear();

private:
    engine::Log& GetLog() const;
    void ConnectGameServer();
    void SetUpLocale();
};
