// The game-server client's events: the dispatch by event code, and the events of the player, the
// battle, the invitations and the town. The clan and social events are in WorldmapNetClanEvents.cpp.
#include "model/state/DataManager.h"
#include "model/state/GuiMessages.h"
#include "model/state/ReplyScreens.h"
#include "net/ReplyReader.h"
#include "net/WorldmapNet.h"
#include "platform/core/DateTime.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/storage/Preferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

using namespace Zentrik::Common::GameLogic;
using Zentrik::ReplyReader;
using Zentrik::Common::EventCode;

// Routes each event by its code to a handler and holds the handlers for the player, battles,
// invitations and the town. OnEvent passes the event to the base class first, then runs the
// matching handler inside Guarded under a label that names the code. Handlers read the payload by
// numeric key and store what they take in DataManager, and several then update a screen or load a
// scene. A scene is asked for only after the data that goes with it is stored. Where a gain is
// measured, the old values are copied before ReplacePlayer swaps the record.
void WorldmapNet::OnEvent(const engine::realtime::EventData& eventData) {
    NetController::OnEvent(eventData);
    auto code = static_cast<EventCode>(eventData.Code);
    ReplyReader event(eventData.Parameters);
    std::string what = fmt::format("event {} {}", eventData.Code, Zentrik::Common::ToString(code));
    Guarded(what, [&] {
        switch (code) {
            case EventCode::SendChat: OnSendChat(event); break;
            case EventCode::Battle:
                event.Record<UserGameKV>(1);
                event.Record<UserGameKV>(2);
                GetLog().Info("battle net event");
                break;
            case EventCode::UserSync: OnUserSync(event); break;
            case EventCode::BattleSync: OnBattleSync(event); break;
            case EventCode::LoadData: OnLoadData(event); break;
            // Both codes only swap in the player record under key 1; no screen is told.
            case EventCode::UserKick:
            case EventCode::InviteClan: ReplacePlayer(event, 1); break;
            case EventCode::QuestAward: OnQuestAward(event); break;
            case EventCode::Ranking: OnRanking(event); break;
            case EventCode::ListFriend: OnListFriend(event); break;
            case EventCode::UpdateClan: OnUpdateClan(event); break;
            case EventCode::BattleReplay: OnBattleReplay(event); break;
            case EventCode::InviteBattle: OnInviteBattle(event); break;
            case EventCode::AcceptBattle: OnAcceptBattle(event); break;
            case EventCode::BattleEnd: OnBattleEnd(event); break;
            case EventCode::PvPAI: OnPvPAI(event); break;
            case EventCode::CheckLoginFB:
                if (auto* login = ReplyScreens::Of(GetWorld()).Login.Get()) login->ShowNickFacebook();
                break;
            case EventCode::UserSignOn: OnUserOnline(event, true); break;
            case EventCode::UserLogout: OnUserOnline(event, false); break;
            case EventCode::UpdateEventClan: OnUpdateEventClan(event); break;
            case EventCode::CancelFriendLy: OnCancelFriendLy(event); break;
            case EventCode::ListPlayerinRoom: OnListPlayerinRoom(event); break;
            case EventCode::ChestClan: OnChestClanEvent(event); break;
            default: break;  // 4, 8 to 10, 14 to 17, 26 and codes outside the table
        }
    });
}

// Turns a raid report into a line of the town's battle log. Key 2 decides what the number under
// key 3 means: 1 is gold lost, 2 is elixir lost and 3 is the id of a lost building. With another
// kind the number is not recorded.
void WorldmapNet::OnBattleSync(const Reader& event) {
    LogTown entry;
    entry.User = event.Text(67);
    entry.Mode = event.Text(68);
    entry.Result = event.Text(69);
    entry.TotalDamage = event.Int(1);
    std::int32_t lossKind = event.Int(2);
    std::int32_t amount = event.Int(3);
    std::int32_t battleId = event.Int(4);
    // Kind 3 is left out of the test because its number is an id, not an amount. The throw comes
    // before the log is touched.
    if ((lossKind == 1 || lossKind == 2) && amount < 0) {
        throw Zentrik::ReplyError(fmt::format("a raid loss of {} {} is negative; the raid is not logged", amount,
                                              lossKind == 1 ? "gold" : "elixir"));
    }
    if (lossKind == 1) entry.GoldTownReward = amount;
    else if (lossKind == 2) entry.ExilirTownReward = amount;
    else if (lossKind == 3) entry.IDBuildingLost = amount;
    entry.Time = engine::DateTime::Now().ToString("yyyy-MM-dd H:mm:ss");
    entry.Checked = "No";
    entry.ReFight = "No";

    DataManager& data = Data();
    auto& log = data.ListBattleTown;
    // The new ID is one above the highest in the log, not the list size, so gaps do not lead to an
    // ID already in use: 3, 7 and 5 give 8, and an empty log gives 1. At the int32 maximum no 1 is
    // added, since signed overflow is undefined.
    std::int32_t highest = 0;
    for (const auto& e : log) highest = std::max(highest, e.ID);
    entry.ID = highest < std::numeric_limits<std::int32_t>::max() ? highest + 1 : highest;
    // An attack with battle id 0 refers to no logged raid and is added like any other entry. With
    // a non-zero id nothing is added, even when no raid in the log has that ID.
    if (entry.Mode == "Attack" && battleId != 0) {
        // A counter-attack on a raid already in the log marks that raid instead of adding one.
        auto raid = std::find_if(log.begin(), log.end(), [&](const LogTown& e) { return e.ID == battleId; });
        if (raid != log.end()) raid->ReFight = "Yes";
    } else {
        log.push_back(std::move(entry));
    }
    if (SceneIs("BuildCity")) {
        if (auto* town = ReplyScreens::Of(GetWorld()).Town.Get()) town->ShowRaidLog(eFilterBattleTown::New);
    }
}

