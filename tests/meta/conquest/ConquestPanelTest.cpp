// The menu's conquest panel against a scripted game server: the opponent list (34), its rows and
// the opponent panel, the paid refresh and preview, and the fight requests (38).

#include "social/ClanServerFixture.h"

#include "meta/conquest/PanelOpenOpp.h"
#include "meta/conquest/UserConquest.h"
#include "platform/core/Transform.h"

#include <chrono>
#include <thread>

namespace {

using clan_test::ClanServerTest;
using clan_test::IntKey;
using clan_test::TextKey;
using engine::realtime::ParameterDictionary;
using Zentrik::Common::SubCode;
using Zentrik::Common::GameLogic::UserGameKV;
using Zentrik::Common::Ptr;

Ptr<UserGameKV> Opponent(int id, std::string nick, int level) {
    auto user = clan_test::Player(id, std::move(nick));
    user->Base.Level = level;
    return user;
}

// A test first scripts the reply with AnswerList or Answer, then presses something inside On, lets
// the messages travel with Settle or Until, and finally reads the widgets and the requests the
// server recorded. The reply must be scripted before the press, or the request finds no answer
// waiting.
class ConquestPanelTest : public ClanServerTest {
protected:
    int Clients() const override { return 1; }
    // Card 5 of the deck has trained troops.
    Ptr<UserGameKV> SignInRecord(int i) override {
        auto user = clan_test::ServerPlayer(i, 9000);
        for (auto& role : *user->UserRoles) {
            // Opening the panel needs a trained card in the deck. Without this energy
            // CheckCardTranning would refuse and the list would not be requested.
            if (role->Base.RoleId == 5) role->Base.Energy = 3;
        }
        return user;
    }

    gerenciar_menu1& Menu() { return Hub(0); }
    // Looked up anew at each call because a gold reply replaces the whole user record. A reference
    // kept across such a reply would belong to the old record.
    Zentrik::Common::GameLogic::UserBase& Player() { return Data(0).User->Base; }
    // The request of sub-code `code` the server received, in order.
    std::vector<ParameterDictionary> Got(SubCode code) { return Received(0, code); }
    // The conquest's sub-codes of operation 13 (the list 34, gold and gems 74, a town 38) the server
    // received, in order.
    std::vector<int> SubCodes() {
        std::vector<int> codes;
        for (const auto& r : Server(0).Requests()) {
            // Key 0 holds the sub-code as a byte, and Get gives null when it is absent, so such
            // requests are skipped. Other operations and sub-codes are filtered out to let a test
            // compare the exact order, such as 74 before 34.
            const auto* sub = r.Request.Parameters.Get<std::uint8_t>(0);
            if (r.Request.OperationCode == 13 && sub != nullptr && (*sub == 34 || *sub == 74 || *sub == 38)) codes.push_back(*sub);
        }
        return codes;
    }
    // Lets whatever was sent reach the server, and what it answered come back.
    void Settle() {
        // The first step sends what the client has queued and the last one handles the replies.
        // Tests that expect no request also call this, so that a wrongly sent one has time to
        // arrive.
        StepFor(0.1f);
        Server(0).Sync();
        // A loaded machine delivers late: give the answer time to reach the client's socket.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        Server(0).Sync();
        StepFor(0.1f);
    }
    // The list reply: opponents and, when given, the beaten nicks.
    void AnswerList(std::vector<Ptr<UserGameKV>> opponents, std::optional<std::string> killed = std::nullopt) {
        // Key 71 carries the packed opponents and key 67 the beaten nicks as one text, each nick
        // ended by a semicolon as in "an;". With no nicks given, key 67 is left out rather than
        // sent empty.
        ParameterDictionary p;
        if (killed) p.Set(67, replytest::T(*killed));
        p.Set(71, replytest::PackedList<UserGameKV>(std::move(opponents)));
        Answer(0, SubCode::DungeonBegin, std::move(p));
    }
    void Press(void (gerenciar_menu1::*op)()) {
        On(0, [&] { (Menu().*op)(); });
    }
    // at() throws when the layout has too few rows, instead of reading past the end.
    UserConquest& Row(std::size_t i) { return *Menu().ListConquest.at(i); }
    PanelOpenOpp& Opp() { return *Menu().PanelOppConquest; }
    bool PanelShown() { return Shown(Menu().ConquestPanel); }
    // Leaves row 0 as "bo", row 1 as the beaten "an" and row 2 as "cy", with one list request
    // already counted. The ASSERT ends this helper alone, so the calling test goes on after a
    // failure here.
    void OpenWithList() {
        AnswerList({Opponent(300, "bo", 5), Opponent(301, "an", 7), Opponent(302, "cy", 2)}, "an;");
        Press(&gerenciar_menu1::OpenConquest);
        Settle();
        ASSERT_TRUE(PanelShown());
    }
};

TEST_F(ConquestPanelTest, TheFirstOpenAsksOnceAndTheReplyFillsTheRows) {
    // Row 3 is read below to show that a list of three leaves it alone, so a fourth row has to
    // exist.
    ASSERT_GE(Menu().ListConquest.size(), 4u) << "the layout's rows";
    AnswerList({Opponent(300, "bo", 5), Opponent(301, "an", 7), Opponent(302, "cy", 2)}, "an;");
    Press(&gerenciar_menu1::OpenConquest);
    EXPECT_FALSE(PanelShown()) << "the panel waits for the list";
    Settle();
    EXPECT_EQ(Got(SubCode::DungeonBegin).size(), 1u);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Label(Row(0).Nick), "bo");
    EXPECT_EQ(Label(Row(0).Lvl), "lvl 5");
    EXPECT_FALSE(Row(0).Beaten());
    EXPECT_TRUE(Row(0).DefaultIcon->Enabled());
    EXPECT_EQ(Label(Row(1).Nick), "an");
    EXPECT_TRUE(Row(1).Beaten());
    EXPECT_FALSE(Row(1).DefaultIcon->Enabled());
    EXPECT_EQ(Label(Row(2).Nick), "cy");
    EXPECT_EQ(Label(Row(3).Nick), "") << "a row past the list keeps what it showed";

