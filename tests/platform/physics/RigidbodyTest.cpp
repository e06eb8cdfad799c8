#include "platform/physics/Physics.h"

#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace {

class Bodies : public ::testing::Test {
protected:
    engine::Rigidbody& Body(glm::vec3 at = {0, 0, 0}) {
        auto& e = world_.CreateEntity("body");
        e.GetTransform().SetPosition(at);
        return e.AddComponent<engine::Rigidbody>();
    }
    // Whole seconds of fixed steps.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) world_.Step(0.02f);
    }
    static glm::vec3 At(const engine::Rigidbody& b) { return b.GetTransform().Position(); }

    engine::World world_;
    engine::World::Scope scope_{world_};
};

TEST_F(Bodies, FallImpulseFrozenAxesAndKinematic) {
    auto& falling = Body();
    auto& pushed = Body();
    pushed.Mass = 2.0f;
    pushed.Constraints = engine::RigidbodyConstraints::FreezePositionY;
    auto& weightless = Body();
    weightless.UseGravity = false;
    auto& carried = Body({1, 1, 1});
    carried.IsKinematic = true;

    pushed.AddForce({3, 5, 0}, engine::ForceMode::Impulse);
    weightless.AddForce({0, 0, 2}, engine::ForceMode::VelocityChange);
    carried.AddForce({0, 0, 100}, engine::ForceMode::Impulse);
    Run(1.0f);

    // 50 steps of semi-implicit Euler under gravity.
    EXPECT_NEAR(falling.Velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(At(falling).y, -9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-3f);
    EXPECT_NEAR(At(pushed).x, 1.5f, 1e-4f);
    EXPECT_EQ(At(pushed).y, 0.0f);
    EXPECT_EQ(pushed.Velocity().y, 0.0f);
    EXPECT_NEAR(At(weightless).z, 2.0f, 1e-4f);
    EXPECT_EQ(At(carried), glm::vec3(1, 1, 1));
    EXPECT_EQ(carried.Velocity(), glm::vec3(0.0f));

    // A force acts over one step: F / m * dt.
    weightless.SetVelocity({0, 0, 0});
    weightless.AddForce({0, 0, 50}, engine::ForceMode::Force);
    Run(0.02f);
    EXPECT_NEAR(weightless.Velocity().z, 1.0f, 1e-4f);
    weightless.AddForce({0, 0, 50}, engine::ForceMode::Acceleration);
    Run(0.02f);
    EXPECT_NEAR(weightless.Velocity().z, 2.0f, 1e-4f);
}

TEST_F(Bodies, DragBringsABodyToRest) {
    auto& body = Body();
    body.UseGravity = false;
    body.Drag = 5.0f;
    body.AddForce({0, 0, 5}, engine::ForceMode::Impulse);
    Run(0.1f);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_GT(glm::dot(body.Velocity(), body.Velocity()), 1e-10f);
    Run(3.0f);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_LT(glm::dot(body.Velocity(), body.Velocity()), 1e-10f);
    float z = At(body).z;
    EXPECT_GT(z, 0.5f);
    Run(1.0f);
    EXPECT_EQ(At(body).z, z);
    // An impulse wakes it.
    body.AddForce({0, 0, 5}, engine::ForceMode::Impulse);
    EXPECT_FALSE(body.IsSleeping());
    Run(0.02f);
    EXPECT_GT(At(body).z, z);
}

TEST_F(Bodies, DisabledBodyStandsStillAndRefusesNonFiniteVelocity) {
    auto& body = Body();
    body.UseGravity = false;
    body.SetVelocity({1, 0, 0});
    body.SetEnabled(false);
    Run(1.0f);
    EXPECT_EQ(At(body), glm::vec3(0.0f));
    body.SetVelocity({std::nanf(""), 0, 0});
    EXPECT_EQ(body.Velocity(), glm::vec3(1, 0, 0));
}

}  // namespace
