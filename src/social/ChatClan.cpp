/*
 * Shows the clan feed and sends the player's chat lines, card requests and friendly battle offers
 * through the DataManager's NetControl. A new log enters at LoadClanLogFromXml, which refreshes
 * the list view; the view then asks OnGetItemByIndex for its rows. shownEntries links the two: it
 * holds the ids already asked for, so a row knows whether its entry is new. The request cooldown
 * is set by SendReuqestCard, restored by Start and counted down by FixedUpdate. An offer runs from
 * FriendlyBattle_click through ArenaSel_click to StartRoom, and ProcessCloseCancelRoom closes it.
 */
#include "social/ChatClan.h"

#include "battle/entry/Load_battleInvite.h"
#include "model/state/ClanLogLoad.h"
#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/realtime/RoomClient.h"
#include "platform/ui/Build.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ListView.h"
#include "meta/cards/DeckHub.h"
#include "meta/hub/MenuDates.h"
#include "model/ui/CardInfo.h"
#include "model/state/GuiMessages.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "social/CardRequestRows.h"
#include "social/ItemClanEvent.h"

#include <algorithm>

ChatClan* ChatClan::Instance(engine::World& world) { return engine::WorldInstance<ChatClan>::Of(world); }
ChatClan* ChatClan::Instance() { return engine::WorldInstance<ChatClan>::Current(); }

void ChatClan::Awake() {
    engine::World& world = GetWorld();
    engine::WorldInstance<ChatClan>::Set(*this);
    ReplyScreens::Of(world).ClanChat = *this;
    BattleMenu::Of(world).Chat = *this;
}

namespace {
// Start reads this key and SendReuqestCard writes it. Changing the text would orphan a cooldown
// already stored on a device.
constexpr std::string_view kRequestCardKey = "RequestCard";
}

// Locks the button for any stored time, even one long past; FixedUpdate then unlocks it if the
// time has passed or does not parse.
void ChatClan::Start() {
    strTimeRequestCard.clear();
    if (engine::PlayerPrefs::HasKey(kRequestCardKey)) {
        strTimeRequestCard = engine::PlayerPrefs::GetString(kRequestCardKey);
        if (auto* button = BtnRequestCard.Get()) button->SetInteractable(false);
    }
}

// Clears the label first, so every early return leaves it empty. An elapsed time stays in
// strTimeRequestCard, so later steps come back to the same branch and keep the button enabled.
void ChatClan::FixedUpdate() {
    engine::ui::Label* text = TimeRequestTx.Get();
    if (text != nullptr) text->SetText("");
    if (strTimeRequestCard.empty()) return;
    // AssumeLocal reads a text without a zone as local time, to match the DateTime::Now it was
    // made from and is compared with below.
    auto end = engine::DateTime::TryParse(strTimeRequestCard, engine::DateTimeStyles::AssumeLocal);
    if (!end) {
        // A stored text that does not read (the preferences are the device's) ends the cooldown.
        GetWorld().GetLog().Warning("card request: the stored time '{}' does not parse", strTimeRequestCard);
        strTimeRequestCard.clear();
        if (auto* button = BtnRequestCard.Get()) button->SetInteractable(true);
        return;
    }
    engine::TimeSpan span = *end - engine::DateTime::Now();
    // Each part is tested because the larger ones are 0 just after the end: 30 seconds late gives
    // Days, Hours and Minutes 0 and Seconds -30.
    if (span.Days() < 0 || span.Hours() < 0 || span.Minutes() < 0 || span.Seconds() < 0) {
        if (auto* button = BtnRequestCard.Get()) button->SetInteractable(true);
        return;
    }
    if (text != nullptr) text->SetText("Next in : " + CountdownText(span));
}

