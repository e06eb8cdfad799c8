/*
 * Shows clan card requests and donations and sends the player's answers to the server. The picker
 * lists the player's cards, the request row lets the player give copies, the info panel shows the
 * time left, and the donation row lets the receiver collect. They share the state in DataManager:
 * the player's cards, the clan feed, and the sets of donations being collected or already
 * credited. Donating lowers the local card count before the request is sent, and collecting marks
 * the donation first, so redrawn rows already reflect the action.
 */
#include "social/CardRequestRows.h"

#include "meta/cards/DeckHub.h"
#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "model/state/PaidRequests.h"
#include "model/state/TextTable.h"
#include "model/ui/CardInfo.h"
#include "model/ui/GuiManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/DateTime.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "social/ChatClan.h"
#include "social/ItemClanEvent.h"

#include <algorithm>
#include <charconv>
#include <optional>

using Zentrik::Common::Ptr;
using Zentrik::Common::GameLogic::LogUser;
using Zentrik::Common::GameLogic::UserRoleKV;

namespace {

// Accepts a whole number only when it fills the entire text: "12" gives 12, while "12a", " 12",
// "+12", an empty text and a number too large for int give nothing. "-3" does parse, so callers
// must check the sign.
std::optional<int> ParseWhole(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next != end || text.empty()) return std::nullopt;
    return value;
}

// Returns the player's own entry and not a copy of its values, so a change to it changes the
// player's data. Null when the card is not held or the user data is not there yet.
Ptr<UserRoleKV> OwnCard(int roleId) {
    DataManager* data = DataManager::Instance();
    if (data == nullptr || !data->User || !data->User->UserRoles) return nullptr;
    for (const auto& card : *data->User->UserRoles) {
        if (card && card->Base.RoleId == roleId) return card;
    }
    return nullptr;
}

int OwnUserId() {
    DataManager* data = DataManager::Instance();
    // Without user data the id falls back to 0.
    return data != nullptr && data->User ? data->User->Id() : 0;
}

int OwnClanId() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->User ? data->User->Base.ClanID : 0;
}

// A donation the player asked to collect, or one already credited: its button stays off.
bool Collecting(int donationId) {
    DataManager* data = DataManager::Instance();
    return data != nullptr && (data->DonationsCollecting.contains(donationId) || data->DonationsCredited.contains(donationId));
}

GameServerClient* Net() {
    DataManager* data = DataManager::Instance();
    // Null until DataManager has a connection object, so callers test it before sending.
    return data != nullptr && data->NetControl ? data->NetControl.get() : nullptr;
}

// Either image may be null. An unknown card clears the rarity picture, so a reused row does not
// keep the previous card's.
void SetCardPictures(int cardId, engine::ui::Image* picture, engine::ui::Image* rarity) {
    GuiManager* gui = GuiManager::Instance();
    DataManager* data = DataManager::Instance();
    if (picture != nullptr && gui != nullptr) picture->SetSprite(gui->GetCardSpriteByID(cardId));
    if (rarity == nullptr) return;
    auto card = data != nullptr ? data->GetCardBase(cardId) : nullptr;
    rarity->SetSprite(card && gui != nullptr ? gui->GetSpriteRarity(card->RarityDesc) : std::nullopt);
}

// The time left until a request's end (universal time without a zone); negative once past.
std::optional<engine::TimeSpan> TimeToEnd(const std::string& dateTime) {
    auto end = engine::DateTime::TryParse(dateTime, engine::DateTimeStyles::AssumeUniversal);
    if (!end) {
        engine::World::Current().GetLog().Warning("card request: '{}' is not a date and time", dateTime);
        return std::nullopt;
    }
    // The end is converted to local time because the clock it is compared with is local; mixing
    // the two would shift the result by the zone offset.
    return end->ToLocalTime() - engine::DateTime::Now();
}

// Seconds are not looked at, so a span whose days, hours and minutes are all zero still counts as
// open.
bool MinutePast(const engine::TimeSpan& span) { return span.Days() < 0 || span.Hours() < 0 || span.Minutes() < 0; }

