/*
 * Checks what hero scripts make of the action texts sent to them. A fixture sets up a hero and a
 * foe in two connected Worlds, sends a text to the script in one of them, steps both and collects
 * the networked shots each World woke. The shots are seen through a recorder component added to
 * the shot templates, which writes every copy into a shared per-World list. Tables then compare
 * path, position, aim, target name and damage with the expected values, and further tests cover
 * the end of the skill, missing points, gates, hits and logging.
 */
#include "../battle/units/UnitAttackFixture.h"

#include "battle/units/AICard.h"
#include "heroes/HeroScript.h"
#include "platform/realtime/RoomView.h"
#include "skills/projectiles/MathUtil.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

using hero::Gate;
using hero::Point;
using hero::Rule;

// Calls the damage rules directly, with D as the base damage and P as the ultimate's percentage. P
// counts for the two Ultimate rules alone: OneHalf with D = 7 gives 10 although P is 250. Integer
// division cuts towards zero, so 7 * 150 / 100 = 10 and half of -7 is -3, where rounding down
// would give -4.
TEST(HeroDamage, RulesTruncateInTheirOwnOrderAndWrapAs32BitInts) {
    struct Case {
        Rule rule;
        std::int32_t D, P, expected;
    };
    // 14316558 * 150 = 2147483700, which is 53 above the largest 32-bit int. Wrapped, it becomes
    // -2147483596, and dividing by 100 gives -21474835.
    const std::int32_t wrapsAt150 = 14316558;  // D * 150 passes INT32_MAX
    // The wrapped expectation is multiplied as unsigned, because overflow of a signed int is
    // undefined in C++, and is cast back before the division. In the last row the maximum times 2
    // wraps to -2, and -2 / 100 is 0.
    const Case cases[] = {
        {Rule::Full, 7, 250, 7},
        {Rule::OneHalf, 7, 250, 10},
        {Rule::Float120Trunc, 7, 250, 8},
        {Rule::Float120, 7, 250, 8},
        {Rule::Int120, 7, 250, 8},
        {Rule::Half, 7, 250, 3},
        {Rule::UltimateInt, 7, 250, 17},
        {Rule::UltimateFloat, 7, 250, 17},
        {Rule::UltimateInt, 7, 150, 10},
        {Rule::UltimateFloat, 7, 150, 10},
        // int(9 * 120.0f) / 100 = 10, int(9 * 120.0f / 100.0f) = 10; 11: 13 both; 5: 6 both.
        {Rule::Float120Trunc, 11, 0, 13},
        {Rule::Half, -7, 0, -3},
        {Rule::OneHalf, wrapsAt150, 0, static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapsAt150) * 150u) / 100},
        {Rule::UltimateInt, std::numeric_limits<std::int32_t>::max(), 2, -2 / 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.rule) << " D=" << c.D << " P=" << c.P);
        EXPECT_EQ(hero::Damage(c.rule, c.D, c.P), c.expected);
    }
    // A 64-bit product would give 21474837 here, so the sign alone tells whether the
    // multiplication wrapped.
    EXPECT_LT(hero::Damage(Rule::OneHalf, wrapsAt150, 0), 0);
}

// A networked object one World made during a step of the test.
struct Made {
    std::string path;
    // Stays -1 in the recorder's list; CollectNewShots fills it in on the copy it hands out.
    int world = -1;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int creator = 0;
    AttackInstantiationData data;
};

// Where and how a shot stood when it was made, before anything on it woke and moved it. Each copy
// is written down as it wakes, so a shot that removes itself at once is still seen.
class SpawnRecord : public engine::Component {
public:
    SpawnRecord() = default;
    SpawnRecord(const SpawnRecord&) = default;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The pose is saved at copying because by the time this component's Awake runs, another
    // component on the same shot may already have moved it.
    void OnCopied(const engine::CopyMap&) override {
        position = GetTransform().Position();
        rotation = GetTransform().Rotation();
    }
    void Awake() override {
        auto* view = GetComponent<engine::realtime::RoomView>();
        // A copy without a RoomView is a local effect, not a networked object, and is left out.
        // That is why an action with only local shots counts as making nothing.
        if (view == nullptr) return;
        Made made;
        made.path = view->Path();
        made.position = position;
        made.rotation = rotation;
        made.creator = view->CreatorActor();
        auto data = AttackInstantiationData::Read(view->InstantiationData());
        // Unreadable data fails the test, but the shot is still recorded with default data, so the
        // counts compared later stay right.
        EXPECT_TRUE(data.has_value()) << made.path;
        if (data) made.data = *data;
        // All the Worlds live in one process and share this list, so each entry goes under the
        // World that woke the copy.
        Woken()[&GetWorld()].emplace_back(view->ViewId(), made);
    }
    // The copies each World has woken, with their view ids, in order.
    static std::map<const engine::World*, std::vector<std::pair<std::int32_t, Made>>>& Woken() {
        // The list outlives any single fixture, so whoever starts a new measurement has to clear
        // it first.
        static std::map<const engine::World*, std::vector<std::pair<std::int32_t, Made>>> woken;
        return woken;
    }
};

