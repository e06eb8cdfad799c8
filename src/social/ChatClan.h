#pragma once

#include "battle/BattleMenu.h"
#include "model/state/ReplyScreens.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <vector>

namespace engine {
class Entity;
namespace ui {
class InputField;
class ListView;
class ListViewItem;
}  // namespace ui
}  // namespace engine

// The clan chat panel of the menu's clan page: the clan feed (DataManager::EventGuild, one row per
// entry by kind), the chat input, the start and cancel of an own friendly-battle offer, and the
// lobby flag when the room layer is back on its master server.
class ChatClan : public engine::Component, public screens::ClanChat, public battle_menu::ClanChat {
public:
    static ChatClan* Instance();

    ChatClan() = default;
    ChatClan(const ChatClan&) = default;

    // Scene values.
    engine::Handle<engine::ui::ListView> ListChat;
    engine::Handle<engine::Entity> Panel, FriendlyPanel, OfferPanel;
    engine::Handle<engine::ui::InputField> mChatInput;
    int ArenaSelect = 1;  // the arena chosen on the offer panel

    std::vector<int> shownEntries;
    engine::Handle<BattleFriendlyItem> ownItem;
    engine::Handle<Friendly2v2> ownItem2;

    void SendChat_click();
    // Sends the typed line when it is not blank once trimmed; the line comes back as a clan event.
    void StartSendCHat();
    void Close_click();
    void ClearCacheAnimation() { shownEntries.clear(); }

    void StartRoom(std::string strmode);
    void FriendlyBattleCancel();
    void OnConnectedToMaster();
    engine::ui::ListViewItem* OnGetItemByIndex(engine::ui::ListView& list, int index);

    // screens::ClanChat and battle_menu::ClanChat
    void LoadClanLogFromXml(const std::string& content) override;
    void RefeshList(bool bResetPos) override;
    void MoveToPosition(int itemIndex) override;
    void UpdateCardReceive(int idLogDelete, int idUserGet, int idCardGet, int iTotalAdd) override;
    std::vector<int>& indexinList() override { return shownEntries; }
    void ProcessCloseCancelRoom() override;
    void SetOwnFriendlyItem(BattleFriendlyItem* row) override;
    void SetOwnFriendly2v2(Friendly2v2* row) override;
    BattleFriendlyItem* mBattleFriendlyItem() const override { return ownItem.Get(); }
    Friendly2v2* mBattleFriendlyItem2() const override { return ownItem2.Get(); }

    void Awake() override;
    const engine::CallTable* Callables() const override;
};