void WorldmapNet::OnLoadData(const Reader& event) {
    const std::string& name = event.Text(67);
    GetLog().Info("load data {}", name);
    // Key 67 names the data that was loaded and only logBattle is taken. Its array replaces the
    // player's whole history; it is not appended.
    if (name != "logBattle") return;
    auto battles = event.Array<BattleLogNew>(44);
    Data().User->ListBattleLog = std::move(battles);
    if (auto* history = ReplyScreens::Of(GetWorld()).BattleHistory.Get()) history->LoadUI();
}

void WorldmapNet::OnQuestAward(const Reader& event) {
    // The prizes are checked before anything changes: one nobody can have refuses the award.
    std::int32_t gold = event.Int(1);
    std::int32_t gems = event.Int(2);
    if (gold < 0 || gems < 0) {
        throw Zentrik::ReplyError(fmt::format("a prize of {} gold and {} gems is negative; the award is not taken", gold, gems));
    }
    // ReplacePlayer can throw too, so it runs before the reward fields are written: a refused
    // player record leaves them as they were.
    ReplacePlayer(event, 19);
    DataManager& data = Data();
    std::int32_t card = event.Int(3);
    std::int32_t index = event.Int(4);
    data.GoldReward = gold;
    data.GemsReward = gems;
    data.CardReward = card;
    data.IndexGetReward = index;
    // RewardRemain gets the two prizes other than the one the index picks: 1 stands for gold, 2
    // for gems, 3 for the card. With 500 gold, 20 gems, card 7 and index 2 it becomes {500, 7}.
    // Another index leaves the earlier pair in place.
    if (index == 1) data.RewardRemain = {gems, card};
    else if (index == 2) data.RewardRemain = {gold, card};
    else if (index == 3) data.RewardRemain = {gold, gems};
}

// The payload is read and the battle is found before DataManager is written, so a replay that
// cannot be shown leaves the data of the previous one whole.
void WorldmapNet::OnBattleReplay(const Reader& event) {
    auto steps = event.Array<Zentrik::Common::GameLogic::BattleReplay>(1);
    std::int32_t battleId = event.Int(2);
    auto players = event.Array<UserGameKV>(3);
    DataManager& data = Data();
    auto& log = GetLog();

    // The battle is the player's own or one of the shared battles; a replay of a battle that is in
    // neither has no arena to play in, and the client stays where it is.
    auto findIn = [battleId](const DataManager::ListRef<BattleLogNew>& battles) -> DataManager::Ptr<BattleLogNew> {
        // A null list counts as one without a match. BattlesTivi, for one, is set at sign-in only
        // when the server sent battles.
        if (!battles) return nullptr;
        for (const auto& battle : *battles) {
            if (battle && battle->Id() == battleId) return battle;
        }
        return nullptr;
    };
    // The player's own history is searched first, so it wins if both lists hold the id.
    DataManager::Ptr<BattleLogNew> battle = findIn(data.User->ListBattleLog);
    if (!battle) battle = findIn(data.BattlesTivi);
    if (!battle) {
        log.Error("replay of battle {}: it is neither in the player's history nor among the shared battles", battleId);
        return;
    }

    data.BattleReplay = steps;
    data.mListPlayerinBattle = players;
    log.Info("{} coount replay {}", battleId, steps->size());
    for (const auto& step : *steps) {
        log.Info("Spawn {} time {}:{}", step->Base.ResourceSpawn.value_or(""), step->Base.minute, step->Base.second);
    }
    data.BattleLogReplay = battle;
    // The own side of the replayed battle: the player is listed under the own player id; a
    // partner-platform id is accepted as well.
    std::string team = "Player";
    if (battle->listPlayers) {
        const auto& listed = *battle->listPlayers;
        auto own = std::find_if(listed.begin(), listed.end(), [&](const auto& p) { return p && p->Id() == data.User->Id(); });
        // The second search runs only when the own id matched nobody. The test for 0 keeps an
        // IDJRB that was not set from matching a listed player.
        if (own == listed.end() && data.IDJRB != 0) {
            own = std::find_if(listed.begin(), listed.end(), [&](const auto& p) { return p && p->Id() == data.IDJRB; });
        }
        // An entry without a team keeps the default Player, the same value used when the battle
        // has no player list or the player is not in it.
        if (own != listed.end()) team = (*own)->Base.Team.value_or("Player");
    }
    data.MyTeam = team;
    // The scene is asked for last, once the steps, players, battle and team are all stored.
    GetWorld().GetScenes().LoadScene("load_battlereplay");
}

