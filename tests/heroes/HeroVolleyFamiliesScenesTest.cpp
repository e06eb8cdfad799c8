#include "../skills/projectiles/ProjectileFixture.h"

#include "heroes/HeroScript.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/World.h"
#include "skills/projectiles/CurvelBullet.h"
#include "skills/projectiles/LightBullet.h"
#include "skills/projectiles/NormalBullet.h"
#include "skills/projectiles/PosBullet.h"
#include "skills/projectiles/RotateBullet.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.01f;
const std::string kDemo = "bigzhangjiao (1)";

// Written down as each copy of a volley template wakes: its template and the time.
class Woke : public engine::Component {
public:
    Woke() = default;
    Woke(const Woke&) = default;
    std::string name;
    void Awake() override { Log().push_back({name, GetWorld().GetTime().Seconds()}); }
    struct Entry {
        std::string name;
        float at;
    };
    static std::vector<Entry>& Log() {
        static std::vector<Entry> log;
        return log;
    }
};

// A hero outside any room, facing +z from the origin (its "attackPivot" 1 up, 0.5 ahead), and (unless told otherwise) the
// demonstration target 10 ahead with its hit reaction and "attackedPivot". The volley templates:
// "v_pos" (PosBullet), "v_ring" (RotateBullet), "v_screw" (xuanzhuanBullet), "v_curve"
// (CurvelBullet1), "v_homing" (NormalBullet), "v_line" (LightBullet1) and the effects "v_fx1" to
// "v_fx4". Homing and curve shots crawl, so no arrival adds a reaction of its own in a test's time.
struct DemoScene {
    DemoScene(std::string_view name, const nlohmann::json& hero, bool withDemo = true) {
        Woke::Log().clear();
        Register<PosBullet>("v_pos");
        Register<RotateBullet>("v_ring");
        Register<xuanzhuanBullet>("v_screw");
        Register<CurvelBullet1>("v_curve", 0.01f);
        Register<NormalBullet>("v_homing", 0.01f);
        Register<LightBullet1>("v_line");
        for (const char* fx : {"v_fx1", "v_fx2", "v_fx3", "v_fx4"}) {
            world.GetTemplates().Register(std::string("Effects/") + fx, [this, fx](engine::Entity& root) {
                world.CreateEntity("glow", &root.GetTransform()).AddComponent<engine::ParticleSystem>();
                root.AddComponent<Woke>().name = fx;
            });
        }
        unit = w.shooter;
        if (withDemo) demo = w.MakeTarget(kDemo, {0, 0, 10}, true);
        const hero::Entry* entry = hero::Find(name);
        EXPECT_NE(entry, nullptr) << name;
        if (entry != nullptr) script = &HeroScript::Make(*unit, *entry, {{"hero", hero}});
        world.Step(kFrame);
    }

    template <typename T>
    void Register(const std::string& name, float speed = -1.0f) {
        world.GetTemplates().Register("Bullet/" + name, [this, name, speed](engine::Entity& root) {
            world.CreateEntity("flare", &root.GetTransform()).AddComponent<engine::ParticleSystem>();
            auto& shot = root.AddComponent<T>();
            if (speed > 0.0f) shot.speed = speed;
            root.AddComponent<Woke>().name = name;
        });
    }

    // Sends the event and runs the scene for `seconds`.
    void Event(const std::string& text, float seconds) {
        start = world.GetTime().Seconds();
        script->preAction(text);
        Run(seconds);
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) world.Step(kFrame);
    }

    int Made(const std::string& name) const {
        int n = 0;
        for (const auto& e : Woke::Log()) n += e.name == name ? 1 : 0;
        return n;
    }
    std::vector<float> Times(const std::string& name) const {
        std::vector<float> out;
        for (const auto& e : Woke::Log()) {
            if (e.name == name) out.push_back(e.at - start);
        }
        return out;
    }
    int Reactions() const { return demo != nullptr ? demo->GetComponent<AttackedController>()->hits : 0; }
    // Copies of templates still in the scene.
    int Left(const std::string& name) const {
        int n = 0;
        for (engine::Entity* e : world.RootEntities()) n += e->Name() == name + "(Clone)" ? 1 : 0;
        return n;
    }

    engine::World world;
    engine::World::Scope scope{world};
    ProjectileWorld w{world};
    engine::Entity* unit = nullptr;
    engine::Entity* demo = nullptr;
    HeroScript* script = nullptr;
    float start = 0.0f;
};

