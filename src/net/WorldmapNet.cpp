/*
 * Turns game actions into requests on the realtime connection and handles that link coming up and
 * going down. Most senders go through SendUserUpdate, which shares one operation code and tells
 * the actions apart by a sub-code under key 0; the account senders use Send with operation codes
 * of their own. The senders return nothing, so a result can only come later, through the reply and
 * event overrides. The zone and the own clan id are read from the context at the moment of
 * sending, while the handlers' helpers look up client state, texts and screens through the World.
 * A World gets its clients from the factory installed here, and constructing a client also
 * registers it as that World's instance.
 */
#include "net/WorldmapNet.h"
#include "net/EnemyTownRequest.h"

#include "model/state/DataManager.h"
#include "model/state/GameServerClientFactory.h"
#include "model/state/GuiMessages.h"
#include "model/state/Toasts.h"
#include "model/state/PaidRequests.h"
#include "model/state/ReplyScreens.h"
#include "net/NetManager.h"
#include "net/NetSettings.h"
#include "net/ReplyReader.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"

namespace {

using engine::realtime::ByteArray;
using engine::realtime::ParameterDictionary;
using engine::realtime::Value;
using Zentrik::Common::OperationCode;
using Zentrik::Common::SubCode;

// Values as the protocol types them.
Value I(int v) { return Value(static_cast<std::int32_t>(v)); }
// A whole number sent as a float, for keys typed that way, such as 72 to 75 in SendSelectDeck.
// Whole numbers up to 16,777,216 come through the conversion exactly.
Value F(int v) { return Value(static_cast<float>(v)); }
Value F(float v) { return Value(v); }
Value T(std::string v) { return Value(std::move(v)); }
// A number sent as text, for keys that hold strings: 42 becomes "42".
Value DecimalText(int v) { return Value(std::to_string(v)); }

}  // namespace

// The context may resolve to nothing. Requests then carry a default-constructed zone and clan id
// 0, as MyZone and OwnClanID show.
WorldmapNet::WorldmapNet(engine::World& world, engine::ScreenRef<GameServerClientContext> context)
    : NetController(world), context_(context) {
    engine::WorldInstance<WorldmapNet>::Set(world, *this);
}

// Holders of GetLifeline() share ownership of the flag, so they can still read it after the client
// is gone and learn that they must not call it.
WorldmapNet::~WorldmapNet() { lifeline_->Alive = false; }

WorldmapNet* WorldmapNet::Instance(engine::World& world) { return engine::WorldInstance<WorldmapNet>::Of(world); }
WorldmapNet* WorldmapNet::Instance() { return engine::WorldInstance<WorldmapNet>::TryCurrent(); }

// The qualified name matters: a plain Connect here would call this override again and never
// return. Disconnect follows the same pattern.
void WorldmapNet::Connect(const std::string& serverAddress, const std::string& applicationName) {
    NetController::Connect(serverAddress, applicationName);
}

void WorldmapNet::Disconnect() { NetController::Disconnect(); }

namespace {

// Keeps the World by reference, so it must not be used after that World is destroyed.
class WorldmapNetFactory final : public GameServerClientFactory {
public:
    explicit WorldmapNetFactory(engine::World& world) : world_(world) {}
    std::shared_ptr<GameServerClient> Make(engine::ScreenRef<GameServerClientContext> context) override {
        // The constructor registers the new client, so each call here also changes what
        // Instance(world) returns.
        return std::make_shared<WorldmapNet>(world_, context);
    }

private:
    engine::World& world_;
};

}  // namespace

void WorldmapNet::InstallFactory(engine::World& world) {
    GameServerClientFactory::Install(world, std::make_shared<WorldmapNetFactory>(world));
}

// ----- connection and the handlers' shared steps -----

void WorldmapNet::OnConnect() {
    NetController::OnConnect();
    GetLog().Info("connect OK");
    // Asks for the zones as soon as the link is up, without waiting for a caller. SendZonesList
    // sends the same request on demand.
    SendOperation(static_cast<std::uint8_t>(OperationCode::ZonesList), true);
}

