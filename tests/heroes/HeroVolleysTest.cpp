#include "../battle/units/UnitAttackFixture.h"
#include "../skills/projectiles/ProjectileFixture.h"

#include "battle/units/AICard.h"
#include "heroes/HeroScript.h"
#include "heroes/HeroVolleys.h"
#include "platform/realtime/RoomView.h"
#include "skills/objects/MovementSkills.h"
#include "skills/projectiles/CurvelBullet.h"
#include "skills/projectiles/LightBullet.h"
#include "skills/projectiles/NormalBullet.h"
#include "skills/projectiles/PosBullet.h"
#include "skills/projectiles/RotateBullet.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.02f;

// Counts the copies made of a template, by the template's name, as each copy is made.
class Copies : public engine::Component {
public:
    Copies() = default;
    Copies(const Copies&) = default;
    std::string of;
    void OnCopied(const engine::CopyMap&) override { ++Made()[of]; }
    static std::map<std::string, int>& Made() {
        static std::map<std::string, int> made;
        return made;
    }
};

// A scene with no room: a hero (no unit behaviour: its local shots aim at the demo target) with its
// pivots, the demo target "bigzhangjiao (1)" when asked for, and shot and effect templates of each
// kind the volleys use, each counting its copies.
struct VolleyScene {
    explicit VolleyScene(bool withDemo = true) {
        Copies::Made().clear();
        hero = &world.CreateEntity("Player_p1_hero1_pindex0");
        for (const char* pivot : {"attackPivot", "attackPivot1", "attackPivot2"}) {
            world.CreateEntity(pivot, &hero->GetTransform()).GetTransform().SetLocalPosition({0, 1, 0.5f});
        }
        if (withDemo) demo = shots.MakeTarget(std::string(hero::kDemoTarget), {0, 0, 10}, true);
        Shot<NormalBullet>("v_normal");
        Shot<CurvelBullet>("v_curve");
        Shot<CurvelBullet>("v_curve2");
        Shot<LightBullet>("v_light");
        Shot<PosBullet>("v_pos");
        Shot<xuanzhuanBullet>("v_screw");
        Shot<RotateBullet>("v_rotate", [](RotateBullet& r) {
            r.r = 1.5f;
            r.y = 1.0f;
        });
        for (const char* effect : {"v_hit", "v_react", "v_cast"}) {
            const std::string name = effect;
            world.GetTemplates().Register("Effects/" + name, [this, name](engine::Entity& root) {
                world.CreateEntity("glow", &root.GetTransform()).AddComponent<engine::ParticleSystem>();
                root.AddComponent<Copies>().of = name;
            });
        }
    }

    template <typename T>
    void Shot(const std::string& name, void (*setup)(T&) = nullptr) {
        world.GetTemplates().Register("Bullet/" + name, [this, name, setup](engine::Entity& root) {
            world.CreateEntity("flare", &root.GetTransform()).AddComponent<engine::ParticleSystem>();
            auto& shot = root.AddComponent<T>();
            shot.speed = 4.0f;
            if (setup != nullptr) setup(shot);
            root.AddComponent<Copies>().of = name;
        });
    }

    HeroScript& Script(const char* name, const nlohmann::json& values) {
        const hero::Entry* entry = hero::Find(name);
        EXPECT_NE(entry, nullptr) << name;
        HeroScript& script = HeroScript::Make(*hero, *entry, {{"hero", values}});
        world.Step(kFrame);  // it starts
        return script;
    }

    void StepFor(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
    }
    static int Made(const std::string& name) { return Copies::Made()[name]; }
    int Left(const char* kind) {
        int n = 0;
        for (engine::Entity* e : world.RootEntities()) n += e->Name().find(kind) != std::string::npos;
        return n;
    }

    engine::World world;
    engine::World::Scope scope{world};
    ProjectileWorld shots{world};
    engine::Entity* hero = nullptr;
    engine::Entity* demo = nullptr;
};

const nlohmann::json kEffects = {{"damageEffect1", "v_hit"}, {"damageEffect2", "v_react"}, {"damageEffect3", "v_cast"}};

