#pragma once

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/TrailRenderer.h"
#include "platform/core/World.h"
#include "skills/effects/AttackedController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// A shooter with an "attackPivot" 1 up and 0.5 ahead, a target 10 ahead with an "attackedPivot"
// 1 up, a hit reaction on the target's model, and a hit-effect template.
struct ProjectileWorld {
    explicit ProjectileWorld(engine::World& world) : world(world) {
        shooter = &world.CreateEntity("Player_p1_hero1_pindex0");
        world.CreateEntity("attackPivot", &shooter->GetTransform()).GetTransform().SetLocalPosition({0, 1, 0.5f});
        target = MakeTarget("Enemy_p1_hero2_eindex0", {0, 0, 10}, true);
        world.GetTemplates().Register("Effects/spark", [&world](engine::Entity& root) {
            world.CreateEntity("glow", &root.GetTransform()).AddComponent<engine::ParticleSystem>();
        });
        effect = world.GetTemplates().Load("Effects/spark");
    }

    engine::Entity* MakeTarget(const std::string& name, const glm::vec3& at, bool pivot) {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->Parameters.push_back({"Attacked", engine::AnimatorParameterType::Bool, 0.0f});
        controller->States.push_back({"Idle", nullptr, 1.0f});
        auto& unit = world.CreateEntity(name);
        unit.GetTransform().SetPosition(at);
        if (pivot) world.CreateEntity("attackedPivot", &unit.GetTransform()).GetTransform().SetLocalPosition({0, 1, 0});
        unit.AddComponent<engine::Animator>().SetController(controller);
        unit.AddComponent<AttackedController>();
        return &unit;
    }

    // A shot's object with a particle child and a trail, and the kind T with the values `setup`
    // gives it before it wakes (as a template's values are).
    template <typename T>
    T& MakeShot(const std::function<void(T&)>& setup = {}) {
        engine::World::BuildScope build(world);
        auto& object = world.CreateEntity("shot");
        world.CreateEntity("flare", &object.GetTransform()).AddComponent<engine::ParticleSystem>();
        world.CreateEntity("tail", &object.GetTransform()).AddComponent<engine::TrailRenderer>();
        auto& shot = object.AddComponent<T>();
        if (setup) setup(shot);
        return shot;
    }

    bool Attacked(engine::Entity& unit) const { return unit.GetComponent<engine::Animator>()->GetBool("Attacked"); }
    // The hit effects played so far: copies of the template's object.
    std::vector<engine::Entity*> Effects() const {
        std::vector<engine::Entity*> out;
        for (engine::Entity* e : world.RootEntities()) {
            if (e->Name() == "spark(Clone)") out.push_back(e);
        }
        return out;
    }

    engine::World& world;
    engine::Entity* shooter = nullptr;
    engine::Entity* target = nullptr;
    engine::Entity* effect = nullptr;
};

inline void ExpectNearVec(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}
