#include "ClanFixture.h"

#include "model/records/RoleConfig.h"
#include "model/state/Journal.h"
#include "model/state/PaidRequests.h"
#include "model/ui/CardInfo.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "social/CardRequestRows.h"
#include "social/ChatClan.h"

#include <limits>

using namespace clan_test;
using Zentrik::Common::GameLogic::LogUser;
using Zentrik::Common::GameLogic::UserRoleKV;

class CardRequestTest : public ClanTest {
protected:
    void SetUp() override {
        ClanTest::SetUp();
        SetNow(now);
        Join(MakeClan(7, "Wolves"));
        Data().User->UserRoles = Zentrik::Common::NewList<UserRoleKV>();
        Data().EventGuild = Zentrik::Common::NewList<LogUser>();
        Chat(0).ListChat->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({600.0f, 4000.0f});
    }
    float Achievement11() {
        float value = 0.0f;
        On(0, [&] { value = Plaudo::Journal::GetAchievementValue(11); });
        return value;
    }
    Ptr<UserRoleKV> Own(int roleId, int copies) {
        auto card = NewShared<UserRoleKV>();
        card->Base.RoleId = roleId;
        card->Base.Exp = copies;
        card->Base.Level = 1;
        Data().User->UserRoles->push_back(card);
        return card;
    }
    Ptr<LogUser> Add(int id, int kind, int user, int card, int received, std::string date, int receiver = 0) {
        auto log = NewShared<LogUser>();
        log->SetId(id);
        log->Base.idLog = kind;
        log->Base.idUser = user;
        log->Base.nicksend = "Ann";
        log->Base.idCardRequest = card;
        log->Base.totalCardRequest = 10;
        log->Base.totalCardReceive = received;
        log->Base.idUserReceive = receiver;
        log->Base.NickReceive = "nick0";
        log->Base.dateTime = std::move(date);
        Data().EventGuild->push_back(log);
        return log;
    }
    void Redraw() {
        On(0, [&] { Chat(0).RefeshList(true); });
        StepFor(0.05f);
    }
    template <typename T>
    T* RowOf(int index) {
        auto* row = Chat(0).ListChat->GetShownItemByItemIndex(index);
        return row ? row->GetComponent<T>() : nullptr;
    }
    const engine::DateTime now{2026, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc};
    const std::string later = "2026-05-01 15:00:00";
};

