/*
 * Runs friendly battles from the clan page: Load_battleInvite creates or enters the room and
 * handles its calls, and the feed rows show offers and join them. An owner's room is named by a
 * prefix and nickname, and a row rebuilds the same name from the offer to join it. Each client
 * then picks a side and announces itself; every announcement that gets a seat is recorded, and the
 * master reports the participants when the room is full. Rows and room code meet only through
 * DataManager, the room client and the menu's hub and chat.
 */
#include "battle/entry/Load_battleInvite.h"

#include "battle/entry/BattleEntry.h"
#include "battle/BattleMenu.h"
#include "battle/BattleRemoteCalls.h"
#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "model/state/GuiMessages.h"
#include "model/state/Toasts.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/realtime/RoomView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

using engine::realtime::RoomClient;
using engine::realtime::RoomValue;
namespace be = battle_entry;
namespace rn = engine::realtime::room_notification;

// Falls back to the log when no GUI can show the toast, so the message is not lost.
void Toast(engine::World& world, const std::string& text) {
    if (!TryShowToast(world, text, ToastKind::Error)) world.GetLog().Warning("toast without a GUI: {}", text);
}

}  // namespace

Load_battleInvite* Load_battleInvite::Instance(engine::World& world) {
    return engine::WorldInstance<Load_battleInvite>::Of(world);
}
Load_battleInvite* Load_battleInvite::Instance() { return engine::WorldInstance<Load_battleInvite>::Current(); }

void Load_battleInvite::Start() {
    // Instance finds this component only once Start has run.
    engine::WorldInstance<Load_battleInvite>::Set(*this);
}

// Gates the join, announcement and leave handlers, so they act only while the hub shows the clan
// page. Without a hub the answer is false.
bool Load_battleInvite::OnClanPage() const {
    battle_menu::MenuHub* hub = BattleMenu::Of(GetWorld()).Hub.Get();
    return hub != nullptr && hub->GetPageCur() == battle_menu::kClanPage;
}

void Load_battleInvite::StartRoomFriendly(int iMode, int iArenaSel, std::string strNick) {
    Mode = iMode;
    // RecordTeamInfo only appends, so participants of an earlier room would otherwise end up in
    // this room's report.
    if (DataManager* data = DataManager::Instance(GetWorld())) data->InfoPlayerTeamList.clear();
    engine::realtime::RoomOptions options;
    // Unlisted but open: others get in by knowing the name, which the feed row supplies.
    options.IsVisible = false;
    options.IsOpen = true;
    options.MaxPlayers = be::MaxPlayersForMode(Mode);
    // Both are stored as ints because RoomInt returns its fallback for any other kind. Guests
    // learn the mode and arena from here.
    options.CustomProperties = {{std::string(be::kMap), RoomValue(iArenaSel)}, {std::string(be::kMode), RoomValue(Mode)}};
    options.LobbyProperties = {std::string(be::kMap), std::string(be::kMode)};
    // FriendlyRow::JoinRoom builds this name from the offer's nicksend, so strNick must be that
    // same text or the join looks for another room.
    RoomClient::Of(GetWorld()).CreateRoom(std::string(kRoomPrefix) + strNick, options);
}

void Load_battleInvite::OnJoinedRoom() {
    if (!OnClanPage()) return;
    RoomClient& room = RoomClient::Of(GetWorld());
    GetWorld().GetLog().Info("OnJoinedRoom room friendly {}", room.RoomName());
    DataManager* data = DataManager::Instance(GetWorld());
    auto* view = GetComponent<engine::realtime::RoomView>();
    // Checked before a side is picked, so no team is published that could not be announced.
    if (data == nullptr || view == nullptr) return;
    std::string team = be::PickTeam(room, *data);
    be::SendInitTeamInfo(*view, team, *data);
}

