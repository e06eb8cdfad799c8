#include "MailFixture.h"

#include "model/ui/GuiManager.h"
#include "model/ui/GuiSetup.h"
#include "model/ui/msgbox.h"
#include "platform/core/Entity.h"

using namespace mail_test;
using clan_test::ClanTest;

namespace {

// Stands in for the log window on the hub's LogPanel: counts the mail tab's openings.
struct MailTabProbe : engine::Component {
    int mailTabs = 0;
    void Tab_Mail() { ++mailTabs; }
    const engine::CallTable* Callables() const override {
        static const auto table = engine::CallTable::Of<MailTabProbe>().Add("Tab_Mail", &MailTabProbe::Tab_Mail);
        return &table;
    }
};

}  // namespace

// A message or kick row: the clan falls back to "No Clan" and the no-clan picture below icon 1,
// icon n shows sprite n - 1, a kick is always titled "Kick clan", and only a message of the
// player's own shows "You" with the own-line background.
TEST_F(MailTest, MailRowFillsByKind) {
    enum Bg { Untouched, Own, Other };
    struct Case {
        const char* what;
        int kind;
        std::string nick;
        int icon;
        bool backgrounds;
        std::string nickShown, clanShown;
        int sprite;
        std::string titleShown;
        Bg bg;
    };
    const std::vector<Case> cases{
        {"other's message, no clan", 4, "Bob", 0, true, "Bob", "No Clan", 24, "Hello", Other},
        {"own message", 4, "nick0", 3, true, "You", "Wolves", 2, "Hello", Own},
        {"negative icon", 4, "Bob", -2, true, "Bob", "No Clan", 24, "Hello", Other},
        {"own kick notice", 3, "nick0", 1, true, "nick0", "Wolves", 0, "Kick clan", Untouched},
        {"message on a row without backgrounds", 4, "nick0", 24, false, "You", "Wolves", 23, "Hello", Untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto log = Entry(9, c.kind, c.nick);
        log->Base.clanIcon = c.icon;
        log->Base.clanName = "Wolves";
        log->Base.Tittle = "Hello";
        log->Base.dateTime = "2026-04-30 09:55:00";  // 1 day 2 hours 5 minutes ago
        mailLog& row = MailRow(c.backgrounds);
        On(0, [&] { row.LoadMail(log); });
        EXPECT_EQ(Label(row.NickSendtx), c.nickShown);
        EXPECT_EQ(Label(row.ClanName), c.clanShown);
        EXPECT_EQ(row.ClanIcon->GetSprite(), ClanHub().ListImageClan.at(static_cast<std::size_t>(c.sprite)));
        EXPECT_EQ(Label(row.Tittle), c.titleShown);
        EXPECT_EQ(Label(row.Contenttx), "text 9");
        EXPECT_EQ(Label(row.DateTimetx), "1d 2h 5m ago");
        EXPECT_EQ(row.IDLog, 9);
        EXPECT_EQ(row.logThis, log);
        if (!c.backgrounds) {
            EXPECT_EQ(row.bgUser.Get(), nullptr);
            continue;
        }
        EXPECT_EQ(Shown(row.bgUser), c.bg != Other);
        EXPECT_EQ(Shown(row.bgFriend), c.bg != Own);
    }
}

// A clan invitation shows its values as sent; accept joins the invited clan, delete only asks the
// server; the accept button goes once the player is in a clan, and stays gone.
TEST_F(MailTest, InviteRowJoinsAndLosesAcceptInAClan) {
    auto invite = Entry(5, 1, "Ann", 1);
    invite->Base.content = "Wolves";
    invite->Base.status = 77;
    invite->Base.dateTime = "yesterday";
    Logs().push_back(invite);
    InviteItem& row = InviteRow();
    On(0, [&] { row.LoadInvite(invite); });
    EXPECT_EQ(Label(row.NickSend), "Ann");
    EXPECT_EQ(Label(row.ClanName), "Wolves");
    EXPECT_EQ(Label(row.DateTime), "yesterday");
    StepFor(0.1f);
    EXPECT_TRUE(Shown(row.BtnAccept));

    On(0, [&] {
        row.sendAccept();
        row.sendRemoveLog();
    });
    EXPECT_EQ(Sent(), (std::vector<SentRequest>{{"SendJoinClan", {"77"}}, {"SendRemoveLog", {"5"}}}));
    EXPECT_EQ(LogIds(), (std::vector<int>{5}));

    Data().User->Base.ClanID = 3;
    StepFor(0.05f);
    EXPECT_FALSE(Shown(row.BtnAccept));
    Data().User->Base.ClanID = 0;
    StepFor(0.05f);
    EXPECT_FALSE(Shown(row.BtnAccept));
}

// Accepting a friendly-battle invitation answers the inviter with the row's arena and mode, shows
// the wait box without buttons until it closes itself 9 s later, drops the invitation at once and
// reopens the mail tab; a second tap on the same row finds no invitation and leaves the tab alone.
// Delete only asks the server.
TEST_F(MailTest, AcceptingABattleInvitationWaitsForTheMatch) {
    auto invite = Entry(6, 5, "Ann");
    invite->Base.arena = 3;
    invite->Base.mode = 2;
    Logs().assign({Entry(1, 4, "Bob"), invite});
    MailTabProbe* probe = nullptr;
    On(0, [&] {
        GuiManager& gui = GuiSetup::CreateGuiManager(h.World(0));
        gui.ParentUI = &Hub(0).GetEntity().GetTransform();
        probe = &Hub(0).LogPanel->AddComponent<MailTabProbe>();
    });
    InviteBattleItem& row = BattleRow();
    On(0, [&] { row.LoadInviteBattle(invite); });
    EXPECT_EQ(Label(row.Content), "text 6");
    EXPECT_EQ(Label(row.DateTime), "2026-05-01 11:59:00");
    On(0, [&] { row.sendRemoveLog(); });
    EXPECT_EQ(Sent(), (std::vector<SentRequest>{{"SendRemoveLog", {"6"}}}));
    EXPECT_EQ(LogIds(), (std::vector<int>{1, 6}));
    Sent().clear();

    On(0, [&] { row.AcceptBattle(); });
    EXPECT_EQ(Sent(), (std::vector<SentRequest>{{"SendAcceptBattle", {"Ann", "3", "2"}}}));
    EXPECT_EQ(LogIds(), (std::vector<int>{1}));
    EXPECT_EQ(probe->mailTabs, 1);
    msgbox* box = Find<msgbox>(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Label(box->TextMsg), Text("WaitOpponent"));
    EXPECT_NE(Text("WaitOpponent"), "WaitOpponent");
    EXPECT_EQ(Label(box->Tittle), "Alert");
    EXPECT_FALSE(Shown(box->OkBtn));
    EXPECT_FALSE(Shown(box->CloseBtn));
    StepFor(8.5f);
    EXPECT_TRUE(box->GetEntity().ActiveSelf());
    StepFor(1.5f);
    EXPECT_FALSE(box->GetEntity().ActiveSelf());

    On(0, [&] { row.AcceptBattle(); });
    EXPECT_EQ(probe->mailTabs, 1);
}

// The profile's inbox draws the messages of the log, own and others' alike, each at its own index;
// deleting one asks the server, drops it from the log at once and redraws the inbox.
TEST_F(MailTest, InboxShowsMessagesAndDeletesThem) {
    Logs().assign({Entry(1, 1, "Ann"), Entry(2, 4, "Bob"), Entry(3, 3, "Cy"), Entry(4, 4, "nick0"), Entry(5, 5, "Di")});
    clanManager& hub = ClanHub();
    On(0, [&] { hub.ViewOwnProfile(); });
    PlayerProfile& profile = *hub.goPlayerProfile;
    EXPECT_FALSE(Shown(profile.TabInbox));
    On(0, [&] { profile.ShowTabInbox(); });
    StepFor(0.05f);
    EXPECT_TRUE(Shown(profile.TabInbox));
    EXPECT_FALSE(Shown(profile.TabProfile));
    engine::ui::ListView& list = *profile.MailCtrl->List;
    auto rowsAt = [&] {
        std::vector<std::pair<int, std::string>> rows;
        for (auto* row : list.ShownItems()) rows.emplace_back(row->ItemIndex(), Label(row->GetComponent<mailLog>()->NickSendtx));
        return rows;
    };
    EXPECT_EQ(list.ItemCount(), 5);
    EXPECT_EQ(rowsAt(), (std::vector<std::pair<int, std::string>>{{1, "Bob"}, {3, "You"}}));

    On(0, [&] { list.GetShownItemByItemIndex(1)->GetComponent<mailLog>()->sendRemoveLog(); });
    EXPECT_EQ(Sent(), (std::vector<SentRequest>{{"SendRemoveLog", {"2"}}}));
    EXPECT_EQ(LogIds(), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(list.ItemCount(), 4);
    EXPECT_EQ(rowsAt(), (std::vector<std::pair<int, std::string>>{{2, "You"}}));

    On(0, [&] { profile.ShowTabProfile(); });
    EXPECT_TRUE(Shown(profile.TabProfile));
    EXPECT_FALSE(Shown(profile.TabInbox));
}
