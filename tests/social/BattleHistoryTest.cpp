/*
 * Checks how battle records are drawn in the 1v1 row, the 2v2 row and the detail panel, and how
 * the log window lists, sorts, shares and switches between them. The first fixture builds the
 * views straight from their templates and hands them records, while the second opens the window
 * through the hub and lets records arrive as the player's history. Both pin the clock, since a row
 * can show a date as time ago. Calls on the client go through On, and changes to the window need
 * steps before its rows are read.
 */
#include "ClanFixture.h"

#include "model/records/BattleLogNew.h"
#include "model/ui/CardInfo.h"
#include "social/history/BattleLogMgr.h"
#include "social/history/BattleRowTemplates.h"
#include "social/history/DetailBattle2.h"
#include "social/history/LogUserMgr.h"
#include "model/state/ReplyScreens.h"
#include "model/ui/GuiSetup.h"
#include "model/ui/msgbox.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "social/history/battle2Info.h"

using namespace clan_test;
using Zentrik::Common::GameLogic::BattleLogNew;
using Zentrik::Common::GameLogic::UserRoleKV;

namespace {

// A participant of a battle with a clan (icon 0 reads "no clan") and a deck of card ids.
Ptr<UserGameKV> Fighter(int id, const std::string& nick, const std::string& team, const std::string& clanName = "",
                        int icon = 0, std::vector<int> cards = {}) {
    // Victory points are 1000 plus the id, so a label tells whose they are: id 7 reads "1007" and
    // id 100 reads "1100".
    auto user = Player(id, nick);
    user->Base.Team = team;
    user->Base.VictoryPoint = 1000 + id;
    user->clan = MakeClan(id, clanName);
    user->clan->Base.idIcon = icon;
    user->UserRoles = NewList<UserRoleKV>();
    // The roles keep the order of `cards`, and the tests expect the card views to show that same
    // order.
    for (int card : cards) {
        auto role = NewShared<UserRoleKV>();
        role->Base.RoleId = card;
        role->Base.Level = 2;
        user->UserRoles->push_back(role);
    }
    return user;
}

// The scores belong to the teams named "Player" and "Enemy", not to the logged-in user: "Player"
// has 3 and "Enemy" has 1, whichever side a row puts them on.
Ptr<BattleLogNew> Battle(int id, int mode, std::vector<Ptr<UserGameKV>> players, int result = 1) {
    auto battle = NewShared<BattleLogNew>();
    battle->SetId(id);
    battle->Base.Mode = mode;
    battle->Base.result = result;
    battle->Base.PlayerTeamScore = 3;
    battle->Base.EnemyTeamScore = 1;
    battle->Base.Views = 7;
    battle->Base.totalTime = "02:41";
    // Thirty seconds before the noon the fixtures set as the current time, which gives the "0 m
    // ago" case.
    battle->Base.dateTime = "2026-05-01 11:59:30";
    battle->listPlayers = NewList<UserGameKV>();
    for (auto& p : players) battle->listPlayers->push_back(p);
    return battle;
}

std::vector<int> Cards(const std::vector<engine::Handle<CardInfo>>& views) {
    std::vector<int> ids;
    for (const auto& view : views) {
        // A view that is switched off counts as no card, whatever ID it holds. An empty result
        // therefore means that nothing is visible.
        if (view->GetEntity().ActiveSelf()) ids.push_back(view->ID);
    }
    return ids;
}

}  // namespace