// The copies a request still needs: asked for, less those collected and those donated to its
// requester for its card and not collected yet (the donation rows of the feed).
int StillNeeded(const LogUser& request) {
    const auto& r = request.Base;
    // Worked out in 64 bits so that adding up many feed rows cannot overflow. With 10 asked for, 4
    // collected and an uncollected donation of 3, the result is 3.
    std::int64_t need = static_cast<std::int64_t>(r.totalCardRequest) - r.totalCardReceive;
    DataManager* data = DataManager::Instance();
    if (data != nullptr && data->EventGuild) {
        for (const auto& entry : *data->EventGuild) {
            // Rows count only when they are donations (idLog 9) for the same requester and the
            // same card.
            if (!entry || entry->Base.idLog != 9 || entry->Base.idUserReceive != r.idUser || entry->Base.idCardRequest != r.idCardRequest) continue;
            // A credited donation is taken as already part of totalCardReceive; subtracting it
            // again would count it twice.
            if (data->DonationsCredited.contains(entry->Id())) continue;
            // A negative amount in a row must not raise the need.
            need -= std::max(entry->Base.totalCardReceive, 0);
        }
    }
    // More donated than asked for gives 0, never a negative need.
    return static_cast<int>(std::clamp<std::int64_t>(need, 0, r.totalCardRequest));
}

void RedrawCards() {
    // The card screen may not exist at this moment; then there is nothing to redraw.
    if (cards::DeckHub* hub = DeckHubRef::Current()) {
        hub->UpdateCardListCollect();
        hub->LoadCardJoinBattle();
    }
}

using engine::ui::SetText;

}  // namespace

// Zero days and hours are left out, but minutes always appear: 1 day and 5 minutes gives "1d 5 m
// ", with a trailing space.
std::string CountdownText(const engine::TimeSpan& span) {
    std::string text;
    if (span.Days() != 0) text += std::to_string(span.Days()) + "d ";
    if (span.Hours() != 0) text += std::to_string(span.Hours()) + " h ";
    return text + std::to_string(span.Minutes()) + " m ";
}

std::string RequestTimeText(const std::string& dateTime) {
    auto span = TimeToEnd(dateTime);
    // A date that cannot be read shows the same text as one that has passed.
    if (!span || MinutePast(*span)) return "End of time";
    return "Reset in : " + CountdownText(*span);
}

// ---- the picker ----

listItemDonate* listItemDonate::Instance(engine::World& world) {
    return engine::WorldInstance<listItemDonate>::Of(world);
}
listItemDonate* listItemDonate::Instance() { return engine::WorldInstance<listItemDonate>::Current(); }

void listItemDonate::Start() {
    engine::WorldInstance<listItemDonate>::Set(*this);
    CardTileHooks::Of(GetWorld()).Donate = *this;
    // Show may have set the list up already, and it must be initialised only once.
    if (auto* list = List.Get(); list != nullptr && !list->IsInitialized()) {
        list->InitListView(1, [this](engine::ui::ListView& view, int index) { return OnGetItemByIndex(view, index); });
    }
}

void listItemDonate::Show() {
    // The picker's panel starts hidden: it registers for the card faces when first opened.
    engine::WorldInstance<listItemDonate>::Set(*this);
    CardTileHooks::Of(GetWorld()).Donate = *this;
    // The previous choice is dropped each time the picker opens, and its border is hidden with it.
    CardClick = nullptr;
    if (auto* border = BorderSelect.Get()) border->SetActive(false);
    // The list is rebuilt from the player's cards on each opening, so cards gained since the last
    // one appear. Null entries and cards with a RoleId of 1000 or more are left out.
    listCard.clear();
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->User && data->User->UserRoles) {
        for (const auto& card : *data->User->UserRoles) {
            if (card && card->Base.RoleId < 1000) listCard.push_back(card);
        }
    }
    if (auto* panel = Panel.Get()) panel->SetActive(true);
    RefeshList(false);
}

void listItemDonate::RefeshList(bool) {
    mListItemTotalCount = static_cast<int>(listCard.size());
    // Rounds up so that a partly filled last row is still shown: at four cards to a row, 10 cards
    // give 2 full rows and 1 more.
    int rows = mListItemTotalCount / mItemCountPerRow + (mListItemTotalCount % mItemCountPerRow > 0 ? 1 : 0);
    auto* list = List.Get();
    if (list == nullptr) return;
    // A list not yet set up takes the row count at initialisation, so the refresh below is needed
    // only on later calls.
    if (!list->IsInitialized()) {
        list->InitListView(rows, [this](engine::ui::ListView& view, int index) { return OnGetItemByIndex(view, index); });
        return;
    }
    list->SetListItemCount(rows, false);
    // The row count alone may be unchanged while the cards differ, so the visible rows are filled
    // again.
    list->RefreshAllShownItem();
}