nlohmann::json Values(nlohmann::json shots) {
    for (const auto& [k, v] : kEffects.items()) shots[k] = v;
    return shots;
}

// Outside a room, with the demo target: each volley's shots, their timing and its reactions.
TEST(HeroVolleys, LocalVolleysMakeTheirShotsOnTimeWithTheirReactions) {
    struct Row {
        const char* script;
        const char* event;
        nlohmann::json values;
        const char* shot;   // the volley's template
        int atOnce;         // its copies in the event's frame
        int total;          // after two seconds
        float lastAt;       // seconds after the event by which the last copy is made
        int reactions;      // reaction effects (v_react) in all
        int casts = 0;      // cast effects (v_cast)
    };
    const nlohmann::json rotating = Values({{"attackBullet", "v_normal"}, {"magicBullet", "v_normal"},
                                            {"magic2Bullet", "v_normal"}, {"ultimateBullet", "v_light"},
                                            {"rbullet", "v_rotate"}});
    const nlohmann::json fans = Values({{"attackBullet", "v_pos"}, {"magicBullet", "v_pos"}, {"ultimateBullet", "v_curve"}});
    const nlohmann::json twin = Values({{"attackBullet", "v_normal"}, {"ultimateBullet", "v_curve"}, {"magic2Bullet", "v_curve2"}});
    const Row rows[] = {
        // Two orbiting volleys of ten, 0.1 s apart, reactions after shots 0 and 9 of each.
        {"heroes6", "Magic", rotating, "v_rotate", 2, 20, 1.0f, 4},
        // Its own local shot hits with damageEffect2 too.
        {"zhangjiaoDemo", "Magic2", rotating, "v_rotate", 2, 20, 1.0f, 5},
        {"dianweiDemo", "Attack", fans, "v_pos", 1, 5, 0.1f, 1},
        {"dianweiDemo", "Magic", fans, "v_pos", 1, 10, 0.25f, 2},
        {"dianweiDemo", "Ultimate", fans, "v_curve", 1, 20, 0.5f, 0},
        // Ten a frame in each volley; shots 0 and 9 of each react; the cast effect at the demo target.
        {"heroes42", "Ultimate", twin, "v_curve", 1, 10, 0.25f, 4, 1},
        {"caopiDemo1", "Ultimate", twin, "v_curve2", 1, 10, 0.25f, 4, 1},
        // Three a frame, every one matching (3 / 2 = 1); the cast effect at the template's place.
        {"Heroes1", "Ultimate", twin, "v_curve", 1, 3, 0.1f, 3, 1},
        {"huanyueyingDemo", "Ultimate", twin, "v_curve", 1, 3, 0.1f, 3, 1},
        {"Heroes3Lusu", "Ultimate", twin, "v_curve", 1, 5, 0.1f, 0},
        // Reactions with no effect; the local "Magic" shot hits with damageEffect2.
        {"heroes18", "Magic", Values({{"magicBullet", "v_normal"}, {"ultimateBullet", "v_screw"}}), "v_screw", 1, 10, 1.0f, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.script << " '" << row.event << "'");
        VolleyScene scene;
        HeroScript& script = scene.Script(row.script, row.values);
        script.preAction(row.event);
        EXPECT_EQ(VolleyScene::Made(row.shot), row.atOnce);
        scene.StepFor(row.lastAt);
        EXPECT_EQ(VolleyScene::Made(row.shot), row.total);
        scene.StepFor(2.0f);
        EXPECT_EQ(VolleyScene::Made(row.shot), row.total);
        EXPECT_EQ(VolleyScene::Made("v_react"), row.reactions);
        EXPECT_EQ(VolleyScene::Made("v_cast"), row.casts);
    }
}