// Nothing is sent and no cooldown starts until a card is picked and the loaded feed holds no
// request by this player for the same card.
void ChatClan::SendReuqestCard() {
    listItemDonate* picker = listItemDonate::Instance(GetWorld());
    CardInfo* picked = picker != nullptr ? picker->CardClick.Get() : nullptr;
    GuiMessages* gui = GuiMessages::Of(GetWorld());
    auto toast = [&](const char* text) {
        if (gui != nullptr) gui->LoadMsg(text);
        else GetWorld().GetLog().Info("{}", text);
    };
    if (picked == nullptr) {
        toast("Select card to ask!");
        return;
    }
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    int own = data->User ? data->User->Id() : 0;
    int card = picked->IdCard();
    if (data->EventGuild) {
        for (const auto& entry : *data->EventGuild) {
            // Kind 8 is a card request, as in OnGetItemByIndex. Requests by other members, or for
            // another card, do not block this one.
            if (entry && entry->Base.idLog == 8 && entry->Base.idUser == own && entry->Base.idCardRequest == card) {
                toast("Card require exist!");
                return;
            }
        }
    }
    if (data->NetControl) data->NetControl->SendRequestCard(card, 10);
    // Stores the end, not the start, so the countdown is one subtraction: a request at 10:00
    // stores 13:00, and at 11:30 there is 1 hour 30 minutes left. The text must stay readable for
    // the TryParse in FixedUpdate.
    strTimeRequestCard = MenuDates::ToText(engine::DateTime::Now().AddMinutes(180));
    engine::PlayerPrefs::SetString(kRequestCardKey, strTimeRequestCard);
    if (auto* button = BtnRequestCard.Get()) button->SetInteractable(false);
    if (picker != nullptr) {
        if (auto* panel = picker->Panel.Get()) panel->SetActive(false);
    }
}

// The marks are cleared before the refresh, so that rows built from the new log count as first
// shown. The view then moves to the last entry: with 40 entries, index 39.
void ChatClan::LoadClanLogFromXml(const std::string& content) {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    // A document that does not read keeps the feed and its play-once marks.
    if (ClanLogXml::Load(*data, content)) ClearCacheAnimation();
    RefeshList(true);
    int count = data->EventGuild ? static_cast<int>(data->EventGuild->size()) : 0;
    if (count > 0) MoveToPosition(count - 1);
}

void ChatClan::SendChat_click() {
    if (auto* input = mChatInput.Get()) {
        input->GetEntity().SetActive(true);
        input->ActivateInputField();
    }
}

void ChatClan::StartSendCHat() {
    engine::ui::InputField* input = mChatInput.Get();
    if (input == nullptr) return;
    const std::string& text = input->Text();
    // A blank line leaves the field open and sends nothing. Other text goes out untrimmed, with
    // its outer spaces.
    if (text.find_first_not_of(" \t\r\n\v\f") == std::string::npos) return;
    DataManager* data = DataManager::Instance(GetWorld());
    // text is held by reference, so the send has to come before SetText empties the field.
    if (data != nullptr && data->NetControl) data->NetControl->SendChatClan(text);
    input->SetText("");
    input->GetEntity().SetActive(false);
}

void ChatClan::Close_click() {
    if (auto* panel = Panel.Get()) panel->SetActive(false);
}

