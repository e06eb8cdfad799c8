/*
 * Checks the clan profile with its member and chest tabs, the clan card and the search panel, all
 * on client 0. Each test prepares records, opens a screen through the hub or loads a panel
 * directly, clicks inside On(0, ...), and reads back the labels, the buttons and the requests
 * sent. Data().IDClanView links the steps: it holds the viewed clan's id while a profile is open
 * and is 0 once an action has closed it. A profile must therefore be opened again before the next
 * action on it.
 */
#include "ClanFixture.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"

using namespace clan_test;

class ClanProfileTest : public ClanTest {
protected:
    ClanProfile& Profile() { return *ClanHub().goClanProfile; }
    // Leader 100 (the player), co-leader 101, member 102, all of clan 7.
    Ptr<Clan> Wolves() {
        // Player 100 here is a separate record from Data().User; the two match by id only, so
        // changes to one do not show in the other.
        auto clan = MakeClan(7, "Wolves", {Player(100, "nick0", 7), Player(101, "co", 7), Player(102, "m", 7)});
        clan->Base.Leader = 100;
        clan->Base.coLeader = 101;
        return clan;
    }
    void Open(const Ptr<Clan>& clan) {
        On(0, [&] { ClanHub().LoadClanProfile(clan); });
    }
    // Collects the Row component of each shown item in list order, so rows[0] is the first member.
    // The pointers are borrowed from the list; fetch them again after the list is reloaded.
    template <typename Row>
    std::vector<Row*> Rows(engine::ui::ListView& list) {
        std::vector<Row*> rows;
        for (auto* item : list.ShownItems()) rows.push_back(item->GetComponent<Row>());
        return rows;
    }
};

// Who sees Join, Leave and Settings.
TEST_F(ClanProfileTest, ButtonsFollowTheViewersMembership) {
    struct Case {
        int ownClan;
        int status;
        int leader;
        bool join, leave, settings;
    };
    // The viewed clan is always 7, so ownClan 0, 7 and 8 stand for no clan, this clan and another
    // one. Status matters only to a viewer without a clan, and Settings needs the viewer's id,
    // 100, as leader.
    const Case cases[] = {
        {0, 0, 5, true, false, false},   // no clan, open clan
        {0, 1, 5, false, false, false},  // no clan, invite only
        {0, 2, 5, false, false, false},  // no clan, closed
        {7, 0, 5, false, true, false},   // member of this clan
        {7, 0, 100, false, true, true},  // its leader
        {8, 0, 5, false, false, false},  // member of another clan
    };
    for (const Case& c : cases) {
        // Only the id changes here; User->clan is left alone, so the buttons have to follow from
        // ClanID.
        Data().User->Base.ClanID = c.ownClan;
        auto clan = MakeClan(7, "Wolves");
        clan->Base.Status = c.status;
        clan->Base.Leader = c.leader;
        Open(clan);
        ClanProfile& p = Profile();
        EXPECT_EQ(Shown(p.JoinBtn), c.join) << c.ownClan << "/" << c.status;
        EXPECT_EQ(Shown(p.LeaveBtn), c.leave) << c.ownClan;
        EXPECT_EQ(Shown(p.SettingBtn), c.settings) << c.leader;
        EXPECT_FALSE(Shown(p.MessageBtn));
        EXPECT_EQ(Data().IDClanView, 7);
        EXPECT_TRUE(Shown(p.TabInfo));
    }
    // Reads the clan of the last case, whose status is 0.
    EXPECT_EQ(Label(Profile().ClanType), "Open");
}