// The orbits: the low volley at 0.35 turning one way, the high at 0.7 the other, each launched at
// the template's own height; the fan's first shot straight ahead and its fifth 40 degrees off.
TEST(HeroVolleys, ValuesSetAfterTheLaunchChangeTheOrbitAndTheFanSpreads) {
    {
        VolleyScene scene;
        scene.Script("heroes6", Values({{"rbullet", "v_rotate"}})).preAction("Magic");
        std::vector<RotateBullet*> orbits = scene.world.FindComponents<RotateBullet>();
        ASSERT_EQ(orbits.size(), 2u);
        std::map<float, float> flagAtHeight;
        for (RotateBullet* r : orbits) flagAtHeight[r->y] = r->flag;
        EXPECT_EQ(flagAtHeight.at(0.35f), 1.0f);
        EXPECT_EQ(flagAtHeight.at(0.7f), -1.0f);
    }
    {
        VolleyScene scene;
        scene.hero->GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        scene.Script("dianweiDemo", Values({{"attackBullet", "v_pos"}})).preAction("Attack");
        scene.StepFor(0.1f);
        std::vector<PosBullet*> fan = scene.world.FindComponents<PosBullet>();
        ASSERT_EQ(fan.size(), 5u);
        std::vector<float> angles;
        for (PosBullet* p : fan) {
            const glm::vec3 d = p->tarPos - scene.hero->GetTransform().Position();
            angles.push_back(glm::degrees(std::atan2(d.x, d.z)) - 30.0f);
            EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)), 10.0f, 1e-3f);
        }
        std::sort(angles.begin(), angles.end());
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(angles[static_cast<std::size_t>(i)], 10.0f * static_cast<float>(i), 1e-3f);
    }
}