void listItemDonate::MoveToPosition(int itemIndex) {
    if (auto* list = List.Get()) list->MovePanelToItemIndex(itemIndex);
}

// Called by the list view for each row it needs. Returning null means there is no row for that
// index.
engine::ui::ListViewItem* listItemDonate::OnGetItemByIndex(engine::ui::ListView& list, int index) {
    if (index < 0) return nullptr;
    engine::ui::ListViewItem* row = list.NewListViewItem("ItemPrefab1");
    if (row == nullptr) return nullptr;
    // Inactive slots are included, because an earlier fill may have switched some off in a row
    // that is now reused.
    std::vector<CardInfo*> slots = row->GetEntity().GetComponentsInChildren<CardInfo>(true);
    for (int s = 0; s < static_cast<int>(slots.size()) && s < mItemCountPerRow; ++s) {
        // At four to a row, slot 1 of row 2 shows card 9. Slots past the last card are hidden and
        // never read from listCard.
        int card = index * mItemCountPerRow + s;
        bool shown = card < mListItemTotalCount;
        slots[static_cast<std::size_t>(s)]->GetEntity().SetActive(shown);
        if (shown) slots[static_cast<std::size_t>(s)]->SetCard(listCard[static_cast<std::size_t>(card)]->Base.RoleId, 0);
    }
    return row;
}

// One border serves all tiles: it is moved under the chosen tile and centred there, so the earlier
// choice loses it.
void listItemDonate::Pick(CardInfo& tile) {
    CardClick = &tile;
    if (auto* border = BorderSelect.Get()) {
        border->SetActive(true);
        border->GetTransform().SetParent(&tile.GetTransform(), false);
        border->GetTransform().SetLocalPosition({0, 0, 0});
    }
}

const engine::CallTable* listItemDonate::Callables() const {
    static const auto table = engine::CallTable::Of<listItemDonate>().Add("Show", &listItemDonate::Show);
    return &table;
}

// ---- the info panel ----

void InfoRequestCardPanel::SetInfo(const Ptr<LogUser>& eventCLan, engine::ui::RectTransform* RectInfoBtn) {
    engine::ui::ShowSlideIn(&GetEntity());
    // Without a log entry the panel still opens, with the time text it had before. A missing date
    // is shown as ended.
    if (eventCLan) SetText(TimeRemainTx, RequestTimeText(eventCLan->Base.dateTime.value_or("")));
    // The panel is placed at the info button of the row that opened it.
    if (auto* rect = RectPanel.Get(); rect != nullptr && RectInfoBtn != nullptr) {
        rect->GetTransform().SetPosition(RectInfoBtn->GetTransform().Position());
    }
}

void InfoRequestCardPanel::Close_click() { engine::ui::SlideOut(&GetEntity()); }
void InfoRequestCardPanel::Hide() { GetEntity().SetActive(false); }

const engine::CallTable* InfoRequestCardPanel::Callables() const {
    static const auto table = engine::CallTable::Of<InfoRequestCardPanel>().Add("Close_click", &InfoRequestCardPanel::Close_click);
    return &table;
}

// ---- the request row ----

void RequestCardItem::Start() {
    SetText(LblsetQuantityCard, text_table::Text("LblsetQuantityCard"));
    SetText(LblDonateBtn, text_table::Text("LblDonateBtn"));
    SetText(LblTittleRequest, text_table::Text("LblTittleRequest"));
}

// A copied row must drive its own labels, images and inputs, so each handle is translated to its
// counterpart in the copy. A handle added to the row needs a line here too.
void RequestCardItem::OnCopied(const engine::CopyMap& map) {
    for (auto* label : {&Nicktx, &DateTimeTx, &ValueReceived, &LblsetQuantityCard, &LblDonateBtn, &LblTittleRequest}) {
        *label = map.Map(*label);
    }
    for (auto* image : {&Fill, &CardImg, &RarityImg}) *image = map.Map(*image);
    InputFieldSend = map.Map(InputFieldSend);
    BtnDonate = map.Map(BtnDonate);
    RectInfoBtn = map.Map(RectInfoBtn);
    Anim = map.Map(Anim);
}