// Join does nothing from 10 members on; at 9 it asks and closes. Leave empties the feed and asks.
TEST_F(ClanProfileTest, JoinAndLeave) {
    auto clan = MakeClan(7, "Wolves");
    // The clan has no member records at all, so the limit is tested on CountMember and not on the
    // length of the list.
    clan->Base.CountMember = 10;
    Open(clan);
    On(0, [&] { Profile().JoinClan_click(); });
    EXPECT_TRUE(Named("SendJoinClan").empty());
    // A refused join leaves the profile open, which is why the next click works without another
    // Open.
    EXPECT_EQ(Data().IDClanView, 7);
    // The profile holds the same record, so the click sees 9 without a reload.
    clan->Base.CountMember = 9;
    On(0, [&] { Profile().JoinClan_click(); });
    EXPECT_EQ(Named("SendJoinClan"), (std::vector<SentRequest>{{"SendJoinClan", {"7"}}}));
    EXPECT_EQ(Data().IDClanView, 0);

    Join(clan);
    // One entry goes in first; otherwise the check for an empty feed would pass without Leave
    // doing anything.
    Data().EventGuild->push_back(NewShared<Zentrik::Common::GameLogic::LogUser>());
    // The join above reset IDClanView to 0, so the profile is opened again to give Leave its clan
    // id.
    Open(clan);
    On(0, [&] { Profile().LeaveClan_click(); });
    EXPECT_EQ(Named("SendLeaveClan"), (std::vector<SentRequest>{{"SendLeaveClan", {"7"}}}));
    EXPECT_TRUE(Data().EventGuild->empty());
    EXPECT_EQ(Data().IDClanView, 0);
}

// The member rows: places in server order, the role tags, and kick buttons only for the leader,
// never on the leader's row. A co-leader sees none.
TEST_F(ClanProfileTest, MemberRowsAndKickButtons) {
    auto clan = Wolves();
    Join(clan);
    Open(clan);
    auto& memberList = *Find<ListCtrlMemClan>(0);
    auto rows = Rows<memberclan>(*memberList.List);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Label(rows[0]->MemberLeader), "Leader");
    EXPECT_EQ(Label(rows[1]->MemberLeader), "coLeader");
    EXPECT_EQ(Label(rows[2]->MemberLeader), "");
    EXPECT_EQ(Label(rows[2]->IndexTxt), "3.");
    EXPECT_FALSE(Shown(rows[0]->KickBtn));
    EXPECT_TRUE(Shown(rows[1]->KickBtn));
    EXPECT_TRUE(Shown(rows[2]->KickBtn));
    // The kick goes out by user id, 102, not by row number, and the button disappears without the
    // test supplying any reply.
    On(0, [&] { rows[2]->KickUser_click(); });
    EXPECT_EQ(Named("SendKick"), (std::vector<SentRequest>{{"SendKick", {"102"}}}));
    EXPECT_FALSE(Shown(rows[2]->KickBtn));

    On(0, [&] { Profile().TabSel(2); });
    auto chestRows = Rows<MemGuildChest>(*Find<ListCtrlGuildChest>(0)->List);
    ASSERT_EQ(chestRows.size(), 3u);
    // The chest tab spells the tag with a capital C, unlike "coLeader" in the member rows.
    EXPECT_EQ(Label(chestRows[1]->MemberTxt), "CoLeader");
    EXPECT_EQ(Label(chestRows[0]->SttTxt), "1.");

    // The player as co-leader: no kick buttons at all. A leader also named co-leader is the leader.
    clan->Base.Leader = 101;
    // Id 101 now fills both fields: the leader role wins for the tag in row 1, and player 100 no
    // longer leads, so no row offers a kick.
    clan->Base.coLeader = 101;
    Open(clan);
    // Opening the clan again reloads the list, so the rows are fetched anew rather than reused.
    rows = Rows<memberclan>(*memberList.List);
    for (auto* row : rows) EXPECT_FALSE(Shown(row->KickBtn));
    EXPECT_EQ(Label(rows[1]->MemberLeader), "Leader");
}