// Runs on every client for each announcement, its own included. The seat is asked for first; a
// refused one leaves both the mode and the recorded participants as they were.
void Load_battleInvite::InitTeamInfo(std::string team, std::string nick, int lvl, int Victorys, int idUser) {
    if (!OnClanPage()) return;
    engine::World& world = GetWorld();
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    RoomClient& room = RoomClient::Of(world);
    world.GetLog().Info("InitTeamInfo room friendly");
    // A participant is recorded once, as it sat down; any later announcement changes nothing.
    if (!RoomUserIds::Of(world).SeatCurrentSender(world, idUser, team)) return;
    data->FriendlyMode = true;
    // Read from the room, since only the client that created it went through StartRoomFriendly.
    Mode = be::RoomInt(room, be::kMode);
    bool player = be::RecordTeamInfo(*data, team, nick, lvl, Victorys, idUser);
    // The test path's load goes out from the master alone: the room drops it from anyone else.
    if (player && data->IsTest && room.IsMasterClient()) {
        if (auto* view = GetComponent<engine::realtime::RoomView>()) {
            view->Rpc(std::string(battle_call::LoadGame), engine::realtime::RpcTarget::All);
        }
    }
    ModePvP = be::RoomInt(room, be::kMode);
    ArenaPvP = be::RoomInt(room, be::kMap);
    // Only the master reports, so the server is not told once per client. One a side: the master's
    // own announcement finds 1 of 2 present and stops here; the guest's finds 2 of 2, so the list
    // is reported and the room closed to others.
    if (room.IsMasterClient() && room.PlayerCount() == room.MaxPlayers()) {
        std::string xml = be::BuildParticipantsXml(*data);
        be::ReportParticipants(*data, ModePvP, ArenaPvP, xml, be::kGameTypeFriendly, room.RoomName());
        room.SetOpen(false);
        // NetControl needs its own check here: ReportParticipants tests it too, but only logs and
        // returns when it is null.
        if (data->NetControl) data->NetControl->SendCancelFriendlyMatch();
    }
}

void Load_battleInvite::LoadGame() {
    GetWorld().GetLog().Info("Load game");
    GetWorld().GetScenes().LoadScene(be::kLoadBattleScene);
}

void Load_battleInvite::Back() {
    RoomClient::Of(GetWorld()).LeaveRoom();
    GetWorld().GetScenes().LoadScene("menu");
}

void Load_battleInvite::OnJoinRoomFailed() {
    // Takes down the wait panel that JoinRoom may have put up; otherwise it would stay over the
    // menu after a failed join.
    if (auto* hub = BattleMenu::Of(GetWorld()).Hub.Get()) hub->ShowWaitLoadingPanel(false);
    Toast(GetWorld(), "Room closed!");
}

void Load_battleInvite::OnLeftRoom() {
    if (!OnClanPage()) return;
    GetWorld().GetLog().Info("Left room friendly");
    // Undoes the flag that InitTeamInfo set when a participant was recorded.
    if (DataManager* data = DataManager::Instance(GetWorld())) data->FriendlyMode = false;
    if (auto* chat = BattleMenu::Of(GetWorld()).Chat.Get()) chat->ProcessCloseCancelRoom();
}

const engine::CallTable* Load_battleInvite::Callables() const {
    // Built once and shared by all instances. Remote calls, room notifications and buttons arrive
    // by these names, so renaming a method is harmless but changing a string cuts off its callers.
    static const auto table = engine::CallTable::Of<Load_battleInvite>()
                     .Add(std::string(battle_call::LoadGame), &Load_battleInvite::LoadGame)
                     .Add("Back", &Load_battleInvite::Back)
                     .Add(std::string(rn::JoinedRoom), &Load_battleInvite::OnJoinedRoom)
                     .Add(std::string(rn::JoinRoomFailed), &Load_battleInvite::OnJoinRoomFailed)
                     .Add(std::string(rn::LeftRoom), &Load_battleInvite::OnLeftRoom)
                     .Add(std::string(battle_call::InitTeamInfo), &Load_battleInvite::InitTeamInfo)
                     .Add("StartRoomFriendly", &Load_battleInvite::StartRoomFriendly);
    return &table;
}

// ---- the feed rows ----

void FriendlyRow::SetBattle(Zentrik::Common::Ptr<Zentrik::Common::GameLogic::LogUser> _log, bool bPlayAnim) {
    if (engine::Transform* root = GetTransform().Find("msgroot")) {
        Anim = engine::Handle<engine::Animator>(root->GetEntity().GetComponent<engine::Animator>());
    }
    // Stored before OnSetBattle and the ownership test, which both read it.
    logBattle = std::move(_log);
    OnSetBattle();
    DataManager* data = DataManager::Instance(GetWorld());
    // The user's own offer cannot be joined, so its button is disabled. Without a record or a
    // loaded user the row counts as someone else's.
    bool own = logBattle && data != nullptr && data->User && logBattle->Base.idUser == data->User->Id();
    if (auto* button = JoinBtn.Get()) button->SetInteractable(!own);
    if (own) RegisterOwn(true);
    auto* anim = Anim.Get();
    if (bPlayAnim) {
        if (anim != nullptr) anim->Play(kOpenClip, -1, 0.0f);
    } else if (closeCalled) {
        // The row was closed earlier and its animator may still stand at the end of the close
        // clip, so a reused row has to be put back into the open pose.
        closeCalled = false;
        // The clip's end: the opened row at once.
        if (anim != nullptr) anim->Play(kOpenClip, -1, 1.0f);
    }
}

void FriendlyRow::OnCopied(const engine::CopyMap& map) {
    // Without this a copied row would go on driving the template's button and animator.
    JoinBtn = map.Map(JoinBtn);
    Anim = map.Map(Anim);
}