void WorldmapNet::OnDisconnect(engine::realtime::StatusCode statusCode) {
    NetController::OnDisconnect(statusCode);
    GetLog().Info("WorldmapNet mat ket noi {}", engine::realtime::StatusCodeName(statusCode));
    // Comes before the early return below, so every loss is reported to the paid requests, even
    // when the box is already on screen.
    PaidRequests::Of(GetWorld()).LinkLost();
    // A further loss must not stack a second box on the one that stays.
    if (ConnectLost) return;
    // No buttons: there is no reconnection, so the box stays, across scene loads too (a loss seen
    // in "load_inicial" must still be on screen once "Login" has loaded, or the login controls would
    // send into a dead connection).
    GuiMessages* gui = GuiMessages::Of(GetWorld());
    // Fetched before the box is tried, because the warning below needs the text when there is no
    // GuiMessages or no box.
    std::string text = Text("ConnectLost");
    engine::Entity* box = gui != nullptr ? gui->LoadMsgBox(text, "Warning", nullptr, "msg", false, false) : nullptr;
    // ConnectLost stays false on this path, so the next loss tries to show the box again.
    if (box == nullptr) {
        GetLog().Warning("connection lost; no message box could be shown: {}", text);
        return;
    }
    // Taken off its parent first, so that the box no longer hangs under an entity of the current
    // scene when it is marked to outlive scene loads.
    box->GetTransform().SetParent(nullptr, false);
    GetWorld().DontDestroyOnLoad(*box);
    ConnectLost = true;
}

// Throws instead of returning null, so handlers can write without checking. Call it under Guarded,
// which turns the throw into one error line.
DataManager& WorldmapNet::Data() const {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) throw Zentrik::ReplyError("there is no client state to update");
    return *data;
}

// Unlike Data(), this accepts a missing client state, so OnDisconnect can use it at any stage of
// start-up.
std::string WorldmapNet::Text(std::string_view id) const {
    DataManager* data = DataManager::Instance(GetWorld());
    return data != nullptr ? data->TranslateText(id) : std::string(id);
}

bool WorldmapNet::SceneIs(std::string_view name) const { return GetWorld().GetScenes().ActiveSceneName() == name; }

// Judged by whether a menu hub is present in the World's ReplyScreens, not by the name of the
// active scene.
bool WorldmapNet::MenuLoaded() const { return ReplyScreens::Of(GetWorld()).MenuHub.Get() != nullptr; }

void WorldmapNet::Toast(const std::string& text) const { ShowToast(GetWorld(), text); }

// Keeps a failing handler from unwinding into the code that delivers replies. Nothing is rolled
// back: what the handler wrote before the throw stays. An exception not derived from
// std::exception still passes through.
void WorldmapNet::Guarded(std::string_view what, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Zentrik::ReplyError& e) {
        GetLog().Error("{}: {}; the rest of it is not read", what, e.what());
    } catch (const std::exception& e) {
        GetLog().Error("{} failed: {}; the rest of it is not read", what, e.what());
    }
}

// ----- building requests -----

void WorldmapNet::Send(OperationCode opCode, std::initializer_list<Entry> entries) {
    ParameterDictionary parameters;
    for (const auto& [key, value] : entries) parameters.Set(key, value);
    SendOperation(static_cast<std::uint8_t>(opCode), std::move(parameters), true);
}

// The senders below share one key layout: whole numbers under 1 to 4, a card or hero id under 22
// in the Role sub-codes, texts under 67 to 69 and floats under 72 to 75. Two arguments of the same
// type swapped between keys still compile, so check the keys whenever a sender changes.
void WorldmapNet::SendUserUpdate(SubCode subCode, std::initializer_list<Entry> entries) {
    ParameterDictionary parameters;
    // Key 0 belongs to the sub-code, so entries must not use it. The value goes out as a byte,
    // unlike the 32-bit numbers that I() makes.
    parameters.Set(0, static_cast<std::uint8_t>(subCode));
    for (const auto& [key, value] : entries) parameters.Set(key, value);
    // The paid presses count their requests and replies; one the link drops is never answered.
    Zentrik::NetManager* manager = GetNetManager();
    // A missing manager, a missing state and the state "Disconnected" all count as down. A state
    // with any other name counts as up.
    const bool up = manager != nullptr && manager->State() && manager->State()->Name() != "Disconnected";
    // Called for every sub-code, paid or not, so a new sender needs no extra step here.
    PaidRequests::Of(GetWorld()).Sent(static_cast<std::uint8_t>(subCode), up);
    SendOperation(static_cast<std::uint8_t>(OperationCode::UserUpdate), std::move(parameters), true);
}

// The zone's raw bytes in stored order, not its text form. The sign-in senders put them under key
// 33.
ByteArray WorldmapNet::MyZone() const {
    Zentrik::Common::Guid zone;
    if (const auto* context = context_.Get()) zone = context->RequestZone();
    return ByteArray(zone.Bytes.begin(), zone.Bytes.end());
}

