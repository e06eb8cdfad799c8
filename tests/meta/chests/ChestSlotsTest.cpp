/*
 * Drives the menu's chest slots, the chest popup, the crown chest and the free chest on one client
 * against a recording server. A test builds ChestItem records, SetChests stores them in the user's
 * list and has the hub redraw, and clicks, direct calls or time steps follow. Results are read
 * from the widgets, from the same shared chest records, which the client changes in place, and
 * from the arguments of the requests the server got. Code that needs the client's world runs
 * through On(0, ...) or inside a World::Scope. The two text tests at the top call chest_slots
 * functions directly, without the fixture.
 */
#include "support/BattleEntryFixture.h"

#include "meta/chests/ChestOpen.h"
#include "meta/chests/ChestSlots.h"
#include "meta/chests/SlotChest.h"
#include "meta/hub/MenuDates.h"
#include "platform/core/WallClock.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <optional>

using battle_test::BattleEntryTest;
using Zentrik::Common::GameLogic::ChestItem;

TEST(ChestSlotTexts, TimeLeftAndLockedDurations) {
    struct Case {
        std::string TimeOpen;
        std::optional<int> Minutes;
        std::string Text;
    };
    // The number may stand alone or be followed by a space and more words, but letters joined to
    // it, a minus sign or a value beyond int give nullopt. 1500 minutes are 25 hours, hence "1 d 1
    // h ". The trailing space in "3 h " is part of the expected text.
    const std::vector<Case> cases{
        {"180 time minute", 180, "3 h "},
        {"1500", 1500, "1 d 1 h "},
        {"61", 61, "1 h 1 m"},
        {"0", 0, ""},
        {"", std::nullopt, ""},
        {"soon", std::nullopt, ""},
        {"12x", std::nullopt, ""},
        {"-5", std::nullopt, ""},
        {"99999999999", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.TimeOpen);
        auto minutes = chest_slots::LockedMinutes(c.TimeOpen);
        EXPECT_EQ(minutes, c.Minutes);
        // The unreadable rows stop here, so their empty Text is not compared with anything.
        if (minutes) {
            EXPECT_EQ(chest_slots::TimeLeftText(engine::TimeSpan::FromMinutes(*minutes)), c.Text);
        }
    }
    // Less than a whole minute gives an empty text, which a slot with 40 seconds left relies on
    // below.
    EXPECT_EQ(chest_slots::TimeLeftText(engine::TimeSpan::FromSeconds(40)), "");
}

TEST(ChestSlotTexts, PicturesAndPopupLooksByKind) {
    // Kinds 1 and 3 share picture 2. Kinds 6, 7 and 0 get picture 0.
    const std::vector<std::pair<int, int>> pictures{{1, 2}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 0}, {7, 0}, {0, 0}};
    for (auto [kind, picture] : pictures) EXPECT_EQ(chest_slots::SlotPicture(kind), picture) << kind;
    EXPECT_EQ(chest_slots::PopupLookOf(1)->Title, "IDSilverChest");
    EXPECT_EQ(chest_slots::PopupLookOf(2)->Controller, "chestSilver");
    EXPECT_EQ(chest_slots::PopupLookOf(3)->Controller, "chestPure");
    EXPECT_EQ(chest_slots::PopupLookOf(4)->Title, "IDGoldChest");
    // A literal title is shown as it stands instead of being looked up as a text id: the popup
    // test reads "SpecialChest" for kind 5, but the translation of "IDGoldChest" for kind 4.
    EXPECT_TRUE(chest_slots::PopupLookOf(5)->Literal);
    EXPECT_EQ(chest_slots::PopupLookOf(5)->Controller, "chestGold");
    EXPECT_FALSE(chest_slots::PopupLookOf(6).has_value());
}

