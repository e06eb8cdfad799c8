/*
 * Feeds server replies and events to the client and checks the player state they leave, the screen
 * calls they cause, the scene that follows and the log. A table case pairs an action with a check,
 * and RunCases plays it on a fresh, signed-in rig in the scene the case names, because many
 * messages act differently outside the menu. Screen calls are recorded as text, so an expected
 * list fixes both arguments and order. The first two tests cover well-formed traffic, the third
 * broken messages, and the last two amounts outside the allowed range.
 */
#include "ReplyRig.h"
#include "model/records/HeldAmounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>

using namespace replytest;

namespace {

// act delivers the messages and check reads the result, though a few checks send further messages
// to test a second step. The scene is loaded before act runs; leaving it out means the menu.
struct Case {
    const char* name;
    std::function<void(ReplyRig&)> act;
    std::function<void(ReplyRig&)> check;
    const char* scene = "menu";
};

// The list is dereferenced without a test, so it must not be null. The ids keep the list's order,
// which lets a comparison also prove that the server's order was not changed.
std::vector<std::int32_t> Ids(const auto& list) {
    std::vector<std::int32_t> ids;
    for (const auto& r : *list) ids.push_back(r->Id());
    return ids;
}

// Starts from the standard player and sets the level of one owned card. If no role has the id, the
// player comes back unchanged, so the card must be one that Player() gives.
Ptr<UserGameKV> WithCard(int id, int level) {
    auto user = Player();
    for (auto& role : *user->UserRoles)
        if (role->Base.RoleId == id) role->Base.Level = level;
    return user;
}

Ptr<UserGameKV> Teammate(int id, const char* team) {
    auto p = Member(id, "p" + std::to_string(id));
    p->Base.Team = team;
    return p;
}

// An ASSERT here leaves only this function, so one failed connection or sign-in skips the
// remaining cases. The trace names the case it happened in.
void RunCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyRig rig;
        ASSERT_TRUE(rig.connected);
        ASSERT_TRUE(rig.SignIn());
        rig.Load(c.scene);
        // Signing in and loading the scene may call screens too. Clearing the record here, and not
        // earlier, leaves only what the case itself causes.
        rig.Calls().clear();
        c.act(rig);
        c.check(rig);
    }
}

using Calls = std::vector<std::string>;

LogTown Raid(int id) {
    LogTown entry;
    entry.ID = id;
    entry.ReFight = "No";
    return entry;
}

}  // namespace

