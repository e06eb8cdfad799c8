#include "ClanServerFixture.h"

#include "model/records/LogUser.h"
#include "model/state/Journal.h"
#include "model/ui/CardInfo.h"
#include "platform/core/Input.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "social/CardRequestRows.h"
#include "social/ChatClan.h"
#include "social/ItemClanEvent.h"

using namespace clan_test;
using replytest::I;
using replytest::Packed;
using replytest::Params;
using replytest::T;
using Zentrik::Common::GameLogic::LogUser;
using Zentrik::Common::GameLogic::UserRoleKV;

// Two members of clan 7 "Wolves", World 0 (user 100, the leader) and World 1 (user 101), signed in
// to their own scripted servers. The test plays the clan's server: it reads what a client sent and
// relays the clan event that follows to both. The devices keep Vietnam's time (UTC+7) while the
// server writes universal time.
class ClanSocialServerTest : public ClanServerTest {
protected:
    static constexpr int kCard = 5;

    void SetUp() override {
        ClanServerTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            SetClock(i, kNow);
            Chat(i).ListChat->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({600.0f, 4000.0f});
        }
    }

    Ptr<UserGameKV> SignInRecord(int i) override {
        auto user = WithClan(i, Wolves({Player(100, "nick0", 7), Player(101, "nick1", 7)}));
        Copy(*user, kCard)->Base.Exp = i == 0 ? 9 : 20;
        return user;
    }

    void SetClock(int i, const engine::DateTime& utc) {
        h.World(i).GetWallClock().SetZoneOffsetMinutes(7 * 60);
        h.World(i).GetWallClock().SetUtcNowTicks(utc.Ticks());
    }

    static Ptr<UserRoleKV> Copy(UserGameKV& user, int card) {
        for (const auto& role : *user.UserRoles) {
            if (role->Base.RoleId == card) return role;
        }
        return nullptr;
    }
    int Copies(int i) { return Copy(*Data(i).User, kCard)->Base.Exp; }

    // A feed entry of this kind from player `from`, dated in the server's universal time.
    static Ptr<LogUser> Entry(int id, int kind, int from, std::string date) {
        auto entry = NewShared<LogUser>();
        entry->SetId(id);
        entry->Base.idLog = kind;
        entry->Base.idUser = from;
        entry->Base.nicksend = "nick" + std::to_string(from - 100);
        entry->Base.dateTime = std::move(date);
        return entry;
    }
    // Event 30 of the own clan to every member.
    void Relay(const std::string& kind, engine::realtime::ParameterDictionary parameters) {
        parameters.Set(67, T(kind));
        parameters.Set(1, I(7));
        for (int i = 0; i < 2; ++i) Server(i).PushEvent({30, parameters});
    }
    void RelayEntry(const std::string& kind, const Ptr<LogUser>& entry) { Relay(kind, Params({{2, Packed(entry)}})); }

    // Returns once every request World i sent before the call has reached its server.
    void Barrier(int i) {
        std::size_t before = Received(i, SubCode::ClanLogs).size();
        On(i, [&] { Data(i).GetClanLog(); });
        ASSERT_TRUE(WaitReceived(i, SubCode::ClanLogs, before + 1));
    }

    void Type(int i, const std::string& text) {
        for (char c : text) h.World(i).GetInput().Push(engine::InputEvent::KeyEvent(engine::InputEventKind::KeyDown, std::string(1, c)));
        h.World(i).GetInput().Push(engine::InputEvent::KeyEvent(engine::InputEventKind::KeyDown, "Return"));
        StepFor(0.1f);
    }

    // The shown request row of World i's feed, and the shown row of donation `id`.
    RequestCardItem* RequestRow(int i) {
        for (auto* row : Chat(i).ListChat->ShownItems()) {
            auto* item = row->GetComponent<RequestCardItem>();
            if (item != nullptr && item->cardRequest) return item;
        }
        return nullptr;
    }
    getCardDonated* DonationRow(int i, int id) {
        for (auto* row : Chat(i).ListChat->ShownItems()) {
            auto* item = row->GetComponent<getCardDonated>();
            if (item != nullptr && item->LogEvent && item->LogEvent->Id() == id) return item;
        }
        return nullptr;
    }
    // Whether row `index` of World i's feed lies inside the list's view.
    bool InView(int i, int index) {
        engine::ui::ListView& list = *Chat(i).ListChat;
        auto* row = list.GetShownItemByItemIndex(index);
        auto* viewport = list.GetComponent<engine::ui::ScrollView>()->Viewport();
        if (row == nullptr || viewport == nullptr) return false;
        auto r = row->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        auto v = viewport->ScreenRect();
        return r.Min.y < v.Max.y - 0.5f && r.Max.y > v.Min.y + 0.5f;
    }
    float Achievement11(int i) {
        float value = 0.0f;
        On(i, [&] { value = Plaudo::Journal::GetAchievementValue(11); });
        return value;
    }

    const engine::DateTime kNow{2026, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc};
    const std::string kNowText = "2026-05-01 12:00:00";
};