// Puts the recorder on the loaded templates, so that every copy made from them afterwards carries
// it. This must run in each World before the first event. A shot name missing from the list is not
// recorded, so a row that expects a new shot needs its name added here too.
void RecordSpawns(engine::World& world) {
    engine::World::Scope scope(world);
    for (const char* shot : {"hero_bolt", "hero_dart", "hero_bolt_air", "hero_orb", "hero_spark", "meteor", "bolt",
                             "curve", "arrow", "fixed_bolt", "fixed_orb", "ring_bolt", "sky_curve", "screw",
                             "wide_curve", "corkscrew", "piercer", "spear"}) {
        engine::Entity* source = world.GetTemplates().Load(std::string("Bullet/") + shot);
        ASSERT_NE(source, nullptr) << shot;
        // Keeps to one recorder per template if the function runs again for the same World; two
        // would write each copy down twice.
        if (source->GetComponent<SpawnRecord>() == nullptr) source->AddComponent<SpawnRecord>();
    }
}

// Taken before an event as the baseline: views that already exist, such as those of the units,
// must not be counted as its result.
std::set<std::int32_t> ViewIds(engine::World& world) {
    std::set<std::int32_t> ids;
    for (auto* view : world.FindComponents<engine::realtime::RoomView>()) ids.insert(view->ViewId());
    return ids;
}

// Adds to `out` the shots `world` woke whose views are not in `known`, and makes them known.
void CollectNewShots(engine::World& world, int index, std::set<std::int32_t>& known, std::vector<Made>& out) {
    for (const auto& [id, woken] : SpawnRecord::Woken()[&world]) {
        // The list is walked from its start on every call, and the insert into `known` is what
        // stops a shot from being reported again at the next step. It comes first in the
        // condition, so objects that are not shots become known as well. The rfind at position 0
        // tests whether the path begins with "Bullet/".
        if (!known.insert(id).second || woken.path.rfind("Bullet/", 0) != 0) continue;
        Made made = woken;
        made.world = index;
        out.push_back(made);
    }
}

// A hero of `card` facing a foe on two Worlds, its damage 7 and its ultimate's 250 %.
struct HeroFixture {
    // The same values are written in both Worlds, because a script reads the stats of its own
    // World's copy of the unit. The skill point must equal the one PointNow returns for
    // SkillPoint. The turn of 30 degrees makes the rotation check mean something, since an
    // unturned shot then differs from the hero.
    explicit HeroFixture(int card) : battle(2, card, 1) {
        for (int client : {0, 1}) {
            RecordSpawns(battle.battle.rooms.World(client));
            engine::World::Scope scope(battle.battle.rooms.World(client));
            CharacterStats& stats = battle.Stats(battle.hero, client);
            stats.Damage = 7;
            stats.PhanTramDmgTuyetKy2 = 250;
            battle.Control(battle.hero, client).posActiveSkill = {1.0f, 0.0f, 2.0f};
            battle.Unit(battle.hero, client).GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        }
    }

    // Requires a unit that carries a script; a test that is unsure must check the component before
    // it calls this.
    HeroScript& Script(int client = 0) { return *battle.Unit(battle.hero, client).GetComponent<HeroScript>(); }