// The amount starts at the copies held up to 5; donating is off for the own request, without
// copies, without the card, and from a minute after the request's end.
TEST_F(CardRequestTest, RequestRowAmountAndDonateButton) {
    Own(1, 3);
    Own(2, 12);
    Own(3, 0);
    struct Case {
        int user, card;
        std::string date, amount;
        bool on;
    };
    const std::vector<Case> cases{
        {5, 1, later, "3", true},           {5, 2, later, "5", true},
        {5, 4, later, "0", false},          {100, 1, later, "3", false},
        {5, 3, later, "0", false},          {5, 1, "2026-05-01 11:59:00", "3", false},
        {5, 1, "2026-05-01 11:59:30", "3", true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) Add(static_cast<int>(i) + 1, 8, cases[i].user, cases[i].card, 2, cases[i].date);
    Redraw();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        auto* row = RowOf<RequestCardItem>(static_cast<int>(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->InputFieldSend->Text(), cases[i].amount);
        EXPECT_EQ(row->BtnDonate->Interactable(), cases[i].on);
        EXPECT_EQ(Label(row->ValueReceived), "2/10");
        EXPECT_FLOAT_EQ(row->Fill->FillAmount(), 0.2f);
    }
    EXPECT_EQ(Label(RowOf<RequestCardItem>(0)->DateTimeTx), "Reset in : 3 h 0 m ");
    EXPECT_EQ(Label(RowOf<RequestCardItem>(5)->DateTimeTx), "End of time");
    EXPECT_EQ(Label(RowOf<RequestCardItem>(6)->DateTimeTx), "Reset in : 0 m ");
}

// The amount is capped by the copies held and reads 0 when it is not a whole number; a donation
// takes the copies at once, counts achievement 11 above 4, and none goes once 10 are collected.
TEST_F(CardRequestTest, DonatingTakesTheCopies) {
    auto card = Own(1, 14);
    Add(1, 8, 5, 1, 0, later);
    Add(2, 8, 6, 1, 10, later);
    Redraw();
    RequestCardItem* row = RowOf<RequestCardItem>(0);
    ASSERT_NE(row, nullptr);
    auto type = [&](const std::string& text) {
        On(0, [&] { row->InputFieldSend->SetText(text); });
        return row->InputFieldSend->Text();
    };
    card->Base.Exp = 6;
    EXPECT_EQ(type("8"), "6");
    EXPECT_EQ(type("a"), "0");
    card->Base.Exp = 14;
    float achievement = Achievement11();
    struct Case {
        std::string amount;
        int copiesAfter;
        float counted;
    };
    for (const Case& c : std::vector<Case>{{"4", 10, 0.0f}, {"5", 5, 1.0f}, {"0", 5, 0.0f}, {"x", 5, 0.0f}}) {
        SCOPED_TRACE(c.amount);
        PaidRequests::Of(h.World(0)).Settle(PaidRequests::kDonation);  // the last donation came back
        row = RowOf<RequestCardItem>(0);
        On(0, [&] {
            row->InputFieldSend->SetTextWithoutNotify(c.amount);
            row->SendCardToOther();
        });
        EXPECT_EQ(card->Base.Exp, c.copiesAfter);
        EXPECT_FLOAT_EQ(Achievement11() - achievement, c.counted);
        achievement = Achievement11();
    }
    EXPECT_EQ(Named("SendDonateCard"), (std::vector<SentRequest>{{"SendDonateCard", {"7", "5", "Ann", "1", "4"}},
                                                                 {"SendDonateCard", {"7", "5", "Ann", "1", "5"}}}));
    row = RowOf<RequestCardItem>(1);
    On(0, [&] {
        row->InputFieldSend->SetTextWithoutNotify("3");
        row->SendCardToOther();
    });
    EXPECT_EQ(card->Base.Exp, 5);
    EXPECT_EQ(Named("SendDonateCard").size(), 2u);
}

// Only the receiver may collect a donation; the first press turns the button off and sends 97.
// A donation is held to what the request still needs after the donations not yet collected, and
// one goes until the clan hears of it (or until it is given up): two presses of 5 on a request at
// 9 of 10 give one copy.
TEST_F(CardRequestTest, ADonationGivesOnlyWhatTheRequestStillNeeds) {
    auto card = Own(1, 14);
    Add(1, 8, 5, 1, 9, later);
    Redraw();
    RequestCardItem* row = RowOf<RequestCardItem>(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->InputFieldSend->Text(), "1");
    auto press = [&] {
        On(0, [&] {
            RequestCardItem* shown = RowOf<RequestCardItem>(0);
            shown->InputFieldSend->SetTextWithoutNotify("5");
            shown->SendCardToOther();
        });
    };
    press();
    StepFor(0.1f);
    press();
    EXPECT_EQ(card->Base.Exp, 13);
    EXPECT_EQ(Named("SendDonateCard"), (std::vector<SentRequest>{{"SendDonateCard", {"7", "5", "Ann", "1", "1"}}}));

    // Without its event the donation is given up after the time-out; the player is told.
    StepFor(static_cast<float>(PaidRequests::kTimeoutSeconds));
    EXPECT_EQ(Toasts(0).back(), Text("RequestTimeout"));
    EXPECT_FALSE(PaidRequests::Of(h.World(0)).Pending(PaidRequests::kDonation));

    // The clan's event comes late and brings the donation to the feed: the request needs no more.
    On(0, [&] {
        Add(2, 9, Data().User->Id(), 1, 1, "2026-05-01 12:00:00", 5);
        PaidRequests::Of(h.World(0)).Settle(PaidRequests::kDonation);
    });
    Redraw();
    EXPECT_FALSE(RowOf<RequestCardItem>(0)->BtnDonate->Interactable());
    press();
    EXPECT_EQ(card->Base.Exp, 13);
    EXPECT_EQ(Named("SendDonateCard").size(), 1u);
}

TEST_F(CardRequestTest, OnlyTheReceiverCollects) {
    Add(31, 9, 5, 1, 4, "2026-05-01 11:00:00", 100);
    Add(32, 9, 5, 1, 4, "2026-05-01 11:00:00", 6);
    Redraw();
    auto* mine = RowOf<getCardDonated>(0);
    auto* theirs = RowOf<getCardDonated>(1);
    ASSERT_TRUE(mine && theirs);
    EXPECT_TRUE(mine->GetBtn->Interactable());
    EXPECT_FALSE(theirs->GetBtn->Interactable());
    EXPECT_EQ(Label(mine->QuantityTx), "x4");
    EXPECT_EQ(Label(mine->dateTimeTx), "1h 0m ago");
    On(0, [&] { mine->GetClick(); });
    EXPECT_FALSE(mine->GetBtn->Interactable());
    EXPECT_EQ(Named("SendGetDonateCard"), (std::vector<SentRequest>{{"SendGetDonateCard", {"7", "1", "4", "31"}}}));
    // A redraw before the server answers keeps the collected donation's button off.
    Redraw();
    mine = RowOf<getCardDonated>(0);
    ASSERT_TRUE(mine);
    EXPECT_FALSE(mine->GetBtn->Interactable());
    On(0, [&] { mine->GetClick(); });
    EXPECT_EQ(Named("SendGetDonateCard").size(), 1u);
}

// A collection counts once for its donation entry, whatever the server repeats, and a count that
// is negative or would overflow leaves the request and the copies as they were.
TEST_F(CardRequestTest, ACollectionCountsOnceAndOnlyWithASoundCount) {
    On(0, [] { Zentrik::Common::Config::RoleConfig::Instance().LEVEL_MAX = 4; });
    auto card = Own(1, 5);
    auto request = Add(40, 8, 100, 1, 1, later);
    Add(31, 9, 5, 1, 4, "2026-05-01 11:00:00", 100);
    auto update = [&](int donation, int count) { On(0, [&] { Data().UpdateCardReceive(donation, 100, 1, count); }); };
    update(31, 4);
    update(31, 4);
    EXPECT_EQ(request->Base.totalCardReceive, 5);
    EXPECT_EQ(card->Base.Exp, 9);
    EXPECT_EQ(Data().EventGuild->size(), 1u);  // the donation row left, the request stays
    update(32, -3);
    EXPECT_EQ(request->Base.totalCardReceive, 5);
    EXPECT_EQ(card->Base.Exp, 9);
    request->Base.totalCardReceive = 1;
    card->Base.Exp = std::numeric_limits<std::int32_t>::max() - 2;
    update(33, 4);
    EXPECT_EQ(request->Base.totalCardReceive, 5);
    EXPECT_EQ(card->Base.Exp, std::numeric_limits<std::int32_t>::max() - 2);
}

// The picker offers cards below 1000, three to a row; asking needs a picked card and no open
// request of the same card, then starts the cooldown that outlives a restart and ends one second
// past its time.
TEST_F(CardRequestTest, PickerAndCooldown) {
    for (int id : {1, 2, 3, 4, 1000, 5, 6, 7}) Own(id, 1);
    listItemDonate& picker = *Find<listItemDonate>(0);
    ChatClan& chat = Chat(0);
    On(0, [&] {
        picker.Show();
        chat.SendReuqestCard();
    });
    StepFor(0.05f);
    EXPECT_EQ(picker.mListItemTotalCount, 7);
    EXPECT_EQ(picker.List->ItemCount(), 3);
    auto* last = picker.List->GetShownItemByItemIndex(2);
    ASSERT_NE(last, nullptr);
    auto faces = last->GetEntity().GetComponentsInChildren<CardInfo>(true);
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_TRUE(faces[0]->GetEntity().ActiveSelf());
    EXPECT_FALSE(faces[1]->GetEntity().ActiveSelf());
    EXPECT_EQ(Toasts(0), (std::vector<std::string>{"Select card to ask!"}));

    Add(1, 8, 100, faces[0]->IdCard(), 0, later);
    On(0, [&] {
        faces[0]->SelectDonate();
        chat.SendReuqestCard();
    });
    EXPECT_EQ(Toasts(0).back(), "Card require exist!");
    Data().EventGuild->clear();
    On(0, [&] { chat.SendReuqestCard(); });
    EXPECT_EQ(Named("SendRequestCard"), (std::vector<SentRequest>{{"SendRequestCard", {std::to_string(faces[0]->IdCard()), "10"}}}));
    EXPECT_FALSE(chat.BtnRequestCard->Interactable());
    EXPECT_FALSE(picker.Panel->ActiveSelf());
    StepFor(0.05f);
    EXPECT_EQ(Label(chat.TimeRequestTx), "Next in : 2 h 59 m ");

    auto at = [&](int seconds) {
        SetNow(now.AddSeconds(seconds));
        On(0, [&] { chat.Start(); });  // as after a restart: the stored time is read back
        StepFor(0.05f);
    };
    at(180 * 60);
    EXPECT_FALSE(chat.BtnRequestCard->Interactable());
    EXPECT_EQ(Label(chat.TimeRequestTx), "Next in : 0 m ");
    at(180 * 60 + 1);
    EXPECT_TRUE(chat.BtnRequestCard->Interactable());
    EXPECT_EQ(Label(chat.TimeRequestTx), "");
    On(0, [&] { EXPECT_TRUE(engine::PlayerPrefs::HasKey("RequestCard")); });
}
