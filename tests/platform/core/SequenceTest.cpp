#include "CoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using coretest::LogCapture;
using engine::Entity;
using engine::Handle;
using engine::Sequence;
using engine::World;
using testing::ElementsAre;

namespace {

struct Runner : engine::Component {
    std::vector<std::string> log;
    bool flag = false;
    // The frame on which the wait ended, or nullopt.
    std::optional<long> resumedAt;

    Sequence WaitScaled(float s) {
        co_await engine::Seconds{s};
        resumedAt = GetWorld().FrameCount();
    }
    Sequence WaitReal(float s) {
        co_await engine::RealSeconds{s};
        resumedAt = GetWorld().FrameCount();
    }
    Sequence WaitNext() {
        co_await engine::NextFrame{};
        resumedAt = GetWorld().FrameCount();
    }
    Sequence WaitEnd() {
        co_await engine::EndOfFrame{};
        resumedAt = GetWorld().FrameCount();
    }
    Sequence WaitFlag() {
        co_await engine::WaitUntil{[this] { return flag; }};
        resumedAt = GetWorld().FrameCount();
    }
    Sequence Ticker(std::string name) {
        for (int i = 0;; ++i) {
            log.push_back(name + std::to_string(i));
            co_await engine::NextFrame{};
        }
    }
    Sequence Child() {
        log.push_back("child start");
        co_await engine::NextFrame{};
        log.push_back("child end");
    }
    Sequence Parent() {
        log.push_back("parent start");
        co_await Child();
        log.push_back("parent after child");
        co_await Instant();
        log.push_back("parent end");
    }
    Sequence Instant() {
        log.push_back("instant");
        co_return;
    }
    Sequence Failing() {
        log.push_back("failing start");
        co_await engine::NextFrame{};
        throw std::runtime_error("broken step");
    }
    Sequence ParentOfFailing() {
        co_await Failing();
        log.push_back("parent goes on");
    }
    Sequence StopsItself() {
        log.push_back("before stop");
        StopAllSequences();
        co_await engine::NextFrame{};
        log.push_back("after stop");
    }
};

struct Fixture {
    std::vector<std::string> j;
    World world;
    Entity& entity = world.CreateEntity("r");
    Runner& runner = entity.AddComponent<Runner>();
};

TEST(Sequence, EachWaitEndsOnTheRightFrameForEachTimeScale) {
    enum Kind { Scaled, Real, Next, End, Until };
    struct Case {
        Kind kind;
        float scale;
        std::optional<long> frame;  // frames are 0.25 s of real time
    };
    const Case cases[] = {
        {Scaled, 1, 4}, {Scaled, 2, 2}, {Scaled, 0, std::nullopt}, {Real, 1, 4}, {Real, 2, 4}, {Real, 0, 4},
        {Next, 0, 1},   {Next, 2, 1},   {End, 0, 1},               {End, 1, 1},  {Until, 0, 3}, {Until, 2, 3},
    };
    for (auto& c : cases) {
        Fixture f;
        f.world.GetTime().SetTimeScale(c.scale);
        Sequence s;
        switch (c.kind) {
            case Scaled: s = f.runner.WaitScaled(1.0f); break;
            case Real: s = f.runner.WaitReal(1.0f); break;
            case Next: s = f.runner.WaitNext(); break;
            case End: s = f.runner.WaitEnd(); break;
            case Until: s = f.runner.WaitFlag(); break;
        }
        f.runner.StartSequence(std::move(s));
        for (int frame = 1; frame <= 8 && !f.runner.resumedAt; ++frame) {
            f.world.Step(0.25f);
            if (frame == 2) f.runner.flag = true;
        }
        EXPECT_EQ(f.runner.resumedAt, c.frame) << "kind " << c.kind << " scale " << c.scale;
    }
}

TEST(Sequence, StartRunsTheFirstStepAtOnceAndNestedSequencesRunToTheirEnd) {
    Fixture f;
    f.runner.StartSequence(f.runner.Parent());
    EXPECT_THAT(f.runner.log, ElementsAre("parent start", "child start"));
    f.world.Step(0.01f);
    EXPECT_THAT(f.runner.log, ElementsAre("parent start", "child start", "child end", "parent after child", "instant",
                                          "parent end"));
    EXPECT_EQ(f.world.GetSequences().CountOf(f.runner), 0);
}

TEST(Sequence, StopByHandleByNameOrAll) {
    Fixture f;
    auto a = f.runner.StartSequence(f.runner.Ticker("a"));
    f.runner.StartSequence("blink", f.runner.Ticker("b"));
    f.runner.StartSequence(f.runner.Ticker("c"));
    EXPECT_TRUE(f.world.GetSequences().IsRunning(a));
    f.runner.StopSequence(a);
    f.runner.StopSequence("blink");
    EXPECT_FALSE(f.world.GetSequences().IsRunning(a));
    f.world.Step(0.01f);
    EXPECT_THAT(f.runner.log, ElementsAre("a0", "b0", "c0", "c1"));
    f.runner.StopAllSequences();
    f.world.Step(0.01f);
    EXPECT_EQ(f.runner.log.size(), 4u);
}

TEST(Sequence, EndsWithItsComponentAndWithItsObjectsActivity) {
    Fixture f;
    f.runner.StartSequence(f.runner.Ticker("t"));
    f.runner.SetEnabled(false);  // a disabled component keeps its sequences
    f.world.Step(0.01f);
    EXPECT_EQ(f.runner.log.size(), 2u);
    f.entity.SetActive(false);
    f.world.Step(0.01f);
    EXPECT_EQ(f.runner.log.size(), 2u);
    f.entity.SetActive(true);
    f.runner.SetEnabled(true);
    auto u = f.runner.StartSequence(f.runner.Ticker("u"));
    EXPECT_EQ(f.runner.log.size(), 3u);
    Handle<Runner> runner(f.runner);
    f.world.Destroy(f.runner);
    f.world.Step(0.01f);  // one more step, then destroyed at the end of this frame
    EXPECT_FALSE(runner);
    EXPECT_FALSE(f.world.GetSequences().IsRunning(u));
}

TEST(Sequence, StartingOnAnInactiveObjectIsRefused) {
    Fixture f;
    LogCapture log(f.world);
    f.entity.SetActive(false);
    EXPECT_FALSE(f.runner.StartSequence(f.runner.Ticker("x")));
    EXPECT_TRUE(f.runner.log.empty());
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST(Sequence, AFailureEndsOnlyThatSequenceAndIsLogged) {
    Fixture f;
    LogCapture log(f.world);
    f.runner.StartSequence("fails", f.runner.Failing());
    f.runner.StartSequence(f.runner.ParentOfFailing());
    f.runner.StartSequence(f.runner.Ticker("t"));
    f.world.Step(0.01f);
    f.world.Step(0.01f);
    EXPECT_THAT(f.runner.log, ElementsAre("failing start", "failing start", "t0", "parent goes on", "t1", "t2"));
    EXPECT_TRUE(log.Contains("step sequence 'fails' of")) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_TRUE(log.Contains("failed: broken step"));
    EXPECT_EQ(f.world.GetSequences().CountOf(f.runner), 1);
}

TEST(Sequence, ASequenceMayStopItself) {
    Fixture f;
    f.runner.StartSequence(f.runner.StopsItself());
    f.world.Step(0.01f);
    EXPECT_THAT(f.runner.log, ElementsAre("before stop"));
}

// Conditions that own what they capture: a shared token, a text too long for the string's own
// buffer and a handle. Each is named before the co_await (see Sequence.h on why).
struct Gate : engine::Component {
    bool open = false;
    int passed = 0;
    Sequence WaitWithCaptures(std::shared_ptr<int> token, std::string text, Handle<Entity> door) {
        auto ready = [this, token, text, door] { return open && door && *token == 7 && text.size() > 20; };
        co_await engine::WaitUntil{ready};
        ++passed;
        for (int i = 0; i < 3; ++i) {
            auto again = [this, token, label = text + std::to_string(i), door] {
                return open && door && label.size() > 20 && *token == 7;
            };
            co_await engine::WaitUntil{again};
            ++passed;
        }
    }
};

TEST(Sequence, WaitUntilKeepsAndReleasesWhatItsConditionCaptures) {
    enum class End { Completes, Stopped, OwnerDestroyed };
    for (End end : {End::Completes, End::Stopped, End::OwnerDestroyed}) {
        SCOPED_TRACE(static_cast<int>(end));
        World world;
        auto& door = world.CreateEntity("door");
        auto& gate = world.CreateEntity("gate").AddComponent<Gate>();
        auto token = std::make_shared<int>(7);
        auto run = gate.StartSequence(gate.WaitWithCaptures(token, std::string(40, 't'), Handle<Entity>(door)));
        for (int i = 0; i < 3; ++i) world.Step(0.1f);
        EXPECT_EQ(gate.passed, 0);
        EXPECT_GT(token.use_count(), 1);
        switch (end) {
            case End::Completes:
                gate.open = true;
                for (int i = 0; i < 6; ++i) world.Step(0.1f);
                EXPECT_EQ(gate.passed, 4);
                EXPECT_FALSE(world.GetSequences().IsRunning(run));
                break;
            case End::Stopped:
                gate.StopSequence(run);
                gate.open = true;
                world.Step(0.1f);
                EXPECT_EQ(gate.passed, 0);
                break;
            case End::OwnerDestroyed:
                world.Destroy(gate);
                world.Step(0.1f);
                world.Step(0.1f);
                break;
        }
        EXPECT_EQ(token.use_count(), 1) << "a captured copy outlived its sequence, or was released twice";
    }
}

// A capturing condition written in place is refused at compile time; named, or capturing only
// `this`, pointers and numbers, it is taken.
[[maybe_unused]] void WaitUntilTakesOnlyConditionsThatSurviveACoAwait() {
    auto owning = [text = std::string(40, 'x')] { return !text.empty(); };
    int count = 0;
    auto plain = [p = &count] { return *p > 0; };
    static_assert(!std::is_constructible_v<engine::WaitUntil, decltype(owning)>);
    static_assert(std::is_constructible_v<engine::WaitUntil, decltype(owning)&>);
    static_assert(std::is_constructible_v<engine::WaitUntil, const decltype(owning)&>);
    static_assert(std::is_constructible_v<engine::WaitUntil, decltype(plain)>);
    static_assert(!std::is_constructible_v<engine::WaitUntil, int>);
}

TEST(Sequence, EndOfFrameWaitInALoopResumesOncePerFrame) {
    struct Looper : engine::Component {
        int count = 0;
        Sequence Loop() {
            for (;;) {
                co_await engine::EndOfFrame{};
                ++count;
            }
        }
    };
    World world;
    auto& l = world.CreateEntity().AddComponent<Looper>();
    l.StartSequence(l.Loop());
    for (int i = 0; i < 3; ++i) world.Step(0.01f);
    EXPECT_EQ(l.count, 3);
}

}  // namespace

// Sequences that would run on freed memory if they were not bound to what they run on. Each case
// ends with frames that would resume them; under the asan preset a fault shows as use-after-free.
struct Keeper : engine::Component {
    int steps = 0;
    std::string note;
    Sequence DestroysItself() {
        GetWorld().DestroyImmediate(GetEntity());
        note = std::string(40, 'x');  // still this component's memory until the step ends
        ++steps;
        co_await engine::NextFrame{};
        ++steps;
    }
    Sequence Tick() {
        for (;;) {
            ++steps;
            note = std::string(40, 't');
            co_await engine::NextFrame{};
        }
    }
    Sequence Awaits(Keeper& other) {
        co_await other.Tick();
        ++steps;
    }
    void DestroyByName() {
        GetWorld().DestroyImmediate(GetEntity());
        note = std::string(40, 'n');
        ++steps;
    }
    const engine::CallTable* Callables() const override {
        static const auto table = engine::CallTable::Of<Keeper>().Add("DestroyByName", &Keeper::DestroyByName);
        return &table;
    }
};

TEST(Sequence, NeverRunsOnTheMemoryOfWhatWasDestroyed) {
    struct Case {
        const char* name;
        // Acts on the host and on the owner, outside a step; returns the sequence it started.
        engine::SequenceHandle (*act)(World&, Keeper& host, Keeper& owner);
        int hostSteps;  // the host's steps once the frames ran (-1: the host is gone)
    };
    const Case cases[] = {
        {"a sequence started outside a step destroys its own object at once",
         [](World&, Keeper& host, Keeper&) { return host.StartSequence(host.DestroysItself()); }, -1},
        {"a call by name destroys its own object at once",
         [](World&, Keeper& host, Keeper&) {
             EXPECT_EQ(host.CallMethod("DestroyByName"), engine::CallResult::Called);
             return engine::SequenceHandle{};
         },
         -1},
        {"the host runs the owner's sequence and the owner is destroyed at once",
         [](World& w, Keeper& host, Keeper& owner) {
             auto run = host.StartSequence(owner.Tick());
             w.DestroyImmediate(owner.GetEntity());
             return run;
         },
         0},
        {"the host runs the owner's sequence and the owner is destroyed at the end of a frame",
         [](World& w, Keeper& host, Keeper& owner) {
             auto run = host.StartSequence(owner.Tick());
             w.Destroy(owner.GetEntity());
             return run;
         },
         0},
        {"the host awaits the owner's sequence and the owner is destroyed",
         [](World& w, Keeper& host, Keeper& owner) {
             auto run = host.StartSequence(host.Awaits(owner));
             w.DestroyImmediate(owner);
             return run;
         },
         0},
        {"the owner is already destroyed when the host would start its sequence",
         [](World& w, Keeper& host, Keeper& owner) {
             World::BuildScope build(w);  // keeps the destroyed owner's memory for the attempt
             w.DestroyImmediate(owner);
             auto run = host.StartSequence(owner.Tick());
             EXPECT_FALSE(run);
             return run;
         },
         0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        LogCapture log(world);
        auto& host = world.CreateEntity("host").AddComponent<Keeper>();
        auto& owner = world.CreateEntity("owner").AddComponent<Keeper>();
        Handle<Keeper> hostHandle(host);
        auto run = c.act(world, host, owner);
        for (int i = 0; i < 3; ++i) world.Step(0.02f);
        EXPECT_FALSE(world.GetSequences().IsRunning(run));
        if (c.hostSteps < 0) {
            EXPECT_FALSE(hostHandle);
        } else {
            ASSERT_TRUE(hostHandle);
            EXPECT_EQ(host.steps, c.hostSteps);
            EXPECT_EQ(world.GetSequences().CountOf(host), 0);
        }
    }
}

TEST(Sequence, ASequenceOfAnotherComponentStillEndsWithItsHost) {
    World world;
    auto& host = world.CreateEntity("host").AddComponent<Keeper>();
    auto& owner = world.CreateEntity("owner").AddComponent<Keeper>();
    host.StartSequence(owner.Tick());
    world.Step(0.02f);
    EXPECT_EQ(owner.steps, 2);
    world.Destroy(host);
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(owner.steps, 3);  // the frame it was destroyed at the end of, then no more
}