// The first call hands the view its row callback and count, and bResetPos has no effect then.
// Later calls set the count and also refresh the shown rows, since entries can change while their
// number stays the same.
void ChatClan::RefeshList(bool bResetPos) {
    auto* list = ListChat.Get();
    DataManager* data = DataManager::Instance(GetWorld());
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

// The arguments are unused: deck and feed are redrawn from shared state, so that state must be
// updated before this call. The false keeps the scroll position from being reset.
void ChatClan::UpdateCardReceive(int, int, int, int) {
    if (cards::DeckHub* hub = DeckHubRef::Current()) {
        hub->UpdateCardListCollect();
        hub->LoadCardJoinBattle();
    }
    RefeshList(false);
}

engine::ui::ListViewItem* ChatClan::OnGetItemByIndex(engine::ui::ListView& list, int index) {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->EventGuild || index < 0 || static_cast<std::size_t>(index) >= data->EventGuild->size()) {
        return nullptr;
    }
    const auto& entry = (*data->EventGuild)[static_cast<std::size_t>(index)];
    if (!entry) return nullptr;
    // Decides whether a row is told it is new. Entry 57 gives true the first time it is asked for
    // and false when it scrolls back into view, until ClearCacheAnimation empties the list.
    bool first = std::find(shownEntries.begin(), shownEntries.end(), entry->Id()) == shownEntries.end();
    if (first) shownEntries.push_back(entry->Id());
    const auto& log = entry->Base;
    auto textRow = [&](const char* templateName, const std::string& text) -> engine::ui::ListViewItem* {
        engine::ui::ListViewItem* row = list.NewListViewItem(templateName);
        if (row == nullptr) return nullptr;
        if (auto* item = row->GetComponent<ItemClanEvent>()) item->SetText(text, first);
        return row;
    };
    std::string nick = log.nicksend.value_or("");
    // idLog chooses the row template and how it is filled: 4 is a chat line, 6 a join, 7 a leave,
    // 3 a kick, 8 a card request, 9 a donation and 10 a friendly battle. The template names must
    // match those the list view knows.
    switch (log.idLog) {
        case 4: {
            std::string own = data->User ? data->User->Base.NickName.value_or("") : std::string();
            // Own lines are told apart by nickname, not by user id. Testing nicksend itself keeps
            // an entry without a sender from matching an empty own name.
            engine::ui::ListViewItem* row = list.NewListViewItem(log.nicksend && nick == own ? "UserChat" : "OtherChat");
            if (row == nullptr) return nullptr;
            ChatMsg msg;
            msg.mPersonId = log.idUser;
            msg.Nick = nick;
            msg.mSrtMsg = log.content.value_or("") + "\n " + ClanFeedTimeAgo(log.dateTime.value_or(""));
            if (auto* item = row->GetComponent<ItemClanEvent>()) item->SetItemData(msg, index, first);
            return row;
        }
        case 6: return textRow("JoinGuild", nick + " Join Guild");
        case 7: return textRow("LeftGuild", nick + " Left Guild");
        case 3: return textRow("LeftGuild", nick + " Kick " + log.NickReceive.value_or(""));
        case 2: return list.NewListViewItem("BattleResult");
        case 8: {
            engine::ui::ListViewItem* row = list.NewListViewItem("RequestCard");
            if (row == nullptr) return nullptr;
            if (auto* item = row->GetComponent<RequestCardItem>()) item->SetCardRequest(entry, first);
            return row;
        }
        case 9: {
            engine::ui::ListViewItem* row = list.NewListViewItem("DonateCard");
            if (row == nullptr) return nullptr;
            if (auto* item = row->GetComponent<getCardDonated>()) item->SetLog(entry, first);
            return row;
        }
        case 10: {
            // Other modes are turned away here, so the tests below can take anything but 1 as 2.
            if (log.mode != 1 && log.mode != 2) return nullptr;
            engine::ui::ListViewItem* row = list.NewListViewItem(log.mode == 1 ? "Battle1" : "Battle2");
            if (row == nullptr) return nullptr;
            if (log.mode == 1) {
                if (auto* item = row->GetComponent<BattleFriendlyItem>()) item->SetBattle(entry, first);
            } else if (auto* item = row->GetComponent<Friendly2v2>()) {
                item->SetBattle(entry, first);
            }
            return row;
        }
        default: return nullptr;
    }
}

void ChatClan::FriendlyBattle_click() {
    battle_menu::MenuHub* hub = BattleMenu::Of(GetWorld()).Hub.Get();
    if (hub == nullptr || !hub->InLobby()) return;
    if (auto* panel = OfferPanel.Get()) panel->SetActive(true);
    // Each opening starts again at arena 1; the step of 0 reuses ArenaSel_click to apply the
    // limits and fill both labels.
    ArenaSelect = 1;
    ArenaSel_click(0);
}

// Steps the arena and holds it at the ends: with 5 unlocked, 5 plus 1 gives 6 and falls back to 5,
// while 1 minus 1 gives 0 and rises to 1. Without user data the limit is 1.
void ChatClan::ArenaSel_click(int iAdd) {
    DataManager* data = DataManager::Instance(GetWorld());
    int unlocked = data != nullptr && data->User ? data->User->Base.ArenaUnlock : 1;
    int n = ArenaSelect + iAdd;
    if (n <= 0) n = 1;
    if (n > unlocked) n = unlocked;
    ArenaSelect = n;
    if (auto* label = ArenaIdxTx.Get()) label->SetText("Arena " + std::to_string(n));
    if (auto* label = ArenaLabelTx.Get(); label != nullptr && data != nullptr) {
        label->SetText(data->TranslateText("ArenaName" + std::to_string(n)));
    }
}

