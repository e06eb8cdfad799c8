#include "kit/HXTween.h"

#include "town/TownTestWorld.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

using namespace HX;

namespace {

struct TweenFixture {
    TweenFixture() {
        engine::World::Scope scope(town.world);
        target = &town.world.CreateEntity("Target");
    }
    template <typename F>
    HXTween* Make(F&& make) {
        engine::World::Scope scope(town.world);
        return make(*target);
    }
    TownTestWorld town;
    engine::Entity* target = nullptr;
};

}  // namespace

TEST(HXTween, Easings) {
    struct Case {
        HXTweenMethod method;
        float t, value;
    };
    const Case cases[] = {
        {HXTweenMethod::linear, 0.3f, 0.3f},       {HXTweenMethod::easeIn, 0.5f, 0.125f},
        {HXTweenMethod::easeOut, 0.5f, 0.875f},    {HXTweenMethod::easeInOut, 0.25f, 0.0625f},
        {HXTweenMethod::easeInOut, 0.75f, 0.9375f}, {HXTweenMethod::easeOutIn, 0.25f, 0.4375f},
        {HXTweenMethod::easeOutBack, 0.5f, 1.0877f}, {HXTweenMethod::easeOutBack, 1.0f, 1.0f},
        {HXTweenMethod::easeInBack, 0.5f, -0.0877f}, {static_cast<HXTweenMethod>(42), 0.5f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(HXTween::Transition(c.method, c.t), c.value, 1e-4f) << static_cast<int>(c.method) << " at " << c.t;
    }
}

TEST(HXTween, LivesOnTheHolderAndRunsOnRealTimeInWholeMilliseconds) {
    TweenFixture f;
    auto* tween = f.Make([](engine::Entity& go) { return HXTween::position(go, 10.0f, glm::vec3(0), glm::vec3(10, 0, 0)); });
    {
        engine::World::Scope scope(f.town.world);
        EXPECT_EQ(&tween->GetEntity(), f.town.world.Find("HXTween"));
        f.town.world.GetTime().SetTimeScale(0.0f);  // the town paused: the tween goes on
    }
    f.town.Step(0.02f);  // starts, no time yet
    for (int i = 0; i < 10; ++i) f.town.Step(0.0004f);
    EXPECT_NEAR(tween->timeAge, 0.004f, 1e-6f);
    f.town.Step(2.5f);  // a stall moves it one second only
    EXPECT_NEAR(tween->timeAge, 1.004f, 1e-5f);
    EXPECT_NEAR(f.target->GetTransform().LocalPosition().x, 1.004f, 1e-4f);
}

TEST(HXTween, ScaledTweenStopsWithTheTimeScale) {
    TweenFixture f;
    auto* tween = f.Make([](engine::Entity& go) { return HXTween::scale(go, 1.0f, glm::vec3(2.0f)); });
    tween->ignoreTimeScale = false;
    {
        engine::World::Scope scope(f.town.world);
        f.town.world.GetTime().SetTimeScale(0.0f);
    }
    f.town.StepFor(0.5f);
    EXPECT_EQ(f.target->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST(HXTween, EnableSwitchesAtTheMidpointAndAfterADelay) {
    TweenFixture f;
    bool finished = false;
    auto* off = f.Make([](engine::Entity& go) { return HXTween::enable(go, 0.2f, true, false); });
    off->onFinish = [&] { finished = true; };
    f.town.Step(0.02f);
    f.town.StepFor(0.08f);
    EXPECT_TRUE(f.target->ActiveSelf());
    f.town.StepFor(0.04f);
    EXPECT_FALSE(f.target->ActiveSelf());
    f.town.StepFor(0.12f);
    EXPECT_TRUE(finished);

    {
        engine::World::Scope scope(f.town.world);
        f.target->SetActive(true);
    }
    auto* late = f.Make([](engine::Entity& go) { return HXTween::enable(go, 0.01f, false); });
    late->delay = 0.3f;
    f.town.Step(0.02f);
    f.town.StepFor(0.26f);
    EXPECT_TRUE(f.target->ActiveSelf());
    f.town.StepFor(0.06f);
    EXPECT_FALSE(f.target->ActiveSelf());
}

TEST(HXTween, PingPongGoesThereAndBackAndEndsAtTheStart) {
    TweenFixture f;
    int finishes = 0;
    auto* tween = f.Make([](engine::Entity& go) { return HXTween::scale(go, 0.1f, glm::vec3(1.0f), glm::vec3(1.4f)); });
    tween->loopStyle = HXTweenLoop::pingpong;
    tween->onFinish = [&] { ++finishes; };
    f.town.Step(0.02f);
    f.town.StepFor(0.1f);
    EXPECT_NEAR(f.target->GetTransform().LocalScale().x, 1.4f, 0.01f);
    f.town.StepFor(0.06f);
    EXPECT_NEAR(f.target->GetTransform().LocalScale().x, 1.16f, 0.01f);  // on its way back
    f.town.StepFor(0.1f);
    EXPECT_EQ(f.target->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(finishes, 1);
}

TEST(HXTween, DestroyedTargetEndsWithoutFinishing) {
    TweenFixture f;
    bool finished = false;
    auto* tween = f.Make([](engine::Entity& go) {
        go.AddComponent<engine::ui::CanvasGroup>();
        return HXTween::alpha(go, 0.5f, 0.0f, 1.0f);
    });
    tween->onFinish = [&] { finished = true; };
    f.town.StepFor(0.1f);
    {
        engine::World::Scope scope(f.town.world);
        f.town.world.Destroy(*f.target);
    }
    f.town.StepFor(1.0f);
    EXPECT_FALSE(finished);
    engine::World::Scope scope(f.town.world);
    EXPECT_EQ(f.town.world.FindComponent<HXTween>(), nullptr);
}
