#include "ReplyRig.h"
#include "model/records/RoleConfig.h"
#include "model/records/UserConfig.h"
#include "model/stores/SaveData.h"
#include "net/ZoneId.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace replytest;
using namespace std::chrono_literals;

namespace {

std::vector<std::int32_t> Ids(const auto& list) {
    std::vector<std::int32_t> ids;
    for (const auto& r : *list) ids.push_back(r->Id());
    return ids;
}

}  // namespace

TEST(WorldmapNet, ConnectionAsksForTheZoneListAndKeepsTheFirstZone) {
    ReplyRig rig;
    ASSERT_TRUE(rig.connected);
    EXPECT_EQ(rig.data->MyZone, *Zentrik::ParseZoneId(kZoneText));
    auto requests = rig.net.server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].Request.OperationCode, 4);
    EXPECT_EQ(requests[0].Request.Parameters.Count(), 0u);
    EXPECT_EQ(rig.net.LogCount("connect OK"), 1);
    EXPECT_EQ(rig.net.LogCount("gameZone Asia"), 1);
    EXPECT_EQ(rig.net.LogCount("gameZone EU"), 1);

    // A zone list without zones, or without its map, keeps the zone.
    rig.Reply(4, Params({{32, Value(engine::realtime::Dictionary{})}}));
    rig.Reply(4, {});
    EXPECT_EQ(rig.data->MyZone, *Zentrik::ParseZoneId(kZoneText));
    EXPECT_EQ(rig.net.LogCount("the zone list names no zone"), 1);

    // The sign-in carries the chosen zone in the server's byte order.
    rig.Client().SendSignIn("acc", "pw");
    ASSERT_TRUE(rig.net.Until([&] {
        auto r = rig.net.server.Requests();
        return !r.empty() && r.back().Request.OperationCode == 5;
    }));
    const auto& zone = rig.data->MyZone.Bytes;
    EXPECT_EQ(*rig.net.server.Requests().back().Request.Parameters.Get<ByteArray>(33), ByteArray(zone.begin(), zone.end()));
}

TEST(WorldmapNet, SignInInstallsThePlayerTablesDecksAndHistoryThenLeavesTheLogin) {
    ReplyRig rig;
    ASSERT_TRUE(rig.connected);
    ASSERT_TRUE(rig.SignIn());
    engine::World::Scope scope(rig.net.world);
    DataManager& data = *rig.data;
    EXPECT_EQ(data.User->Id(), kOwnId);
    EXPECT_EQ(*data.User->Base.NickName, "Lan Anh");
    EXPECT_EQ(data.User->Base.Gold, 1200);
    ASSERT_EQ(data.User->UserRoles->size(), 9u);
    EXPECT_EQ(data.User->UserRoles->back()->Base.Slot, 9);
    EXPECT_EQ(Ids(data.User->clan->MemberUsers), (std::vector<std::int32_t>{kOwnId, 77}));
    ASSERT_TRUE(data.GameBaseManager);
    using Zentrik::Common::Config::RoleConfig;
    using Zentrik::Common::Config::UserConfig;
    EXPECT_EQ(RoleConfig::Instance().LEVEL_MAX, 13);
    EXPECT_EQ(RoleConfig::Instance().LEVELS_EXP, (std::vector<std::int32_t>{2, 4, 10, 20, 50}));
    EXPECT_EQ(UserConfig::Instance().LEVEL_MAX, 13);
    EXPECT_EQ(UserConfig::Instance().LEVELS_EXP, (std::vector<std::int32_t>{20, 50, 100, 200}));
    ASSERT_TRUE(data.ChestGreen);
    EXPECT_EQ(data.ChestGreen->Base.Price, 60);
    EXPECT_EQ(Ids(data.BattlesTivi), (std::vector<std::int32_t>{9, 7, 5}));
    EXPECT_EQ(*data.xmlAchivement, "<Achievements/>");
    EXPECT_EQ(SaveData::challengeData()->totalWin, 5);
    EXPECT_EQ(data.DeckBattleList1, (DataManager::Deck{1, 2, 3, 26, 5, 6, 7, 8, 1001}));
    EXPECT_EQ(*data.DateTimeSeason, "2024-06-01");
    EXPECT_EQ(rig.Calls(), (std::vector<std::string>{"Login.LoadScene"}));
}

TEST(WorldmapNet, SocialSignInSavesTheSocialAccount) {
    ReplyRig rig;
    rig.net.world.FindComponent<FakeLogin>()->Social = true;
    ASSERT_TRUE(rig.SignIn());
    EXPECT_EQ(rig.Calls(), (std::vector<std::string>{"Login.SaveAcc(g-1001,sx)", "Login.LoadScene"}));
    EXPECT_EQ(rig.net.LogCount("sx"), 0) << "the password went into the log";
}

