#include "support/BattleEntryFixture.h"
#include "support/RoomAnnouncer.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/match/MainController.h"
#include "meta/arena/ChallengeDraftPanel.h"
#include "meta/arena/ChallengeSel.h"
#include "model/records/UserRoleKV.h"
#include "model/ui/CardInfo.h"
#include "platform/realtime/RoomView.h"
#include "platform/ui/Label.h"

#include <set>

using battle_test::BattleEntryTest;
using Zentrik::Common::GameLogic::UserGameKV;
using Zentrik::Common::GameLogic::UserRoleKV;

namespace {
constexpr int kControllerView = 7;
}

// Two clients of a challenge battle in one room: player 100 plays "Player" and hosts the room,
// player 101 plays "Enemy". Each has the battle controller with its view and the draft panel.
class ChallengeDraftTest : public BattleEntryTest {
protected:
    void SetUp() override {
        AddClient();
        AddClient();
        for (int i = 0; i < 2; ++i) {
            engine::World::Scope scope(h.World(i));
            engine::World& world = h.World(i);
            InstallBattleRemoteCalls(h.Client(i));
            auto& canvas = world.CreateEntity("CanvasRoot");
            auto& controllerObject = world.CreateEntity("MainController");
            controllerObject.AddComponent<engine::realtime::RoomView>().SetSceneViewId(kControllerView);
            controllerObject.AddComponent<MainController>();
            controllerObject.AddComponent<test_support::Announcer>();
            challenge_draft_panel::Build(world, [&](std::string_view name) -> engine::Entity* {
                if (name == "CanvasRoot") return &canvas;
                if (name == "MainController") return &controllerObject;
                return nullptr;
            });
        }
    }
    // Both in the room, both records in each list, the user ids announced.
    void Seat(bool opponentIsBot = false) {
        ASSERT_TRUE(h.CreateAndJoinAll("challenge", {}));
        for (int i = 0; i < 2; ++i) {
            auto& data = Data(i);
            data.MyTeam = i == 0 ? "Player" : "Enemy";
            data.mListPlayerinBattle = Zentrik::Common::NewList<UserGameKV>();
            for (int p = 0; p < 2; ++p) {
                auto user = std::make_shared<UserGameKV>();
                user->SetId(100 + p);
                user->Base.Team = p == 0 ? "Player" : "Enemy";
                user->Base.Online = p == 1 && opponentIsBot ? 0 : 1;
                user->UserRoles = Zentrik::Common::NewList<UserRoleKV>();
                data.mListPlayerinBattle->push_back(user);
            }
            On(i, [&] {
                Controller(i).GetComponent<engine::realtime::RoomView>()->Rpc("Announce", engine::realtime::RpcTarget::AllBuffered,
                                                                             {engine::realtime::RoomValue(100 + i)});
            });
        }
        StepFor(0.2f);
    }
    MainController& Controller(int i) { return *Find<MainController>(i); }
    ChallengeSel& Draft(int i) { return *Find<ChallengeSel>(i); }
    UserGameKV& Seated(int i, int id) {
        for (auto& u : *Data(i).mListPlayerinBattle)
            if (u->Id() == id) return *u;
        throw std::runtime_error("no such player");
    }
    // The drafted deck of a player on client i by slot 1 .. 8.
    std::vector<int> Deck(int i, int id) {
        std::vector<int> deck(8, 0);
        for (auto& role : *Seated(i, id).UserRoles)
            if (role->Base.Slot >= 1 && role->Base.Slot <= 8) deck[static_cast<std::size_t>(role->Base.Slot - 1)] = role->Base.RoleId;
        return deck;
    }
    void Open(int clients = 2) {
        for (int i = 0; i < clients; ++i) On(i, [&] { Draft(i).GetEntity().SetActive(true); });
    }
};