class BattleHistoryTest : public ClanTest {
protected:
    void SetUp() override {
        ClanTest::SetUp();
        SetNow(engine::DateTime(2026, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc));
        On(0, [&] {
            engine::Entity& root = h.World(0).CreateEntity("Rows");
            // The world owns the rows and the panel, and the fixture keeps plain pointers to them.
            // Both rows are switched on below, while the panel is left as built for the detail
            // button to open.
            one_ = &battle_rows::MakeBattle1(h.World(0), root);
            two_ = &battle_rows::MakeBattle2(h.World(0), root);
            detail_ = &battle_rows::MakeDetailPanel(h.World(0), root);
            one_->GetEntity().SetActive(true);
            two_->GetEntity().SetActive(true);
            // Collects the warnings alone, copying each text because the view passed in need not
            // outlive the call. Tests clear the list and then count what one draw logged.
            warnings_ = h.World(0).GetLog().AddSink([this](engine::LogLevel level, std::string_view text) {
                if (level == engine::LogLevel::Warning) Warnings.emplace_back(text);
            });
        });
    }
    // The sink's lambda holds `this`, so it has to be removed before the fixture goes away.
    void TearDown() override { h.World(0).GetLog().RemoveSink(warnings_); }

    void Draw1(const Ptr<BattleLogNew>& battle, bool share = true, bool result = true) {
        On(0, [&] { one_->SetInfo(*battle, share, result); });
    }
    std::string Icon(const engine::Handle<engine::ui::Image>& image) { return image->SpriteName(); }
    // The name of the sprite for icon 0, looked up through the hub, so the tests don't hard-code
    // it. It is empty if there is no such sprite.
    std::string NoClanIcon() {
        std::string name;
        On(0, [&] {
            auto sprite = ClanHub().IconSprite(0);
            name = sprite ? sprite->name : "";
        });
        return name;
    }

    BattleLogMgr* one_ = nullptr;
    battle2Info* two_ = nullptr;
    DetailBattle2* detail_ = nullptr;
    std::vector<std::string> Warnings;
    // The id AddSink returned, needed to remove the sink again. The logged texts are in Warnings.
    int warnings_ = 0;
};

