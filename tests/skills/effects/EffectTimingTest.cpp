#include "platform/anim/AnimatorController.h"
#include "platform/anim/Renderer.h"
#include "platform/anim/TrailRenderer.h"
#include "platform/core/World.h"
#include "skills/effects/EffectTiming.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

constexpr float kFrame = 1.0f / 32.0f;

struct Timing : ::testing::Test {
    engine::World world;
    engine::World::Scope scope{world};

    void StepFor(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
    }
};

TEST_F(Timing, NestedDelaysRevealTheirPartsInSequence) {
    engine::Entity *outer, *inner, *innermost;
    {
        engine::World::BuildScope build(world);
        outer = &world.CreateEntity("outer");
        inner = &world.CreateEntity("inner", &outer->GetTransform());
        innermost = &world.CreateEntity("innermost", &inner->GetTransform());
        outer->AddComponent<Delay>().delayTime = 0.5f;
        inner->AddComponent<Delay>().delayTime = 0.25f;
        innermost->AddComponent<Delay>().delayTime = 0.25f;
    }
    struct Check {
        float at;
        bool outer, inner, innermost;
    };
    const Check checks[] = {
        {0.0f, false, true, true}, {0.5f, true, false, true}, {0.75f, true, true, false}, {1.0f, true, true, true},
    };
    float now = 0;
    for (const Check& c : checks) {
        StepFor(c.at - now + kFrame / 2);
        now = c.at + kFrame / 2;
        SCOPED_TRACE(c.at);
        EXPECT_EQ(outer->ActiveSelf(), c.outer);
        EXPECT_EQ(inner->ActiveSelf(), c.inner);
        EXPECT_EQ(innermost->ActiveSelf(), c.innermost);
    }
    EXPECT_TRUE(outer->GetComponent<Delay>()->checkIsDone());
    EXPECT_TRUE(innermost->GetComponent<Delay>()->checkIsDone());
}

TEST_F(Timing, TwoDelaysOnOneObjectWaitForEachOtherAndNeitherHides) {
    engine::Entity* part;
    {
        engine::World::BuildScope build(world);
        part = &world.CreateEntity("part");
        part->AddComponent<Delay>();
        part->AddComponent<Delay>();
    }
    EXPECT_TRUE(part->ActiveSelf());
    StepFor(2.0f);
    EXPECT_TRUE(part->ActiveSelf());
    for (auto* d : part->GetComponents<Delay>()) EXPECT_FALSE(d->checkIsDone());
}

TEST_F(Timing, FadeOutAlphaFadesAfterItsStartAndEachEnablingRestoresTheTints) {
    engine::Entity* effect;
    {
        engine::World::BuildScope build(world);
        effect = &world.CreateEntity("effect");
        auto& glow = world.CreateEntity("glow", &effect->GetTransform()).AddComponent<engine::Renderer>();
        glow.Materials = {engine::Material{"a", {1, 0.5f, 0, 0.8f}}, engine::Material{"b", {0, 0, 1, 0.3f}}};
        auto& fade = effect->AddComponent<FadeOutAlpha>();
        fade.startTime = 0.25f;
        fade.fadeSpeed = 2.0f;
    }
    auto& glow = *effect->Find("glow")->GetComponent<engine::Renderer>();
    StepFor(0.25f);
    EXPECT_FLOAT_EQ(glow.Materials[0].Color.a, 0.8f);
    StepFor(0.125f + kFrame / 2);
    // Every material takes the main one's tint, its alpha lowered by 2 a second.
    EXPECT_NEAR(glow.Materials[0].Color.a, 0.8f - 2.0f * 0.125f, 0.07f);
    EXPECT_EQ(glow.Materials[1].Color, glow.Materials[0].Color);
    StepFor(1.0f);
    EXPECT_EQ(glow.Materials[0].Color, glm::vec4(1, 0.5f, 0, 0));
    effect->SetActive(false);
    effect->SetActive(true);
    EXPECT_EQ(glow.Materials[0].Color, glm::vec4(1, 0.5f, 0, 0.8f));
    EXPECT_EQ(glow.Materials[1].Color, glm::vec4(1, 0.5f, 0, 0.8f));
}

