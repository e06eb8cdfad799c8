/*
 * Runs battles of one or two clients, the master at index 0, and checks how a unit's hit points
 * change, who may change them and what follows when they run out. Most hits travel as the remote
 * call ApplayDamage, after which frames are stepped before the result is read; a few tests call
 * DealDamage directly inside a world scope. Tests that need exact losses set the shield to 0
 * first, so that the number sent is the number lost. Where two clients play, results are often
 * read on both, since the second one learns of them over the room.
 */
#include "UnitBattle.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/match/PeerChecks.h"
#include "battle/match/controledetorre.h"
#include "battle/units/GameTimer.h"
#include "battle/units/UnitServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "skills/ui/SkillClick.h"
#include "support/RoomAnnouncer.h"

#include <limits>

namespace {

using engine::realtime::RpcTarget;
// The two extremes drive the damage arithmetic to saturation and 32-bit wrap. The larger one also
// fells a tower without the test knowing its hit points, and serves as an absurd owner level.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

struct Damage : ::testing::Test {
    UnitBattle battle;
    std::int32_t unit = 0;
    std::string name;

    // The name is kept because a hit that carries the unit's own name counts as self-inflicted,
    // which changes both the reductions and who may send it.
    void SetUp() override {
        unit = battle.Spawn("Player", 1, 3, {-3, 0, -8});
        battle.Activate(unit);
        name = battle.Unit(0, unit)->Name();
    }
    // Sends the call from client `from` to all clients, then steps 0.1 s so that it has arrived
    // before the caller reads the HP.
    void Hit(int from, std::int32_t damage, const std::string& attacker) {
        battle.Call(from, unit, "ApplayDamage", RpcTarget::All, {damage, glm::vec3(0.0f), attacker, false});
        battle.StepFor(0.1f);
    }
};

TEST_F(Damage, ReductionsOwnershipAndLimitsOfApplayDamage) {
    struct Case {
        const char* what;
        int from;  // 0 the master, who owns the unit; 1 another client
        std::int32_t damage;
        bool selfNamed;
        std::int32_t shield;
        float reduceBuff;  // "giam50satthuong" value, 0 without the buff
        std::int32_t hpAfter;
    };
    // The shield is a percentage whose share is cut to an integer: 7 x 50 / 100 = 3.5 takes off 3,
    // so 4 is lost and 996 remains. The buff is a percentage too and applies first: 100 becomes
    // 50, the shield takes 15 of that, and 35 is lost, leaving 965. In the wrapped case -30 / 100
    // is 0 in integers, so the full damage lands.
    const Case cases[] = {
        {"a hit through the shield", 0, 100, false, 30, 0, 930},
        {"the shield's share keeps its integer part", 0, 7, false, 50, 0, 996},
        {"the reduction buff comes before the shield", 0, 100, false, 30, 50, 965},
        {"a self-named cost passes every reduction", 0, 50, true, 30, 50, 950},
        {"a self-named heal from the owner, above MaxHP", 0, -50, true, 0, 0, 1050},
        {"a heal from another attacker is raised to 0", 0, -50, false, 0, 0, 1000},
        {"a self-named heal from another client is dropped", 1, -50, true, 0, 0, 1000},
        {"a self-named cost from another client is dropped", 1, 50, true, 30, 0, 1000},
        {"a heal named after another unit from another client is dropped", 1, -50, false, 0, 0, 1000},
        {"an extreme heal saturates", 0, kIntMin, true, 0, 0, kIntMax},
        // 2147483647 x 30 wraps to -30 in 32 bits, so the shield takes nothing.
        {"the shield's product wraps as 32-bit ints do", 0, kIntMax, false, 30, 0, 1000 - kIntMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one unit, which is looked up again each time; the assertion ends the test
        // if an earlier row removed it.
        auto* stats = battle.Stats(0, unit);
        ASSERT_NE(stats, nullptr);
        // Reset for each row, so that no row builds on the loss of the one before.
        stats->HP = stats->MaxHP = 1000;
        stats->ShieldHitPoint = c.shield;
        auto* control = battle.Unit(0, unit)->GetComponent<CharacterControl>();
        control->BuffGiam50SatThuong = c.reduceBuff != 0;
        control->ValueBuff = c.reduceBuff;
        // A replay keeps a unit at 0 HP, so a fatal case can be read back.
        battle.datas[0]->ReplayMode = c.hpAfter <= 0;
        Hit(c.from, c.damage, c.selfNamed ? name : std::string("Enemy_p1_hero5_eindex0"));
        EXPECT_EQ(stats->HP, c.hpAfter);
    }
    // Unchanged HP alone would not tell a dropped call from one reduced to 0; the master's log
    // line does.
    EXPECT_TRUE(battle.rooms.Logged(0, "who does not own the unit, dropped"));
}

// Damage another client asks for lands only as the master's own copy of the attacker could deal
// it: a unit of that client's user, in the fight, within what it can carry, within its reach of
// the target (anywhere for the target of an ultimate begun on the master), and no more often than
// it strikes; each kind of refusal is logged once per attacking unit.
TEST_F(Damage, AnotherClientsHitMustBeOneItsOwnUnitCouldDealHere) {
    // Both worlds get a board with the same view id, 50, so that the Announce calls below find a
    // receiver on either client. They tie each client to its participant, which decides whose
    // units a hit may be named after.
    for (int i = 0; i < 2; ++i) {
        engine::World::Scope scope(battle.rooms.World(i));
        auto& board = battle.rooms.World(i).CreateEntity("Board");
        board.AddComponent<engine::realtime::RoomView>().SetSceneViewId(50);
        board.AddComponent<test_support::Announcer>();
    }
    // Client i plays for participant 1 + i.
    for (int i = 0; i < 2; ++i) battle.Call(i, 50, "Announce", RpcTarget::AllBuffered, {std::int32_t{1 + i}});
    // The units stand still: only the hits of the table reach the target.
    battle.Match(0).bDelayForTutorial = true;
    // Without activation the unit stays in its spawn delay.
    auto spawn = [&](const std::string& team, std::int32_t owner, const glm::vec3& at, bool activate) {
        const std::int32_t id = battle.Spawn(team, owner, 3, at);
        if (activate) battle.Activate(id);
        return id;
    };
    // Beside the target, across the field, and of the other client's user.
    const std::int32_t own = spawn("Enemy", 2, {-3, 0, -6.5f}, true);
    const std::int32_t far = spawn("Enemy", 2, {3, 0, 8}, true);
    const std::int32_t others = spawn("Player", 1, {-3, 0, -6}, true);
    // Its row comes first in the table, before the waits of later rows give the spawn delay time
    // to run out.
    const std::int32_t asleep = spawn("Enemy", 2, {-2, 0, -7}, false);
    auto nameOf = [&](std::int32_t id) { return battle.Unit(0, id)->Name(); };
    // Set on the master's copies, against which the hits are judged. The rows rely on both
    // numbers: 300 is accepted for a Damage of 100 while 999999 is not, and one second earns a
    // further strike.
    for (std::int32_t id : {own, far}) {
        battle.Stats(0, id)->Damage = 100;
        battle.Stats(0, id)->TimeAttack = 1.0f;
    }
    // Equal to the TimeAttack set above; a shorter wait could have a hit refused for its rate
    // instead of the reason its row names.
    const float interval = 1.0f;
    struct Case {
        const char* what;
        std::int32_t damage;
        std::string attacker;
        float waitBefore = 0.0f;
        bool castAtTarget = false;  // the master begins the attacker's ultimate first
        bool lands = false;
    };
    // The rows run in order in one battle and lean on each other. Two hits of `own` land together,
    // the next two come too soon, and after 1 s one lands again. The first oversized hit waits as
    // well, so that its size is what is refused. `far` is refused twice for its distance, and then
    // lands three hits once its ultimate has been noted. Moving or adding a row shifts the rate
    // limit and the logged-once state for those below it.
    const Case cases[] = {
        {"a hit of its unit still in its spawn delay", 100, nameOf(asleep)},
        {"a hit of its own unit", 100, nameOf(own), 0, false, true},
        {"a hit within the room the buffs leave, bunched with the last", 300, nameOf(own), 0, false, true},
        {"a third hit at once, more often than it strikes", 100, nameOf(own)},
        {"the same again, logged no more", 100, nameOf(own)},
        {"a hit one attack time later", 100, nameOf(own), interval, false, true},
        {"a hit above what the unit can deal", 999999, nameOf(own), interval},
        {"the same again, logged no more", 999999, nameOf(own)},
        {"a hit of its unit across the field", 100, nameOf(far), interval},
        {"the same again, logged no more", 100, nameOf(far), interval},
        {"the shots of an ultimate cast at the target from there", 100, nameOf(far), 0, true, true},
        {"more of the same volley", 100, nameOf(far), 0, false, true},
        {"and more", 100, nameOf(far), 0, false, true},
        {"a hit named after another's unit", 100, nameOf(others)},
        {"a hit from no unit at all", 100, "Enemy_p1_hero5_eindex9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        battle.StepFor(c.waitBefore);
        if (c.castAtTarget) {
            // What the master's own start of that ultimate notes.
            engine::World& world = battle.rooms.World(0);
            // Records the ultimate with its time, the target's position and the target's name.
            // Without this note the volley from across the field would be refused like the two
            // rows before it.
            PeerChecks::Of(world).UltimateStarted(nameOf(far), world.GetTime().SecondsAsDouble(),
                                                  battle.Unit(0, unit)->GetTransform().Position(), name);
        }
        auto* stats = battle.Stats(0, unit);
        // Full HP and no shield make a landed hit cost exactly its damage: 300 leaves 700.
        stats->HP = stats->MaxHP = 1000;
        stats->ShieldHitPoint = 0;
        Hit(1, c.damage, c.attacker);
        EXPECT_EQ(stats->HP, c.lands ? 1000 - c.damage : 1000);
    }
    const auto& log = battle.rooms.Log(0);
    auto count = [&](const std::string& part) {
        return std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    // Two rows each are refused for size, for rate and for reach, yet each kind may appear in the
    // log once. A count of 2 would mean that the repeat was logged too, a count of 0 that the row
    // was refused for another reason.
    EXPECT_EQ(count("ApplayDamage of participant 2 refused: 999999 from"), 1);
    EXPECT_EQ(count("is not one of its units"), 1);
    EXPECT_EQ(count("is no unit in the battle"), 1);
    EXPECT_EQ(count("is not in the fight"), 1);
    EXPECT_EQ(count("more often than once in 1.00 s"), 1);
    EXPECT_EQ(count("beyond its reach"), 1);
}

TEST_F(Damage, HpFallsOnTheMasterAndTheOthersFollowTheStream) {
    battle.Stats(0, unit)->ShieldHitPoint = 0;
    const std::int32_t before = battle.Stats(0, unit)->HP;
    Hit(0, 120, "x");
    EXPECT_EQ(battle.Stats(0, unit)->HP, before - 120);
    // The master has the new value after the hit; the other client gets it with a later stream
    // update, hence the bounded wait instead of a direct comparison.
    EXPECT_TRUE(battle.StepUntil([&] { return battle.Stats(1, unit)->HP == before - 120; }, 50));
    EXPECT_EQ(battle.Stats(1, unit)->MaxHP, battle.Stats(0, unit)->MaxHP);
}

TEST_F(Damage, AUnitAtExactlyZeroDiesAndGoesOnEveryClient) {
    auto* stats = battle.Stats(0, unit);
    stats->ShieldHitPoint = 0;
    // Damage equal to the HP leaves exactly 0, which pins the boundary: a death check of below 0
    // would keep the unit alive.
    Hit(0, stats->HP, "x");
    EXPECT_TRUE(battle.StepUntil([&] { return battle.Unit(0, unit) == nullptr && battle.Unit(1, unit) == nullptr; }));
}

TEST_F(Damage, InAReplayAUnitAtZeroStays) {
    battle.datas[0]->ReplayMode = true;
    auto* stats = battle.Stats(0, unit);
    stats->ShieldHitPoint = 0;
    // Going 10 past the HP shows that it is not clamped at 0. It also makes the next hit readable,
    // since -15 would mean that it had landed.
    Hit(0, stats->HP + 10, "x");
    battle.StepFor(0.3f);
    ASSERT_NE(battle.Unit(0, unit), nullptr);
    EXPECT_EQ(stats->HP, -10);
    Hit(0, 5, "x");  // damage after death is ignored
    EXPECT_EQ(stats->HP, -10);
}

TEST(UnitSpawn, DuringItsDelayAUnitTakesNoDamageAndShowsItsClock) {
    UnitBattle battle;
    std::int32_t unit = battle.Spawn("Player", 1, 3, {-3, 0, -8});
    auto* stats = battle.Stats(0, unit);
    const std::int32_t hp = stats->HP;
    {
        engine::World::Scope scope(battle.rooms.World(0));
        // Called directly on the master, so it is the spawn delay that holds the damage back and
        // not a check on who sent it.
        stats->DealDamage(100, glm::vec3(0.0f), "x", false);
    }
    battle.StepFor(0.1f);
    EXPECT_EQ(stats->HP, hp);
    // Each client shows the clock under its canvas, blue for its own team's unit, red otherwise.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        AICard* ai = battle.Unit(i, unit)->GetComponent<AICard>();
        EXPECT_FALSE(ai->StartAI);
        ASSERT_TRUE(ai->SpawnClock);
        auto* timer = ai->SpawnClock->GetComponent<GameTimer>();
        ASSERT_NE(timer, nullptr);
        EXPECT_FLOAT_EQ(timer->TimeLife, 1.0f);  // the template's spawn time
        EXPECT_EQ(timer->bgPlayer->ActiveSelf(), i == 0);
        EXPECT_EQ(timer->bgEnemy->ActiveSelf(), i == 1);
        EXPECT_EQ(ai->SpawnClock->GetTransform().Parent(),
                  &MainController::instance(battle.rooms.World(i))->CanvasRoot->GetTransform());
    }
    battle.Activate(unit);
    battle.StepFor(0.1f);
    AICard* ai = battle.Unit(0, unit)->GetComponent<AICard>();
    EXPECT_FALSE(ai->SpawnClock);
    // The owner's client gets the ultimate's icon over its unit, bound to it; the opponent's does not.
    ASSERT_TRUE(stats->skillIconGo);
    // The icon hangs from the grandparent of the HP number, beside the number's parent and not
    // inside it.
    EXPECT_EQ(stats->skillIconGo->GetTransform().Parent(), stats->hphero->GetTransform().Parent()->Parent());
    ASSERT_NE(stats->skillIconGo->Find("Icon"), nullptr);
    EXPECT_EQ(stats->skillIconGo->Find("Icon")->GetComponent<SkillClick>()->Stats.Get(), stats);
    EXPECT_FALSE(battle.Stats(1, unit)->skillIconGo);
    // The card's values replace the template's.
    engine::World::Scope scope(battle.rooms.World(0));
    const auto card = std::find_if(SaveData::actorBaseContainer()->actors.begin(),
                                   SaveData::actorBaseContainer()->actors.end(), [](auto& c) { return c->id == 3; });
    EXPECT_EQ(stats->MaxHP, (*card)->hitPoint);
    EXPECT_FLOAT_EQ(stats->manaRequire, (*card)->ManaRequire);
    // With a search radius below its range, a unit could strike targets that it would not find.
    EXPECT_GE(stats->RadiusSearchEmeny, stats->Range);
}

TEST(UnitTowers, ATowerAtZeroFallsAndCountsAsACrownOnEveryClient) {
    UnitBattle battle;
    battle.StepFor(0.2f);
    constexpr std::int32_t enemyLeft = 4;  // the scene view of the red left tower's unit
    engine::Entity* tower = battle.Unit(0, enemyLeft);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->Tag(), "torre_enemy");
    EXPECT_TRUE(tower->GetComponent<AICard>()->StartAI);
    battle.Call(0, enemyLeft, "ApplayDamage", RpcTarget::All, {kIntMax, glm::vec3(0.0f), std::string("x"), false});
    // The tower has to go on both clients before the score is read, as each client keeps its own
    // match state.
    EXPECT_TRUE(battle.StepUntil([&] { return battle.Unit(0, enemyLeft) == nullptr && battle.Unit(1, enemyLeft) == nullptr; }));
    battle.StepFor(0.3f);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(battle.Match(i).dest2a->ActiveSelf());
        EXPECT_EQ(battle.Match(i).Realscore_playerBlueTeam, 1);
    }
}

TEST(UnitTowers, ASideTowerTakesItsOwnersLevel) {
    // An owner level of 3 means two steps of growth by a tenth. For the damage, 55 x 1.1 = 60.5 is
    // kept as 60.
    UnitBattle battle(1, "gameplay1PVP", 3);
    auto* stats = battle.Unit(0, 2)->GetComponent<CharacterStats>();
    EXPECT_EQ(stats->MaxHP, 1815);  // 1500 -> 1650 -> 1815
    EXPECT_EQ(stats->HP, 1815);
    EXPECT_EQ(stats->Damage, 60);  // 50 -> 55 -> 60
    EXPECT_FLOAT_EQ(stats->Range, 6.0f);
}

TEST(UnitTowers, AnOwnerLevelBeyondTheGamesStopsTheGrowth) {
    UnitBattle battle(1, "gameplay1PVP", kIntMax);
    auto* stats = battle.Unit(0, 2)->GetComponent<CharacterStats>();
    // Growth counted step by step up to this level would overflow. The level is taken as 100
    // instead, and a MaxHP above that of level 3 shows that the tower still grew and did not wrap
    // to a negative value.
    EXPECT_GT(stats->MaxHP, 1815);
    EXPECT_TRUE(battle.rooms.Logged(0, "taken as 100"));
}

TEST(UnitDeath, AKingTowerHerosDeathPausesTheBattleAndEndsTheMatchThroughItsClip) {
    UnitBattle battle;
    std::int32_t king = battle.Spawn("Enemy", 2, 1002, {0, 0, 14.5f});
    battle.Activate(king);
    EXPECT_EQ(battle.Unit(0, king)->Tag(), "torre_enemy_rei");
    EXPECT_EQ(battle.Unit(1, king)->Tag(), "torre_enemy_rei");
    battle.Call(0, king, "ApplayDamage", RpcTarget::All, {kIntMax, glm::vec3(0.0f), std::string("x"), false});
    // The order matters here: the pause reaches both clients while the unit still exists, and the
    // unit goes later, when its clip is done. The score is read after that.
    ASSERT_TRUE(battle.StepUntil([&] { return battle.Match(0).PauseGamePlay && battle.Match(1).PauseGamePlay; }));
    EXPECT_TRUE(battle.Match(0).CameraDieEnemy->ActiveSelf());
    EXPECT_NE(battle.Unit(0, king), nullptr);  // its death clip still plays
    ASSERT_TRUE(battle.StepUntil([&] { return battle.Unit(0, king) == nullptr && battle.Unit(1, king) == nullptr; }));
    battle.StepFor(0.3f);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(battle.Match(i).dest2rei->ActiveSelf());
        EXPECT_EQ(battle.Match(i).Realscore_playerBlueTeam, 1);
        EXPECT_EQ(battle.Match(i).extra, 3);
    }
}

