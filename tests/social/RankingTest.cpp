/*
 * Checks the ranking window: when it requests data, how its player, clan and friend tabs filter
 * and number their rows, and where a player row puts the country flag. The tests write the top
 * lists straight into Data(), then show the window and switch tabs or filters, and read back the
 * rows on display. Data has to be in place before the window is shown or a tab is opened, since
 * that is when the tests expect the rows to be built from it.
 */
#include "ClanFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"

using namespace clan_test;

class RankingTest : public ClanTest {
protected:
    TopRank& Window() { return *Find<TopRank>(0); }
    // Returns the rows on display, which can be fewer than the list's ItemCount() when the list is
    // long. The pointers belong to the list, so the tests fetch them again after a change.
    std::vector<InfoUserRank*> PlayerRows() {
        std::vector<InfoUserRank*> rows;
        for (auto* item : Find<ListTop>(0)->List->ShownItems()) rows.push_back(item->GetComponent<InfoUserRank>());
        return rows;
    }
    // The clan with id 0 and icon 0 stands for no clan, which makes the row use the no-clan
    // picture.
    Ptr<UserGameKV> Ranked(int id, std::string nick, std::string country) {
        auto user = Player(id, std::move(nick));
        user->Base.Country = std::move(country);
        user->clan = MakeClan(0, "");
        user->clan->Base.idIcon = 0;
        return user;
    }
};

// The window asks for the rankings only while it holds none, and opens on the global players tab.
TEST_F(RankingTest, ShowAsksOnlyWhileEmpty) {
    On(0, [&] { Hub(0).rank1(); });
    EXPECT_EQ(Named("SendRequestRank"), (std::vector<SentRequest>{{"SendRequestRank", {"1"}}}));
    EXPECT_TRUE(Window().GetEntity().ActiveSelf());
    EXPECT_EQ(Window().Tab, 1);
    EXPECT_TRUE(Window().GlobalTop);
    // One entry is enough for the list to count as held, so showing the window again must send no
    // request.
    Data().ListTopUser->push_back(Ranked(1, "a", "Chile"));
    Sent().clear();
    On(0, [&] {
        Window().Close();
        Window().Show();
    });
    EXPECT_TRUE(Named("SendRequestRank").empty());
    EXPECT_EQ(PlayerRows().size(), 1u);
}

// The local view keeps the exact country text and renumbers from 1; places 1 to 3 carry medals.
TEST_F(RankingTest, LocalViewFiltersExactlyAndRenumbers) {
    Data().countryDetect->countryName = "Vietnam";
    // Ids run one ahead of the index, so the entries changed below are players 37, 38 and 40.
    // Player 38 drops out of the local view because "vietnam" differs in case.
    for (int i = 0; i < 40; ++i) Data().ListTopUser->push_back(Ranked(i + 1, "p" + std::to_string(i), "Chile"));
    (*Data().ListTopUser)[36]->Base.Country = "Vietnam";
    (*Data().ListTopUser)[37]->Base.Country = "vietnam";
    (*Data().ListTopUser)[39]->Base.Country = "Vietnam";
    On(0, [&] {
        Window().Show();
        Window().Local_filter();
    });
    auto rows = PlayerRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->idUser, 37);
    EXPECT_EQ(Label(rows[0]->Stt), "1");
    EXPECT_EQ(rows[1]->idUser, 40);
    // The medal follows the place in the filtered view: player 40 is second here and gets one,
    // though 40th in the global list.
    EXPECT_TRUE(rows[1]->BgStt->GetEntity().ActiveSelf());
    EXPECT_EQ(Find<ListTop>(0)->List->ItemCount(), 2);
    On(0, [&] { Window().Global_filter(); });
    rows = PlayerRows();
    ASSERT_GE(rows.size(), 4u);
    EXPECT_TRUE(rows[2]->BgStt->GetEntity().ActiveSelf());
    EXPECT_FALSE(rows[3]->BgStt->GetEntity().ActiveSelf());
    EXPECT_EQ(Label(rows[3]->Stt), "4");
    // No clan: the no-clan picture.
    EXPECT_EQ(rows[0]->ClanIcon->GetSprite(), ClanHub().ListImageClan[24]);
}

// The flag stands after the nick: code points x 21 - 140.
TEST_F(RankingTest, FlagFollowsTheNicksLength) {
    // Ten letters give 10 x 21 - 140 = 70 and three give 63 - 140 = -77. "Đức" has three code
    // points but more bytes in UTF-8, so counting bytes would put its flag too far right.
    const std::pair<std::string, float> cases[] = {{"abcdefghij", 70.0f}, {"abc", -77.0f}, {"Đức", -77.0f}};
    for (const auto& [nick, x] : cases) {
        On(0, [&] {
            Data().ListTopUser->assign({Ranked(5, nick, "Chile")});
            Window().Show();
        });
        auto rows = PlayerRows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_FLOAT_EQ(rows[0]->Country->GetTransform().LocalPosition().x, x) << nick;
    }
}