// Every copy of a volley template still in the scene has been launched: none was left as made.
void ExpectNoStrayCopy(engine::World& world) {
    for (engine::Entity* e : world.RootEntities()) {
        if (e->Name().rfind("v_", 0) != 0) continue;
        if (auto* b = e->GetComponent<Bullet>()) {
            EXPECT_NE(b->bulletState, BulletState::none) << e->Name();
        }
        if (auto* b = e->GetComponent<Bullet1>()) {
            EXPECT_NE(b->bulletState, BulletState1::none) << e->Name();
        }
    }
}

// Outside a room, in a scene with the demonstration target and without it: what each local path
// makes, when its shots leave, and the target's hit reactions.
TEST(HeroVolleyScenes, LocalPathsMakeTheirShotsEffectsAndReactions) {
    using nlohmann::json;
    const json burst = {{"ultimateBullet", "v_pos"}, {"damageEffect1", "v_fx1"}, {"damageEffect2", "v_fx2"}};
    const json pierce = {{"attackBullet", "v_pos"}, {"damageEffect1", "v_fx1"}, {"damageEffect2", "v_fx2"}};
    const json curves = {{"attackBullet", "v_curve"}, {"damageEffect2", "v_fx2"}, {"damageEffect3", "v_fx3"},
                         {"damageEffect4", "v_fx4"}};
    struct Row {
        const char* script;
        const char* event;
        json hero;
        float seconds;
        std::map<std::string, int> made;  // copies of each template with the demo target
        int reactions;
        const char* volley = nullptr;     // the template whose shots are timed
        float last = 0.0f;                // when its last shot leaves, after the event
        std::map<std::string, int> withoutDemo = {};
    };
    const Row rows[] = {
        {"Heroes17", "Magic", burst, 0.5f, {{"v_pos", 30}, {"v_fx2", 4}, {"v_fx1", 0}}, 4, "v_pos", 0.29f},
        {"Heroes17", "Magic2", burst, 0.5f, {{"v_pos", 30}, {"v_fx2", 4}}, 4, "v_pos", 0.29f},
        {"simayiDemo", "Ultimate", burst, 2.1f, {{"v_pos", 90}, {"v_fx2", 13}}, 13, "v_pos", 1.9f, {{"v_pos", 1}}},
        {"Heroes17", "Attack", {{"attackBullet", "v_homing"}}, 0.1f, {{"v_homing", 1}}, 0},
        {"simayiDemo", "Attack", {{"attackBullet", "v_homing"}}, 0.1f, {{"v_homing", 1}}, 0},
        {"zhaoyunDemo", "Magic", pierce, 0.3f, {{"v_pos", 10}, {"v_fx2", 3}}, 2, "v_pos", 0.09f},
        {"zhaoyunDemo", "Magic2", {{"magic2Bullet", "v_homing"}, {"damageEffect2", "v_fx2"}}, 0.1f,
         {{"v_homing", 1}, {"v_fx2", 1}}, 0},
        {"Heroes41", "Magic2", {{"magic2Bullet", "v_homing"}}, 0.1f, {{"v_homing", 1}}, 0},
        {"caohongDemo", "Magic", {{"damageEffect2", "v_fx2"}}, 0.1f, {{"v_fx2", 1}}, 0},
        {"Heroes45", "Magic", {{"attackBullet", "v_ring"}, {"damageEffect1", "v_fx1"}}, 2.9f, {{"v_ring", 12}}, 0,
         "v_ring", 2.75f, {{"v_ring", 12}}},
        {"huaxiongDemo1", "Ultimate", {{"damageEffect3", "v_fx3"}}, 0.1f, {{"v_fx3", 1}}, 0},
        {"vaviziDemo1", "Magic", {{"attackBullet", "v_pos"}}, 1.2f, {{"v_pos", 20}}, 7, "v_pos", 0.95f},
        {"Heroes47", "Magic2", {{"magic2Bullet", "v_homing"}, {"damageEffect3", "v_fx3"}}, 0.1f,
         {{"v_homing", 1}, {"v_fx3", 1}}, 0},
        {"vaviziDemo", "Ultimate", {{"attackBullet", "v_pos"}, {"damageEffect3", "v_fx3"}}, 1.2f,
         {{"v_pos", 20}, {"v_fx3", 1}}, 7, "v_pos", 0.95f},
        {"guanyuDemo1", "Magic", {{"magicBullet", "v_homing"}, {"ultimateBullet", "v_pos"}, {"damageEffect2", "v_fx2"}},
         0.3f, {{"v_pos", 20}, {"v_fx2", 5}, {"v_homing", 0}}, 4, "v_pos", 0.19f},
        {"heroes4QuanVu", "Magic2", {{"magic2Bullet", "v_homing"}, {"damageEffect2", "v_fx2"}}, 0.1f,
         {{"v_homing", 1}, {"v_fx2", 1}}, 0},
        {"heroes5", "Ultimate", curves, 4.2f, {{"v_curve", 8}, {"v_fx3", 1}, {"v_fx2", 1}}, 2, "v_curve", 3.5f},
        {"heroes5", "Magic", {{"damageEffect2", "v_fx2"}}, 1.6f, {{"v_fx2", 1}}, 1},
        {"huanggaiDemo1", "Magic2", {{"magic2Bullet", "v_homing"}, {"attackBullet", "v_curve"}, {"damageEffect2", "v_fx2"}},
         4.2f, {{"v_homing", 1}, {"v_curve", 8}, {"v_fx2", 2}}, 2, "v_curve", 3.5f},
        {"Heroes50", "Magic", {{"damageEffect3", "v_fx3"}}, 0.1f, {{"v_fx3", 1}}, 0},
        {"Heroes50", "Magic2", {{"damageEffect2", "v_fx2"}}, 0.1f, {{"v_fx2", 1}}, 0},
        {"zhugeliangDemo", "Magic", {{"ultimateBullet", "v_screw"}, {"damageEffect1", "v_fx1"}}, 1.2f, {{"v_screw", 20}},
         4, "v_screw", 0.9f},
        {"zhugeliangDemo", "Attack", {{"attackBullet", "v_homing"}}, 0.1f, {{"v_homing", 1}}, 0},
        {"zhugeliangDemo", "Ultimate", {{"damageEffect3", "v_fx3"}}, 0.1f, {{"v_fx3", 1}}, 0},
    };
    for (const Row& row : rows) {
        for (bool withDemo : {true, false}) {
            SCOPED_TRACE(testing::Message() << row.script << " '" << row.event << "' demo target " << withDemo);
            DemoScene scene(row.script, row.hero, withDemo);
            ASSERT_NE(scene.script, nullptr);
            scene.Event(row.event, row.seconds);
            for (const auto& [name, count] : row.made) {
                const auto missing = row.withoutDemo.find(name);
                const int expected = withDemo ? count : missing != row.withoutDemo.end() ? missing->second : 0;
                EXPECT_EQ(scene.Made(name), expected) << name;
            }
            EXPECT_EQ(scene.Reactions(), withDemo ? row.reactions : 0);
            ExpectNoStrayCopy(scene.world);
            if (row.volley == nullptr || !withDemo) continue;
            const std::vector<float> times = scene.Times(row.volley);
            ASSERT_FALSE(times.empty());
            // Shot 0 leaves in the event's frame.
            EXPECT_NEAR(times.front(), 0.0f, 1e-4f);
            EXPECT_NEAR(times.back(), row.last, 0.03f);
        }
    }
}

