#include "ClanFixture.h"

#include "model/records/BattleLogNew.h"
#include "net/ProtocolCodes.h"
#include "net/ReplyRig.h"
#include "net/WorldmapNet.h"
#include "platform/realtime/RoomClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "social/history/BattleLogMgr.h"
#include "social/history/battle2Info.h"
#include "social/replays/ListLordReplayCtrl.h"
#include "social/replays/tiviList.h"
#include "support/PumpUntil.h"
#include "support/ScriptedGameServer.h"

using namespace clan_test;
using Zentrik::Common::GameLogic::BattleLogNew;
using Zentrik::Common::GameLogic::BattleReplay;
using Zentrik::Common::SubCode;

namespace {

Ptr<UserGameKV> Side(int id, std::string nick, const char* team) {
    auto user = Player(id, std::move(nick));
    user->Base.Team = team;
    return user;
}

// A 1v1 battle (mode 2 for a 2v2 one) of `arena` between players `id` + 1 ("Player") and `id` + 2
// ("Enemy").
Ptr<BattleLogNew> SharedBattle(int id, int arena, int mode = 1) {
    auto battle = NewShared<BattleLogNew>();
    battle->SetId(id);
    battle->Base.Arena = arena;
    battle->Base.Mode = mode;
    battle->listPlayers->push_back(Side(id + 1, "blue" + std::to_string(id), "Player"));
    battle->listPlayers->push_back(Side(id + 2, "red" + std::to_string(id), "Enemy"));
    return battle;
}

std::vector<int> Ids(const std::optional<std::vector<ListLordReplayCtrl::BattlePtr>>& battles) {
    std::vector<int> ids;
    if (battles) {
        for (const auto& b : *battles) ids.push_back(b->Id());
    }
    return ids;
}

}  // namespace

class SharedBattlesTest : public ClanTest {
protected:
    ListLordReplayCtrl& Panel() { return *Find<ListLordReplayCtrl>(0); }
    void Share(std::vector<Ptr<BattleLogNew>> battles) {
        Data().BattlesTivi = NewList<BattleLogNew>();
        for (auto& b : battles) Data().BattlesTivi->push_back(b);
    }
    void Press(const char* button) {
        On(0, [&] { Panel().GetEntity().Find(button)->GetComponent<engine::ui::Button>()->Press(); });
    }
};

