/*
 * Drives a GameTimer through simulated 0.02-second frames and checks both of its clocks: the spawn
 * clock, which fills an image and then removes its entity, and the general countdown, which calls
 * the listeners of TimeIsUp. Each test builds its own World, registers the template before
 * instantiating it, and sets TimeLife and secondsRemaining together before the first frame. The
 * entity is held by a Handle that turns false once it is gone, so the raw GameTimer pointer may be
 * read only while the handle is still true.
 */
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
    // The fill per step is 0.1 / deployTime: 2.5 s gives 0.04 a step, full after 25 steps.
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
        // The extra half second bounds the loop, so a clock that never goes fails the check below
        // instead of hanging the test.
        while (clock && world.GetTime().Seconds() < c.deployTime + 0.5f) {
            world.Step(0.02f);
            // The frame just run may have removed the clock, so the handle is tested again before
            // the timer is read. A fill is recorded only when Steps changes, since several frames
            // pass between steps.
            if (clock && timer->Steps != steps) {
                steps = timer->Steps;
                fills.push_back(timer->imagebg->FillAmount());
                EXPECT_FLOAT_EQ(timer->bgPlayer->GetComponent<engine::ui::Image>()->FillAmount(), 1.0f);
            }
        }
        EXPECT_FALSE(clock);
        EXPECT_NEAR(world.GetTime().Seconds(), c.deployTime, 0.03f);
        const auto expected = static_cast<std::size_t>(std::lround(c.deployTime / 0.1f));
        // Stops the test here if steps are missing, as the loop below indexes fills up to
        // expected.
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

namespace {

// The general countdown: a step a second, added seconds capped at the length, the end raised once
// after the last hand move.
TEST(GameTimer, TheGeneralCountdownEndsAfterItsSecondsWithAddedOnesCapped) {
    struct Case {
        const char* what;
        float length;
        float addAt;  // -1: no addition
        int add;
        float endsAt;  // the last step's second; the end comes with its hand move, 0.5 s later
    };
    // In the second case one step has passed at 1.5 s, leaving 2; adding 2 gives 4, capped to 3,
    // so the last step falls at 4 s. In the third, 2 are left at 2.5 s and become 3, ending at 5
    // s.
    const Case cases[] = {
        {"three seconds", 3.0f, -1.0f, 0, 3.0f},
        {"two added at 1.5 s, capped at the length", 3.0f, 1.5f, 2, 4.0f},
        {"one added at 2.5 s", 4.0f, 2.5f, 1, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        world.GetTemplates().Register(GameTimer::TemplatePath, &GameTimer::BuildTemplate);
        engine::Handle<engine::Entity> clock;
        GameTimer* timer = nullptr;
        int ended = 0;
        float endedAt = -1.0f;
        {
            engine::World::Scope scope(world);
            clock = world.Instantiate(GameTimer::TemplatePath);
            timer = clock->GetComponent<GameTimer>();
            // Long enough that the spawn clock cannot remove the entity during the longest case,
            // about 6.5 s.
            timer->TimeLife = timer->secondsRemaining = 100.0f;
            GameTimer::TimeIsUp(world).push_back([&] {
                ++ended;
                endedAt = world.GetTime().Seconds();
            });
        }
        world.Step(0.02f);
        {
            engine::World::Scope scope(world);
            // The spawn clock's own steps turn the same hand; this clock only counts down.
            timer->CancelInvoke("SpawnStep");
            timer->addSeconds(5);  // not running: nothing
            EXPECT_EQ(timer->timeLeft, 0.0f);
            timer->startTimer(c.length);
        }
        const float startedAt = world.GetTime().Seconds();
        bool added = false;
        // Runs one second past the expected end, so that a repeated call of the listener would
        // show in ended.
        while (world.GetTime().Seconds() - startedAt < c.endsAt + 1.5f) {
            world.Step(0.02f);
            if (!added && c.addAt >= 0.0f && world.GetTime().Seconds() - startedAt >= c.addAt) {
                added = true;
                engine::World::Scope scope(world);
                timer->addSeconds(c.add);
                EXPECT_LE(timer->timeLeft, timer->maxTime);
            }
        }
        // Unlike the spawn clock, the countdown leaves its entity standing, which also keeps timer
        // valid for the last check.
        ASSERT_TRUE(clock);
        EXPECT_EQ(ended, 1);
        EXPECT_NEAR(endedAt - startedAt, c.endsAt + 0.5f, 0.05f);
        EXPECT_FALSE(timer->timerIsRunning);
    }
}

}  // namespace