class ChestSlotsTest : public BattleEntryTest {
protected:
    // The base is set up before AddClient creates client 0, the one the helpers below address.
    void SetUp() override {
        BattleEntryTest::SetUp();
        AddClient();
    }
    // Status 0 is locked, 1 unlocking and 2 ready. The meaning of timeOpen follows it: a duration
    // in minutes while locked, a UTC end time while unlocking. The fixed arena 2 is what the slot
    // shows as "Arena 2".
    std::shared_ptr<ChestItem> Chest(int id, int slot, int kind, int status, std::string timeOpen, int price = 0) {
        auto chest = std::make_shared<ChestItem>();
        chest->SetId(id);
        chest->Base.Slot = slot;
        chest->Base.Type = kind;
        chest->Base.status = status;
        chest->Base.TimeOpen = std::move(timeOpen);
        chest->Base.Price = price;
        chest->Base.Arena = 2;
        return chest;
    }
    // The time is read inside On so that the end is counted on the client world's own clock, which
    // the slots' countdown is measured against.
    std::string UtcIn(double seconds) {
        std::string text;
        On(0, [&] { text = engine::DateTime::UtcNow().AddSeconds(seconds).ToString(); });
        return text;
    }
    // The list's contents are replaced but the list object stays, so ListChest must already exist.
    // Slots change their look only after ShowChest runs.
    void SetChests(std::vector<std::shared_ptr<ChestItem>> chests) {
        *Data(0).User->ListChest = std::move(chests);
        On(0, [&] { Hub(0).ShowChest(); });
    }
    // Slots are numbered from 1, as in Base.Slot, while the hub's array starts at 0: Slot(3) is
    // GOChestSlot[2].
    SlotChest& Slot(int n) { return *Hub(0).GOChestSlot[static_cast<std::size_t>(n - 1)]; }
    // A handle whose entity is gone or unset counts as not shown. ActiveSelf is the entity's own
    // flag, so a hidden parent does not matter here.
    bool Shown(const engine::Handle<engine::Entity>& e) { return e.Get() != nullptr && e->ActiveSelf(); }
    std::string Text(const char* id) {
        engine::World::Scope scope(h.World(0));
        return Data(0).TranslateText(id);
    }
    // Gives one string per request of that name, its arguments joined by commas. For SendOpenChest
    // they are kind, slot, paid and chest id, so "3,2,false,21" is an unpaid open of chest 21 in
    // slot 2.
    std::vector<std::string> Sent(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& r : Server(0).Named(name)) {
            std::string joined;
            for (const auto& a : r.Args) joined += (joined.empty() ? "" : ",") + a;
            out.push_back(joined);
        }
        return out;
    }
};

// Locked, unlocking and ready slots, the later of two chests in one slot, an unreadable time, a
// slot with nothing in it.
TEST_F(ChestSlotsTest, SlotsDrawTheirStates) {
    auto later = Chest(31, 3, 4, 2, "");
    // The extra 30 seconds keep the text at "2 h 5 m" even if a moment passes before the slot is
    // drawn. Chests 30 and 31 both claim slot 3, and the one further on in the list wins. Chest 99
    // names slot 7 and must not turn up in slot 4.
    SetChests({Chest(11, 1, 1, 0, "180 time minute"), Chest(21, 2, 3, 1, UtcIn(2 * 3600 + 5 * 60 + 30), 24),
               Chest(30, 3, 2, 0, "60"), later, Chest(99, 7, 2, 0, "60")});
    EXPECT_TRUE(Shown(Slot(1).InfoLocked));
    EXPECT_FALSE(Shown(Slot(1).InfoUnlock));
    EXPECT_EQ(Slot(1).timeLockTxt->Text(), "3 h ");
    EXPECT_EQ(Slot(1).ArenaName->Text(), "Arena 2");
    EXPECT_EQ(Slot(1).ChestShow->SpriteName(), "ImageChest2");
    EXPECT_TRUE(Shown(Slot(2).InfoUnlock));
    EXPECT_EQ(Slot(2).timeUnLockTxt->Text(), "2 h 5 m");
    EXPECT_EQ(Slot(2).PriceOpen->Text(), "24");
    EXPECT_EQ(Slot(3).Chest, later);
    EXPECT_TRUE(Shown(Slot(3).InfoOpen));
    EXPECT_EQ(Slot(3).ChestShow->SpriteName(), "ImageChest3");
    EXPECT_FALSE(Slot(4).GetEntity().ActiveSelf());

    // One bad text for each meaning of the time: a duration on a locked chest, an end on an
    // unlocking one. Both are logged and leave the label empty.
    SetChests({Chest(41, 4, 2, 0, "whenever"), Chest(42, 1, 2, 1, "later")});
    EXPECT_TRUE(h.Logged(0, "unreadable unlock duration 'whenever'"));
    EXPECT_TRUE(h.Logged(0, "unreadable end time 'later'"));
    EXPECT_EQ(Slot(4).timeLockTxt->Text(), "");
    EXPECT_EQ(Slot(1).timeUnLockTxt->Text(), "");
    StepFor(0.1f);
    EXPECT_EQ(Slot(1).Chest->Base.status, 1);  // an unreadable end never turns ready
}

