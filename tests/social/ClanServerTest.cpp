#include "ClanFixture.h"

#include "net/ProtocolCodes.h"
#include "net/ReplyRig.h"
#include "net/WorldmapNet.h"
#include "support/PumpUntil.h"
#include "support/ScriptedGameServer.h"

#include <array>

using namespace clan_test;
using Zentrik::Common::SubCode;
using replytest::I;
using replytest::Packed;
using replytest::PackedArray;
using replytest::PackedList;
using replytest::Params;
using replytest::T;
using test_support::ScriptedGameServer;

namespace {

std::uint8_t Sub(SubCode code) { return static_cast<std::uint8_t>(code); }

// The value of a request's key, or a marker when it is absent or of another type.
template <typename V>
V Key(const engine::realtime::ParameterDictionary& parameters, std::uint8_t key, V missing) {
    const V* value = parameters.Get<V>(key);
    return value != nullptr ? *value : missing;
}
int IntKey(const engine::realtime::ParameterDictionary& p, std::uint8_t key) { return Key<std::int32_t>(p, key, -999); }
std::string TextKey(const engine::realtime::ParameterDictionary& p, std::uint8_t key) {
    return Key<std::string>(p, key, "<none>");
}

// The player of World i as its game server knows it: user 100 + i, "nick<i>", without a clan.
Ptr<UserGameKV> ServerPlayer(int i, std::int64_t gold) {
    auto user = replytest::Player(gold);
    user->SetId(100 + i);
    user->Base.NickName = "nick" + std::to_string(i);
    user->Base.ClanID = 0;
    user->clan = NewShared<Clan>();
    return user;
}

}  // namespace

// Two menu clients, each signed in to its own scripted game server: requests travel the real
// protocol and the servers' replies and events drive the clan screens.
class ClanServerTest : public ClanTest {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            AddClient();
            SignIn(i);
        }
    }

    void SignIn(int i) {
        ScriptedGameServer& server = servers_[static_cast<std::size_t>(i)];
        engine::realtime::ParameterDictionary zones;
        engine::realtime::Dictionary map{{engine::realtime::Value(std::string(replytest::kZoneText)),
                                          engine::realtime::Value(std::string("Asia\n10.0.0.1:4530\n10.0.0.1:5055\n500\n12"))}};
        zones.Set(32, engine::realtime::Value(map));
        server.OnOperation(4, ScriptedGameServer::Reply(zones), test_support::Times::Always);
        server.OnOperation(5, ScriptedGameServer::Reply(Params({{19, Packed(ServerPlayer(i, 9000))},
                                                                {29, Packed(replytest::Tables())},
                                                                {1, PackedArray<Zentrik::Common::GameLogic::BattleLogNew>({})},
                                                                {67, T("<Achievements/>")},
                                                                {68, T(replytest::kChallenge)},
                                                                {69, T(replytest::kDecks)},
                                                                {70, T("2024-06-01")}})));
        engine::World& world = h.World(i);
        world.GetSettings().Set(std::string(setting::GameServerPublicKey), server.PublicKeyHex());
        DataManager& data = Data(i);
        On(i, [&] {
            auto net = std::make_shared<WorldmapNet>(world, data);
            data.NetControl = net;
            net->Connect(server.Address(), std::string(GameServerClient::ApplicationName));
        });
        ASSERT_TRUE(Until([&] { return !data.MyZone.IsEmpty(); })) << "World " << i << " got no zones";
        On(i, [&] { Net(i).SendSignIn("acc", "pw"); });
        ASSERT_TRUE(Until([&] { return data.DateTimeSeason == "2024-06-01"; })) << "World " << i << " not signed in";
        ASSERT_EQ(data.User->Id(), 100 + i);
    }

    DataManager& Data(int i) { return BattleEntryTest::Data(i); }
    WorldmapNet& Net(int i) { return dynamic_cast<WorldmapNet&>(*Data(i).NetControl); }
    ScriptedGameServer& Server(int i) { return servers_[static_cast<std::size_t>(i)]; }
    clanManager& ClanHub(int i) { return *Find<clanManager>(i); }

    bool Until(const std::function<bool()>& done) {
        return test_support::PumpUntil([&] { h.StepAll(); }, done, std::chrono::seconds(10));
    }
    // The requests of operation 13 with this sub-code that server i received.
    std::vector<engine::realtime::ParameterDictionary> Received(int i, SubCode code) {
        std::vector<engine::realtime::ParameterDictionary> found;
        for (const auto& r : Server(i).Requests()) {
            const auto* sub = r.Request.Parameters.Get<std::uint8_t>(0);
            if (r.Request.OperationCode == 13 && sub != nullptr && *sub == Sub(code)) {
                found.push_back(r.Request.Parameters);
            }
        }
        return found;
    }
    bool WaitReceived(int i, SubCode code, std::size_t count) {
        return Until([&] { return Received(i, code).size() >= count; });
    }
    // A reply of operation 13 with this sub-code, once.
    void Answer(int i, SubCode code, engine::realtime::ParameterDictionary parameters) {
        parameters.Set(0, engine::realtime::Value(Sub(code)));
        Server(i).OnSubCode(Sub(code), ScriptedGameServer::Reply(std::move(parameters)));
    }

    // Clan 7 "Wolves" led by player 100, with these members.
    static Ptr<Clan> Wolves(std::vector<Ptr<UserGameKV>> members) {
        auto clan = MakeClan(7, "Wolves", std::move(members));
        clan->Base.Leader = 100;
        clan->Base.Location = "Vietnam";
        return clan;
    }
    // Player i's record as the server sends it after a change of clan.
    static Ptr<UserGameKV> WithClan(int i, const Ptr<Clan>& clan) {
        auto user = ServerPlayer(i, 9000);
        user->Base.ClanID = clan ? clan->Id() : 0;
        user->clan = clan ? clan : NewShared<Clan>();
        return user;
    }