// The chest tab: crowns, fill, and the chest state of the own clan.
TEST_F(ClanProfileTest, ChestTab) {
    const engine::DateTime now(2026, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc);
    SetNow(now);
    auto clan = Wolves();
    clan->Base.curCrown = 3;
    clan->Base.totalCrown = 10;
    // A tick is 100 ns, so 2 * 3600 * 10,000,000 ticks put the chest time two hours ahead of now.
    clan->Base.timeChest = now.AddTicks(2LL * 3600 * 10'000'000).ToString();
    Join(clan);
    Data().User->Base.Chest5 = 1;
    Open(clan);
    ClanProfile& p = Profile();
    On(0, [&] { p.TabSel(2); });
    EXPECT_EQ(Label(p.CrownChesttx), "3/10");
    EXPECT_FLOAT_EQ(p.FillChest->FillAmount(), 0.3f);
    // With time still left, a ready chest takes the place of the countdown.
    EXPECT_EQ(Label(p.TimeChestTx), "Get");
    EXPECT_TRUE(p.animatorChest->Enabled());
    EXPECT_FLOAT_EQ(p.ChestImg->Color().a, 1.0f);

    Data().User->Base.Chest5 = 0;
    // Selecting the tab again refreshes it from the changed records.
    On(0, [&] { p.TabSel(2); });
    // The minutes are zero and left out, while the space after the hours part stays.
    EXPECT_EQ(Label(p.TimeChestTx), "2 h ");
    EXPECT_FALSE(p.animatorChest->Enabled());
    EXPECT_FLOAT_EQ(p.ChestImg->Color().a, 0.45f);

    // A minute in the past: now the waiting text wins even though a chest is ready.
    clan->Base.timeChest = now.AddTicks(-60LL * 10'000'000).ToString();
    // With no crowns required, 3 of 0 must give an empty bar and not a division by zero.
    clan->Base.totalCrown = 0;
    Data().User->Base.Chest5 = 1;
    On(0, [&] { p.TabSel(2); });
    EXPECT_EQ(Label(p.TimeChestTx), "Waiting for open");
    EXPECT_FLOAT_EQ(p.FillChest->FillAmount(), 0.0f);
    On(0, [&] { p.OpenChestClan_click(); });
    EXPECT_EQ(Named("SendOpenChest").size(), 1u);
    EXPECT_EQ(Data().IDClanView, 0);
}

// A clan card: members of ten, online count, and the card's button asks for the clan unless the
// player has none to show.
TEST_F(ClanProfileTest, ClanCard) {
    auto clan = Wolves();
    // Three members plus these four make seven; those at indexes 0, 3 and 4 are set online, hence
    // "Online 3/7".
    for (int i = 0; i < 4; ++i) clan->MemberUsers->push_back(Player(200 + i, "x"));
    (*clan->MemberUsers)[0]->Base.OnlineServers = 1;
    (*clan->MemberUsers)[3]->Base.OnlineServers = 1;
    (*clan->MemberUsers)[4]->Base.OnlineServers = 1;
    // MakeClan counted only the first three members, so the total is corrected by hand.
    clan->Base.CountMember = 7;
    // Outside the 25 pictures, so the card falls back to the last one, index 24.
    clan->Base.idIcon = 99;
    On(0, [&] { Data().ListClanSearch->assign({clan}); });
    On(0, [&] {
        ClanSearch& search = *ClanHub().NoGuildSearchPanel;
        search.LoadListClan();
        auto shown = search.clanList->List->ShownItems();
        // A failed ASSERT inside the lambda leaves only the lambda; the checks after On still run.
        ASSERT_EQ(shown.size(), 1u);
        ClanInfo& card = *shown[0]->GetComponent<ClanInfo>();
        EXPECT_EQ(Label(card.CountMember), "7/10");
        EXPECT_EQ(Label(card.onlineTx), "Online 3/7");
        EXPECT_EQ(card.IconClan->GetSprite(), ClanHub().ListImageClan[24]);
        card.ViewInfo();
    });
    EXPECT_EQ(Named("SendViewClan"), (std::vector<SentRequest>{{"SendViewClan", {"7"}}}));
    // Drops the card's request, so that the check for none below covers only the second press.
    Sent().clear();
    On(0, [&] {
        // With the no-clan panel active, the own clan's card shows a message instead of sending a
        // request.
        ClanHub().NoClan->SetActive(true);
        ClanHub().MyClanInfo->GetTransform().Parent()->GetEntity().GetComponent<ClanInfo>()->ViewInfo();
    });
    EXPECT_TRUE(Named("SendViewClan").empty());
    EXPECT_EQ(Toasts(0).back(), Text("MsgViewClan"));
}