TEST(WorldmapNet, SignInRepliesThatLackPartsStopWhereTheyFail) {
    struct Case {
        const char* name;
        std::function<void(ParameterDictionary&)> change;
        std::function<void(ReplyRig&)> check;
    };
    auto heldBattles = [](ReplyRig& rig) { EXPECT_EQ(Ids(rig.data->BattlesTivi), (std::vector<std::int32_t>{3})); };
    std::vector<Case> cases = {
        {"empty battle list keeps the shared battles", [](auto& p) { p.Set(1, PackedArray<BattleLogNew>({})); },
         [&](ReplyRig& rig) {
             heldBattles(rig);
             EXPECT_TRUE(rig.Called("Login.LoadScene"));
         }},
        {"blank challenge keeps the challenge data", [](auto& p) { p.Set(68, T("  \n")); },
         [](ReplyRig& rig) {
             engine::World::Scope scope(rig.net.world);
             EXPECT_EQ(SaveData::challengeData()->totalWin, 1);
             EXPECT_TRUE(rig.Called("Login.LoadScene"));
         }},
        {"no player record stays in the login", [](auto& p) { p.Remove(19); },
         [](ReplyRig& rig) {
             EXPECT_EQ(rig.data->User->Id(), 0);
             EXPECT_FALSE(rig.data->GameBaseManager);
             EXPECT_TRUE(rig.Calls().empty());
         }},
        {"unreadable tables keep the new player only", [](auto& p) { p.Set(29, B({1, 2, 3})); },
         [](ReplyRig& rig) {
             EXPECT_EQ(rig.data->User->Id(), kOwnId);
             EXPECT_FALSE(rig.data->GameBaseManager);
             EXPECT_TRUE(rig.Calls().empty());
             EXPECT_EQ(rig.net.LogCount("error: sign-in reply: key 29 (GameBase) does not decode"), 1);
         }},
        {"season of the wrong type stops before leaving", [](auto& p) { p.Set(70, I(2024)); },
         [](ReplyRig& rig) {
             EXPECT_EQ(Ids(rig.data->BattlesTivi), (std::vector<std::int32_t>{9, 7, 5}));
             EXPECT_FALSE(rig.data->DateTimeSeason);
             EXPECT_TRUE(rig.Calls().empty());
             EXPECT_EQ(rig.net.LogCount("error: sign-in reply: key 70 holds int, not text"), 1);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyRig rig;
        ASSERT_TRUE(rig.connected);
        rig.data->BattlesTivi->push_back(Battle(3, "d3"));
        {
            engine::World::Scope scope(rig.net.world);
            SaveData::challengeData()->totalWin = 1;
        }
        auto reply = SignInReply();
        c.change(reply);
        rig.Reply(5, reply);
        c.check(rig);
    }
}

TEST(WorldmapNet, ReturnCodesAreLoggedAndOnlyTheNamedOnesTalkToThePlayer) {
    struct Case {
        std::uint8_t op;
        std::int16_t code;
        bool social;
        std::vector<std::string> toasts;
        std::vector<std::string> calls;
    };
    std::vector<Case> cases = {
        {5, -1, false, {}, {"Login.HideLoading"}},
        {13, 15, false, {"GiftCodeNotExist"}, {"Login.HideLoading"}},
        {2, 22, false, {"GiftCodeUsed"}, {"Login.HideLoading"}},
        {2, 29, false, {"NickExist"}, {"Login.HideLoading"}},
        {2, 2, false, {"UserExist"}, {"Login.HideLoading"}},
        {5, 4, false, {"UserNotFound"}, {"Login.HideLoading"}},
        {5, 4, true, {}, {"Login.HideLoading", "Social.ShowNickNamePanel", "Login.HideLoading"}},
        {13, 11, false, {}, {"Login.HideLoading"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << int(c.op) << " code " << c.code);
        ReplyRig rig;
        ASSERT_TRUE(rig.connected);
        rig.net.world.FindComponent<FakeLogin>()->Social = c.social;
        auto before = rig.data->User;
        auto params = Params({{19, Packed(Player())}});
        if (c.op == 13) {
            rig.Reply13(74, params, c.code);
        } else {
            rig.Reply(c.op, params, c.code);
        }
        std::vector<std::string> toasts;
        for (auto& id : c.toasts) toasts.push_back(rig.data->TranslateText(id));
        EXPECT_EQ(rig.gui->Toasts, toasts);
        EXPECT_EQ(rig.Calls(), c.calls);
        EXPECT_EQ(rig.data->User, before) << "a refused reply changed the player";
    }
    ReplyRig rig;
    rig.Reply(5, {}, -1);
    EXPECT_EQ(rig.net.LogCount("ResponseReceived, OperationCode = SignIn, ReturnCode = InvalidParams, DebugMsg = "), 1);
}

TEST(WorldmapNet, DuplicateLoginSignsInAgainAFewTimesThenTellsThePlayer) {
    ReplyRig rig;
    ASSERT_TRUE(rig.connected);
    auto autoLogins = [&] { return std::count(rig.Calls().begin(), rig.Calls().end(), "Login.SendAutoLogin"); };
    for (int i = 0; i < WorldmapNet::MaxDuplicateLoginRetries; ++i) rig.Reply(5, {}, 3);
    EXPECT_EQ(autoLogins(), WorldmapNet::MaxDuplicateLoginRetries);
    EXPECT_TRUE(rig.gui->Errors.empty());
    rig.Reply(5, {}, 3);
    EXPECT_EQ(autoLogins(), WorldmapNet::MaxDuplicateLoginRetries) << "signed in again past the cap";
    EXPECT_EQ(rig.gui->Errors, (std::vector<std::string>{rig.data->TranslateText("LoginElsewhere")}));
    EXPECT_NE(rig.gui->Errors[0], "LoginElsewhere") << "the notice has no row in the text table";
    // The player's own next try gets its own few retries; a sign-in that succeeds starts afresh.
    rig.Reply(5, {}, 3);
    EXPECT_EQ(autoLogins(), WorldmapNet::MaxDuplicateLoginRetries + 1);
    ASSERT_TRUE(rig.SignIn());
    for (int i = 0; i < WorldmapNet::MaxDuplicateLoginRetries; ++i) rig.Reply(5, {}, 3);
    EXPECT_EQ(autoLogins(), 2 * WorldmapNet::MaxDuplicateLoginRetries + 1);
    EXPECT_EQ(rig.gui->Errors.size(), 1u);
}

TEST(WorldmapNet, RegistrationAndPartnerChecks) {
    {
        ReplyRig rig;
        rig.Reply(2, {});
        EXPECT_EQ(rig.gui->Toasts, (std::vector<std::string>{rig.data->TranslateText("RegisterOk")}));
        EXPECT_EQ(rig.Calls(), (std::vector<std::string>{"Login.SendLoginRegister"}));
        rig.net.world.FindComponent<FakeLogin>()->Social = true;
        rig.Reply(2, {});
        EXPECT_EQ(rig.Calls().back(), "Social.SendLoginRegister");
    }
    {
        ReplyRig rig;
        rig.Reply(3, Params({{1, I(2)}, {2, I(777)}}));
        EXPECT_EQ(rig.data->IDJRB, 777);
        EXPECT_EQ(rig.Calls(), (std::vector<std::string>{"Login.ShowNickJRB"}));
        rig.Reply(3, Params({{1, I(1)}, {2, I(1234)}}));
        EXPECT_EQ(rig.data->IDJRB, 1234);
        EXPECT_EQ(rig.gui->Toasts, (std::vector<std::string>{"Login"}));
        ASSERT_TRUE(rig.net.Until([&] { return rig.net.server.Requests().back().Request.OperationCode == 5; }));
        auto sent = rig.net.server.Requests().back().Request.Parameters;
        EXPECT_EQ(*sent.Get<std::string>(11), "1234");
        EXPECT_EQ(*sent.Get<std::int32_t>(9), 2);
        rig.Reply(3, Params({{1, I(0)}, {2, I(55)}}));
        EXPECT_EQ(rig.data->IDJRB, 55);
        EXPECT_EQ(rig.Calls().size(), 1u);
    }
}

TEST(WorldmapNet, ALostConnectionShowsOneButtonlessBox) {
    ReplyRig rig;
    ASSERT_TRUE(rig.connected);
    rig.net.server.DropConnection();
    ASSERT_TRUE(rig.net.Until([&] { return !rig.gui->Boxes.empty(); }));
    const Box& box = rig.gui->Boxes[0];
    EXPECT_EQ(box.Text, rig.data->TranslateText("ConnectLost"));
    EXPECT_EQ(box.Title, "Warning");
    EXPECT_EQ(box.Target, nullptr);
    EXPECT_EQ(box.Func, "msg");
    EXPECT_FALSE(box.Ok);
    EXPECT_FALSE(box.Close);
    EXPECT_TRUE(rig.Client().ConnectLost);

    rig.Client().Connect(rig.net.server.Address(), nettest::kApplication);
    ASSERT_TRUE(rig.net.Until([&] { return nettest::StateOf(rig.Client()) == "Connected"; }));
    rig.net.server.DropConnection();
    ASSERT_TRUE(rig.net.Until([&] { return rig.net.LogCount("WorldmapNet mat ket noi") == 2; }));
    EXPECT_EQ(rig.gui->Boxes.size(), 1u);
}
