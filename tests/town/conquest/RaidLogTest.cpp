// The town raid log in the scene "BuildCity", fed by the raid events of a scripted game server: the
// unread popup, the tabs, the rows' stars and fight buttons, and the fight request (38).

#include "../TownSceneRig.h"

#include "model/ui/GuiManager.h"
#include "net/NetSettings.h"
#include "net/ReplyRig.h"
#include "net/WorldmapNet.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollView.h"
#include "support/PumpUntil.h"
#include "support/ScriptedGameServer.h"
#include "town/conquest/LogBattleTownMgr.h"
#include "town/conquest/itemLogTown.h"

namespace {

using engine::realtime::ParameterDictionary;
using replytest::I;
using replytest::T;
using test_support::ScriptedGameServer;

// An entry already seen: Checked is "Yes", so the unread popup passes it over. The player's name
// follows from the id, 3 giving p3, so a fight request can be traced to its entry. The stars go
// into TotalDamage uncapped.
LogTown Entry(int id, std::string mode, std::string result, int stars = 0, std::string refight = "No") {
    LogTown e;
    e.ID = id;
    e.User = "p" + std::to_string(id);
    e.Mode = std::move(mode);
    e.Result = std::move(result);
    e.TotalDamage = stars;
    e.Time = "2026-05-01 9:30:00";
    e.Checked = "Yes";
    e.ReFight = std::move(refight);
    return e;
}

// The own town, its client state's game-server client connected to a scripted server.
struct RaidLogRig : TownSceneRig {
    // The order matters. The server's key goes into the settings and its zone answer is laid ready
    // before Connect, and the client is in NetControl before the scene starts. The constructor
    // then waits for the zones, so a test begins with a working connection. That check is an
    // EXPECT because a fatal ASSERT cannot be used in a constructor.
    RaidLogRig() : TownSceneRig("New", 6) {
        engine::World::Scope scope(world);
        world.GetSettings().Set(std::string(setting::GameServerPublicKey), server.PublicKeyHex());
        engine::realtime::ParameterDictionary zones;
        engine::realtime::Dictionary map{{engine::realtime::Value(std::string(replytest::kZoneText)),
                                          engine::realtime::Value(std::string("Asia\n10.0.0.1:4530\n10.0.0.1:5055\n500\n12"))}};
        zones.Set(32, engine::realtime::Value(map));
        server.OnOperation(4, ScriptedGameServer::Reply(zones), test_support::Times::Always);
        net = std::make_shared<WorldmapNet>(world, *data);
        data->NetControl = net;
        net->Connect(server.Address(), std::string(GameServerClient::ApplicationName));
        Started();
        EXPECT_TRUE(Until([&] { return !data->MyZone.IsEmpty(); })) << "no zones";
    }

    // The server answers in real time, so frames are run until the condition holds; after ten
    // seconds the wait gives up and returns false.
    bool Until(const std::function<bool()>& done) {
        return test_support::PumpUntil([&] { Step(); }, done, std::chrono::seconds(10));
    }
    // A raid event: the other player, the mode, the result, the stars and the battle id. A counter-
    // attack's report may change nothing visible: then a fifth of a second of frames.
    void Raid(const std::string& user, const std::string& mode, const std::string& result, int stars, int battle) {
        // A copy, since the wait below looks for any difference between the old list and the new
        // one.
        const auto before = data->ListBattleTown;
        server.PushEvent({5, replytest::Params({{67, T(user)}, {68, T(mode)}, {69, T(result)}, {1, I(stars)}, {2, I(1)},
                                                {3, I(40)}, {4, I(battle)}})});
        // A failed ASSERT leaves Raid alone; the test that called it goes on.
        ASSERT_TRUE(server.Sync());
        if (mode == "Attack" && battle != 0) {
            test_support::PumpFor([&] { Step(); }, std::chrono::milliseconds(200));
        } else {
            ASSERT_TRUE(Until([&] { return data->ListBattleTown != before; })) << "the raid event did not arrive";
        }
        StepFor(0.1f);
    }
    LogBattleTownMgr& Log() { return *Town().LogBattle; }
    bool WindowShown() { return Log().GoPanel->ActiveSelf(); }
    bool HeaderShown() { return Log().Alert->GetTransform().Parent()->GetEntity().ActiveSelf(); }
    std::vector<itemLogTown*> Rows() {
        std::vector<itemLogTown*> rows;
        for (engine::Transform* t : Log().Content->GetTransform().Children()) {
            // Rows of an earlier filling can still hang under Content after they were destroyed,
            // and they must not be counted.
            if (t->GetEntity().IsDestroyed()) continue;
            rows.push_back(t->GetEntity().GetComponent<itemLogTown>());
        }
        return rows;
    }
    std::vector<std::string> RowUsers() {
        std::vector<std::string> users;
        for (auto* row : Rows()) users.push_back(row->User->Text());
        return users;
    }
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (const auto& e : data->ListBattleTown) ids.push_back(e.ID);
        return ids;
    }

