/*
 * Fires networked shots by template path into rooms of simulated clients and checks what each
 * client sees: how often the foe is asked to take damage, what becomes of its HP and whether the
 * shot's copies vanish. Shots builds the battle and keeps one call counter per client, and its
 * Fire creates a shot through the chosen client's RoomClient with the attack data. The tests then
 * step the battle as a whole and look for the copies by their clone name. The last test goes round
 * the network and shows that a plain copy of such a template refuses to launch.
 */
#include "ProjectileFixture.h"
#include "battle/units/UnitAttackFixture.h"

#include "platform/realtime/RoomClient.h"
#include "skills/MissingObject.h"
#include "skills/projectiles/CurvelBullet.h"
#include "skills/projectiles/LightBullet.h"
#include "skills/projectiles/RotateBullet.h"

namespace {

// Only root objects are looked at, so an object hanging under another is not counted.
std::size_t CountNamed(engine::World& world, std::string_view name) {
    std::size_t n = 0;
    for (engine::Entity* e : world.RootEntities()) n += e->Name() == name ? 1 : 0;
    return n;
}

// Card 6 shoots lines: its model carries an "attackPivot1".
constexpr int kLineCard = 6;

// calls[i] is the counter on client i's copy of the foe, so one request that reaches everybody
// adds 1 to each entry.
struct Shots {
    explicit Shots(int clients) : b(clients, kLineCard) {
        // Without a shield the whole damage of a hit comes off HP, which lets the tests compare HP
        // with exact multiples of 50.
        b.Stats(b.foe).ShieldHitPoint = 0;
        for (int i = 0; i < clients; ++i) calls.push_back(&b.CountCalls(b.foe, i));
    }

    // The networked shot `path` created by client `by` with the attack data.
    void Fire(int by, const std::string& path, const std::string& shooter, const std::string& target,
              engine::realtime::RoomValue damage = engine::realtime::RoomValue(std::int32_t{50})) {
        // The creator's world has to be the current one, and its own copy of the hero gives the
        // start position.
        engine::World& world = b.battle.rooms.World(by);
        engine::World::Scope scope(world);
        glm::vec3 at = b.Unit(b.hero, by).GetTransform().Position();
        // The values are known by their position alone. The fifth, the damage, comes in as a
        // RoomValue so that a test can put another type there.
        engine::realtime::RoomValues data{std::string("Player"), shooter, at, target, damage, std::int32_t{1}};
        EXPECT_NE(engine::realtime::RoomClient::Of(world).Instantiate(path, at, glm::quat(1, 0, 0, 0), 0, data), 0);
    }
    void Fire(int by, const std::string& path) { Fire(by, path, b.Unit(b.hero).Name(), b.Unit(b.foe).Name()); }
    // Moves a pivot of a unit's model on every client.
    void SetPivot(std::int32_t unit, const char* pivot, const glm::vec3& local) {
        // Each client has its own copy of the unit. Moving the pivot in one world only would leave
        // the copies disagreeing on where a shot starts or ends.
        for (int i = 0; i < b.battle.rooms.Size(); ++i) {
            b.Unit(unit, i).Find(pivot)->GetTransform().SetLocalPosition(local);
        }
    }

