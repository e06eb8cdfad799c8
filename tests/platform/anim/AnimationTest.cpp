#include "platform/anim/Animation.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/TrailRenderer.h"

#include "platform/core/World.h"
#include "support/FrameHooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Hits : public engine::Component {
public:
    std::vector<std::string> calls;
    const engine::CallTable* Callables() const override {
        static const auto table = engine::CallTable::Of<Hits>().Add("Attack", &Hits::Attack);
        return &table;
    }
    void Attack(int index) { calls.push_back("Attack" + std::to_string(index)); }
};

std::shared_ptr<engine::AnimationClip> Clip(std::string name, float length, bool loop) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->Name = std::move(name);
    clip->Length = length;
    clip->Loop = loop;
    return clip;
}

class Legacy : public ::testing::Test {
protected:
    engine::World world_;
    engine::World::Scope scope_{world_};
};

TEST_F(Legacy, ClipsPlayOneAtATimeAndOnceClipsStopAtTheirEnd) {
    auto& e = world_.CreateEntity("tower");
    auto& hits = e.AddComponent<Hits>();
    auto& anim = e.AddComponent<engine::Animation>();
    auto attack = Clip("attack", 1.0f, false);
    attack->Events = {{0.5f, "Attack", 1}};
    anim.AddClip(Clip("idle", 2.0f, true));
    anim.AddClip(Clip("walk", 1.0f, true));
    anim.AddClip(attack);
    anim.DefaultClip = "idle";
    anim.PlayAutomatically = true;
    e.SetActive(false);
    e.SetActive(true);
    EXPECT_TRUE(anim.IsPlaying("idle"));

    world_.Step(0.5f);
    EXPECT_FLOAT_EQ(anim.State("idle")->NormalizedTime(), 0.25f);
    anim.CrossFade("walk");
    EXPECT_FALSE(anim.IsPlaying("idle"));
    EXPECT_TRUE(anim.IsPlaying("walk"));
    anim.State("walk")->Speed = 2.0f;
    world_.Step(0.75f);
    EXPECT_FLOAT_EQ(anim.State("walk")->NormalizedTime(), 1.5f);

    ASSERT_TRUE(anim.Play("attack"));
    world_.Step(0.95f);
    EXPECT_TRUE(anim.IsPlaying("attack"));
    EXPECT_GT(anim.State("attack")->NormalizedTime(), 0.9f);
    EXPECT_EQ(hits.calls, std::vector<std::string>{"Attack1"});
    world_.Step(0.1f);
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_EQ(anim.State("attack")->Time, 0.0f);

    // Played again from the start, its event fires again; a restart mid-clip too.
    anim.Play("attack");
    world_.Step(0.6f);
    anim.Rewind("attack");
    world_.Step(0.6f);
    EXPECT_EQ(hits.calls, (std::vector<std::string>{"Attack1", "Attack1", "Attack1"}));
    EXPECT_FALSE(anim.Play("missing"));
}

TEST_F(Legacy, ParticlesInTheTreeShowHidePlayAndStop) {
    engine::Entity* built = nullptr;
    {
        // As a template's builder makes it: values are set before the systems wake.
        engine::World::BuildScope build(world_);
        auto& shot = world_.CreateEntity("shot");
        shot.AddComponent<engine::ParticleSystem>();
        auto& spark = world_.CreateEntity("spark", &shot.GetTransform()).AddComponent<engine::ParticleSystem>();
        spark.Loop = false;
        spark.Duration = 1.0f;
        spark.StartLifetime = 0.5f;
        world_.CreateEntity("trail", &shot.GetTransform()).AddComponent<engine::TrailRenderer>();
        auto& smoke = world_.CreateEntity("smoke", &spark.GetTransform()).AddComponent<engine::ParticleSystem>();
        smoke.PlayOnAwake = false;
        built = &shot;
    }
    auto& shot = *built;
    auto& own = *shot.GetComponent<engine::ParticleSystem>();
    auto& sparkObject = *shot.Find("spark");
    auto& spark = *sparkObject.GetComponent<engine::ParticleSystem>();
    auto& trail = *shot.Find("trail")->GetComponent<engine::TrailRenderer>();
    auto& smoke = *sparkObject.Find("smoke")->GetComponent<engine::ParticleSystem>();
    auto found = shot.GetComponentsInChildren<engine::ParticleSystem>(true);
    ASSERT_EQ(found, (std::vector<engine::ParticleSystem*>{&own, &spark, &smoke}));
    EXPECT_TRUE(own.IsPlaying());
    EXPECT_TRUE(spark.IsPlaying());
    EXPECT_TRUE(smoke.IsStopped());
    EXPECT_EQ(shot.GetComponentsInChildren<engine::TrailRenderer>(), std::vector<engine::TrailRenderer*>{&trail});

    // A one-shot system emits for its duration, then lives while its particles do.
    world_.Step(1.2f);
    EXPECT_TRUE(spark.IsPlaying());
    EXPECT_FALSE(spark.IsEmitting());
    world_.Step(0.4f);
    EXPECT_TRUE(spark.IsStopped());
    EXPECT_FALSE(spark.IsAlive());

    // Hidden, a system stops; shown, it plays again when it plays on awake.
    sparkObject.SetActive(false);
    EXPECT_TRUE(spark.IsStopped());
    sparkObject.SetActive(true);
    EXPECT_TRUE(spark.IsPlaying());
    EXPECT_TRUE(smoke.IsStopped());

    // Stopping the root stops the tree at once; particles already out live on.
    own.Stop();
    EXPECT_TRUE(own.IsStopped());
    EXPECT_TRUE(spark.IsStopped());
    EXPECT_TRUE(own.IsAlive());
    world_.Step(5.0f);
    EXPECT_FALSE(own.IsAlive());
    own.Play();
    EXPECT_TRUE(smoke.IsPlaying());
    own.Pause(false);
    world_.Step(1.0f);
    EXPECT_TRUE(own.IsPaused());
    EXPECT_EQ(own.Time(), 0.0f);
    EXPECT_GT(smoke.Time(), 0.9f);

    // A trail's time says how long its points last; 0 draws nothing.
    trail.time = 0.0f;
    EXPECT_EQ(trail.time, 0.0f);
}

// Animators, legacy animations and particle systems all advance in the frame's Animators slot.
TEST(AnimationSystem, StepsInTheFramesAnimatorsSlotOnceAPlayerIsThere) {
    engine::World world;
    EXPECT_TRUE(testsupport::HooksOn(world, "Animators").empty());
    world.CreateEntity("fx").AddComponent<engine::ParticleSystem>();
    EXPECT_EQ(testsupport::HooksOn(world, "Animators"), std::vector<std::string>{"animation"});
}

}  // namespace
