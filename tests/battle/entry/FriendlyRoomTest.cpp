#include "support/BattleEntryFixture.h"

#include "battle/entry/connectRoom.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using battle_test::BattleEntryTest;
using Zentrik::Common::GameLogic::LogUser;

namespace {

Zentrik::Common::Ptr<LogUser> Offer(int id, int mode, int owner, const char* nick) {
    auto log = std::make_shared<LogUser>();
    log->SetId(id);
    log->Base.idLog = 10;
    log->Base.mode = mode;
    log->Base.idUser = owner;
    log->Base.nicksend = nick;
    return log;
}

}  // namespace

class FriendlyRoomTest : public BattleEntryTest {
protected:
    // Client i on the clan page with these feed entries shown.
    void Feed(int i, std::vector<Zentrik::Common::Ptr<LogUser>> entries) {
        On(i, [&] { Hub(i).snapper->SetPage(battle_menu::kClanPage); });
        Data(i).EventGuild = Zentrik::Common::NewList<LogUser>();
        for (auto& e : entries) Data(i).EventGuild->push_back(e);
        On(i, [&] { Chat(i).RefeshList(true); });
    }
    template <typename Row>
    Row* RowFor(int i, int logId) {
        engine::World::Scope scope(h.World(i));
        for (Row* row : h.World(i).FindComponents<Row>()) {
            if (row->logBattle && row->logBattle->Id() == logId) return row;
        }
        return nullptr;
    }
    // Client 0 offers a battle from the clan chat; steps until its room exists.
    void OfferFromChat(const char* mode) {
        On(0, [&] { Hub(0).snapper->SetPage(battle_menu::kClanPage); });
        On(0, [&] { Chat(0).StartRoom(mode); });
        ASSERT_TRUE(h.StepUntil([&] { return h.Client(0).InRoom(); }));
    }
};

// The owner's offer: the server told first, then an unlisted room named after the owner with the
// arena and mode; page swiping locked and the lobby flag cleared.
TEST_F(FriendlyRoomTest, AnOfferMakesAnUnlistedRoomNamedAfterItsOwner) {
    AddClient();
    Chat(0).ArenaSelect = 2;
    OfferFromChat("2 vs 2");
    EXPECT_EQ(Server(0).Named("SendFriendLyBattle").at(0).Args, (std::vector<std::string>{"2", "2"}));
    EXPECT_EQ(h.Client(0).RoomName(), "FriendlyMatchnick0");
    EXPECT_FALSE(h.Client(0).IsVisible());
    EXPECT_EQ(h.Client(0).MaxPlayers(), 4);
    EXPECT_EQ(battle_entry::RoomInt(h.Client(0), "map"), 2);
    EXPECT_EQ(battle_entry::RoomInt(h.Client(0), "mode"), 2);
    EXPECT_FALSE(Hub(0).snapper->Enabled());
    EXPECT_FALSE(Hub(0).InLobby());
    EXPECT_TRUE(Chat(0).FriendlyPanel.Get()->ActiveSelf());
}

// One a side: the joiner fills the room; the owner reports with type 2, closes the room and
// withdraws the offer, in that order.
TEST_F(FriendlyRoomTest, AFullRoomIsReportedClosedAndWithdrawn) {
    AddClient();
    AddClient();
    OfferFromChat("1 vs 1");
    Feed(1, {Offer(7, 1, 100, "nick0")});
    auto* row = RowFor<BattleFriendlyItem>(1, 7);
    ASSERT_NE(row, nullptr);
    On(1, [&] { row->JoinRoom(); });
    ASSERT_TRUE(h.StepUntil([&] { return !Server(0).Named("SendListPlayerJoined").empty(); }));
    auto sent = Server(0).Sent;
    std::vector<std::string> order;
    for (auto& r : sent) order.push_back(r.Name);
    EXPECT_EQ(order, (std::vector<std::string>{"SendFriendLyBattle", "SendListPlayerJoined", "SendCancelFriendlyMatch"}));
    auto report = Server(0).Named("SendListPlayerJoined").at(0);
    EXPECT_EQ(report.Args[3], "2");
    EXPECT_EQ(report.Args[4], "FriendlyMatchnick0");
    ASSERT_TRUE(h.StepUntil([&] { return !h.Client(0).IsOpen(); }));
    EXPECT_EQ(*Data(1).MyTeam, "Enemy");
    EXPECT_TRUE(Data(0).FriendlyMode && Data(1).FriendlyMode);
    EXPECT_EQ(Data(1).InfoPlayerTeamList.size(), 2u);
}

TEST_F(FriendlyRoomTest, JoiningAGoneRoomSaysRoomClosedOnAnyPage) {
    AddClient();
    Feed(0, {Offer(7, 1, 555, "gone")});
    On(0, [&] { Hub(0).snapper->SetPage(2); });
    auto* row = RowFor<BattleFriendlyItem>(0, 7);
    ASSERT_NE(row, nullptr);
    On(0, [&] { row->JoinRoom(); });
    EXPECT_TRUE(Hub(0).WaitLoadingPanel.Get()->ActiveSelf());
    ASSERT_TRUE(h.StepUntil([&] { return !Toasts(0).empty(); }));
    EXPECT_EQ(Toasts(0), (std::vector<std::string>{"Room closed!"}));
    EXPECT_FALSE(Hub(0).WaitLoadingPanel.Get()->ActiveSelf());
}