    UnitAttackBattle b;
    std::vector<DamageCalls*> calls;
};

// All three counters must equal `requests`. If every client asked for the damage of the copy it
// sees, a shot with one hit would show 3 on each counter instead of 1.
TEST(NetworkedKinds, EachHitCostsItsDamageOnceWhateverTheCreatorAndTheRoom) {
    struct Case {
        const char* name;
        const char* path;
        int creator;
        bool feetPivots;  // shooter and target pivots at the feet, so the shot passes within 0.5
        int requests;
    };
    // Lightning asks twice, so client 0's shot costs 2 * 50 = 100 HP, while client 2's costs none
    // although its requests are counted. The paths listed with and without feetPivots show the
    // distance rule: the same shot makes one request or none, depending on the height of the
    // pivots.
    const Case cases[] = {
        {"LightBullet1: strike and end", "Bullet/lightning", 0, false, 2},
        {"LightBullet1 of another client", "Bullet/lightning", 2, false, 2},
        {"LightBullet: the strike", "Bullet/bolt", 1, false, 1},
        {"CurvelBullet", "Bullet/curve", 0, false, 1},
        {"CurvelBullet with a spread", "Bullet/fan_curve", 1, false, 1},
        {"CurvelBullet2 ending at the feet", "Bullet/wide_curve", 0, true, 1},
        {"CurvelBullet2 ending 1 above the feet", "Bullet/wide_curve", 0, false, 0},
        {"xuanzhuanBullet1 passing the feet", "Bullet/corkscrew", 2, true, 1},
        {"xuanzhuanBullet1 passing 1 above them", "Bullet/corkscrew", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new room for each row, so that no counter, HP loss or leftover object carries over.
        Shots s(3);
        if (c.feetPivots) {
            s.SetPivot(s.b.foe, "attackedPivot", {0, 0, 0});
            s.SetPivot(s.b.hero, "attackPivot", {0, 0, 0.5f});
        }
        const std::int32_t hp = s.b.Stats(s.b.foe).HP;
        s.Fire(c.creator, c.path);
        // substr(7) drops "Bullet/", so "Bullet/bolt" gives "bolt(Clone)".
        const std::string clone = std::string(c.path).substr(7) + "(Clone)";
        // Long enough for the creation to reach the other clients, short enough for the shot to be
        // still flying. Seeing one copy everywhere also keeps the wait below from passing merely
        // because no shot ever appeared.
        s.b.battle.StepFor(0.1f);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(CountNamed(s.b.battle.rooms.World(i), clone), 1u) << i;
        // A shot that never ends fails here and leaves the whole test, so the remaining rows do
        // not run.
        ASSERT_TRUE(s.b.battle.StepUntil([&] {
            for (int i = 0; i < 3; ++i) {
                if (CountNamed(s.b.battle.rooms.World(i), clone) != 0) return false;
            }
            return true;
        }));
        // Gives the last requests time to arrive before the counters are read.
        s.b.battle.StepFor(0.1f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.calls[static_cast<std::size_t>(i)]->Count, c.requests) << i;
            // The animator flag is checked only in rows that expect a request.
            EXPECT_TRUE(s.b.Unit(s.b.foe, i).GetComponent<engine::Animator>()->GetBool("Attacked") ||
                        c.requests == 0)
                << i;
        }
        // The master takes damage another client asks for only from a unit that client owns; the
        // shooter here is the master's own hero, so only the master's requests count.
        EXPECT_EQ(s.b.Stats(s.b.foe).HP, hp - 50 * (c.creator == 0 ? c.requests : 0));
    }
}

// Client 1 creates the shot, but each client must reject its own copy: remove it within 0.2 s, log
// that and ask for no damage.
TEST(NetworkedKinds, AShotThatNamesNoObjectRemovesItselfEverywhere) {
    struct Case {
        const char* path;
        const char* shooter;  // "hero": the hero's name
        const char* target;   // "foe": the foe's name
        bool malformed;
    };
    const Case cases[] = {
        {"Bullet/curve", "hero", "NoTarget", false},   {"Bullet/lightning", "hero", "", false},
        {"Bullet/bolt", "gone", "foe", false},         {"Bullet/corkscrew", "hero", "NoTarget", false},
        {"Bullet/wide_curve", "hero", "NoTarget", false}, {"Bullet/hit", "hero", "NoTarget", false},
        {"Bullet/hit", "gone", "foe", false},          {"Bullet/curve", "hero", "foe", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " from " + c.shooter + " at '" + c.target + "'");
        Shots s(3);
        std::string shooter = std::string(c.shooter) == "hero" ? s.b.Unit(s.b.hero).Name() : "Player_nobody";
        std::string target = std::string(c.target) == "foe" ? s.b.Unit(s.b.foe).Name() : c.target;
        if (c.malformed) {
            // Both names are right here, so the text "50" in place of an int32 is the only reason
            // to reject the shot.
            s.Fire(1, c.path, shooter, target, engine::realtime::RoomValue(std::string("50")));
        } else {
            s.Fire(1, c.path, shooter, target);
        }
        s.b.battle.StepFor(0.2f);
        const std::string clone = std::string(c.path).substr(7) + "(Clone)";
        for (int i = 0; i < 3; ++i) {
            engine::World& world = s.b.battle.rooms.World(i);
            EXPECT_EQ(CountNamed(world, clone), 0u) << i;
            // The helper object named "tmpTarget" must not be left behind either.
            EXPECT_EQ(CountNamed(world, "tmpTarget"), 0u) << i;
            EXPECT_TRUE(s.b.battle.rooms.Logged(i, "it is removed")) << i;
            EXPECT_EQ(s.calls[static_cast<std::size_t>(i)]->Count, 0) << i;
        }
    }
}

// Setting player and target by hand is not enough: bulleting() still throws, and the copy then
// stays in the world instead of removing itself.
TEST(NetworkedKinds, ALocalCopyOfANetworkedKindInARoomNeverLaunches) {
    UnitAttackBattle b(1, kLineCard);
    engine::World& world = b.Master();
    engine::World::Scope scope(world);
    for (const char* path : {"Bullet/curve", "Bullet/wide_curve", "Bullet/lightning", "Bullet/bolt", "Bullet/corkscrew"}) {
        SCOPED_TRACE(path);
        engine::Entity* copy = world.Instantiate(path);
        ASSERT_NE(copy, nullptr);
        auto launch = [&] {
            // The templates carry either a Bullet or a Bullet1. One with neither would launch
            // nothing, and the missing exception would fail the check below.
            if (auto* shot = copy->GetComponent<Bullet>()) {
                shot->player = &b.Unit(b.hero).GetTransform();
                shot->target = &b.Unit(b.foe).GetTransform();
                shot->bulleting();
            } else if (auto* shot1 = copy->GetComponent<Bullet1>()) {
                shot1->player = &b.Unit(b.hero).GetTransform();
                shot1->target = &b.Unit(b.foe).GetTransform();
                shot1->bulleting();
            }
        };
        EXPECT_THROW(launch(), MissingObject);
        b.battle.StepFor(0.5f);
        EXPECT_FALSE(copy->IsDestroyed());
        world.Destroy(*copy);
    }
}

}  // namespace