// The 1v1 row puts the player's side on the left when it shows the result; without the result
// (shared battles) team "Player" is on the left.
TEST_F(BattleHistoryTest, OneVsOneSides) {
    // Made afresh for each case, because the loop overwrites the team on the records.
    auto me = [] { return Fighter(100, "nick0", "Enemy", "Wolves", 5, {1, 2}); };
    auto foe = [] { return Fighter(7, "foe", "Player", "Bears", 0, {3}); };
    struct Case {
        std::string name;
        std::string myTeam;
        bool showResult;
        std::string leftNick, rightNick, leftKill, rightKill;
    };
    // In the first case the user played as "Enemy" and is still shown on the left, so the left
    // kills are the enemy team's 1. In the last case the same record without a result puts
    // "Player" on the left, with its 3.
    const std::vector<Case> cases{
        {"player was Enemy", "Enemy", true, "nick0", "foe", "1", "3"},
        {"player was Player", "Player", true, "nick0", "foe", "3", "1"},
        {"shared battle", "Enemy", false, "foe", "nick0", "3", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mine = me();
        mine->Base.Team = c.myTeam;
        auto other = foe();
        other->Base.Team = c.myTeam == "Enemy" ? "Player" : "Enemy";
        // The user comes second in the list, so a place on the left can't come from list order.
        Draw1(Battle(42, 1, {other, mine}), true, c.showResult);
        const bool meLeft = c.leftNick == "nick0";
        EXPECT_EQ(Label(one_->PlayerNick), c.leftNick);
        EXPECT_EQ(Label(one_->EnemyNick), c.rightNick);
        EXPECT_EQ(Label(one_->PlayerKill), c.leftKill);
        EXPECT_EQ(Label(one_->EnemyKill), c.rightKill);
        EXPECT_EQ(Label(one_->PlayerClan), meLeft ? "Wolves" : "Bears");
        EXPECT_EQ(Label(one_->EnemyVic), meLeft ? "1007" : "1100");
        EXPECT_EQ(Cards(one_->ListPlayerCards), meLeft ? std::vector<int>({1, 2}) : std::vector<int>({3}));
        EXPECT_EQ(Cards(one_->ListEnemyCards), meLeft ? std::vector<int>({3}) : std::vector<int>({1, 2}));
        // IconClanPlayer1 is the left icon and IconClanPlayer2 the right one. Bears have icon 0
        // and must show the no-clan sprite, Wolves have icon 5 and must not.
        EXPECT_EQ(Icon(meLeft ? one_->IconClanPlayer2 : one_->IconClanPlayer1), NoClanIcon());
        EXPECT_NE(Icon(meLeft ? one_->IconClanPlayer1 : one_->IconClanPlayer2), NoClanIcon());
        EXPECT_EQ(Shown(one_->ResultGroup), c.showResult);
        EXPECT_EQ(one_->IDBattle, 42);
    }
}

// Result texts by value; any other value keeps the row's earlier text. The date reads as time ago
// (under a minute: "0 m ago"), the length and the watch count with their captions.
TEST_F(BattleHistoryTest, OneVsOneTexts) {
    auto players = [] { return std::vector{Fighter(100, "nick0", "Player"), Fighter(7, "foe", "Enemy")}; };
    // The order matters: -1 has no text of its own and is expected to keep the "draw" that 2 wrote
    // just before. Placed after 0, it would read "defeat".
    for (auto [result, text] : std::vector<std::pair<int, std::string>>{{1, "win"}, {3, "win"}, {0, "defeat"}, {2, "draw"}, {-1, "draw"}}) {
        SCOPED_TRACE(result);
        Draw1(Battle(1, 1, players(), result));
        EXPECT_EQ(Label(one_->Result), text);
    }
    EXPECT_EQ(Label(one_->DateTime), "0 m ago");
    EXPECT_EQ(Label(one_->TotalTime), "Total time: 02:41");
    EXPECT_EQ(Label(one_->Views), "7 Views");
    auto old = Battle(1, 1, players());
    // From April 29, 08:55 to May 1, 08:55 is 2 days, and from there to noon is 3 hours and 5
    // minutes.
    old->Base.dateTime = "2026-04-29 08:55:00";
    Draw1(old);
    EXPECT_EQ(Label(one_->DateTime), "2d 3 h 5 m ago");
}

// A battle shared earlier has no share button in the history; the 2v2 row shows its button
// whenever asked to.
TEST_F(BattleHistoryTest, ShareButtons) {
    auto battle = Battle(5, 1, {Fighter(100, "nick0", "Player"), Fighter(7, "foe", "Enemy")});
    struct Case {
        int share;
        bool asked, shown1v1;
    };
    for (const Case& c : std::vector<Case>{{0, true, true}, {1, true, false}, {0, false, false}, {1, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.share << c.asked);
        // One record is drawn into both rows, and the test picks the row by calling SetInfo
        // directly. The 1v1 button needs both a share value of 0 and the request, while the 2v2
        // button follows the request alone.
        battle->Base.share = c.share;
        Draw1(battle, c.asked);
        On(0, [&] { two_->SetInfo(battle, c.asked, true); });
        EXPECT_EQ(Shown(one_->BtnShare), c.shown1v1);
        EXPECT_EQ(Shown(two_->BtnShare), c.asked);
    }
}

// More cards or members than the views leave the rest out, logged; a 1v1 record without an
// "Enemy" participant shows that side empty.
TEST_F(BattleHistoryTest, OversizedAndIncompleteRecords) {
    // Fills the enemy side first, so the next draw has to clear the old nick, clan, points, icon
    // and cards and can't pass on an untouched row. The warnings are emptied after it, so the
    // count below belongs to the second draw.
    Draw1(Battle(1, 1, {Fighter(100, "nick0", "Player"), Fighter(7, "foe", "Enemy", "Bears", 3, {4})}));
    Warnings.clear();
    auto alone = Battle(2, 1, {Fighter(100, "nick0", "Player", "Wolves", 2, {1, 2, 3, 4, 5, 6, 7, 8, 9})});
    Draw1(alone);
    EXPECT_EQ(Cards(one_->ListPlayerCards), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(Cards(one_->ListEnemyCards).empty());
    EXPECT_EQ(Label(one_->EnemyNick), "");
    EXPECT_EQ(Label(one_->EnemyClan), "");
    EXPECT_EQ(Label(one_->EnemyVic), "");
    EXPECT_EQ(Icon(one_->IconClanPlayer2), "");
    // An exact count, so logging the same problem twice would fail as well as not logging it.
    EXPECT_EQ(Warnings.size(), 2u);

    Warnings.clear();
    // "d" is the third "Player" where a team has two places, so it is left out. "e" comes after it
    // in the list and must still get the second enemy place, so leaving one member out must not
    // end the fill.
    auto crowd = Battle(3, 2, {Fighter(1, "a", "Player", "", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}), Fighter(2, "b", "Enemy"),
                               Fighter(3, "c", "Player", "", 0, {5}), Fighter(4, "d", "Player"), Fighter(5, "e", "Enemy")});
    On(0, [&] {
        two_->SetInfo(crowd, true, true);
        detail_->SetInfo(*crowd);
    });
    EXPECT_EQ(Label(two_->NickPlayerTeam[0]), "a");
    EXPECT_EQ(Label(two_->NickPlayerTeam[1]), "c");
    EXPECT_EQ(Label(two_->NickEnemyTeam[1]), "e");
    EXPECT_EQ(Label(detail_->NickPlayerTeam[1]), "c");
    EXPECT_EQ(Cards(detail_->ListCardP1).size(), 8u);
    EXPECT_EQ(Cards(detail_->ListCardP2), std::vector<int>({5}));
    EXPECT_EQ(Warnings.size(), 3u);  // the row's and the panel's fourth member, the panel's ninth card
}

// The 2v2 row: nicks by team in list order, crowns, watch count, the date as the record holds it;
// replay sends its record's id and the detail button fills the hub's panel.
TEST_F(BattleHistoryTest, TwoVsTwoRowAndDetail) {
    // The teams alternate, so a place in a team differs from the place in the list: "b" is second
    // in the list but first of "Player".
    auto battle = Battle(77, 2, {Fighter(1, "a", "Enemy", "Reds", 4, {1}), Fighter(2, "b", "Player", "Blues", 0, {2, 3}),
                                 Fighter(3, "c", "Enemy"), Fighter(4, "d", "Player", "", 0, {6})});
    On(0, [&] {
        // The detail button reaches the panel through the hub, so this has to be set before the
        // click.
        Hub(0).InfoBattlePvP2 = &detail_->GetEntity();
        two_->SetInfo(battle, false, false);
        two_->Replay_Battle();
        two_->BtnInfoBattle_click();
        one_->SetInfo(*battle, true, true);
        one_->Replay_Battle();
    });
    EXPECT_EQ(Label(two_->NickPlayerTeam[0]), "b");
    EXPECT_EQ(Label(two_->NickPlayerTeam[1]), "d");
    EXPECT_EQ(Label(two_->NickEnemyTeam[0]), "a");
    EXPECT_EQ(Label(two_->ScoreBlueTeam), "3");
    EXPECT_EQ(Label(two_->ScoreRedTeam), "1");
    EXPECT_EQ(Label(two_->ViewTx), "7 Views");
    // The 2v2 row shows the stored text, where the 1v1 row would turn the same date into "0 m
    // ago".
    EXPECT_EQ(Label(two_->DateTimeTx), "2026-05-01 11:59:30");
    EXPECT_FALSE(Shown(two_->ResultPanel));
    // One request from each row. Both were given the same record, so the two must carry the same
    // id, sent as text.
    EXPECT_EQ(Named("SendRequestReplayBattle"), (std::vector<SentRequest>{{"SendRequestReplayBattle", {"77"}},
                                                                         {"SendRequestReplayBattle", {"77"}}}));
    EXPECT_TRUE(detail_->GetEntity().ActiveSelf());
    EXPECT_EQ(Label(detail_->NickEnemyTeam[0]), "a");
    EXPECT_EQ(Label(detail_->ClanEnemyTeam[0]), "Reds");
    EXPECT_EQ(Label(detail_->ClanPlayerTeam[0]), "Blues");
    EXPECT_EQ(Icon(detail_->IconClanPlayerTeam[0]), NoClanIcon());
    EXPECT_EQ(Cards(detail_->ListCardP1), std::vector<int>({2, 3}));
    EXPECT_EQ(Cards(detail_->ListCardP2), std::vector<int>({6}));
    EXPECT_EQ(Cards(detail_->ListCardE1), std::vector<int>({1}));
    // "c" has no cards, so its views must all be switched off, not left with something else's
    // card.
    EXPECT_TRUE(Cards(detail_->ListCardE2).empty());
    EXPECT_EQ(Label(detail_->ScoreBlueTeam), "3");
    On(0, [&] { detail_->Close(); });
    EXPECT_FALSE(detail_->GetEntity().ActiveSelf());
}

// The log window on the hub's LogPanel, opened by the hub's log button.
class LogWindowTest : public ClanTest {
protected:
    void SetUp() override {
        ClanTest::SetUp();
        SetNow(engine::DateTime(2026, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc));
        On(0, [&] { Hub(0).OpenLog_click(); });
        StepFor(0.1f);
        // Tall enough for the rows these tests draw to fit at once, since RowIds and the checks
        // read rows that are shown.
        Window().ScriptListLog->List->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({600.0f, 6000.0f});
    }
    // Finds the window at each call and dereferences it unchecked, so it can be used only after
    // the hub has opened it, as SetUp does.
    LogUserMgr& Window() { return *Find<LogUserMgr>(0); }
    engine::ui::ListView& List() { return *Window().ScriptListLog->List; }
    // The ids the history rows show, by row index; 0 where there is no row.
    std::vector<int> RowIds(int count) {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) {
            engine::ui::ListViewItem* row = List().GetShownItemByItemIndex(i);
            int id = 0;
            // A missing row stays 0 in the result instead of being skipped, so each position still
            // matches its record. A row has one of the two components, and the 2v2 one gives its
            // id through its record.
            if (row != nullptr) {
                if (auto* one = row->GetComponent<BattleLogMgr>()) id = one->IDBattle;
                if (auto* two = row->GetComponent<battle2Info>()) id = two->battleLog->Id();
            }
            ids.push_back(id);
        }
        return ids;
    }
    // The history event's arrival: the records replace the player's history, then the window redraws.
    void Arrive(std::vector<Ptr<BattleLogNew>> battles) {
        // The list is replaced before LoadUI runs, as that call draws from the player's data. With
        // no battles the list is empty but not null.
        On(0, [&] {
            Data().User->ListBattleLog = NewList<BattleLogNew>();
            for (auto& b : battles) Data().User->ListBattleLog->push_back(b);
            ReplyScreens::Of(h.World(0)).BattleHistory->LoadUI();
        });
        StepFor(0.1f);
    }
    std::vector<int> HistoryIds() {
        std::vector<int> ids;
        // Packs id and views into one number so that records with equal ids can be told apart: id
        // 9 with 1 view is 91, with 2 views 92. This works while the views stay below 10.
        for (const auto& b : *Data().User->ListBattleLog) ids.push_back(b->Id() * 10 + b->Base.Views);
        return ids;
    }
    // The mode decides which row the window uses, not the number of players: with mode 2 this
    // two-player record gets a "Battle2" row.
    static Ptr<BattleLogNew> Duel(int id, int views = 0, int mode = 1) {
        auto b = Battle(id, mode, {Fighter(100, "nick0", "Player"), Fighter(7, "foe", "Enemy")});
        b->Base.Views = views;
        return b;
    }
    // Searches below the world's root entities. The pointers become invalid once a box is closed
    // or destroyed, so the tests call this again after each click.
    std::vector<msgbox*> Boxes() {
        std::vector<msgbox*> boxes;
        for (engine::Entity* root : h.World(0).RootEntities()) {
            for (msgbox* box : root->GetComponentsInChildren<msgbox>()) boxes.push_back(box);
        }
        return boxes;
    }
};

// The battle tab asks for the history; its arrival and every redraw sort it by id, highest first,
// equal ids in arrival order; a record of another mode has no row.
TEST_F(LogWindowTest, HistorySortedAtArrivalAndRedraw) {
    // Opening the window in SetUp has already sent this request and chosen the battle tab, before
    // the test does anything.
    EXPECT_EQ(Named("GetBattleLog").size(), 1u);
    EXPECT_EQ(Window().Tab_index, 1);
    Arrive({Duel(3), Duel(9, 1), Duel(5, 0, 3), Duel(9, 2, 2), Duel(1)});
    // Read from the player's own list, so the sort must reorder the stored records and not just
    // the rows. The two records with id 9 keep their arrival order, 91 before 92.
    EXPECT_EQ(HistoryIds(), (std::vector<int>{91, 92, 50, 30, 10}));
    // The record of mode 3 still takes index 2 but has no row there, so id 3 is found at index 3
    // and not at 2.
    EXPECT_EQ(RowIds(5), (std::vector<int>{9, 9, 0, 3, 1}));
    EXPECT_EQ(List().GetShownItemByItemIndex(1)->TemplateName(), "Battle2");

    On(0, [&] {
        // Appended behind the lowest id, so it reaches the top only if the redraw itself sorts
        // again.
        Data().User->ListBattleLog->push_back(Duel(12));
        Window().ScriptListLog->RefeshList();
    });
    StepFor(0.1f);
    EXPECT_EQ(HistoryIds(), (std::vector<int>{120, 91, 92, 50, 30, 10}));
    EXPECT_EQ(RowIds(6), (std::vector<int>{12, 9, 9, 0, 3, 1}));

    // An empty history has to remove the rows of the previous one.
    Arrive({});
    EXPECT_EQ(List().ShownItemCount(), 0);
}

// Sharing costs 500 gold through the message box: with 500 the box pays, the hub sends sub-code 90
// for the row's battle, marks it shared and asks for the history again; with 499 the refusal box
// opens and nothing is sent.
TEST_F(LogWindowTest, ShareWithItsPrice) {
    Arrive({Duel(40), Duel(41)});
    On(0, [&] { GuiSetup::CreateGuiManager(h.World(0)); });
    StepFor(0.1f);
    // The list is sorted highest id first, so index 1 is battle 40. The pointer serves both cases
    // below, which works because the refused one causes no new history request.
    BattleLogMgr* row = List().GetShownItemByItemIndex(1)->GetComponent<BattleLogMgr>();
    ASSERT_EQ(row->IDBattle, 40);
    struct Case {
        std::int64_t gold;
        bool shared;
    };
    // The refused case comes first because it leaves the gold and the share mark as they were. The
    // paying case then starts from a battle that is still unshared.
    for (const Case& c : std::vector<Case>{{499, false}, {500, true}}) {
        SCOPED_TRACE(c.gold);
        Sent().clear();
        // Boxes left from the case before are destroyed and the sent requests cleared, so the
        // counts below belong to one case. The step that follows lets the destruction take effect.
        for (msgbox* box : Boxes()) On(0, [&] { h.World(0).Destroy(box->GetEntity()); });
        StepFor(0.1f);
        Data().User->Base.Gold = c.gold;
        On(0, [&] { row->Share(); });
        StepFor(0.1f);
        ASSERT_EQ(Boxes().size(), 1u);
        msgbox& box = *Boxes()[0];
        EXPECT_EQ(Label(box.TextMsg), Text("ShareTiviMsg"));
        EXPECT_EQ(Label(box.Tittle), "Share match");
        EXPECT_EQ(Label(box.ValueOk), "500");
        EXPECT_EQ(Label(box.TittlePrice), "Share");
        // With 499 gold the click closes the price box and opens the refusal, so the count is one
        // again with another title.
        On(0, [&] { box.Ok_click(); });
        StepFor(0.1f);
        EXPECT_EQ(Data().User->Base.Gold, c.shared ? 0 : 499);
        const std::vector<SentRequest> shares = Named("SendShareBattle");
        EXPECT_EQ(shares.size(), c.shared ? 1u : 0u);
        if (c.shared) {
            EXPECT_EQ(shares[0].Args, std::vector<std::string>{"40"});
        }
        EXPECT_EQ(Named("GetBattleLog").size(), c.shared ? 1u : 0u);
        // Index 1 of the sorted list is battle 40. The mark must be on the stored record, because
        // later draws read it from there.
        EXPECT_EQ((*Data().User->ListBattleLog)[1]->Base.share, c.shared ? 1 : 0);
        if (!c.shared) {
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Label(Boxes()[0]->Tittle), "Not enought Gold");
        }
    }
    // Drawn again, the shared battle has no share button.
    Arrive({Duel(40), Duel(41)});
    (*Data().User->ListBattleLog)[1]->Base.share = 1;
    // The second Arrive brought new, unshared records and the mark was set by hand on battle 40.
    // The redraw must hide that button and keep the one of battle 41 above it.
    On(0, [&] { Window().LoadUI(); });
    EXPECT_FALSE(Shown(List().GetShownItemByItemIndex(1)->GetComponent<BattleLogMgr>()->BtnShare));
    EXPECT_TRUE(Shown(List().GetShownItemByItemIndex(0)->GetComponent<BattleLogMgr>()->BtnShare));
}

