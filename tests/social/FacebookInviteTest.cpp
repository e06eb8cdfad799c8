#include "ClanFixture.h"

#include "net/ProtocolCodes.h"
#include "net/ReplyRig.h"
#include "net/WorldmapNet.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/sdk/LocalFacebook.h"
#include "platform/ui/Toggle.h"
#include "social/facebook/FacebookRows.h"
#include "support/LocalHttpServer.h"
#include "support/PumpUntil.h"
#include "support/ScriptedGameServer.h"

#include <nlohmann/json.hpp>

using namespace clan_test;
using engine::sdk::FacebookAppRequestResult;
using engine::sdk::FacebookLoginStatus;
using engine::sdk::LocalFacebook;
using Zentrik::Common::SubCode;
using test_support::ScriptedGameServer;

namespace {

constexpr const char* kInvitablePath = "me/invitable_friends?limit=150";
const FacebookAppRequestResult kSuccess{"", false, R"({"request":"4711"})"};

}  // namespace

// One menu client signed in to a scripted game server, with the social SDK's stand-in (logins
// give user "900") and a web server for the friends' pictures.
class FacebookInviteTest : public ClanTest {
protected:
    void SetUp() override {
        ClanTest::SetUp();
        engine::realtime::ParameterDictionary zones;
        engine::realtime::Dictionary map{{engine::realtime::Value(std::string(replytest::kZoneText)),
                                          engine::realtime::Value(std::string("Asia\n10.0.0.1:4530\n10.0.0.1:5055\n500\n12"))}};
        zones.Set(32, engine::realtime::Value(map));
        server_.OnOperation(4, ScriptedGameServer::Reply(zones), test_support::Times::Always);
        server_.OnOperation(5, ScriptedGameServer::Reply(replytest::SignInReply()));
        engine::World& world = h.World(0);
        world.GetSettings().Set(std::string(setting::GameServerPublicKey), server_.PublicKeyHex());
        DataManager& data = Data();
        On(0, [&] {
            auto net = std::make_shared<WorldmapNet>(world, data);
            data.NetControl = net;
            net->Connect(server_.Address(), std::string(GameServerClient::ApplicationName));
        });
        ASSERT_TRUE(Until([&] { return !data.MyZone.IsEmpty(); }));
        On(0, [&] { data.NetControl->SendSignIn("acc", "pw"); });
        ASSERT_TRUE(Until([&] { return data.DateTimeSeason == "2024-06-01"; }));

        facebook_ = std::make_shared<LocalFacebook>(world.GetSettings(), world.GetLog());
        facebook_->SetLoginOutcome(FacebookLoginStatus::LoggedIn, "900", "token");
        engine::sdk::DeviceServices::Of(world).SetFacebook(facebook_);
        web_.Serve("GET", "/pic/ok", {200, "png-bytes"});
        web_.Serve("GET", "/pic/empty", {200, ""});
    }

    bool Until(const std::function<bool()>& done) {
        return test_support::PumpUntil([&] { h.StepAll(); }, done, std::chrono::seconds(10));
    }
    std::string Picture(const std::string& name) { return web_.BaseUrl() + "/pic/" + name; }

