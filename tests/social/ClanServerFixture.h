#pragma once

// Menu clients signed in to scripted game servers: the clan screens' requests travel the real
// protocol, and what the servers send back drives them.

#include "ClanFixture.h"

#include "net/ProtocolCodes.h"
#include "net/ReplyRig.h"
#include "net/WorldmapNet.h"
#include "support/PumpUntil.h"
#include "support/ScriptedGameServer.h"

#include <array>

namespace clan_test {

using Zentrik::Common::SubCode;
using test_support::ScriptedGameServer;

inline std::uint8_t Sub(SubCode code) { return static_cast<std::uint8_t>(code); }

// The value of a request's key, or a marker when it is absent or of another type.
template <typename V>
V Key(const engine::realtime::ParameterDictionary& parameters, std::uint8_t key, V missing) {
    const V* value = parameters.Get<V>(key);
    return value != nullptr ? *value : missing;
}
inline int IntKey(const engine::realtime::ParameterDictionary& p, std::uint8_t key) {
    return Key<std::int32_t>(p, key, -999);
}
inline std::string TextKey(const engine::realtime::ParameterDictionary& p, std::uint8_t key) {
    return Key<std::string>(p, key, "<none>");
}

// The player of World i as its game server knows it: user 100 + i, "nick<i>", without a clan.
inline Ptr<UserGameKV> ServerPlayer(int i, std::int64_t gold) {
    auto user = replytest::Player(gold);
    user->SetId(100 + i);
    user->Base.NickName = "nick" + std::to_string(i);
    user->Base.ClanID = 0;
    user->clan = NewShared<Clan>();
    return user;
}

// Two menu clients, each signed in to its own scripted game server.
class ClanServerTest : public ClanTest {
protected:
    void SetUp() override {
        for (int i = 0; i < Clients(); ++i) {
            AddClient();
            SignIn(i);
        }
    }

    // How many clients SetUp signs in (at most two).
    virtual int Clients() const { return 2; }
    // The player record of World i's sign-in reply.
    virtual Ptr<UserGameKV> SignInRecord(int i) { return ServerPlayer(i, 9000); }
    // The economy tables of the sign-in reply.
    virtual Ptr<Zentrik::Common::GameLogic::GameBase> SignInTables() { return replytest::Tables(); }

    void SignIn(int i) {
        using replytest::Packed;
        using replytest::T;
        ScriptedGameServer& server = servers_[static_cast<std::size_t>(i)];
        engine::realtime::ParameterDictionary zones;
        engine::realtime::Dictionary map{{engine::realtime::Value(std::string(replytest::kZoneText)),
                                          engine::realtime::Value(std::string("Asia\n10.0.0.1:4530\n10.0.0.1:5055\n500\n12"))}};
        zones.Set(32, engine::realtime::Value(map));
        server.OnOperation(4, ScriptedGameServer::Reply(zones), test_support::Times::Always);
        server.OnOperation(5, ScriptedGameServer::Reply(replytest::Params(
                                  {{19, Packed(SignInRecord(i))},
                                   {29, Packed(SignInTables())},
                                   {1, replytest::PackedArray<Zentrik::Common::GameLogic::BattleLogNew>({})},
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

}  // namespace clan_test
