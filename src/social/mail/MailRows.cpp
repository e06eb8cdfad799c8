/*
 * Fills the rows of the personal log and answers their buttons. A Load method copies one log entry
 * into labels and keeps the ids that the button methods later send to the server. Buttons reach
 * those methods by name through each class's Callables table, so the names given in the template
 * builders must match the table. Deleting a mail and accepting a battle also edit the local log,
 * while the invitation rows' delete just sends a request. The builders at the end create the
 * inactive templates that carry these components.
 */
#include "social/mail/MailRows.h"

#include "meta/hub/gerenciar_menu1.h"
#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "model/state/GuiMessages.h"
#include "model/state/TextTable.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "social/ItemClanEvent.h"
#include "social/clan/ClanCommon.h"
#include "social/clan/clanManager.h"
#include "social/mail/MailListCtrl.h"

#include <algorithm>
#include <functional>

using Zentrik::Common::GameLogic::LogUser;
using namespace clan_common;
using engine::ui::SetActive;
using engine::ui::SetText;

namespace {

// Values of idLog, which is the kind of an entry and not its id. MailListCtrl and clanEvent test
// the same numbers on their own, so a change here must be made there too.
enum Kind { Kick = 3, Message = 4 };

// Drops the entry from the player's log. True when it was there.
bool RemoveFromLog(const std::function<bool(const LogUser&)>& match) {
    DataManager* data = Data();
    if (data == nullptr || !data->User || !data->User->ListLog) return false;
    auto& logs = *data->User->ListLog;
    // Null entries are skipped before match sees them, and just the first match is erased. Erasing
    // moves the later entries down one index, so a list that is indexed by log position needs a
    // refresh afterwards.
    auto it = std::find_if(logs.begin(), logs.end(), [&](const auto& log) { return log && match(*log); });
    if (it == logs.end()) return false;
    logs.erase(it);
    return true;
}

void SendRemove(int idLog) {
    // Without a server client the request is dropped, not queued.
    if (GameServerClient* net = Net()) net->SendRemoveLog(idLog);
}

std::string Str(const Zentrik::Common::NullableString& text) { return text.value_or(""); }

}  // namespace

// ---- mailLog ----

void mailLog::LoadMail(const LogPtr& loge) {
    // Kept so that sendRemoveLog can find this very entry again. It is assigned before the null
    // test, so a null entry clears it.
    logThis = loge;
    if (!loge) return;
    const auto& log = loge->Base;
    SetText(NickSendtx, Str(log.nicksend));
    SetText(Contenttx, Str(log.content));
    // The icon number decides, not the name: an entry with icon 0 shows "No Clan" even if it
    // carries a clan name.
    if (log.clanIcon < 1) {
        SetText(ClanName, "No Clan");
    } else {
        SetText(ClanName, Str(log.clanName));
    }
    if (auto* icon = ClanIcon.Get()) {
        // Negative icons are raised to 0, the no-clan picture: -1 gives 0, 3 stays 3. Without a
        // clanManager the icon keeps its present sprite.
        if (clanManager* hub = clanManager::Instance(GetWorld())) icon->SetSprite(hub->IconSprite(std::max(log.clanIcon, 0)));
    }
    SetText(DateTimetx, ClanFeedTimeAgo(Str(log.dateTime)));
    SetText(Tittle, log.idLog == Kick ? std::string("Kick clan") : Str(log.Tittle));
    // Id() identifies the entry for the server, unlike Base.idLog, which is its kind.
    IDLog = loge->Id();
    // Kick notices end here, so their sender text and backgrounds are not touched.
    if (log.idLog != Message) return;
    // An entry without a sender name counts as someone else's.
    const bool own = log.nicksend && *log.nicksend == OwnNick();
    if (own) SetText(NickSendtx, "You");
    // bgUser stands for both backgrounds: a template without it leaves bgFriend alone as well.
    // Otherwise both are set on each load, because a reused row may still show the other side's
    // background.
    if (bgUser.Get() == nullptr) return;
    SetActive(bgUser, own);
    SetActive(bgFriend, !own);
}