// 40 s left: no time text, ready at the next step, and a tap opens it unpaid and at once.
TEST_F(ChestSlotsTest, UnderAMinuteLeftTurnsReadyAndOpensUnpaid) {
    auto chest = Chest(21, 2, 3, 1, UtcIn(40), 24);
    SetChests({chest, Chest(11, 1, 1, 0, "60")});
    EXPECT_EQ(Slot(2).timeUnLockTxt->Text(), "");
    StepFor(0.04f);
    // The client sets the status itself, with about 40 seconds still to run and no word from the
    // server.
    EXPECT_EQ(chest->Base.status, 2);
    EXPECT_TRUE(Shown(Slot(2).InfoOpen));
    EXPECT_FALSE(Shown(Slot(2).InfoUnlock));
    EXPECT_TRUE(Slot(2).LightRun->GetTransform().Parent()->GetEntity().ActiveSelf());
    // With no gems against a price of 24, the open can succeed only because a ready chest costs
    // nothing.
    Data(0).User->Base.Gems = 0;
    On(0, [&] { Slot(2).Click(); });
    EXPECT_EQ(Sent("SendOpenChest"), std::vector<std::string>{"3,2,false,21"});
    EXPECT_EQ(Data(0).ChestOpening, chest);
    EXPECT_EQ(Data(0).PreviousScene, "menu");
    // The opened chest leaves the local list at once and its slot is hidden, while chest 11 stays.
    ASSERT_EQ(Data(0).User->ListChest->size(), 1u);
    EXPECT_FALSE(Slot(2).GetEntity().ActiveSelf());
    EXPECT_EQ(Data(0).User->Base.Gems, 0);
}

// The popup: Unlock for a locked chest, Open with payment refused for too few gems, a shop chest
// (id 0) removing nothing.
TEST_F(ChestSlotsTest, PopupUnlocksAndOpens) {
    auto locked = Chest(11, 1, 5, 0, "60");
    locked->Base.RareValue = 0;
    locked->Base.LegendaryValue = 2;
    auto unlocking = Chest(21, 2, 3, 1, UtcIn(3600), 24);
    SetChests({locked, unlocking});
    auto& popup = *Hub(0).ChestOpenPanel;
    On(0, [&] { Slot(1).Click(); });
    EXPECT_TRUE(popup.GetEntity().ActiveSelf());
    EXPECT_EQ(popup.Tittle->Text(), "SpecialChest");
    EXPECT_TRUE(Shown(popup.BtnUnlock));
    EXPECT_FALSE(Shown(popup.BtnOpen));
    EXPECT_TRUE(Shown(popup.ListRarity));
    EXPECT_FALSE(Shown(popup.RowRare));
    EXPECT_TRUE(Shown(popup.RowLegendary));
    EXPECT_EQ(popup.LegendaryValue->Text(), "x 2");
    On(0, [&] { popup.Unlock_click(); });
    EXPECT_EQ(Sent("SendUnlockChest"), std::vector<std::string>{"11"});
    EXPECT_FALSE(popup.GetEntity().ActiveSelf());
    EXPECT_EQ(locked->Base.status, 0);  // nothing changes before the reply

    // One gem short of the price of 24: the popup closes, but nothing is sent and both chests stay
    // in the list.
    Data(0).User->Base.Gems = 23;
    On(0, [&] { Slot(2).Click(); });
    EXPECT_TRUE(Shown(popup.BtnOpen));
    On(0, [&] { popup.Open(true); });
    EXPECT_TRUE(Sent("SendOpenChest").empty());
    EXPECT_EQ(Data(0).User->ListChest->size(), 2u);
    EXPECT_FALSE(popup.GetEntity().ActiveSelf());

    // Exactly the price is enough. The gems still read 24 after the open, because payment is only
    // asked for by the true flag in the request and not deducted locally.
    Data(0).User->Base.Gems = 24;
    auto shop = Chest(0, 0, 4, 0, "", 24);
    On(0, [&] {
        popup.GetEntity().SetActive(true);
        popup.ShowOpenChest(shop);
    });
    EXPECT_EQ(popup.Tittle->Text(), Text("IDGoldChest"));
    On(0, [&] { popup.Open(true); });
    EXPECT_EQ(Sent("SendOpenChest"), std::vector<std::string>{"4,0,true,0"});
    EXPECT_EQ(Data(0).User->ListChest->size(), 2u);
    EXPECT_EQ(Data(0).ChestOpening, shop);
    EXPECT_EQ(Data(0).User->Base.Gems, 24);
    On(0, [&] { popup.Open(true); });  // a second press of the same showing
    EXPECT_EQ(Sent("SendOpenChest").size(), 1u);
}

