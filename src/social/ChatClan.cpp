#include "social/ChatClan.h"

#include "battle/BattleEntry.h"
#include "battle/Load_battleInvite.h"
#include "model/state/ClanLogLoad.h"
#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/ui/ListView.h"

#include <algorithm>

ChatClan* ChatClan::Instance() { return engine::World::Current().Slot<engine::Handle<ChatClan>>().Get(); }

void ChatClan::Awake() {
    engine::World& world = GetWorld();
    world.Slot<engine::Handle<ChatClan>>() = engine::Handle<ChatClan>(this);
    ReplyScreens::Of(world).ClanChat = *this;
    BattleMenu::Of(world).Chat = *this;
}

void ChatClan::LoadClanLogFromXml(const std::string& content) {
    if (DataManager* data = DataManager::Instance()) ClanLogXml::Load(*data, content);
    RefeshList(true);
}

void ChatClan::RefeshList(bool bResetPos) {
    auto* list = ListChat.Get();
    DataManager* data = DataManager::Instance();
    if (list == nullptr || data == nullptr) return;
    int count = data->EventGuild ? static_cast<int>(data->EventGuild->size()) : 0;
    if (!list->IsInitialized()) {
        list->InitListView(count, [this](engine::ui::ListView& view, int index) { return OnGetItemByIndex(view, index); });
        return;
    }
    list->SetListItemCount(count, bResetPos);
    list->RefreshAllShownItem();
}

void ChatClan::MoveToPosition(int itemIndex) {
    if (auto* list = ListChat.Get()) list->MovePanelToItemIndex(itemIndex);
}

void ChatClan::UpdateCardReceive(int, int, int, int) { RefeshList(false); }

engine::ui::ListViewItem* ChatClan::OnGetItemByIndex(engine::ui::ListView& list, int index) {
    DataManager* data = DataManager::Instance();
    if (data == nullptr || !data->EventGuild || index < 0 || static_cast<std::size_t>(index) >= data->EventGuild->size()) {
        return nullptr;
    }
    const auto& entry = (*data->EventGuild)[static_cast<std::size_t>(index)];
    if (!entry || entry->Base.idLog != 10 || (entry->Base.mode != 1 && entry->Base.mode != 2)) return nullptr;
    bool first = std::find(shownEntries.begin(), shownEntries.end(), entry->Id()) == shownEntries.end();
    if (first) shownEntries.push_back(entry->Id());
    engine::ui::ListViewItem* row = list.NewListViewItem(entry->Base.mode == 1 ? "Battle1" : "Battle2");
    if (row == nullptr) return nullptr;
    if (entry->Base.mode == 1) {
        if (auto* item = row->GetComponent<BattleFriendlyItem>()) item->SetBattle(entry, first);
    } else if (auto* item = row->GetComponent<Friendly2v2>()) {
        item->SetBattle(entry, first);
    }
    return row;
}

void ChatClan::StartRoom(std::string strmode) {
    engine::World& world = GetWorld();
    if (auto* panel = OfferPanel.Get()) panel->SetActive(false);
    battle_menu::MenuHub* hub = BattleMenu::Of(world).Hub.Get();
    if (hub != nullptr) {
        hub->LockDragScreens(true);
        hub->SetInLobby(false);
    }
    battle_entry::ShowSlideIn(FriendlyPanel.Get());
    int mode = strmode == "2 vs 2" ? 2 : 1;
    DataManager* data = DataManager::Instance();
    if (data != nullptr && data->NetControl) data->NetControl->SendFriendLyBattle(ArenaSelect, mode);
    std::string nick = data != nullptr && data->User ? data->User->Base.NickName.value_or("") : std::string();
    if (Load_battleInvite* invite = Load_battleInvite::Instance()) invite->StartRoomFriendly(mode, ArenaSelect, nick);
}

void ChatClan::FriendlyBattleCancel() { engine::realtime::RoomClient::Of(GetWorld()).LeaveRoom(); }

void ChatClan::ProcessCloseCancelRoom() {
    battle_entry::SlideOut(FriendlyPanel.Get());
    if (auto* row = ownItem.Get()) row->Close();
    if (auto* row = ownItem2.Get()) row->Close();
}

void ChatClan::SetOwnFriendlyItem(BattleFriendlyItem* row) { ownItem = engine::Handle<BattleFriendlyItem>(row); }
void ChatClan::SetOwnFriendly2v2(Friendly2v2* row) { ownItem2 = engine::Handle<Friendly2v2>(row); }

void ChatClan::OnConnectedToMaster() {
    if (auto* hub = BattleMenu::Of(GetWorld()).Hub.Get()) hub->SetInLobby(true);
}

const engine::CallTable* ChatClan::Callables() const {
    static const auto table =
        engine::CallTable::Of<ChatClan>()
            .Add("StartRoom", &ChatClan::StartRoom)
            .Add("FriendlyBattleCancel", &ChatClan::FriendlyBattleCancel)
            .Add(std::string(engine::realtime::room_notification::ConnectedToMaster), &ChatClan::OnConnectedToMaster);
    return &table;
}
