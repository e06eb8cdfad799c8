#pragma once

#include "model/records/LogUser.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class Entity;
class Transform;
class World;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

// The rows of the player's personal log (User.ListLog): messages and kick notices, clan
// invitations and friendly-battle invitations. The inbox, the clan page list and the log window's
// mail list build them from the templates below.

// A message or kick notice: sender, sender's clan, time, title, text and delete.
class mailLog : public engine::Component {
public:
    using LogPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::LogUser>;

    mailLog() = default;
    mailLog(const mailLog&) = default;

    engine::Handle<engine::ui::Label> NickSendtx, Contenttx, DateTimetx, Tittle, ClanName;
    engine::Handle<engine::ui::Image> ClanIcon;
    // The own-line and other's-line backgrounds of a message row; a template may lack them.
    engine::Handle<engine::Entity> bgUser, bgFriend;
    int IDLog = 0;
    LogPtr logThis;

    // Fills the row. A clan icon below 1 shows "No Clan" and the no-clan picture; a kick is titled
    // "Kick clan"; the player's own message shows "You" on the own-line background.
    void LoadMail(const LogPtr& loge);
    // Asks the server to delete the entry, drops it from User.ListLog at once and redraws the inbox.
    void sendRemoveLog();

    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;
};

// A clan invitation: accept joins the invited clan, delete asks the server to remove the entry.
// Once the player is in a clan the accept button goes and does not come back.
class InviteItem : public engine::Component {
public:
    using LogPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::LogUser>;

    InviteItem() = default;
    InviteItem(const InviteItem&) = default;

    engine::Handle<engine::ui::Label> NickSend, ClanName, DateTime;
    int IDClan = 0;
    int IDLog = 0;
    engine::Handle<engine::Entity> BtnAccept;

    void LoadInvite(const LogPtr& loge);
    void sendAccept();
    void sendRemoveLog();

    void FixedUpdate() override;
    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;
};

// A friendly-battle invitation: accept answers the inviter and waits for the match; delete asks
// the server to remove the entry.
class InviteBattleItem : public engine::Component {
public:
    using LogPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::LogUser>;

    // Seconds the wait box stays before it closes itself.
    static constexpr int kWaitSeconds = 9;

    InviteBattleItem() = default;
    InviteBattleItem(const InviteBattleItem&) = default;

    engine::Handle<engine::ui::Label> NickSend, Content, DateTime;
    int IDLog = 0;
    int Arena = 0;
    int Mode = 0;
    engine::Handle<engine::Entity> BtnAccept;

    void LoadInviteBattle(const LogPtr& loge);
    // Sends the acceptance with the shown inviter, arena and mode, shows the "WaitOpponent" box
    // without buttons for 9 s, drops the invitation from User.ListLog and, when it was there,
    // reopens the log window's mail tab.
    void AcceptBattle();
    void sendRemoveLog();

    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;
};

namespace social::mail {

// Row templates, each an inactive object under `parent` carrying its row component with its
// views and buttons. A message row has the two backgrounds; a kick row may go without them.
engine::Entity& BuildMailRowTemplate(engine::World& world, engine::Transform* parent, std::string name = "MailPrefab",
                                     bool backgrounds = true);
engine::Entity& BuildInviteRowTemplate(engine::World& world, engine::Transform* parent, std::string name = "Invite");
engine::Entity& BuildInviteBattleRowTemplate(engine::World& world, engine::Transform* parent,
                                             std::string name = "InviteBattle");

}  // namespace social::mail