// Fills the row from a request and decides whether the player may donate. It can be called again
// on the same row; the entry animation plays only when asked for.
void RequestCardItem::SetCardRequest(const Ptr<LogUser>& logCard, bool bplayAnim) {
    if (bplayAnim) {
        if (auto* anim = Anim.Get()) anim->Play("UserChat");
    }
    // Stored before the null test, so a null entry also clears the row's old request and its
    // buttons then send nothing.
    cardRequest = logCard;
    if (!logCard) return;
    const auto& log = logCard->Base;
    SetText(Nicktx, log.nicksend.value_or(""));
    SetText(ValueReceived, std::to_string(log.totalCardReceive) + "/" + std::to_string(log.totalCardRequest));
    if (auto* fill = Fill.Get()) {
        // A request for zero copies shows an empty bar instead of dividing by zero; 4 of 10 fills
        // it to 0.4.
        fill->SetFillAmount(log.totalCardRequest > 0 ? static_cast<float>(log.totalCardReceive) / static_cast<float>(log.totalCardRequest) : 0.0f);
    }
    Ptr<UserRoleKV> own = OwnCard(log.idCardRequest);
    const int need = StillNeeded(*logCard);
    if (auto* input = InputFieldSend.Get()) {
        // Suggests the smallest of the copies held, 5 and the copies still needed: with 8 held and
        // 3 needed the field shows 3. The text is set without notifying, so the edit handler does
        // not run for it.
        input->SetTextWithoutNotify(own ? std::to_string(std::min({own->Base.Exp, 5, need})) : "0");
    }
    SetCardPictures(log.idCardRequest, CardImg.Get(), RarityImg.Get());
    auto span = TimeToEnd(log.dateTime.value_or(""));
    // The button needs someone else's request, at least one copy in hand, a readable end that has
    // not passed, and copies still missing.
    bool on = log.idUser != OwnUserId() && own && own->Base.Exp > 0 && span && !MinutePast(*span) && need > 0;
    if (auto* button = BtnDonate.Get()) button->SetInteractable(on);
    SetText(DateTimeTx, RequestTimeText(log.dateTime.value_or("")));
}

// Corrects the amount after an edit: text that is not a whole number, or a card not held, becomes
// 0, and an amount above the copies held is lowered to that count. Zero and negative amounts pass
// through here and are refused when sending.
void RequestCardItem::EditChangeValueSend() {
    engine::ui::InputField* input = InputFieldSend.Get();
    if (input == nullptr) return;
    auto value = ParseWhole(input->Text());
    Ptr<UserRoleKV> own = cardRequest ? OwnCard(cardRequest->Base.idCardRequest) : nullptr;
    if (!value || !own) input->SetTextWithoutNotify("0");
    else if (*value > own->Base.Exp) input->SetTextWithoutNotify(std::to_string(own->Base.Exp));
}

// Sends a donation after checking the typed amount again, since the cards held and the feed may
// have changed after the edit. The steps run from checks to the single-request guard, then the
// local deduction, then the message to the server.
void RequestCardItem::SendCardToOther() {
    engine::ui::InputField* input = InputFieldSend.Get();
    if (input == nullptr || !cardRequest) return;
    auto value = ParseWhole(input->Text());
    if (!value) {
        GetWorld().GetLog().Info(" invalid num ");
        return;
    }
    const auto& log = cardRequest->Base;
    // A request with 10 or more copies already collected takes no further donation, whatever its
    // total.
    if (*value <= 0 || log.totalCardReceive > 9) return;
    Ptr<UserRoleKV> own = OwnCard(log.idCardRequest);
    // Copies beyond those held do not go (the amount is capped on edit, checked again here).
    if (!own || *value > own->Base.Exp) return;
    // Nor beyond what the request still needs once earlier donations are counted.
    const int count = std::min(*value, StillNeeded(*cardRequest));
    // With 5 typed and 3 still needed, 3 are sent; with none needed, nothing is deducted or sent.
    if (count <= 0) {
        GetWorld().GetLog().Info("card request {}: it needs no more copies; nothing donated", cardRequest->Id());
        return;
    }
    // One donation until the server has told the clan of it (or until it is given up).
    auto press = PaidRequests::Of(GetWorld()).Begin(std::string(PaidRequests::kDonation), *this);
    // The guard is taken before the deduction, so a press refused because another donation is
    // pending costs no copies.
    if (!press) return;
    // This lowers the player's shared card entry, and the card screen is redrawn from it straight
    // away without waiting for the server.
    own->Base.Exp -= count;
    RedrawCards();
    if (GameServerClient* net = Net()) {
        net->SendDonateCard(OwnClanId(), log.idUser, log.nicksend.value_or(""), log.idCardRequest, count);
    }
    if (ChatClan* chat = ChatClan::Instance(GetWorld())) chat->RefeshList(false);
    // Uses the amount really sent: typing 8 when only 3 are needed does not count towards the
    // achievement.
    if (count > 4) {
        if (DataManager* data = DataManager::Instance(GetWorld())) data->AddAchivement(11, 1, true);
    }
}