// Zero stands for no context; the senders pass it on unchanged rather than holding the request
// back.
int WorldmapNet::OwnClanID() const {
    const auto* context = context_.Get();
    return context != nullptr ? context->RequestClanID() : 0;
}

std::optional<std::string> WorldmapNet::FixedPassword(std::string_view setting, std::string_view sender) const {
    const engine::Settings& settings = GetWorld().GetSettings();
    if (!settings.IsSet(setting)) {
        GetLog().Error("{}: the setting {} is not set; the request is not sent", sender, setting);
        return std::nullopt;
    }
    return settings.Get(setting);
}

// ----- account and connection -----

void WorldmapNet::SendZonesList() { SendOperation(static_cast<std::uint8_t>(OperationCode::ZonesList), true); }

// The keys do not follow the argument order: account 11, password 12, mail 14, nickname 15,
// country 67, Facebook id 68. No zone is sent, unlike in the sign-ins.
void WorldmapNet::SendReigister(const std::string& Acc, const std::string& pass, const std::string& maill,
                                const std::string& nick, const std::string& Country, const std::string& idFB) {
    Send(OperationCode::Register, {{68, T(idFB)}, {11, T(Acc)}, {12, T(pass)}, {14, T(maill)}, {15, T(nick)},
                                   {67, T(Country)}});
}

// Key 9 tells the kinds of sign-in apart: 0 for name and password, 4 for SendSignInByFB, 2 for
// SendSignInByJRB. The empty texts under 67, 68 and 14 are sent in this form only.
void WorldmapNet::SendSignIn(const std::string& username, const std::string& password) {
    Send(OperationCode::SignIn, {{9, I(0)}, {11, T(username)}, {12, T(password)}, {67, T("")}, {68, T("")},
                                 {14, T("")}, {33, MyZone()}});
}

void WorldmapNet::SendSignInByFB(const std::string& idFB) {
    auto password = FixedPassword(setting::IdSignInPassword, "SendSignInByFB");
    if (!password) return;
    Send(OperationCode::SignIn, {{9, I(4)}, {11, T(idFB)}, {12, T(*password)}, {33, MyZone()}});
}

// The id takes the place of the account name under key 11, which holds text, so 1234 is sent as
// "1234".
void WorldmapNet::SendSignInByJRB(int idJRB) {
    auto password = FixedPassword(setting::IdSignInPassword, "SendSignInByJRB");
    if (!password) return;
    Send(OperationCode::SignIn, {{9, I(2)}, {11, DecimalText(idJRB)}, {12, T(*password)}, {33, MyZone()}});
}

// Carries the same parameters as SendCheckLoginJRB; the operation code is the only difference.
void WorldmapNet::SendCheckLoginJRB1(int idUser, const std::string& accessToken) {
    Send(OperationCode::ChangePass, {{1, I(idUser)}, {67, T(accessToken)}});
}

void WorldmapNet::SendCheckLoginJRB(int idUser, const std::string& accessToken) {
    Send(OperationCode::Check_LoginJRB, {{1, I(idUser)}, {67, T(accessToken)}});
}

// ----- cards, chests, arenas and currencies -----

void WorldmapNet::SendSelectArena(int index) { SendUserUpdate(SubCode::SelectArena, {{1, I(index)}}); }

void WorldmapNet::SendUnlockNextArena() { SendUserUpdate(SubCode::UnlockArena, {}); }

void WorldmapNet::SendUpdateChestSlot(int index, int value) {
    SendUserUpdate(SubCode::UpdateChest, {{1, I(index)}, {2, I(value)}});
}

// The same request as SendUpdateChestSlot with the value 1: SendUnlockChest(3) sends what
// SendUpdateChestSlot(3, 1) sends.
void WorldmapNet::SendUnlockChest(int idChest) { SendUserUpdate(SubCode::UpdateChest, {{1, I(idChest)}, {2, I(1)}}); }

void WorldmapNet::SendOpenChest(int indexChest, int slot, bool bCheckGold, int id) {
    SendUserUpdate(SubCode::OpenChest, {{1, I(indexChest)}, {2, I(slot)}, {3, I(bCheckGold ? 1 : 0)}, {4, I(id)}});
}

void WorldmapNet::SendGoldGems(int goldAdd, int gemsAdd) {
    SendUserUpdate(SubCode::UpdateGoldGems, {{1, I(goldAdd)}, {2, I(gemsAdd)}});
}