    // Sends `text` to the script on `client` (with or without a target there) and returns what
    // every World made of it.
    std::vector<Made> Event(const std::string& text, bool withTarget, int client = 0) {
        // Clearing does more than drop old shots: the list is keyed by the World's address, and a
        // new World may stand where a destroyed one stood, so leftovers of an earlier fixture
        // could pass for its own.
        SpawnRecord::Woken().clear();
        std::vector<std::set<std::int32_t>> before;
        for (int i = 0; i < 2; ++i) before.push_back(ViewIds(battle.battle.rooms.World(i)));
        {
            engine::World& world = battle.battle.rooms.World(client);
            engine::World::Scope scope(world);
            CharacterControl& control = battle.Control(battle.hero, client);
            // The target is set only in the World that gets the event, since that is where the
            // script decides what to make.
            control.TargetObj = withTarget ? &battle.Unit(battle.foe, client) : nullptr;
            // The points and the turn are saved right before the call, because units may move
            // during the steps that follow, while the shot is judged by where things stood when it
            // was sent.
            for (int p = 0; p < kPoints; ++p) points[p] = PointNow(static_cast<Point>(p));
            turn = battle.Unit(battle.hero).GetTransform().Rotation();
            // The script is called directly rather than through an animation clip, so the result
            // depends on the text and the target alone.
            Script(client).preAction(text);
        }
        // Shots are collected as they wake: one that names no target removes itself at once.
        std::vector<Made> made[2];
        // Five steps of 0.01 s also give the other World time to receive its copies, which the
        // size comparison below depends on.
        for (int step = 0; step < 5; ++step) {
            battle.battle.StepFor(0.01f);
            for (int i = 0; i < 2; ++i) CollectNewShots(battle.battle.rooms.World(i), i, before[i], made[i]);
        }
        // Every World holds the same copies, all of them made by the sender.
        for (const Made& m : made[client]) {
            EXPECT_EQ(m.creator, battle.battle.rooms.Client(client).LocalActor()) << m.path;
        }
        // With clients 0 and 1, `1 - client` is the other one. Because both counts must agree, an
        // empty result means that neither World recorded a shot.
        EXPECT_EQ(made[1 - client].size(), made[client].size());
        return made[client];
    }

    // A point as it stood when the last event was sent.
    glm::vec3 PointOf(Point p) const { return points[static_cast<int>(p)]; }

    // Works out each expected position from the units themselves, so a table row can name a point
    // instead of giving coordinates. A new Point value needs a case here and a higher kPoints.
    glm::vec3 PointNow(Point p) {
        engine::Entity& unit = battle.Unit(battle.hero);
        switch (p) {
            case Point::TargetPosition: return battle.Unit(battle.foe).GetTransform().Position();
            case Point::OwnPosition: return unit.GetTransform().Position();
            case Point::SkillPoint: return {1.0f, 0.0f, 2.0f};
            case Point::PosAtt:
            case Point::AttackPivot:
            case Point::PosMagicTrans:
            case Point::PosUltimatekTrans:
            case Point::AttackPivot1:
            case Point::AttackPivot2:
            case Point::PosBullet:
            case Point::PosAttackTrans: {
                const char* names[] = {"posAtt",       "attackPivot",  "posMagicTrans", "posUltimatekTrans",
                                       "attackPivot1", "attackPivot2", "PosBullet",     "posAttackTrans"};
                // The name is picked by the distance from PosAtt: PosMagicTrans, two places on,
                // takes names[2], "posMagicTrans". The names must therefore stay in the order of
                // the enum, and these eight values must follow one another without a gap.
                const engine::Transform* at = MathUtil1::findChild(
                    unit.GetTransform(), names[static_cast<int>(p) - static_cast<int>(Point::PosAtt)]);
                // Event asks for every point whether or not the row uses it, so a unit without
                // this child must not stop it. The far-off value matches no real position and
                // fails any row that does rely on the point.
                return at != nullptr ? at->Position() : glm::vec3(-999.0f);
            }
        }
        return {};
    }

