#include "platform/core/Input.h"

#include <gtest/gtest.h>

namespace {

using engine::InputEvent;
using engine::InputEventKind;

void Frame(engine::Input& input) {
    input.Deliver([](const std::string&, const char*) {});
}

TEST(Input, TheWheelAndEachPointersMovementCountForOneFrame) {
    engine::Input input;
    input.Push(InputEvent::Wheel(1.5f));
    input.Push(InputEvent::Wheel(-0.5f));
    input.Push(InputEvent::Pointer(InputEventKind::PointerDown, {10, 10}, 0));
    input.Push(InputEvent::Pointer(InputEventKind::PointerDown, {50, 10}, 3));
    Frame(input);
    EXPECT_FLOAT_EQ(input.ScrollAxis(), 1.0f);
    EXPECT_EQ(input.PointerDelta(0), glm::vec2(0.0f)) << "nothing moved on the press";
    EXPECT_EQ(input.HeldPointers(), (std::vector<int>{0, 3}));

    input.Push(InputEvent::Pointer(InputEventKind::PointerMove, {12, 10}, 0));
    input.Push(InputEvent::Pointer(InputEventKind::PointerMove, {15, 14}, 0));
    Frame(input);
    EXPECT_FLOAT_EQ(input.ScrollAxis(), 0.0f);
    EXPECT_EQ(input.PointerDelta(0), glm::vec2(5, 4)) << "the sum of the frame's moves";
    EXPECT_EQ(input.PointerDelta(3), glm::vec2(0.0f));

    Frame(input);
    EXPECT_EQ(input.PointerDelta(0), glm::vec2(0.0f)) << "a still frame";
    EXPECT_EQ(input.PointerDelta(7), glm::vec2(0.0f)) << "an unknown pointer";
}

}  // namespace

namespace {

// The first touch is the lowest finger down; its phase follows it through one press.
TEST(Input, TheFirstTouchsPhaseFollowsItsPressMovesAndRelease) {
    using engine::TouchPhase;
    engine::Input input;
    Frame(input);
    EXPECT_FALSE(input.FirstTouchPhase()) << "no finger on the screen";
    input.Push(InputEvent::Pointer(InputEventKind::PointerDown, {10, 10}, 1));
    Frame(input);
    EXPECT_EQ(input.FirstTouchPhase(), TouchPhase::Began);
    input.Push(InputEvent::Pointer(InputEventKind::PointerMove, {20, 10}, 1));
    input.Push(InputEvent::Pointer(InputEventKind::PointerDown, {90, 90}, 2));
    Frame(input);
    EXPECT_EQ(input.FirstTouchPhase(), TouchPhase::Moved);
    input.Push(InputEvent::Pointer(InputEventKind::PointerMove, {95, 90}, 2));
    Frame(input);
    EXPECT_EQ(input.FirstTouchPhase(), TouchPhase::Stationary) << "only the second finger moved";
    input.Push(InputEvent::Pointer(InputEventKind::PointerMove, {20, 10}, 1));
    Frame(input);
    EXPECT_EQ(input.FirstTouchPhase(), TouchPhase::Stationary) << "a move to where it stood";
    input.Push(InputEvent::Pointer(InputEventKind::PointerUp, {20, 10}, 1));
    Frame(input);
    EXPECT_EQ(input.FirstTouchPhase(), TouchPhase::Stationary)
        << "the second finger is now the first";
    input.Push(InputEvent::Pointer(InputEventKind::PointerUp, {95, 90}, 2));
    Frame(input);
    EXPECT_EQ(input.FirstTouchPhase(), TouchPhase::Ended);
    Frame(input);
    EXPECT_FALSE(input.FirstTouchPhase());
}

}  // namespace