void WorldmapNet::SendRequireCard(int idCard, int iCount, int goldBuy) {
    SendUserUpdate(SubCode::RequireNextCard, {{1, I(idCard)}, {2, I(iCount)}, {3, I(goldBuy)}});
}

// The hero id goes under 22, which leaves key 1 for the amount. SendRequireCard differs: its card
// id is under key 1.
void WorldmapNet::SendUpExpHero(int idHero, int exp) { SendUserUpdate(SubCode::RoleUpExp, {{22, I(idHero)}, {1, I(exp)}}); }

void WorldmapNet::SendUpLevelCard(int idCard) { SendUserUpdate(SubCode::RoleUpStar, {{22, I(idCard)}}); }

// Shares the sub-code RoleSel with SendSelectDeck. The keys tell them apart: this one has 22, a
// whole deck has 67 and no 22.
void WorldmapNet::SendCardSetSlot(int idCard, int Slot, int IDCard_remove) {
    SendUserUpdate(SubCode::RoleSel, {{22, I(idCard)}, {1, I(Slot)}, {2, I(IDCard_remove)}});
}

void WorldmapNet::SendSelectDeck(int iDeck, const std::vector<int>& listCard) {
    // Must stay ahead of the indexing below, which reads up to listCard[8] without a bounds check.
    if (listCard.size() < 9) {
        GetLog().Error("SendSelectDeck: a deck needs nine card ids, got {}; the deck is not sent", listCard.size());
        return;
    }
    // Nine ids do not fit the four whole-number keys, so they are spread over three types. Deck 2
    // with ids 11 to 19 goes out as "2" under 67, the numbers 11 to 14 under 1 to 4, the floats 15
    // to 18 under 72 to 75, and "19" under 68.
    SendUserUpdate(SubCode::RoleSel, {{67, DecimalText(iDeck)},
                                      {1, I(listCard[0])},
                                      {2, I(listCard[1])},
                                      {3, I(listCard[2])},
                                      {4, I(listCard[3])},
                                      {72, F(listCard[4])},
                                      {73, F(listCard[5])},
                                      {74, F(listCard[6])},
                                      {75, F(listCard[7])},
                                      {68, DecimalText(listCard[8])}});
}

void WorldmapNet::SendCheckGift(const std::string& CashGift) { SendUserUpdate(SubCode::CheckCash, {{67, T(CashGift)}}); }

void WorldmapNet::SendUpdateTutorial(int index) { SendUserUpdate(SubCode::TutorStep, {{1, I(index)}}); }

void WorldmapNet::SendUpdateAchive(const std::string& xmlAchi) {
    SendUserUpdate(SubCode::Achivement, {{67, T(xmlAchi)}});
}

void WorldmapNet::SendUpdateChallenge(const std::string& xmlChallenge, int iWin) {
    SendUserUpdate(SubCode::UpdateScore, {{67, T(xmlChallenge)}, {1, I(iWin)}});
}

void WorldmapNet::SendShareBattle(int id) { SendUserUpdate(SubCode::Share, {{1, I(id)}}); }

// ----- clans and social -----

void WorldmapNet::SendCreateClan(const std::string& name, int icon, const std::string& Desc, int type,
                                 int requireVictory, const std::string& location) {
    SendUserUpdate(SubCode::CreateClan, {{67, T(name)}, {68, T(Desc)}, {69, T(location)}, {1, I(icon)}, {2, I(type)},
                                         {3, I(requireVictory)}});
}

// Without parameters this is the unfiltered form; SendSearchClan sends the same sub-code with its
// filters.
void WorldmapNet::SendRequestClan() { SendUserUpdate(SubCode::RequestClan, {}); }

void WorldmapNet::SendSearchClan(int minMem, int clanPoint, int onlyClan, const std::string& location,
                                 const std::string& clanName) {
    SendUserUpdate(SubCode::RequestClan, {{1, I(minMem)}, {2, I(clanPoint)}, {3, I(onlyClan)}, {67, T(location)},
                                          {68, T(clanName)}});
}

void WorldmapNet::SendViewClan(int id) { SendUserUpdate(SubCode::ViewClan, {{1, I(id)}}); }

void WorldmapNet::SendJoinClan(int idClan) { SendUserUpdate(SubCode::JoinClan, {{1, I(idClan)}}); }

void WorldmapNet::SendLeaveClan(int idClan) { SendUserUpdate(SubCode::LeaveClan, {{1, I(idClan)}}); }