// The arena buttons choose among 1 to 4 whatever they start from, and every press filters the
// shared battles again; battles of an arena outside 1 to 4 are never listed.
TEST_F(SharedBattlesTest, ArenaSelectorStaysWithinOneToFour) {
    Share({SharedBattle(90, 0), SharedBattle(80, 4), SharedBattle(70, 2), SharedBattle(60, 5), SharedBattle(50, 1),
           SharedBattle(40, 2, 2), SharedBattle(30, -1)});
    struct Step {
        const char* button;
        int arena;
        std::vector<int> ids;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"Back on a fresh list", {{"BackArenaBtn", 1, {50}}, {"BackArenaBtn", 1, {50}}}},
        {"Next on a fresh list", {{"NextArenaBtn", 1, {50}}, {"NextArenaBtn", 2, {70, 40}}, {"BackArenaBtn", 1, {50}}}},
        {"Next four times stops at 4",
         {{"NextArenaBtn", 1, {50}}, {"NextArenaBtn", 2, {70, 40}}, {"NextArenaBtn", 3, {}}, {"NextArenaBtn", 4, {80}},
          {"NextArenaBtn", 4, {80}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListLordReplayCtrl& panel = Panel();
        panel.curArena = 0;
        panel.BattlesFilter.reset();
        for (const Step& s : c.steps) {
            Press(s.button);
            EXPECT_EQ(panel.curArena, s.arena) << s.button;
            EXPECT_EQ(Label(panel.ArenaIndex), "Arena " + std::to_string(s.arena));
            EXPECT_EQ(Ids(panel.BattlesFilter), s.ids);
        }
    }
    // At 4, Next filters again: a battle shared since shows, while the panel's copy stood still.
    auto before = Ids(Panel().BattlesFilter);
    Data().BattlesTivi->push_back(SharedBattle(20, 4));
    EXPECT_EQ(Ids(Panel().BattlesFilter), before);
    Press("NextArenaBtn");
    EXPECT_EQ(Ids(Panel().BattlesFilter), (std::vector<int>{80, 20}));
}

// Before the first choice the panel lists nothing, even with shared battles.
TEST_F(SharedBattlesTest, FreshPanelListsNothing) {
    Share({SharedBattle(50, 1)});
    On(0, [&] { Panel().RefeshList(); });
    EXPECT_FALSE(Panel().BattlesFilter);
    EXPECT_EQ(Panel().List->ItemCount(), 0);
    EXPECT_EQ(Panel().List->ShownItemCount(), 0);
}

// Both shared-battle lists draw their rows without the share button and the result, with team
// "Player" on the left also when the player fought on the red side; the panel gives a 2v2 battle
// its own row and none to a battle of another mode, the family list a 1v1 row to every battle.
TEST_F(SharedBattlesTest, RowsHideShareAndResultAndKeepPlayerLeft) {
    auto own = SharedBattle(60, 1);
    own->listPlayers->push_back(Side(100, "nick0", "Enemy"));
    std::swap((*own->listPlayers)[1], (*own->listPlayers)[2]);  // the player stands first of "Enemy"
    own->Base.PlayerTeamScore = 3;
    Share({own, SharedBattle(50, 1, 2), SharedBattle(40, 1, 3)});
    auto checkOneVsOne = [&](BattleLogMgr& row) {
        EXPECT_FALSE(Shown(row.BtnShare));
        EXPECT_FALSE(Shown(row.ResultGroup));
        EXPECT_EQ(Label(row.PlayerNick), "blue60");
        EXPECT_EQ(Label(row.EnemyNick), "nick0");
        EXPECT_EQ(Label(row.PlayerKill), "3");
    };

    Press("NextArenaBtn");
    auto rows = Panel().List->ShownItems();
    ASSERT_EQ(rows.size(), 2u);  // the mode-3 battle has no row
    ASSERT_NE(rows[0]->GetComponent<BattleLogMgr>(), nullptr);
    checkOneVsOne(*rows[0]->GetComponent<BattleLogMgr>());
    auto* two = rows[1]->GetComponent<battle2Info>();
    ASSERT_NE(two, nullptr);
    EXPECT_FALSE(Shown(two->BtnShare));
    EXPECT_FALSE(Shown(two->ResultPanel));
    EXPECT_EQ(two->battleLog->Id(), 50);

    tiviList& all = *Find<tiviList>(0);
    On(0, [&] { all.UpdateItem(); });
    StepFor(0.1f);
    std::vector<int> shown;
    for (engine::Transform* child : all._AdapterParams.content->GetTransform().Children()) {
        if (!child->GetEntity().ActiveSelf()) continue;
        auto* row = child->GetEntity().GetComponent<BattleLogMgr>();
        ASSERT_NE(row, nullptr);
        shown.push_back(row->IDBattle);
        if (row->IDBattle == 60) checkOneVsOne(*row);
    }
    EXPECT_EQ(shown, (std::vector<int>{60, 50, 40}));
}

// A replay asked for from the shared-battle list reaches the battle scene of its arena through the
// real protocol: sub-code 86 with the battle id, the server's event 19, "load_battlereplay" in an
// offline room of one, then "gameplay2PVP". The battle is not in the player's own history.
class SharedBattleReplayTest : public SharedBattlesTest {
protected:
    void SetUp() override {
        SharedBattlesTest::SetUp();
        engine::World& world = h.World(0);
        world.GetSettings().Set(std::string(setting::GameServerPublicKey), server.PublicKeyHex());
        On(0, [&] {
            auto net = std::make_shared<WorldmapNet>(world, Data());
            Data().NetControl = net;
            net->Connect(server.Address(), std::string(GameServerClient::ApplicationName));
        });
    }
    bool Until(const std::function<bool()>& done) {
        return test_support::PumpUntil([&] { h.StepAll(); }, done, std::chrono::seconds(10));
    }
    std::vector<engine::realtime::ParameterDictionary> Replays() {
        std::vector<engine::realtime::ParameterDictionary> found;
        for (const auto& r : server.Requests()) {
            const auto* sub = r.Request.Parameters.Get<std::uint8_t>(0);
            if (r.Request.OperationCode == 13 && sub != nullptr && *sub == static_cast<std::uint8_t>(SubCode::LoadReplayBattle)) {
                found.push_back(r.Request.Parameters);
            }
        }
        return found;
    }

    test_support::ScriptedGameServer server;
};

TEST_F(SharedBattleReplayTest, ShareRowReplaysInItsArena) {
    Data().User->ListBattleLog = NewList<BattleLogNew>();
    Data().User->ListBattleLog->push_back(SharedBattle(11, 1));
    Share({SharedBattle(44, 2)});
    auto step = std::make_shared<BattleReplay>();
    step->Base.SpawnOrDelete = "emotion";
    step->Base.ResourceSpawn = "Happy";
    step->Base.Team = "Player";
    step->Base.NameObject = "";
    engine::realtime::EventData replay{19, replytest::Params({{1, replytest::PackedArray<BattleReplay>({step})},
                                                               {2, replytest::I(44)},
                                                               {3, replytest::PackedArray<UserGameKV>({Side(45, "blue44", "Player")})}})};
    server.OnSubCode(static_cast<std::uint8_t>(SubCode::LoadReplayBattle), test_support::ScriptedAnswer{std::nullopt, {replay}});

    Press("NextArenaBtn");
    Press("NextArenaBtn");
    auto rows = Panel().List->ShownItems();
    ASSERT_EQ(rows.size(), 1u);
    On(0, [&] { rows[0]->GetEntity().Find("BtnReplay")->GetComponent<engine::ui::Button>()->Press(); });

    ASSERT_TRUE(Until([&] { return Scene(0) == "load_battlereplay"; }));
    const auto replays = Replays();
    ASSERT_EQ(replays.size(), 1u);
    const auto* id = replays.front().Get<std::int32_t>(1);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(*id, 44);
    EXPECT_EQ(Data().BattleLogReplay->Id(), 44);
    EXPECT_EQ(*Data().MyTeam, "Player");
    EXPECT_EQ(Data().BattleReplay->size(), 1u);
    ASSERT_TRUE(Until([&] { return Scene(0) == "gameplay2PVP"; }));
    EXPECT_TRUE(Data().ReplayMode);
    auto& room = engine::realtime::RoomClient::Of(h.World(0));
    EXPECT_TRUE(room.OfflineMode());
    EXPECT_TRUE(room.InRoom());
    EXPECT_EQ(room.MaxPlayers(), 1);
}
