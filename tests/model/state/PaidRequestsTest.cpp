/*
 * Checks the bookkeeping that ties a button press to the server replies it waits for. Begin opens
 * a press under a name, the sub-codes passed to Sent while it is open become the replies it needs,
 * and Replied matches each reply to the oldest waiting request of that sub-code. A press ends
 * once, as answered, refused or given up, and until then its name cannot be pressed again. Each
 * case runs in its own Rig and compares the callbacks heard with the names still pending.
 */
#include "model/state/PaidRequests.h"

#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// An empty component that owns the presses; destroying its entity stands for a screen being
// closed.
struct Screen : engine::Component {};

constexpr std::uint8_t kGold = 74, kCard = 76, kList = 35;

// One World with a screen; what the presses' callbacks saw, in order.
struct Rig {
    engine::World world;
    Screen* screen = nullptr;
    std::vector<std::string> heard;
    Rig() {
        // This scope ends with the constructor, so a test has to open its own before it uses the
        // world.
        engine::World::Scope scope(world);
        screen = &world.CreateEntity("screen").AddComponent<Screen>();
    }
    PaidRequests& Paid() { return PaidRequests::Of(world); }
    // Starts the press and sends these sub-codes while it is open; false when it was refused.
    bool Press(const std::string& name, std::vector<std::uint8_t> sends) {
        auto press = Paid().Begin(
            name, *screen, [this, name] { heard.push_back(name + " given up"); },
            [this, name](bool accepted) { heard.push_back(name + (accepted ? " answered" : " refused")); });
        if (!press) return false;
        for (auto sub : sends) Paid().Sent(sub);
        return true;
    }
    void StepFor(double seconds) {
        // Steps a quarter second at a time, so 1.5 seconds take six steps. The small tolerance
        // keeps a rounding remainder from adding one more.
        for (double t = 0; t < seconds - 1e-6; t += 0.25) world.Step(0.25f);
    }
};

using Heard = std::vector<std::string>;

TEST(PaidRequests, APressWaitsForEachOfItsRepliesInTheirOrder) {
    struct Case {
        std::string what;
        std::function<void(Rig&)> run;
        Heard heard;
        std::vector<std::string> pending;
    };
    const Case cases[] = {
        {"a second press of the name is refused until the reply",
         [](Rig& r) {
             EXPECT_TRUE(r.Press("pack", {kGold}));
             // Refused because "pack" is still waiting; "card" has another name and is accepted.
             // After the reply "pack" may start again, and it then stands behind "card" in the
             // pending list.
             EXPECT_FALSE(r.Press("pack", {kGold}));
             EXPECT_TRUE(r.Press("card", {kCard}));
             r.Paid().Replied(kGold);
             EXPECT_TRUE(r.Press("pack", {kGold}));
         },
         {"pack answered"}, {"card", "pack"}},
        {"a request outside a press is answered first when it went first",
         [](Rig& r) {
             // This request belongs to no press but went out first, so the single reply is matched
             // to it and "pack" keeps waiting.
             r.Paid().Sent(kGold);
             r.Press("pack", {kGold});
             r.Paid().Replied(kGold);
         },
         {}, {"pack"}},
        {"both replies settle a press of two requests",
         [](Rig& r) {
             r.Press("refresh", {kGold, kList});
             // The first reply leaves the press open, because the second sub-code is still
             // outstanding.
             r.Paid().Replied(kGold);
             EXPECT_TRUE(r.heard.empty());
             r.Paid().Replied(kList);
         },
         {"refresh answered"}, {}},
        {"a refusal settles as refused",
         [](Rig& r) {
             r.Press("card", {kCard});
             r.Paid().Replied(kCard, false);
         },
         {"card refused"}, {}},
        {"a reply of another sub-code settles nothing",
         [](Rig& r) {
             r.Press("card", {kCard});
             r.Paid().Replied(kGold);
         },
         {}, {"card"}},
        {"a screen settles its press by name",
         [](Rig& r) {
             r.Press("donation", {96});
             r.Paid().Settle("donation");
             // Settling a name that is no longer pending does nothing, so the callback is heard
             // once.
             r.Paid().Settle("donation");
         },
         {"donation answered"}, {}},
        {"the time-out gives up, and the late reply then settles nothing",
         [](Rig& r) {
             r.Press("pack", {kGold});
             // Stops one second short of the limit; the next 1.5 seconds pass it by half a second.
             r.StepFor(PaidRequests::kTimeoutSeconds - 1);
             EXPECT_TRUE(r.heard.empty());
             r.StepFor(1.5);
             // The late reply is for the request that timed out. It must not produce an answer,
             // and the press that follows has to wait for a reply of its own.
             r.Paid().Replied(kGold);
             EXPECT_TRUE(r.Press("pack", {kGold}));
         },
         {"pack given up"}, {"pack"}},
        {"a lost link gives every press up",
         [](Rig& r) {
             r.Press("pack", {kGold});
             r.Press("card", {kCard});
             // Presses are given up in the order they began.
             r.Paid().LinkLost();
         },
         {"pack given up", "card given up"}, {}},
        {"a request the link dropped gives its press up at the next frame",
         [](Rig& r) {
             {
                 // Begin is called directly because Press can only report requests as sent. The
                 // inner braces close the press before the world steps, and passing false to Sent
                 // says the link dropped the request.
                 auto press = r.Paid().Begin("pack", *r.screen, [&r] { r.heard.push_back("pack given up"); });
                 r.Paid().Sent(kGold, false);
             }
             r.world.Step(0.02f);
         },
         {"pack given up"}, {}},
        {"a press whose screen is gone calls nobody",
         [](Rig& r) {
             r.Press("pack", {kGold});
             // The callbacks capture the screen's state, so with the screen gone they must not
             // run. The press also leaves the pending list.
             r.world.DestroyImmediate(*r.screen);
             r.Paid().Replied(kGold);
         },
         {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        // The scope comes after the Rig so that it ends before the Rig's world is destroyed.
        engine::World::Scope scope(rig.world);
        c.run(rig);
        EXPECT_EQ(rig.heard, c.heard);
        EXPECT_EQ(rig.Paid().PendingNames(), c.pending);
    }
}

}  // namespace
