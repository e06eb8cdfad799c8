#include "NetRig.h"
#include "model/state/GameServerClient.h"
#include "net/NetSettings.h"
#include "net/WorldmapNet.h"
#include "platform/core/Component.h"
#include "platform/core/ScreenRef.h"

#include <gtest/gtest.h>

#include <variant>

using namespace std::chrono_literals;
using engine::realtime::ByteArray;
using engine::realtime::Value;
using nettest::kApplication;
using nettest::kIdPassword;
using nettest::NetRig;
using nettest::StateOf;

namespace {

using Entries = std::vector<std::pair<std::uint8_t, Value>>;

Value Sub(int code) { return Value(static_cast<std::uint8_t>(code)); }
Value I(int v) { return Value(static_cast<std::int32_t>(v)); }
Value F(float v) { return Value(v); }
Value T(const char* v) { return Value(std::string(v)); }

const Zentrik::Common::Guid kZone = {{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                            0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff}};
constexpr int kClanId = 4242;
const Value kZoneBytes = ByteArray(kZone.Bytes.begin(), kZone.Bytes.end());

// The client state as the senders read it: a fixed zone and clan id.
struct FixedClientState final : engine::Component, GameServerClientContext {
    Zentrik::Common::Guid RequestZone() const override { return kZone; }
    int RequestClanID() const override { return kClanId; }
};

engine::ScreenRef<GameServerClientContext> Context(engine::World& world) {
    return world.CreateEntity("client state").AddComponent<FixedClientState>();
}

// "key:type=value" for readable failures.
std::string Describe(const Entries& entries) {
    std::string out;
    for (const auto& [key, value] : entries) {
        std::string text = std::visit(
            [](const auto& v) -> std::string {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::uint8_t>) return fmt::format("byte={}", v);
                else if constexpr (std::is_same_v<V, std::int32_t>) return fmt::format("int={}", v);
                else if constexpr (std::is_same_v<V, float>) return fmt::format("float={}", v);
                else if constexpr (std::is_same_v<V, std::string>) return fmt::format("text=\"{}\"", v);
                else if constexpr (std::is_same_v<V, ByteArray>) return fmt::format("bytes[{}]", v.size());
                else return "other";
            },
            value.data);
        out += fmt::format("{}:{} ", key, text);
    }
    return out;
}

struct SenderCase {
    const char* name;
    std::function<void(WorldmapNet&)> send;
    std::uint8_t op;
    Entries keys;
};

