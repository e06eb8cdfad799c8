#include "skills/effects/ActionEffect.h"
#include "skills/effects/ActionEffectManager.h"

#include "battle/units/CharacterControl.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A hero model with a controller whose animator has "AnimType", and the manager of kind `Copy`
// with one effect in each named list.
template <int Copy>
struct Hero {
    using Manager = ActionEffectManagerOf<Copy>;
    using Effect = typename Manager::Effect;

    explicit Hero(engine::World& world) : world(world) {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->Parameters.push_back({"AnimType", engine::AnimatorParameterType::Int, 0.0f});
        controller->States.push_back({"idle", nullptr, 1.0f});
        engine::World::BuildScope build(world);
        model = &world.CreateEntity("hero");
        auto& animator = model->AddComponent<engine::Animator>();
        animator.SetController(controller);
        auto& control = model->AddComponent<CharacterControl>();
        control.animator = &animator;
        manager = &model->AddComponent<Manager>();
        ultimate = &AddEffect(manager->UltimateEffect, "aura", 0.0f);
        attack = &AddEffect(manager->AttackEffect, "glow", 0.5f);
        manager->UltimateEffect.emplace_back();  // an empty entry
    }

    Effect& AddEffect(typename Manager::EffectList& list, const char* name, float life) {
        auto& object = world.CreateEntity(name, &model->GetTransform());
        if (life == 0.0f) {
            auto& system = world.CreateEntity("particles", &object.GetTransform()).AddComponent<engine::ParticleSystem>();
            system.Loop = false;
            system.Duration = 0.2f;
            system.PlayOnAwake = false;
        }
        auto& effect = object.AddComponent<Effect>();
        effect.reallyLifeTime = life > 0.0f ? life : -1.0f;
        object.SetActive(false);
        list.emplace_back(&effect);
        return effect;
    }
    void SetAnimType(int value) { model->GetComponent<engine::Animator>()->SetInteger("AnimType", value); }
    bool Shown(Effect* e) const { return e->GetEntity().ActiveSelf(); }

    engine::World& world;
    engine::Entity* model = nullptr;
    Manager* manager = nullptr;
    Effect* ultimate = nullptr;
    Effect* attack = nullptr;
};

struct ActionEffects : ::testing::Test {
    engine::World world;
    engine::World::Scope scope{world};
    void StepFor(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) world.Step(0.02f);
    }
};

TEST_F(ActionEffects, StartPlaysOnlyTheNamedListAndSkipsEmptyEntries) {
    Hero<4> hero(world);
    world.Step(0.02f);
    for (const char* name : {"ultimate", "", "Magic"}) hero.manager->ActionStart(name);
    EXPECT_FALSE(hero.Shown(hero.ultimate));
    hero.manager->ActionStart("Ultimate");
    EXPECT_TRUE(hero.Shown(hero.ultimate));
    EXPECT_FALSE(hero.Shown(hero.attack));
    // The second kind stops nothing at the end of the action.
    hero.manager->ActionDone("Ultimate");
    EXPECT_TRUE(hero.Shown(hero.ultimate));
}

TEST_F(ActionEffects, AnEffectHidesWhenItsLifetimeOrItsParticlesAreDone) {
    Hero<4> hero(world);
    world.Step(0.02f);
    hero.manager->ActionStart("Attack");
    StepFor(0.4f);
    EXPECT_TRUE(hero.Shown(hero.attack));
    StepFor(0.2f);
    EXPECT_FALSE(hero.Shown(hero.attack));
    // Particle systems that never played count as done: hidden on the first shown frame.
    hero.manager->ActionStart("Ultimate");
    world.Step(0.02f);
    EXPECT_FALSE(hero.Shown(hero.ultimate));
}

TEST_F(ActionEffects, TheFirstKindLeavesEffectsRunningAtDoneUnlessNearAndHidesThemWhenIdle) {
    Hero<1> hero(world);
    hero.SetAnimType(4);
    world.Step(0.02f);
    hero.manager->ActionStart("Attack");
    hero.manager->ActionDone("Attack");
    world.Step(0.02f);
    EXPECT_TRUE(hero.Shown(hero.attack)) << "isFar by default";
    hero.manager->isFar = false;
    hero.manager->ActionDone("Attack");
    EXPECT_FALSE(hero.Shown(hero.attack));
    hero.manager->ActionStart("Attack");
    hero.SetAnimType(0);
    world.Step(0.02f);
    EXPECT_FALSE(hero.Shown(hero.attack)) << "idle again: the next physics step hides it";
}

}  // namespace