void WorldmapNet::OnInviteBattle(const Reader& event) {
    ReplacePlayer(event, 1);
    const std::string& inviter = event.Text(67);
    // Saved before the scene test, so an invitation that arrives outside the menu is kept although
    // no toast or icon is shown for it.
    engine::Preferences::Of(GetWorld()).SetString("InviteBattle", inviter);
    if (!SceneIs("menu")) return;
    Toast(inviter + Text("MsgInvite"));
    if (auto* hub = ReplyScreens::Of(GetWorld()).MenuHub.Get()) hub->ShowFriendlyIcon();
}

// Both sides of a friendly match get this event, and the names decide what follows: the owner gets
// a box to confirm, the other player's hub gets OpenBattleInvite at once. Outside the menu the
// event is dropped before any match data changes.
void WorldmapNet::OnAcceptBattle(const Reader& event) {
    if (!SceneIs("menu")) return;
    const std::string& owner = event.Text(67);
    const std::string& opponent = event.Text(68);
    std::int32_t arena = event.Int(1);
    DataManager& data = Data();
    data.OpenRoomPlayer = owner;
    data.EnemyFriendlyMatchPlayer = opponent;
    data.ArenaFriendlyeMode = arena;
    GetLog().Info("arena friendly {}", arena);

    // The hub is needed as an entity here, because both branches address it by the message name
    // OpenBattleInvite instead of calling a method on the component.
    engine::Entity* hub = ReplyScreens::Of(GetWorld()).MenuHub.Object();
    if (data.User->Base.NickName && owner == *data.User->Base.NickName) {
        // The room's owner confirms; the box closes itself after 9 s unless OK was pressed.
        GuiMessages* gui = GuiMessages::Of(GetWorld());
        engine::Entity* box =
            gui != nullptr ? gui->LoadMsgBox(Text("AcceptBattle"), opponent, hub, "OpenBattleInvite", true, true)
                           : nullptr;
        // This covers a missing GuiMessages too, since box is null in that case. Past this point
        // both gui and box can be used for the countdown.
        if (box == nullptr) {
            GetLog().Info("friendly battle accepted by {}; no message box could be shown", opponent);
            return;
        }
        gui->SetCountDown(*box, 9, box, "Close_btn");
    } else if (hub != nullptr) {
        hub->SendMessage("OpenBattleInvite");
    }
}

void WorldmapNet::OnBattleEnd(const Reader& event) {
    DataManager& data = Data();
    // Gold and level are copied as numbers because ReplacePlayer swaps the record they come from.
    std::int64_t gold = data.User->Base.Gold;
    std::int32_t level = data.User->Base.Level;
    ReplacePlayer(event, 1);
    // The reference is taken after the swap; one into the old record could dangle once that record
    // is released.
    const auto& player = data.User->Base;
    if (player.Level > level) engine::Preferences::Of(GetWorld()).SetInt("LvlUp", 1);
    std::int64_t won = player.Gold - gold;
    // The difference is 64-bit and the reward is stored as int32, so it is clamped instead of
    // wrapping. It may be negative: 1000 gold before and 940 after give -60.
    data.GoldRewardWIn = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        won, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    std::int32_t points = event.Int(2);
    if (auto* match = ReplyScreens::Of(GetWorld()).Match.Get()) match->SetPointVictory(points, data.GoldRewardWIn);
    GetLog().Info("battle end from server {}", data.User->ListBattleLog ? data.User->ListBattleLog->size() : 0);
}

void WorldmapNet::OnPvPAI(const Reader& event) {
    DataManager& data = Data();
    data.InfoEnemyTeam.Name = event.Text(67);
    // Name and flag are set before LoadGame runs, and they are kept when no lobby is open.
    data.PlayerAI_PvP = true;
    if (auto* lobby = ReplyScreens::Of(GetWorld()).Lobby.Get()) lobby->LoadGame();
}

// The player list and the trophy value are taken from each such event, but the battle scene is
// loaded only when key 2 is not 0 and the client is in the named room. A start for a room the
// client has left, or with no current room, loads nothing.
void WorldmapNet::OnListPlayerinRoom(const Reader& event) {
    std::int32_t start = event.Int(2);
    const std::string& room = event.Text(68);
    std::int32_t trophies = event.Int(3);
    auto players = event.Array<UserGameKV>(71);
    DataManager& data = Data();
    data.ValueWinTroppies = trophies;
    data.mListPlayerinBattle = players;
    if (start == 0) return;
    std::optional<std::string> inRoom = engine::realtime::RoomClient::Of(GetWorld()).CurrentRoomName();
    if (inRoom && *inRoom == room) GetWorld().GetScenes().LoadScene("load_battle");
}