// The panel belongs to the clan chat and is shared by the rows, so each row passes its own request
// and button position.
void RequestCardItem::ViewInfo_click() {
    ChatClan* chat = ChatClan::Instance(GetWorld());
    if (chat == nullptr) return;
    if (auto* info = chat->mInfoRequestCard.Get()) info->SetInfo(cardRequest, RectInfoBtn.Get());
}

const engine::CallTable* RequestCardItem::Callables() const {
    // Buttons and input fields find these methods by name, so the strings must stay equal to the
    // names used where the calls are bound.
    static const auto table = engine::CallTable::Of<RequestCardItem>()
                                  .Add("EditChangeValueSend", &RequestCardItem::EditChangeValueSend)
                                  .Add("SendCardToOther", &RequestCardItem::SendCardToOther)
                                  .Add("ViewInfo_click", &RequestCardItem::ViewInfo_click);
    return &table;
}

// ---- the donation row ----

void getCardDonated::Start() {
    SetText(lblDonated, text_table::Text("lblDonated"));
    SetText(lblGetBtn, text_table::Text("Get"));
}

void getCardDonated::OnCopied(const engine::CopyMap& map) {
    for (auto* label : {&NickSendTx, &NickReceiverTx, &QuantityTx, &dateTimeTx, &lblDonated, &lblGetBtn}) *label = map.Map(*label);
    CardImg = map.Map(CardImg);
    RarityImg = map.Map(RarityImg);
    GetBtn = map.Map(GetBtn);
    Anim = map.Map(Anim);
}

// Fills the row from a donation entry. A null entry clears LogEvent, leaves the shown texts alone
// and makes GetClick do nothing.
void getCardDonated::SetLog(const Ptr<LogUser>& log, bool bplayAnim) {
    if (bplayAnim) {
        if (auto* anim = Anim.Get()) anim->Play("UserChat");
    }
    LogEvent = log;
    if (!log) return;
    const auto& b = log->Base;
    SetText(NickSendTx, b.nicksend.value_or(""));
    SetText(NickReceiverTx, b.NickReceive.value_or(""));
    SetText(QuantityTx, "x" + std::to_string(b.totalCardReceive));
    SetText(dateTimeTx, ClanFeedTimeAgo(b.dateTime.value_or("")));
    SetCardPictures(b.idCardRequest, CardImg.Get(), RarityImg.Get());
    // Only the receiver can collect, and only once. Since this is computed on each fill, a redrawn
    // row keeps its button off while a collection is under way.
    if (auto* button = GetBtn.Get()) button->SetInteractable(b.idUserReceive == OwnUserId() && !Collecting(log->Id()));
}

void getCardDonated::GetClick() {
    // Switched off first, so a quick second tap finds the button disabled even when the checks
    // below end the call.
    if (auto* button = GetBtn.Get()) button->SetInteractable(false);
    if (!LogEvent || Collecting(LogEvent->Id())) return;
    // Marked before sending: from here Collecting is true for this id, so another click or a
    // second row for the same donation sends nothing.
    if (auto* data = DataManager::Instance(GetWorld())) data->DonationsCollecting.insert(LogEvent->Id());
    if (GameServerClient* net = Net()) {
        // The donation's own id goes along with the card and the amount, which tells apart two
        // donations of the same card and size.
        net->SendGetDonateCard(OwnClanId(), LogEvent->Base.idCardRequest, LogEvent->Base.totalCardReceive, LogEvent->Id());
    }
}

const engine::CallTable* getCardDonated::Callables() const {
    static const auto table = engine::CallTable::Of<getCardDonated>().Add("GetClick", &getCardDonated::GetClick);
    return &table;
}