TEST(UnitLife, AWastingUnitLosesItsShareEveryTwoSeconds) {
    UnitBattle battle(1);
    std::int32_t unit = battle.Spawn("Player", 1, 48, {-3, 0, -8});  // a template with TimeLife 20
    battle.Activate(unit);
    auto* stats = battle.Stats(0, unit);
    stats->HP = stats->MaxHP = 1005;
    // If the shield did apply, a loss of 100 would shrink to 10, so 90 makes the difference plain.
    stats->ShieldHitPoint = 90;  // self-inflicted: no reduction
    const int start = stats->HP;
    // Waiting for the first loss fixes the phase of the two-second beat. From there 1.9 s must
    // bring nothing, and 0.2 s more, 2.1 s in all, the next 100.
    ASSERT_TRUE(battle.StepUntil([&] { return stats->HP != start; }, 200));
    EXPECT_EQ(stats->HP, start - 100);  // integer part of 1005 / 20, times 2
    battle.StepFor(1.9f);
    EXPECT_EQ(stats->HP, start - 100);
    battle.StepFor(0.2f);
    EXPECT_EQ(stats->HP, start - 200);
}

}  // namespace

TEST(UnitHud, TheHpNumberFollowsTheHpAndReachesALabelThatReplacedTheFirst) {
    UnitBattle battle;
    std::int32_t unit = battle.Spawn("Player", 1, 3, {-3, 0, -8});
    battle.Activate(unit);
    battle.StepFor(0.1f);
    auto* stats = battle.Stats(0, unit);
    ASSERT_TRUE(stats->hphero);
    // Looks the label up on each call, because the test destroys the first one and a stored
    // pointer would dangle.
    auto label = [&] { return stats->hphero->GetComponent<engine::ui::Label>(); };
    ASSERT_NE(label(), nullptr);
    EXPECT_EQ(label()->Text(), std::to_string(stats->HP));
    engine::World& world = battle.rooms.World(0);
    {
        engine::World::Scope scope(world);
        stats->DealDamage(100, glm::vec3(0.0f), "x", false);
    }
    battle.StepFor(0.1f);
    EXPECT_EQ(label()->Text(), std::to_string(stats->HP));
    {
        engine::World::Scope scope(world);
        // Removed at once, so that the old label is gone before the new one is added and
        // GetComponent cannot return it. The damage that follows changes the HP, and the new label
        // must then show the new number.
        world.DestroyImmediate(*label());
        stats->hphero->AddComponent<engine::ui::Label>();
        stats->DealDamage(100, glm::vec3(0.0f), "x", false);
    }
    battle.StepFor(0.1f);
    ASSERT_NE(label(), nullptr);
    EXPECT_EQ(label()->Text(), std::to_string(stats->HP));
}
