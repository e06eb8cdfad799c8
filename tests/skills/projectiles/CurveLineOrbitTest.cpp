/*
 * Checks the curve, line, orbit and corkscrew shots frame by frame against positions worked out in
 * the test itself. A shot is made by the fixture, launched in frame 0, stepped once for the launch
 * step and moves from frame 2 on. Random bends are predicted by a second generator with the
 * world's seed, so the draws here must keep the order and ranges the shots use. Entity handles
 * tell when a shot has gone, since its references can't be used after that.
 */
#include "ProjectileFixture.h"

#include "platform/anim/LineRenderer.h"
#include "platform/core/Random.h"
#include "skills/MissingObject.h"
#include "skills/projectiles/CurvelBullet.h"
#include "skills/projectiles/LightBullet.h"
#include "skills/projectiles/NormalBullet.h"
#include "skills/projectiles/RotateBullet.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

// An exact binary fraction, so the shots' clocks reach their ends without rounding.
constexpr float kFrame = 1.0f / 32.0f;
// Seeds both the world's generator and the test's own, so that the test can repeat a shot's draws
// without disturbing them.
constexpr std::uint64_t kSeed = 42;

// Cubic curve through its end points: t = 0 gives a and t = 1 gives d, while b and c only pull it.
glm::vec3 Bezier(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, float t) {
    float u = 1.0f - t;
    return u * u * u * a + 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}

// Offset in the ground plane at a yaw angle: 0 degrees points along +z and 90 along +x. The y part
// is zero, so callers add any height themselves.
glm::vec3 Turned(float degrees, float distance) {
    float a = glm::radians(degrees);
    return glm::vec3(std::sin(a), 0.0f, std::cos(a)) * distance;
}

// Launches a shot of either root.
void Launch(engine::Component& shot) {
    // The cases hand shots over as plain components, so the root has to be found by cast before
    // its own bulleting() can be called.
    if (auto* root = dynamic_cast<Bullet*>(&shot)) root->bulleting();
    if (auto* root1 = dynamic_cast<Bullet1*>(&shot)) root1->bulleting();
}

struct Motion : ::testing::Test {
    engine::World world;
    engine::World::Scope scope{world};
    ProjectileWorld w{world};

    void SetUp() override {
        // A second pivot away from "attackPivot", so a shot that starts from the wrong one is seen
        // at once: (0.5, 1.5, 0) against (0, 1, 0.5).
        world.CreateEntity("attackPivot1", &w.shooter->GetTransform()).GetTransform().SetLocalPosition({0.5f, 1.5f, 0});
        engine::Random::Of(world).Seed(kSeed);
    }
    template <typename T>
    T& Shot(const std::function<void(T&)>& setup = {}) {
        // The setup callback is handed to MakeShot, while shooter, target and effect are assigned
        // after it returns. A test that needs another shooter can therefore replace it between
        // this call and the launch.
        auto& shot = w.MakeShot<T>(setup);
        world.CreateEntity("line", &shot.GetTransform()).template AddComponent<engine::LineRenderer>();
        shot.player = &w.shooter->GetTransform();
        shot.target = &w.target->GetTransform();
        shot.effectObj = w.effect;
        return shot;
    }
};