std::vector<SenderCase> AllSenders() {
    return {
        // Account and connection.
        {"SendZonesList", [](WorldmapNet& n) { n.SendZonesList(); }, 4, {}},
        {"SendReigister", [](WorldmapNet& n) { n.SendReigister("acc", "pw", "a@b.c", "nick", "Viet Nam", "gmail"); }, 2,
         {{68, T("gmail")}, {11, T("acc")}, {12, T("pw")}, {14, T("a@b.c")}, {15, T("nick")}, {67, T("Viet Nam")}}},
        {"SendSignIn", [](WorldmapNet& n) { n.SendSignIn("acc", "pw"); }, 5,
         {{9, I(0)}, {11, T("acc")}, {12, T("pw")}, {67, T("")}, {68, T("")}, {14, T("")}, {33, kZoneBytes}}},
        {"SendSignInByFB", [](WorldmapNet& n) { n.SendSignInByFB("fb77"); }, 5,
         {{9, I(4)}, {11, T("fb77")}, {12, T(kIdPassword)}, {33, kZoneBytes}}},
        {"SendSignInByJRB", [](WorldmapNet& n) { n.SendSignInByJRB(1234); }, 5,
         {{9, I(2)}, {11, T("1234")}, {12, T(kIdPassword)}, {33, kZoneBytes}}},
        {"SendCheckLoginJRB1", [](WorldmapNet& n) { n.SendCheckLoginJRB1(1, "tok"); }, 3, {{1, I(1)}, {67, T("tok")}}},
        {"SendCheckLoginJRB", [](WorldmapNet& n) { n.SendCheckLoginJRB(5, "tok"); }, 20, {{1, I(5)}, {67, T("tok")}}},
        // Cards, chests, arenas and currencies.
        {"SendSelectArena", [](WorldmapNet& n) { n.SendSelectArena(3); }, 13, {{0, Sub(71)}, {1, I(3)}}},
        {"SendUnlockNextArena", [](WorldmapNet& n) { n.SendUnlockNextArena(); }, 13, {{0, Sub(75)}}},
        {"SendUpdateChestSlot", [](WorldmapNet& n) { n.SendUpdateChestSlot(2, 7); }, 13, {{0, Sub(72)}, {1, I(2)}, {2, I(7)}}},
        {"SendUnlockChest", [](WorldmapNet& n) { n.SendUnlockChest(9); }, 13, {{0, Sub(72)}, {1, I(9)}, {2, I(1)}}},
        {"SendOpenChest true", [](WorldmapNet& n) { n.SendOpenChest(1, 2, true, 4); }, 13,
         {{0, Sub(73)}, {1, I(1)}, {2, I(2)}, {3, I(1)}, {4, I(4)}}},
        {"SendOpenChest false", [](WorldmapNet& n) { n.SendOpenChest(1, 2, false, 4); }, 13,
         {{0, Sub(73)}, {1, I(1)}, {2, I(2)}, {3, I(0)}, {4, I(4)}}},
        {"SendGoldGems", [](WorldmapNet& n) { n.SendGoldGems(-50, 3); }, 13, {{0, Sub(74)}, {1, I(-50)}, {2, I(3)}}},
        {"SendRequireCard", [](WorldmapNet& n) { n.SendRequireCard(12, 3, 400); }, 13,
         {{0, Sub(76)}, {1, I(12)}, {2, I(3)}, {3, I(400)}}},
        {"SendUpExpHero", [](WorldmapNet& n) { n.SendUpExpHero(8, 20); }, 13, {{0, Sub(27)}, {22, I(8)}, {1, I(20)}}},
        {"SendUpLevelCard", [](WorldmapNet& n) { n.SendUpLevelCard(8); }, 13, {{0, Sub(28)}, {22, I(8)}}},
        {"SendCardSetSlot", [](WorldmapNet& n) { n.SendCardSetSlot(8, 2, 5); }, 13,
         {{0, Sub(66)}, {22, I(8)}, {1, I(2)}, {2, I(5)}}},
        {"SendSelectDeck", [](WorldmapNet& n) { n.SendSelectDeck(2, {1, 2, 3, 4, 5, 6, 7, 8, 9}); }, 13,
         {{0, Sub(66)}, {67, T("2")}, {1, I(1)}, {2, I(2)}, {3, I(3)}, {4, I(4)}, {72, F(5.0f)}, {73, F(6.0f)},
          {74, F(7.0f)}, {75, F(8.0f)}, {68, T("9")}}},
        {"SendCheckGift", [](WorldmapNet& n) { n.SendCheckGift("GIFT1"); }, 13, {{0, Sub(41)}, {67, T("GIFT1")}}},
        {"SendUpdateTutorial", [](WorldmapNet& n) { n.SendUpdateTutorial(6); }, 13, {{0, Sub(47)}, {1, I(6)}}},
        {"SendUpdateAchive", [](WorldmapNet& n) { n.SendUpdateAchive("<a/>"); }, 13, {{0, Sub(103)}, {67, T("<a/>")}}},
        {"SendUpdateChallenge", [](WorldmapNet& n) { n.SendUpdateChallenge("<c/>", 1); }, 13,
         {{0, Sub(104)}, {67, T("<c/>")}, {1, I(1)}}},
        {"SendShareBattle", [](WorldmapNet& n) { n.SendShareBattle(77); }, 13, {{0, Sub(90)}, {1, I(77)}}},
        // Clans and social.
        {"SendCreateClan", [](WorldmapNet& n) { n.SendCreateClan("Owls", 3, "desc", 1, 200, "VN"); }, 13,
         {{0, Sub(77)}, {67, T("Owls")}, {68, T("desc")}, {69, T("VN")}, {1, I(3)}, {2, I(1)}, {3, I(200)}}},
        {"SendRequestClan", [](WorldmapNet& n) { n.SendRequestClan(); }, 13, {{0, Sub(78)}}},
        {"SendSearchClan", [](WorldmapNet& n) { n.SendSearchClan(5, 100, 1, "VN", "Ow"); }, 13,
         {{0, Sub(78)}, {1, I(5)}, {2, I(100)}, {3, I(1)}, {67, T("VN")}, {68, T("Ow")}}},
        {"SendViewClan", [](WorldmapNet& n) { n.SendViewClan(11); }, 13, {{0, Sub(80)}, {1, I(11)}}},
        {"SendJoinClan", [](WorldmapNet& n) { n.SendJoinClan(12); }, 13, {{0, Sub(81)}, {1, I(12)}}},
        {"SendLeaveClan", [](WorldmapNet& n) { n.SendLeaveClan(13); }, 13, {{0, Sub(82)}, {1, I(13)}}},
        {"SendUpdateClan", [](WorldmapNet& n) { n.SendUpdateClan(4, "d", 2, 300); }, 13,
         {{0, Sub(83)}, {68, T("d")}, {1, I(4)}, {2, I(2)}, {3, I(300)}}},
        {"SendInviteClan", [](WorldmapNet& n) { n.SendInviteClan("bob"); }, 13, {{0, Sub(4)}, {67, T("bob")}}},
        {"SendKick", [](WorldmapNet& n) { n.SendKick(99); }, 13, {{0, Sub(6)}, {1, I(99)}}},
        {"SendRemoveLog", [](WorldmapNet& n) { n.SendRemoveLog(98); }, 13, {{0, Sub(7)}, {1, I(98)}}},
        {"SendChatClan", [](WorldmapNet& n) { n.SendChatClan("hi all"); }, 13, {{0, Sub(89)}, {67, T("hi all")}}},
        {"SendGetClanLog", [](WorldmapNet& n) { n.SendGetClanLog(); }, 13, {{0, Sub(94)}, {1, I(kClanId)}}},
        {"SendRequestCard", [](WorldmapNet& n) { n.SendRequestCard(17, 10); }, 13,
         {{0, Sub(95)}, {1, I(kClanId)}, {2, I(17)}, {3, I(10)}}},
        {"SendDonateCard", [](WorldmapNet& n) { n.SendDonateCard(1, 2, "ann", 3, 4); }, 13,
         {{0, Sub(96)}, {1, I(1)}, {2, I(2)}, {3, I(3)}, {4, I(4)}, {67, T("ann")}}},
        {"SendGetDonateCard", [](WorldmapNet& n) { n.SendGetDonateCard(1, 2, 3, 4); }, 13,
         {{0, Sub(97)}, {1, I(1)}, {2, I(2)}, {3, I(3)}, {4, I(4)}}},
        {"SendFriendLyBattle", [](WorldmapNet& n) { n.SendFriendLyBattle(2, 1); }, 13,
         {{0, Sub(98)}, {1, I(kClanId)}, {2, I(2)}, {3, I(1)}}},
        {"SendCancelFriendlyMatch", [](WorldmapNet& n) { n.SendCancelFriendlyMatch(); }, 13,
         {{0, Sub(8)}, {1, I(kClanId)}}},
        {"SendInviteBattle", [](WorldmapNet& n) { n.SendInviteBattle("eve", 3, 2, "fight?"); }, 13,
         {{0, Sub(84)}, {67, T("eve")}, {68, T("fight?")}, {1, I(3)}, {2, I(2)}}},
        {"SendAcceptBattle", [](WorldmapNet& n) { n.SendAcceptBattle("eve", 3, 2); }, 13,
         {{0, Sub(87)}, {67, T("eve")}, {1, I(3)}, {2, I(2)}}},
        {"SendCreateFriendMatchFinish", [](WorldmapNet& n) { n.SendCreateFriendMatchFinish("eve", 3, 2); }, 13,
         {{0, Sub(88)}, {67, T("eve")}, {1, I(3)}, {2, I(2)}}},
        {"SendListFriend", [](WorldmapNet& n) { n.SendListFriend("fb1", "fb2,fb3"); }, 13,
         {{0, Sub(42)}, {67, T("fb1")}, {68, T("fb2,fb3")}}},
        {"SendFBInvite", [](WorldmapNet& n) { n.SendFBInvite("fb4"); }, 13, {{0, Sub(92)}, {67, T("fb4")}}},
        {"SendRequestRank", [](WorldmapNet& n) { n.SendRequestRank(1); }, 13, {{0, Sub(65)}, {1, I(1)}}},
        {"GetBattleLog", [](WorldmapNet& n) { n.GetBattleLog(); }, 13, {{0, Sub(62)}}},
        {"SendRequestReplayBattle", [](WorldmapNet& n) { n.SendRequestReplayBattle(555); }, 13,
         {{0, Sub(86)}, {1, I(555)}}},
        // Battle, town and conquest.
        {"SendBattleStart", [](WorldmapNet& n) { n.SendBattleStart(); }, 13, {{0, Sub(11)}}},
        {"SendQuitBattle", [](WorldmapNet& n) { n.SendQuitBattle(); }, 13, {{0, Sub(13)}}},
        {"SendDestroyTower", [](WorldmapNet& n) { n.SendDestroyTower(1, "Enemy", 30); }, 13,
         {{0, Sub(52)}, {1, I(1)}, {2, I(30)}, {67, T("Enemy")}}},
        {"SendEndGame", [](WorldmapNet& n) { n.SendEndGame("Player", 1, "ann", 3, 10, 2, 98765); }, 13,
         {{0, Sub(12)}, {67, T("Player")}, {1, I(1)}, {68, T("ann")}, {2, I(3)}, {3, I(10)}, {4, I(2)},
          {69, T("98765")}}},
        {"SendListPlayerJoined", [](WorldmapNet& n) { n.SendListPlayerJoined(2, 5, "<p/>", 1, "room1"); }, 13,
         {{0, Sub(100)}, {1, I(2)}, {67, T("<p/>")}, {2, I(1)}, {3, I(5)}, {68, T("room1")}}},
        {"SendBattleReady", [](WorldmapNet& n) { n.SendBattleReady("eve", "Player", 4, 1); }, 13,
         {{0, Sub(10)}, {67, T("eve")}, {68, T("Player")}, {1, I(4)}, {2, I(1)}}},
        {"SendRequestAI", [](WorldmapNet& n) { n.SendRequestAI(); }, 13, {{0, Sub(31)}}},
        {"SendRequestAIPvP", [](WorldmapNet& n) { n.SendRequestAIPvP(); }, 13, {{0, Sub(60)}}},
        {"SendSpawnLog", [](WorldmapNet& n) { n.SendSpawnLog("spawn", "Player", "p1_hero12", {1.5f, 0.0f, -2.25f}, 2, 30, 500, 7); }, 13,
         {{0, Sub(63)}, {67, T("spawn")}, {68, T("Player")}, {69, T("p1_hero12")}, {72, F(1.5f)}, {73, F(0.0f)},
          {74, F(-2.25f)}, {1, I(2)}, {2, I(30)}, {3, I(500)}, {4, I(7)}}},
        {"SendLoadTown", [](WorldmapNet& n) { n.SendLoadTown(); }, 13, {{0, Sub(51)}}},
        {"SendSaveBuildTown", [](WorldmapNet& n) { n.SendSaveBuildTown("<town/>"); }, 13, {{0, Sub(49)}, {67, T("<town/>")}}},
        {"SendLoadBuildingEnemy", [](WorldmapNet& n) { n.SendLoadBuildingEnemy("eve", 31); }, 13,
         {{0, Sub(38)}, {67, T("eve")}, {1, I(31)}}},
        {"SendCreateTroopTranning", [](WorldmapNet& n) { n.SendCreateTroopTranning(5, 2); }, 13,
         {{0, Sub(91)}, {1, I(5)}, {2, I(2)}}},
        {"SendCardSpawnUser", [](WorldmapNet& n) { n.SendCardSpawnUser(6, 1); }, 13, {{0, Sub(22)}, {1, I(6)}, {2, I(1)}}},
        {"SendConquestList", [](WorldmapNet& n) { n.SendConquestList(); }, 13, {{0, Sub(34)}}},
    };
}