// The mail tab forgets a pending battle invitation even with nothing in the mail; the open tab's
// button is white and the other tinted; the achievement page has a row for achievement entries only.
TEST_F(LogWindowTest, MailTabAndAchievements) {
    On(0, [&] {
        // Put there before the click, so the check below shows that opening the mail tab removed
        // the key and not that it was missing from the start.
        engine::PlayerPrefs::SetString("InviteBattle", "pal");
        Hub(0).OpenMailFriendlyMatch_click();
    });
    EXPECT_EQ(Window().Tab_index, 2);
    On(0, [&] { EXPECT_FALSE(engine::PlayerPrefs::HasKey("InviteBattle")); });
    EXPECT_FALSE(Shown(Window().GOLogList));
    EXPECT_EQ(Window().MailBtn->Color(), glm::vec4(1.0f));
    EXPECT_EQ(Window().BattleBtn->Color(), glm::vec4(249.0f / 255, 224.0f / 255, 224.0f / 255, 100.0f / 255));
    On(0, [&] { Window().Tab_Battle(); });
    EXPECT_EQ(Window().BattleBtn->Color(), glm::vec4(1.0f));
    EXPECT_TRUE(Shown(Window().GOLogList));

    On(0, [&] {
        Data().User->ListLog = NewList<Zentrik::Common::GameLogic::LogUser>();
        // Only the entries of kind 4 get a row. The indexes follow the log and not the rows, so
        // the row of the third entry is at 2 and index 1 stays empty.
        for (int kind : {4, 1, 4}) {
            auto entry = NewShared<Zentrik::Common::GameLogic::LogUser>();
            entry->Base.idLog = kind;
            Data().User->ListLog->push_back(entry);
        }
        Window().AchivementBtn();
    });
    StepFor(0.1f);
    EXPECT_TRUE(Shown(Window().ListAchiement));
    EXPECT_FALSE(Shown(Window().GOLogList));
    listAchimentCtrl& achievements = *Find<listAchimentCtrl>(0);
    On(0, [&] { achievements.RefeshList(true); });
    StepFor(0.1f);
    EXPECT_NE(achievements.List->GetShownItemByItemIndex(0), nullptr);
    EXPECT_EQ(achievements.List->GetShownItemByItemIndex(1), nullptr);
    // An ASSERT, because the next line dereferences the row.
    ASSERT_NE(achievements.List->GetShownItemByItemIndex(2), nullptr);
    EXPECT_EQ(achievements.List->GetShownItemByItemIndex(2)->TemplateName(), "AchiPrefab");
}
