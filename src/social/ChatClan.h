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
class Button;
class InputField;
class Label;
class ListView;
class ListViewItem;
}  // namespace ui
}  // namespace engine

// The clan chat panel of the menu's clan page: the clan feed (DataManager::EventGuild, one row per
// entry by kind), the chat input, the start and cancel of an own friendly-battle offer, and the
// lobby flag when the room layer is back on its master server.
class InfoRequestCardPanel;

class ChatClan : public engine::Component, public screens::ClanChat, public battle_menu::ClanChat {
public:
    static ChatClan* Instance();
    static ChatClan* Instance(engine::World& world);

    ChatClan() = default;
    ChatClan(const ChatClan&) = default;

    // Scene values.
    engine::Handle<engine::ui::ListView> ListChat;
    engine::Handle<engine::Entity> Panel, FriendlyPanel, OfferPanel;
    engine::Handle<engine::ui::InputField> mChatInput;
    engine::Handle<engine::ui::Label> TimeRequestTx;
    engine::Handle<engine::ui::Button> BtnRequestCard;
    engine::Handle<InfoRequestCardPanel> mInfoRequestCard;
    // The local date-time at which the card-request cooldown ends; empty when none is stored.
    std::string strTimeRequestCard;
    int ArenaSelect = 1;  // the arena chosen on the offer panel
    engine::Handle<engine::ui::Label> ArenaIdxTx, ArenaLabelTx, ModeLabelTx;

    std::vector<int> shownEntries;
    engine::Handle<BattleFriendlyItem> ownItem;
    engine::Handle<Friendly2v2> ownItem2;

    void SendChat_click();
    // Sends the typed line when it is not blank once trimmed; the line comes back as a clan event.
    void StartSendCHat();
    void Close_click();
    // The card picker's ask button: asks the clan for 10 copies of the picked card and starts the
    // 180-minute cooldown, kept in the preferences across restarts.
    void SendReuqestCard();
    void ClearCacheAnimation() { shownEntries.clear(); }

    // The friendly-battle offer panel: opened only in the lobby, the arena kept within 1 and the
    // highest unlocked one, started with the mode chooser's caption ("2 vs 2" or 1 vs 1).
    void FriendlyBattle_click();
    void ArenaSel_click(int iAdd);
    void FriendlyStart_click();
    void CancelFriendlyCreate_click();
    void ModeSel_click(int) {}
    void HidePanelBattle();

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
    void Start() override;
    void FixedUpdate() override;
    const engine::CallTable* Callables() const override;
};