// No taps: every pair is picked when its countdown runs out; both clients end with the same two
// decks, 8 distinct cards each, and an owned card keeps its level.
TEST_F(ChallengeDraftTest, ForcedPicksDraftBothDecksOnBothClients) {
    Seat();
    auto owned = std::make_shared<UserRoleKV>();
    owned->Base.Level = 7;
    owned->Base.Slot = 3;
    Seated(0, 100).UserRoles->push_back(owned);
    auto king = std::make_shared<UserRoleKV>();
    king->Base.RoleId = 1001;
    king->Base.Slot = 9;
    Seated(0, 100).UserRoles->push_back(king);
    Open();
    ASSERT_TRUE(h.StepUntil([&] { return !Draft(1).infoSel.listToChoosePlayerTeam.empty(); }, 50));
    // The owned card is one of the Player's pool, so it is drafted by one side or the other.
    owned->Base.RoleId = Draft(0).infoSel.listToChoosePlayerTeam[0];
    EXPECT_EQ(Draft(0).infoSel, Draft(1).infoSel);
    std::set<int> all(Draft(0).infoSel.listToChoosePlayerTeam.begin(), Draft(0).infoSel.listToChoosePlayerTeam.end());
    all.insert(Draft(0).infoSel.listToChooseEnemyTeam.begin(), Draft(0).infoSel.listToChooseEnemyTeam.end());
    EXPECT_EQ(all.size(), 16u);
    EXPECT_LT(*all.rbegin(), 1000);

    // 1 s to the pair, then the label 9, 9, 8 .. 0 with the pick on the 0.
    StepFor(1.1f);
    EXPECT_TRUE(Draft(0).cards[0]->GetEntity().ActiveSelf());
    EXPECT_EQ(Draft(0).CountDownTx->Text(), "9");
    StepFor(9.0f);
    EXPECT_EQ(Draft(0).CountDownTx->Text(), "1");
    EXPECT_EQ(Draft(0).index, 0);
    StepFor(1.0f);
    EXPECT_EQ(Draft(0).index, 1);
    EXPECT_FALSE(Draft(0).cards[0]->GetEntity().ActiveSelf());

    ASSERT_TRUE(h.StepUntil([&] { return Draft(0).Completed() && Draft(1).Completed(); }, 50 * 50));
    EXPECT_TRUE(Draft(0).listToChoosePlayerTeam.empty());
    EXPECT_TRUE(Draft(1).listToChooseEnemyTeam.empty());
    for (int id : {100, 101}) {
        auto deck = Deck(0, id);
        EXPECT_EQ(std::set<int>(deck.begin(), deck.end()).size(), 8u) << id;
        // Each client orders a deck by its own arrival order; the cards are the same.
        auto other = Deck(1, id);
        EXPECT_EQ(std::set<int>(deck.begin(), deck.end()), std::set<int>(other.begin(), other.end())) << id;
    }
    EXPECT_EQ(owned->Base.Level, 7);
    EXPECT_EQ(king->Base.Slot, 9);
    // The opponent's own picks show as tiles on the other client, without being set.
    for (int t = 0; t < 8; ++t) EXPECT_TRUE(Draft(1).listCardEnemy[static_cast<std::size_t>(t)]->ActiveSelf()) << t;
    StepFor(2.1f);
    EXPECT_FALSE(Draft(0).GetEntity().ActiveSelf());
}

// A pick sent in another player's name, of a card outside the sender's pool, or a second offer,
// is refused and logged.
TEST_F(ChallengeDraftTest, ForgedPicksAndOffersAreRefused) {
    Seat();
    Open();
    ASSERT_TRUE(h.StepUntil([&] { return !Draft(1).infoSel.listToChoosePlayerTeam.empty(); }, 50));
    const auto offer = Draft(0).infoSel;
    auto send = [&](int i, int idUser, int idCard, int sender) {
        On(i, [&] {
            Controller(i).GetComponent<engine::realtime::RoomView>()->Rpc(
                "SetCardUser", engine::realtime::RpcTarget::AllBuffered,
                {engine::realtime::RoomValue(idUser), engine::realtime::RoomValue(idCard), engine::realtime::RoomValue(sender)});
        });
        StepFor(0.1f);
    };
    send(1, 101, offer.listToChooseEnemyTeam[0], 100);   // in player 100's name
    send(1, 101, offer.listToChoosePlayerTeam[0], 101);  // a card of the other pool
    send(1, 555, offer.listToChooseEnemyTeam[0], 101);   // to nobody of the battle
    EXPECT_TRUE(Draft(0).oppCards.empty());
    EXPECT_TRUE(Draft(0).myCards.empty());
    EXPECT_TRUE(h.Logged(0, "the sender is not that player"));
    EXPECT_TRUE(h.Logged(0, "not in the sender's offer"));
    EXPECT_TRUE(h.Logged(0, "not a player of this battle"));
    send(1, 101, offer.listToChooseEnemyTeam[0], 101);  // a fair pick
    send(1, 100, offer.listToChooseEnemyTeam[0], 101);  // the same card again
    EXPECT_EQ(Draft(0).oppCards, std::vector<int>{offer.listToChooseEnemyTeam[0]});
    EXPECT_TRUE(h.Logged(0, "drafted already"));

    On(1, [&] {
        InfoSelectChallenge other{{1, 2, 3, 5, 6, 7, 8, 9}, {10, 11, 13, 14, 15, 16, 17, 18}};
        Draft(1).SetCardsToChoose(other.ToXml());
    });
    EXPECT_TRUE(h.Logged(1, "a second offer is ignored"));
    EXPECT_EQ(Draft(1).infoSel, offer);
}