// The ring: twelve shots made 0.25 s apart, each a child of the hero orbiting at radius 0.7 and
// height 0.2, all released in one frame 3 s after the event, each toward a point 10 units out from
// the hero's axis at its own height.
TEST(HeroVolleyScenes, TheRingIsReleasedTogetherOutwardAtItsOwnHeight) {
    DemoScene scene("Heroes45", {{"attackBullet", "v_ring"}}, false);
    scene.Event("Magic", 2.95f);
    auto ring = [&] {
        std::vector<RotateBullet*> shots;
        for (engine::Transform* child : scene.unit->GetTransform().Children()) {
            if (auto* shot = child->GetEntity().GetComponent<RotateBullet>()) shots.push_back(shot);
        }
        return shots;
    };
    ASSERT_EQ(ring().size(), 12u);
    for (RotateBullet* shot : ring()) {
        EXPECT_FLOAT_EQ(shot->r, 0.7f);
        EXPECT_FLOAT_EQ(shot->y, 0.2f);
        EXPECT_EQ(shot->bulletState, BulletState1::line);
    }
    float released = -1.0f;
    for (int frame = 0; frame < 20 && released < 0.0f; ++frame) {
        scene.Run(0.01f);
        int wand = 0;
        for (RotateBullet* shot : ring()) wand += shot->bulletState == BulletState1::wand ? 1 : 0;
        if (wand == 0) continue;
        EXPECT_EQ(wand, 12);
        released = scene.world.GetTime().Seconds() - scene.start;
    }
    EXPECT_NEAR(released, 3.0f, 0.03f);
    const glm::vec3 hero = scene.unit->GetTransform().Position();
    for (RotateBullet* shot : ring()) {
        EXPECT_NEAR(shot->tarPos.y, hero.y + 0.2f, 1e-3f);
        EXPECT_NEAR(glm::length(glm::vec2(shot->tarPos.x - hero.x, shot->tarPos.z - hero.z)), 10.0f, 1e-3f);
    }
}

