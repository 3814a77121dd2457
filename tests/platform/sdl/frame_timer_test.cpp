#include "platform/sdl/frame_timer.hpp"

#include <gtest/gtest.h>

namespace purrlens {
namespace {

TEST(FrameTimer, MeasuresFramesAndClampsStalls) {
    double now = 100;
    FrameTimer timer(60, [&] { return now; });
    EXPECT_FLOAT_EQ(timer.Tick(), 1.0f / 60);  // the first frame has nothing to measure
    now += 0.020;
    EXPECT_NEAR(timer.Tick(), 0.020f, 1e-6);
    now += 5.0;  // a dragged window or a debugger stop
    EXPECT_FLOAT_EQ(timer.Tick(), static_cast<float>(FrameTimer::kMaxStep));
    now -= 1.0;  // a clock that went back gives no negative frame
    EXPECT_FLOAT_EQ(timer.Tick(), 0.0f);
}

TEST(FrameTimer, RemainingHoldsTheTargetRate) {
    double now = 0;
    FrameTimer timer(50, [&] { return now; });
    EXPECT_DOUBLE_EQ(timer.Remaining(), 0);
    timer.Tick();
    now += 0.005;
    EXPECT_NEAR(timer.Remaining(), 0.015, 1e-9);
    now += 0.030;  // late
    EXPECT_DOUBLE_EQ(timer.Remaining(), 0);
}

}  // namespace
}  // namespace purrlens