private:
    std::array<ScriptedGameServer, 2> servers_;
};

// World 0 founds a clan; World 1 finds it, views it, is refused while it is full, joins, and is
// kicked by the leader; the leader then leaves.
TEST_F(ClanServerTest, FoundFindJoinKickAndLeave) {
    clanManager& leader = ClanHub(0);
    clanManager& member = ClanHub(1);

    // Creation: the refusals come first and send nothing; 5000 gold is enough.
    struct Case {
        int clanId;
        std::string name;
        std::int64_t gold;
        std::string refusal;  // empty: the request reaches the server
    };
    const Case cases[] = {
        {5, "", 9000, "LeaveCurClan"},
        {0, "", 9000, "ClanNameShort"},
        {0, "Wolves", 4999, "notEnoughtGold"},
        {0, "Wolves", 5000, ""},
    };
    auto wolves = Wolves({Player(100, "nick0", 7)});
    Answer(0, SubCode::CreateClan, Params({{19, Packed(WithClan(0, wolves))}}));
    for (const Case& c : cases) {
        Data(0).User->Base.ClanID = c.clanId;
        Data(0).User->Base.Gold = c.gold;
        Toasts(0).clear();
        On(0, [&] {
            leader.OpenCreateTab_click();
            leader.ClanName->SetText(c.name);
            leader.LocationTxt->SetText("Vietnam");
            leader.CreateClan_click();
        });
        EXPECT_EQ(Data(0).User->Base.Gold, c.gold);  // no gold is taken locally
        if (c.refusal.empty()) {
            ASSERT_TRUE(WaitReceived(0, SubCode::CreateClan, 1));
            EXPECT_EQ(TextKey(Received(0, SubCode::CreateClan).front(), 67), "Wolves");
        } else {
            StepFor(0.2f);
            EXPECT_TRUE(Received(0, SubCode::CreateClan).empty()) << c.refusal;
            ASSERT_EQ(Toasts(0).size(), 1u) << c.refusal;
            On(0, [&] { EXPECT_EQ(Toasts(0)[0], Data(0).TranslateText(c.refusal)); });
        }
    }
    ASSERT_TRUE(Until([&] { return Data(0).User->Base.ClanID == 7 && Shown(leader.BtnMyGuild); }));
    EXPECT_FALSE(Shown(leader.BtnCreateClan));

    // Search: the guilds tab asks with the default keys; the reply refreshes its panel.
    Answer(1, SubCode::RequestClan, Params({{71, PackedList<Clan>({wolves})}}));
    On(1, [&] { member.Start(); });
    ASSERT_TRUE(WaitReceived(1, SubCode::RequestClan, 1));
    const auto search = Received(1, SubCode::RequestClan).front();
    EXPECT_EQ(IntKey(search, 1), 1);
    EXPECT_EQ(IntKey(search, 2), 0);
    EXPECT_EQ(IntKey(search, 3), 0);
    EXPECT_EQ(TextKey(search, 67), "");
    EXPECT_EQ(TextKey(search, 68), "");
    ASSERT_TRUE(Until([&] { return member.NoGuildSearchPanel->clanList->List->ShownItemCount() == 1; }));
    EXPECT_EQ(Label(member.NoGuildSearchPanel->Result), "");

    // View: the row asks for the clan; the reply opens its profile.
    auto full = Wolves({Player(100, "nick0", 7)});
    full->Base.CountMember = 10;
    Answer(1, SubCode::ViewClan, Params({{71, PackedList<Clan>({full})}}));
    On(1, [&] { member.NoGuildSearchPanel->clanList->List->ShownItems().front()->GetComponent<ClanInfo>()->ViewInfo(); });
    ASSERT_TRUE(WaitReceived(1, SubCode::ViewClan, 1));
    EXPECT_EQ(IntKey(Received(1, SubCode::ViewClan).front(), 1), 7);
    ClanProfile& profile = *member.goClanProfile;
    ASSERT_TRUE(Until([&] { return profile.GetEntity().ActiveSelf(); }));

    // Join: refused at 10 members, sent at 9; the server's record makes World 1 a member.
    On(1, [&] { profile.JoinClan_click(); });
    StepFor(0.2f);
    EXPECT_TRUE(Received(1, SubCode::JoinClan).empty());
    auto two = Wolves({Player(100, "nick0", 7), Player(101, "nick1", 7)});
    Answer(1, SubCode::JoinClan, Params({{19, Packed(WithClan(1, two))}}));
    full->Base.CountMember = 9;
    On(1, [&] { member.LoadClanProfile(full); });
    On(1, [&] { profile.JoinClan_click(); });
    ASSERT_TRUE(WaitReceived(1, SubCode::JoinClan, 1));
    EXPECT_EQ(IntKey(Received(1, SubCode::JoinClan).front(), 1), 7);
    ASSERT_TRUE(Until([&] { return Data(1).User->Base.ClanID == 7 && Shown(member.BtnMyGuild); }));

    // Kick: the leader's row button reaches its server; the event it relays takes World 1 out.
    Data(0).User = WithClan(0, two);
    On(0, [&] { leader.LoadClanProfile(two); });
    auto rows = Find<ListCtrlMemClan>(0)->List->ShownItems();
    ASSERT_EQ(rows.size(), 2u);
    On(0, [&] { rows[1]->GetComponent<memberclan>()->KickUser_click(); });
    ASSERT_TRUE(WaitReceived(0, SubCode::Refuse, 1));
    EXPECT_EQ(IntKey(Received(0, SubCode::Refuse).front(), 1), 101);
    auto line = replytest::Entry(60, 7, 100, 101);
    Server(1).PushEvent({30, Params({{67, T("kickClan")}, {1, I(7)}, {2, Packed(line)}})});
    ASSERT_TRUE(Until([&] { return Data(1).User->Base.ClanID == 0; }));
    EXPECT_TRUE(Shown(member.BtnCreateClan));
    EXPECT_FALSE(Shown(member.BtnMyGuild));

    // Leave: the leader's record without a clan brings back the create button.
    Answer(0, SubCode::LeaveClan, Params({{19, Packed(WithClan(0, nullptr))}}));
    On(0, [&] {
        leader.LoadClanProfile(two);
        leader.goClanProfile->LeaveClan_click();
    });
    ASSERT_TRUE(WaitReceived(0, SubCode::LeaveClan, 1));
    EXPECT_EQ(IntKey(Received(0, SubCode::LeaveClan).front(), 1), 7);
    ASSERT_TRUE(Until([&] { return Data(0).User->Base.ClanID == 0 && Shown(leader.BtnCreateClan); }));
}