// What the client sent besides the zone list request that opens each of its connections.
std::vector<test_support::ReceivedRequest> Sent(NetRig& rig) {
    std::vector<test_support::ReceivedRequest> sent;
    int connection = 0;
    for (auto& r : rig.server.Requests()) {
        if (r.Connection != connection) {
            connection = r.Connection;
            continue;
        }
        sent.push_back(r);
    }
    return sent;
}
std::size_t SentCount(NetRig& rig) { return Sent(rig).size(); }

bool ConnectAndWait(NetRig& rig, WorldmapNet& net) {
    int connections = rig.server.ConnectionCount();
    net.Connect(rig.server.Address(), kApplication);
    return rig.Until([&] {
        auto requests = rig.server.Requests();
        return StateOf(net) == "Connected" && !requests.empty() && requests.back().Connection > connections;
    });
}

}  // namespace

TEST(WorldmapNet, EverySenderFillsItsKeysTypesAndOrder) {
    NetRig rig;
    WorldmapNet net(rig.world, Context(rig.world));
    ASSERT_TRUE(ConnectAndWait(rig, net));
    auto cases = AllSenders();
    for (auto& c : cases) c.send(net);
    ASSERT_TRUE(rig.Until([&] { return SentCount(rig) >= cases.size(); }));
    rig.For(50ms);

    auto received = Sent(rig);
    ASSERT_EQ(received.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(received[i].Encrypted);
        EXPECT_EQ(received[i].Request.OperationCode, cases[i].op);
        Entries got(received[i].Request.Parameters.Entries().begin(), received[i].Request.Parameters.Entries().end());
        EXPECT_EQ(got, cases[i].keys) << "got      " << Describe(got) << "\nexpected " << Describe(cases[i].keys);
    }
    EXPECT_TRUE(rig.server.Errors().empty());
}

