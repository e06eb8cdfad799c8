#include "ClanFixture.h"

#include "model/state/PaidRequests.h"

#include "platform/core/Input.h"
#include "platform/realtime/RoomClient.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

using namespace clan_test;

class ClanHubTest : public ClanTest {};

// Without a clan the page ends on the guilds tab with the unfiltered clan list asked for; a member
// ends on the own clan. The tab buttons follow the membership.
TEST_F(ClanHubTest, StartOpensTheTabOfTheMembership) {
    clanManager& hub = ClanHub();
    On(0, [&] { hub.Start(); });
    EXPECT_EQ(hub.Tab_clan(), 1);
    EXPECT_EQ(Named("SendSearchClan"), (std::vector<SentRequest>{{"SendSearchClan", {"1", "0", "0", "", ""}}}));
    EXPECT_TRUE(Shown(hub.BtnCreateClan) && Shown(hub.BtnClan) && Shown(hub.BtnFriendClan));
    EXPECT_FALSE(Shown(hub.BtnMyGuild) || Shown(hub.BtnSearchClan));
    EXPECT_TRUE(Shown(hub.PageGuilds));
    EXPECT_EQ(Label(Hub(0).Clantxt), "No Guild");

    Join(MakeClan(7, "Wolves"));
    Sent().clear();
    On(0, [&] { hub.Start(); });
    EXPECT_EQ(hub.Tab_clan(), 5);
    EXPECT_TRUE(Named("SendSearchClan").empty());
    EXPECT_TRUE(Shown(hub.BtnMyGuild) && Shown(hub.BtnSearchClan) && Shown(hub.BtnFriendClan));
    EXPECT_FALSE(Shown(hub.BtnCreateClan) || Shown(hub.BtnClan));
    EXPECT_TRUE(Shown(hub.MyClanInfo));
    EXPECT_FALSE(Shown(hub.NoClan));
    EXPECT_EQ(Label(Hub(0).Clantxt), "Wolves");
}

// Inside a room of the room layer the search and friends tabs do nothing at all.
TEST_F(ClanHubTest, SearchAndFriendTabsStayShutInARoom) {
    clanManager& hub = ClanHub();
    On(0, [&] { Hub(0).JoinPlayMode(1); });
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).InRoom(); }, 200));
    On(0, [&] {
        hub.OpenSearchTab_click();
        hub.OpenFriendTab_click();
    });
    EXPECT_EQ(hub.Tab_clan(), 1);
    On(0, [&] { h.Client(0).LeaveRoom(); });
    ASSERT_TRUE(h.StepUntil([&] { return !h.Client(0).InRoom(); }, 200));
    On(0, [&] { hub.OpenFriendTab_click(); });
    EXPECT_EQ(hub.Tab_clan(), 4);
    EXPECT_TRUE(Shown(hub.PageFriends));
    EXPECT_FALSE(Shown(hub.PageGuilds));
}

// Return held with text sends it once, untrimmed, and clears and hides the input; with no text
// nothing goes.
TEST_F(ClanHubTest, ReturnSendsTheChatLineOnce) {
    clanManager& hub = ClanHub();
    engine::ui::InputField& input = *hub.inputChat;
    h.World(0).GetInput().Push(engine::InputEvent::KeyEvent(engine::InputEventKind::KeyDown, "Return"));
    StepFor(0.1f);
    EXPECT_TRUE(Named("SendChatClan").empty());
    On(0, [&] {
        hub.ShowInputChat();
        input.SetText(" hello ");
    });
    StepFor(0.2f);
    EXPECT_EQ(Named("SendChatClan"), (std::vector<SentRequest>{{"SendChatClan", {" hello "}}}));
    EXPECT_EQ(input.Text(), "");
    EXPECT_FALSE(input.GetEntity().ActiveSelf());
}

