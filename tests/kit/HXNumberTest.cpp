#include "kit/HXNumber.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

using HX::HXNumber;
using IncType = HXNumber::IncType;

// Frames until a change from 0 to `target` ends, at a fixed frame time.
int FramesToReach(double target, float frameSeconds) {
    HXNumber number(IncType::VALUE, 0.0, 1.0e9, 0.0);
    number.ChangeTo(target);
    int frames = 0;
    while (number.InChange() && frames < 1000) {
        number.Update(frameSeconds);
        ++frames;
    }
    EXPECT_EQ(number.Current(), target);
    return frames;
}

TEST(HXNumber, SecToStringShowsTheTwoLargestUnits) {
    struct Case {
        long long sec;
        const char* text;
    } cases[] = {{0, "0S"},      {45, "45S"},       {59, "59S"},      {60, "1M "},        {61, "1M 1S"},
                 {119, "1M 59S"}, {3599, "59M 59S"}, {3600, "1H "},    {3725, "1H 2M"},    {7260, "2H 1M"},
                 {86399, "23H 59M"}, {86400, "1D "}, {90061, "1D 1H"}, {176400, "2D 1H"}, {-5, "-5S"}};
    for (const Case& c : cases) EXPECT_EQ(HXNumber::SecToString(c.sec), c.text) << c.sec;
}

TEST(HXNumber, TextsByKind) {
    HXNumber value(IncType::VALUE, 0.0, 100.0, 12.5);
    EXPECT_EQ(value.ToString(), "12.5");
    value.Init(IncType::VALUE, 0.0, 100.0, 3.0);
    EXPECT_EQ(value.ToString(), "3");
    value.Init(IncType::VALUE, 0.0, 100.0, 0.216);
    EXPECT_EQ(value.ToString(), "0.22");
    EXPECT_EQ(HXNumber(IncType::VALUEwithMAX, 0.0, 1000.0, 999.9).ToString(), "999 / 1,000");
    EXPECT_EQ(HXNumber(IncType::VALUEwithMAX, 0.0, 5000.0, 1250.0).ToString(), "1,250 / 5,000");
    EXPECT_EQ(HXNumber(IncType::TIME, 0.0, 1.0e6, 3725.9).ToString(), "1H 2M");
    EXPECT_EQ(HXNumber(IncType::NONE, 0.0, 1.0, 1.0).ToString(), "");
}

TEST(HXNumber, FrameCountsOfAChange) {
    struct Case {
        double target;
        float fps;
        int frames;
    } cases[] = {{10, 30, 3}, {100, 30, 9}, {1000, 30, 18}, {100000, 30, 41},
                 {10, 60, 3}, {100, 60, 11}, {1000, 60, 26}, {100000, 60, 69}};
    for (const Case& c : cases) {
        EXPECT_EQ(FramesToReach(c.target, 1.0f / c.fps), c.frames) << c.target << " at " << c.fps;
    }
}

TEST(HXNumber, TargetsAreClampedAndDeltasAddUp) {
    HXNumber number(IncType::VALUE, 0.0, 80.0, 0.0);
    number.ChangeDelta(50.0);
    number.ChangeDelta(50.0);
    EXPECT_EQ(number.Target(), 80.0);
    while (number.InChange()) number.Update(0.02f);
    EXPECT_EQ(number.Current(), 80.0);
    number.ChangeTo(-10.0);
    EXPECT_EQ(number.Target(), 0.0);
    number.ChangeTo(250.0);
    EXPECT_EQ(number.Target(), 80.0);
}

TEST(HXNumber, ANewTargetKeepsTheRunningSpeed) {
    HXNumber fresh(IncType::VALUE, 0.0, 1.0e6, 0.0);
    HXNumber redirected(IncType::VALUE, 0.0, 1.0e6, 0.0);
    redirected.ChangeTo(1.0e6);
    for (int i = 0; i < 10; ++i) redirected.Update(1.0f / 30);
    double at = redirected.Current();
    redirected.ChangeTo(at + 5000.0);
    fresh.Init(IncType::VALUE, 0.0, 1.0e6, at);
    fresh.ChangeTo(at + 5000.0);
    redirected.Update(1.0f / 30);
    fresh.Update(1.0f / 30);
    EXPECT_GT(redirected.Current() - at, 10.0 * (fresh.Current() - at));
    // Heading down keeps going down to the target and ends there.
    redirected.ChangeTo(0.0);
    while (redirected.InChange()) redirected.Update(1.0f / 30);
    EXPECT_EQ(redirected.Current(), 0.0);
}

TEST(HXNumber, BoundLabelShowsThePrefixFromTheNextRefresh) {
    engine::World world;
    engine::World::Scope scope(world);
    auto& row = world.CreateEntity("row");
    auto& label = row.AddComponent<engine::ui::Label>();
    auto& bar = row.AddComponent<engine::ui::Image>();

    HXNumber number(IncType::VALUE, 0.0, 200000.0, 0.0);
    number.AddUIText(label, "+");
    number.AddUIImage(bar);
    EXPECT_EQ(label.Text(), "0");
    EXPECT_EQ(bar.FillAmount(), 0.0f);
    number.ChangeTo(0.21);
    number.Update(1.0f / 30);
    EXPECT_FALSE(number.InChange());
    EXPECT_EQ(label.Text(), "+0.21");

    number.ChangeTo(250000.0);  // beyond the maximum: stops there
    while (number.InChange()) number.Update(1.0f / 30);
    EXPECT_EQ(label.Text(), "+200000");
    EXPECT_EQ(bar.FillAmount(), 1.0f);

    number.MaxSet(400000.0);  // refreshes without clamping the value
    EXPECT_EQ(number.Current(), 200000.0);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.5f);
}

TEST(HXNumber, EndFinishesAtOnceAndNotifiesItsReceiver) {
    engine::World world;
    engine::World::Scope scope(world);
    HXNumber number(IncType::VALUE, 0.0, 100.0, 0.0);
    number.ChangeTo(70.0);
    number.End();
    EXPECT_FALSE(number.InChange());
    EXPECT_EQ(number.Current(), 70.0);

    struct Receiver : engine::Component {
        Receiver() = default;
        Receiver(const Receiver&) = default;
        int ended = 0;
        void Ended() { ++ended; }
        const engine::CallTable* Callables() const override {
            static const auto table = engine::CallTable::Of<Receiver>().Add("Ended", &Receiver::Ended);
            return &table;
        }
    };
    auto& target = world.CreateEntity("receiver");
    auto& receiver = target.AddComponent<Receiver>();
    number.SetReceiver(target, "Ended", {});
    number.ChangeTo(10.0);
    while (number.InChange()) number.Update(0.02f);
    EXPECT_EQ(receiver.ended, 1);
}

}  // namespace