TEST(WorldmapNet, DropsEveryRequestWhileDisconnected) {
    NetRig rig;
    WorldmapNet net(rig.world, Context(rig.world));
    std::vector<std::string> notified;
    net.Disconnected = [&](const Zentrik::NetEventArgs&) { notified.push_back("Disconnected"); };
    net.StatusChanged = [&](const Zentrik::NetEventArgs&) { notified.push_back("StatusChanged"); };
    auto cases = AllSenders();
    for (auto& c : cases) c.send(net);  // never connected

    ASSERT_TRUE(ConnectAndWait(rig, net));
    net.Disconnect();
    std::size_t logLines = rig.log.size();
    for (auto& c : cases) c.send(net);  // connected once, now closed
    EXPECT_EQ(rig.log.size(), logLines) << "a dropped request wrote to the log";

    ASSERT_TRUE(ConnectAndWait(rig, net));
    net.SendChatClan("after");
    ASSERT_TRUE(rig.Until([&] { return SentCount(rig) >= 1; }));
    rig.For(100ms);
    auto received = Sent(rig);
    ASSERT_EQ(received.size(), 1u) << "a request sent while disconnected was kept and sent later";
    EXPECT_EQ(*received[0].Request.Parameters.Get<std::string>(67), "after");
    EXPECT_EQ(received[0].Connection, 2);
    EXPECT_TRUE(notified.empty());
}