// The clan-chest timer of the clan page, on the manual clock.
TEST_F(ClanHubTest, ChestTimerLabel) {
    const engine::DateTime now(2026, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc);
    SetNow(now);
    clanManager& hub = ClanHub();
    auto clan = MakeClan(7, "Wolves");
    Join(clan);
    On(0, [&] { Hub(0).GotoPageClan(); });
    StepFor(0.5f);
    ASSERT_EQ(Hub(0).GetPageCur(), 3);
    struct Case {
        double secondsAhead;
        int chests;
        std::string label;
        bool animating;
    };
    const Case cases[] = {
        {86400 + 300, 0, "1 d 5 m", false},  // no hours part
        {2 * 86400 + 3 * 3600 + 60, 0, "2 d 3 h 1 m", false},
        {30, 0, "", false},
        {30, 1, "Get", true},
        {-3600, 0, "Waiting for open", false},
        {-3600, 2, "Waiting for open", true},
    };
    for (const Case& c : cases) {
        // A second more than the case (the text keeps whole seconds): the steps below take less.
        clan->Base.timeChest = now.AddTicks(static_cast<std::int64_t>((c.secondsAhead + 1.0) * 1e7)).ToString();
        Data().User->Base.Chest5 = c.chests;
        SetNow(now);
        StepFor(0.1f);
        EXPECT_EQ(Label(hub.ChestClanTimetx), c.label) << c.secondsAhead << " " << c.chests;
        EXPECT_EQ(hub.animatorChestClan->Enabled(), c.animating) << c.secondsAhead;
    }
    // Only on the clan page: elsewhere the label keeps what it shows.
    On(0, [&] { Hub(0).GotoPageMain(); });
    StepFor(0.5f);
    clan->Base.timeChest = now.AddTicks(600LL * 10'000'000).ToString();
    StepFor(0.1f);
    EXPECT_EQ(Label(hub.ChestClanTimetx), "Waiting for open");
}

TEST_F(ClanHubTest, ClanChestOpensOnlyWithAChestReady) {
    clanManager& hub = ClanHub();
    On(0, [&] { hub.OpenChestClan_click(); });
    EXPECT_TRUE(Named("SendOpenChest").empty());
    Data().User->Base.Chest5 = 2;
    On(0, [&] { hub.OpenChestClan_click(); });
    EXPECT_EQ(Data().User->Base.Chest5, 1);
    EXPECT_EQ(Data().ChestOpening, Data().ChestClan);
    EXPECT_EQ(Data().PreviousScene.value_or(""), "menu");
    EXPECT_EQ(Named("SendOpenChest"), (std::vector<SentRequest>{{"SendOpenChest", {"8", "0", "false", "0"}}}));
}

// The refusals in their order, and the price test on the client's gold; no gold is taken here.
TEST_F(ClanHubTest, CreateRefusesInOrder) {
    clanManager& hub = ClanHub();
    struct Case {
        int clanId;
        std::string name;
        long long gold;
        std::string refusal;  // empty: the request goes out
    };
    const Case cases[] = {
        {5, "", 9000, "LeaveCurClan"}, {0, "", 9000, "ClanNameShort"}, {0, "Wolves", 4999, "notEnoughtGold"},
        {0, "Wolves", 5000, ""},       {0, "  ", 5000, ""},
    };
    for (const Case& c : cases) {
        Data().User->Base.ClanID = c.clanId;
        Data().User->Base.Gold = c.gold;
        Toasts(0).clear();
        Sent().clear();
        PaidRequests::Of(h.World(0)).Settle("clan creation");  // the last creation's reply
        On(0, [&] {
            hub.OpenCreateTab_click();
            hub.ClanName->SetText(c.name);
            hub.Desc->SetText("d");
            hub.LocationTxt->SetText("Vietnam");
            hub.CreateClan_click();
        });
        if (c.refusal.empty()) {
            EXPECT_TRUE(Toasts(0).empty()) << c.name;
            EXPECT_EQ(Named("SendCreateClan"),
                      (std::vector<SentRequest>{{"SendCreateClan", {c.name, "1", "d", "0", "0", "Vietnam"}}}));
            EXPECT_EQ(Data().User->Base.Gold, c.gold);
        } else {
            EXPECT_EQ(Toasts(0), (std::vector<std::string>{Text(c.refusal)})) << c.refusal;
            EXPECT_TRUE(Named("SendCreateClan").empty()) << c.refusal;
        }
    }
}