// Started by hand, the flag moves after 0.2 s to the nick's x plus its rendered width (half the
// font size per character, whatever a character's byte length).
TEST_F(RankingTest, SetPosFlagStandsTheFlagAfterTheRenderedNick) {
    On(0, [&] {
        Data().ListTopUser->assign({Ranked(5, "Đức", "Chile")});
        Window().Show();
    });
    auto rows = PlayerRows();
    ASSERT_EQ(rows.size(), 1u);
    InfoUserRank& row = *rows[0];
    EXPECT_FLOAT_EQ(InfoUserRank::GetSizeOfWord(*row.Nick, "Đức"), 3.0f * static_cast<float>(row.Nick->FontSize()) * 0.5f);
    // At size 20 a character is 10 wide, so three take 30 and the flag must land at -100 + 30 =
    // -70. The differing y and z values show that the flag keeps its own y of 6, not the nick's 4,
    // while its z goes from 3 to 0.
    On(0, [&] {
        row.Nick->SetFontSize(20);
        row.Nick->GetTransform().SetLocalPosition({-100.0f, 4.0f, 0.0f});
        row.Country->GetTransform().SetLocalPosition({-77.0f, 6.0f, 3.0f});
        row.StartSequence(row.SetPosFlag());
    });
    EXPECT_FLOAT_EQ(row.CalculateLengthOfMessage("abcd"), 40.0f);
    // At 0.1 s the wait of 0.2 s is still running and the flag has not moved; the next step brings
    // the total to 0.3 s, past the wait.
    StepFor(0.1f);
    EXPECT_FLOAT_EQ(row.Country->GetTransform().LocalPosition().x, -77.0f);
    StepFor(0.2f);
    const glm::vec3 p = row.Country->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(p.x, -70.0f);
    EXPECT_FLOAT_EQ(p.y, 6.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
}

// The clans tab filters on the location; the ranking event's tab switch comes back to players.
TEST_F(RankingTest, ClanTabAndTheEventsSwitch) {
    Data().countryDetect->countryName = "Vietnam";
    auto a = MakeClan(1, "a");
    a->Base.Location = "Vietnam";
    auto b = MakeClan(2, "b");
    b->Base.Location = "Chile";
    // The matching clan stands second, so the "1" expected on its row proves that the filtered
    // clans are renumbered too.
    Data().ListTopClan->assign({b, a});
    On(0, [&] {
        Window().Show();
        Window().TabClan_click();
        Window().Local_filter();
    });
    auto shown = Find<listtopclan>(0)->List->ShownItems();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->GetComponent<ClanInfo>()->IDClan, 1);
    EXPECT_EQ(Label(shown[0]->GetComponent<ClanInfo>()->stt), "1");
    // The event reaches the window through ReplyScreens, and the switch must both reset Tab and
    // swap the two list objects.
    On(0, [&] { ReplyScreens::Of(h.World(0)).Ranking->TabPlayer_click(); });
    EXPECT_EQ(Window().Tab, 1);
    EXPECT_TRUE(Window().ListTopUser->ActiveSelf());
    EXPECT_FALSE(Window().ListTopClan->ActiveSelf());
}

// A friend row opens the friend's profile from the friend list when the top list lacks it.
TEST_F(RankingTest, FriendRowOpensTheFriendsProfile) {
    // The top list gets no entry for player 300, so the profile opened from the row has to come
    // from ListFriend.
    Data().ListFriend->assign({Ranked(300, "pal", "Chile")});
    On(0, [&] {
        Window().Show();
        Window().TabFriend_click();
    });
    // Time passes before the adapter and its rows are read. This tab shows its rows through an
    // adapter with holders, not through the ListView of the other two tabs.
    StepFor(0.6f);
    auto& friends = *Find<FriendList>(0);
    ASSERT_NE(friends._ItemsAdapter, nullptr);
    EXPECT_EQ(friends._Data->size(), 1u);
    EXPECT_EQ(friends._ItemsAdapter->GetItemsCount(), 1);
    auto holders = friends._ItemsAdapter->VisibleHolders();
    ASSERT_EQ(holders.size(), 1u);
    auto* row = holders[0]->root->GetComponent<InfoUserRank>();
    EXPECT_EQ(Label(row->Stt), "1");
    On(0, [&] { row->ViewInfoUser(); });
    PlayerProfile& profile = *ClanHub().goPlayerProfile;
    EXPECT_TRUE(profile.GetEntity().ActiveSelf());
    EXPECT_EQ(profile.IDUser, 300);
}