// A locked chest whose unlock time the server left out has not started unlocking: Unlock, not the
// paid Open; the shop's empty time opens at once.
TEST_F(ChestSlotsTest, PopupOfALockedChestWithoutATimeOffersUnlock) {
    auto& popup = *Hub(0).ChestOpenPanel;
    struct Case {
        std::optional<std::string> TimeOpen;
        int Status;
        bool Unlock;
    };
    // Missing and empty times differ. With status 0, nullopt offers Unlock like "60" does, while
    // "" offers Open. A ready chest offers Open even without a time.
    const Case cases[] = {{std::nullopt, 0, true}, {"", 0, false}, {"60", 0, true}, {std::nullopt, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.TimeOpen.value_or("(missing)") + " " + std::to_string(c.Status));
        auto chest = Chest(11, 1, 1, c.Status, "");
        // Set after construction because Chest() takes a plain string and cannot express a missing
        // time.
        chest->Base.TimeOpen = c.TimeOpen;
        On(0, [&] {
            popup.GetEntity().SetActive(true);
            popup.ShowOpenChest(chest);
        });
        EXPECT_EQ(Shown(popup.BtnUnlock), c.Unlock);
        EXPECT_EQ(Shown(popup.BtnOpen), !c.Unlock);
    }
}

// The unlock reply: the named chest takes the new state and time; an unknown id changes nothing.
TEST_F(ChestSlotsTest, UnlockReply) {
    auto chest = Chest(11, 1, 1, 0, "60");
    SetChests({chest});
    // 3 h 1 min 30 s, again with half a minute to spare so that the text stays "3 h 1 m".
    const std::string end = UtcIn(3 * 3600 + 90);
    // No chest has id 12, so chest 11 must keep both its status and its "60".
    On(0, [&] { Hub(0).UpdateChest(12, 1, end); });
    EXPECT_EQ(chest->Base.status, 0);
    EXPECT_EQ(chest->Base.TimeOpen, "60");
    On(0, [&] { Hub(0).UpdateChest(11, 1, end); });
    EXPECT_EQ(chest->Base.status, 1);
    EXPECT_TRUE(Shown(Slot(1).InfoUnlock));
    EXPECT_EQ(Slot(1).timeUnLockTxt->Text(), "3 h 1 m");
}

