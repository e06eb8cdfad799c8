/*
 * Checks how the player profile fills from a user record and which requests its buttons send. The
 * fixture loads a record through the clan hub in the menu scene, and the tests then read the
 * labels, sprites and card views of the hub's goPlayerProfile, or the requests gathered in Sent().
 * The own player and other players share that one profile, so the effect of a button depends on
 * the record loaded last.
 */
#include "ClanFixture.h"

#include "model/ui/CardInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace clan_test;

class PlayerProfileTest : public ClanTest {
protected:
    PlayerProfile& Profile() { return *ClanHub().goPlayerProfile; }
    void Load(const Ptr<UserGameKV>& user) {
        On(0, [&] { ClanHub().LoadPlayerProfile(user); });
    }
};

// Tower values step L - 1 times by a tenth, each on the previous step's value.
TEST(PlayerProfileTowers, ValuesByLevel) {
    // At level 3 the value goes 2200, 2420, 2662; 50 at level 4 comes out as the whole number 66.
    // Level 0 takes no step, so 1500 stays 1500.
    const std::tuple<int, int, int> cases[] = {{2200, 1, 2200}, {2200, 2, 2420}, {2200, 3, 2662}, {70, 2, 77},
                                               {70, 1, 70},     {1500, 0, 1500}, {50, 4, 66}};
    for (const auto& [base, level, value] : cases) EXPECT_EQ(PlayerProfile::TowerValue(base, level), value) << base << "@" << level;
}

TEST_F(PlayerProfileTest, FillsFromTheRecord) {
    SetNow(engine::DateTime(2026, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    // Noon on 1 May to 15:20 on 3 May gives the expected 2d 3h 20m, which is why the clock is
    // fixed before loading.
    Data().DateTimeSeason = engine::DateTime(2026, 5, 3, 15, 20, 0).ToString();
    auto user = Player(300, "pal");
    user->Base.Level = 3;
    user->Base.VictoryPoint = 850;
    // The recorded best lies below the current 850 points, and the label must then show 850, not
    // 0.
    user->Base.HighestVictory = 0;
    user->Base.ArenaUnlock = 99;
    user->Base.Country = "Chile";
    user->clan = MakeClan(0, "");
    user->clan->Base.idIcon = 0;
    Load(user);
    PlayerProfile& p = Profile();
    EXPECT_EQ(Label(p.PlayerName), "pal");
    EXPECT_EQ(Label(p.PlayerCLan), "No Clan");
    EXPECT_FALSE(Shown(p.ClanBtn1));
    EXPECT_FALSE(Shown(p.MailBtn));
    EXPECT_EQ(Label(p.HighestVictx), "850");
    EXPECT_EQ(Label(p.KingHealth), "2662");
    EXPECT_EQ(Label(p.QueenHealth), std::to_string(PlayerProfile::TowerValue(1500, 3)));
    EXPECT_EQ(Label(p.KingRange), "6");
    EXPECT_EQ(Label(p.ArenaName), "Arena 99");
    EXPECT_FALSE(p.ArenaImage->GetSprite().has_value());  // no picture for an unknown arena
    EXPECT_EQ(Label(p.dateTimeSeasonTx), Text("EndInSeason") + " : 2d 3h 20m");
    EXPECT_EQ(Label(p.CountryTx), "Chile");
    EXPECT_EQ(p.ClanIcon->GetSprite(), ClanHub().ListImageClan[24]);
    EXPECT_TRUE(Shown(p.TabProfile));

    // An ended season counts down below zero.
    Data().DateTimeSeason = engine::DateTime(2026, 4, 30, 11, 0, 0).ToString();
    // The end is now 25 hours in the past, and each non-zero part carries its own minus sign: -1d
    // -1h.
    Load(user);
    EXPECT_EQ(Label(p.dateTimeSeasonTx), Text("EndInSeason") + " : -1d -1h 0m");
}

// The player's town or the own; invitations need a clan and another player.
TEST_F(PlayerProfileTest, ActionsDependOnWhoIsShown) {
    auto other = Player(300, "pal", 9);
    Load(other);
    On(0, [&] {
        Profile().SendInviteBattle();
        Profile().SendConquest_btn();
    });
    // Without a clan the invitation ends in this toast and sends nothing, while the conquest
    // button still sends its request.
    EXPECT_EQ(Toasts(0), (std::vector<std::string>{Text("RequireJoinClan")}));
    Data().User->Base.ClanID = 4;
    Load(other);
    On(0, [&] { Profile().SendInviteBattle(); });
    EXPECT_FALSE(Profile().GetEntity().ActiveSelf());
    Load(Data().User);
    EXPECT_TRUE(Shown(Profile().MailBtn));
    On(0, [&] {
        Profile().SendInviteBattle();
        Profile().SendConquest_btn();
        Profile().ViewClan();
    });
    // Sent() is not cleared between the loads, so this is the whole run in order. The invitation
    // on the own profile adds no entry, and conquest there asks for the own town instead of an
    // enemy's.
    EXPECT_EQ(Sent(), (std::vector<SentRequest>{{"SendLoadBuildingEnemy", {"pal", "-1"}},
                                                {"SendInviteBattle", {"pal", "1", "0", "input loi khieu khick"}},
                                                {"SendLoadTown", {}},
                                                {"SendViewClan", {"4"}}}));
}

// Another player's deck is its cards with slots 1 to 9 by slot; the own deck is the current deck
// tab's nine slots. The menu's profile button shows the own profile.
TEST_F(PlayerProfileTest, DeckViews) {
    auto user = Player(300, "pal");
    user->UserRoles = NewList<Zentrik::Common::GameLogic::UserRoleKV>();
    const int ids[] = {1, 2, 3};
    // Card 2 in slot 0 is left out. The rest are packed in slot order without gaps: card 3 (slot
    // 2) takes view 0, card 1 (slot 9) takes view 1, and view 2 is switched off.
    const int slots[] = {9, 0, 2};
    for (int i = 0; i < 3; ++i) {
        auto card = NewShared<Zentrik::Common::GameLogic::UserRoleKV>();
        card->Base.RoleId = ids[i];
        card->Base.Slot = slots[i];
        card->Base.Level = i == 2 ? 5 : 1;
        user->UserRoles->push_back(card);
    }
    Load(user);
    PlayerProfile& p = Profile();
    ASSERT_EQ(p.ListCard.size(), 9u);
    EXPECT_TRUE(p.ListCard[0]->GetEntity().ActiveSelf());
    EXPECT_EQ(p.ListCard[0]->ID, 3);
    EXPECT_EQ(p.ListCard[1]->ID, 1);
    EXPECT_FALSE(p.ListCard[2]->GetEntity().ActiveSelf());

    // Empty deck slots are null entries, so counting the non-null ones gives the number of views
    // that must be active.
    std::size_t own = 0;
    On(0, [&] {
        for (const auto& card : Data().GetListJoinBattle()) own += card ? 1 : 0;
        Hub(0).ViewProfile();
    });
    EXPECT_EQ(p.IDUser, 100);
    std::size_t shown = 0;
    for (const auto& view : p.ListCard) shown += view->GetEntity().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, own);
}