    // The invitable friends answer: friend i is "f<i>" with picture `pictures[i]` ("ok" when none
    // is given).
    std::string Invitable(const std::vector<std::string>& names, const std::vector<std::string>& pictures = {}) {
        nlohmann::json data = nlohmann::json::array();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string picture = i < pictures.size() ? pictures[i] : std::string("ok");
            data.push_back({{"id", "f" + std::to_string(i)},
                            {"name", names[i]},
                            {"picture", {{"data", {{"url", picture.empty() ? "" : Picture(picture)}}}}}});
        }
        return nlohmann::json{{"data", data}}.dump();
    }
    // Opens the invite dialog on these friends, logging in first when needed.
    std::vector<ListItemInvite*> Open(const std::vector<std::string>& names, const std::vector<std::string>& pictures = {}) {
        EXPECT_TRUE(facebook_->SetGraphReply(kInvitablePath, Invitable(names, pictures)));
        On(0, [&] { ClanHub().InviteFriend_Click(); });
        EXPECT_TRUE(Until([&] { return ClanHub().listInvites.size() == names.size(); }));
        StepFor(0.05f);  // the rows start
        return Rows();
    }
    std::vector<ListItemInvite*> Rows() {
        std::vector<ListItemInvite*> rows;
        for (auto& row : ClanHub().listInvites) rows.push_back(row.Get());
        return rows;
    }
    void Select(ListItemInvite* row, bool on) {
        On(0, [&] { row->tglBtn->SetIsOn(on); });
    }
    // Presses send; the SDK answers with `outcome`.
    void Send(std::optional<FacebookAppRequestResult> outcome) {
        facebook_->SetAppRequestOutcome(std::move(outcome));
        On(0, [&] { ClanHub().SendInvites(); });
        StepFor(0.1f);
    }
    std::vector<engine::realtime::ParameterDictionary> Received(SubCode code) {
        std::vector<engine::realtime::ParameterDictionary> found;
        for (const auto& r : server_.Requests()) {
            const auto* sub = r.Request.Parameters.Get<std::uint8_t>(0);
            if (r.Request.OperationCode == 13 && sub != nullptr && *sub == static_cast<std::uint8_t>(code)) {
                found.push_back(r.Request.Parameters);
            }
        }
        return found;
    }
    bool WaitReceived(SubCode code, std::size_t count) {
        return Until([&] { return Received(code).size() >= count; });
    }
    // The texts under `key` of what the server received with this sub-code, once `count` came.
    std::vector<std::string> TextsReceived(SubCode code, std::uint8_t key, std::size_t count) {
        EXPECT_TRUE(WaitReceived(code, count));
        std::vector<std::string> texts;
        for (const auto& p : Received(code)) {
            const auto* text = p.Get<std::string>(key);
            texts.push_back(text != nullptr ? *text : "<none>");
        }
        return texts;
    }
    std::vector<int> IntsReceived(SubCode code, std::uint8_t key) {
        std::vector<int> values;
        for (const auto& p : Received(code)) {
            const auto* value = p.Get<std::int32_t>(key);
            values.push_back(value != nullptr ? *value : -999);
        }
        return values;
    }
    // Waits a little for requests that must not come.
    void Settle() { test_support::PumpFor([&] { h.StepAll(); }, std::chrono::milliseconds(150)); }
    static bool ToggleShown(ListItemInvite* row) { return row->tglBtn->GetEntity().ActiveSelf(); }

    std::shared_ptr<LocalFacebook> facebook_;
    testsupport::LocalHttpServer web_;

private:
    ScriptedGameServer server_;
};

// The invite button logs in from a logged-out state, sends the friends who play with the own id,
// hides the Facebook button and opens the dialog; once logged in it only opens the dialog.
TEST_F(FacebookInviteTest, LoginStartsLoggedOutAndSendsTheFriendsWhoPlay) {
    ASSERT_TRUE(facebook_->SetGraphReply("me/friends", R"({"data": [{"id": "11", "name": "A"}, {"id": "22", "name": "B"}]})"));
    clanManager& hub = ClanHub();
    ASSERT_TRUE(Shown(hub.FBBtn));
    Open({"Anna"});
    EXPECT_EQ(facebook_->LogOutCount(), 1);
    EXPECT_EQ(facebook_->ActivateAppCount(), 1);
    EXPECT_EQ(facebook_->LoginRequests(),
              (std::vector<std::vector<std::string>>{{"public_profile", "email", "user_friends", "user_games_activity"}}));
    EXPECT_EQ(hub.MyIDFB, "900");
    EXPECT_FALSE(Shown(hub.FBBtn));
    EXPECT_TRUE(Shown(hub.InvitePanel));
    EXPECT_EQ(TextsReceived(SubCode::GetFriend, 68, 1), std::vector<std::string>{"11;22;"});
    EXPECT_EQ(TextsReceived(SubCode::GetFriend, 67, 1), std::vector<std::string>{"900"});

    // Logged in: the dialog is rebuilt from a new answer, without another login or friends list.
    Open({"Ben", "Cid"});
    EXPECT_EQ(Label(Rows()[1]->txtName), "Cid");
    EXPECT_EQ(facebook_->LoginRequests().size(), 1u);
    Settle();
    EXPECT_EQ(Received(SubCode::GetFriend).size(), 1u);
}

