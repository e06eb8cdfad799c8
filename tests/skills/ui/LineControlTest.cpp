#include "platform/anim/StatusIndicator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "skills/ui/LineControl.h"
#include "skills/ui/controlindector.h"

#include <gtest/gtest.h>

namespace {

// An arrow of range 5 with a head decal of size 1 and a shaft decal, on an aim indicator.
struct Arrow {
    Arrow() : scope(world) {
        engine::World::BuildScope build(world);
        auto& aim = world.CreateEntity("SkillIndicator");
        indicator = &aim.AddComponent<controlindector>();
        auto& shaft = world.CreateEntity("Aim", &aim.GetTransform());
        shaftDecal = &shaft.AddComponent<engine::Projector>();
        auto& head = world.CreateEntity("ArrowHead", &shaft.GetTransform());
        headDecal = &head.AddComponent<engine::Projector>();
        line = &shaft.AddComponent<LineControl>();
        line->ArrowHead = &head;
        line->MinimumRange = 1.0f;
        line->Control = indicator;
    }

    float HeadHeight() const { return line->ArrowHead->GetTransform().LocalPosition().y; }

    engine::World world;
    engine::World::Scope scope;
    controlindector* indicator = nullptr;
    engine::Projector* shaftDecal = nullptr;
    engine::Projector* headDecal = nullptr;
    LineControl* line = nullptr;
};

TEST(LineControl, TheArrowStaysBetweenItsShortestLengthAndTheRangeLessItsHead) {
    struct Case {
        float Distance;
        float Scale;
    };
    for (const Case& c : {Case{10.0f, 8.08f}, Case{4.04f, 8.08f}, Case{3.0f, 6.0f}, Case{0.2f, 2.0f}, Case{1.0f, 2.0f}}) {
        SCOPED_TRACE(c.Distance);
        Arrow arrow;
        EXPECT_EQ(arrow.line->Scaling(), engine::ScalingType::LengthOnly);
        EXPECT_FLOAT_EQ(arrow.line->ArrowHeadDistance(), 0.96f);
        arrow.line->SetLength(c.Distance);
        EXPECT_NEAR(arrow.line->Scale, c.Scale, 1e-5f);
        EXPECT_NEAR(arrow.HeadHeight(), c.Scale * 0.5f + 0.96f - 0.12f, 1e-5f);
        // The shaft follows the length; the head keeps its own size.
        EXPECT_NEAR(arrow.shaftDecal->OrthographicSize, c.Scale * 0.5f, 1e-5f);
        EXPECT_NEAR(arrow.shaftDecal->AspectRatio, 1.0f / c.Scale, 1e-5f);
        EXPECT_FLOAT_EQ(arrow.headDecal->OrthographicSize, 1.0f);
        EXPECT_FLOAT_EQ(arrow.headDecal->AspectRatio, 1.0f);
    }
}

// Without ground under the pointer the touch point is the origin; its distance counts the height.
TEST(LineControl, EachFrameTheLengthIsTheDistanceToTheTouchPointHeightIncluded) {
    Arrow arrow;
    arrow.indicator->GetTransform().SetPosition({0.0f, 1.5f, 2.0f});
    arrow.world.Step(0.02f);
    EXPECT_NEAR(arrow.line->Scale, 5.0f, 1e-5f);  // 2 x 2.5
}

}  // namespace