// World 1 types a line (blank first) and sends it; the server's event 30 brings it to both feeds,
// and only the sender's list scrolls down to it.
TEST_F(ClanSocialServerTest, ChatLineRoundTrip) {
    // The clan log fills both feeds with more rows than the view holds, the newest in view.
    std::string log = "<ClanLogs>";
    for (int id = 1; id <= 12; ++id) {
        log += "<Log><ID>" + std::to_string(id) + "</ID><idEvent>6</idEvent><idUserSendLog>9</idUserSendLog>"
               "<nickSendEvent>m" + std::to_string(id) + "</nickSendEvent><contentEvent/><dateTimeEvent>" + kNowText +
               "</dateTimeEvent><idUserReceive>0</idUserReceive><nickReceive/><idBattleLog>0</idBattleLog>"
               "<resultBattle>0</resultBattle><idCardRequest>0</idCardRequest><totalCardRequest>0</totalCardRequest>"
               "<totalCardReceive>0</totalCardReceive><quantityCardSend>0</quantityCardSend><arena>0</arena>"
               "<mode>0</mode></Log>";
    }
    log += "</ClanLogs>";
    for (int i = 0; i < 2; ++i) {
        Chat(i).ListChat->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({600.0f, 400.0f});
        Answer(i, SubCode::ClanLogs, Params({{67, replytest::B(engine::realtime::ByteArray(log.begin(), log.end()))}}));
        On(i, [&] { Data(i).GetClanLog(); });
        ASSERT_TRUE(WaitReceived(i, SubCode::ClanLogs, 1));
        EXPECT_EQ(IntKey(Received(i, SubCode::ClanLogs).front(), 1), 7);
    }
    ASSERT_TRUE(Until([&] { return Chat(0).ListChat->ItemCount() == 12 && Chat(1).ListChat->ItemCount() == 12; }));
    StepFor(0.05f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(InView(i, 11)) << i;
        EXPECT_FALSE(InView(i, 0)) << i;
    }

    // A blank line sends nothing; the line typed after it goes as typed, blanks included.
    engine::ui::InputField& input = *Chat(1).mChatInput;
    On(1, [&] { Chat(1).SendChat_click(); });
    Type(1, "   ");
    On(1, [&] { Chat(1).SendChat_click(); });
    Type(1, "hi all ");
    ASSERT_TRUE(WaitReceived(1, SubCode::ChatClan, 1));
    const auto sent = Received(1, SubCode::ChatClan);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(TextKey(sent[0], 67), "   hi all ");
    EXPECT_EQ(input.Text(), "");
    EXPECT_FALSE(input.GetEntity().ActiveSelf());
    StepFor(0.1f);
    EXPECT_EQ(Chat(1).ListChat->ItemCount(), 12);  // nothing is added before the server answers

    auto line = Entry(13, 4, 101, kNowText);
    line->Base.content = TextKey(sent[0], 67);
    RelayEntry("chatClan", line);
    ASSERT_TRUE(Until([&] { return Chat(0).ListChat->ItemCount() == 13 && Chat(1).ListChat->ItemCount() == 13; }));
    StepFor(0.05f);
    struct Case {
        int world;
        std::string templateName;
        bool scrolled;
    };
    for (const Case& c : {Case{1, "UserChat", true}, Case{0, "OtherChat", false}}) {
        SCOPED_TRACE(c.world);
        auto* row = Chat(c.world).ListChat->GetShownItemByItemIndex(12);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->TemplateName(), c.templateName);
        auto* item = row->GetComponent<ItemClanEvent>();
        EXPECT_EQ(Label(item->mMsgText), "   hi all \n 0m ago");
        EXPECT_EQ(Label(item->NickTxt), "nick1");
        EXPECT_EQ(Label(item->MemberTxt), "Member");
        EXPECT_EQ(InView(c.world, 12), c.scrolled);
        EXPECT_EQ(InView(c.world, 11), true);
    }
}