// The search panel's filters and what it sends.
TEST_F(ClanProfileTest, SearchFiltersAndRequest) {
    // Set before Start, so that the panel has a country to take; it comes back as the fourth value
    // of both requests.
    Data().countryDetect->countryName = "Vietnam";
    ClanSearch& search = *ClanHub().NoGuildSearchPanel;
    On(0, [&] {
        search.Start();
        search.Search_click();
        search.BackMinMember();
        // Sixty presses would go past the upper limit; the value stops at 50.
        for (int i = 0; i < 60; ++i) search.NextMinMember();
        search.BackClanPoint();
        EXPECT_EQ(search.CountClanPoint, 0);
        // Five presses raise the points from 0 to 2500.
        for (int i = 0; i < 5; ++i) search.NextClanPoint();
        // The switch turns the third value of the request from "1" to "0" while its label reads
        // On.
        search.OnOffOnlyJoin();
        // The spaces are there on purpose: the name is sent untrimmed.
        search.ClanName->SetText(" Wol ");
        search.ShowAdv_click();
        EXPECT_FALSE(Shown(search.ShowAdvBtn));
        EXPECT_EQ(Label(search.OnlyClanCanJoin), Text("On"));
        // Searching also closes the advanced panel and brings its button back, as the last two
        // checks show.
        search.Search_click();
    });
    EXPECT_EQ(Named("SendSearchClan"), (std::vector<SentRequest>{{"SendSearchClan", {"1", "0", "1", "Vietnam", ""}},
                                                                 {"SendSearchClan", {"50", "2500", "0", "Vietnam", " Wol "}}}));
    EXPECT_EQ(Label(search.MinMember), ">=50");
    EXPECT_EQ(Label(search.ClanPoint), ">=2500");
    EXPECT_FALSE(Shown(search.PanelAdv));
    EXPECT_TRUE(Shown(search.ShowAdvBtn));
}

// A search reply while the guilds tab is open goes to the guilds tab's panel, otherwise to the
// search tab's; an empty answer says so.
TEST_F(ClanProfileTest, SearchReplyRefreshesThePanelOfTheOpenTab) {
    clanManager& hub = ClanHub();
    On(0, [&] {
        Data().ListClanSearch->clear();
        // Goes through the hub's base interface, so the panel getters are tested along with the
        // panels.
        screens::ClanHub& link = hub;
        ASSERT_EQ(link.Tab_clan(), 1);
        link.NoGuildSearch()->LoadListClan();
        EXPECT_EQ(Label(hub.NoGuildSearchPanel->Result), "No search results found");
        Data().ListClanSearch->assign({MakeClan(1, "a"), MakeClan(2, "b")});
        link.NoGuildSearch()->LoadListClan();
        EXPECT_EQ(Label(hub.NoGuildSearchPanel->Result), "");
        EXPECT_EQ(hub.NoGuildSearchPanel->clanList->List->ShownItemCount(), 2);
        Join(MakeClan(9, "own"));
        hub.CheckShowBtn();
        hub.OpenSearchTab_click();
        EXPECT_EQ(link.Tab_clan(), 3);
        // The getter returns the interface type, so the panel pointer is cast to it before the two
        // are compared.
        EXPECT_EQ(link.InGuildSearch(), static_cast<screens::ClanSearch*>(hub.InGuildSearchPanel.Get()));
    });
}
