#include "battle/units/GameTimer.h"

#include "platform/core/World.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(GameTimer, FillsInStepsOfATenthOfASecondAndGoesAtItsEnd) {
    struct Case {
        float deployTime;
        float fillPerStep;
    };
    for (const Case& c : {Case{1.0f, 0.1f}, Case{2.5f, 0.04f}}) {
        SCOPED_TRACE(c.deployTime);
        engine::World world;
        world.GetTemplates().Register(GameTimer::TemplatePath, &GameTimer::BuildTemplate);
        engine::Handle<engine::Entity> clock;
        GameTimer* timer = nullptr;
        {
            engine::World::Scope scope(world);
            clock = world.Instantiate(GameTimer::TemplatePath);
            timer = clock->GetComponent<GameTimer>();
            timer->TimeLife = timer->secondsRemaining = c.deployTime;
        }
        std::vector<float> fills;
        int steps = 0;
        while (clock && world.GetTime().Seconds() < c.deployTime + 0.5f) {
            world.Step(0.02f);
            if (clock && timer->Steps != steps) {
                steps = timer->Steps;
                fills.push_back(timer->imagebg->FillAmount());
                EXPECT_FLOAT_EQ(timer->bgPlayer->GetComponent<engine::ui::Image>()->FillAmount(), 1.0f);
            }
        }
        EXPECT_FALSE(clock);
        EXPECT_NEAR(world.GetTime().Seconds(), c.deployTime, 0.03f);
        const auto expected = static_cast<std::size_t>(std::lround(c.deployTime / 0.1f));
        ASSERT_GE(fills.size(), expected);
        for (std::size_t i = 0; i < expected; ++i) EXPECT_NEAR(fills[i], c.fillPerStep * static_cast<float>(i + 1), 1e-4f);
    }
}

TEST(GameTimer, ADeployTimeOfZeroIsFullAtOnceAndGone) {
    engine::World world;
    world.GetTemplates().Register(GameTimer::TemplatePath, &GameTimer::BuildTemplate);
    engine::Handle<engine::Entity> clock;
    {
        engine::World::Scope scope(world);
        clock = world.Instantiate(GameTimer::TemplatePath);
        auto* timer = clock->GetComponent<GameTimer>();
        timer->TimeLife = timer->secondsRemaining = 0.0f;
    }
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_FALSE(clock);
}

}  // namespace