TEST(WorldmapNet, IdSignInsRefuseWithoutTheirPasswordSetting) {
    NetRig rig;
    rig.world.GetSettings().Set(std::string(setting::IdSignInPassword), "");
    WorldmapNet net(rig.world, Context(rig.world));
    ASSERT_TRUE(ConnectAndWait(rig, net));
    net.SendSignInByFB("fb77");
    net.SendSignInByJRB(1234);
    net.SendChatClan("marker");
    ASSERT_TRUE(rig.Until([&] { return SentCount(rig) >= 1; }));
    rig.For(50ms);
    ASSERT_EQ(SentCount(rig), 1u);
    EXPECT_EQ(Sent(rig)[0].Request.OperationCode, 13);
    EXPECT_EQ(rig.LogCount("error: SendSignInByFB: the setting IdSignInPassword is not set"), 1);
    EXPECT_EQ(rig.LogCount("error: SendSignInByJRB: the setting IdSignInPassword is not set"), 1);

    // Set, the value goes out and never into the log.
    rig.world.GetSettings().Set(std::string(setting::IdSignInPassword), "pwvalue");
    net.SendSignInByFB("fb77");
    ASSERT_TRUE(rig.Until([&] { return SentCount(rig) >= 2; }));
    EXPECT_EQ(*Sent(rig)[1].Request.Parameters.Get<std::string>(12), "pwvalue");
    EXPECT_EQ(rig.LogCount("pwvalue"), 0);
}

