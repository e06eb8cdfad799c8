#include "ClanServerFixture.h"

using namespace clan_test;
using replytest::I;
using replytest::Packed;
using replytest::PackedArray;
using replytest::PackedList;
using replytest::Params;
using replytest::T;

// World 0 founds a clan; World 1 finds it, views it, is refused while it is full, joins, and is
// kicked by the leader; the leader then leaves.
TEST_F(ClanServerTest, FoundFindJoinKickAndLeave) {
    clanManager& leader = ClanHub(0);
    clanManager& member = ClanHub(1);

    // Creation: the refusals come first and send nothing; 5000 gold is enough.
    struct Case {
        int clanId;
        std::string name;
        std::int64_t gold;
        std::string refusal;  // empty: the request reaches the server
    };
    const Case cases[] = {
        {5, "", 9000, "LeaveCurClan"},
        {0, "", 9000, "ClanNameShort"},
        {0, "Wolves", 4999, "notEnoughtGold"},
        {0, "Wolves", 5000, ""},
    };
    auto wolves = Wolves({Player(100, "nick0", 7)});
    Answer(0, SubCode::CreateClan, Params({{19, Packed(WithClan(0, wolves))}}));
    for (const Case& c : cases) {
        Data(0).User->Base.ClanID = c.clanId;
        Data(0).User->Base.Gold = c.gold;
        Toasts(0).clear();
        On(0, [&] {
            leader.OpenCreateTab_click();
            leader.ClanName->SetText(c.name);
            leader.LocationTxt->SetText("Vietnam");
            leader.CreateClan_click();
        });
        EXPECT_EQ(Data(0).User->Base.Gold, c.gold);  // no gold is taken locally
        if (c.refusal.empty()) {
            ASSERT_TRUE(WaitReceived(0, SubCode::CreateClan, 1));
            EXPECT_EQ(TextKey(Received(0, SubCode::CreateClan).front(), 67), "Wolves");
        } else {
            StepFor(0.2f);
            EXPECT_TRUE(Received(0, SubCode::CreateClan).empty()) << c.refusal;
            ASSERT_EQ(Toasts(0).size(), 1u) << c.refusal;
            On(0, [&] { EXPECT_EQ(Toasts(0)[0], Data(0).TranslateText(c.refusal)); });
        }
    }
    ASSERT_TRUE(Until([&] { return Data(0).User->Base.ClanID == 7 && Shown(leader.BtnMyGuild); }));
    EXPECT_FALSE(Shown(leader.BtnCreateClan));

    // Search: the guilds tab asks with the default keys; the reply refreshes its panel.
    Answer(1, SubCode::RequestClan, Params({{71, PackedList<Clan>({wolves})}}));
    On(1, [&] { member.Start(); });
    ASSERT_TRUE(WaitReceived(1, SubCode::RequestClan, 1));
    const auto search = Received(1, SubCode::RequestClan).front();
    EXPECT_EQ(IntKey(search, 1), 1);
    EXPECT_EQ(IntKey(search, 2), 0);
    EXPECT_EQ(IntKey(search, 3), 0);
    EXPECT_EQ(TextKey(search, 67), "");
    EXPECT_EQ(TextKey(search, 68), "");
    ASSERT_TRUE(Until([&] { return member.NoGuildSearchPanel->clanList->List->ShownItemCount() == 1; }));
    EXPECT_EQ(Label(member.NoGuildSearchPanel->Result), "");

    // View: the row asks for the clan; the reply opens its profile.
    auto full = Wolves({Player(100, "nick0", 7)});
    full->Base.CountMember = 10;
    Answer(1, SubCode::ViewClan, Params({{71, PackedList<Clan>({full})}}));
    On(1, [&] { member.NoGuildSearchPanel->clanList->List->ShownItems().front()->GetComponent<ClanInfo>()->ViewInfo(); });
    ASSERT_TRUE(WaitReceived(1, SubCode::ViewClan, 1));
    EXPECT_EQ(IntKey(Received(1, SubCode::ViewClan).front(), 1), 7);
    ClanProfile& profile = *member.goClanProfile;
    ASSERT_TRUE(Until([&] { return profile.GetEntity().ActiveSelf(); }));

    // Join: refused at 10 members, sent at 9; the server's record makes World 1 a member.
    On(1, [&] { profile.JoinClan_click(); });
    StepFor(0.2f);
    EXPECT_TRUE(Received(1, SubCode::JoinClan).empty());
    auto two = Wolves({Player(100, "nick0", 7), Player(101, "nick1", 7)});
    Answer(1, SubCode::JoinClan, Params({{19, Packed(WithClan(1, two))}}));
    full->Base.CountMember = 9;
    On(1, [&] { member.LoadClanProfile(full); });
    On(1, [&] { profile.JoinClan_click(); });
    ASSERT_TRUE(WaitReceived(1, SubCode::JoinClan, 1));
    EXPECT_EQ(IntKey(Received(1, SubCode::JoinClan).front(), 1), 7);
    ASSERT_TRUE(Until([&] { return Data(1).User->Base.ClanID == 7 && Shown(member.BtnMyGuild); }));

    // Kick: the leader's row button reaches its server; the event it relays takes World 1 out.
    Data(0).User = WithClan(0, two);
    On(0, [&] { leader.LoadClanProfile(two); });
    auto rows = Find<ListCtrlMemClan>(0)->List->ShownItems();
    ASSERT_EQ(rows.size(), 2u);
    On(0, [&] { rows[1]->GetComponent<memberclan>()->KickUser_click(); });
    ASSERT_TRUE(WaitReceived(0, SubCode::Refuse, 1));
    EXPECT_EQ(IntKey(Received(0, SubCode::Refuse).front(), 1), 101);
    auto line = replytest::Entry(60, 7, 100, 101);
    Server(1).PushEvent({30, Params({{67, T("kickClan")}, {1, I(7)}, {2, Packed(line)}})});
    ASSERT_TRUE(Until([&] { return Data(1).User->Base.ClanID == 0; }));
    EXPECT_TRUE(Shown(member.BtnCreateClan));
    EXPECT_FALSE(Shown(member.BtnMyGuild));

    // Leave: the leader's record without a clan brings back the create button.
    Answer(0, SubCode::LeaveClan, Params({{19, Packed(WithClan(0, nullptr))}}));
    On(0, [&] {
        leader.LoadClanProfile(two);
        leader.goClanProfile->LeaveClan_click();
    });
    ASSERT_TRUE(WaitReceived(0, SubCode::LeaveClan, 1));
    EXPECT_EQ(IntKey(Received(0, SubCode::LeaveClan).front(), 1), 7);
    ASSERT_TRUE(Until([&] { return Data(0).User->Base.ClanID == 0 && Shown(leader.BtnCreateClan); }));
}