// The logging members write their lines as they stand, trailing blanks included.
TEST(HeroVolleys, LoggingMembersWriteTheirLines) {
    VolleyScene scene;
    std::vector<std::string> lines;
    scene.world.GetLog().AddSink([&lines](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    scene.Script("huanyueyingDemo", Values({{"attackBullet", "v_normal"}})).preAction("Attack|3");
    for (const char* line : {"preAction huanyuaying Attack", "in room False", "test skill"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    EXPECT_EQ(VolleyScene::Made("v_normal"), 1);
    lines.clear();
    scene.Script("Heroes3Lusu", Values({{"ultimateBullet", "v_curve"}})).preAction("Ultimate");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "tuyet chieu "), lines.end());
}

// The editor's shot count: 0 makes nothing, 1 a single matching shot with its hit effect.
TEST(HeroVolleys, TheVolleyCountIsEditorDataAndZeroMatchesNothing) {
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        VolleyScene scene;
        nlohmann::json values = Values({{"ultimateBullet", "v_curve"}});
        values["numBulletUltimate"] = count;
        HeroScript& script = scene.Script("Heroes1", values);
        EXPECT_EQ(script.numBulletUltimate, count);
        script.preAction("Ultimate");
        scene.StepFor(0.06f);
        EXPECT_EQ(VolleyScene::Made("v_curve"), count);
        EXPECT_EQ(VolleyScene::Made("v_react"), count);
        std::vector<CurvelBullet*> flying = scene.world.FindComponents<CurvelBullet>();
        if (count == 1 && !flying.empty()) {
            EXPECT_EQ(flying.front()->effectObj.Get(), script.damageEffect1.Get());
        }
    }
    VolleyScene scene;
    nlohmann::json values = Values({{"ultimateBullet", "v_curve"}});
    values["numBulletUltimate"] = 100000;
    EXPECT_EQ(scene.Script("Heroes1", values).numBulletUltimate, 3);
}

// Without the demo target a local path ends before its copy: nothing is left in the scene.
TEST(HeroVolleys, WithoutTheDemoTargetNoCopyIsLeft) {
    struct Row {
        const char* script;
        const char* event;
    };
    const nlohmann::json all = Values({{"attackBullet", "v_normal"}, {"magicBullet", "v_normal"},
                                       {"magic2Bullet", "v_normal"}, {"ultimateBullet", "v_curve"}});
    for (const Row& row : {Row{"Heroes1", "Magic2"}, Row{"Heroes1", "Ultimate"}, Row{"heroes42", "Magic"},
                           Row{"heroes6", "Magic"}, Row{"heroes1001", "Ultimate"}, Row{"Heroes3Lusu", "Ultimate"},
                           Row{"dianweiDemo", "Attack"}, Row{"heroes18", "Magic"}}) {
        SCOPED_TRACE(testing::Message() << row.script << " '" << row.event << "'");
        VolleyScene scene(false);
        scene.Script(row.script, all).preAction(row.event);
        scene.StepFor(2.5f);  // a cast effect that needs no demo target is gone after 2 s
        EXPECT_EQ(scene.Left("(Clone)"), 0);
    }
}

// ---- In a room ----

// Each networked copy as it wakes on each World, with its data.
struct Woke {
    std::string path;
    int creator = 0;
    AttackInstantiationData data;
};

class WakeRecord : public engine::Component {
public:
    WakeRecord() = default;
    WakeRecord(const WakeRecord&) = default;
    void Awake() override {
        auto* view = GetComponent<engine::realtime::RoomView>();
        if (view == nullptr || view->ViewId() == 0) return;
        Woke w;
        w.path = view->Path();
        w.creator = view->CreatorActor();
        if (auto data = AttackInstantiationData::Read(view->InstantiationData())) w.data = *data;
        All()[&GetWorld()].push_back(w);
    }
    static std::map<const engine::World*, std::vector<Woke>>& All() {
        static std::map<const engine::World*, std::vector<Woke>> all;
        return all;
    }
};

struct RoomHero {
    RoomHero(int clients, int card) : battle(clients, card, 1) {
        WakeRecord::All().clear();
        for (int i = 0; i < clients; ++i) {
            engine::World& world = battle.battle.rooms.World(i);
            engine::World::Scope scope(world);
            for (const char* path : {"Bullet/hero_bolt", "Bullet/hero_orb", "Bullet/hero_spark", "Bullet/curve",
                                     "Bullet/meteor", "Skills/hero_bolt"}) {
                engine::Entity* source = world.GetTemplates().Load(path);
                if (source != nullptr && source->GetComponent<WakeRecord>() == nullptr) source->AddComponent<WakeRecord>();
            }
            battle.Stats(battle.hero, i).Damage = 7;
            battle.Stats(battle.hero, i).PhanTramDmgTuyetKy2 = 250;
            // The target stays in reach, so the unit keeps it, and it makes no basic attack of its own.
            battle.Stats(battle.hero, i).Range = 30.0f;
            battle.Unit(battle.hero, i).GetComponent<AICard>()->timeAttack = 1e9f;
            battle.Control(battle.hero, i).TargetObj = &battle.Unit(battle.foe, i);
        }
    }
    HeroScript& Script(int client = 0) {
        return *battle.Unit(battle.hero, client).GetComponents<HeroScript>().front();
    }
    void Send(const char* event, int client = 0) {
        engine::World::Scope scope(battle.battle.rooms.World(client));
        Script(client).preAction(event);
    }
    std::vector<Woke>& On(int client) { return WakeRecord::All()[&battle.battle.rooms.World(client)]; }

    UnitAttackBattle battle;
};

// Networked shots that come in twos, and "Skills/" shots, on the owning client.
TEST(HeroVolleys, TwinShotsAndTheSkillsFolder) {
    struct Row {
        int card;
        const char* event;
        std::vector<std::string> paths;
        std::int32_t damage;
    };
    const Row rows[] = {
        {1, "Attack", {"Bullet/hero_bolt", "Bullet/hero_bolt"}, 7},
        {1, "Magic", {"Bullet/hero_orb", "Bullet/hero_orb"}, 3},
        {12, "Attack", {"Bullet/hero_orb", "Bullet/hero_spark"}, 3},
        {11, "Magic2", {"Bullet/hero_spark", "Bullet/hero_spark"}, 8},
        {10, "Magic2", {"Bullet/hero_spark"}, 7},
        {16, "Attack", {"Skills/hero_bolt"}, 7},
        {3, "Attack", {"Bullet/hero_bolt"}, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "card " << row.card << " '" << row.event << "'");
        RoomHero room(2, row.card);
        room.Send(row.event, 1);  // the other client makes nothing
        room.Send(row.event, 0);
        room.battle.battle.StepFor(0.06f);
        for (int client : {0, 1}) {
            std::vector<std::string> paths;
            for (const Woke& w : room.On(client)) {
                paths.push_back(w.path);
                EXPECT_EQ(w.data.Damage, row.damage);
                EXPECT_EQ(w.creator, room.battle.battle.rooms.Client(0).LocalActor());
            }
            EXPECT_EQ(paths, row.paths) << "World " << client;
        }
    }
}

// The two double-volley heroes with an event during their volleys: heroes42's second volley
// computes the ultimate's damage again at each shot, caopiDemo1's carries what the event left.
TEST(HeroVolleys, TwoVolleysShareFinalAdAndAnEventBetweenTheirShots) {
    for (int card : {42, 8}) {
        SCOPED_TRACE(card);
        RoomHero room(2, card);
        {
            engine::World::Scope scope(room.battle.Master());
            room.Script().magic2Bullet = room.battle.Master().GetTemplates().Load("Bullet/hero_spark");
        }
        room.Send("Ultimate");
        room.battle.battle.Step();
        room.battle.battle.Step();
        room.battle.battle.Step();
        room.Send("Magic");  // sets finalAd to the unit's damage
        room.battle.battle.StepFor(0.4f);
        std::vector<std::int32_t> first, second;
        for (const Woke& w : room.On(0)) {
            if (w.path == "Bullet/curve") first.push_back(w.data.Damage);
            if (w.path == "Bullet/hero_spark") second.push_back(w.data.Damage);
        }
        ASSERT_EQ(first.size(), 10u);
        ASSERT_EQ(second.size(), 10u);
        EXPECT_EQ(first.front(), 17);
        EXPECT_EQ(second.front(), 17);
        const auto sevens = [](const std::vector<std::int32_t>& v) { return std::count(v.begin(), v.end(), 7); };
        if (card == 42) {
            EXPECT_EQ(sevens(second), 0);
            EXPECT_LE(sevens(first), 1);
        } else {
            EXPECT_GE(sevens(first), 5);
            EXPECT_GE(sevens(second), 5);
            EXPECT_EQ(first.back(), 7);
            EXPECT_EQ(second.back(), 7);
        }
        // Each volley ends by itself: no further shots.
        room.battle.battle.StepFor(0.5f);
        EXPECT_EQ(room.On(0).size(), room.On(1).size());
    }
}

// A bot-played unit's volley, run on every client of a room of three: made once, by the master.
TEST(HeroVolleys, ABotPlayedUnitsVolleyIsMadeOnceInARoomOfThree) {
    RoomHero room(3, 8);
    for (int i = 0; i < 3; ++i) {
        engine::World::Scope scope(room.battle.battle.rooms.World(i));
        // A bot: a player no client plays, not online.
        AICard& ai = *room.battle.Unit(room.battle.hero, i).GetComponent<AICard>();
        auto bot = std::make_shared<Zentrik::Common::GameLogic::UserGameKV>(*ai.UserOwner);
        bot->SetId(99);
        bot->Base.Online = 0;
        ai.UserOwner = bot;
        room.Script(i).magic2Bullet = room.battle.battle.rooms.World(i).GetTemplates().Load("Bullet/hero_spark");
    }
    for (int i = 0; i < 3; ++i) room.Send("Ultimate", i);
    room.battle.battle.StepFor(0.5f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        int curves = 0;
        for (const Woke& w : room.On(i)) {
            if (w.path != "Bullet/curve" && w.path != "Bullet/hero_spark") continue;
            ++curves;
            EXPECT_EQ(w.creator, room.battle.battle.rooms.Client(0).LocalActor());
            EXPECT_EQ(w.data.Damage, 17);
        }
        EXPECT_EQ(curves, 20);
    }
}

// heroes18's "Magic" in a room of two: a local shot of a networked kind cannot fly there, and its
// failure ends the handling, so neither sequence starts; with no such shot set the owning client
// alone sends the pair.
TEST(HeroVolleys, AFailedLocalShotInARoomEndsTheHandling) {
    for (bool localShot : {true, false}) {
        SCOPED_TRACE(localShot);
        RoomHero room(2, 18);
        for (int i : {0, 1}) {
            engine::World& world = room.battle.battle.rooms.World(i);
            engine::World::Scope scope(world);
            room.Script(i).magicBullet = localShot ? world.GetTemplates().Load("Bullet/hero_orb") : nullptr;
        }
        for (int i : {0, 1}) room.Send("Magic", i);
        room.battle.battle.StepFor(0.5f);
        int bolts = 0;
        for (const Woke& w : room.On(0)) bolts += w.path == "Bullet/hero_bolt" ? 1 : 0;
        EXPECT_EQ(bolts, localShot ? 0 : 2);
    }
}

// The load check: a volley whose template is not of its kind is an error naming the unit and the
// slot, and the volley is never started; a unit whose listed components have no aim indicator is an
// error too.
TEST(HeroVolleys, TheLoadCheckRefusesAVolleyOfTheWrongKindAndAMissingIndicator) {
    VolleyScene scene;
    std::vector<std::string> errors;
    scene.world.GetLog().AddSink([&errors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    HeroScript& script = scene.Script("heroes5", Values({{"attackBullet", "v_normal"}}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("heroes5 of 'Player_p1_hero1_pindex0': the attackBullet template 'v_normal' is not a CurvelBullet1"),
              std::string::npos)
        << errors[0];
    script.preAction("Ultimate");
    scene.StepFor(4.2f);
    EXPECT_EQ(VolleyScene::Made("v_normal"), 0);

    errors.clear();
    engine::Entity& other = scene.world.CreateEntity("Player_p1_hero6_pindex0");
    HeroScript::Make(other, *hero::Find("heroes6"),
                     {{"hero", {{"rbullet", "v_rotate"}}}, {"components", {"AttackedController", "heroes6"}}});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("heroes6 of 'Player_p1_hero6_pindex0': the ultimate has no aim indicator"), std::string::npos)
        << errors[0];
}

// In a room the local curve volleys cannot fly: they end before their first copy.
TEST(HeroVolleys, LocalCurveVolleysLeaveNothingInARoom) {
    for (int card : {3, 13, 16}) {
        SCOPED_TRACE(card);
        RoomHero room(2, card);
        for (int i : {0, 1}) room.Send("Ultimate", i);
        room.battle.battle.StepFor(0.2f);
        for (int i : {0, 1}) {
            engine::World::Scope scope(room.battle.battle.rooms.World(i));
            EXPECT_TRUE(room.battle.battle.rooms.World(i).FindComponents<CurvelBullet>().empty());
        }
        EXPECT_TRUE(room.On(0).empty());
    }
    // The local-only hero, in a scene without the demo target, ignores even its ultimate.
    RoomHero room(2, 15);
    CharacterControl& control = room.battle.Control(room.battle.hero);
    control.bActiveTuyetKy = true;
    room.Send("Ultimate");
    EXPECT_TRUE(control.bActiveTuyetKy);
}

}  // namespace

namespace {

// "Fly" leaps each client's own copy of heroes11 (caorenDemo1: the owner's alone); heroes11 shows
// its effect object exactly while the unit plays its ultimate.
TEST(HeroVolleys, LeapersLeapTheirOwnCopyAndShowTheUltimatesEffect) {
    for (auto [card, leaps] : {std::pair{11, 2}, std::pair{10, 1}}) {
        SCOPED_TRACE(card);
        RoomHero room(2, card);
        for (int i : {0, 1}) room.Send("Fly", i);
        int made = 0;
        for (int i : {0, 1}) {
            engine::World::Scope scope(room.battle.battle.rooms.World(i));
            for (MoveHeroSkill* leap : room.battle.battle.rooms.World(i).FindComponents<MoveHeroSkill>()) {
                EXPECT_EQ(leap->HeroGo.Get(), &room.battle.Unit(room.battle.hero, i));
                ++made;
            }
        }
        EXPECT_EQ(made, leaps);
    }
    RoomHero room(2, 11);
    engine::World::Scope scope(room.battle.Master());
    CharacterControl& control = room.battle.Control(room.battle.hero);
    engine::Entity* shown = room.Script().damageEffect5.Get();
    ASSERT_NE(shown, nullptr);
    // The unit's own state sets "AnimType" each frame: the script's frame step is run by hand.
    control.SetAnimType(4);
    room.Script().Update();
    EXPECT_TRUE(shown->ActiveSelf());
    control.SetAnimType(3);
    room.Script().Update();
    EXPECT_FALSE(shown->ActiveSelf());
}

}  // namespace