void ChatClan::FriendlyStart_click() {
    auto* mode = ModeLabelTx.Get();
    StartRoom(mode != nullptr ? mode->Text() : std::string());
}

void ChatClan::CancelFriendlyCreate_click() {
    if (auto* panel = OfferPanel.Get()) panel->SetActive(false);
}

void ChatClan::HidePanelBattle() {
    if (auto* panel = FriendlyPanel.Get()) panel->SetActive(false);
}

// Lowers the lobby flag, so FriendlyBattle_click opens no second offer until OnConnectedToMaster
// raises it again. The server message and the room get the same arena and mode.
void ChatClan::StartRoom(std::string strmode) {
    engine::World& world = GetWorld();
    if (auto* panel = OfferPanel.Get()) panel->SetActive(false);
    battle_menu::MenuHub* hub = BattleMenu::Of(world).Hub.Get();
    if (hub != nullptr) {
        hub->LockDragScreens(true);
        hub->SetInLobby(false);
    }
    engine::ui::ShowSlideIn(FriendlyPanel.Get());
    // The caption is compared exactly, and any other text, including an empty one, means 1 vs 1.
    // Rewording the "2 vs 2" caption needs the same change here.
    int mode = strmode == "2 vs 2" ? 2 : 1;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->NetControl) data->NetControl->SendFriendLyBattle(ArenaSelect, mode);
    std::string nick = data != nullptr && data->User ? data->User->Base.NickName.value_or("") : std::string();
    if (Load_battleInvite* invite = Load_battleInvite::Instance(GetWorld())) invite->StartRoomFriendly(mode, ArenaSelect, nick);
}

// Only leaves the room; the panel and the offer's rows are closed separately by
// ProcessCloseCancelRoom.
void ChatClan::FriendlyBattleCancel() { engine::realtime::RoomClient::Of(GetWorld()).LeaveRoom(); }

void ChatClan::ProcessCloseCancelRoom() {
    engine::ui::SlideOut(FriendlyPanel.Get());
    if (auto* row = ownItem.Get()) row->Close();
    if (auto* row = ownItem2.Get()) row->Close();
}

// Keeps the row of the player's own offer for ProcessCloseCancelRoom; a later call replaces the
// earlier row.
void ChatClan::SetOwnFriendlyItem(BattleFriendlyItem* row) { ownItem = engine::Handle<BattleFriendlyItem>(row); }
void ChatClan::SetOwnFriendly2v2(Friendly2v2* row) { ownItem2 = engine::Handle<Friendly2v2>(row); }

void ChatClan::OnConnectedToMaster() {
    if (auto* hub = BattleMenu::Of(GetWorld()).Hub.Get()) hub->SetInLobby(true);
}

// Binds methods to the text names they are called by, so renaming a method must leave its string
// alone. The last entry ties OnConnectedToMaster to the room layer's notification. The table is
// built once and shared by all instances, as it holds no object.
const engine::CallTable* ChatClan::Callables() const {
    static const auto table =
        engine::CallTable::Of<ChatClan>()
            .Add("StartRoom", &ChatClan::StartRoom)
            .Add("SendChat_click", &ChatClan::SendChat_click)
            .Add("StartSendCHat", &ChatClan::StartSendCHat)
            .Add("Close_click", &ChatClan::Close_click)
            .Add("SendReuqestCard", &ChatClan::SendReuqestCard)
            .Add("FriendlyBattle_click", &ChatClan::FriendlyBattle_click)
            .Add("ArenaSel_click", &ChatClan::ArenaSel_click)
            .Add("FriendlyStart_click", &ChatClan::FriendlyStart_click)
            .Add("CancelFriendlyCreate_click", &ChatClan::CancelFriendlyCreate_click)
            .Add("ModeSel_click", &ChatClan::ModeSel_click)
            .Add("HidePanelBattle", &ChatClan::HidePanelBattle)
            .Add("FriendlyBattleCancel", &ChatClan::FriendlyBattleCancel)
            .Add(std::string(engine::realtime::room_notification::ConnectedToMaster), &ChatClan::OnConnectedToMaster);
    return &table;
}