    // Closed and opened again: the stored list, no request.
    Press(&gerenciar_menu1::CloseConquest);
    EXPECT_FALSE(PanelShown());
    Press(&gerenciar_menu1::OpenConquest);
    Settle();
    EXPECT_TRUE(PanelShown());
    // Still one request: the second open is served from the list the first one stored.
    EXPECT_EQ(Got(SubCode::DungeonBegin).size(), 1u);
}

TEST_F(ConquestPanelTest, AnEmptyListOpensThePanelAndTheNextOpenAsksAgain) {
    AnswerList({});
    Press(&gerenciar_menu1::OpenConquest);
    Settle();
    // An empty reply still opens the panel, but it does not count as a stored list, so the second
    // open sends another request.
    EXPECT_TRUE(PanelShown());
    Press(&gerenciar_menu1::OpenConquest);
    Settle();
    EXPECT_EQ(Got(SubCode::DungeonBegin).size(), 2u);
}

TEST_F(ConquestPanelTest, WithoutTrainedTroopsInTheDeckTheBoxOffersTheTown) {
    struct Case {
        const char* name;
        int slot, energy;
        bool opens;
    };
    // Slot 0 means the card is outside the deck. Slot and energy are both needed: 5 energy in slot
    // 0 fails, as does slot 4 with 0 energy, while slot 4 with 1 energy passes.
    for (const Case& c : {Case{"troops outside the deck", 0, 5, false}, Case{"a deck card untrained", 4, 0, false},
                          Case{"a deck card trained", 4, 1, true}}) {
        SCOPED_TRACE(c.name);
        for (auto& role : *Data(0).User->UserRoles) {
            // The other cards are zeroed too, so that card 5 alone decides the result.
            role->Base.Energy = 0;
            if (role->Base.RoleId == 5) {
                role->Base.Slot = c.slot;
                role->Base.Energy = c.energy;
            }
        }
        // Drops the boxes of earlier cases so that the count of 1 belongs to this one.
        Boxes(0).clear();
        bool opens = false;
        On(0, [&] { opens = Menu().CheckCardTranning(); });
        EXPECT_EQ(opens, c.opens);
        if (c.opens) {
            EXPECT_TRUE(Boxes(0).empty());
        } else {
            ASSERT_EQ(Boxes(0).size(), 1u);
            // A box is recorded as its two translated texts, the action behind its button and the
            // button names, joined by bars.
            EXPECT_EQ(Boxes(0)[0], Text("ArmyNotEnoughtCont") + "|" + Text("ArmyNotEnoughtTittle") + "|BuildCity_click|ok|close");
        }
    }
    // With no energy left in any card, the open stops at the troop check, before a request is
    // sent.
    for (auto& role : *Data(0).User->UserRoles) role->Base.Energy = 0;
    Press(&gerenciar_menu1::OpenConquest);
    Settle();
    EXPECT_TRUE(Got(SubCode::DungeonBegin).empty()) << "no list asked without troops";
    EXPECT_FALSE(PanelShown());
}