// Each kind launched in frame 0: where it stands in frames 0, 1 and 2 and the frame it arrives in.
TEST_F(Motion, EachKindKeepsTheLaunchTimelineAndEndsOnTime) {
    const glm::vec3 pivot{0, 1, 0.5f};
    const glm::vec3 aimed{0, 1, 10};  // the target's "attackedPivot"
    struct Case {
        const char* name;
        std::function<engine::Component&(Motion&)> make;
        glm::vec3 launch;
        // Where frame 1 leaves it (the shooter has stepped 1 to the right after the launch).
        glm::vec3 second;
        std::function<glm::vec3()> firstMove;  // frame 2's position
        // Flight starts in frame 2, so a flight of n frames ends in frame n + 1. An orbit of 7 s
        // takes 224 frames and ends in 225. The line loses 0.8 of alpha at 1.2 a second, 21.3
        // frames rounded up to 22, and ends in 23. The corkscrew needs more than 3 s, so 97
        // frames, and ends in 98.
        int endFrame;                          // the frame after which it is gone
        bool hitsTarget;                       // the target's hit reaction plays
    };
    const glm::vec3 moved{1, 0, 0};
    engine::RandomGenerator draws(kSeed);
    auto curveCase = [&]() {
        // Drawn as y, x, z for the first bend and then for the second. Separate declarators fix
        // that order, which arguments of one call would not; swapping two draws would predict
        // another curve.
        float ry1 = draws.Range(1.0f, 3.0f), rx1 = draws.Range(-2.0f, 2.0f), rz1 = draws.Range(-2.0f, 2.0f);
        float ry2 = draws.Range(0.0f, 1.0f), rx2 = draws.Range(-1.0f, 1.0f), rz2 = draws.Range(-1.0f, 1.0f);
        // The bends sit one third and two thirds along the straight line from pivot to aim, each
        // shifted by its random offset. The result is taken at t = 0.125, one frame of 1/32 s at
        // speed 4.
        glm::vec3 c1 = pivot + (aimed - pivot) / 3.0f + glm::vec3(rx1, ry1, rz1);
        glm::vec3 c2 = pivot + 2.0f * (aimed - pivot) / 3.0f + glm::vec3(rx2, ry2, rz2);
        // The bends enter as handles: the control points are s + c1 and e + c2.
        return Bezier(pivot, pivot + c1, aimed + c2, aimed, 0.125f);
    };
    const Case cases[] = {
        {"CurvelBullet: 1 / speed seconds",
         [](Motion& m) -> engine::Component& { return m.Shot<CurvelBullet>([](auto& s) { s.speed = 4; }); }, pivot,
         pivot + moved, curveCase, 9, true},
        {"LightBullet1: the line fades from 2 to 1.2 at 1.2 a second",
         [](Motion& m) -> engine::Component& { return m.Shot<LightBullet1>(); }, {0.5f, 1.5f, 0}, {0.5f, 1.5f, 0},
         [] { return glm::vec3(0.5f, 1.5f, 0); }, 23, true},
        {"LightBullet3: from the shooter's attackPivot",
         [](Motion& m) -> engine::Component& { return m.Shot<LightBullet3>(); }, pivot, pivot, [=] { return pivot; }, 23,
         true},
        {"RotateBullet: 90 degrees a second for 7 s",
         [](Motion& m) -> engine::Component& {
             return m.Shot<RotateBullet>([](auto& s) {
                 // The launch places the shot at the centre of the circle, raised by y. Its first
                 // move takes it out to radius 2, turned by 90 / 32 = 2.8 degrees.
                 s.r = 2;
                 s.y = 1;
             });
         },
         {0, 1, 0}, glm::vec3(0, 1, 0) + moved, [=] { return moved + Turned(90 * kFrame, 2) + glm::vec3(0, 1, 0); },
         225, true},
        {"RotateBullet1 turned the other way",
         [](Motion& m) -> engine::Component& {
             return m.Shot<RotateBullet1>([](auto& s) {
                 s.r = 2;
                 s.flag = -1;
             });
         },
         {0, 0, 0}, moved, [=] { return moved + Turned(-90 * kFrame, 2); }, 225, true},
        {"RotateBullet with flag 2: twice the rate, still 7 s",
         [](Motion& m) -> engine::Component& {
             return m.Shot<RotateBullet>([](auto& s) {
                 s.r = 2;
                 s.flag = 2;
             });
         },
         {0, 0, 0}, moved, [=] { return moved + Turned(180 * kFrame, 2); }, 225, true},
        {"RotateBullet2: 180 degrees a second, 5 further out each second, for 5 s",
         [](Motion& m) -> engine::Component& { return m.Shot<RotateBullet2>(); }, pivot, pivot + moved,
         [=] { return moved + Turned(180 * kFrame, 5 * kFrame); }, 161, true},
        {"xuanzhuanBullet: a 0.2 circle about the line, one turn a second, for more than 3 s",
         [](Motion& m) -> engine::Component& { return m.Shot<xuanzhuanBullet>([](auto& s) { s.speed = 1; }); },
         pivot, pivot + moved,
         [=] {
             // basePos stays on the line from the first launch point; the circle is in the y-z plane.
             // The far point: the target's pivot + (target - shooter) x 10000, the shooter having moved.
             glm::vec3 base = pivot + glm::normalize(glm::vec3(-10000, 0, 100009.5f)) * kFrame;
             // One turn a second is 11.25 degrees in a frame. The angle starts at +y and goes
             // towards +z, while the base advances 1/32 unit at speed 1.
             float a = glm::radians(360 * kFrame);
             return base + glm::vec3(0, std::cos(a), std::sin(a)) * 0.2f;
         },
         98, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the shooter one unit to the right, and the expected launch points
        // assume the origin.
        w.shooter->GetTransform().SetPosition({0, 0, 0});
        // Both generators restart together, so a prediction doesn't depend on what earlier cases
        // drew.
        engine::Random::Of(world).Seed(kSeed);
        draws.Seed(kSeed);
        engine::Component& shot = c.make(*this);
        engine::Entity& object = shot.GetEntity();
        engine::Handle<engine::Entity> alive(object);
        engine::Entity* flare = object.Find("flare");
        Launch(shot);
        // Evaluated after the launch but from the test's own generator, so it takes nothing from
        // the shot's draws.
        const glm::vec3 expectedFirst = c.firstMove();
        ExpectNearVec(object.GetTransform().Position(), c.launch);
        EXPECT_FALSE(flare->ActiveSelf());
        // Moved between launch and frame 1 to tell apart the kinds that are placed again by the
        // launch step, which shift by one unit, from the lines, which stay where they were
        // launched.
        w.shooter->GetTransform().SetPosition(moved);
        world.Step(kFrame);
        ExpectNearVec(object.GetTransform().Position(), c.second);
        EXPECT_FALSE(flare->ActiveSelf());
        world.Step(kFrame);
        ExpectNearVec(object.GetTransform().Position(), expectedFirst);
        EXPECT_TRUE(flare->ActiveSelf());
        EXPECT_EQ(object.Find("tail")->GetComponent<engine::TrailRenderer>()->time, 0.5f);
        int frame = 2;
        // The limit lies well above the longest expected end, 225, so a shot that never ends fails
        // the comparison below instead of hanging the test.
        while (alive && frame < 400) {
            world.Step(kFrame);
            ++frame;
        }
        EXPECT_EQ(frame, c.endFrame);
        EXPECT_EQ(w.Attacked(*w.target), c.hitsTarget);
        // All cases share one target. These 20 frames, 0.625 s, let its reaction finish, or the
        // next case could read this one's hit as its own.
        for (int i = 0; i < 20; ++i) world.Step(kFrame);  // the reaction ends, the effects go
        EXPECT_FALSE(w.Attacked(*w.target));
    }
}

TEST_F(Motion, TheSkyCurveFallsFrom15UnitsOffTheTargetAt5Up) {
    auto& shot = Shot<CurvelBullet1>();
    // The start is measured from the target's own yaw, so it has to be turned before the launch.
    // At 90 degrees the shot starts between 30 and 150 degrees.
    w.target->GetTransform().SetEulerAngles({0, 90, 0});
    shot.bulleting();
    engine::RandomGenerator draws(kSeed);
    // Repeats the shot's draws: the angle first, then the two upward bends. This curve has no
    // sideways bends.
    float angle = draws.Range(-60.0f, 60.0f);
    float ry1 = draws.Range(1.0f, 5.0f);
    float ry2 = draws.Range(0.0f, 1.0f);
    glm::vec3 s = glm::vec3(0, 0, 10) + Turned(90 + angle, 15);
    // The height is set outright and not added to the target's, so the 15 units are measured on
    // the ground.
    s.y = 5;
    ExpectNearVec(shot.GetTransform().Position(), s);
    const glm::vec3 e{0, 1, 10};
    glm::vec3 c1 = s + (e - s) / 3.0f + glm::vec3(0, ry1, 0);
    glm::vec3 c2 = s + 2.0f * (e - s) / 3.0f + glm::vec3(0, ry2, 0);
    ExpectNearVec(shot.Path().p1, c1);
    ExpectNearVec(shot.Path().p2, c2);
    world.Step(kFrame);  // not placed again
    ExpectNearVec(shot.GetTransform().Position(), s);
    world.Step(kFrame);
    // The second frame is the first to move: t = 5 / 32 = 0.156 at speed 5. The tolerance is wider
    // here than for the points above.
    ExpectNearVec(shot.GetTransform().Position(), Bezier(s, s + c1, e + c2, e, 5 * kFrame), 1e-2f);
}

TEST_F(Motion, ALongFrameEndsAShotWithoutALastMove) {
    struct Case {
        const char* name;
        float frame;
        std::function<engine::Component&(Motion&)> make;
    };
    const Case cases[] = {
        {"curve: time jumps past 1", 0.25f, [](Motion& m) -> engine::Component& { return m.Shot<CurvelBullet>(); }},
        {"line: 0.67 s fades it at once", 0.7f, [](Motion& m) -> engine::Component& { return m.Shot<LightBullet>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Component& shot = c.make(*this);
        engine::Handle<engine::Entity> alive(shot.GetEntity());
        // Counted before the launch because an effect of the previous case may still be there; the
        // check is that this shot adds one.
        const std::size_t effects = w.Effects().size();
        Launch(shot);
        // Uses up the launch step, so that the long frame is the first one of flight. It takes the
        // curve to t = 0.25 x 5 = 1.25, and the line loses 0.7 x 1.2 = 0.84 of the 0.8 it has to
        // lose.
        world.Step(kFrame);
        world.Step(c.frame);
        EXPECT_FALSE(alive);
        EXPECT_EQ(w.Effects().size(), effects + 1);
    }
}

TEST_F(Motion, TheLinesFollowBothPivotsAndFade) {
    auto& shot = Shot<LightBullet>();
    shot.bulleting();
    auto* line = shot.GetEntity().Find("line")->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(shot.Alpha(), 2.0f);
    world.Step(kFrame);
    // Moved after the launch step, so the line's end can only match if it is read again in flight.
    // The pivot adds 1 to the height.
    w.target->GetTransform().SetPosition({3, 0, 8});
    world.Step(kFrame);
    ExpectNearVec(line->GetPosition(0), {0.5f, 1.5f, 0});
    ExpectNearVec(line->GetPosition(1), {3, 1, 8});
    // Of the two frames stepped, one fades: 2 - 1.2 / 32 = 1.9625.
    EXPECT_NEAR(line->startColor.a, 2.0f - 1.2f * kFrame, 1e-5f);
    EXPECT_EQ(line->startColor, line->endColor);
}

TEST_F(Motion, AReleasedOrbitFliesToItsPointWithNoTimeLimit) {
    auto& shot = Shot<RotateBullet>([](auto& s) { s.r = 2; });
    shot.bulleting();
    engine::Handle<engine::Entity> alive(shot.GetEntity());
    for (int i = 0; i < 100; ++i) world.Step(kFrame);
    // Far enough that the shot is still on its way after the 300 frames below, which cover about
    // 47 units at speed 5.
    shot.tarPos = shot.GetTransform().Position() + glm::vec3(0, 0, 100);
    shot.bulletState = BulletState1::wand;
    for (int i = 0; i < 300; ++i) world.Step(kFrame);  // past the orbit's 7 s
    ASSERT_TRUE(alive);
    EXPECT_EQ(shot.speed, 5.0f);
    ExpectNearVec(shot.GetTransform().Forward(), {0, 0, 1});
    // Arrival: the squared distance within one step (5 / 32 units, so within about 0.4).
    while (alive) {
        // Measured before the step, while the shot still exists. The last value is the distance
        // from which it arrived: its square may be at most 5 / 32 = 0.156.
        float left = glm::distance(shot.GetTransform().Position(), shot.tarPos);
        world.Step(kFrame);
        if (!alive) {
            EXPECT_LE(left * left, 5 * kFrame + 1e-4f);
        }
    }
}

// What ends a launch or a flight that loses its shooter: kinds without a life time go at once.
TEST_F(Motion, AShooterLostEndsTheShot) {
    struct Case {
        const char* name;
        // The slow speeds of 0.1 keep these shots from arriving during the test, so one that goes
        // has gone for want of its shooter.
        std::function<engine::Component&(Motion&)> make;
        int lostAfter;  // frames after the launch at which the shooter goes
        bool gone;      // removed within the next frame
    };
    const Case cases[] = {
        {"curve, at the second placing",
         [](Motion& m) -> engine::Component& { return m.Shot<CurvelBullet>([](auto& s) { s.speed = 0.1f; }); }, 0, true},
        {"orbit, at the second placing", [](Motion& m) -> engine::Component& { return m.Shot<RotateBullet>(); }, 0,
         true},
        {"homing shot, at the second placing: its life time removes it later",
         [](Motion& m) -> engine::Component& { return m.Shot<NormalBullet>([](auto& s) { s.speed = 0.1f; }); }, 0,
         false},
        {"line, in flight", [](Motion& m) -> engine::Component& { return m.Shot<LightBullet1>(); }, 3, true},
        {"corkscrew, in flight", [](Motion& m) -> engine::Component& { return m.Shot<xuanzhuanBullet1>(); }, 3, true},
        {"orbit, in flight: it stands still until its 7 s", [](Motion& m) -> engine::Component& {
             return m.Shot<RotateBullet>();
         },
         3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case destroys its shooter, so it gets its own and leaves the fixture's alone. Both
        // pivot names are present because the kinds start from different ones.
        engine::Entity& shooter = world.CreateEntity("shooter");
        world.CreateEntity("attackPivot", &shooter.GetTransform());
        world.CreateEntity("attackPivot1", &shooter.GetTransform());
        engine::Component& shot = c.make(*this);
        // Replaces the shooter that Shot() assigned; this has to come before the launch, which
        // places the shot by it.
        if (auto* root = dynamic_cast<Bullet*>(&shot)) root->player = &shooter.GetTransform();
        if (auto* root1 = dynamic_cast<Bullet1*>(&shot)) root1->player = &shooter.GetTransform();
        engine::Handle<engine::Entity> alive(shot.GetEntity());
        Launch(shot);
        for (int i = 0; i < c.lostAfter; ++i) world.Step(kFrame);
        // Removed at once and not at the end of a frame, so the very next step already runs
        // without it. With lostAfter 0 that is the launch step, with 3 it is in flight.
        world.DestroyImmediate(shooter);
        world.Step(kFrame);
        world.Step(kFrame);
        EXPECT_EQ(!alive, c.gone);
        // A survivor is removed before the next case; Destroy takes effect at the end of a frame,
        // hence the step after it.
        if (alive) world.Destroy(*alive);
        world.Step(kFrame);
    }
}

}  // namespace