// World 0 asks for 10 copies of a card; World 1 donates 4, then 5, then 2 from the request row,
// and World 0 collects the 5, the 2 and last the 4, which finds the request at 7/10: it is complete,
// and its row goes with the donation's on both clients. Only the donation of 5 counts for
// achievement 11 (done once, so the 4 comes first).
TEST_F(ClanSocialServerTest, RequestDonateAndCollect) {
    ChatClan& asker = Chat(0);
    listItemDonate& picker = *Find<listItemDonate>(0);
    On(0, [&] { ASSERT_TRUE(asker.BtnRequestCard->Press()); });
    StepFor(0.05f);
    CardInfo* face = nullptr;
    for (auto* row : picker.List->ShownItems()) {
        for (auto* f : row->GetEntity().GetComponentsInChildren<CardInfo>(true)) {
            if (f->IdCard() == kCard) face = f;
        }
    }
    ASSERT_NE(face, nullptr);
    On(0, [&] {
        face->GetComponent<engine::ui::Button>()->Press();
        picker.Panel->Find("BtnAsk")->GetComponent<engine::ui::Button>()->Press();
    });
    ASSERT_TRUE(WaitReceived(0, SubCode::RequestCard, 1));
    const auto asked = Received(0, SubCode::RequestCard).front();
    EXPECT_EQ(IntKey(asked, 1), 7);
    EXPECT_EQ(IntKey(asked, 2), kCard);
    EXPECT_EQ(IntKey(asked, 3), 10);

    // The server's request entry ends eight hours on; both feeds show it, only World 1 may donate.
    auto request = Entry(40, 8, 100, "2026-05-01 20:00:00");
    request->Base.idCardRequest = IntKey(asked, 2);
    request->Base.totalCardRequest = IntKey(asked, 3);
    RelayEntry("requestCard", request);
    ASSERT_TRUE(Until([&] { return RequestRow(0) && RequestRow(1); }));
    EXPECT_FALSE(RequestRow(0)->BtnDonate->Interactable());
    EXPECT_TRUE(RequestRow(1)->BtnDonate->Interactable());
    EXPECT_EQ(RequestRow(1)->InputFieldSend->Text(), "5");
    EXPECT_EQ(Label(RequestRow(1)->Nicktx), "nick0");

    // World 1 donates `amount` (empty: the offered 5); the server relays the donation row.
    int donations = 0;
    auto donate = [&](const std::string& amount, int sent, float counted) {
        SCOPED_TRACE("donate " + std::to_string(sent));
        const int copies = Copies(1);
        const float before = Achievement11(1);
        RequestCardItem* row = RequestRow(1);
        ASSERT_NE(row, nullptr);
        On(1, [&] {
            if (!amount.empty()) row->InputFieldSend->SetText(amount);
            ASSERT_TRUE(row->BtnDonate->Press());
        });
        EXPECT_EQ(Copies(1), copies - sent);  // taken at once
        EXPECT_FLOAT_EQ(Achievement11(1) - before, counted);
        const std::size_t n = static_cast<std::size_t>(++donations);
        ASSERT_TRUE(WaitReceived(1, SubCode::SendCardToMember, n));
        const auto gift = Received(1, SubCode::SendCardToMember)[n - 1];
        EXPECT_EQ(IntKey(gift, 1), 7);
        EXPECT_EQ(IntKey(gift, 2), 100);
        EXPECT_EQ(IntKey(gift, 3), kCard);
        EXPECT_EQ(IntKey(gift, 4), sent);
        EXPECT_EQ(TextKey(gift, 67), "nick0");
        auto donation = Entry(50 + donations, 9, 101, kNowText);
        donation->Base.idUserReceive = IntKey(gift, 2);
        donation->Base.NickReceive = TextKey(gift, 67);
        donation->Base.idCardRequest = IntKey(gift, 3);
        donation->Base.totalCardReceive = IntKey(gift, 4);
        RelayEntry("donateCard", donation);
        ASSERT_TRUE(Until([&] { return DonationRow(0, donation->Id()) && DonationRow(1, donation->Id()); }));
        EXPECT_TRUE(DonationRow(0, donation->Id())->GetBtn->Interactable());
        EXPECT_FALSE(DonationRow(1, donation->Id())->GetBtn->Interactable());
        EXPECT_EQ(Label(DonationRow(0, donation->Id())->QuantityTx), "x" + std::to_string(sent));
    };
    // World 0 collects donation `id` of `amount` copies, pressing twice; the server relays "getCard".
    int collections = 0;
    auto collect = [&](int id, int amount, const std::string& progress) {
        SCOPED_TRACE("collect " + std::to_string(id));
        const int copies = Copies(0);
        getCardDonated* row = DonationRow(0, id);
        ASSERT_NE(row, nullptr);
        On(0, [&] {
            EXPECT_TRUE(row->GetBtn->Press());
            EXPECT_FALSE(row->GetBtn->Press());
        });
        const std::size_t n = static_cast<std::size_t>(++collections);
        ASSERT_TRUE(WaitReceived(0, SubCode::GetCardDonate, n));
        const auto got = Received(0, SubCode::GetCardDonate)[n - 1];
        EXPECT_EQ(IntKey(got, 1), 7);
        EXPECT_EQ(IntKey(got, 2), kCard);
        EXPECT_EQ(IntKey(got, 3), amount);
        EXPECT_EQ(IntKey(got, 4), id);
        Relay("getCard", Params({{2, I(IntKey(got, 2))},
                                 {3, I(IntKey(got, 3))},
                                 {4, I(IntKey(got, 4))},
                                 {72, engine::realtime::Value(100.0f)}}));
        ASSERT_TRUE(Until([&] { return !DonationRow(0, id) && !DonationRow(1, id); }));
        for (int i = 0; i < 2; ++i) {
            if (progress.empty()) {
                EXPECT_EQ(RequestRow(i), nullptr) << i;
            } else {
                ASSERT_NE(RequestRow(i), nullptr) << i;
                EXPECT_EQ(Label(RequestRow(i)->ValueReceived), progress) << i;
            }
        }
        EXPECT_EQ(Copies(0), copies + amount);
    };

    donate("4", 4, 0.0f);
    donate("", 5, 1.0f);
    collect(52, 5, "5/10");
    // 5 collected and 4 on their way: the request needs one more, whatever is typed.
    donate("2", 1, 0.0f);
    collect(53, 1, "6/10");
    collect(51, 4, "");
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Data(i).EventGuild->empty()) << i;
        EXPECT_EQ(Chat(i).ListChat->ItemCount(), 0) << i;
    }
    EXPECT_EQ(Copies(0), 9 + 10);
    EXPECT_EQ(Copies(1), 20 - 10);
    Barrier(0);
    EXPECT_EQ(Received(0, SubCode::GetCardDonate).size(), 3u);
}