// Crowns 9 and 10: the texts, the bar and the button; the button sends the crown open once.
TEST_F(ChestSlotsTest, CrownChest) {
    auto& hub = Hub(0);
    // Ten crowns are the threshold: 9 shows progress and hides the button, 10 changes both texts
    // and shows it.
    for (int crowns : {9, 10}) {
        SCOPED_TRACE(crowns);
        Data(0).User->Base.TowerPoint = crowns;
        On(0, [&] { hub.UpdateChestTower(); });
        EXPECT_EQ(hub.TroppyValueQueen->Text(), crowns == 9 ? std::string("9/10") : Text("Get"));
        EXPECT_EQ(hub.TowerPointTx->Text(), crowns == 9 ? "To Open : 9/10" : "Open");
        EXPECT_EQ(hub.barracoroa->Value(), static_cast<float>(crowns));
        EXPECT_EQ(hub.barracoroa->MaxValue(), 10.0f);
        EXPECT_EQ(Shown(hub.chestcoroaliberado), crowns == 10);
    }
    // Two presses must give a single request. Its slot and id are 0, since the crown chest is not
    // in a slot.
    On(0, [&] { hub.chestcoroa(); });
    On(0, [&] { hub.chestcoroa(); });
    EXPECT_EQ(Sent("SendOpenChest"), std::vector<std::string>{"6,0,false,0"});
    On(0, [&] { hub.OpenChestTower(6); });
    EXPECT_EQ(Data(0).ChestOpening, Data(0).ChestTower);
    EXPECT_EQ(Data(0).PreviousScene, "menu");
}

// The free chest opens the free template, hides its button and restarts the 30-minute wait.
TEST_F(ChestSlotsTest, FreeChestOpensAndRestartsTheWait) {
    auto& hub = Hub(0);
    On(0, [&] { Data(0).SetupChestTime(); });
    // Without a template the comparisons with ChestOpening below would prove nothing.
    ASSERT_TRUE(Data(0).ChestTime);
    On(0, [&] { hub.chestfree(); });
    EXPECT_NE(Data(0).ChestOpening, Data(0).ChestTime);  // not ready: nothing
    h.World(0).GetWallClock().Advance(2 * 3600);  // whole hours overdue
    StepFor(0.04f);
    ASSERT_TRUE(Shown(hub.chestfreeliberado));
    On(0, [&] { hub.chestfree(); });
    EXPECT_EQ(Data(0).ChestOpening, Data(0).ChestTime);
    EXPECT_FALSE(Shown(hub.chestfreeliberado));
    EXPECT_EQ(hub.contador, 0);
    On(0, [&] {
        auto stored = MenuDates::Read("TimeFreeChest");
        ASSERT_TRUE(stored.has_value());
        double minutes = (*stored - engine::DateTime::Now()).TotalMinutes();
        // The tolerance of 0.05 minutes is 3 seconds. The new end is counted from the opening, not
        // from the old, overdue end.
        EXPECT_NEAR(minutes, 30.0, 0.05);
    });
    EXPECT_TRUE(Sent("SendOpenChest").empty());
}

namespace {

// The free chest's wait survives leaving the menu; an end already whole hours past (minute and
// second parts both 0 at first) shows the button within a second.
TEST_F(ChestSlotsTest, FreeChestWaitSurvivesAMenuReload) {
    engine::DateTime end;
    // value() throws if no date is stored, so the menu must already have saved one during setup.
    On(0, [&] { end = MenuDates::Read("TimeFreeChest").value(); });
    // Callers ask for Hub(0) again after this rather than keeping a reference, since loading the
    // scene builds the menu anew. The step gives it time to start.
    auto reload = [&] {
        On(0, [&] { h.World(0).GetScenes().LoadScene("menu"); });
        StepFor(0.1f);
    };
    h.World(0).GetWallClock().Advance(10 * 60);
    reload();
    EXPECT_EQ(Hub(0).DatetimeOpenFreeChest, end);
    EXPECT_FALSE(Shown(Hub(0).chestfreeliberado));
    EXPECT_EQ(Hub(0).contador, 0);
    // 10 of the 30 minutes have gone, so the minutes part is 19 or 20, depending on the seconds.
    EXPECT_NEAR(Hub(0).minutes, 19, 1);

    On(0, [&] {
        // The time left plus two hours lands the clock exactly 2 h past the end, where the minute
        // and second parts are both 0. A check of those parts alone could not tell this from the
        // moment of expiry.
        double past = (end - engine::DateTime::Now()).TotalSeconds() + 2 * 3600;
        h.World(0).GetWallClock().Advance(past);
    });
    reload();
    EXPECT_EQ(Hub(0).DatetimeOpenFreeChest, end);
    StepFor(1.1f);
    EXPECT_TRUE(Shown(Hub(0).chestfreeliberado));
    EXPECT_EQ(Hub(0).contador, 2);
}

}  // namespace
