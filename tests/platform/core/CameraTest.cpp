#include "platform/core/Camera.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using engine::Camera;
using engine::World;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "component " << i;
}

// A camera 10 above the origin looking straight down, on a 1000 x 2000 screen.
struct TopCamera : ::testing::Test {
    World world;
    World::Scope scope{world};
    Camera* camera = nullptr;

    void SetUp() override {
        engine::ScreenSize::Of(world) = {1000, 2000};
        auto& e = world.CreateEntity("cam");
        e.SetTag("MainCamera");
        e.GetTransform().SetPosition({0, 10, 0});
        e.GetTransform().SetEulerAngles({90, 0, 0});
        camera = &e.AddComponent<Camera>();
    }
};

TEST_F(TopCamera, ProjectionAndItsInverseAgree) {
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    ExpectNear(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10.0f});
    // Screen up is world +z for a camera pitched down with no yaw.
    glm::vec3 above = camera->WorldToViewportPoint({0, 0, 2});
    EXPECT_GT(above.y, 0.5f);
    EXPECT_NEAR(above.x, 0.5f, 1e-4f);
    for (glm::vec3 p : {glm::vec3(1, 0, 2), glm::vec3(-3, 0, -4), glm::vec3(0.5f, 2, 0)}) {
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p);
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p);
    }
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {500.0f, 1000.0f, 10.0f});
}

TEST_F(TopCamera, RayThroughAScreenPointMeetsTheProjectedPoint) {
    glm::vec3 target{2, 0, -3};
    glm::vec3 screen = camera->WorldToScreenPoint(target);
    engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
    ASSERT_LT(ray.Direction.y, 0.0f);
    float t = -ray.Origin.y / ray.Direction.y;
    ExpectNear(ray.GetPoint(t), target);
    // The ray starts on the near plane.
    EXPECT_NEAR(camera->WorldToViewportPoint(ray.Origin).z, camera->NearClipPlane, 1e-4f);
}

TEST_F(TopCamera, OrthographicRaysRunAlongTheViewAxis) {
    camera->Orthographic = true;
    camera->OrthographicSize = 4.0f;
    engine::Ray ray = camera->ViewportPointToRay({1.0f, 1.0f});
    ExpectNear(ray.Direction, {0, -1, 0});
    EXPECT_NEAR(ray.Origin.x, 2.0f, 1e-4f);  // half width = 4 * aspect 0.5
    EXPECT_NEAR(ray.Origin.z, 4.0f, 1e-4f);
}

TEST_F(TopCamera, MainIsTheActiveTaggedCamera) {
    EXPECT_EQ(Camera::Main(world), camera);
    auto& other = world.CreateEntity("other");
    other.SetTag("MainCamera");
    Camera& second = other.AddComponent<Camera>();
    camera->GetEntity().SetActive(false);
    EXPECT_EQ(Camera::Main(world), &second);
    other.SetTag("Untagged");
    EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