    ScriptedGameServer server;
    std::shared_ptr<WorldmapNet> net;
};

TEST(RaidLog, RaidEventsAreNumberedAndTheUnreadOnesPopUp) {
    RaidLogRig town;
    EXPECT_FALSE(town.WindowShown()) << "an empty log does not open";
    town.Raid("Tuan", "defense", "Defeat", 2, 0);
    EXPECT_EQ(town.Ids(), std::vector<int>{1});
    EXPECT_TRUE(town.WindowShown());
    EXPECT_TRUE(town.HeaderShown());
    EXPECT_FALSE(town.Log().Btns->ActiveSelf());
    EXPECT_EQ(town.RowUsers(), std::vector<std::string>{"Tuan"});
    // Showing the entry marks it as seen, which is why the next popup leaves Tuan out.
    EXPECT_EQ(town.data->ListBattleTown[0].Checked, "Yes");

    town.Raid("Hoa", "defense", "Victory", 0, 0);
    EXPECT_EQ(town.Ids(), (std::vector<int>{1, 2}));
    EXPECT_EQ(town.RowUsers(), std::vector<std::string>{"Hoa"}) << "only the raid not seen yet";

    // After entries 1, 2 and 5 the next is 6.
    town.data->ListBattleTown.push_back(Entry(5, "defense", "Victory"));
    // The number follows on from 5; counting the three entries would give 4 instead.
    town.Raid("Lam", "defense", "Defeat", 1, 0);
    EXPECT_EQ(town.Ids(), (std::vector<int>{1, 2, 5, 6}));

    // Closed, a second unread look finds nothing new and leaves the window shut.
    {
        engine::World::Scope scope(town.world);
        town.Log().Close();
        // All entries are seen by now, so asking for the new ones has nothing to show.
        town.Town().ShowRaidLog(eFilterBattleTown::New);
    }
    EXPECT_FALSE(town.WindowShown());
}

TEST(RaidLog, AnAttackReportedWithABattleIdMarksItsEntryInsteadOfAddingOne) {
    RaidLogRig town;
    town.data->ListBattleTown = {Entry(1, "Attack", "Defeat"), Entry(3, "defense", "Defeat", 2)};
    // Battle id 3 names the defence that this attack answers: its ReFight turns to "Yes" and the
    // list keeps its length.
    town.Raid("p3", "Attack", "Victory", 3, 3);
    ASSERT_EQ(town.Ids(), (std::vector<int>{1, 3}));
    EXPECT_EQ(town.data->ListBattleTown[1].ReFight, "Yes");
    town.Raid("p9", "Attack", "Victory", 3, 9);
    EXPECT_EQ(town.Ids(), (std::vector<int>{1, 3})) << "no entry 9: nothing changes";
    // A battle id of 0 belongs to no entry, so this attack is added as a new one, numbered 3 + 1.
    town.Raid("Kim", "Attack", "Defeat", 0, 0);
    EXPECT_EQ(town.Ids(), (std::vector<int>{1, 3, 4}));

    {
        engine::World::Scope scope(town.world);
        town.Log().TabShow(static_cast<int>(eFilterBattleTown::Def));
    }
    auto rows = town.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0]->FightBtn->ActiveSelf()) << "the revenge came back";
    EXPECT_TRUE(rows[0]->Stars[1]->ActiveSelf());
}