TEST(WorldmapNet, SignInBeforeTheZoneListCarriesTheAllZeroZone) {
    NetRig rig;
    WorldmapNet net(rig.world);  // no client state plugged in yet
    ASSERT_TRUE(ConnectAndWait(rig, net));
    net.SendSignIn("acc", "pw");
    net.SendGetClanLog();
    ASSERT_TRUE(rig.Until([&] { return SentCount(rig) >= 2; }));
    auto received = Sent(rig);
    EXPECT_EQ(*received[0].Request.Parameters.Get<ByteArray>(33), ByteArray(16, 0));
    EXPECT_EQ(*received[1].Request.Parameters.Get<std::int32_t>(1), 0);
}

TEST(WorldmapNet, SelectDeckWithFewerThanNineCardsIsNotSent) {
    NetRig rig;
    WorldmapNet net(rig.world, Context(rig.world));
    ASSERT_TRUE(ConnectAndWait(rig, net));
    net.SendSelectDeck(1, {1, 2, 3, 4, 5, 6, 7, 8});
    net.SendSelectDeck(1, {});
    net.SendSelectDeck(3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_TRUE(rig.Until([&] { return SentCount(rig) >= 1; }));
    rig.For(50ms);
    auto received = Sent(rig);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(*received[0].Request.Parameters.Get<std::string>(67), "3");
    EXPECT_EQ(*received[0].Request.Parameters.Get<std::string>(68), "9");
    EXPECT_EQ(received[0].Request.Parameters.Count(), 11u);
    EXPECT_EQ(rig.LogCount("SendSelectDeck: a deck needs nine card ids"), 2);
}

TEST(WorldmapNet, InstanceIsTheNewestClientWhileItLives) {
    NetRig rig;
    EXPECT_EQ(WorldmapNet::Instance(rig.world), nullptr);
    auto first = std::make_unique<WorldmapNet>(rig.world);
    EXPECT_EQ(WorldmapNet::Instance(rig.world), first.get());
    auto second = std::make_unique<WorldmapNet>(rig.world);
    EXPECT_EQ(WorldmapNet::Instance(rig.world), second.get());
    EXPECT_EQ(second->GetNetManager()->Controller(), second.get());
    {
        engine::World::Scope scope(rig.world);
        EXPECT_EQ(WorldmapNet::Instance(), second.get());
    }
    first.reset();  // no longer bound: leaves the newest alone
    EXPECT_EQ(second->GetNetManager()->Controller(), second.get());
    second.reset();
    EXPECT_EQ(WorldmapNet::Instance(rig.world), nullptr);
}

TEST(GameServerClient, AddressIsTheHostSettingOnTheFixedPort) {
    engine::Settings settings;
    EXPECT_EQ(GameServerClient::GameServerAddress(settings), "");
    settings.Set(std::string(setting::GameServerHost), "game.example.org");
    EXPECT_EQ(GameServerClient::GameServerAddress(settings), "game.example.org:6530");
    settings.Set(std::string(setting::GameServerHost), "::1");
    EXPECT_EQ(GameServerClient::GameServerAddress(settings), "[::1]:6530");
    EXPECT_EQ(GameServerClient::ApplicationName, "DOVidav");
}