// The description stays under 68, as in SendCreateClan, and 67 is left out because the name is not
// part of an update. Neither the location nor the clan id is sent.
void WorldmapNet::SendUpdateClan(int icon, const std::string& Desc, int type, int requireVictory) {
    SendUserUpdate(SubCode::UpdateClan, {{68, T(Desc)}, {1, I(icon)}, {2, I(type)}, {3, I(requireVictory)}});
}

void WorldmapNet::SendInviteClan(const std::string& nickname) { SendUserUpdate(SubCode::Invite, {{67, T(nickname)}}); }

// Sub-code names do not always match the action: a kick travels as Refuse, and removing a log
// entry as Ignore.
void WorldmapNet::SendKick(int idUser) { SendUserUpdate(SubCode::Refuse, {{1, I(idUser)}}); }

void WorldmapNet::SendRemoveLog(int idLog) { SendUserUpdate(SubCode::Ignore, {{1, I(idLog)}}); }

void WorldmapNet::SendChatClan(const std::string& text) { SendUserUpdate(SubCode::ChatClan, {{67, T(text)}}); }

void WorldmapNet::SendGetClanLog() { SendUserUpdate(SubCode::ClanLogs, {{1, I(OwnClanID())}}); }

void WorldmapNet::SendRequestCard(int idCard, int totalCardRequest) {
    SendUserUpdate(SubCode::RequestCard, {{1, I(OwnClanID())}, {2, I(idCard)}, {3, I(totalCardRequest)}});
}

// The clan id comes from the caller here, whereas SendRequestCard takes the player's own from the
// context.
void WorldmapNet::SendDonateCard(int idClan, int idUser, const std::string& NickGet, int idCard, int totalCard) {
    SendUserUpdate(SubCode::SendCardToMember, {{1, I(idClan)}, {2, I(idUser)}, {3, I(idCard)}, {4, I(totalCard)},
                                               {67, T(NickGet)}});
}

void WorldmapNet::SendGetDonateCard(int idClan, int idCard, int totalCard, int idLogSend) {
    SendUserUpdate(SubCode::GetCardDonate, {{1, I(idClan)}, {2, I(idCard)}, {3, I(totalCard)}, {4, I(idLogSend)}});
}

void WorldmapNet::SendFriendLyBattle(int iArena, int iMode) {
    SendUserUpdate(SubCode::FriendlyMatch, {{1, I(OwnClanID())}, {2, I(iArena)}, {3, I(iMode)}});
}

// Names no match; the own clan id is all that identifies what to cancel.
void WorldmapNet::SendCancelFriendlyMatch() { SendUserUpdate(SubCode::Cancel, {{1, I(OwnClanID())}}); }

void WorldmapNet::SendInviteBattle(const std::string& NickOpponent, int Arena, int Mode, const std::string& chat) {
    SendUserUpdate(SubCode::InviteBattle, {{67, T(NickOpponent)}, {68, T(chat)}, {1, I(Arena)}, {2, I(Mode)}});
}

void WorldmapNet::SendAcceptBattle(const std::string& NickInvite, int Arena, int Mode) {
    SendUserUpdate(SubCode::AcceptBattle, {{67, T(NickInvite)}, {1, I(Arena)}, {2, I(Mode)}});
}

void WorldmapNet::SendCreateFriendMatchFinish(const std::string& NickEnemy, int Arena, int Mode) {
    SendUserUpdate(SubCode::InitFriendMatch, {{67, T(NickEnemy)}, {1, I(Arena)}, {2, I(Mode)}});
}

void WorldmapNet::SendListFriend(const std::string& myidFB, const std::string& list) {
    SendUserUpdate(SubCode::GetFriend, {{67, T(myidFB)}, {68, T(list)}});
}

void WorldmapNet::SendFBInvite(const std::string& list) { SendUserUpdate(SubCode::InviteFB, {{67, T(list)}}); }

void WorldmapNet::SendRequestRank(int global) { SendUserUpdate(SubCode::GetRankingList, {{1, I(global)}}); }

// Returns nothing despite its name: it only asks for the log.
void WorldmapNet::GetBattleLog() { SendUserUpdate(SubCode::BattleBoss, {}); }

void WorldmapNet::SendRequestReplayBattle(int idBattle) {
    SendUserUpdate(SubCode::LoadReplayBattle, {{1, I(idBattle)}});
}

// ----- battle, town and conquest -----

void WorldmapNet::SendBattleStart() { SendUserUpdate(SubCode::Begin, {}); }