// The server charges for a clan: a second press before the reply creates nothing; a reply that
// never comes is given up after the time-out, the player is told, and the form creates again.
TEST_F(ClanHubTest, CreateOncePerPressUntilItsReplyOrItsTimeOut) {
    clanManager& hub = ClanHub();
    Data().User->Base.Gold = 9000;
    auto press = [&] {
        On(0, [&] {
            hub.OpenCreateTab_click();
            hub.ClanName->SetText("Wolves");
            hub.CreateClan_click();
        });
    };
    press();
    StepFor(0.1f);
    press();
    EXPECT_EQ(Named("SendCreateClan").size(), 1u);
    StepFor(static_cast<float>(PaidRequests::kTimeoutSeconds));
    EXPECT_EQ(Toasts(0).back(), Text("RequestTimeout"));
    press();
    EXPECT_EQ(Named("SendCreateClan").size(), 2u);
}

// Type and required victories stay in their ranges; reopening the tab resets them and the
// location, and keeps the icon.
TEST_F(ClanHubTest, CreateFormSteppers) {
    clanManager& hub = ClanHub();
    On(0, [&] {
        Data().countryDetect->countryName = "Vietnam";
        hub.OpenCreateTab_click();
        for (int i = 0; i < 3; ++i) hub.NextType_click();
        EXPECT_EQ(hub.IndexType, 2);
        EXPECT_EQ(Label(hub.TypeTxt), "Closed");
        for (int i = 0; i < 3; ++i) hub.BackType_click();
        EXPECT_EQ(Label(hub.TypeTxt), "Open");
        hub.RequireBack_click();
        EXPECT_EQ(hub.RequireVictory, 0);
        for (int i = 0; i < 13; ++i) hub.RequireNext_click();
        EXPECT_EQ(Label(hub.RequireTxt), "2600");
        std::vector<std::string> seen;
        for (int i = 0; i < 3; ++i) {
            hub.RequireNext_click();
            seen.push_back(Label(hub.RequireTxt));
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"2800", "3000", "3000"}));
        // Icon cell 7 picks icon 7 (sprite 6 of the list).
        hub.OpenIcons_click();
        hub.ListIcon->Find("7")->GetComponent<IconClan>()->Click();
        EXPECT_EQ(hub.IDIcon, 7);
        EXPECT_EQ(hub.Icon->GetSprite(), hub.ListImageClan[6]);
        EXPECT_FALSE(Shown(hub.ListIcon));
        hub.NextType_click();
        hub.LocationTxt->SetText("Laos");
        hub.OpenCreateTab_click();
        EXPECT_EQ(Label(hub.TypeTxt), "Open");
        EXPECT_EQ(Label(hub.RequireTxt), "0");
        EXPECT_EQ(Label(hub.LocationTxt), "Vietnam");
        EXPECT_EQ(hub.IDIcon, 7);
    });
}

// Settings load from the own clan and send its four values; the invitation goes by nick.
TEST_F(ClanHubTest, SettingsLoadFromTheOwnClanAndSend) {
    auto clan = MakeClan(7, "Wolves");
    clan->Base.RequireVictory = 1000;
    clan->Base.Status = 1;
    clan->Base.Desc = "old";
    Join(clan);
    SettingClan& settings = *ClanHub().SettingPanel;
    On(0, [&] { settings.Show(); });
    StepFor(0.05f);  // the panel's start makes it SettingClan.Instance
    On(0, [&] {
        EXPECT_EQ(Label(settings.RequireVic), "1000");
        EXPECT_EQ(Label(settings.Type), "Invite only");
        settings.RequireBack_click();
        EXPECT_EQ(Label(settings.RequireVic), "800");
        settings.Setting_click();
        settings.IconsPanel->Find("12")->GetComponent<IconClan>()->Setting_Click();
        settings.Desc_Input->SetText("new");
        settings.SendUpdateClan();
        settings.InviteNick->SetText("");
        settings.SendInviteBattle();
    });
    EXPECT_EQ(Named("SendUpdateClan"), (std::vector<SentRequest>{{"SendUpdateClan", {"12", "new", "1", "1000"}}}));
    EXPECT_EQ(Named("SendInviteClan"), (std::vector<SentRequest>{{"SendInviteClan", {""}}}));
    EXPECT_FALSE(settings.GetEntity().ActiveSelf());
}