TEST_F(FriendlyRoomTest, JoiningWhileInARoomIsRefused) {
    AddClient();
    OfferFromChat("1 vs 1");
    Feed(0, {Offer(8, 2, 555, "other")});
    auto* row = RowFor<Friendly2v2>(0, 8);
    ASSERT_NE(row, nullptr);
    On(0, [&] { row->JoinRoom(); });
    EXPECT_EQ(Toasts(0), (std::vector<std::string>{"Cannot join other room at this time!"}));
    h.StepAll();
    EXPECT_EQ(h.Client(0).RoomName(), "FriendlyMatchnick0");
}

// The own offer's row cannot be joined and registers with the chat; another member's can. A closed
// row reused without the open animation shows the opened end pose.
TEST_F(FriendlyRoomTest, RowsOfTheOwnOfferAndOfOthers) {
    AddClient();
    Feed(0, {Offer(7, 1, 100, "nick0"), Offer(8, 1, 555, "other")});
    auto* own = RowFor<BattleFriendlyItem>(0, 7);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->JoinBtn.Get()->Interactable());
    EXPECT_EQ(Chat(0).mBattleFriendlyItem(), own);
    EXPECT_EQ(own->NickOwnerTx.Get()->Text(), "nick0");
    EXPECT_TRUE(own->Anim.Get()->IsInState("UserChat 1"));
    EXPECT_EQ(own->Anim.Get()->NormalizedTime(), 0.0f);
    auto* other = RowFor<BattleFriendlyItem>(0, 8);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->JoinBtn.Get()->Interactable());

    own->closeCalled = true;
    On(0, [&] { own->SetBattle(own->logBattle, false); });
    EXPECT_FALSE(own->closeCalled);
    EXPECT_EQ(own->Anim.Get()->NormalizedTime(), 1.0f);
}

// Leaving the owner's room on the clan page closes the own row: 0.8 s later the entry leaves the
// feed, the offer is withdrawn and page swiping is unlocked.
TEST_F(FriendlyRoomTest, TheOwnersLeaveClosesItsRowAndWithdrawsTheOffer) {
    AddClient();
    OfferFromChat("1 vs 1");
    Feed(0, {Offer(7, 1, 100, "nick0")});
    ASSERT_NE(Chat(0).mBattleFriendlyItem(), nullptr);
    Data(0).FriendlyMode = true;
    On(0, [&] { Chat(0).FriendlyBattleCancel(); });
    ASSERT_TRUE(h.StepUntil([&] { return !h.Client(0).InRoom(); }));
    h.StepAll();
    EXPECT_FALSE(Data(0).FriendlyMode);
    EXPECT_TRUE(Chat(0).mBattleFriendlyItem()->Anim.Get()->IsInState("CloseFriendly"));
    StepFor(0.9f);
    EXPECT_TRUE(Data(0).EventGuild->empty());
    EXPECT_TRUE(std::find(Chat(0).indexinList().begin(), Chat(0).indexinList().end(), 7) == Chat(0).indexinList().end());
    EXPECT_EQ(Server(0).Named("SendCancelFriendlyMatch").size(), 1u);
    EXPECT_TRUE(Hub(0).snapper->Enabled());
    EXPECT_EQ(Chat(0).mBattleFriendlyItem(), nullptr);
}

// Off the clan page a joined friendly room gets no side and no announcement.
TEST_F(FriendlyRoomTest, OffTheClanPageTheFriendlyHandlersDoNothing) {
    AddClient();
    AddClient();
    OfferFromChat("1 vs 1");
    Feed(1, {Offer(7, 1, 100, "nick0")});
    On(1, [&] { Hub(1).snapper->SetPage(2); });
    auto* row = RowFor<BattleFriendlyItem>(1, 7);
    ASSERT_NE(row, nullptr);
    On(1, [&] { row->JoinRoom(); });
    ASSERT_TRUE(h.StepUntil([&] { return h.Client(1).InRoom(); }));
    h.StepAll();
    EXPECT_EQ(engine::realtime::FindProperty<std::string>(h.Client(1).LocalProperties(), "Team"), nullptr);
    EXPECT_FALSE(h.Logged(1, "OnJoinedRoom room friendly"));
}

TEST(connectRoom, JoinsRoom1OrCreatesItForTwo) {
    test_support::RoomHarness h(2);
    ASSERT_TRUE(h.Connect(0));
    ASSERT_TRUE(h.Connect(1));
    for (int i = 0; i < 2; ++i) {
        engine::World::Scope scope(h.World(i));
        h.World(i).CreateEntity("connectRoom").AddComponent<connectRoom>();
        ASSERT_TRUE(h.StepUntil([&] { return h.Client(i).InRoom(); }));
    }
    EXPECT_EQ(h.Client(1).RoomName(), "Room1");
    EXPECT_EQ(h.Client(0).MaxPlayers(), 2);
    EXPECT_EQ(h.Client(1).PlayerCount(), 2);
}