TEST_F(ConquestPanelTest, RefreshPaysTenGemsFromStepFive) {
    OpenWithList();
    struct Case {
        int step;
        std::int64_t gems;
        bool refreshes;
    };
    // Each limit is tried on both sides: step 4 is too early even with 50 gems, 9 gems are one
    // short at step 5, and exactly 10 are enough.
    for (const Case& c : {Case{4, 50, false}, Case{5, 9, false}, Case{5, 10, true}, Case{6, 40, true}}) {
        SCOPED_TRACE("step " + std::to_string(c.step) + ", gems " + std::to_string(c.gems));
        Player().TutorStep = c.step;
        Player().Gems = c.gems;
        // Requests so far, including the list request of OpenWithList, are skipped when this
        // case's own are compared.
        const auto before = SubCodes().size();
        AnswerList({Opponent(310, "dan", 3)});
        Press(&gerenciar_menu1::RefreshConquest);
        EXPECT_EQ(Player().Gems, c.refreshes ? c.gems - 10 : c.gems) << "taken at once, before any reply";
        Settle();
        auto codes = SubCodes();
        std::vector<int> sent(codes.begin() + static_cast<std::ptrdiff_t>(before), codes.end());
        if (c.refreshes) {
            // The payment goes out before the list request.
            EXPECT_EQ(sent, (std::vector<int>{74, 34}));
            auto pay = Got(SubCode::UpdateGoldGems).back();
            // In a payment, key 1 is the change in gold and key 2 the change in gems.
            EXPECT_EQ(IntKey(pay, 1), 0);
            EXPECT_EQ(IntKey(pay, 2), -10);
            EXPECT_EQ(Label(Row(0).Nick), "dan");
        } else {
            EXPECT_TRUE(sent.empty()) << fmt::format("{}", fmt::join(sent, ","));
            // A refused press leaves the scripted list unused. It is cleared so that it cannot
            // answer a later case's request.
            Server(0).ClearRules();
        }
    }
}

TEST_F(ConquestPanelTest, APaidPressSendsOnceUntilItsReply) {
    OpenWithList();
    Player().TutorStep = 6;
    Player().Gems = 100;
    AnswerList({Opponent(311, "eve", 4)});
    // Both presses happen in one call, so no reply can come between them and the second finds the
    // first still pending. The gems fall from 100 to 90, not to 80.
    On(0, [&] {
        Menu().RefreshConquest();
        Menu().RefreshConquest();
    });
    EXPECT_EQ(Player().Gems, 90);
    // The reply's round trip is the network's: wait for what it shows, not for a fixed time.
    ASSERT_TRUE(Until([&] { return Label(Row(0).Nick) == "eve"; })) << "the refresh's list came";
    Settle();
    EXPECT_EQ(Got(SubCode::DungeonBegin).size(), 2u) << "the open's and one refresh";
    EXPECT_EQ(Got(SubCode::UpdateGoldGems).size(), 1u);
    // Its list came: the refresh pays again.
    AnswerList({Opponent(312, "fay", 4)});
    Press(&gerenciar_menu1::RefreshConquest);
    ASSERT_TRUE(Until([&] { return Got(SubCode::DungeonBegin).size() >= 3u; }));
    Settle();
    EXPECT_EQ(Got(SubCode::DungeonBegin).size(), 3u);
    EXPECT_EQ(Player().Gems, 80);

    // The preview: 10 gold once until the gold reply replaces the player record.
    Player().Gold = 100;
    // The preview works on the opponent panel's current opponent, so a row has to be opened first.
    On(0, [&] { Row(0).CreateAI_Conquest(); });
    // The reply's player record has 90 gold, the same as the local deduction leaves, so the
    // balance does not jump when the record is replaced.
    Answer(0, SubCode::UpdateGoldGems, replytest::Params({{19, replytest::Packed(clan_test::ServerPlayer(0, 90))}}));
    // Kept just to notice that the record was replaced. The address is compared and not read
    // through.
    const auto* paidFrom = Data(0).User.get();
    On(0, [&] {
        Opp().PreviewOpp_click();
        Opp().PreviewOpp_click();
    });
    EXPECT_EQ(Player().Gold, 90);
    ASSERT_TRUE(Until([&] { return Data(0).User.get() != paidFrom; })) << "the gold reply replaced the player record";
    Settle();
    auto pays = Got(SubCode::UpdateGoldGems);
    ASSERT_EQ(pays.size(), 3u) << "the two refreshes' and one preview";
    EXPECT_EQ(IntKey(pays.back(), 1), -10);
    EXPECT_EQ(IntKey(pays.back(), 2), 0);
    On(0, [&] { Opp().PreviewOpp_click(); });
    ASSERT_TRUE(Until([&] { return Got(SubCode::UpdateGoldGems).size() >= 4u; }));
    EXPECT_EQ(Got(SubCode::UpdateGoldGems).size(), 4u) << "its reply came: the next look pays again";
    EXPECT_EQ(Player().Gold, 80);
}

