#include "platform/core/ScriptedInput.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace {

using engine::InputEventKind;

TEST(ScriptedInput, PlaysEachStepIntoTheQueueOnceItsTimeHasCome) {
    engine::World world;
    engine::ScriptedInput script(engine::ScriptedInput::Drag(0.1f, {10, 20}, {30, 60}, 0.2f, 2));
    script.Add({{0.05f, InputEventKind::PointerDown, {1, 1}}});
    std::vector<std::pair<InputEventKind, glm::vec2>> seen;
    world.GetInput().AddHandler("record", 0, [&](const engine::InputEvent& e) {
        seen.emplace_back(e.Kind, e.Position);
        return false;
    });
    while (!script.Done() && world.GetTime().Seconds() < 1.0f) {
        script.Pump(world);
        world.Step(0.02f);
    }
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].second, glm::vec2(1, 1));  // the earlier step first
    EXPECT_EQ(seen[1].first, InputEventKind::PointerDown);
    EXPECT_EQ(seen[2].second, glm::vec2(20, 40));
    EXPECT_EQ(seen[3].first, InputEventKind::PointerMove);
    EXPECT_EQ(seen[4].first, InputEventKind::PointerUp);
    EXPECT_EQ(seen[4].second, glm::vec2(30, 60));
}

TEST(ScriptedInput, ReadsItsTextFormAndRefusesAMalformedLineWhole) {
    std::string error;
    auto steps = engine::ScriptedInput::Parse("# a drop\n0.5 down 10 20\n\n0.6 move 11 21 # on\n0.7 up 12 22\n", &error);
    ASSERT_TRUE(steps.has_value()) << error;
    ASSERT_EQ(steps->size(), 3u);
    EXPECT_EQ((*steps)[2].Kind, InputEventKind::PointerUp);
    for (const char* bad : {"1 tap 1 1", "x down 1 1", "1 down 1", "1 down 1 1 1", "-1 down 1 1", "1 down nan 1"}) {
        EXPECT_FALSE(engine::ScriptedInput::Parse(bad, &error).has_value()) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << bad;
    }
}

}  // namespace