// Values out of their lists: the no-clan picture and an empty type name, logged.
TEST_F(ClanHubTest, RecordValuesOutsideTheListsShowTheFallbacks) {
    clanManager& hub = ClanHub();
    On(0, [&] {
        ASSERT_EQ(hub.ListImageClan.size(), 25u);
        EXPECT_EQ(hub.IconSprite(1), hub.ListImageClan[0]);
        EXPECT_EQ(hub.IconSprite(0), hub.ListImageClan[24]);
        EXPECT_EQ(hub.IconSprite(99), hub.ListImageClan[24]);
        EXPECT_EQ(hub.IconSprite(-3), hub.ListImageClan[24]);
        EXPECT_EQ(hub.IconSprite(0, false), hub.ListImageClan[24]);
        EXPECT_EQ(hub.TypeName(2), "Closed");
        EXPECT_EQ(hub.TypeName(3), "");
        EXPECT_EQ(hub.TypeName(-1), "");
    });
}

// A picked country closes the list; the search panel takes it only on the search tab.
TEST_F(ClanHubTest, PickedCountryGoesToTheLocationTexts) {
    clanManager& hub = ClanHub();
    Join(MakeClan(7, "Wolves"));
    On(0, [&] {
        hub.OpenSearchTab_click();
        hub.OpenLocationList();
        hub.PickLocation("Chile");
    });
    EXPECT_FALSE(Shown(hub.CountryList));
    ClanSearch* search = nullptr;
    On(0, [&] { search = ClanSearch::Instance(); });
    ASSERT_EQ(search, hub.InGuildSearchPanel.Get());
    EXPECT_EQ(Label(search->Location), "Chile");
    EXPECT_EQ(Label(hub.LocationTxt), "Chile");
    EXPECT_EQ(Label(hub.LocationGuildTxt), "Chile");
    On(0, [&] {
        hub.OpenCreateTab_click();
        hub.PickLocation("Peru");
    });
    EXPECT_EQ(Label(search->Location), "Chile");
    EXPECT_EQ(Label(hub.LocationTxt), "Peru");
    EXPECT_EQ(Label(hub.LocationGuildTxt), "Peru");
}

// The friend action panel: another player's town and an invitation; on the own record the own
// town and no invitation.
TEST_F(ClanHubTest, FriendPanelActions) {
    clanManager& hub = ClanHub();
    On(0, [&] {
        hub.ViewKingdom();  // no friend picked: nothing
        hub.UserFriendView = Player(300, "pal", 9);
        hub.ViewFriendPanel->SetActive(true);
        hub.ViewKingdom();
        hub.ViewClanFriend();
        hub.FriendlyBattleFriend();
        hub.UserFriendView = Data().User;
        hub.ViewFriendPanel->SetActive(true);
        hub.ViewKingdom();
        hub.FriendlyBattleFriend();
    });
    EXPECT_EQ(Sent(), (std::vector<SentRequest>{{"SendLoadBuildingEnemy", {"pal", "-1"}},
                                                {"SendViewClan", {"9"}},
                                                {"SendInviteBattle", {"pal", "1", "0", "input loi khieu khick"}},
                                                {"SendLoadTown", {}}}));
    EXPECT_TRUE(Shown(hub.ViewFriendPanel));
}
