#include "skills/effects/AttackedController.h"
#include "skills/effects/ParticlesEffect.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct EffectPlayers : ::testing::Test {
    engine::World world;
    engine::World::Scope scope{world};

    // Frames of `dt` until `seconds` more of game time have passed.
    void StepFor(float seconds, float dt = 0.05f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }
};

TEST_F(EffectPlayers, AHitReactionLastsAQuarterSecondAfterTheLastHit) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Parameters.push_back({"Attacked", engine::AnimatorParameterType::Bool, 0.0f});
    controller->States.push_back({"Idle", nullptr, 1.0f});
    auto& model = world.CreateEntity("model");
    model.AddComponent<engine::Animator>().SetController(controller);
    auto& reaction = model.AddComponent<AttackedController1>();
    auto& animator = *model.GetComponent<engine::Animator>();
    world.Step(0.05f);

    reaction.attacked();
    StepFor(0.1f);
    reaction.attacked();  // 0.1 s after the first: on until 0.35 s after it
    StepFor(0.2f);
    EXPECT_TRUE(animator.GetBool("Attacked"));
    StepFor(0.1f);
    EXPECT_FALSE(animator.GetBool("Attacked"));

    // A model without an animator shows nothing and does not fail.
    auto& bare = world.CreateEntity("bare").AddComponent<AttackedController>();
    bare.attacked();
    world.Step(0.3f);
}

struct EffectCopy {
    engine::Entity* object;
    engine::ParticleSystem* system;
    ParticlesEffect* player;
};

struct ParticlesEffectLife : EffectPlayers {
    EffectCopy Make(bool withSystem, bool loop) {
        auto& object = world.CreateEntity("spark");
        engine::ParticleSystem* system = nullptr;
        if (withSystem) {
            system = &world.CreateEntity("glow", &object.GetTransform()).AddComponent<engine::ParticleSystem>();
            system->Loop = loop;
            system->Duration = 1.0f;
        }
        auto& player = object.AddComponent<ParticlesEffect>();
        player.play();
        return {&object, system, &player};
    }
};

TEST_F(ParticlesEffectLife, ANonLoopingSystemIsStoppedThenFadedThenRemoved) {
    auto copy = Make(true, false);
    engine::Handle<engine::Entity> object(copy.object);
    StepFor(4.0f);
    EXPECT_FALSE(copy.system->IsStopped());
    EXPECT_FALSE(copy.player->fadeOut);
    StepFor(0.1f);
    EXPECT_TRUE(copy.system->IsStopped());
    world.Step(0.05f);  // the player sees it stopped and begins the fade
    EXPECT_TRUE(copy.player->fadeOut);
    ASSERT_EQ(copy.player->colorList.size(), 1u);
    EXPECT_FLOAT_EQ(copy.player->colorList[0].a, 1.0f);
    StepFor(1.9f);
    EXPECT_TRUE(object);
    StepFor(0.15f);
    EXPECT_FALSE(object);
}

TEST_F(ParticlesEffectLife, LoopingOrEmptyEffectsStayUnlessTimed) {
    auto looping = Make(true, true);
    auto empty = Make(false, false);
    engine::Handle<engine::Entity> loopingObject(looping.object), emptyObject(empty.object);
    StepFor(10.0f, 0.5f);
    EXPECT_TRUE(loopingObject);
    EXPECT_TRUE(emptyObject);

    // With a fixed time, an effect without systems goes once the time has passed (its fade finds
    // nothing to fade); a timed one without fading goes at once.
    empty.player->time = 1.0f;
    empty.player->play();
    looping.player->time = 1.0f;
    looping.player->fade = false;
    looping.player->play();
    StepFor(0.9f, 0.1f);
    EXPECT_TRUE(emptyObject);
    EXPECT_TRUE(loopingObject);
    StepFor(0.3f, 0.1f);
    EXPECT_FALSE(emptyObject);
    EXPECT_FALSE(loopingObject);
}

}  // namespace