// The ranking event fills the window's lists and switches it to the players tab; the local view
// keeps the detected country and numbers from 1.
TEST_F(ClanServerTest, RankingEventFillsTheWindow) {
    TopRank& window = *Find<TopRank>(1);
    On(1, [&] { Hub(1).rank1(); });
    ASSERT_TRUE(WaitReceived(1, SubCode::GetRankingList, 1));
    EXPECT_EQ(IntKey(Received(1, SubCode::GetRankingList).front(), 1), 1);
    On(1, [&] { window.TabClan_click(); });
    std::vector<Ptr<UserGameKV>> top;
    const char* countries[] = {"Chile", "Vietnam", "vietnam", "Vietnam"};
    for (int k = 0; k < 4; ++k) {
        auto user = Player(200 + k, "p" + std::to_string(k));
        user->Base.Country = countries[k];
        user->clan = MakeClan(0, "");
        top.push_back(user);
    }
    Data(1).countryDetect->countryName = "Vietnam";
    Server(1).PushEvent({12, Params({{1, PackedArray<UserGameKV>(top)}, {2, PackedArray<Clan>({Wolves({})})}})});
    ASSERT_TRUE(Until([&] { return Data(1).ListTopUser->size() == 4u; }));
    EXPECT_EQ(window.Tab, 1);
    On(1, [&] { window.Local_filter(); });
    auto shown = Find<ListTop>(1)->List->ShownItems();
    ASSERT_EQ(shown.size(), 2u);
    const int ids[] = {201, 203};
    for (std::size_t k = 0; k < 2; ++k) {
        auto* row = shown[k]->GetComponent<InfoUserRank>();
        EXPECT_EQ(row->idUser, ids[k]);
        EXPECT_EQ(Label(row->Stt), std::to_string(k + 1));
    }
}