TEST_F(ConquestPanelTest, ThePreviewShowsTheProfileAboveStepFiveAndItsTownButtonSendsMinusOne) {
    OpenWithList();
    struct Case {
        int step;
        std::int64_t gold;
        bool shows;
    };
    // The preview starts one step later than the refresh: step 5 is refused even with 50 gold. At
    // step 6, 9 gold are too few and 10 are enough.
    for (const Case& c : {Case{5, 50, false}, Case{6, 9, false}, Case{6, 10, true}}) {
        SCOPED_TRACE("step " + std::to_string(c.step) + ", gold " + std::to_string(c.gold));
        Player().TutorStep = c.step;
        Player().Gold = c.gold;
        const auto pays = Got(SubCode::UpdateGoldGems).size();
        On(0, [&] {
            // Row 2 is used because "cy" is not beaten; a beaten opponent's row would open
            // nothing.
            Row(2).CreateAI_Conquest();
            Opp().PreviewOpp_click();
        });
        Settle();
        EXPECT_EQ(Player().Gold, c.shows ? c.gold - 10 : c.gold);
        EXPECT_EQ(Got(SubCode::UpdateGoldGems).size(), pays + (c.shows ? 1u : 0u));
        PlayerProfile* profile = ClanHub(0).goPlayerProfile.Get();
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->GetEntity().ActiveSelf(), c.shows);
    }
    PlayerProfile& profile = *ClanHub(0).goPlayerProfile;
    EXPECT_EQ(Label(profile.PlayerName), "cy");
    On(0, [&] { profile.SendConquest_btn(); });
    Settle();
    auto fights = Got(SubCode::PillageBegin);
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(TextKey(fights[0], 67), "cy");
    // Key 1 tells the two ways to a town apart: -1 from the profile's button, 0 from the opponent
    // panel's Fight button.
    EXPECT_EQ(IntKey(fights[0], 1), -1);
}

TEST_F(ConquestPanelTest, FightAsksForTheOpponentsTownWithBattleIdZero) {
    OpenWithList();
    // Past the tutorial steps, so that Close really hides the opponent panel. At step 5 it stays
    // open.
    Player().TutorStep = 6;
    On(0, [&] { Row(0).CreateAI_Conquest(); });
    EXPECT_TRUE(Opp().GetEntity().ActiveSelf());
    EXPECT_EQ(Label(Opp().NickOpp), "bo");
    On(0, [&] { Opp().Fight_click(); });
    Settle();
    auto fights = Got(SubCode::PillageBegin);
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(TextKey(fights[0], 67), "bo");
    EXPECT_EQ(IntKey(fights[0], 1), 0);
    On(0, [&] { Opp().Close(); });
    EXPECT_FALSE(Opp().GetEntity().ActiveSelf());

    // A beaten opponent's row opens nothing.
    On(0, [&] { Row(1).CreateAI_Conquest(); });
    EXPECT_FALSE(Opp().GetEntity().ActiveSelf());
}

TEST_F(ConquestPanelTest, TheTutorialPointsAtTheFirstRowThenAtFightAndKeepsThePanelsOpen) {
    Player().TutorStep = 4;
    // Plenty of gems, so that the refused refresh below is due to step 4 and not to the price.
    Player().Gems = 100;
    // Switched on first, so that finding it off after the open shows that the open did it.
    On(0, [&] { Menu().TrainningConquest->SetActive(true); });
    OpenWithList();
    engine::Entity& hand = *Menu().Hand;
    EXPECT_TRUE(hand.ActiveSelf());
    EXPECT_EQ(hand.GetTransform().Parent(), &Row(0).GetTransform());
    EXPECT_EQ(hand.GetTransform().LocalPosition(), glm::vec3(-54.0f, -30.0f, 0.0f));
    EXPECT_FALSE(Menu().TrainningConquest->ActiveSelf());
    Press(&gerenciar_menu1::CloseConquest);
    Press(&gerenciar_menu1::RefreshConquest);
    Settle();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Player().Gems, 100);
    // The one request is the open's own: at step 4 the refresh sent nothing, and the close before
    // it left the panel up.
    EXPECT_EQ(Got(SubCode::DungeonBegin).size(), 1u);

    // At step 5 opening the row moves the same hand from the first row to the Fight button, with
    // its own offset.
    Player().TutorStep = 5;
    On(0, [&] { Row(0).CreateAI_Conquest(); });
    EXPECT_EQ(hand.GetTransform().Parent(), Opp().FightBtn.Get());
    EXPECT_EQ(hand.GetTransform().LocalPosition(), glm::vec3(-54.0f, -50.0f, 0.0f));
    On(0, [&] { Opp().Close(); });
    EXPECT_TRUE(Opp().GetEntity().ActiveSelf()) << "the tutorial keeps the opponent panel";
}

}  // namespace
