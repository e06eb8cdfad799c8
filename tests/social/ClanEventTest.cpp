#include "MailFixture.h"

#include "social/mail/MailListCtrl.h"
#include "social/mail/clanEvent.h"

using namespace mail_test;

class ClanEventTest : public MailTest {
protected:
    clanEvent& List() { return *ClanHub().ListEvent->GetComponent<clanEvent>(); }
    std::vector<engine::Handle<engine::Entity>> Rows() {
        std::vector<engine::Handle<engine::Entity>> rows;
        for (auto* holder : List()._ItemsAdapter->VisibleHolders()) rows.push_back(holder->root);
        return rows;
    }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (const auto& row : Rows()) names.push_back(row.Get() != nullptr ? row->Name() : "<none>");
        return names;
    }
    void Refresh() {
        On(0, [&] { ClanHub().LoadEventClan(); });
        StepFor(0.6f);
    }
};

// The clan page lists the log's clan-page entries (mode not 0) half a second after the hub sorts
// the log: chat, kick and invitation rows from the hub's templates, named by kind, and other
// kinds on an unfilled default row.
TEST_F(ClanEventTest, RowsByKindFromTheHubsTemplates) {
    auto invite = Entry(4, 1, "Ann", 1);
    invite->Base.content = "Wolves";
    Logs().assign({Entry(3, 4, "nick0", 1), Entry(1, 3, "Bob", 2), Entry(2, 4, "Cy"), invite, Entry(5, 5, "Di", 1)});
    On(0, [&] { ClanHub().LoadEventClan(); });
    EXPECT_TRUE(Shown(ClanHub().ListEvent));
    EXPECT_EQ(LogIds(), (std::vector<int>{1, 2, 3, 4, 5}));
    StepFor(0.4f);
    EXPECT_TRUE(List()._Data->empty());
    StepFor(0.2f);
    ASSERT_EQ(List()._ItemsAdapter->GetItemsCount(), 4);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Kick", "Chat", "Invite", "ItemPrefab(Clone)"}));
    auto rows = Rows();
    EXPECT_EQ(Label(rows[0]->GetComponent<mailLog>()->Tittle), "Kick clan");
    EXPECT_EQ(Label(rows[1]->GetComponent<mailLog>()->NickSendtx), "You");
    EXPECT_TRUE(Shown(rows[1]->GetComponent<mailLog>()->bgUser));
    EXPECT_EQ(Label(rows[2]->GetComponent<InviteItem>()->ClanName), "Wolves");
    EXPECT_EQ(rows[3]->GetComponent<mailLog>(), nullptr);
    EXPECT_TRUE(rows[3]->ActiveSelf());

    // Without clan-page entries the list object goes.
    Logs().assign({Entry(2, 4, "Cy")});
    On(0, [&] { ClanHub().LoadEventClan(); });
    EXPECT_FALSE(Shown(ClanHub().ListEvent));
}

// A recycled row built for another kind is built again from the entry's template; a row of any
// kind that comes to an entry without its own template stays as it was, unfilled. An empty log
// leaves no rows.
TEST_F(ClanEventTest, RecycledRowsAreRebuiltForTheirKind) {
    Logs().assign({Entry(1, 4, "Bob", 1), Entry(2, 3, "Cy", 1), Entry(3, 5, "Di", 1)});
    Refresh();
    auto before = Rows();
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"Chat", "Kick", "ItemPrefab(Clone)"}));

    auto invite = Entry(6, 1, "Ann", 1);
    invite->Base.status = 12;
    Logs().assign({invite, Entry(7, 5, "Ed", 1), Entry(8, 4, "Fay", 1)});
    On(0, [&] { List().UpdateItem(); });
    StepFor(0.05f);
    auto after = Rows();
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"Invite", "Kick", "Chat"}));
    EXPECT_EQ(before[0].Get(), nullptr);  // destroyed
    EXPECT_EQ(after[0]->GetComponent<InviteItem>()->IDClan, 12);
    EXPECT_EQ(after[1].Get(), before[1].Get());  // the kick row stays for the battle invitation, unfilled
    EXPECT_EQ(after[1]->GetComponent<mailLog>()->IDLog, 2);
    EXPECT_EQ(before[2].Get(), nullptr);
    EXPECT_EQ(Label(after[2]->GetComponent<mailLog>()->NickSendtx), "Fay");

    Logs().clear();
    On(0, [&] { List().UpdateItem(); });
    EXPECT_EQ(List()._ItemsAdapter->GetItemsCount(), 0);
    EXPECT_TRUE(Rows().empty());
}

// Deleting a chat line from the clan page drops it from the log and redraws only the inbox; the
// clan page keeps its rows until its next refresh.
TEST_F(ClanEventTest, DeletingFromTheClanPageRedrawsOnlyTheInbox) {
    Logs().assign({Entry(1, 4, "Bob"), Entry(2, 4, "Cy", 1), Entry(3, 4, "Di")});
    Refresh();
    clanManager& hub = ClanHub();
    On(0, [&] {
        hub.ViewOwnProfile();
        hub.goPlayerProfile->ShowTabInbox();
    });
    StepFor(0.05f);
    engine::ui::ListView& inbox = *hub.goPlayerProfile->MailCtrl->List;
    ASSERT_EQ(inbox.ShownItemCount(), 3);
    ASSERT_EQ(Rows().size(), 1u);

    On(0, [&] { Rows()[0]->GetComponent<mailLog>()->sendRemoveLog(); });
    EXPECT_EQ(Sent(), (std::vector<SentRequest>{{"SendRemoveLog", {"2"}}}));
    EXPECT_EQ(LogIds(), (std::vector<int>{1, 3}));
    EXPECT_EQ(inbox.ItemCount(), 2);
    EXPECT_EQ(List()._ItemsAdapter->GetItemsCount(), 1);
    EXPECT_EQ(Rows().size(), 1u);
}