TEST(InfoSelectChallengeTest, OffersThatDoNotReadAreRefused) {
    InfoSelectChallenge offer{{1, 2, 3}, {4, 5}};
    std::string error;
    EXPECT_EQ(InfoSelectChallenge::FromXml(offer.ToXml(), 8, error), offer);
    EXPECT_NE(offer.ToXml().find("encoding=\"utf-16\""), std::string::npos);
    EXPECT_NE(offer.ToXml().find("\n  <listToChoosePlayerTeam>"), std::string::npos);
    EXPECT_FALSE(InfoSelectChallenge::FromXml("<InfoSelectChallenge><listToChoosePlayerTeam><int>x</int>"
                                              "</listToChoosePlayerTeam></InfoSelectChallenge>", 8, error));
    InfoSelectChallenge big{std::vector<std::int32_t>(9, 1), {}};
    EXPECT_FALSE(InfoSelectChallenge::FromXml(big.ToXml(), 8, error));
    EXPECT_FALSE(InfoSelectChallenge::FromXml("<Other/>", 8, error));
    EXPECT_FALSE(InfoSelectChallenge::FromXml("<InfoSelectChallenge>", 8, error));
}

// Against the AI: the host drafts the AI's 4 turns (each fills a kept and a given tile's card).
TEST_F(ChallengeDraftTest, TheHostDraftsForTheAI) {
    Seat(true);
    Open(1);  // the AI has no client of its own
    ASSERT_TRUE(h.StepUntil([&] { return Draft(0).Completed(); }, 50 * 60));
    EXPECT_EQ(Draft(0).countAI, 4);
    auto deck = Deck(0, 101);
    EXPECT_EQ(std::set<int>(deck.begin(), deck.end()).size(), 8u);
    EXPECT_EQ(std::count(deck.begin(), deck.end(), 0), 0);
}

// An opponent who leaves mid-draft: once its seat is offline, the host drafts its remaining turns.
TEST_F(ChallengeDraftTest, AnOpponentWhoLeavesIsDraftedForByTheHost) {
    Seat();
    Open();
    ASSERT_TRUE(h.StepUntil([&] { return Draft(0).myCards.size() >= 2; }, 50 * 30));
    // The match manager's leaver rule: the seat goes offline.
    On(1, [&] { h.Client(1).LeaveRoom(); });
    Seated(0, 101).Base.Online = 0;
    ASSERT_TRUE(h.StepUntil([&] { return Draft(0).Completed(); }, 50 * 80));
    EXPECT_TRUE(h.Logged(0, "the opponent left"));
    auto deck = Deck(0, 101);
    EXPECT_EQ(std::set<int>(deck.begin(), deck.end()).size(), 8u);
}

// A tap in the third second stops that countdown: the next pair comes 1 s later at 9, and the
// stopped countdown never picks for it.
TEST_F(ChallengeDraftTest, ATapStopsTheCountdownOfItsPair) {
    Seat();
    Open();
    ASSERT_TRUE(h.StepUntil([&] { return !Draft(0).infoSel.listToChoosePlayerTeam.empty(); }, 50));
    StepFor(1.1f + 2.5f);
    const int kept = Draft(0).cards[1]->GetComponent<CardInfo>()->IdCard();
    On(0, [&] { Draft(0).cards[1]->Click(); });
    EXPECT_EQ(Draft(0).index, 1);
    StepFor(0.2f);
    EXPECT_EQ(Draft(0).myCards, std::vector<int>{kept});
    StepFor(1.0f);
    EXPECT_TRUE(Draft(0).cards[0]->GetEntity().ActiveSelf());
    EXPECT_EQ(Draft(0).CountDownTx->Text(), "9");
    StepFor(9.0f);
    EXPECT_EQ(Draft(0).index, 1);
    StepFor(1.0f);
    EXPECT_EQ(Draft(0).index, 2);
}