void WorldmapNet::SendQuitBattle() { SendUserUpdate(SubCode::Quit, {}); }

void WorldmapNet::SendDestroyTower(int isTowerMain, const std::string& team, int victoryPointLose) {
    SendUserUpdate(SubCode::DestroyHouse, {{1, I(isTowerMain)}, {2, I(victoryPointLose)}, {67, T(team)}});
}

// The four number keys are taken by mode, stars, gold and gems, so the battle id travels as text
// under 69: 57 becomes "57".
void WorldmapNet::SendEndGame(const std::string& iWinTeam, int ModePlay, const std::string& playerWin, int star,
                              int goldEnemy, int gemsEnemy, int _IDBattle) {
    SendUserUpdate(SubCode::End, {{67, T(iWinTeam)}, {1, I(ModePlay)}, {68, T(playerWin)}, {2, I(star)},
                                  {3, I(goldEnemy)}, {4, I(gemsEnemy)}, {69, DecimalText(_IDBattle)}});
}

// The mode is under 1 and the arena under 3, while SendBattleReady puts the arena under 1 and the
// mode under 2.
void WorldmapNet::SendListPlayerJoined(int iMode, int iArena, const std::string& xmlList, int iGameType,
                                       const std::string& strRoomName) {
    SendUserUpdate(SubCode::ListPlayerJoinRoom, {{1, I(iMode)}, {67, T(xmlList)}, {2, I(iGameType)}, {3, I(iArena)},
                                                 {68, T(strRoomName)}});
}

void WorldmapNet::SendBattleReady(const std::string& myEnemy, const std::string& myteam, int arena, int mode) {
    SendUserUpdate(SubCode::Ready, {{67, T(myEnemy)}, {68, T(myteam)}, {1, I(arena)}, {2, I(mode)}});
}

void WorldmapNet::SendRequestAI() { SendUserUpdate(SubCode::MissionBegin, {}); }

void WorldmapNet::SendRequestAIPvP() { SendUserUpdate(SubCode::ContinuePvPTeam, {}); }

// The position is split into three floats, x, y and z under 72 to 74. The time takes 1 to 3, so a
// spawn at 2:05.300 sends 2, 5 and 300, and the user id follows under 4.
void WorldmapNet::SendSpawnLog(const std::string& flagSpawnDelete, const std::string& Team,
                               const std::string& Resource, const glm::vec3& Pos, int minute, int second,
                               int milisecond, int idUser) {
    SendUserUpdate(SubCode::SpawnMonster, {{67, T(flagSpawnDelete)}, {68, T(Team)}, {69, T(Resource)}, {72, F(Pos.x)},
                                           {73, F(Pos.y)}, {74, F(Pos.z)}, {1, I(minute)}, {2, I(second)},
                                           {3, I(milisecond)}, {4, I(idUser)}});
}

// Loading the town travels as BuildHouse and saving it as ExpandLand, so search by sub-code when
// tracing either one.
void WorldmapNet::SendLoadTown() { SendUserUpdate(SubCode::BuildHouse, {}); }

void WorldmapNet::SendSaveBuildTown(const std::string& XMLString) {
    SendUserUpdate(SubCode::ExpandLand, {{67, T(XMLString)}});
}

void WorldmapNet::SendLoadBuildingEnemy(const std::string& Nick, int idBattle) {
    // Noted before sending, because the reply does not say which battle it belongs to. Only the
    // latest request is remembered.
    lastEnemyTownBattleId_ = idBattle;
    // Records that a town was asked for and which scene was active at that moment. The World holds
    // it, so code without access to this client can read it too.
    GetWorld().Slot<EnemyTownRequest>() = EnemyTownRequest{true, GetWorld().GetScenes().ActiveSceneName()};
    SendUserUpdate(SubCode::PillageBegin, {{67, T(Nick)}, {1, I(idBattle)}});
}

void WorldmapNet::SendCreateTroopTranning(int idUnit, int count) {
    SendUserUpdate(SubCode::AddTroop, {{1, I(idUnit)}, {2, I(count)}});
}

// Same keys as SendCreateTroopTranning, unit under 1 and count under 2; only the sub-code
// separates the two.
void WorldmapNet::SendCardSpawnUser(int idUnit, int count) {
    SendUserUpdate(SubCode::MobCreate, {{1, I(idUnit)}, {2, I(count)}});
}

void WorldmapNet::SendConquestList() { SendUserUpdate(SubCode::DungeonBegin, {}); }