void BattleFriendlyItem::OnCopied(const engine::CopyMap& map) {
    // The base maps the button and animator; leaving this call out would keep them on the
    // template.
    FriendlyRow::OnCopied(map);
    NickOwnerTx = map.Map(NickOwnerTx);
}

void FriendlyRow::JoinRoom() {
    engine::World& world = GetWorld();
    RoomClient& room = RoomClient::Of(world);
    // One room at a time: the offer is refused before the participant list is touched, as the
    // current room still needs it.
    if (room.InRoom()) {
        Toast(world, "Cannot join other room at this time!");
        return;
    }
    if (!logBattle) return;
    // Emptied before joining, because announcements buffered in the room are appended once it is
    // entered.
    if (DataManager* data = DataManager::Instance(GetWorld())) data->InfoPlayerTeamList.clear();
    room.JoinRoom(std::string(Load_battleInvite::kRoomPrefix) + logBattle->Base.nicksend.value_or(""));
    // The row type decides whether the wait panel covers the time until the join is answered.
    if (ShowsWaitPanel()) {
        if (auto* hub = BattleMenu::Of(world).Hub.Get()) hub->ShowWaitLoadingPanel(true);
    }
}

void FriendlyRow::Close() {
    if (auto* anim = Anim.Get()) anim->Play(kCloseClip, -1, 0.0f);
    // Remembered for SetBattle, in case this row is filled again.
    closeCalled = true;
    StartSequence("RemoveAfterClose", RemoveAfterClose());
}

engine::Sequence FriendlyRow::RemoveAfterClose() {
    // Leaves time for the close clip before the row's data goes. Hub, chat and data are looked up
    // after the wait, as they may have changed during it.
    co_await engine::Seconds{kCloseSeconds};
    engine::World& world = GetWorld();
    battle_menu::ClanChat* chat = BattleMenu::Of(world).Chat.Get();
    DataManager* data = DataManager::Instance(GetWorld());
    if (logBattle) {
        // The offer is removed from the chat's index by id and from the guild events by record,
        // both before RefeshList, so that the refresh no longer finds it.
        if (chat != nullptr) std::erase(chat->indexinList(), logBattle->Id());
        if (data != nullptr && data->EventGuild) std::erase(*data->EventGuild, logBattle);
    }
    if (chat != nullptr) chat->RefeshList(false);
    if (data != nullptr && data->NetControl) data->NetControl->SendCancelFriendlyMatch();
    // Lets the chat forget this row, so it does not keep pointing at a closed one.
    RegisterOwn(false);
    if (auto* hub = BattleMenu::Of(world).Hub.Get()) hub->LockDragScreens(false);
}

void BattleFriendlyItem::OnSetBattle() {
    if (auto* label = NickOwnerTx.Get(); label != nullptr && logBattle) label->SetText(logBattle->Base.nicksend.value_or(""));
}

void BattleFriendlyItem::RegisterOwn(bool self) {
    battle_menu::ClanChat* chat = BattleMenu::Of(GetWorld()).Chat.Get();
    if (chat == nullptr) return;
    // Clears the chat's pointer only if it is still this row, so an older row that closes late
    // cannot wipe out a newer one's registration.
    if (self) chat->SetOwnFriendlyItem(this);
    else if (chat->mBattleFriendlyItem() == this) chat->SetOwnFriendlyItem(nullptr);
}

void Friendly2v2::RegisterOwn(bool self) {
    battle_menu::ClanChat* chat = BattleMenu::Of(GetWorld()).Chat.Get();
    if (chat == nullptr) return;
    // Same rule as for the one-a-side row, but in a slot of its own, so the chat can hold one of
    // each kind.
    if (self) chat->SetOwnFriendly2v2(this);
    else if (chat->mBattleFriendlyItem2() == this) chat->SetOwnFriendly2v2(nullptr);
}

const engine::CallTable* BattleFriendlyItem::Callables() const {
    static const auto table = engine::CallTable::Of<BattleFriendlyItem>()
                                  .Add("JoinRoom", &BattleFriendlyItem::JoinRoom)
                                  .Add("Close", &BattleFriendlyItem::Close);
    return &table;
}

const engine::CallTable* Friendly2v2::Callables() const {
    // Each row type needs its own table, as the entries are bound to the concrete class; this one
    // also takes "SetListPlayer".
    static const auto table = engine::CallTable::Of<Friendly2v2>()
                                  .Add("JoinRoom", &Friendly2v2::JoinRoom)
                                  .Add("Close", &Friendly2v2::Close)
                                  .Add("SetListPlayer", &Friendly2v2::SetListPlayer);
    return &table;
}