TEST_F(Timing, FixQueueShiftsEveryRenderQueueInItsTree) {
    for (int shift : {10, -500}) {
        SCOPED_TRACE(shift);
        engine::Entity* effect;
        {
            engine::World::BuildScope build(world);
            effect = &world.CreateEntity("effect");
            effect->AddComponent<engine::Renderer>().Materials.front().renderQueue = 3000;
            engine::Entity& a = world.CreateEntity("a", &effect->GetTransform());
            a.AddComponent<engine::Renderer>();
            world.CreateEntity("b", &a.GetTransform()).AddComponent<engine::Renderer>().Materials.front().renderQueue = 2450;
            world.CreateEntity("bare", &effect->GetTransform());
            effect->AddComponent<FixQueue>().fixQueue = shift;
        }
        EXPECT_EQ(effect->GetComponent<engine::Renderer>()->Materials.front().renderQueue, 3000 + shift);
        EXPECT_EQ(effect->Find("a")->GetComponent<engine::Renderer>()->Materials.front().renderQueue, 2000 + shift);
        EXPECT_EQ(effect->Find("a/b")->GetComponent<engine::Renderer>()->Materials.front().renderQueue, 2450 + shift);
        world.Destroy(*effect);
    }
}

TEST_F(Timing, ChangeScaleGrowsToItsGoalFromItsStartAndStops) {
    struct Case {
        float speed;
        glm::vec3 after;  // 1 s after the start
    };
    for (const Case& c : {Case{8.0f, {3, 3, 3}}, Case{0.0f, {1, 1, 1}}}) {
        SCOPED_TRACE(c.speed);
        engine::Entity* part;
        {
            engine::World::BuildScope build(world);
            part = &world.CreateEntity("part");
            auto& scale = part->AddComponent<ChangeScale>();
            scale.startTime = 0.5f;
            scale.finalScale = {3, 3, 3};
            scale.speed = c.speed;
        }
        StepFor(0.5f);
        EXPECT_EQ(part->GetTransform().LocalScale(), glm::vec3(1));
        StepFor(1.0f);
        EXPECT_EQ(part->GetTransform().LocalScale(), c.after);
        EXPECT_EQ(part->GetComponent<ChangeScale>()->bstart, c.speed == 0.0f);
        world.Destroy(*part);
    }
}

TEST_F(Timing, ATrailDrawsOnlyAfterItsDelay) {
    engine::Entity* part;
    {
        engine::World::BuildScope build(world);
        part = &world.CreateEntity("part");
        part->AddComponent<engine::TrailRenderer>();
        auto& delayed = part->AddComponent<DelayEnabledTrainRender>();
        delayed.delay = 0.25f;
        delayed.time = 0.75f;
    }
    auto* trail = part->GetComponent<engine::TrailRenderer>();
    EXPECT_EQ(trail->time, 0.0f);
    StepFor(0.25f + kFrame);
    EXPECT_EQ(trail->time, 0.75f);
}

TEST_F(Timing, DelayedActivationsWaitFromTheFirstFrame) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->States.push_back({"Idle", nullptr, 1.0f});
    controller->States.push_back({"UserRegister", nullptr, 1.0f});
    engine::Entity *panel, *hidden;
    {
        engine::World::BuildScope build(world);
        panel = &world.CreateEntity("panel");
        auto& animator = panel->AddComponent<engine::Animator>();
        animator.SetController(controller);
        auto& play = panel->AddComponent<DelayForActive>();
        play.TimeDelay = 0.5f;
        play.animator = &animator;
        hidden = &world.CreateEntity("hidden", &panel->GetTransform());
        hidden->SetActive(false);
        auto& show = panel->AddComponent<DelayToActive>();
        show.go = hidden;
        show.time = 0.25f;
    }
    auto* animator = panel->GetComponent<engine::Animator>();
    StepFor(0.25f);
    EXPECT_FALSE(hidden->ActiveSelf());
    StepFor(2 * kFrame);
    EXPECT_TRUE(hidden->ActiveSelf());
    EXPECT_FALSE(animator->IsInState("UserRegister"));
    StepFor(0.25f);
    EXPECT_TRUE(animator->IsInState("UserRegister"));
}

}  // namespace
