/*
 * Steps a small world by hand and checks how far the spinning components have turned their
 * entities. Rotation by speed is compared through forward vectors, and rotation by a fixed angle
 * through Euler angles.
 */
#include "platform/core/World.h"
#include "skills/projectiles/BulletRotation.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

constexpr float kFrame = 1.0f / 32.0f;

struct Spinners : ::testing::Test {
    engine::World world;
    engine::World::Scope scope{world};

    void StepFor(float seconds) {
        // The 1e-4 margin stops float rounding from adding a frame: 1.5 s gives exactly 48 steps
        // of 1/32 s, so the timed spinner has lived 0.5 + 1.5 = 2 s.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
    }
};

TEST_F(Spinners, TurnAboutOneAxisAndTheTimedOneHides) {
    engine::Entity *timed, *endless;
    {
        engine::World::BuildScope build(world);
        timed = &world.CreateEntity("timed");
        auto& spin = timed->AddComponent<BulletRotation>();
        spin.isX = true;  // x before y
        spin.speed = 90;
        endless = &world.CreateEntity("endless");
        endless->AddComponent<BulletRotation1>().speed = 90;
    }
    world.Step(0.5f);
    // 45 degrees about x only: forward tips down towards -y.
    EXPECT_NEAR(glm::dot(timed->GetTransform().Forward(), glm::normalize(glm::vec3(0, -1, 1))), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(endless->GetTransform().Forward(), glm::normalize(glm::vec3(1, 0, 1))), 1.0f, 1e-4f);
    StepFor(1.5f);
    EXPECT_TRUE(timed->ActiveSelf());  // 2 s: not yet more than allTime
    world.Step(kFrame);
    EXPECT_FALSE(timed->ActiveSelf());
    EXPECT_TRUE(endless->ActiveSelf());
}

TEST_F(Spinners, RotateAngleTurnsAFixedAngleEachFrameScaledByTheTimeScale) {
    auto& turn = world.CreateEntity("dial").AddComponent<RotateAngle>();
    turn.delta_angle = 10;
    world.Step(kFrame);  // its first frame turns it too
    // Frames of 0.5 s turn it no further than the 1/32 s one did: three frames at 10 degrees make
    // 30.
    for (int i = 0; i < 2; ++i) world.Step(0.5f);
    EXPECT_NEAR(turn.GetTransform().EulerAngles().z, 30.0f, 1e-3f);
    world.GetTime().SetTimeScale(0.0f);
    world.Step(kFrame);
    EXPECT_NEAR(turn.GetTransform().EulerAngles().z, 30.0f, 1e-3f);
}

}  // namespace