void mailLog::sendRemoveLog() {
    SendRemove(IDLog);
    if (logThis) {
        // Compares addresses, not ids, so exactly the entry shown in this row is dropped.
        const LogUser* shown = logThis.get();
        RemoveFromLog([shown](const LogUser& log) { return &log == shown; });
    }
    // Runs after the removal because RefeshList takes its row count from the log. It may also load
    // another entry into this very row, so nothing that needs the old IDLog or logThis may follow
    // it.
    if (MailListCtrl* inbox = MailListCtrl::Instance(GetWorld())) inbox->RefeshList(false);
}

// The copy's handles must point at its own labels and images, or loading it would write into the
// original row. IDLog and logThis need no mapping.
void mailLog::OnCopied(const engine::CopyMap& map) {
    for (auto* label : {&NickSendtx, &Contenttx, &DateTimetx, &Tittle, &ClanName}) *label = map.Map(*label);
    ClanIcon = map.Map(ClanIcon);
    bgUser = map.Map(bgUser);
    bgFriend = map.Map(bgFriend);
}

const engine::CallTable* mailLog::Callables() const {
    // Built once on first use and shared by all instances, since it holds method pointers and no
    // object.
    static const auto table = engine::CallTable::Of<mailLog>().Add("sendRemoveLog", &mailLog::sendRemoveLog);
    return &table;
}

// ---- InviteItem ----

void InviteItem::LoadInvite(const LogPtr& loge) {
    if (!loge) return;
    const auto& log = loge->Base;
    SetText(NickSend, Str(log.nicksend));
    // For an invitation the clan's name comes from the content field, and the status field below
    // carries the clan's id.
    SetText(ClanName, Str(log.content));
    SetText(DateTime, Str(log.dateTime));
    IDClan = log.status;
    IDLog = loge->Id();
}

// Sends the clan id alone and leaves the entry in the log.
void InviteItem::sendAccept() {
    if (GameServerClient* net = Net()) net->SendJoinClan(IDClan);
}

void InviteItem::sendRemoveLog() { SendRemove(IDLog); }

void InviteItem::FixedUpdate() {
    // Tested on every fixed step and not in LoadInvite, so a row already on screen loses its
    // button when the player joins a clan.
    if (OwnClanID() != 0) SetActive(BtnAccept, false);
}

void InviteItem::OnCopied(const engine::CopyMap& map) {
    for (auto* label : {&NickSend, &ClanName, &DateTime}) *label = map.Map(*label);
    BtnAccept = map.Map(BtnAccept);
}

const engine::CallTable* InviteItem::Callables() const {
    static const auto table = engine::CallTable::Of<InviteItem>()
                                  .Add("sendAccept", &InviteItem::sendAccept)
                                  .Add("sendRemoveLog", &InviteItem::sendRemoveLog);
    return &table;
}

// ---- InviteBattleItem ----

void InviteBattleItem::LoadInviteBattle(const LogPtr& loge) {
    if (!loge) return;
    const auto& log = loge->Base;
    SetText(NickSend, Str(log.nicksend));
    SetText(Content, Str(log.content));
    SetText(DateTime, Str(log.dateTime));
    Arena = log.arena;
    Mode = log.mode;
    IDLog = loge->Id();
}

void InviteBattleItem::AcceptBattle() {
    // The inviter's name is not stored in a field, so it is read back from the label. This method
    // therefore depends on LoadInviteBattle having filled that label.
    const std::string inviter = NickSend.Get() != nullptr ? NickSend->Text() : std::string();
    if (GameServerClient* net = Net()) net->SendAcceptBattle(inviter, Arena, Mode);
    engine::World& world = GetWorld();
    if (GuiMessages* gui = GuiMessages::Of(world)) {
        if (engine::Entity* box = gui->LoadMsgBox(text_table::TextLogged("WaitOpponent"), "Alert", nullptr, "", false, false)) {
            // The box is also the receiver: it is sent "Close_btn" when the countdown ends.
            gui->SetCountDown(*box, kWaitSeconds, box, "Close_btn");
        }
    } else {
        world.GetLog().Info("friendly battle accepted; waiting for {}", inviter);
    }
    const int id = IDLog;
    // The row keeps no pointer to its entry, so the match is by id here. The entry is dropped
    // before the tab is told, so the tab finds a log without it.
    if (!RemoveFromLog([id](const LogUser& log) { return log.Id() == id; })) return;
    // The log window's mail tab; the window is told by name so that it is reached wherever it stands.
    gerenciar_menu1* hub = gerenciar_menu1::Instance(GetWorld());
    engine::Entity* window = hub != nullptr ? hub->LogPanel.Get() : nullptr;
    if (window != nullptr) {
        window->SendMessage("Tab_Mail");
    } else {
        world.GetLog().Warning("friendly battle accepted: the menu has no log window to show the mail tab");
    }
}