// The ranking event fills the window's lists and switches it to the players tab; the local view
// keeps the detected country and numbers from 1.
TEST_F(ClanServerTest, RankingEventFillsTheWindow) {
    TopRank& window = *Find<TopRank>(1);
    On(1, [&] { Hub(1).rank1(); });
    ASSERT_TRUE(WaitReceived(1, SubCode::GetRankingList, 1));
    EXPECT_EQ(IntKey(Received(1, SubCode::GetRankingList).front(), 1), 1);
    On(1, [&] { window.TabClan_click(); });
    std::vector<Ptr<UserGameKV>> top;
    const char* countries[] = {"Chile", "Vietnam", "vietnam", "Vietnam"};
    for (int k = 0; k < 4; ++k) {
        auto user = Player(200 + k, "p" + std::to_string(k));
        user->Base.Country = countries[k];
        user->clan = MakeClan(0, "");
        top.push_back(user);
    }
    Data(1).countryDetect->countryName = "Vietnam";
    Server(1).PushEvent({12, Params({{1, PackedArray<UserGameKV>(top)}, {2, PackedArray<Clan>({Wolves({})})}})});
    ASSERT_TRUE(Until([&] { return Data(1).ListTopUser->size() == 4u; }));
    EXPECT_EQ(window.Tab, 1);
    On(1, [&] { window.Local_filter(); });
    auto shown = Find<ListTop>(1)->List->ShownItems();
    ASSERT_EQ(shown.size(), 2u);
    const int ids[] = {201, 203};
    for (std::size_t k = 0; k < 2; ++k) {
        auto* row = shown[k]->GetComponent<InfoUserRank>();
        EXPECT_EQ(row->idUser, ids[k]);
        EXPECT_EQ(Label(row->Stt), std::to_string(k + 1));
    }
}