// Operation 13 carries many replies, told apart by a sub-code, which is Reply13's first argument
// and the number that opens each case name. The standard player holds 1200 gold and 45 gems. The
// first argument of Player is the gold, so Player(5) is recognised in the state by its gold of 5.
TEST(WorldmapNet, RepliesOfOperation13UpdateTheStateAndCallTheirScreens) {
    RunCases({
        {"13 quit replaces the player", [](ReplyRig& r) { r.Reply13(13, Params({{19, Packed(Player(5))}})); },
         [](ReplyRig& r) { EXPECT_EQ(r.data->User->Base.Gold, 5); }},
        {"28 plays the effect for the card that went up", [](ReplyRig& r) { r.Reply13(28, Params({{19, Packed(WithCard(3, 4))}})); },
         [](ReplyRig& r) {
             // The reply does not say which card rose. That has to be found by setting the new
             // record against the one held, where card 3 now stands at level 4.
             EXPECT_EQ(r.Calls(), Calls{"Menu.ShowEffectUp"});
             EXPECT_EQ(r.net.LogCount("Role up lvl 4"), 1);
         }},
        {"28 with no card risen plays nothing, though card 7 is owned",
         [](ReplyRig& r) { r.Reply13(28, Params({{19, Packed(Player(7))}})); },
         [](ReplyRig& r) {
             EXPECT_TRUE(r.Calls().empty());
             EXPECT_EQ(r.data->User->Base.Gold, 7);
         }},
        {"34 conquest opponents", [](ReplyRig& r) {
             // Key 67 holds names joined with semicolons, so "bo;an" becomes two entries. Key 71
             // is the list of opponents and replaces the one held.
             r.Reply13(34, Params({{67, T("bo;an")}, {71, PackedList<UserGameKV>({Member(8, "bo"), Member(9, "an")})}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(*r.data->ListKillConquest, (std::vector<std::string>{"bo", "an"}));
             EXPECT_EQ(Ids(r.data->ListConquest), (std::vector<std::int32_t>{8, 9}));
             EXPECT_EQ(r.Calls(), Calls{"Menu.LoadListConquest"});
         }},
        {"34 without kills keeps them and still replaces the opponents", [](ReplyRig& r) {
             // Both lists are filled beforehand. With key 67 absent the names must survive, while
             // the opponent with id 1 gives way to the one with id 9.
             r.data->ListKillConquest = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"old"});
             r.data->ListConquest->push_back(Member(1, "x"));
             r.Reply13(34, Params({{71, PackedList<UserGameKV>({Member(9, "an")})}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(*r.data->ListKillConquest, std::vector<std::string>{"old"});
             EXPECT_EQ(Ids(r.data->ListConquest), std::vector<std::int32_t>{9});
         }},
        {"38 after a request for a town to attack enters it in conquest mode with the id sent", [](ReplyRig& r) {
             // The reply holds just the town's text. The battle id 7 and the scene that asked are
             // remembered from this request, so it has to go out before the reply is fed in.
             WorldmapNet::Instance(r.net.world)->SendLoadBuildingEnemy("bo", 7);
             r.Reply13(38, Params({{67, T("<item/>")}}));
             r.net.Frame();
         },
         [](ReplyRig& r) {
             EXPECT_EQ(*r.data->XMLBuildingEnemy, "<item/>");
             EXPECT_TRUE(r.data->ConquestMode);
             EXPECT_EQ(r.data->IDBattleTown, 7);
             EXPECT_EQ(*r.data->nameScene, "BuildCity");
             EXPECT_EQ(r.net.world.GetScenes().ActiveSceneName(), "loadingcity");
         }},
        {"38 without a town, with an empty one or a new one changes nothing", [](ReplyRig& r) {
             // Each reply gets a request of its own, so that it is turned down for its text and
             // not as a reply that no request waits for.
             for (auto params : {Params({}), Params({{67, T("")}}), Params({{67, T("New")}})}) {
                 WorldmapNet::Instance(r.net.world)->SendLoadBuildingEnemy("bo", 0);
                 r.Reply13(38, params);
             }
             r.net.Frame();
         },
         [](ReplyRig& r) {
             EXPECT_FALSE(r.data->ConquestMode);
             EXPECT_FALSE(r.data->XMLBuildingEnemy.has_value());
             EXPECT_NE(r.net.world.GetScenes().ActiveSceneName(), "loadingcity");
             EXPECT_EQ(r.net.LogCount("the enemy town reply has no town to enter (no text)"), 1);
             EXPECT_EQ(r.net.LogCount("the enemy town reply has no town to enter (empty)"), 1);
             EXPECT_EQ(r.net.LogCount("the enemy town reply has no town to enter (a new town)"), 1);
         }},
        {"38 that no request waits for starts no attack", [](ReplyRig& r) {
             r.Reply13(38, Params({{67, T("<item/>")}}));
             r.net.Frame();
         },
         [](ReplyRig& r) {
             EXPECT_FALSE(r.data->ConquestMode);
             EXPECT_FALSE(r.data->XMLBuildingEnemy.has_value());
             EXPECT_EQ(r.net.world.GetScenes().ActiveSceneName(), "menu");
             EXPECT_EQ(r.net.LogCount("an enemy town reply that no request waits for is dropped"), 1);
         }},
        {"38 twice after a revenge request is taken once", [](ReplyRig& r) {
             WorldmapNet::Instance(r.net.world)->SendLoadBuildingEnemy("bo", 3);
             r.Reply13(38, Params({{67, T("<item/>")}}));
             r.net.Frame();
             // The attack of that revenge has been played and left; the repeated reply comes.
             r.data->ConquestMode = false;
             // -1 differs from the requested id 3, so if the repeated reply were accepted, the id
             // would change and the loading scene would come up again.
             r.data->IDBattleTown = -1;
             r.Load("menu");
             r.Reply13(38, Params({{67, T("<item/>")}}));
             r.net.Frame();
         },
         [](ReplyRig& r) {
             EXPECT_FALSE(r.data->ConquestMode);
             EXPECT_EQ(r.data->IDBattleTown, -1);
             EXPECT_EQ(r.net.world.GetScenes().ActiveSceneName(), "menu");
             // Taking the first reply used the request up and set the remembered id back to 0,
             // which is why the second one finds nothing waiting.
             EXPECT_EQ(WorldmapNet::Instance(r.net.world)->LastEnemyTownBattleId(), 0);
             EXPECT_EQ(r.net.LogCount("an enemy town reply that no request waits for is dropped"), 1);
         }},
        {"38 after the asking screen was left for a battle is dropped", [](ReplyRig& r) {
             WorldmapNet::Instance(r.net.world)->SendLoadBuildingEnemy("bo", 0);
             // The request remembers that it was made in 'menu'. The scene changes before the
             // reply comes, and a late reply must not pull the player out of a battle.
             r.Load("gameplay1PVP");
             r.Reply13(38, Params({{67, T("<item/>")}}));
             r.net.Frame();
         },
         [](ReplyRig& r) {
             EXPECT_FALSE(r.data->ConquestMode);
             EXPECT_EQ(r.net.world.GetScenes().ActiveSceneName(), "gameplay1PVP");
             EXPECT_EQ(r.net.LogCount("the enemy town reply is dropped: it was asked for in scene 'menu', scene 'gameplay1PVP' is loaded"), 1);
         }},
        {"51 own town goes through the loading scene", [](ReplyRig& r) {
             r.Reply13(51, Params({{67, T("<town/>")}}));
             r.net.Frame();
         },
         [](ReplyRig& r) {
             EXPECT_EQ(*r.data->XMLBuilding, "<town/>");
             EXPECT_EQ(*r.data->nameScene, "BuildCity");
             EXPECT_EQ(r.net.world.GetScenes().ActiveSceneName(), "loadingcity");
         }},
        {"72 chest slot", [](ReplyRig& r) { r.Reply13(72, Params({{1, I(902)}, {2, I(1)}, {67, T("10:30")}})); },
         [](ReplyRig& r) { EXPECT_EQ(r.Calls(), Calls{"Menu.UpdateChest(902,1,10:30)"}); }},
        {"73 tower chest", [](ReplyRig& r) { r.Reply13(73, Params({{1, I(6)}, {19, Packed(Player(9))}})); },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->User->Base.Gold, 9);
             EXPECT_EQ(r.Calls(), (Calls{"Menu.OpenChestTower(6)", "Menu.UpdateChestTower"}));
         }},
        {"74 gold rise only", [](ReplyRig& r) { r.Reply13(74, Params({{19, Packed(Player(1250, 45))}})); },
         [](ReplyRig& r) { EXPECT_EQ(r.Calls(), Calls{"Menu.GoldGetShow(1,50)"}); }},
        {"74 both rise", [](ReplyRig& r) { r.Reply13(74, Params({{19, Packed(Player(1201, 50))}})); },
         [](ReplyRig& r) { EXPECT_EQ(r.Calls(), (Calls{"Menu.GoldGetShow(1,1)", "Menu.GemsGetEnable(2,5)"})); }},
        {"74 both fall", [](ReplyRig& r) { r.Reply13(74, Params({{19, Packed(Player(100, 1))}})); },
         [](ReplyRig& r) {
             // The effects show the rise over the held 1200 gold and 45 gems: 1250 gold gives 50,
             // and 1201 gold with 50 gems gives 1 and 5. Here both fall, to 100 and 1, so nothing
             // is shown, yet the lower amounts are stored.
             EXPECT_TRUE(r.Calls().empty());
             EXPECT_EQ(r.data->User->Base.Gems, 1);
         }},
        {"76 hero shop in the menu", [](ReplyRig& r) { r.Reply13(76, Params({{19, Packed(Player())}})); },
         [](ReplyRig& r) { EXPECT_EQ(r.Calls(), Calls{"Shop.Refresh"}); }},
        {"76 refused in the menu lets the shop take presses again, the player kept",
         [](ReplyRig& r) { r.Reply13(76, Params({{19, Packed(Player(3))}}), 11); },
         [](ReplyRig& r) {
             // Return code 11 is a refusal, so the player in the reply is not taken. The shop must
             // still be refreshed, otherwise it would go on ignoring presses.
             EXPECT_EQ(r.Calls(), Calls{"Shop.Refresh"});
             EXPECT_NE(r.data->User->Base.Gold, 3);
         }},
        {"76 outside the menu only replaces", [](ReplyRig& r) { r.Reply13(76, Params({{19, Packed(Player(3))}})); },
         [](ReplyRig& r) {
             EXPECT_TRUE(r.Calls().empty());
             EXPECT_EQ(r.data->User->Base.Gold, 3);
         },
         "BuildCity"},
        {"77 create clan", [](ReplyRig& r) { r.Reply13(77, Params({{19, Packed(Player())}})); },
         [](ReplyRig& r) { EXPECT_EQ(r.Calls(), Calls{"Clan.CheckShowBtn"}); }},
        {"78 search results on the no-clan tab", [](ReplyRig& r) {
             // Tab 1 sends the redraw to the search of a player without a clan. The next case
             // leaves the tab alone, and the redraw goes to the other search screen.
             r.net.world.FindComponent<FakeMenu>()->Tab = 1;
             r.Reply13(78, Params({{71, PackedList<Clan>({MakeClan(5, 1, {}), MakeClan(2, 1, {})})}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(Ids(r.data->ListClanSearch), (std::vector<std::int32_t>{5, 2}));
             EXPECT_EQ(r.Calls(), Calls{"NoGuildSearch.LoadListClan"});
         }},
        {"78 empty results empty the list", [](ReplyRig& r) {
             r.data->ListClanSearch->push_back(MakeClan(5, 1, {}));
             r.Reply13(78, Params({{71, PackedList<Clan>({})}}));
         },
         [](ReplyRig& r) {
             EXPECT_TRUE(r.data->ListClanSearch->empty());
             EXPECT_EQ(r.Calls(), Calls{"InGuildSearch.LoadListClan"});
         }},
        {"80 clan profile", [](ReplyRig& r) { r.Reply13(80, Params({{71, PackedList<Clan>({MakeClan(44, 1, {Member(3, "x")})})}})); },
         [](ReplyRig& r) { EXPECT_EQ(r.Calls(), Calls{"Clan.LoadClanProfile(44)"}); }},
        {"80 empty list", [](ReplyRig& r) { r.Reply13(80, Params({{71, PackedList<Clan>({})}})); },
         [](ReplyRig& r) { EXPECT_TRUE(r.Calls().empty()); }},
        {"81 join asks for the clan log", [](ReplyRig& r) { r.Reply13(81, Params({{19, Packed(Player())}})); },
         [](ReplyRig& r) {
             EXPECT_EQ(r.Calls(), (Calls{"Clan.LoadMyClan", "Clan.CheckShowBtn"}));
             // Joining makes the client send sub-code 94 by itself. The request reaches the server
             // a little later, so the test runs the client until the newest request is that one;
             // only then is its clan id read.
             ASSERT_TRUE(r.net.Until([&] {
                 auto q = r.net.server.Requests();
                 auto* sub = q.back().Request.Parameters.Get<std::uint8_t>(0);
                 return sub && *sub == 94;
             }));
             EXPECT_EQ(*r.net.server.Requests().back().Request.Parameters.Get<std::int32_t>(1), kClanId);
         }},
        {"82 leave", [](ReplyRig& r) { r.Reply13(82, Params({{19, Packed(Player())}})); },
         [](ReplyRig& r) { EXPECT_EQ(r.Calls(), (Calls{"Clan.LoadMyClan", "Clan.LoadEventClan", "Clan.CheckShowBtn"})); }},
        {"94 clan log keeps accented letters", [](ReplyRig& r) {
             // The log comes as raw bytes. E1 BA A7 and C3 A9 are valid UTF-8 and must pass
             // through unchanged; FF can never occur in UTF-8 and must come out as the replacement
             // character U+FFFD, bytes EF BF BD.
             std::string text = "<ClanLogs>Tr\xE1\xBA\xA7n \xC3\xA9 \xFF</ClanLogs>";
             r.Reply13(94, Params({{67, B(ByteArray(text.begin(), text.end()))}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(r.Calls(), Calls{"Chat.LoadClanLogFromXml(<ClanLogs>Tr\xE1\xBA\xA7n \xC3\xA9 \xEF\xBF\xBD</ClanLogs>)"});
         }},
        {"94 without the log and 89 do nothing", [](ReplyRig& r) {
             // Reply 94 lacks its text. Reply 89 does carry a player with 1 gold, so the unchanged
             // 1200 shows that this sub-code is ignored.
             r.Reply13(94, {});
             r.Reply13(89, Params({{19, Packed(Player(1))}}));
         },
         [](ReplyRig& r) {
             EXPECT_TRUE(r.Calls().empty());
             EXPECT_EQ(r.data->User->Base.Gold, 1200);
         }},
    });
}

// Event codes are numbered apart from the sub-codes of operation 13, so event 28 has nothing to do
// with reply 28. The player record also moves between keys: event 1 has it under 2, event 7 under
// 1 and event 11 under 19.
TEST(WorldmapNet, ServerEventsUpdateTheStateAndCallTheirScreens) {
    // Builds event 5. The kind decides where the amount is booked: kind 2 puts 40 under elixir and
    // leaves the gold at 0. The battle number is what ties a counter-attack to the raid it
    // answers.
    auto raid = [](const char* mode, int battle, int kind = 1, int amount = 40) {
        return Params({{67, T("Tuan")}, {68, T(mode)}, {69, T("win")}, {1, I(300)}, {2, I(kind)}, {3, I(amount)},
                       {4, I(battle)}});
    };
    // Builds event 30 for the player's own clan, with one feed entry whose id is 60. The receiver
    // matters to a kick, where it names the member who is removed.
    auto feedLine = [](int kind, int user, int receiver = 0, const char* what = "chat") {
        return Params({{67, T(what)}, {1, I(kClanId)}, {2, Packed(Entry(60, kind, user, receiver))}});
    };
    RunCases({
        {"1 chat", [](ReplyRig& r) { r.Event(1, Params({{2, Packed(Player(2))}})); },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->User->Base.Gold, 2);
             EXPECT_EQ(r.Calls(), Calls{"Clan.LoadEventClan"});
         }},
        {"2 battle players are read and dropped", [](ReplyRig& r) {
             r.Event(2, Params({{1, Packed(Player(5))}, {2, Packed(Player(6))}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->User->Base.Gold, 1200);
             EXPECT_EQ(r.net.LogCount("battle net event"), 1);
             EXPECT_TRUE(r.Calls().empty());
         }},
        {"3 clan chest with the profile open", [](ReplyRig& r) {
             r.net.world.FindComponent<FakeMenu>()->ProfileOpen = true;
             r.Event(3, Params({{0, Value(std::uint8_t{101})}, {1, Packed(Player(3))}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->User->Base.Gold, 3);
             EXPECT_EQ(r.Calls(), Calls{"Clan.ProfileShowUI"});
         }},
        {"5 defence appended with the next id", [=](ReplyRig& r) {
             // The id is counted on from the log, 7 + 1 = 8. The battle number 12 in the event
             // does not become the id of a defence.
             r.data->ListBattleTown = {Raid(3), Raid(7)};
             r.Event(5, raid("defense", 12, 2, 40));
         },
         [](ReplyRig& r) {
             ASSERT_EQ(r.data->ListBattleTown.size(), 3u);
             const LogTown& e = r.data->ListBattleTown.back();
             EXPECT_EQ(e.ID, 8);
             EXPECT_EQ(e.ExilirTownReward, 40);
             EXPECT_EQ(e.GoldTownReward, 0);
             EXPECT_EQ(e.Checked, "No");
             EXPECT_EQ(e.ReFight, "No");
             EXPECT_TRUE(std::regex_match(e.Time, std::regex(R"(\d{4}-\d{2}-\d{2} \d{1,2}:\d{2}:\d{2})"))) << e.Time;
             EXPECT_TRUE(r.Calls().empty());
         }},
        {"5 counter-attack marks the raid and opens the log in town", [=](ReplyRig& r) {
             // The battle number 12 matches the raid's id, so "Attack" adds no entry and turns
             // that raid's mark to "Yes". The log screen opens because the scene is the town.
             r.data->ListBattleTown = {Raid(12)};
             r.Event(5, raid("Attack", 12));
         },
         [](ReplyRig& r) {
             ASSERT_EQ(r.data->ListBattleTown.size(), 1u);
             EXPECT_EQ(r.data->ListBattleTown[0].ReFight, "Yes");
             EXPECT_EQ(r.Calls(), Calls{"Town.ShowRaidLog(2)"});
         },
         "BuildCity"},
        {"6 battle history", [](ReplyRig& r) {
             r.Event(6, Params({{67, T("logBattle")}, {44, PackedArray<BattleLogNew>({Battle(4, "a"), Battle(8, "b")})}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(Ids(r.data->User->ListBattleLog), (std::vector<std::int32_t>{4, 8}));
             EXPECT_EQ(r.Calls(), Calls{"History.LoadUI"});
         }},
        {"7 kick replaces the player and redraws nothing", [](ReplyRig& r) { r.Event(7, Params({{1, Packed(Player(7))}})); },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->User->Base.Gold, 7);
             EXPECT_TRUE(r.Calls().empty());
         }},
        {"11 award", [](ReplyRig& r) { r.Event(11, Params({{19, Packed(Player())}, {1, I(100)}, {2, I(5)}, {3, I(2)}, {4, I(1)}})); },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->GoldReward, 100);
             EXPECT_EQ(r.data->IndexGetReward, 1);
             EXPECT_EQ(r.data->RewardRemain, (std::array<std::int32_t, 2>{5, 2}));
         }},
        {"12 rankings", [](ReplyRig& r) {
             r.Event(12, Params({{1, PackedArray<UserGameKV>({Member(4, "a"), Member(2, "b")})}, {2, PackedArray<Clan>({})}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(Ids(r.data->ListTopUser), (std::vector<std::int32_t>{4, 2}));
             EXPECT_TRUE(r.data->ListTopClan->empty());
             EXPECT_EQ(r.Calls(), Calls{"Rank.TabPlayer_click"});
         }},
        {"13 friends", [](ReplyRig& r) { r.Event(13, Params({{1, PackedArray<UserGameKV>({Member(6, "f")})}})); },
         [](ReplyRig& r) {
             EXPECT_EQ(Ids(r.data->ListFriend), std::vector<std::int32_t>{6});
             EXPECT_EQ(r.Calls(), Calls{"Clan.LoadListFriend"});
         }},
        {"18 own clan without the player, points unchanged", [](ReplyRig& r) {
             // The clan in the event does not list the player, and its 900 points equal those
             // held. The player's clan id is therefore cleared, the held clan with its two members
             // stays, and the search entry's points go from 1 to 900.
             r.data->ListClanSearch->push_back(MakeClan(kClanId, 1, {Member(1, "keep")}));
             r.Event(18, Params({{1, Packed(MakeClan(kClanId, 900, {Member(77, "Minh")}))}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->User->Base.ClanID, 0);
             EXPECT_EQ(r.data->User->clan->MemberUsers->size(), 2u);
             EXPECT_EQ(r.data->ListClanSearch->front()->Base.VictoryPoint, 900);
             EXPECT_EQ(r.data->ListClanSearch->front()->MemberUsers->size(), 1u);
             EXPECT_EQ(r.Calls(), Calls{"InGuildSearch.LoadListClan"});
         }},
        {"18 own clan with new points is installed", [](ReplyRig& r) {
             // With 950 points, which differ from the held ones, the clan is installed and the
             // player keeps the clan id, although the member list lacks the player here too.
             // IDClanView names the clan being viewed, so that profile is redrawn as well.
             r.data->IDClanView = kClanId;
             r.Event(18, Params({{1, Packed(MakeClan(kClanId, 950, {Member(77, "Minh")}))}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->User->Base.ClanID, kClanId);
             EXPECT_EQ(r.data->User->clan->Base.VictoryPoint, 950);
             EXPECT_EQ(r.Calls(), (Calls{"Clan.LoadMyClan", "Clan.LoadClanProfile(31)"}));
         }},
        {"18 outside the menu changes nothing", [](ReplyRig& r) {
             // In town even the search entry keeps its single point, so the event is dropped whole
             // and not just left undrawn.
             r.data->ListClanSearch->push_back(MakeClan(kClanId, 1, {}));
             r.Event(18, Params({{1, Packed(MakeClan(kClanId, 950, {}))}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->User->Base.ClanID, kClanId);
             EXPECT_EQ(r.data->ListClanSearch->front()->Base.VictoryPoint, 1);
         },
         "BuildCity"},
        {"19 replay of an own battle on the red side", [](ReplyRig& r) {
             // The player's side comes from the battle record: the entry with the own id is on
             // team "Enemy", so MyTeam becomes "Enemy".
             r.data->User->ListBattleLog->push_back(Battle(70, "x", {Teammate(9, "Player"), Teammate(kOwnId, "Enemy")}));
             r.Event(19, Params({{1, PackedArray<BattleReplay>({})}, {2, I(70)}, {3, PackedArray<UserGameKV>({Member(9, "a")})}}));
             r.net.Frame();
         },
         [](ReplyRig& r) {
             EXPECT_EQ(*r.data->MyTeam, "Enemy");
             EXPECT_EQ(r.data->BattleLogReplay->Id(), 70);
             EXPECT_TRUE(r.data->BattleReplay->empty());
             EXPECT_EQ(Ids(r.data->mListPlayerinBattle), std::vector<std::int32_t>{9});
             EXPECT_EQ(r.net.world.GetScenes().ActiveSceneName(), "load_battlereplay");
         }},
        {"19 replay of a shared battle outside the history", [](ReplyRig& r) {
             // Battle 71 is not in the history and is found among the shared battles. The player
             // fought on neither side, so MyTeam falls back to "Player". The history entry has the
             // player on "Enemy", which would show if the wrong battle were used.
             r.data->User->ListBattleLog->push_back(Battle(70, "x", {Teammate(kOwnId, "Enemy")}));
             r.data->BattlesTivi->push_back(Battle(71, "y", {Teammate(9, "Player"), Teammate(8, "Enemy")}));
             r.Event(19, Params({{1, PackedArray<BattleReplay>({})}, {2, I(71)}, {3, PackedArray<UserGameKV>({})}}));
             r.net.Frame();
         },
         [](ReplyRig& r) {
             EXPECT_EQ(*r.data->MyTeam, "Player");
             EXPECT_EQ(r.data->BattleLogReplay->Id(), 71);
             EXPECT_EQ(r.net.world.GetScenes().ActiveSceneName(), "load_battlereplay");
         }},
        {"19 replay of a battle in neither list stays in the scene", [](ReplyRig& r) {
             r.data->BattlesTivi->push_back(Battle(71, "y", {}));
             // The state of an earlier replay is put in place first, so that a refusal after a
             // partial write would show. The event asks for battle 72, which neither list has.
             r.data->BattleLogReplay = Battle(5, "z", {});
             r.data->MyTeam = "Enemy";
             r.data->mListPlayerinBattle = NewList<UserGameKV>();
             r.Event(19, Params({{1, PackedArray<BattleReplay>({})}, {2, I(72)}, {3, PackedArray<UserGameKV>({Member(9, "a")})}}));
             r.net.Frame();
         },
         [](ReplyRig& r) {
             EXPECT_EQ(r.net.LogCount("replay of battle 72: it is neither in the player's history nor among the shared battles"), 1);
             EXPECT_EQ(r.net.world.GetScenes().ActiveSceneName(), "menu");
             // The replay state of before stays whole.
             EXPECT_EQ(r.data->BattleLogReplay->Id(), 5);
             EXPECT_EQ(*r.data->MyTeam, "Enemy");
             EXPECT_TRUE(r.data->mListPlayerinBattle->empty());
         }},
        {"20 invitation in the menu", [](ReplyRig& r) { r.Event(20, Params({{1, Packed(Player())}, {67, T("Minh")}})); },
         [](ReplyRig& r) {
             EXPECT_EQ(r.Prefs().GetString("InviteBattle"), "Minh");
             EXPECT_EQ(r.gui->Toasts, std::vector<std::string>{"Minh" + r.data->TranslateText("MsgInvite")});
             EXPECT_EQ(r.Calls(), Calls{"Menu.ShowFriendlyIcon"});
         }},
        {"20 invitation in town only remembers", [](ReplyRig& r) { r.Event(20, Params({{1, Packed(Player())}, {67, T("Minh")}})); },
         [](ReplyRig& r) {
             EXPECT_EQ(r.Prefs().GetString("InviteBattle"), "Minh");
             EXPECT_TRUE(r.gui->Toasts.empty());
         },
         "BuildCity"},
        {"21 accepted, own room: a box that closes itself", [](ReplyRig& r) {
             // Key 67 names the owner of the room and 68 the other player. "Lan Anh" is the
             // signed-in player, so the room is the player's own and a box asks first. The next
             // case swaps the names, and the invitation opens without a box.
             r.Event(21, Params({{67, T("Lan Anh")}, {68, T("Minh")}, {1, I(3)}, {2, I(0)}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(*r.data->OpenRoomPlayer, "Lan Anh");
             EXPECT_EQ(*r.data->EnemyFriendlyMatchPlayer, "Minh");
             EXPECT_EQ(r.data->ArenaFriendlyeMode, 3);
             ASSERT_EQ(r.gui->Boxes.size(), 1u);
             const Box& b = r.gui->Boxes[0];
             EXPECT_EQ(b.Text, r.data->TranslateText("AcceptBattle"));
             EXPECT_EQ(b.Title, "Minh");
             EXPECT_EQ(b.Target, ReplyScreens::Of(r.net.world).MenuHub.Object());
             EXPECT_EQ(b.Func, "OpenBattleInvite");
             EXPECT_TRUE(b.Ok && b.Close);
             // After 9 counts the box calls Close_btn on its own object, so an unanswered box goes
             // away by itself. Its OK button is bound to OpenBattleInvite on the menu instead.
             EXPECT_EQ(b.CountDown, 9);
             EXPECT_EQ(b.CountDownTarget, b.Object);
             EXPECT_EQ(b.CountDownFunc, "Close_btn");
             EXPECT_TRUE(r.Calls().empty());
         }},
        {"21 accepted, other's room: the invitation opens at once", [](ReplyRig& r) {
             r.Event(21, Params({{67, T("Minh")}, {68, T("Lan Anh")}, {1, I(3)}, {2, I(0)}}));
         },
         [](ReplyRig& r) {
             EXPECT_TRUE(r.gui->Boxes.empty());
             EXPECT_EQ(r.Calls(), Calls{"Menu.OpenBattleInvite"});
         }},
        {"21 outside the menu is ignored", [](ReplyRig& r) { r.Event(21, Params({{67, T("Minh")}, {68, T("x")}, {1, I(3)}})); },
         [](ReplyRig& r) { EXPECT_FALSE(r.data->OpenRoomPlayer); }, "BuildCity"},
        {"22 clan invitation replaces the player and redraws nothing",
         [](ReplyRig& r) { r.Event(22, Params({{1, Packed(Player(22))}})); },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->User->Base.Gold, 22);
             EXPECT_TRUE(r.Calls().empty());
         }},
        {"23 battle end with a level rise", [](ReplyRig& r) { r.Event(23, Params({{1, Packed(Player(1290, 45, 5))}, {2, I(31)}})); },
         [](ReplyRig& r) {
             // The gold won is the difference to the player held before, 1290 - 1200 = 90, so the
             // old amount is needed even though the new record replaces it.
             EXPECT_EQ(r.data->GoldRewardWIn, 90);
             EXPECT_EQ(r.Prefs().GetInt("LvlUp"), 1);
             EXPECT_EQ(r.Calls(), Calls{"Match.SetPointVictory(31,90)"});
         },
         "gameplay1PVP"},
        {"23 battle end, same level and gold", [](ReplyRig& r) { r.Event(23, Params({{1, Packed(Player())}, {2, I(-20)}})); },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->GoldRewardWIn, 0);
             // Without a rise the key is not written at all. The points keep their sign, so a loss
             // reaches the screen as -20.
             EXPECT_FALSE(r.Prefs().HasKey("LvlUp"));
             EXPECT_EQ(r.Calls(), Calls{"Match.SetPointVictory(-20,0)"});
         },
         "gameplay1PVP"},
        {"24 bot opponent", [](ReplyRig& r) { r.Event(24, Params({{67, T("Bot Ky")}})); },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->InfoEnemyTeam.Name, "Bot Ky");
             EXPECT_TRUE(r.data->PlayerAI_PvP);
         }},
        {"27 asks the login scene for the Facebook flow's nickname", [](ReplyRig& r) { r.Event(27, {}); },
         [](ReplyRig& r) { EXPECT_EQ(r.Calls(), Calls{"Login.ShowNickFacebook"}); }, "Login"},
        {"27 without the login scene does nothing", [](ReplyRig& r) { r.Event(27, {}); },
         [](ReplyRig& r) { EXPECT_TRUE(r.Calls().empty()); }},
        {"28 outside the menu sets the member online without a redraw", [](ReplyRig& r) {
             r.Event(28, Params({{1, I(77)}, {67, T("Minh")}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->User->clan->MemberUsers->at(1)->Base.OnlineServers, 1);
             EXPECT_TRUE(r.Calls().empty());
         },
         "BuildCity"},
        {"28 and 29 member online and offline", [](ReplyRig& r) {
             r.Event(28, Params({{1, I(77)}, {67, T("Minh")}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->User->clan->MemberUsers->at(1)->Base.OnlineServers, 1);
             EXPECT_EQ(r.Calls(), Calls{"Clan.LoadMyClan"});
             // Going offline is tested here because it needs the online state first. Member 4000
             // is not in the clan: that event finds nobody and adds no third redraw.
             r.Event(29, Params({{1, I(77)}, {67, T("Minh")}}));
             EXPECT_EQ(r.data->User->clan->MemberUsers->at(1)->Base.OnlineServers, 0);
             r.Event(29, Params({{1, I(4000)}, {67, T("x")}}));
             EXPECT_EQ(r.Calls().size(), 2u);
         }},
        {"30 own chat line scrolls to it", [=](ReplyRig& r) { r.Event(30, feedLine(1, kOwnId)); },
         [](ReplyRig& r) {
             EXPECT_EQ(Ids(r.data->EventGuild), std::vector<std::int32_t>{60});
             EXPECT_EQ(r.Calls(), (Calls{"Chat.RefeshList(false)", "Chat.MoveToPosition(0)"}));
         }},
        {"30 another member's line and another clan's", [=](ReplyRig& r) {
             r.Event(30, feedLine(1, 77));
             // The first line belongs to the player's clan and is added. The second, sent under
             // clan id 999, must be dropped, which leaves one entry and one redraw.
             auto other = feedLine(1, 77);
             other.Set(1, I(999));
             r.Event(30, other);
         },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->EventGuild->size(), 1u);
             EXPECT_EQ(r.Calls(), Calls{"Chat.RefeshList(false)"});
         }},
        {"30 kick of another member only appends", [=](ReplyRig& r) { r.Event(30, feedLine(5, 77, 88, "kickClan")); },
         [](ReplyRig& r) {
             // A kick ends the membership only when the receiver is the player. Here member 88 is
             // removed, so the line is added and the clan id stays.
             EXPECT_EQ(r.data->EventGuild->size(), 1u);
             EXPECT_EQ(r.data->User->Base.ClanID, kClanId);
         }},
        {"30 kick of the player", [=](ReplyRig& r) {
             r.data->IDClanView = kClanId;
             r.Event(30, feedLine(5, 77, kOwnId, "kickClan"));
         },
         [](ReplyRig& r) {
             EXPECT_TRUE(r.data->EventGuild->empty());
             EXPECT_EQ(r.data->User->Base.ClanID, 0);
             EXPECT_EQ(r.data->IDClanView, 0);
             EXPECT_EQ(r.Calls(), (Calls{"Clan.ProfileClose", "Clan.LoadMyClan", "Clan.LoadEventClan",
                                         "Clan.CheckShowBtn", "Chat.RefeshList(false)"}));
         }},
        {"30 collected donation", [](ReplyRig& r) {
             // The player id travels as a float under key 72 and must come out as the whole number
             // 1234. The screen call takes the values in the key order 4, 72, 2, 3.
             r.Event(30, Params({{67, T("getCard")}, {1, I(kClanId)}, {2, I(5)}, {3, I(4)}, {4, I(61)}, {72, Value(1234.0f)}}));
         },
         [](ReplyRig& r) { EXPECT_EQ(r.Calls(), Calls{"Chat.UpdateCardReceive(61,1234,5,4)"}); }},
        {"30 outside the menu is dropped", [=](ReplyRig& r) { r.Event(30, feedLine(1, kOwnId)); },
         [](ReplyRig& r) { EXPECT_TRUE(r.data->EventGuild->empty()); }, "BuildCity"},
        {"31 withdrawn offer removes the first of two", [](ReplyRig& r) {
             // Both offers belong to user 77 and have kind 10. One withdrawal removes one offer,
             // the first in the list, and the shown list follows.
             r.data->EventGuild->push_back(Entry(1, 10, 77));
             r.data->EventGuild->push_back(Entry(2, 10, 77));
             r.net.world.FindComponent<FakeMenu>()->Shown = {1, 2};
             r.Event(31, Params({{1, I(kClanId)}, {2, I(77)}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(Ids(r.data->EventGuild), std::vector<std::int32_t>{2});
             EXPECT_EQ(r.net.world.FindComponent<FakeMenu>()->Shown, std::vector<int>{2});
             EXPECT_EQ(r.Calls(), Calls{"Chat.RefeshList(false)"});
         }},
        {"32 room players for the own room start the battle", [](ReplyRig& r) {
             // The battle starts when key 68 equals the room the client is in. The next case sends
             // room-8 instead: the players are replaced, but the scene stays.
             r.room = "room-7";
             r.Event(32, Params({{1, I(0)}, {2, I(1)}, {68, T("room-7")}, {3, I(30)}, {71, PackedArray<UserGameKV>({Member(9, "a")})}}));
             r.net.Frame();
         },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->ValueWinTroppies, 30);
             EXPECT_EQ(Ids(r.data->mListPlayerinBattle), std::vector<std::int32_t>{9});
             EXPECT_EQ(r.net.world.GetScenes().ActiveSceneName(), "load_battle");
         }},
        {"32 for another room only replaces the players", [](ReplyRig& r) {
             r.room = "room-7";
             r.Event(32, Params({{1, I(0)}, {2, I(1)}, {68, T("room-8")}, {3, I(30)}, {71, PackedArray<UserGameKV>({})}}));
             r.net.Frame();
         },
         [](ReplyRig& r) {
             EXPECT_TRUE(r.data->mListPlayerinBattle->empty());
             EXPECT_EQ(r.net.world.GetScenes().ActiveSceneName(), "menu");
         }},
        {"33 clan chest is only logged", [](ReplyRig& r) { r.Event(33, Params({{1, I(5)}, {67, T("x")}})); },
         [](ReplyRig& r) {
             EXPECT_EQ(std::count(r.net.log.begin(), r.net.log.end(), "info: chest clan event 5"), 1);
             EXPECT_EQ(r.data->User->Base.Gold, 1200);
             EXPECT_TRUE(r.Calls().empty());
         }},
        {"unknown and ignored codes change nothing", [](ReplyRig& r) {
             r.Event(4, Params({{1, Packed(Player(1))}}));
             r.Event(99, Params({{1, Packed(Player(1))}}));
             r.Reply13(200, Params({{19, Packed(Player(1))}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->User->Base.Gold, 1200);
             EXPECT_TRUE(r.Calls().empty());
         }},
    });
}

// How much of a broken message survives depends on its handler. One that stores as it reads keeps
// what came before the failure, as event 23 does with the player; one that reads everything first
// stores nothing, as event 12 does.
TEST(WorldmapNet, MalformedRepliesAndEventsStopWhereTheyFailAndTheClientGoesOn) {
    // None of the four bytes is zero, so building the string from the literal keeps them all.
    std::string garbage = "\x78\x9c\x01\x02";
    RunCases({
        {"event 23 with an unreadable player", [&](ReplyRig& r) {
             r.Event(23, Params({{1, B(ByteArray(garbage.begin(), garbage.end()))}, {2, I(3)}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->User->Base.Gold, 1200);
             EXPECT_EQ(r.net.LogCount("error: event 23 BattleEnd: key 1 (UserGameKV) does not decode"), 1);
         },
         "gameplay1PVP"},
        {"event 23 without its points keeps the new player", [](ReplyRig& r) { r.Event(23, Params({{1, Packed(Player(1300))}})); },
         [](ReplyRig& r) {
             // The player is stored and the gold won, 1300 - 1200 = 100, is worked out although
             // the points in key 2 are missing. The failure then stops the event before the screen
             // call.
             EXPECT_EQ(r.data->User->Base.Gold, 1300);
             EXPECT_EQ(r.data->GoldRewardWIn, 100);
             EXPECT_TRUE(r.Calls().empty());
             EXPECT_EQ(r.net.LogCount("error: event 23 BattleEnd: key 2 (int) is missing"), 1);
         },
         "gameplay1PVP"},
        {"event 11 with a prize of the wrong type", [](ReplyRig& r) {
             r.Event(11, Params({{19, Packed(Player(8))}, {1, I(100)}, {2, I(5)}, {3, T("2")}, {4, I(1)}}));
         },
         [](ReplyRig& r) {
             // The player is stored and stays. The prizes are taken together or not at all: key 3
             // fails, so not even the valid 100 of key 1 is kept.
             EXPECT_EQ(r.data->User->Base.Gold, 8);
             EXPECT_EQ(r.data->GoldReward, 0);
             EXPECT_EQ(r.net.LogCount("key 3 holds text, not int"), 1);
         }},
        {"reply 74 whose player is an int", [](ReplyRig& r) { r.Reply13(74, Params({{19, I(5)}})); },
         [](ReplyRig& r) {
             EXPECT_EQ(r.data->User->Base.Gold, 1200);
             EXPECT_TRUE(r.Calls().empty());
         }},
        {"reply 78 whose list holds a player", [](ReplyRig& r) {
             // The reply decodes, but its items have the wrong type. The search list is replaced
             // only after a successful read, so clan 5 is still there.
             r.data->ListClanSearch->push_back(MakeClan(5, 1, {}));
             r.Reply13(78, Params({{71, PackedList<UserGameKV>({Member(1, "x")})}}));
         },
         [](ReplyRig& r) {
             EXPECT_EQ(Ids(r.data->ListClanSearch), std::vector<std::int32_t>{5});
             EXPECT_EQ(r.net.LogCount("an item is Zentrik.Common.GameLogic.UserGameKV, not Clan"), 1);
         }},
        {"event 12 with a cut clan array keeps both rankings", [](ReplyRig& r) {
             // Half of a packed clan array cannot be decoded. The player ranking before it is
             // valid, so its absence from the state shows that both are read before either is
             // stored.
             auto clans = *PackedArray<Clan>({MakeClan(1, 1, {})}).As<ByteArray>();
             clans.resize(clans.size() / 2);
             r.Event(12, Params({{1, PackedArray<UserGameKV>({Member(4, "a")})}, {2, B(clans)}}));
         },
         [](ReplyRig& r) {
             EXPECT_TRUE(r.data->ListTopUser->empty());
             EXPECT_TRUE(r.Calls().empty());
         }},
        {"event 30 donation with a player id that is no number", [](ReplyRig& r) {
             r.Event(30, Params({{67, T("getCard")}, {1, I(kClanId)}, {2, I(5)}, {3, I(4)}, {4, I(61)},
                                 {72, Value(std::numeric_limits<float>::quiet_NaN())}}));
             // 3e12 is beyond the largest 32-bit integer, 2147483647, and converting such a float,
             // or a NaN, to a 32-bit integer is undefined in C++. Both must be turned away before
             // the conversion.
             r.Event(30, Params({{67, T("getCard")}, {1, I(kClanId)}, {2, I(5)}, {3, I(4)}, {4, I(61)}, {72, Value(3e12f)}}));
         },
         [](ReplyRig& r) {
             EXPECT_TRUE(r.Calls().empty());
             EXPECT_EQ(r.net.LogCount("which is no player id"), 2);
         }},
        {"a zone list with a bad zone id keeps the zone", [](ReplyRig& r) {
             auto before = r.data->MyZone;
             r.Reply(4, Params({{32, Value(engine::realtime::Dictionary{{Value(std::string("nope")), Value(std::string("a\nb\nc\n1\n1"))}})}}));
             EXPECT_EQ(r.data->MyZone, before);
         },
         [](ReplyRig& r) { EXPECT_EQ(r.net.LogCount("error: zone list reply: zone \"nope\" has no zone id"), 1); }},
        {"event 19 with bad steps stays in the scene", [](ReplyRig& r) {
             r.Event(19, Params({{1, I(3)}, {2, I(70)}, {3, PackedArray<UserGameKV>({})}}));
             r.net.Frame();
         },
         [](ReplyRig& r) {
             EXPECT_EQ(r.net.world.GetScenes().ActiveSceneName(), "menu");
             EXPECT_FALSE(r.data->MyTeam);
             // The next event is handled normally.
             r.Event(24, Params({{67, T("Bot")}}));
             EXPECT_TRUE(r.data->PlayerAI_PvP);
         }},
    });
}

// Gold and gems are accepted from 0 to MaxHeldCurrency, 9007199254740991, both ends included. One
// value outside that range refuses the whole message, so no other field, screen call or preference
// may change.
TEST(WorldmapNet, AmountsNobodyCanHaveRefuseTheWholeReplyAndKeepThePlayer) {
    constexpr std::int64_t max = Zentrik::Common::MaxHeldCurrency;
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    struct Amounts {
        std::int64_t gold, gems;
    };
    // Each pair has one bad amount and the held value, 1200 or 45, for the other, so a refusal can
    // be traced to a single field. The 64-bit limits matter because arithmetic on them, such as
    // taking the rise over the held amount, can overflow.
    const Amounts hostile[] = {{-500, 45}, {1200, -1}, {lowest, 45}, {highest, 45}, {1200, lowest}, {1200, highest}, {max + 1, 45}};
    // Every reply and event that brings the whole player record.
    struct Carrier {
        const char* name;
        std::function<void(ReplyRig&, const Ptr<UserGameKV>&)> send;
    };
    const Carrier carriers[] = {
        {"reply 74 gold and gems", [](ReplyRig& r, const auto& p) { r.Reply13(74, Params({{19, Packed(p)}})); }},
        {"reply 73 chest", [](ReplyRig& r, const auto& p) { r.Reply13(73, Params({{1, I(6)}, {19, Packed(p)}})); }},
        {"reply 76 next card", [](ReplyRig& r, const auto& p) { r.Reply13(76, Params({{19, Packed(p)}})); }},
        {"reply 28 card up", [](ReplyRig& r, const auto& p) { r.Reply13(28, Params({{19, Packed(p)}})); }},
        {"event 3 clan chest", [](ReplyRig& r, const auto& p) {
             r.Event(3, Params({{0, Value(std::uint8_t{101})}, {1, Packed(p)}}));
         }},
        {"event 11 award", [](ReplyRig& r, const auto& p) {
             r.Event(11, Params({{19, Packed(p)}, {1, I(100)}, {2, I(5)}, {3, I(2)}, {4, I(1)}}));
         }},
        {"event 20 invitation", [](ReplyRig& r, const auto& p) { r.Event(20, Params({{1, Packed(p)}, {67, T("Minh")}})); }},
        {"event 23 battle end", [](ReplyRig& r, const auto& p) { r.Event(23, Params({{1, Packed(p)}, {2, I(31)}})); }},
    };
    // One rig serves all the messages, unlike in RunCases. A change left by one carrier would
    // therefore still be seen after the next, and the log counts at the end are totals over the
    // whole run.
    ReplyRig rig;
    ASSERT_TRUE(rig.connected);
    ASSERT_TRUE(rig.SignIn());
    rig.Load("menu");
    rig.Calls().clear();
    auto held = rig.data->User;
    auto kept = [&](const std::string& what) {
        SCOPED_TRACE(what);
        // The same object must still be held, not an equal copy, and its amounts must not have
        // been changed in place.
        EXPECT_EQ(rig.data->User, held);
        EXPECT_EQ(held->Base.Gold, 1200);
        EXPECT_EQ(held->Base.Gems, 45);
        EXPECT_EQ(rig.data->GoldReward, 0);
        EXPECT_EQ(rig.data->GoldRewardWIn, 0);
        EXPECT_TRUE(rig.Calls().empty());
        EXPECT_FALSE(rig.Prefs().HasKey("InviteBattle"));
    };
    int refused = 0;
    for (const auto& carrier : carriers) {
        for (const auto& amounts : hostile) {
            carrier.send(rig, Player(amounts.gold, amounts.gems));
            kept(fmt::format("{}: {} gold, {} gems", carrier.name, amounts.gold, amounts.gems));
            ++refused;
        }
        // A chest that would pay or cost a negative amount is refused with its player.
        for (auto change : {+[](BaseChest& c) { c.Price = -60; }, +[](BaseChest& c) { c.GoldValueMin = -1; },
                            +[](BaseChest& c) { c.GoldValueMax = std::numeric_limits<std::int32_t>::min(); }}) {
            // Gold and gems are valid here and only the first chest is spoiled. The plus sign
            // before each lambda turns it into a plain function pointer, which gives the loop's
            // list a single element type.
            auto player = Player();
            change(player->ListChest->front()->Base);
            carrier.send(rig, player);
            kept(std::string(carrier.name) + ": a chest");
            ++refused;
        }
    }
    // 8 carriers times 7 amounts and 3 chests make 80 refusals, with one log line each.
    EXPECT_EQ(rig.net.LogCount("; the player stays as held"), refused);
    // Replies 74, 73, 76 and 28.
    EXPECT_EQ(rig.net.LogCount("error: reply to operation 13: key 19 (UserGameKV): gold -500 is outside 0..9007199254740991"), 4);
    EXPECT_EQ(rig.net.LogCount("error: event 23 BattleEnd: key 1 (UserGameKV): gems -1 is outside 0..9007199254740991"), 1);

    // An award whose prize is negative changes nothing either, its player included.
    rig.Event(11, Params({{19, Packed(Player(1300))}, {1, I(-100)}, {2, I(5)}, {3, I(2)}, {4, I(1)}}));
    // Both awards bring a valid player with 1300 gold. A prize of the wrong type leaves the new
    // player in place, but a negative prize refuses the player as well.
    rig.Event(11, Params({{19, Packed(Player(1300))}, {1, I(100)}, {2, I(std::numeric_limits<std::int32_t>::min())}, {3, I(2)}, {4, I(1)}}));
    kept("negative prizes");
    EXPECT_EQ(rig.net.LogCount("is negative; the award is not taken"), 2);

    // A raid that lost a negative amount of gold or elixir is not logged.
    rig.data->ListBattleTown.clear();
    for (int kind : {1, 2}) {
        rig.Event(5, Params({{67, T("Tuan")}, {68, T("defense")}, {69, T("win")}, {1, I(300)}, {2, I(kind)}, {3, I(-40)}, {4, I(12)}}));
    }
    EXPECT_TRUE(rig.data->ListBattleTown.empty());
    EXPECT_EQ(rig.net.LogCount("is negative; the raid is not logged"), 2);

    // The edges of what can be held are taken, and the client goes on.
    rig.Reply13(74, Params({{19, Packed(Player(max, 0))}}));
    EXPECT_EQ(rig.data->User->Base.Gold, max);
    EXPECT_EQ(rig.data->User->Base.Gems, 0);
    // The rise is 9007199254740991 - 1200, far more than a 32-bit int can show, so the effect gets
    // the largest such value, 2147483647. The balance itself is stored in full, and the gems, down
    // to 0, show nothing.
    EXPECT_EQ(rig.Calls(), (Calls{"Menu.GoldGetShow(1,2147483647)"}));
}

TEST(WorldmapNet, ASignInWithAmountsNobodyCanHaveIsRefused) {
    {
        // Its player: the client stays in the login, holding nothing of it.
        ReplyRig rig;
        ASSERT_TRUE(rig.connected);
        auto reply = SignInReply();
        reply.Set(19, Packed(Player(-500)));
        rig.Reply(5, reply);
        // Id 0 is the state without a signed-in player. GameBaseManager stays empty too, so a bad
        // player keeps out the tables that come in the same reply.
        EXPECT_EQ(rig.data->User->Id(), 0);
        EXPECT_FALSE(rig.data->GameBaseManager);
        EXPECT_TRUE(rig.Calls().empty());
        EXPECT_EQ(rig.net.LogCount("error: sign-in reply: key 19 (UserGameKV): gold -500 is outside"), 1);
    }
    // Its economy table: a negative price or amount anywhere in it keeps the tables out, as an
    // unreadable table does.
    for (auto change : {+[](_Base& b) { b.GoldUpHero = -10; }, +[](_Base& b) { b.PriceGoldPack2 = -1; },
                        +[](_Base& b) { b.GoldMinChest3_Shop = -5; }, +[](_Base& b) { b.GemsPack6 = -100; },
                        +[](_Base& b) { b.GoldSpecialChallenge = std::numeric_limits<std::int32_t>::min(); }}) {
        // Each change needs a new client: the tables must start out empty, and the log must hold
        // this refusal alone.
        ReplyRig rig;
        ASSERT_TRUE(rig.connected);
        auto tables = Tables();
        change(tables->Base);
        auto reply = SignInReply();
        reply.Set(29, Packed(tables));
        rig.Reply(5, reply);
        EXPECT_FALSE(rig.data->GameBaseManager);
        EXPECT_TRUE(rig.Calls().empty());
        EXPECT_EQ(rig.net.LogCount("is negative; the tables are not taken"), 1);
    }
}