void InviteBattleItem::sendRemoveLog() { SendRemove(IDLog); }

void InviteBattleItem::OnCopied(const engine::CopyMap& map) {
    for (auto* label : {&NickSend, &Content, &DateTime}) *label = map.Map(*label);
    BtnAccept = map.Map(BtnAccept);
}

const engine::CallTable* InviteBattleItem::Callables() const {
    static const auto table = engine::CallTable::Of<InviteBattleItem>()
                                  .Add("AcceptBattle", &InviteBattleItem::AcceptBattle)
                                  .Add("sendRemoveLog", &InviteBattleItem::sendRemoveLog);
    return &table;
}

// ---- templates ----

namespace social::mail {

namespace {

namespace ui = engine::ui;

// As wide as the inbox view, which is 600 too.
constexpr glm::vec2 kRowSize{600, 140};

using engine::ui::AddImageButton;
using engine::ui::AddLabel;
using engine::ui::Element;

engine::Entity& Row(engine::World& world, std::string name, engine::Transform* parent) {
    return Element(world, std::move(name), parent, true, kRowSize);
}

}  // namespace

engine::Entity& BuildMailRowTemplate(engine::World& world, engine::Transform* parent, std::string name, bool backgrounds) {
    engine::Entity& row = Row(world, std::move(name), parent);
    engine::Transform* r = &row.GetTransform();
    auto& mail = row.AddComponent<mailLog>();
    // LoadMail copes with a row that lacks these, and a kick notice does not use them.
    if (backgrounds) {
        mail.bgUser = &Element(world, "bgUser", r, true, kRowSize);
        mail.bgUser->AddComponent<ui::Image>();
        mail.bgFriend = &Element(world, "bgFriend", r, true, kRowSize);
        mail.bgFriend->AddComponent<ui::Image>();
    }
    mail.NickSendtx = &AddLabel(world, "NickSendtx", r);
    mail.Contenttx = &AddLabel(world, "Contenttx", r);
    mail.DateTimetx = &AddLabel(world, "DateTimetx", r);
    mail.Tittle = &AddLabel(world, "Tittle", r);
    mail.ClanName = &AddLabel(world, "ClanName", r);
    mail.ClanIcon = &Element(world, "ClanIcon", r).AddComponent<ui::Image>();
    AddImageButton(world, "DeleteBtn", r, mail, "sendRemoveLog");
    // A template stays hidden itself; rows are made from it.
    row.SetActive(false);
    return row;
}

namespace {

// An invitation row: the inviter, a second text, the date, accept and delete.
template <typename Item>
engine::Entity& InviteTemplate(engine::World& world, engine::Transform* parent, std::string name,
                               engine::Handle<ui::Label> Item::*second, const char* secondName, const char* accept) {
    engine::Entity& row = Row(world, std::move(name), parent);
    engine::Transform* r = &row.GetTransform();
    auto& invite = row.AddComponent<Item>();
    invite.NickSend = &AddLabel(world, "NickSend", r);
    // The member pointer picks the label in which the two invitation classes differ: ClanName for
    // InviteItem, Content for InviteBattleItem.
    invite.*second = &AddLabel(world, secondName, r);
    invite.DateTime = &AddLabel(world, "DateTime", r);
    // Holds the button's entity, not the button, because InviteItem::FixedUpdate switches the
    // whole object off.
    invite.BtnAccept = &AddImageButton(world, "BtnAccept", r, invite, accept).GetEntity();
    AddImageButton(world, "DeleteBtn", r, invite, "sendRemoveLog");
    row.SetActive(false);
    return row;
}

}  // namespace

engine::Entity& BuildInviteRowTemplate(engine::World& world, engine::Transform* parent, std::string name) {
    return InviteTemplate<InviteItem>(world, parent, std::move(name), &InviteItem::ClanName, "ClanName", "sendAccept");
}

engine::Entity& BuildInviteBattleRowTemplate(engine::World& world, engine::Transform* parent, std::string name) {
    return InviteTemplate<InviteBattleItem>(world, parent, std::move(name), &InviteBattleItem::Content, "Content",
                                            "AcceptBattle");
}

}  // namespace social::mail