    UnitAttackBattle battle;
    // Three points taken from positions plus eight named children make 11. The enum's values serve
    // as indices into `points`, so they must run from 0 to 10.
    static constexpr int kPoints = 11;
    glm::vec3 points[kPoints];
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Each networked object the scripts make, on the World that owns the unit only.
TEST(HeroScripts, EachActionMakesItsShotWithItsPointsNameAndDamage) {
    // The values index the array of expected target names in the loop below, so the two orders
    // must agree: Foe is 0 and picks the foe's name, Own is 3 and picks the hero's.
    enum Name { Foe, Empty, NoTarget, Own };
    // One event and the shot it should make. The defaults describe the plainest case: aimed at the
    // foe, made at the foe's position, bearing its name and dealing the hero's unchanged damage of
    // 7.
    struct Row {
        const char* event;
        bool target;
        const char* shot;  // null: nothing is made
        Point aim = Point::TargetPosition;
        Point spawn = Point::TargetPosition;
        Name name = Foe;
        std::int32_t damage = 7;
    };
    struct Hero {
        const char* script;
        int card;
        std::vector<Row> rows;
    };
    // Rows shared by several heroes. Their damage follows from the fixture's 7: 150 % is 10.5, cut
    // to 10; 120 % is 8.4, cut to 8; and the ultimate's 250 % is 17.5, cut to 17.
    const Row attack{"Attack", true, "hero_bolt"};
    const Row magic{"Magic", true, "hero_orb", Point::TargetPosition, Point::TargetPosition, Foe, 10};
    const Row magic2{"Magic2", true, "hero_spark", Point::TargetPosition, Point::TargetPosition, Foe, 8};
    const Row ultimate{"Ultimate", true, "meteor", Point::PosAtt, Point::PosAtt, Foe, 17};
    // Action names are matched by case: "attack" is not "Attack" and makes nothing.
    const Row none{"attack", true, nullptr};
    const Row noTarget{"Attack", false, nullptr};
    const std::vector<Row> templateRows = {
        attack, magic, magic2, ultimate, none, noTarget,
        {"Attack|3", true, "hero_bolt"},
        {"Ultimate", false, "meteor", Point::PosAtt, Point::PosAtt, NoTarget, 17},
        {"Magic", false, nullptr},
    };
    const Point pivot = Point::AttackPivot, skill = Point::SkillPoint, own = Point::OwnPosition,
                target = Point::TargetPosition, ult = Point::PosUltimatekTrans;
    // Each hero gets a fresh battle, and its rows run in order within it. Some scripts choose by
    // the number after the bar: for Heroes1004 "Ultimate|4" makes a meteor and "Ultimate|2" a
    // hero_bolt, while "Attack", "Attack|x" and "Attack|" make nothing. Others accept a text
    // without a number, and the template hero takes "Attack|3" just like "Attack".
    const std::vector<Hero> heroes = {
        {"Heroes53", 53, templateRows},
        {"heroes58", 58, {attack, magic, {"Ultimate", true, "piercer", Point::PosAtt, Point::PosAtt, Foe, 17}}},
        {"heroes57",
         57,
         {{"Magic2", true, "wide_curve", Point::TargetPosition, Point::TargetPosition, Foe, 8},
          {"Magic2", false, nullptr},
          ultimate}},
        {"heroes54", 54, {attack, {"Ultimate", true, "meteor", Point::PosAtt, own, Own, 17}}},
        {"heroes55", 55, {magic, {"Ultimate", true, "meteor", skill, skill, Foe, 17}}},
        {"heroes59",
         59,
         {{"Magic2", true, "corkscrew", Point::TargetPosition, Point::TargetPosition, Foe, 8},
          {"Ultimate", false, "meteor", own, own, NoTarget, 17}}},
        {"Heroes52", 52, {{"Magic", true, "hero_orb"}, {"Ultimate", true, "meteor", own, own, Foe, 17}}},
        {"heroes1002",
         1002,
         {{"Magic", true, "hero_orb", Point::PosMagicTrans, Point::PosMagicTrans, Foe, 10},
          {"Ultimate", true, "meteor", Point::PosAtt, Point::PosAtt, NoTarget, 17}}},
        {"heroes9",
         9,
         {attack,
          {"Magic", true, "hero_orb", target, target, Foe, 8},
          {"Magic2", true, "hero_spark", own, own, Foe, 8},
          {"Ultimate", true, "spear", target, own, Foe, 17},
          {"Ultimate", false, nullptr}}},
        {"Heroes1003",
         1003,
         {{"Attack", true, "hero_bolt", target, pivot},
          {"Magic", true, "hero_bolt", target, pivot, Foe, 10},
          magic2,
          {"Ultimate", true, "meteor", skill, ult, Foe, 17},
          {"Ultimate", false, "meteor", skill, ult, NoTarget, 17}}},
        {"Heroes1004",
         1004,
         {{"Attack|1", true, "hero_bolt", target, pivot},
          {"Magic2|2", true, "hero_spark", target, target, Foe, 8},
          {"Ultimate|4", true, "meteor", skill, ult, Foe, 17},
          {"Ultimate|2", true, "hero_bolt", skill, ult, Foe, 17},
          {"Ultimate|4", false, nullptr},
          {"Attack", true, nullptr},
          {"Attack|x", true, nullptr},
          {"Attack|", true, nullptr}}},
        {"Heroes1005",
         1005,
         {{"Attack|1", true, "hero_bolt"},
          {"Magic|1", true, "hero_orb", target, target, Foe, 10},
          {"Ultimate|3", true, "meteor", ult, ult, Foe, 17},
          {"Ultimate|1", false, "hero_orb", ult, ult, NoTarget, 17},
          {"Attack", true, nullptr}}},
        {"Hereoes51", 51, {{"Attack", true, "hero_dart", target, own}, {"Ultimate", true, nullptr}, {"Magic", true, nullptr}}},
        {"heroes60", 60, {{"Attack", true, "hero_bolt", target, pivot}, noTarget, {"Magic2", true, nullptr}}},
        // The burst, fan, piercing, orbiting, falling, radial, curve, effect-magic and twin-spiral heroes:
        // their local paths make nothing networked.
        {"Heroes17",
         17,
         {{"Attack", true, "hero_bolt", target, pivot},
          {"Ultimate", true, "fixed_orb", skill, skill, Foe, 17},
          {"Ultimate", false, "fixed_orb", skill, skill, NoTarget, 17},
          {"Magic", true, nullptr},
          noTarget}},
        {"simayiDemo",
         19,
         {attack, {"Ultimate", true, "fixed_orb", own, own, Foe, 17}, {"Ultimate", false, nullptr}, {"Magic2", true, nullptr}}},
        {"Heroes41",
         41,
         {{"Attack", true, "hero_bolt", target, own},
          {"Magic", true, "hero_orb", target, own, Foe, 8},
          {"Ultimate", false, "meteor", own, own, NoTarget, 17},
          {"Magic2", true, nullptr}}},
        {"caohongDemo", 21, {attack, {"Ultimate", true, "meteor", target, own, Foe, 17}, {"Magic", true, nullptr}}},
        {"zhaoyunDemo",
         26,
         {{"Attack", true, "fixed_bolt", target, own}, {"Ultimate", true, "meteor", target, own, Foe, 17}, {"Magic", true, nullptr}}},
        {"Heroes45",
         45,
         {{"Attack", true, "ring_bolt", target, own},
          {"Magic2", true, "hero_spark", target, target, Foe, 17},
          {"Ultimate", false, "meteor", own, own, Own, 17},
          {"Magic", true, nullptr}}},
        {"huaxiongDemo1",
         40,
         {{"Magic2", true, "hero_spark", target, target, Foe, 7}, {"Ultimate", true, "meteor", own, own, Own, 7}}},
        {"Heroes47",
         47,
         {attack,
          {"Magic", true, "hero_orb", target, target, Foe, 8},
          {"Ultimate", false, "meteor", own, own, NoTarget, 17},
          {"Magic2", true, nullptr}}},
        {"vaviziDemo1",
         46,
         {{"Attack", true, "fixed_bolt"},
          {"Ultimate", true, "meteor", target, own, Foe, 7},
          {"Ultimate", false, nullptr},
          {"Magic", true, nullptr}}},
        {"vaviziDemo", 48, {{"Attack", true, "fixed_bolt", target, own}, {"Ultimate", true, nullptr}, {"Magic", true, nullptr}}},
        {"guanyuDemo1", 61, {attack, {"Ultimate", true, "fixed_orb", target, own, Foe, 17}, {"Magic", true, nullptr}}},
        {"heroes4QuanVu",
         4,
         {{"Attack", true, "curve"},
          {"Magic", true, "hero_orb", target, target, Foe, 8},
          {"Ultimate", true, "meteor", target, own, Foe, 17},
          {"Magic2", true, nullptr}}},
        {"heroes5",
         5,
         {{"Attack", true, "sky_curve", target, own},
          {"Magic", true, "hero_orb", target, own, Foe, 17},
          {"Magic2", true, "hero_spark", target, own, Foe, 8},
          {"Ultimate", true, nullptr}}},
        {"huanggaiDemo1",
         20,
         {{"Magic", true, "hero_orb", target, own, Foe, 17}, {"Magic2", true, nullptr}, {"Ultimate", true, nullptr}}},
        {"Heroes50",
         50,
         {{"Attack", true, "arrow", target, own},
          {"Ultimate", false, "meteor", Point::PosAtt, Point::PosAtt, NoTarget, 17},
          {"Magic", true, nullptr}}},
        {"zhugeliangDemo",
         22,
         {{"Attack", false, "hero_bolt", own, own, Empty},
          {"Ultimate", true, "screw", own, own, Empty},
          {"Magic", true, nullptr}}},
        // The volley heroes' single networked shots (their volleys and twin shots have tests of their own).
        {"heroes2",
         2,
         {{"Attack", true, "hero_bolt", target, pivot},
          {"Magic", true, "hero_orb", target, own},
          {"Ultimate", true, "meteor", own, pivot, NoTarget, 17},
          {"Magic2", true, nullptr}}},
        {"heroes12", 12, {{"Magic", true, "hero_orb", target, own}, {"Ultimate", false, "meteor", own, pivot, NoTarget, 17}}},
        {"heroes56",
         56,
         {{"Magic", true, "hero_orb", target, own, Foe, 8},
          {"Ultimate", true, "meteor", Point::PosBullet, Point::PosBullet, NoTarget, 17},
          {"Magic2", true, nullptr}}},
        {"huanyueyingDemo", 7, {{"Attack", true, "hero_bolt", target, own}, {"Magic", true, "hero_orb", target, own}, noTarget}},
        {"heroes42", 42, {{"Attack", true, "hero_bolt", target, own}, {"Magic", true, nullptr}, {"Magic2", true, nullptr}}},
        {"caopiDemo1", 8, {{"Attack", true, "hero_bolt", target, own}, noTarget}},
        {"heroes11",
         11,
         {{"Attack", true, "hero_bolt"},
          {"Magic", true, "hero_orb"},
          {"Ultimate", true, "meteor", skill, skill, NoTarget, 17},
          {"Fly", true, nullptr}}},
        {"caorenDemo1",
         10,
         {{"Magic2", true, "hero_spark"}, {"Ultimate", true, "meteor", skill, skill, Empty, 17}, {"Fly", true, nullptr}}},
        {"heroes1001",
         1001,
         {attack,
          noTarget,
          {"Magic", true, "hero_orb", target, target, Foe, 8},
          {"Magic", false, nullptr},
          {"Magic2", true, nullptr},
          {"Ultimate", true, "meteor", own, own, NoTarget, 17}}},
        {"heroes1006", 1006, {{"Ultimate", true, "meteor", own, own, Empty, 17}}},
        {"Heroes1007",
         1007,
         {{"Attack", true, "hero_bolt", target, Point::PosAttackTrans},
          {"Magic", true, "hero_bolt", target, Point::PosAttackTrans, Foe, 8}}},
        {"heroes1008",
         1008,
         {{"Ultimate", true, "meteor", skill, skill, Foe, 17}, {"Ultimate", false, "meteor", skill, skill, NoTarget, 17}}},
        {"heroes18", 18, {{"Attack", true, "hero_bolt", target, own}, {"Magic2", true, nullptr}}},
        {"Heroes3Lusu", 3, {{"Attack", true, "hero_bolt", target, pivot}, {"Ultimate", true, nullptr}, {"Magic", true, nullptr}}},
        {"lusuDemo", 13, {{"Attack", true, "hero_bolt", target, own}, {"Ultimate", true, nullptr}}},
        {"heroes6",
         6,
         {{"Attack", true, "hero_bolt", target, own}, {"Ultimate", true, "bolt", target, own, Foe, 17}, {"Ultimate", false, nullptr}}},
        {"zhangjiaoDemo", 14, {{"Ultimate", true, "bolt", target, own, Foe, 17}}},
        {"dianweiDemo", 15, {{"Attack", true, nullptr}, {"Ultimate", true, nullptr}}},
    };
    for (const Hero& h : heroes) {
        SCOPED_TRACE(h.script);
        HeroFixture fixture(h.card);
        engine::World& master = fixture.battle.Master();
        // Checked before Script() is first used, because that call dereferences the component.
        ASSERT_NE(fixture.battle.Unit(fixture.battle.hero).GetComponent<HeroScript>(), nullptr);
        EXPECT_EQ(fixture.Script().ScriptName(), h.script);
        for (const Row& row : h.rows) {
            SCOPED_TRACE(testing::Message() << "'" << row.event << "' target " << row.target);
            // The World that does not own the unit makes nothing.
            EXPECT_TRUE(fixture.Event(row.event, row.target, 1).empty());
            // The same text now goes to the owner's World. Since the attempt from the other World
            // made nothing, whatever is found here comes from this call.
            std::vector<Made> made = fixture.Event(row.event, row.target, 0);
            if (row.shot == nullptr) {
                EXPECT_TRUE(made.empty());
                continue;
            }
            // Exactly one shot is required, and the assertion also protects the access to made[0]
            // below.
            ASSERT_EQ(made.size(), 1u);
            engine::World::Scope scope(master);
            const Made& m = made[0];
            EXPECT_EQ(m.path, std::string("Bullet/") + row.shot);
            ExpectNear(m.position, fixture.PointOf(row.spawn));
            // A quaternion and its negative describe the same rotation, so the absolute dot
            // product is compared with 1. Against a hero turned by 30 degrees an unturned shot
            // would give cos 15°, about 0.966, and fail.
            EXPECT_NEAR(std::abs(glm::dot(m.rotation, fixture.turn)), 1.0f, 1e-4f);
            EXPECT_EQ(m.data.CasterTeam, "Player");
            EXPECT_EQ(m.data.CasterName, fixture.battle.Unit(fixture.battle.hero).Name());
            ExpectNear(m.data.AimPoint, fixture.PointOf(row.aim));
            const std::string names[] = {fixture.battle.Unit(fixture.battle.foe).Name(), "", "NoTarget",
                                         fixture.battle.Unit(fixture.battle.hero).Name()};
            EXPECT_EQ(m.data.TargetName, names[row.name]);
            EXPECT_EQ(m.data.Damage, row.damage);
            EXPECT_EQ(m.data.OwnerId, 1);
        }
    }
}

// Tells three outcomes apart: an action that ends the skill without a networked shot, a text the
// script ignores altogether, and one that is handled but finds no target.
TEST(HeroScripts, TheUltimateEndsTheSkillFirstAndAnIgnoredEventDoesNothing) {
    {
        HeroFixture fixture(51);
        CharacterControl& control = fixture.battle.Control(fixture.battle.hero);
        control.bActiveTuyetKy = true;
        EXPECT_TRUE(fixture.Event("Ultimate", true).empty());
        EXPECT_FALSE(control.bActiveTuyetKy);
    }
    {
        HeroFixture fixture(1004);
        CharacterControl& control = fixture.battle.Control(fixture.battle.hero);
        // 99 is a value the script would not work out from a damage of 7, so finding it unchanged
        // proves that "Ultimate" without a number stopped before the damage was set.
        fixture.Script().finalAd = 99;
        control.bActiveTuyetKy = true;
        EXPECT_TRUE(fixture.Event("Ultimate", true).empty());
        EXPECT_TRUE(control.bActiveTuyetKy);
        EXPECT_EQ(fixture.Script().finalAd, 99);
        // With no target the skill ends and nothing is made.
        EXPECT_TRUE(fixture.Event("Ultimate|4", false).empty());
        EXPECT_FALSE(control.bActiveTuyetKy);
        // The damage is worked out even though no shot follows: 7 * 250 / 100 = 17.
        EXPECT_EQ(fixture.Script().finalAd, 17);
    }
    {
        // heroes9 keeps its damage to itself.
        HeroFixture fixture(9);
        // The shot of this action carries 8, as its row in the table above states, yet finalAd
        // reads 7 afterwards.
        EXPECT_EQ(fixture.Event("Magic", true).size(), 1u);
        EXPECT_EQ(fixture.Script().finalAd, 7);
    }
}

TEST(HeroScripts, AMissingPointOrFlyingTargetChangesWhatIsMade) {
    {
        HeroFixture fixture(53);
        engine::World::Scope scope(fixture.battle.Master());
        // The child is removed at once, so the next event already finds it gone. This hero's
        // ultimate is made at posAtt and so makes nothing, though it still ends the skill; its
        // attack uses the target's position and goes on working.
        fixture.battle.Master().DestroyImmediate(fixture.battle.Unit(fixture.battle.hero).GetTransform().Find("posAtt")->GetEntity());
        CharacterControl& control = fixture.battle.Control(fixture.battle.hero);
        control.bActiveTuyetKy = true;
        EXPECT_TRUE(fixture.Event("Ultimate", true).empty());
        EXPECT_FALSE(control.bActiveTuyetKy);
        EXPECT_EQ(fixture.Event("Attack", true).size(), 1u);
    }
    {
        HeroFixture fixture(1003);
        // The tag is changed in the World that sends the events. It turns hero_bolt into
        // hero_bolt_air for the two actions that use that bolt, while Magic2 keeps its hero_spark.
        fixture.battle.Unit(fixture.battle.foe).SetTag("FlyEnemy");
        for (const char* event : {"Attack", "Magic"}) {
            auto made = fixture.Event(event, true);
            ASSERT_EQ(made.size(), 1u) << event;
            EXPECT_EQ(made[0].path, "Bullet/hero_bolt_air") << event;
        }
        EXPECT_EQ(fixture.Event("Magic2", true).at(0).path, "Bullet/hero_spark");
    }
    {
        // Without its stats the script sends nothing and keeps its last damage.
        HeroFixture fixture(53);
        // With its stats the script would set 10 for "Magic", so a remaining 5 shows that it left
        // before working out the damage.
        fixture.Script().finalAd = 5;
        fixture.Script().PlayerStats = nullptr;
        EXPECT_TRUE(fixture.Event("Magic", true).empty());
        EXPECT_EQ(fixture.Script().finalAd, 5);
    }
}

// A shot from the master reaches its target once: one "ApplayDamage" on each World, the same
// health on both.
TEST(HeroScripts, AShotDealsItsDamageOnce) {
    HeroFixture fixture(53);
    UnitAttackBattle& b = fixture.battle;
    // The counters have to be in place before the event, or a hit during its first steps would be
    // missed.
    DamageCalls& master = b.CountCalls(b.foe, 0);
    DamageCalls& other = b.CountCalls(b.foe, 1);
    const std::int32_t hp = b.Stats(b.foe).HP;
    ASSERT_EQ(fixture.Event("Magic", true).size(), 1u);
    // Event has stepped only 0.05 s; the further three seconds let the shot reach the foe and
    // would also reveal a second hit. The loss of 10 is 150 % of the hero's 7.
    b.battle.StepFor(3.0f);
    EXPECT_EQ(master.Count, 1);
    EXPECT_EQ(other.Count, 1);
    EXPECT_EQ(b.Stats(b.foe).HP, hp - 10);
    EXPECT_EQ(b.Stats(b.foe, 1).HP, b.Stats(b.foe).HP);
}

// Each gate, on a hero seen by three Worlds: one object, made by one World.
TEST(HeroScripts, EveryGateMakesOneObjectInARoomOfThree) {
    struct Case {
        Gate gate;
        int online;
        int maker;
    };
    for (const Case& c : {Case{Gate::Owner, 1, 0}, Case{Gate::RoomAndOwner, 1, 0}, Case{Gate::Room, 1, 0},
                          Case{Gate::None, 1, 0}, Case{Gate::OwnerOrOffline, 1, 0}, Case{Gate::OwnerOrOffline, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "gate " << static_cast<int>(c.gate) << " online " << c.online);
        UnitAttackBattle battle(3, 1, 1);
        hero::Entry entry;
        entry.script = "TestHero";
        entry.attack = hero::Shot(Rule::Full, hero::Slot::Attack);
        entry.attack.gate = c.gate;
        // Aim and spawn both use the hero's own position, so the case needs no target and depends
        // on the gate alone.
        entry.attack.aim = entry.attack.spawn = Point::OwnPosition;
        // Names the shot for the entry's attack slot. It must be one of those RecordSpawns
        // prepares, or it would go unseen.
        const nlohmann::json values = {{"hero", {{"attackBullet", "hero_bolt"}}}};
        std::vector<std::set<std::int32_t>> before;
        for (int i = 0; i < 3; ++i) {
            RecordSpawns(battle.battle.rooms.World(i));
            engine::World::Scope scope(battle.battle.rooms.World(i));
            HeroScript::Make(battle.Unit(battle.hero, i), entry, values);
            battle.Unit(battle.hero, i).GetComponent<AICard>()->UserOwner->Base.Online = c.online;
        }
        // The added scripts get one step to settle before the baseline is taken and the list
        // cleared, so nothing woken during setup is counted.
        battle.battle.Step();
        for (int i = 0; i < 3; ++i) before.push_back(ViewIds(battle.battle.rooms.World(i)));
        SpawnRecord::Woken().clear();
        for (int i = 0; i < 3; ++i) {
            engine::World::Scope scope(battle.battle.rooms.World(i));
            // The test's own script, beside the one the card may carry.
            battle.Unit(battle.hero, i).GetComponents<HeroScript>().back()->preAction("Attack");
        }
        std::vector<Made> made[3];
        for (int step = 0; step < 10; ++step) {
            battle.battle.StepFor(0.01f);
            for (int i = 0; i < 3; ++i) CollectNewShots(battle.battle.rooms.World(i), i, before[i], made[i]);
        }
        // Each World holds its own copy of a networked shot, so one shot counts once in every
        // World. Had two Worlds passed the gate, each count would be 2.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(made[i].size(), 1u) << "World " << i;
        ASSERT_EQ(made[0].size(), 1u);
        EXPECT_EQ(made[0][0].creator, battle.battle.rooms.Client(c.maker).LocalActor());
    }
}

}  // namespace

// The curve-volley heroes and vaviziDemo end the skill on "Magic", never on "Ultimate".
TEST(HeroScripts, SomeHeroesEndTheSkillOnMagic) {
    for (int card : {5, 20, 48}) {
        SCOPED_TRACE(card);
        HeroFixture fixture(card);
        CharacterControl& control = fixture.battle.Control(fixture.battle.hero);
        control.bActiveTuyetKy = true;
        // Sent first, while the skill is active, so that the flag still being set shows "Ultimate"
        // left it alone and the same skill can then be ended by "Magic".
        fixture.Event("Ultimate", true);
        EXPECT_TRUE(control.bActiveTuyetKy);
        fixture.Event("Magic", true);
        EXPECT_FALSE(control.bActiveTuyetKy);
    }
}

// The demonstration heroes write "skill net " before each networked shot, on the World making it.
TEST(HeroScripts, DemonstrationHeroesLogTheirNetworkedShots) {
    for (int card : {19, 21, 26, 40, 46, 48, 61, 20, 22}) {
        SCOPED_TRACE(card);
        HeroFixture fixture(card);
        int lines = 0;
        // Only the exact text counts, trailing space included, so other log lines of this World do
        // no harm. The sink sits on the master's log because the event below is sent there.
        fixture.battle.Master().GetLog().AddSink([&lines](engine::LogLevel, std::string_view text) {
            lines += text == "skill net " ? 1 : 0;
        });
        // One shot and one line together show that the message is written once per networked shot,
        // not once per World.
        EXPECT_EQ(fixture.Event("Attack", true).size(), 1u);
        EXPECT_EQ(lines, 1);
    }
}