// A failed login ends the chain; a friends answer that fails, is cancelled or lists nobody sends
// nothing.
TEST_F(FacebookInviteTest, NoFriendsListWithoutFriends) {
    struct Case {
        const char* name;
        FacebookLoginStatus login;
        std::function<void(LocalFacebook&)> friends;
    };
    const std::vector<Case> cases{
        {"login cancelled", FacebookLoginStatus::Cancelled, [](LocalFacebook& f) { f.SetGraphReply("me/friends", R"({"data": [{"id": "11"}]})"); }},
        {"error", FacebookLoginStatus::LoggedIn, [](LocalFacebook& f) { f.SetGraphError("me/friends", "denied"); }},
        {"cancelled", FacebookLoginStatus::LoggedIn, [](LocalFacebook& f) { f.SetGraphCancelled("me/friends"); }},
        {"nobody", FacebookLoginStatus::LoggedIn, [](LocalFacebook& f) { f.SetGraphReply("me/friends", R"({"data": []})"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        facebook_->SetLoginOutcome(c.login, "900", "token");
        c.friends(*facebook_);
        On(0, [&] {
            ClanHub().LogoutFB();
            ClanHub().InviteFriend_Click();
        });
        StepFor(0.2f);
        EXPECT_EQ(Shown(ClanHub().FBBtn), c.login != FacebookLoginStatus::LoggedIn);
    }
    Settle();
    EXPECT_TRUE(Received(SubCode::GetFriend).empty());
}

// Three friends invited: one request to their ids, a record each, 2 gems each in one delta, the
// box, and their toggles off and hidden. Reopened, a friend whose name is part of an invited name
// cannot be selected again.
TEST_F(FacebookInviteTest, ThreeInvitedAreRecordedAndRewarded) {
    auto rows = Open({"Anna", "Ben", "Cid", "Dan"});
    const std::int64_t gems = Data().User->Base.Gems;
    for (int i : {0, 1, 2}) Select(rows[static_cast<std::size_t>(i)], true);
    Send(kSuccess);
    ASSERT_EQ(facebook_->AppRequests().size(), 1u);
    EXPECT_EQ(facebook_->AppRequests()[0],
              (engine::sdk::FacebookAppRequest{"Kelvarn is a good game , let play it", {"f0", "f1", "f2"}, "Invite Play", ""}));
    EXPECT_EQ(TextsReceived(SubCode::InviteFB, 67, 3), (std::vector<std::string>{"Anna;", "Ben;", "Cid;"}));
    EXPECT_TRUE(WaitReceived(SubCode::UpdateGoldGems, 1));
    EXPECT_EQ(IntsReceived(SubCode::UpdateGoldGems, 1), std::vector<int>{0});
    EXPECT_EQ(IntsReceived(SubCode::UpdateGoldGems, 2), std::vector<int>{6});
    EXPECT_EQ(Data().User->Base.Gems, gems + 6);
    EXPECT_EQ(Boxes(0), std::vector<std::string>{"+6 gems|gems invite||ok|-"});
    EXPECT_EQ(Data().ListFriendFBInvite, (std::vector<std::string>{"Anna", "Ben", "Cid"}));
    for (int i : {0, 1, 2}) {
        EXPECT_FALSE(rows[static_cast<std::size_t>(i)]->Selected());
        EXPECT_FALSE(ToggleShown(rows[static_cast<std::size_t>(i)]));
    }
    EXPECT_TRUE(ToggleShown(rows[3]));
    EXPECT_EQ(ClanHub().tglStateSlctAll, 0);

    rows = Open({"Ann", "Bo", "Cid"});
    EXPECT_FALSE(ToggleShown(rows[0]));
    EXPECT_TRUE(ToggleShown(rows[1]));
    EXPECT_FALSE(ToggleShown(rows[2]));
}

// Of 201 selected friends the request carries the first 200: only those are recorded, rewarded and
// switched off; the last stays selected and goes with the next press.
TEST_F(FacebookInviteTest, MoreThan200SelectedInviteOnlyThoseSent) {
    std::vector<std::string> names, pictures(201, "ok");
    for (int i = 0; i < 201; ++i) names.push_back("Friend" + std::to_string(i));
    auto rows = Open(names, pictures);
    ASSERT_EQ(rows.size(), 201u);
    for (auto* row : rows) Select(row, true);
    EXPECT_EQ(ClanHub().tglStateSlctAll, 2);
    const std::int64_t gems = Data().User->Base.Gems;
    Send(kSuccess);
    ASSERT_EQ(facebook_->AppRequests().size(), 1u);
    EXPECT_EQ(facebook_->AppRequests()[0].To.size(), 200u);
    EXPECT_EQ(facebook_->AppRequests()[0].To.back(), "f199");
    EXPECT_EQ(TextsReceived(SubCode::InviteFB, 67, 200).size(), 200u);
    EXPECT_TRUE(WaitReceived(SubCode::UpdateGoldGems, 1));
    EXPECT_EQ(IntsReceived(SubCode::UpdateGoldGems, 2), std::vector<int>{400});
    EXPECT_EQ(Data().User->Base.Gems, gems + 400);
    EXPECT_EQ(Data().ListFriendFBInvite.size(), 200u);
    EXPECT_FALSE(rows[199]->Selected());
    EXPECT_TRUE(rows[200]->Selected());
    EXPECT_TRUE(ToggleShown(rows[200]));
    EXPECT_EQ(ClanHub().tglStateSlctAll, 1);

    Send(kSuccess);
    ASSERT_EQ(facebook_->AppRequests().size(), 2u);
    EXPECT_EQ(facebook_->AppRequests()[1].To, std::vector<std::string>{"f200"});
    EXPECT_EQ(TextsReceived(SubCode::InviteFB, 67, 201).back(), "Friend200;");
}

// A request that gets no result, an error, a cancel or an empty answer changes nothing; a success
// for rows switched off meanwhile still shows the box and sends a zero delta.
TEST_F(FacebookInviteTest, OnlyASuccessRewards) {
    auto rows = Open({"Anna", "Ben"});
    Select(rows[0], true);
    const std::int64_t gems = Data().User->Base.Gems;
    for (const auto& outcome : std::vector<std::optional<FacebookAppRequestResult>>{
             std::nullopt, FacebookAppRequestResult{"failed", false, "{}"}, FacebookAppRequestResult{"", true, "{}"},
             FacebookAppRequestResult{"", false, ""}}) {
        Send(outcome);
    }
    EXPECT_EQ(facebook_->AppRequests().size(), 4u);
    EXPECT_TRUE(rows[0]->Selected());
    EXPECT_TRUE(ToggleShown(rows[0]));
    EXPECT_TRUE(Boxes(0).empty());
    EXPECT_TRUE(Data().ListFriendFBInvite.empty());

    facebook_->SetAppRequestOutcome(kSuccess);
    On(0, [&] {
        ClanHub().SendInvites();
        rows[0]->tglBtn->SetIsOn(false);
    });
    StepFor(0.1f);
    EXPECT_EQ(Boxes(0), std::vector<std::string>{"+0 gems|gems invite||ok|-"});
    EXPECT_TRUE(WaitReceived(SubCode::UpdateGoldGems, 1));
    EXPECT_EQ(IntsReceived(SubCode::UpdateGoldGems, 2), std::vector<int>{0});
    EXPECT_EQ(Data().User->Base.Gems, gems);
    Settle();
    EXPECT_TRUE(Received(SubCode::InviteFB).empty());
}

// The filter shows the rows whose name starts with it, in any case; hidden rows keep their
// selection and are sent. The indicator follows the toggles, hidden ones too.
TEST_F(FacebookInviteTest, FilterAndSelectAll) {
    auto rows = Open({"Anna", "ANDREW", "Dan"});
    clanManager& hub = ClanHub();
    auto filter = [&](const std::string& text) {
        On(0, [&] { hub.inpInvSearcher->SetText(text); });
        std::string shown;
        for (auto* row : rows) shown += row->GetEntity().ActiveSelf() ? "1" : "0";
        return shown;
    };
    auto state = [&] {
        EXPECT_EQ(hub.btnSlctAll->GetComponent<engine::ui::Image>()->GetSprite(), hub.stateSprites[static_cast<std::size_t>(hub.tglStateSlctAll)]);
        return hub.tglStateSlctAll;
    };
    EXPECT_EQ(filter("an"), "110");
    EXPECT_EQ(filter("ANDREWS"), "000");
    EXPECT_EQ(filter("d"), "001");
    Select(rows[2], true);
    EXPECT_EQ(state(), 1);
    EXPECT_EQ(filter("an"), "110");
    EXPECT_TRUE(rows[2]->Selected());
    Select(rows[0], true);
    EXPECT_EQ(state(), 1);
    Select(rows[1], true);
    EXPECT_EQ(state(), 2);
    Select(rows[0], false);
    EXPECT_EQ(state(), 1);
    On(0, [&] { rows[2]->tglBtn->GetEntity().SetActive(false); });
    Select(rows[1], false);
    EXPECT_EQ(state(), 1);  // the hidden toggle of Dan is still on
    Select(rows[2], false);
    EXPECT_EQ(state(), 0);
    On(0, [&] { hub.ChangeToggleState(7); });
    EXPECT_EQ(state(), 0);
    EXPECT_EQ(filter(""), "111");

    Select(rows[2], true);
    On(0, [&] { hub.inpInvSearcher->SetText("an"); });
    Send(kSuccess);
    EXPECT_EQ(facebook_->AppRequests().back().To, std::vector<std::string>{"f2"});
}

// A picture that comes as an error, an empty body or a bad address is asked for three more times,
// then the row keeps no picture; a picture that comes is shown at once.
TEST_F(FacebookInviteTest, PicturesAreRetriedThreeTimes) {
    auto rows = Open({"Anna", "Ben", "Cid"}, {"ok", "empty", "missing"});
    auto asked = [&](const std::string& path) {
        int count = 0;
        for (const auto& r : web_.Requests()) count += r.Path == path ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(Until([&] { return asked("/pic/empty") >= 4 && asked("/pic/missing") >= 4; }));
    Settle();
    EXPECT_EQ(asked("/pic/ok"), 1);
    EXPECT_EQ(asked("/pic/empty"), 4);
    EXPECT_EQ(asked("/pic/missing"), 4);
    ASSERT_TRUE(rows[0]->imgPic->GetSprite());
    EXPECT_EQ(rows[0]->imgPic->GetSprite()->path, Picture("ok"));
    EXPECT_FALSE(rows[1]->imgPic->GetSprite());
    EXPECT_FALSE(rows[2]->imgPic->GetSprite());
}

// A friend row shows the friend, its clan (or "No clan") and the picture its graph answer points
// at, and opens the friend action panel; an id that is not a plain id asks for no picture.
TEST_F(FacebookInviteTest, FriendRow) {
    FriendPrefab* row = nullptr;
    On(0, [&] {
        engine::World& world = h.World(0);
        engine::Entity& object = world.CreateEntity("FriendPrefab");
        row = &object.AddComponent<FriendPrefab>();
        for (auto [field, name] : std::initializer_list<std::pair<engine::Handle<engine::ui::Label> FriendPrefab::*, const char*>>{
                 {&FriendPrefab::Stt, "Stt"}, {&FriendPrefab::Nick, "Nick"}, {&FriendPrefab::ClanName, "ClanName"},
                 {&FriendPrefab::Level, "Level"}, {&FriendPrefab::Victory, "Victory"}}) {
            row->*field = &world.CreateEntity(name, &object.GetTransform()).AddComponent<engine::ui::Label>();
        }
        row->Avatar = &world.CreateEntity("Avatar", &object.GetTransform()).AddComponent<engine::ui::Image>();
        row->IconClan = &world.CreateEntity("IconClan", &object.GetTransform()).AddComponent<engine::ui::Image>();
    });
    ASSERT_TRUE(facebook_->SetGraphReply("/555/picture?g&redirect=false",
                                         nlohmann::json{{"data", {{"url", Picture("ok")}}}}.dump()));
    facebook_->SetLoginOutcome(FacebookLoginStatus::LoggedIn, "900", "token");
    On(0, [&] { ClanHub().InitFB(); });
    ASSERT_TRUE(Until([&] { return facebook_->IsLoggedIn(); }));

    auto member = Player(7, "Minh", 12);
    member->Base.Level = 9;
    member->Base.VictoryPoint = 1400;
    member->Base.IdFB = "555";
    member->clan = MakeClan(12, "Tigers");
    On(0, [&] { row->LoadFriend(member, 3); });
    EXPECT_EQ(Label(row->Stt) + "|" + Label(row->Nick) + "|" + Label(row->ClanName) + "|" + Label(row->Level) + "|" + Label(row->Victory),
              "3|Minh|Tigers|9|1400");
    EXPECT_EQ(row->IconClan->GetSprite(), ClanHub().IconSprite(3));
    ASSERT_TRUE(Until([&] { return row->Avatar->GetSprite().has_value(); }));
    EXPECT_EQ(row->Avatar->GetSprite()->path, Picture("ok"));
    On(0, [&] { row->OpenViewFriend(); });
    EXPECT_EQ(ClanHub().UserFriendView, member);
    EXPECT_TRUE(Shown(ClanHub().ViewFriendPanel));

    auto loner = Player(8, "Solo");
    loner->Base.IdFB = "../me/friends";
    const std::size_t queries = facebook_->GraphPaths().size();
    On(0, [&] { row->LoadFriend(loner, 1); });
    EXPECT_EQ(Label(row->ClanName), "No clan");
    EXPECT_EQ(facebook_->GraphPaths().size(), queries);
}
