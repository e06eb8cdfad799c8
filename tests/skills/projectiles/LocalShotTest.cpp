/*
 * Follows homing and fixed-point shots from launch to removal in a world with no room or network.
 * Homing shots chase a target through a follower entity and end in a hit reaction and an effect,
 * or when their life runs out. Fixed-point shots fly to a set position and leave the target alone.
 * The tests launch with bulleting(), spend one frame on the launch step and then count frames of
 * 0.02 s.
 */
#include "ProjectileFixture.h"

#include "skills/projectiles/NormalBullet.h"
#include "skills/projectiles/PosBullet.h"

namespace {

constexpr float kFrame = 0.02f;

struct LocalShot : ::testing::Test {
    // The order of these members matters: the scope refers to the world, and the projectile world
    // is built while that scope is in force. They are torn down in reverse.
    engine::World world;
    engine::World::Scope scope{world};
    ProjectileWorld w{world};

    // Makes a shot aimed at the given entity, or at nothing when it is null. The fields are filled
    // in after the shot exists, and the caller still has to launch it.
    template <typename T>
    T& Homing(engine::Entity* at) {
        auto& shot = w.MakeShot<T>();
        shot.player = &w.shooter->GetTransform();
        shot.target = at != nullptr ? &at->GetTransform() : nullptr;
        shot.effectObj = w.effect;
        return shot;
    }
    // Steps until the object is gone and tells whether that happened. The handle is watched
    // because the reference is dead once the object goes. The default limit of 400 frames is 8 s,
    // longer than the roughly 5 s life of a homing shot.
    bool StepUntilGone(engine::Entity& object, int frames = 400) {
        engine::Handle<engine::Entity> h(object);
        for (int i = 0; i < frames && h; ++i) world.Step(kFrame);
        return !h;
    }
};

TEST_F(LocalShot, LaunchesHiddenMovesOnTheSecondFrameAndHitsThePivot) {
    auto& shot = Homing<NormalBullet>(w.target);
    engine::Entity& object = shot.GetEntity();
    engine::Entity* flare = object.Find("flare");
    shot.bulleting();  // frame 0
    ExpectNearVec(object.GetTransform().Position(), {0, 1, 0.5f});
    ExpectNearVec(object.GetTransform().Forward(), glm::normalize(glm::vec3(0, 0, 9.5f)));
    EXPECT_FALSE(flare->ActiveSelf());
    EXPECT_EQ(object.Find("tail")->GetComponent<engine::TrailRenderer>()->time, 0.0f);

    world.Step(kFrame);  // frame 1: the launch step places it again; no motion yet
    EXPECT_EQ(shot.bulletState, BulletState1::line);
    ExpectNearVec(object.GetTransform().Position(), {0, 1, 0.5f});
    EXPECT_FALSE(flare->ActiveSelf());

    world.Step(kFrame);  // frame 2: the first step, then particles and trails show
    // One step at speed 5 is 5 x 0.02 = 0.1, which takes z from 0.5 to 0.6.
    ExpectNearVec(object.GetTransform().Position(), {0, 1, 0.6f});
    EXPECT_TRUE(flare->ActiveSelf());
    EXPECT_EQ(object.Find("tail")->GetComponent<engine::TrailRenderer>()->time, 0.5f);

    // Taken while the shot is alive, because the follower can't be asked for afterwards. It has to
    // go together with its shot.
    engine::Handle<engine::Entity> follower(shot.Follower());
    ASSERT_TRUE(StepUntilGone(object));
    EXPECT_TRUE(w.Attacked(*w.target));
    EXPECT_FALSE(follower);
    auto effects = w.Effects();
    ASSERT_EQ(effects.size(), 1u);
    ExpectNearVec(effects[0]->GetTransform().Position(), {0, 1, 10});
    EXPECT_NE(effects[0]->GetComponent<ParticlesEffect1>(), nullptr);
    EXPECT_TRUE(effects[0]->ActiveSelf());
}

TEST_F(LocalShot, WhereTheHitEffectPlays) {
    struct Case {
        const char* name;
        bool pivot;
        int effectPos;
        bool effect;
        glm::vec3 at;  // where the effect plays (when there is one)
    };
    const Case cases[] = {
        {"pivot", true, 0, true, {0, 1, 4}},
        {"no pivot: the target itself", false, 0, true, {0, 0, 4}},
        {"effectPos set: the target itself", true, 1, true, {0, 0, 4}},
        {"no effect: the reaction still plays", true, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh unit for each case, so an earlier hit reaction can't be mistaken for this one.
        engine::Entity* unit = w.MakeTarget(std::string("unit ") + c.name, {0, 0, 4}, c.pivot);
        auto& shot = Homing<NormalBullet>(unit);
        shot.effectPos = c.effectPos;
        if (!c.effect) shot.effectObj = nullptr;
        shot.bulleting();
        ASSERT_TRUE(StepUntilGone(shot.GetEntity()));
        EXPECT_TRUE(w.Attacked(*unit));
        auto effects = w.Effects();
        ASSERT_EQ(effects.size(), c.effect ? 1u : 0u);
        if (c.effect) {
            ExpectNearVec(effects[0]->GetTransform().Position(), c.at);
            // The next case expects an exact number of effects, so this one must not linger.
            world.DestroyImmediate(*effects[0]);
        }
        world.DestroyImmediate(*unit);
    }
}

TEST_F(LocalShot, ATargetDestroyedInFlightLeavesTheShotFlyingToItsLastPlace) {
    auto& shot = Homing<NormalBullet>(w.target);
    shot.bulleting();
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    // Moved in flight and then given one frame, so that the follower takes over the new place
    // before the target goes. Otherwise the shot would fly to the old one.
    w.target->GetTransform().SetPosition({2, 0, 8});
    world.Step(kFrame);
    world.Destroy(*w.target);
    world.Step(kFrame);  // gone at the end of this frame
    world.Step(kFrame);
    // The shot's target now is the follower, which is why it keeps a place to fly to.
    ASSERT_EQ(shot.target.Get(), &shot.Follower()->GetTransform());
    ASSERT_TRUE(StepUntilGone(shot.GetEntity()));
    // A local shot was set up after it was made: its follower's pivot stays at the follower.
    auto effects = w.Effects();
    ASSERT_EQ(effects.size(), 1u);
    ExpectNearVec(effects[0]->GetTransform().Position(), {2, 0, 8});
}

TEST_F(LocalShot, HomingShotsGoAfterTheirLifeWhateverTheyDo) {
    // Never launched, or unable to move: removed after timeLife, without a hit.
    auto& idle = Homing<NormalBullet3>(w.target);
    auto& still = Homing<NormalBullet>(w.target);
    still.speed = 0.0f;
    still.bulleting();
    // A life of zero means no limit: this shot outlasts the other two.
    auto& kept = w.MakeShot<NormalBullet>([](NormalBullet& shot) { shot.timeLife = 0.0f; });
    engine::Handle<engine::Entity> a(idle.GetEntity()), b(still.GetEntity()), c(kept.GetEntity());
    engine::Handle<engine::Entity> follower(idle.Follower());
    // The checks close in on a life of 5 s from both sides: 245 frames are 4.9 s, and ten more
    // make 5.1 s.
    for (int i = 0; i < 245; ++i) world.Step(kFrame);
    EXPECT_TRUE(a);
    ExpectNearVec(still.GetTransform().Position(), {0, 1, 0.5f});
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(follower);
    EXPECT_TRUE(c);
    EXPECT_FALSE(w.Attacked(*w.target));
    EXPECT_TRUE(w.Effects().empty());
}

TEST_F(LocalShot, FixedPointShotsStartAtTheirStartOrTheShootersPivot) {
    auto& fromPivot = w.MakeShot<PosBullet>();
    fromPivot.player = &w.shooter->GetTransform();
    fromPivot.tarPos = {0, 1, 3};
    auto& fromStart = w.MakeShot<PosBullet1>();
    fromStart.player = &w.shooter->GetTransform();
    fromStart.startPos = {5, 0.01f, 0};
    fromStart.tarPos = {5, 0.01f, 3};
    fromPivot.bulleting();
    fromStart.bulleting();
    ExpectNearVec(fromPivot.GetTransform().Position(), {0, 1, 0.5f});
    ExpectNearVec(fromStart.GetTransform().Position(), {5, 0.01f, 0});
    // PosBullet keeps its particles as the template has them; PosBullet1 hides them.
    EXPECT_TRUE(fromPivot.GetEntity().Find("flare")->ActiveSelf());
    EXPECT_FALSE(fromStart.GetEntity().Find("flare")->ActiveSelf());

    w.shooter->GetTransform().SetPosition({-4, 0, 0});  // the launch step places them again
    world.Step(kFrame);
    ExpectNearVec(fromPivot.GetTransform().Position(), {-4, 1, 0.5f});
    ExpectNearVec(fromStart.GetTransform().Position(), {5, 0.01f, 0});
    // Held from before the loop because this shot may go while the other is being waited for. It
    // has 3 units to fly, the other about 4.7 after the shooter's move.
    engine::Handle<engine::Entity> second(fromStart.GetEntity());
    ASSERT_TRUE(StepUntilGone(fromPivot.GetEntity()));
    EXPECT_FALSE(second);
    EXPECT_FALSE(w.Attacked(*w.target));
}

TEST_F(LocalShot, ALongFrameArrivesFromFartherAway) {
    // The arrival test compares the squared distance with the step: 2 units away, a step of 5
    // (one second at speed 5) arrives, a step of 2.5 moves past the point.
    for (float dt : {1.0f, 0.5f}) {
        auto& shot = w.MakeShot<PosBullet1>();
        // No shooter is assigned here: the start position is enough to launch this kind.
        shot.startPos = {0, 0, 1};
        shot.tarPos = {0, 0, 3};
        shot.bulleting();
        world.Step(kFrame);
        engine::Handle<engine::Entity> h(shot.GetEntity());
        // The squared distance is 4. A step of 5 covers it and the shot arrives; a step of 2.5
        // doesn't, so the shot moves on from z = 1 to 3.5, beyond its point at 3.
        world.Step(dt);
        if (dt == 1.0f) {
            EXPECT_FALSE(h);
        } else {
            ASSERT_TRUE(h);
            ExpectNearVec(shot.GetTransform().Position(), {0, 0, 3.5f});
            world.DestroyImmediate(shot.GetEntity());
        }
    }
}

}  // namespace