TEST(RaidLog, RowsShowStarsAndFightAsTheirKindAndResultSay) {
    struct Case {
        const char* name;
        LogTown entry;
        int stars;
        bool fight, defeatBackground;
    };
    // Stars belong to the attacker: they show for a lost defence or a won attack, at most three,
    // so 5 becomes 3. The fight button shows unless the attack was won or ReFight is "Yes". The
    // background follows the result alone.
    const std::vector<Case> cases{
        {"defence held", Entry(1, "defense", "Victory", 2), 0, true, false},
        {"defence lost, five stars", Entry(2, "defense", "Defeat", 5), 3, true, true},
        {"defence lost, revenge reported", Entry(3, "defense", "Defeat", 1, "Yes"), 1, false, true},
        {"attack won", Entry(4, "Attack", "Victory", 2), 2, false, false},
        {"attack lost", Entry(5, "Attack", "Defeat", 3), 0, true, true},
        {"attack lost, retried", Entry(6, "Attack", "Defeat", 3, "Yes"), 0, false, true},
    };
    TownSceneRig town("New", 6);
    town.Started();
    engine::World::Scope scope(town.world);
    const engine::Sprite defeat{"UI/bgDefeat", "bgDefeat"};
    // Set before the rows are built, with a sprite of its own, so that a row without it can be
    // told apart.
    GuiManager::Instance(town.world)->bgDefeat = defeat;
    LogBattleTownMgr& log = *town.Town().LogBattle;
    for (const Case& c : cases) town.data->ListBattleTown.push_back(c.entry);
    std::size_t checked = 0;
    for (auto filter : {eFilterBattleTown::Def, eFilterBattleTown::Atk}) {
        log.TabShow(static_cast<int>(filter));
        // A frame clears away the rows of the tab before, so Content holds the three of this one.
        town.Step();
        std::vector<itemLogTown*> rows;
        for (engine::Transform* t : log.Content->GetTransform().Children()) rows.push_back(t->GetEntity().GetComponent<itemLogTown>());
        ASSERT_EQ(rows.size(), 3u) << "the three of the tab";
        for (itemLogTown* row : rows) {
            // The ids run from 1 in the order of the table, so the id minus one finds the case in
            // whatever order the rows are shown.
            const Case& c = cases.at(static_cast<std::size_t>(row->ID - 1));
            SCOPED_TRACE(c.name);
            int stars = 0;
            for (auto& star : row->Stars) stars += star->ActiveSelf() ? 1 : 0;
            EXPECT_EQ(stars, c.stars);
            EXPECT_EQ(row->FightBtn->ActiveSelf(), c.fight);
            EXPECT_EQ(row->bgResult->GetSprite() == defeat, c.defeatBackground);
            EXPECT_EQ(row->AttackerLabel->Text(), town.data->TranslateText(c.entry.Mode == "defense" ? "Attacked" : "Attacker"));
            EXPECT_EQ(row->Result->Text(), town.data->TranslateText(c.entry.Result));
            EXPECT_EQ(row->Time->Text(), "2026-05-01 9:30:00");
            ++checked;
        }
    }
    EXPECT_EQ(checked, cases.size());
    EXPECT_TRUE(log.Btns->ActiveSelf());
    EXPECT_FALSE(log.Alert->GetTransform().Parent()->GetEntity().ActiveSelf()) << "a tab shows no popup header";
}

TEST(RaidLog, TheListFitsItsRowsAndScrollsToTheTopInAFifthOfASecond) {
    TownSceneRig town("New", 6);
    town.Started();
    engine::World::Scope scope(town.world);
    // More rows than the view holds, so that there is something to scroll.
    for (int id = 1; id <= 8; ++id) town.data->ListBattleTown.push_back(Entry(id, "Attack", "Defeat"));
    town.Town().OpenLogBattle();
    LogBattleTownMgr& log = *town.Town().LogBattle;
    EXPECT_TRUE(log.GoPanel->ActiveSelf()) << "the log button opens the window";
    const auto cell = log.GridLayout->CellSize();
    const auto spacing = log.GridLayout->Spacing();
    // Eight rows have seven gaps between them, so nothing is added below the last row.
    EXPECT_EQ(log.Content->SizeDelta(), glm::vec2(523.0f, 8 * cell.y + 7 * spacing.y));
    EXPECT_FLOAT_EQ(log.scrollRect->VerticalNormalizedPosition(), 0.0f);
    town.StepFor(0.1f);
    // Half of the 0.2 s gives half the way, and the tolerance leaves room for where the frames
    // fall. After 0.24 s in all the list rests at 1, the top.
    EXPECT_NEAR(log.scrollRect->VerticalNormalizedPosition(), 0.5f, 0.11f);
    town.StepFor(0.14f);
    EXPECT_FLOAT_EQ(log.scrollRect->VerticalNormalizedPosition(), 1.0f);
}

TEST(RaidLog, FightAsksForTheOtherTownWithTheEntrysId) {
    RaidLogRig town;
    town.data->ListBattleTown = {Entry(1, "defense", "Victory"), Entry(3, "defense", "Defeat", 1)};
    {
        engine::World::Scope scope(town.world);
        town.Log().TabShow(static_cast<int>(eFilterBattleTown::Def));
    }
    town.Step();
    auto rows = town.Rows();
    ASSERT_EQ(rows.size(), 2u);
    {
        engine::World::Scope scope(town.world);
        // The button reacts to the click in the Step that follows. rows[1] is entry 3, the second
        // of the tab.
        engine::ui::PushClick(town.world, *rows[1]->FightBtn.Get());
    }
    town.Step();
    std::vector<ParameterDictionary> fights;
    ASSERT_TRUE(town.Until([&] {
        // Requests() holds what the server has received so far, so each poll starts afresh;
        // without the clear the same request would be added again on every round.
        fights.clear();
        for (const auto& r : town.server.Requests()) {
            const auto* sub = r.Request.Parameters.Get<std::uint8_t>(0);
            // Other requests, such as the one for the zones, need not carry parameter 0, so the
            // pointer is tested before it is read.
            if (r.Request.OperationCode == 13 && sub != nullptr && *sub == 38) fights.push_back(r.Request.Parameters);
        }
        return !fights.empty();
    }));
    ASSERT_EQ(fights.size(), 1u);
    // The town is named by the entry's player and the battle by its id, the same number by which a
    // raid event marks the entry as answered.
    EXPECT_EQ(*fights[0].Get<std::string>(67), "p3");
    EXPECT_EQ(*fights[0].Get<std::int32_t>(1), 3);
}

}  // namespace