// The twin spiral: ten shots turning each way, all at the demo target.
TEST(HeroVolleyScenes, TheTwinSpiralTurnsBothWays) {
    DemoScene scene("zhugeliangDemo", {{"ultimateBullet", "v_screw"}});
    scene.Event("Magic", 1.0f);
    std::map<float, int> byFlag;
    for (engine::Entity* e : scene.world.RootEntities()) {
        if (auto* shot = e->GetComponent<xuanzhuanBullet>()) {
            ++byFlag[shot->flag];
            EXPECT_EQ(shot->target.Get(), &scene.demo->GetTransform());
        }
    }
    EXPECT_EQ(byFlag[1.0f], 10);
    EXPECT_EQ(byFlag[-1.0f], 10);
}

// The lines some scripts write at every event, whatever its action, and before their shots.
TEST(HeroVolleyScenes, ScriptsWriteTheirEventLines) {
    struct Case {
        const char* script;
        const char* event;
        std::vector<std::string> lines;  // in order
    };
    const Case cases[] = {
        {"Heroes45", "Dance", {"skill huaxxiong Dance"}},
        {"huaxiongDemo1", "Magic|2", {"skill huaxxiong Magic"}},
        {"vaviziDemo", "Ultimate", {" skill Ultimate", "zhaozun ultime "}},
        {"guanyuDemo1", "Magic2", {"preAction Magic2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        DemoScene scene(c.script, nlohmann::json::object());
        std::vector<std::string> written;
        scene.world.GetLog().AddSink([&written](engine::LogLevel, std::string_view text) { written.emplace_back(text); });
        scene.Event(c.event, 0.05f);
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            while (at < written.size() && written[at] != line) ++at;
            EXPECT_LT(at, written.size()) << "'" << line << "'";
        }
    }
}

}  // namespace