// The request's cooldown outlives a restart: a new client on the same preferences keeps the button
// off and counts down until one second past the stored end, 180 minutes after the request.
TEST_F(ClanSocialServerTest, RequestCooldownAcrossRestart) {
    listItemDonate& picker = *Find<listItemDonate>(0);
    On(0, [&] { picker.Show(); });
    StepFor(0.05f);
    On(0, [&] {
        picker.Pick(*picker.List->ShownItems().front()->GetEntity().GetComponentInChildren<CardInfo>(true));
        SetClock(0, kNow);  // asked on the whole second
        Chat(0).SendReuqestCard();
    });
    ASSERT_TRUE(WaitReceived(0, SubCode::RequestCard, 1));
    On(0, [&] {
        EXPECT_TRUE(engine::PlayerPrefs::HasKey("RequestCard"));
        engine::PlayerPrefs::Save();  // as the device does when the app quits
    });

    int fresh = AddClient({{std::string(engine::setting::DataFolder), h.World(0).GetSettings().Get(engine::setting::DataFolder)}});
    ChatClan& chat = Chat(fresh);
    EXPECT_FALSE(chat.BtnRequestCard->Interactable());
    const engine::DateTime end = kNow.AddMinutes(180);
    struct Case {
        double secondsFromEnd;
        std::string text;
        bool on;
    };
    const Case cases[] = {
        {-3630, "Next in : 1 h 0 m ", false},
        {-30, "Next in : 0 m ", false},
        {0, "Next in : 0 m ", false},
        {1, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsFromEnd);
        SetClock(fresh, end.AddSeconds(c.secondsFromEnd));
        StepFor(0.05f);
        EXPECT_EQ(Label(chat.TimeRequestTx), c.text);
        EXPECT_EQ(chat.BtnRequestCard->Interactable(), c.on);
    }
}
